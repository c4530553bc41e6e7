#pragma once
// The protocol layer's one signal source. Builders echo every command text
// here, and matched replies are announced here; the main window and its
// dialogs connect these signals to their own signals and slots of the same
// names. The object lives in the GUI thread, so receivers there get signals
// emitted on the reply-analysis thread queued, in emission order.

#include <QObject>
#include <QString>

class CCodecNotifier : public QObject
{
    Q_OBJECT
public:
    static CCodecNotifier *instance();

signals:
    // The text of one built command, without any trailing zero byte.
    void si_setMonitorSendCommand(QString strText);

    // Asks the send facade to write a text to the current link at once, the
    // way CBaseHost::sendString does. The one command that sends itself (the
    // control card's MAC address) raises it. The facade connects it to its
    // sendString with a direct connection, so the text is on the link before
    // the builder echoes it and returns.
    void si_sendStringRequested(QString strText);

    // The reply side asks for a corrected wall layout or margin to be sent
    // back to the device. Raised on the reply-analysis thread; the send
    // facade connects them to its senders with an automatic connection, so
    // the command is built, written and logged on the GUI thread.
    void si_requestSetRowAndColumn(uint wall, uint rows, uint columns);
    void si_requestSetScreenMargin(int wall, int pixels);

private:
    CCodecNotifier();
};
