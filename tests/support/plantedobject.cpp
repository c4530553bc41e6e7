/*
 * Plants one filesystem object at a path, of the kind asked for, and records a fingerprint of it
 * straight away. change() compares the fingerprint taken now with that one, so any write, chmod,
 * replacement or relinking shows as a difference. The destructor removes the object only when
 * planting worked. The fingerprint comes from stateOf: lstat fields plus a SHA-256 of the content
 * or the link target. Static helpers say which kinds need root and pick user ids to own them.
 */
#include "plantedobject.h"

#include "requiredcase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(const char *what)
{
    // errno is read when this runs, so it must come right after the call that failed.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Type, owner, mode, inode, size and time of change of what stands at path
// (not followed), and its content or link target.
QString stateOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    // lstat, so a link is described itself, not what it points to.
    if (lstat(name.constData(), &info) != 0)
        return systemError("lstat");
    // The mode is printed in octal, for example 100600 for a regular file with mode 0600. The
    // change time also moves on a chmod or chown that leaves the mode and owner as they were.
    QString state = QStringLiteral("mode %1 owner %2 inode %3 size %4 changed %5.%6")
                        .arg(info.st_mode, 0, 8)
                        .arg(info.st_uid)
                        .arg(info.st_ino)
                        .arg(info.st_size)
                        .arg(info.st_ctim.tv_sec)
                        .arg(info.st_ctim.tv_nsec);
    if (S_ISREG(info.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            state += QStringLiteral(" content %1").arg(QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()));
    } else if (S_ISLNK(info.st_mode)) {
        // The zeroed buffer, one byte longer than the read, keeps the target terminated; a failed
        // readlink (-1) gives an empty target.
        char target[4096] = {};
        const ssize_t got = readlink(name.constData(), target, sizeof target - 1);
        state += QStringLiteral(" link to %1").arg(QString::fromLocal8Bit(target, int(qMax<ssize_t>(0, got))));
    }
    return state;
}

} // namespace

bool PlantedObject::needsOtherUser(Kind kind)
{
    // Only these kinds are owned by another user, and chown to another user needs root.
    return kind == OthersOpenFile || kind == OthersPrivateFile || kind == OthersEmptyFile || kind == OthersDirectory;
}

QString PlantedObject::otherUserRefusal()
{
    if (geteuid() != 0)
        return QStringLiteral("acting as another user (planting its files, running its processes) needs root; the tests run as uid %1").arg(geteuid());
    return QString();
}

bool PlantedObject::otherUserRequired()
{
    return caseRequired("CORVEXA_REQUIRE_OTHER_USER");
}

uid_t PlantedObject::otherUid()
{
    const struct passwd *nobody = getpwnam("nobody");
    // 65534 is used where no "nobody" account exists.
    return nobody ? nobody->pw_uid : 65534;
}

uid_t PlantedObject::unusedUid()
{
    // The user ids of every running process.
    QSet<uint> running;
    // The owner of each /proc/<pid> folder is taken as that process's user.
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString &pid : processes) {
        struct stat info = {};
        if (::stat(QFile::encodeName(QStringLiteral("/proc/") + pid).constData(), &info) == 0)
            running.insert(info.st_uid);
    }
    // The first id among 1000 with no account, no group and no process, or 0 when all are taken.
    for (uid_t uid = 47913; uid < 47913 + 1000; ++uid) {
        if (!getpwuid(uid) && !getgrgid(uid) && !running.contains(uid))
            return uid;
    }
    return 0;
}

PlantedObject::PlantedObject(const QString &path, Kind kind, const QByteArray &bytes) : m_path(path), m_kind(kind)
{
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    switch (kind) {
    case Directory:
        made = ::mkdir(name.constData(), 0755) == 0;
        break;
    case LinkToDevZero:
        made = ::symlink("/dev/zero", name.constData()) == 0;
        break;
    case LinkToOwnFile:
        // The temporary file lives as long as this object, and describe() adds its state, so a
        // write through the link shows in change().
        m_ownFile = std::make_unique<QTemporaryFile>();
        if (m_ownFile->open() && m_ownFile->write("a file of the user's own, not to be written through a link\n") > 0
            && m_ownFile->flush())
            made = ::symlink(QFile::encodeName(m_ownFile->fileName()).constData(), name.constData()) == 0;
        break;
    case Fifo:
        made = ::mkfifo(name.constData(), 0600) == 0;
        break;
    case OthersDirectory:
        // Made 0700 and chown'd first, then opened to 0777.
        made = ::mkdir(name.constData(), 0700) == 0 && ::chown(name.constData(), otherUid(), otherUid()) == 0
               && ::chmod(name.constData(), 0777) == 0;
        break;
    case OthersOpenFile:
    case OthersPrivateFile:
    case OthersEmptyFile: {
        const mode_t mode = kind == OthersOpenFile ? 0666 : 0600;
        // O_EXCL makes an existing path fail. The content is written while root still owns the
        // file; the final mode comes after the chown: 0666 for OthersOpenFile, 0600 for the
        // others.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            break;
        const QByteArray content = kind == OthersEmptyFile ? QByteArray() : bytes;
        const uid_t other = otherUid();
        // A short write counts as failure.
        made = ::write(fd, content.constData(), size_t(content.size())) == content.size()
               && ::fchown(fd, other, other) == 0 && ::fchmod(fd, mode) == 0;
        ::close(fd);
        break;
    }
    }
    if (!made) {
        m_error = systemError("planting");
        return;
    }
    m_planted = true;
    // Taken only after every step, so the fingerprint holds the final owner and mode.
    m_plantedState = describe();
}

PlantedObject::~PlantedObject()
{
    if (!m_planted)
        return;
    const QByteArray name = QFile::encodeName(m_path);
    // rmdir removes a directory only when it is empty.
    if (m_kind == Directory || m_kind == OthersDirectory)
        ::rmdir(name.constData());
    else
        ::unlink(name.constData());
}

QString PlantedObject::describe() const
{
    QString state = stateOf(m_path);
    if (m_ownFile)
        state += QStringLiteral("; the linked file: ") + stateOf(m_ownFile->fileName());
    return state;
}

QString PlantedObject::change() const
{
    const QString now = describe();
    // An empty string means unchanged.
    if (now == m_plantedState)
        return QString();
    return QStringLiteral("%1 was planted as [%2], now stands as [%3]").arg(m_path, m_plantedState, now);
}
