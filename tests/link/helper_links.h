#pragma once
// Links for the send-facade tests: a TCP client connected to a loopback
// device peer, and a serial client on one end of a pseudo-terminal pair whose
// other end the test reads as the device.

#include "devicepeer.h"
#include "ptypair.h"

#include "link/cserialclient.h"
#include "link/ctcpclient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QStringList>

// A TCP client whose socket is connected to a fresh DevicePeer. clock()
// runs alongside the peer's arrival times (started right after the peer).
class TcpLink
{
public:
    TcpLink();
    bool connect();
    DevicePeer peer;
    CTcpClient client;
    QElapsedTimer clock;
};

// A serial client with an open port on the program side of a PtyPair.
class SerialLink
{
public:
    bool open();
    // Every byte that reaches the device side within ms milliseconds.
    QByteArray readDevice(int ms);
    PtyPair pty;
    CSerialClient client;
    QSerialPort device;
};

// Records the command monitor's echo (CCodecNotifier::si_setMonitorSendCommand).
class EchoRecorder : public QObject
{
public:
    EchoRecorder();
    QStringList texts;
};

// Gives the program-wide objects the senders read (state record, input
// registry) and clears the facade's links before and after a test.
void setUpSenderGlobals();
void tearDownSenderGlobals();
