#pragma once
// The network link to the device: owns the TCP socket that the send facade
// writes every command to.

#include <QObject>

class QTcpSocket;

class CTcpClient : public QObject
{
    Q_OBJECT
public:
    explicit CTcpClient(QObject *parent = nullptr);
    ~CTcpClient() override;

    // Nothing to bind: the socket is bound when the client is made. It exists
    // so that both clients offer the same binding step.
    void bindReceive();

    QTcpSocket *socket = nullptr;   // child of the client, never replaced
};
