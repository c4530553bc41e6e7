#include "smalldisk.h"

#include <QByteArray>
#include <QFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const char kFillerName[] = ".filler";

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Moves the process into a mount namespace of its own once; mounts made
// afterwards are seen by nobody else and vanish with the process.
bool ownMountNamespace(QString *why)
{
    static int state = 0;   // 0 not tried, 1 done, -1 refused
    static QString reason;
    if (state == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            reason = systemError("unshare(CLONE_NEWNS)");
            state = -1;
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            // Without this a mount could still spread to the shared parent.
            reason = systemError("making / private");
            state = -1;
        } else {
            state = 1;
        }
    }
    if (state < 0 && why)
        *why = reason;
    return state > 0;
}

} // namespace

SmallDisk::SmallDisk() = default;

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
}

bool SmallDisk::mount(QString *why)
{
    if (m_mounted)
        return true;
    if (!m_mountPoint.isValid()) {
        if (why)
            *why = QStringLiteral("no temporary folder for the mount point");
        return false;
    }
    if (!ownMountNamespace(why))
        return false;
    const QByteArray options = "size=" + QByteArray::number(kSize) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.constData())
        != 0) {
        if (why)
            *why = systemError("mounting a tmpfs");
        return false;
    }
    m_mounted = true;
    return true;
}

QString SmallDisk::path() const
{
    return m_mountPoint.path() + QLatin1Char('/');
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
