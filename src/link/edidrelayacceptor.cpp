#include "link/edidrelayacceptor.h"

#include "link/loopbackpeerowner.h"

#include <QHostAddress>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
namespace edidrelayacceptor {

// How long the thread rests when the system has no descriptor or memory
// for a connection, instead of trying again at once in a busy loop.
constexpr qint64 kRestMs = 100;
// A stop waits at most this long for a rest without a wait to end.
constexpr qint64 kRestStepMs = 10;

// The far end as the system named it when the connection was taken: a far
// end that has reset since has no address left to ask for.
QString peerOf(const sockaddr_storage &address)
{
    if (address.ss_family != AF_INET && address.ss_family != AF_INET6)
        return QStringLiteral("an unknown address");
    QHostAddress peer(reinterpret_cast<const sockaddr *>(&address));
    quint16 port = 0;
    if (address.ss_family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in *>(&address)->sin_port);
    else if (address.ss_family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port);
    return QStringLiteral("%1 port %2").arg(peer.toString()).arg(port);
}

} // namespace edidrelayacceptor
} // namespace

EdidRelayAcceptor::EdidRelayAcceptor(QObject *parent)
    : QThread(parent)
{
    setObjectName(QStringLiteral("EDID relay"));
    m_clock.start();
}

EdidRelayAcceptor::~EdidRelayAcceptor()
{
    stopTaking();
    for (const qintptr descriptor : takeAccepted())
        ::close(int(descriptor));
}

bool EdidRelayAcceptor::startTaking(qintptr listening, QString *error)
{
    stopTaking();
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_listening = listening;
    m_stop = false;
    // A run stopped while the wait failed, or while it rested, told of it:
    // this run tells of its own.
    m_waitFailureTold = false;
    m_restTold = false;
    start();
    return true;
}

void EdidRelayAcceptor::stopTaking()
{
    if (m_wake >= 0) {
        m_stop = true;
        const quint64 one = 1;
        while (::write(m_wake, &one, sizeof one) < 0 && errno == EINTR) {
        }
        wait();
        ::close(m_wake);
        m_wake = -1;
    }
    m_listening = -1;
    // Counts of refusals the period has not let out yet: the relay stops
    // only when the operator's tool has gone, so these lines stay few.
    for (const QString &line : m_refusals.flush(m_clock.elapsed()))
        emit logLine(line);
}

QList<qintptr> EdidRelayAcceptor::takeAccepted()
{
    QMutexLocker locker(&m_mutex);
    QList<qintptr> taken;
    taken.swap(m_accepted);
    return taken;
}

void EdidRelayAcceptor::run()
{
    while (!m_stop) {
        const qint64 now = m_clock.elapsed();
        qint64 timeout = -1;
        if (const std::optional<qint64> due = m_refusals.nextDueMs())
            timeout = std::max<qint64>(0, *due - now);
        const bool resting = m_restUntilMs > now;
        if (resting)
            timeout = timeout < 0 ? m_restUntilMs - now : std::min(timeout, m_restUntilMs - now);
        pollfd watched[2] = {{m_wake, POLLIN, 0}, {int(m_listening), short(resting ? 0 : POLLIN), 0}};
        const int ready = waitForEvents(watched, 2, int(std::min<qint64>(timeout, INT_MAX)));
        const int error = errno;
        if (m_stop)
            break;
        if (ready < 0 && error != EINTR) {
            restAfterFailedWait(error);
            continue;
        }
        m_waitFailureTold = false;
        writeDueLines();
        if (ready > 0 && (watched[1].revents & POLLIN))
            takeConnections();
    }
}

int EdidRelayAcceptor::waitForEvents(pollfd *watched, int count, int timeoutMs)
{
    return ::poll(watched, nfds_t(count), timeoutMs);
}

void EdidRelayAcceptor::restAfterFailedWait(int error)
{
    if (!m_waitFailureTold) {
        m_waitFailureTold = true;
        emit logLine(QStringLiteral("EDID relay: cannot wait for connections now: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    // No wait to rest in: a sleep, in steps that let a stop through soon.
    for (qint64 rested = 0; rested < edidrelayacceptor::kRestMs && !m_stop; rested += edidrelayacceptor::kRestStepMs)
        QThread::msleep(edidrelayacceptor::kRestStepMs);
}

void EdidRelayAcceptor::takeConnections()
{
    while (!m_stop) {
        sockaddr_storage farEnd{};
        socklen_t farEndSize = sizeof farEnd;
        const int descriptor = ::accept4(int(m_listening), reinterpret_cast<sockaddr *>(&farEnd), &farEndSize,
                                         SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // No descriptor or memory left: the connection waits in the
            // system's queue; the thread tries again after a rest.
            m_restUntilMs = m_clock.elapsed() + edidrelayacceptor::kRestMs;
            if (!m_restTold) {
                m_restTold = true;
                emit logLine(QStringLiteral("EDID relay: cannot take a connection now: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
            }
            return;
        }
        m_restTold = false;
        QString why;
        const std::optional<uint> owner = loopbackPeerOwner(descriptor, &why);
        if (!owner || *owner != uint(::geteuid())) {
            refuse(descriptor, farEnd, owner, why);
            continue;
        }
        bool first = false;
        {
            QMutexLocker locker(&m_mutex);
            first = m_accepted.isEmpty();
            m_accepted.append(descriptor);
        }
        if (first)
            emit accepted();
    }
}

void EdidRelayAcceptor::refuse(int descriptor, const sockaddr_storage &farEnd, std::optional<uint> owner,
                               const QString &why)
{
    const QString from = QStringLiteral("EDID relay: refused the connection from %1")
                             .arg(edidrelayacceptor::peerOf(farEnd));
    // Whatever it sent already is dropped with it.
    ::close(descriptor);
    const QString line = owner ? QStringLiteral("%1, owned by user %2, not by this program's user %3")
                                     .arg(from)
                                     .arg(*owner)
                                     .arg(uint(::geteuid()))
                               : QStringLiteral("%1, whose owner could not be identified (%2)").arg(from, why);
    if (const std::optional<QString> written = m_refusals.refused(owner, line, m_clock.elapsed()))
        emit logLine(*written);
}

void EdidRelayAcceptor::writeDueLines()
{
    for (const QString &line : m_refusals.due(m_clock.elapsed()))
        emit logLine(line);
}
