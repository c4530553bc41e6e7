#pragma once
// What a decoder player controller asks of an in-process player it forwards
// to: its converter lock, pause, volume, aspect, seeking and video filters.

#include <QString>
#include <QtGlobal>

class PlayHost
{
public:
    virtual ~PlayHost() = default;

    // Held around the controller's own work so the player does not hand a
    // frame to a window meanwhile.
    virtual void lockConvert() = 0;
    virtual void unlockConvert() = 0;
    // Pauses or resumes every player but the one drawing into window except (0: all).
    virtual void togglePause(quintptr except) = 0;
    virtual void setVolume(int volume) = 0;          // 0 to 128
    virtual void setKeepAspect(bool keep) = 0;
    virtual void seekRelative(double seconds) = 0;
    virtual void seek(int current, int maximum) = 0;
    virtual void setFilterArgs(quintptr window, const QString &args, bool primary) = 0;
};
