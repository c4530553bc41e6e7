#pragma once
// Links for the link-layer tests: a TCP client connected to a loopback
// device peer, and a serial client on one end of a pseudo-terminal pair whose
// other end the test reads and writes as the device.

#include "devicepeer.h"
#include "echorecorder.h"
#include "ptypair.h"

#include "link/cserialclient.h"
#include "link/ctcpclient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QStringList>

class CDlgCommunicate;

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

// Opens the device side of a started PtyPair for reading and writing.
bool openDeviceSide(QSerialPort &device, const PtyPair &pty);

// Chooses the connection dialog's serial link with a typed port path
// (pseudo-terminals are not listed).
void chooseSerialPort(CDlgCommunicate &dlg, const QString &path);

// A serial client with an open port on the program side of a PtyPair.
class SerialLink
{
public:
    // A port the test puts in the client, opened as it stands.
    bool open();
    // The device side first, then the client's own openPort() on the
    // program side (8N1 at the client's baud text), as a connect does.
    bool openThroughClient();
    // Every byte that reaches the device side within ms milliseconds.
    QByteArray readDevice(int ms);
    PtyPair pty;
    CSerialClient client;
    QSerialPort device;
};

// Gives the program-wide objects the senders read (state record, input
// registry) and clears the facade's links before and after a test.
void setUpSenderGlobals();
void tearDownSenderGlobals();
