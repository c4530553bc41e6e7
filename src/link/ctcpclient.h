#pragma once
// The network link to the device: owns the TCP socket that the send facade
// writes every command to, connects it to the address the connection dialog
// gives, and turns socket events into the program's link state (title,
// connected flag, buttons, link card type). Every read goes whole to the
// reply-analysis thread, or into the device-status export while one runs.
//
// The TCP link is not supervised: linkTimer is restarted on every connect and
// read, and its time-out does nothing.

#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

class CTcpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLinkTimerIntervalMs = 4000;

    explicit CTcpClient(QObject *parent = nullptr);
    ~CTcpClient() override;

    // Drops whatever the socket is doing and starts connecting to host:port;
    // returns at once (the outcome arrives through sl_netConnected). A port
    // outside 0..65535 is taken as 0 (the connect fails, as for a port text
    // that is not a number).
    void connectToDevice();
    void stopTimer();
    // Nothing to bind: the socket is bound when the client is made. It exists
    // so that both clients offer the same binding step.
    void bindReceive();

    QString host;                   // dotted address or host name
    int port = 0;
    QTcpSocket *socket = nullptr;   // child of the client, never replaced
    QTimer *linkTimer = nullptr;    // child of the client; repeating

signals:
    // One received piece: nRevLen bytes at buf, valid during the emission.
    void si_copyDataToThread(unsigned char *buf, uint nRevLen);

public slots:
    void sl_TcpRecvMessage();
    void sl_netConnected();
    void sl_netDisconnected();
    // A heartbeat reply was matched (on either link): the link answers.
    void sl_receiveHeartBeat();
    void sl_timerOut();

private:
    void showLinkState(bool connected);
    void restartLinkTimer();
};
