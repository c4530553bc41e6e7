/*
 * Serves a fake device over TCP from a thread of its own. The constructor starts the thread and
 * waits until run() has tried to listen. run() owns the server, the one accepted socket and the
 * answer timer. Its handlers record the query time, the first answer time and the connection state
 * under m_mutex, and the getters read them from the test's thread. The destructor ends the event
 * loop and joins the thread.
 */
#include "helper_devicethread.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
namespace helper_devicethread {

// Long enough to listen on a loaded machine.
constexpr int kListenBoundMs = 30000;

} // namespace helper_devicethread
} // namespace

DeviceThread::DeviceThread(const Answer &answer) : m_answer(answer)
{
    m_clock.start();
    start();
    // run() releases this right after listening, with m_port already written, so port() holds the
    // result from here on. A time-out only gives a warning.
    if (!m_listening.tryAcquire(1, helper_devicethread::kListenBoundMs))
        qWarning("the device thread did not listen within %d ms", helper_devicethread::kListenBoundMs);
}

DeviceThread::~DeviceThread()
{
    // quit() only ends exec() in run(); wait() then lets run() abort the client before this object
    // goes.
    quit();
    wait();
}

qint64 DeviceThread::queryAt() const
{
    QMutexLocker locker(&m_mutex);
    return m_queryAt;
}

qint64 DeviceThread::answeredAt() const
{
    QMutexLocker locker(&m_mutex);
    return m_answeredAt;
}

bool DeviceThread::connected() const
{
    QMutexLocker locker(&m_mutex);
    return m_connected;
}

bool DeviceThread::dropped() const
{
    QMutexLocker locker(&m_mutex);
    return m_dropped;
}

void DeviceThread::run()
{
    // The server goes first, with its connections, whose handlers use the rest.
    QByteArray received;
    QTimer answerTimer;
    QTcpServer server;
    QPointer<QTcpSocket> client;
    answerTimer.setSingleShot(true);
    answerTimer.setTimerType(Qt::PreciseTimer);

    const auto sendAnswer = [&] {
        if (!client)
            return;
        client->write(m_answer.bytes);
        client->flush();
        {
            QMutexLocker locker(&m_mutex);
            // Only the first send is recorded. When everyMs > 0, each send restarts the timer, so
            // noise() repeats every 5 ms.
            if (m_answeredAt < 0)
                m_answeredAt = m_clock.elapsed();
        }
        if (m_answer.everyMs > 0)
            answerTimer.start(m_answer.everyMs);
    };
    QObject::connect(&answerTimer, &QTimer::timeout, sendAnswer);
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // One program at a time, as the device serves one client.
        while (QTcpSocket *next = server.nextPendingConnection()) {
            if (client) {
                next->abort();
                next->deleteLater();
                continue;
            }
            client = next;
            {
                QMutexLocker locker(&m_mutex);
                m_connected = true;
            }
            QObject::connect(next, &QTcpSocket::readyRead, [&, next] {
                received += next->readAll();
                if (!received.contains("/*Type;"))
                    return;
                {
                    QMutexLocker locker(&m_mutex);
                    // Later reads still contain the query, so this check keeps each new read from
                    // restarting the answer timer.
                    if (m_queryAt >= 0)
                        return;
                    m_queryAt = m_clock.elapsed();
                }
                if (!m_answer.bytes.isEmpty())
                    answerTimer.start(m_answer.afterMs);
            });
            QObject::connect(next, &QTcpSocket::disconnected, [&, next] {
                answerTimer.stop();
                {
                    QMutexLocker locker(&m_mutex);
                    m_connected = false;
                    m_dropped = true;
                }
                next->deleteLater();
            });
        }
    });
    // Port 0 lets the system choose a port. If listening fails, m_port stays 0 and the semaphore
    // is still released.
    if (server.listen(QHostAddress::LocalHost, 0))
        m_port = server.serverPort();
    m_listening.release();
    exec();
    if (client)
        client->abort();
}
