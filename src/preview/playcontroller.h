#pragma once
// The player of one preview tile. It starts the decoder program for the
// tile's stream, attaches to the frame segment the decoder writes (keyed by
// the stream address) and every 6 ms shows the current frame in the tile's
// video label, scaled, and in an attached wall window, unscaled. A decoder
// that stops is started again once.
//
// Nothing here waits for the decoder without a limit: a segment that is
// missing, not ready or busy skips the attempt or the tick, a segment its
// writer let go of is attached again, and a decoder that does not end within
// a second of being stopped is let go and deleted once it has ended.
//
// Each controller has a 32-bit player handle that names it within the
// running program (the tile's drag data carries it); fromPlayerHandle gives
// the controller back while it lives and null for 0 or a stale handle.

#include "preview/kestrun/framesegment.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QSize>
#include <QString>

class CItemOpenWindow;
class PlayHost;
class QLabel;
class QTimer;

class PlayController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFramePeriodMs = 6;
    static constexpr int kFirstAttachMs = 20;
    static constexpr int kAttachRetryMs = 150;
    static constexpr int kSupervisePeriodMs = 1000;
    // The longest wait for a decoder being stopped to end.
    static constexpr int kStopWaitMs = 1000;

    explicit PlayController(QObject *parent = nullptr);
    ~PlayController() override;

    // The first label of the list receives the scaled frames.
    void setTargetLabels(const QList<QLabel *> &labels);
    // Starts the decoder for url with this program's instance number; returns 1.
    int play(const QString &url);
    // Ends the decoder and the frame reading; no further restart.
    void stop();
    // Like stop, but a later play is supervised again.
    void stopKeepSupervise();

    // The window that also receives the frames (null: none). The window let
    // go of gets an empty image first.
    void setDisplayItem(CItemOpenWindow *window);
    // The attached window while a decoder is running or restarting, else null.
    CItemOpenWindow *getDisplayItem() const;

    QString getStreamAddress() const { return m_strUrl; }
    QList<QSize> getPlayInfo() const { return m_listPlayInfo; }

    qint32 playerHandle() const { return m_nHandle; }
    // True once a frame has been shown (it stays true while the controller lives).
    bool hasShownFrame() const { return m_gotFrame; }
    static PlayController *fromPlayerHandle(qint32 handle);

    // The decoder program: "Kestrun" in the program folder.
    static QString decoderProgram();

    // Forwarded to every in-process player of this controller.
    void lockPlayers();
    void unlockPlayers();
    void togglePause(int except);
    void setVolume(int volume);
    void setKeepAspect(bool keep);
    void seekRelative(double seconds);
    void setFilterArgs(int window, const QString &args);

signals:
    void sigPlayStop(int code);
    // After every frame shown (the tile drops its loading animation on the first).
    int si_StopLoadVideo();

public slots:
    // Size reported by an in-process player: replaces the first entry.
    void slPlayInfo(int width, int height);

private slots:
    void slotPlaySeek(int current, int maximum);
    void sl_tryAttach();
    void sl_refreshImage();
    void sl_procStatue();
    void sl_procStatue(QProcess::ProcessState newState);
    void sl_procError(QProcess::ProcessError error);

private:
    // Ends the decoder; its process id, 0 when none ran.
    qint64 stopDecoder();
    // Lets go of the segment; one left by the decoder pid (which was just
    // ended) is removed.
    void stopReading(qint64 decoderPid);

    QString m_strUrl;
    QList<QSize> m_listPlayInfo;
    QList<PlayHost *> m_listPlayHosts;   // in-process players; none are created yet
    QProcess *m_proc = nullptr;
    qint64 m_nDecoderPid = 0;   // as registered; QProcess forgets it once the process ended
    FrameSegment m_segment;
    QLabel *m_targetLabel = nullptr;
    QPointer<CItemOpenWindow> m_displayItem;
    QTimer *m_frameTimer = nullptr;
    QTimer *m_attachTimer = nullptr;
    bool m_gotFrame = false;
    QTimer *m_superviseTimer = nullptr;
    qint32 m_nHandle = 0;
};
