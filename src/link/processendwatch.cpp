#include "link/processendwatch.h"

#include <QByteArray>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
namespace processendwatch {

// A process that has ended but was not yet collected by its parent still
// answers signals; the system's process list says it is a zombie.
bool running(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // "pid (name) state ...": the name may hold anything, ") " too.
    const int close = line.lastIndexOf(") ");
    return close < 0 || close + 2 >= line.size() || (line.at(close + 2) != 'Z' && line.at(close + 2) != 'X');
}

} // namespace processendwatch
} // namespace

ProcessEndWatch::ProcessEndWatch(qint64 pid, QObject *parent, Way way)
    : QObject(parent)
    , m_pid(pid)
{
#ifdef SYS_pidfd_open
    if (way == Way::Told)
        m_descriptor = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#endif
    if (m_descriptor >= 0) {
        // The descriptor becomes readable when the process ends.
        m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &ProcessEndWatch::end);
        return;
    }
    if (way == Way::Told && errno == ESRCH) {
        QTimer::singleShot(0, this, &ProcessEndWatch::end);
        return;
    }
    m_timer = new QTimer(this);
    m_timer->setInterval(kLookIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ProcessEndWatch::look);
    m_timer->start();
    QTimer::singleShot(0, this, &ProcessEndWatch::look);
}

ProcessEndWatch::~ProcessEndWatch()
{
    delete m_notifier;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void ProcessEndWatch::look()
{
    if (!processendwatch::running(m_pid))
        end();
}

void ProcessEndWatch::end()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_timer)
        m_timer->stop();
    emit ended(m_pid);
}
