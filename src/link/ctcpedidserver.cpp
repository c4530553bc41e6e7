#include "link/ctcpedidserver.h"

#include "app/eventwait.h"
#include "app/writelog.h"
#include "link/cbasehost.h"
#include "link/cserialclient.h"
#include "link/loopbackpeerowner.h"

#include <QHostAddress>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cstring>

#include <unistd.h>

namespace {
namespace ctcpedidserver {

const QByteArray kUpdateEdidMarker = QByteArrayLiteral("UpdateEDID");
const QByteArray kUpdateEndMarker = QByteArrayLiteral("UpdateEnd.");
// What a read keeps for the next one: a marker less its last byte.
const int kCarrySize = std::max(kUpdateEdidMarker.size(), kUpdateEndMarker.size()) - 1;
// How long a flush of the serial port may take before the wait goes on anyway.
constexpr int kFlushTimeoutMs = 1000;

CSerialClient *serialClient()
{
    return g_pBaseHost ? g_pBaseHost->m_pSerialClient : nullptr;
}

} // namespace ctcpedidserver
} // namespace

CTcpEDIDServer::CTcpEDIDServer(QObject *parent, quint16 port)
    : QObject(parent)
    , server(new QTcpServer(this))
    , m_port(port)
{
    connect(server, &QTcpServer::newConnection, this, &CTcpEDIDServer::sl_NewClientConnect);
}

CTcpEDIDServer::~CTcpEDIDServer() = default;

void CTcpEDIDServer::startListen()
{
    m_closeWhenIdle = false;
    if (server->isListening())
        return;
    if (!server->listen(QHostAddress::LocalHost, m_port))
        server->listen(QHostAddress::LocalHost, m_port);
}

void CTcpEDIDServer::stopListen()
{
    if (m_openConnections.isEmpty()) {
        m_closeWhenIdle = false;
        server->close();
    } else {
        m_closeWhenIdle = true;
    }
}

QString CTcpEDIDServer::errorString() const
{
    return server->errorString();
}

bool CTcpEDIDServer::isListening() const
{
    return server->isListening();
}

quint16 CTcpEDIDServer::serverPort() const
{
    return server->serverPort();
}

void CTcpEDIDServer::pause(int ms)
{
    waitKeepingEvents(ms);
}

void CTcpEDIDServer::sl_NewClientConnect()
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        // Looked at before anything of the connection is read.
        const std::optional<uint> owner = loopbackPeerOwner(*socket);
        if (!owner || *owner != uint(geteuid())) {
            refuse(socket, owner);
            continue;
        }
        toolSocket = socket;
        m_openConnections.insert(socket);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, &CTcpEDIDServer::sl_RecvMessage);
        // Also when the relay itself releases the connection.
        connect(socket, &QObject::destroyed, this, &CTcpEDIDServer::toolClosed);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { toolClosed(socket); });
    }
}

void CTcpEDIDServer::sl_RecvMessage()
{
    // The connection that has bytes; an older tool connection that is still
    // open is relayed as well rather than left unread.
    QPointer<QTcpSocket> socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        socket = toolSocket;
    if (!socket)
        return;
    // Without a serial client the bytes wait in the tool connection.
    if (!ctcpedidserver::serialClient())
        return;

    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return;

    // A marker may begin in the connection's previous read.
    QByteArray &carry = m_carry[socket.data()];
    const QByteArray seen = carry + bytes;
    carry = seen.right(ctcpedidserver::kCarrySize);

    if (seen.contains(ctcpedidserver::kUpdateEdidMarker)) {
        CSerialClient *client = ctcpedidserver::serialClient();
        if (client->isHeartbeatRunning() || m_pausingSocket)
            m_pausingSocket = socket.data();
        client->stopHeartbeat();
    }

    writeToSerialPort(bytes);

    if (seen.contains(ctcpedidserver::kUpdateEndMarker)) {
        m_pausingSocket = nullptr;
        // The read must be on the line before the device's grace time runs.
        flushSerialPort();
        pause(kUpdateEndPauseMs);
        // Looked up again: the wait ran the event loop.
        if (CSerialClient *client = ctcpedidserver::serialClient()) {
            client->startHeartbeat();
            writeToSerialPort(QByteArray(ctcpedidserver::kUpdateEndMarker));
        }
    }
}

void CTcpEDIDServer::refuse(QTcpSocket *socket, std::optional<uint> owner)
{
    const QString from = QStringLiteral("EDID relay: refused the connection from %1 port %2")
                             .arg(socket->peerAddress().toString())
                             .arg(socket->peerPort());
    const QString line = owner ? QStringLiteral("%1, owned by user %2, not by this program's user %3")
                                     .arg(from)
                                     .arg(*owner)
                                     .arg(uint(geteuid()))
                               : QStringLiteral("%1, whose owner cannot be found").arg(from);
    writeLog(line.toUtf8().constData());
    // Whatever it sent already is dropped with it.
    socket->abort();
    socket->deleteLater();
}

void CTcpEDIDServer::toolClosed(QObject *socket)
{
    m_carry.remove(socket);
    m_openConnections.remove(socket);
    if (m_closeWhenIdle && m_openConnections.isEmpty()) {
        m_closeWhenIdle = false;
        server->close();
    }
    if (!socket || socket != m_pausingSocket)
        return;
    m_pausingSocket = nullptr;
    // Only the heartbeat of a serial link still open is taken up again: a
    // link closed or connected anew since then has its own heartbeat state.
    CSerialClient *client = ctcpedidserver::serialClient();
    if (client && client->isOpen() && !client->isHeartbeatRunning())
        client->startHeartbeat();
}

void CTcpEDIDServer::writeToSerialPort(const QByteArray &bytes)
{
    CSerialClient *client = ctcpedidserver::serialClient();
    QSerialPort *port = client ? client->serialPort : nullptr;
    if (!port)
        return;
    char buf[kRelayBufferSize];
    for (int offset = 0; offset < bytes.size(); offset += kRelayBufferSize) {
        const int n = std::min(kRelayBufferSize, bytes.size() - offset);
        std::memset(buf, 0, sizeof buf);
        std::memcpy(buf, bytes.constData() + offset, size_t(n));
        // A port that is not open takes nothing; the tool is not told.
        port->write(buf, n);
    }
}

void CTcpEDIDServer::flushSerialPort()
{
    CSerialClient *client = ctcpedidserver::serialClient();
    QSerialPort *port = client ? client->serialPort : nullptr;
    if (!port || !port->isOpen())
        return;
    while (port->bytesToWrite() > 0 && port->waitForBytesWritten(ctcpedidserver::kFlushTimeoutMs)) {
    }
}
