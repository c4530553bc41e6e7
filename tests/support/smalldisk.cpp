#include "smalldisk.h"
#include "requiredcase.h"
#include "privatenamespace.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStorageInfo>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kFillerName[] = ".filler";
// Set (to anything but 0) where a full-disk test must not be skipped.
const char kRequiredVariable[] = "CORVEXA_REQUIRE_SMALL_DISK";

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// False, with the reason; where the disk is required, the running test fails too.
bool refused(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    if (caseRequired(kRequiredVariable)) {
        const QString told = QStringLiteral("%1 is set, so this full-disk test must run, but the small disk "
                                            "cannot be mounted: %2")
                                 .arg(QLatin1String(kRequiredVariable), reason);
        QTest::qFail(qPrintable(told), __FILE__, __LINE__);
    }
    return false;
}

// The mount namespace of the calling thread, 0 when it cannot be told.
quint64 threadMountNamespace()
{
    struct stat info;
    return ::stat("/proc/thread-self/ns/mnt", &info) == 0 ? quint64(info.st_ino) : 0;
}

// Moves the calling thread into a mount namespace of its own, unless it is
// in one made here already; mounts made there afterwards are seen by nobody
// outside it and vanish with the last thread or process in it. Namespaces
// belong to threads: a thread that was running before another one moved
// still sees the mounts everybody sees, and must move itself.
bool ownMountNamespace(QString *reason)
{
    static QMutex lock;
    static QSet<quint64> made;
    QMutexLocker locker(&lock);
    const quint64 current = threadMountNamespace();
    if (current != 0 && made.contains(current))
        return true;
    if (!PrivateNamespace::unshareThread(CLONE_NEWNS, reason))
        return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        // Without this a mount could still spread to the shared parent.
        *reason = systemError("making / private");
        return false;
    }
    if (const quint64 moved = threadMountNamespace())
        made.insert(moved);
    return true;
}

} // namespace

SmallDisk::SmallDisk() : m_mountPoint(m_temporary.path())
{
}

SmallDisk::SmallDisk(const QString &mountPoint, qint64 size, const QByteArray &options)
    : m_mountPoint(mountPoint), m_size(size), m_options(options)
{
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
}

bool SmallDisk::mount(QString *why)
{
    if (m_mounted)
        return true;
    if (m_mountPoint.isEmpty() || !QFileInfo(m_mountPoint).isDir())
        return refused(why, QStringLiteral("no folder to mount the small disk on (%1)").arg(m_mountPoint));
    QString reason;
    if (!ownMountNamespace(&reason))
        return refused(why, reason);
    const QByteArray options = "size=" + QByteArray::number(m_size) + ',' + m_options;
    if (::mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.constData())
        != 0)
        return refused(why, systemError("mounting a tmpfs"));
    m_mounted = true;
    return true;
}

QString SmallDisk::path() const
{
    return m_mountPoint + QLatin1Char('/');
}

bool SmallDisk::fill(qint64 leaveFree)
{
    const QByteArray filler = QFile::encodeName(path() + QLatin1String(kFillerName));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Ever smaller pieces, down to a single byte that no longer fits.
    const QByteArray block(1 << 20, 'f');
    for (int piece = block.size(); piece > 0; piece /= 2) {
        for (;;) {
            const ssize_t written = ::write(fd, block.constData(), size_t(piece));
            if (written < piece)
                break;
        }
    }
    bool full = ::write(fd, "f", 1) < 0 && errno == ENOSPC;
    if (full && leaveFree > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        full = size >= leaveFree && ::ftruncate(fd, size - leaveFree) == 0;
    }
    ::close(fd);
    return full;
}

void SmallDisk::release()
{
    QFile::remove(path() + QLatin1String(kFillerName));
}

qint64 SmallDisk::freeBytes() const
{
    return QStorageInfo(path()).bytesAvailable();
}

const char *bindReadOnly(const char *folder)
{
    if (::mount(folder, folder, nullptr, MS_BIND | MS_REC, nullptr) != 0)
        return "binding the folder over itself";
    struct mount_attr readOnly = {};
    readOnly.attr_set = MOUNT_ATTR_RDONLY;
    if (::mount_setattr(AT_FDCWD, folder, AT_RECURSIVE, &readOnly, sizeof readOnly) != 0) {
        const int why = errno;
        ::umount2(folder, MNT_DETACH);
        errno = why;
        return "making the bind over the folder read-only";
    }
    return nullptr;
}
