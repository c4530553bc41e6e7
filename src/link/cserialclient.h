#pragma once
// The serial link to the device: owns the serial port that the send facade
// writes every command to when no TCP link is chosen.

#include <QObject>

class QSerialPort;
class QTimer;

class CSerialClient : public QObject
{
    Q_OBJECT
public:
    explicit CSerialClient(QObject *parent = nullptr);
    ~CSerialClient() override;

    // Binds the current port's readyRead() to sl_ComRecvMessage (once per port).
    void bindReceive();

    // The heartbeat: "/:HeartBeat;" every kHeartbeatIntervalMs while it runs.
    // Started after a connect, paused by the EDID relay around an update.
    static constexpr int kHeartbeatIntervalMs = 4000;
    // Starts the heartbeat timer with a fresh interval (restarts it when it runs).
    void startHeartbeat();
    void stopHeartbeat();
    bool isHeartbeatRunning() const;

    QSerialPort *serialPort = nullptr;   // the port of the last open; null before it
    QTimer *heartbeatTimer = nullptr;    // child of the client; repeating

public slots:
    void sl_ComRecvMessage();
    // The heartbeat tick: sends the heartbeat through the send facade.
    void sl_timerOut();
};
