#pragma once
// The serial link to the device: owns the serial port that the send facade
// writes every command to when no TCP link is chosen.

#include <QObject>

class QSerialPort;

class CSerialClient : public QObject
{
    Q_OBJECT
public:
    explicit CSerialClient(QObject *parent = nullptr);
    ~CSerialClient() override;

    // Binds the current port's readyRead() to sl_ComRecvMessage (once per port).
    void bindReceive();

    QSerialPort *serialPort = nullptr;   // the port of the last open; null before it

public slots:
    void sl_ComRecvMessage();
};
