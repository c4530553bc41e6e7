#pragma once
// Records the command monitor's echo (CCodecNotifier::si_setMonitorSendCommand):
// every command text as it is built for sending, with the time on the
// recorder's own clock. The echo comes from the sender, so its times are the
// sender's, not those of a peer that reads later when the event loop is busy.

#include "protocol/ccodecnotifier.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>

class EchoRecorder : public QObject
{
public:
    EchoRecorder()
    {
        QObject::connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, this,
                         [this](const QString &text) {
                             texts << text;
                             msecs << clock.elapsed();
                         });
        clock.start();
    }
    QStringList texts;
    QList<qint64> msecs;   // when each command was handed to the link, on clock
    QElapsedTimer clock;   // started at construction
};
