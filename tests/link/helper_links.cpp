/*
 * Supplies the link-test fixtures. A TCP client connects to a loopback DevicePeer. A serial client
 * sits on the program side of a pseudo-terminal pair, whose device side the test opens as a
 * QSerialPort. The remaining helpers pick the serial link in the connection dialog, read the
 * device side while events run, and reset the global host's links around a test.
 */
#include "helper_links.h"

#include "app/cappstatus.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "protocol/ccodecnotifier.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QRadioButton>
#include <QTcpSocket>

TcpLink::TcpLink()
{
    clock.start();
}

// Waits up to 3 s for the socket to connect, and only then waits for the peer to see the client.
bool TcpLink::connect()
{
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    return client.socket->waitForConnected(3000) && peer.waitForClient();
}

bool openDeviceSide(QSerialPort &device, const PtyPair &pty)
{
    device.setPortName(pty.deviceSide());
    return device.open(QIODevice::ReadWrite);
}

void chooseSerialPort(CDlgCommunicate &dlg, const QString &path)
{
    // findChild returns null when no child has that name, so the dialog must contain both named
    // widgets.
    dlg.findChild<QRadioButton *>(QStringLiteral("rdoCOMConnect"))->click();
    dlg.findChild<QComboBox *>(QStringLiteral("cmbCom"))->setCurrentText(path);
}

bool SerialLink::open()
{
    if (!pty.start())
        return false;
    // The port is parented to the client, so it is deleted together with the client.
    client.serialPort = new QSerialPort(&client);
    client.serialPort->setPortName(pty.programSide());
    return client.serialPort->open(QIODevice::ReadWrite) && openDeviceSide(device, pty);
}

bool SerialLink::openThroughClient()
{
    if (!pty.start() || !openDeviceSide(device, pty))
        return false;
    client.portName = pty.programSide();
    return client.openPort();
}

// This always waits the full `ms`, even after bytes arrive. The final readAll collects anything
// that came in after the last wait.
QByteArray SerialLink::readDevice(int ms)
{
    QByteArray bytes;
    // Runs the event loop so the program side's buffered bytes go out.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        DevicePeer::pump(10);
        if (device.waitForReadyRead(10))
            bytes += device.readAll();
    }
    return bytes + device.readAll();
}

// The globals are created only when absent, so repeated tests reuse them. Teardown only clears the
// links.
void setUpSenderGlobals()
{
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    if (!g_pTreeWidgetSignalMgr)
        g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
}

void tearDownSenderGlobals()
{
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
}
