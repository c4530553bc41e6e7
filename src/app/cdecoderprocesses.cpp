#include "app/cdecoderprocesses.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <signal.h>
#include <sys/types.h>

namespace {
namespace cdecoderprocesses {

struct Registry {
    QMutex mutex;
    QHash<qint64, QByteArray> startMarks;   // pid -> start time of that process
};

Registry &registry()
{
    static Registry r;
    return r;
}

// The start time of a process in clock ticks after boot (field 22 of
// /proc/<pid>/stat); empty when the process does not exist.
QByteArray startMark(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray line = stat.readAll();
    // The command name (field 2) is in parentheses and may hold blanks.
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return QByteArray();
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // fields[0] is field 3 (state), so field 22 is fields[19].
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

} // namespace cdecoderprocesses
} // namespace

void CDecoderProcesses::add(qint64 pid)
{
    if (pid <= 0)
        return;
    const QByteArray mark = cdecoderprocesses::startMark(pid);
    if (mark.isEmpty())
        return;   // already gone
    cdecoderprocesses::Registry &r = cdecoderprocesses::registry();
    QMutexLocker locker(&r.mutex);
    r.startMarks.insert(pid, mark);
}

void CDecoderProcesses::remove(qint64 pid)
{
    cdecoderprocesses::Registry &r = cdecoderprocesses::registry();
    QMutexLocker locker(&r.mutex);
    r.startMarks.remove(pid);
}

bool CDecoderProcesses::contains(qint64 pid)
{
    cdecoderprocesses::Registry &r = cdecoderprocesses::registry();
    QMutexLocker locker(&r.mutex);
    return r.startMarks.contains(pid);
}

void CDecoderProcesses::killAll()
{
    cdecoderprocesses::Registry &r = cdecoderprocesses::registry();
    QMutexLocker locker(&r.mutex);
    for (auto it = r.startMarks.cbegin(); it != r.startMarks.cend(); ++it) {
        if (cdecoderprocesses::startMark(it.key()) == it.value())
            ::kill(static_cast<pid_t>(it.key()), SIGKILL);
    }
    r.startMarks.clear();
}
