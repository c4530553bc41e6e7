#include "link/ctcpedidserver.h"

#include "app/eventwait.h"
#include "app/writelog.h"
#include "link/cbasehost.h"
#include "link/cserialclient.h"
#include "link/edidrelayacceptor.h"
#include "link/processendwatch.h"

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
    , m_acceptor(new EdidRelayAcceptor(this))
{
    connect(m_acceptor, &EdidRelayAcceptor::accepted, this, &CTcpEDIDServer::sl_NewClientConnect,
            Qt::QueuedConnection);
    // Lines of the relay's thread are written on this one.
    connect(m_acceptor, &EdidRelayAcceptor::logLine, this,
            [](const QString &line) { writeLog(line.toUtf8().constData()); });
}

CTcpEDIDServer::~CTcpEDIDServer()
{
    // The thread ends before the listener it waits on closes; what it
    // accepted and nobody took is closed with it.
    m_acceptor->stopTaking();
    disconnect(m_acceptor, nullptr, this, nullptr);
    delete m_acceptor;
}

void CTcpEDIDServer::startListen()
{
    m_closeWhenIdle = false;
    if (server->isListening())
        return;
    m_acceptError.clear();
    if (!server->listen(QHostAddress::LocalHost, m_port) && !server->listen(QHostAddress::LocalHost, m_port))
        return;
    // The relay's own thread takes the connections from here on.
    server->pauseAccepting();
    if (!m_acceptor->startTaking(server->socketDescriptor(), &m_acceptError))
        server->close();
}

void CTcpEDIDServer::stopListen()
{
    m_closeWhenIdle = true;
    closeWhenIdle();
}

void CTcpEDIDServer::watchTool(qint64 pid)
{
    if (m_tools.contains(pid))
        return;
    auto *watch = new ProcessEndWatch(pid, this);
    m_tools.insert(pid, watch);
    connect(watch, &ProcessEndWatch::ended, this, &CTcpEDIDServer::toolEnded);
}

void CTcpEDIDServer::toolEnded(qint64 pid)
{
    if (ProcessEndWatch *watch = m_tools.take(pid))
        watch->deleteLater();
    if (m_tools.isEmpty())
        stopListen();
}

bool CTcpEDIDServer::idle() const
{
    return m_openConnections.isEmpty() && m_tools.isEmpty();
}

void CTcpEDIDServer::closeWhenIdle()
{
    if (!m_closeWhenIdle || !idle())
        return;
    m_closeWhenIdle = false;
    closeListener();
}

void CTcpEDIDServer::closeListener()
{
    // The thread stops waiting on the listener before it closes.
    m_acceptor->stopTaking();
    server->close();
}

QString CTcpEDIDServer::errorString() const
{
    return m_acceptError.isEmpty() ? server->errorString() : m_acceptError;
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
    for (const qintptr descriptor : m_acceptor->takeAccepted()) {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            ::close(int(descriptor));
            delete socket;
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

void CTcpEDIDServer::toolClosed(QObject *socket)
{
    m_carry.remove(socket);
    m_openConnections.remove(socket);
    closeWhenIdle();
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
