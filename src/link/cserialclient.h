#pragma once
// The serial link to the device: opens the port the connection dialog names
// (8 data bits, no parity, one stop bit, no flow control), offers it to the
// send facade, and hands every read to the reply-analysis thread, or to the
// device-status export while one runs.
//
// The link is watched: while the heartbeat runs, "/:HeartBeat;" goes out
// after every kHeartbeatIntervalMs without received bytes, and the ticks that
// find the last heartbeat unanswered are counted. Three such ticks show the
// link as lost; from the fifth on the title says the program keeps trying. A
// heartbeat reply at any time shows it connected again. No port is reopened.
//
// A port that fails while open (the adapter unplugged, the far end of a
// pseudo-terminal gone) is closed at once with whatever is still queued, the
// heartbeat stops, the link ends (a new link generation: replies read before
// the loss change nothing any more) and is shown lost; si_portLost tells the
// owner why. Only the next connect opens a port again.

#include <QObject>
#include <QSerialPort>
#include <QString>

class QTimer;

class CSerialClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHeartbeatIntervalMs = 4000;
    // Unanswered ticks that show the link lost, and from which on the title
    // shows the retry.
    static constexpr int kMissesLost = 3;
    static constexpr int kMissesRetrying = 5;
    // The count goes back to kMissesRetrying when it reaches this value.
    static constexpr int kMissCountWrap = 65535;
    // Time given to the rest of a reply before a read.
    static constexpr int kReadSettleMs = 10;
    // How long a close waits for unsent bytes to leave.
    static constexpr int kFlushBeforeCloseMs = 1000;

    explicit CSerialClient(QObject *parent = nullptr);
    ~CSerialClient() override;

    // The rate of a baud text; any text not in the table gives 9600.
    static qint32 baudRateFromText(const QString &text);
    // The first port the system lists, or an empty text.
    static QString firstPortName();

    // Makes a new port (an earlier one stays a closed child) with portName and
    // baudRate and opens it for reading and writing.
    bool openPort();
    // Sends what is still queued, then closes; false when no port is open.
    bool closePort();
    // The current port's error text (empty without a port).
    QString portErrorText() const;
    bool isOpen() const;
    // Binds the current port's readyRead() to sl_ComRecvMessage (once per port).
    void bindReceive();

    // Starts the heartbeat timer with a fresh interval (restarts it when it
    // runs). Stopping and starting keep the miss count and both flags.
    void startHeartbeat();
    void stopHeartbeat();
    bool isHeartbeatRunning() const;

    QString portName;                    // e.g. "/dev/ttyUSB0" or a typed path
    QString baudRate;                    // as text, e.g. "9600"
    QSerialPort *serialPort = nullptr;   // the port of the last open; null before it
    QTimer *heartbeatTimer = nullptr;    // child of the client; repeating
    bool heartbeatSent = false;          // a heartbeat went out at the last tick
    bool heartbeatAnswered = false;      // a heartbeat reply arrived since the last tick
    int missCount = 0;                   // consecutive ticks with the heartbeat unanswered

signals:
    // One received piece: nRevLen bytes at buf, valid during the emission.
    void si_copyDataToThread(unsigned char *buf, uint nRevLen);
    // The open port failed and was closed; reason is the port's error text.
    void si_portLost(QString reason);

public slots:
    void sl_ComRecvMessage();
    // The heartbeat tick.
    void sl_timerOut();
    // A heartbeat reply was matched (on either link).
    void sl_receiveHeartBeat();

private slots:
    void sl_portError(QSerialPort::SerialPortError error);

private:
    // Closes a failed port without waiting for its queue, which can never leave.
    void dropFailedPort();
    void showLinkState(bool connected);
    void restartHeartbeatTimer();
    void sendHeartbeat();
};
