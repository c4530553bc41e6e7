/*
 * Runs a loopback TCP server on a port the system picks, and keeps one client socket at a time.
 * Every read is added both to one byte buffer and to a list of timed chunks. Queued replies are
 * sent once their trigger appears in the buffer. The wait methods spin the event loop until a
 * condition holds or a deadline passes, so reads and replies happen while a test waits.
 */
#include "devicepeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

#include <functional>

DevicePeer::DevicePeer(QObject *parent) : QObject(parent)
{
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, &DevicePeer::onNewConnection);
    // Port 0 lets the system choose a free port, and port() reports it.
    m_server.listen(QHostAddress::LocalHost, 0);
}

DevicePeer::~DevicePeer()
{
    if (m_client)
        m_client->abort();
}

quint16 DevicePeer::port() const { return m_server.serverPort(); }

// Checks done before each round and returns true as soon as it holds. Between checks it processes
// events for up to 20 ms, delivers posted events and pauses 2 ms in a nested loop so that timers
// run. With a timeout of 0 it only checks done once.
static bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool DevicePeer::waitForClient(int timeoutMs)
{
    return waitUntil([this] { return !m_client.isNull(); }, timeoutMs);
}

bool DevicePeer::waitForBytes(int n, int timeoutMs)
{
    return waitUntil([this, n] { return m_all.size() >= n; }, timeoutMs);
}

bool DevicePeer::waitForText(const QByteArray &text, int timeoutMs)
{
    return waitUntil([this, &text] { return m_all.contains(text); }, timeoutMs);
}

void DevicePeer::pump(int ms)
{
    // The condition never holds, so this just runs the event loop for ms milliseconds.
    waitUntil([] { return false; }, ms);
}

QByteArray DevicePeer::received() const { return m_all; }
QList<DevicePeer::Chunk> DevicePeer::chunks() const { return m_chunks; }

void DevicePeer::clearReceived()
{
    m_all.clear();
    m_chunks.clear();
}

void DevicePeer::send(const QByteArray &bytes)
{
    if (!m_client)
        return;
    m_client->write(bytes);
    m_client->flush();
}

void DevicePeer::addReply(const QByteArray &trigger, const QByteArray &reply)
{
    m_replies.append({trigger, reply});
}

void DevicePeer::disconnectClient()
{
    if (m_client) {
        m_client->disconnectFromHost();
        // Blocks for up to one second while the socket has not yet reached the unconnected state.
        if (m_client->state() != QAbstractSocket::UnconnectedState)
            m_client->waitForDisconnected(1000);
    }
}

bool DevicePeer::hasClient() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void DevicePeer::onNewConnection()
{
    while (QTcpSocket *s = m_server.nextPendingConnection()) {
        // Only the newest connection is kept. The earlier socket is deleted from the event loop.
        if (m_client)
            m_client->deleteLater();
        m_client = s;
        connect(s, &QTcpSocket::readyRead, this, &DevicePeer::onReadyRead);
    }
}

void DevicePeer::onReadyRead()
{
    const QByteArray bytes = m_client->readAll();
    if (bytes.isEmpty())
        return;
    m_chunks.append({m_clock.elapsed(), bytes});
    m_all.append(bytes);
    // Triggers are matched against all the bytes so far, not just this read, so a trigger split
    // across two reads still matches. Each reply is removed when it is sent, and the decrement
    // keeps the index right after takeAt.
    for (int i = 0; i < m_replies.size(); ++i) {
        if (m_all.contains(m_replies.at(i).first)) {
            const QByteArray reply = m_replies.takeAt(i).second;
            --i;
            send(reply);
        }
    }
    emit bytesArrived();
}
