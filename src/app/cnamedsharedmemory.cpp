#include "app/cnamedsharedmemory.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
namespace cnamedsharedmemory {

// Hex digits of the hash kept in the name: far more than enough to keep
// different keys apart, and well inside the system's name length.
constexpr int kHashDigits = 40;
// An object replaced between looking at its name and opening it is looked
// at again this often before its name is passed over.
constexpr int kOpenAttempts = 3;

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A regular file of this user's, reachable under one name only, that
// nobody else may read or write: what this user's processes make.
bool isOwnFile(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0 && info.st_nlink == 1;
}

bool sameObject(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What stands under path, looked at without following a link or opening it.
CNamedSharedMemory::Standing standingAt(const QByteArray &path, struct stat *info)
{
    if (lstat(path.constData(), info) != 0)
        return errno == ENOENT ? CNamedSharedMemory::Absent : CNamedSharedMemory::Foreign;
    return isOwnFile(*info) ? CNamedSharedMemory::Own : CNamedSharedMemory::Foreign;
}

QString objectName(const QString &key, int slot)
{
    const QByteArray scope = QDir::tempPath().toUtf8() + '\n' + key.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(scope, QCryptographicHash::Sha256).toHex();
    QString name = QStringLiteral("corvexa-") + QString::fromLatin1(hash.left(kHashDigits));
    if (slot > 0)
        name += QLatin1Char('-') + QString::number(slot);
    return name;
}

QString levelPath(const QString &folder, int level)
{
    return level == 0 ? folder : folder + QStringLiteral("/corvexa-more-%1").arg(level);
}

QString pathIn(const QString &folder, const QString &key, int slot)
{
    return folder + QLatin1Char('/') + objectName(key, slot);
}

struct flock byteLock(qint64 offset, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(offset);
    lock.l_len = 1;
    return lock;
}

bool setByteLock(int fd, qint64 offset, short type)
{
    struct flock lock = byteLock(offset, type);
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace cnamedsharedmemory
} // namespace

CNamedSharedMemory::CNamedSharedMemory(const QString &key, SharedMemoryPlace place) : m_key(key), m_place(place)
{
}

CNamedSharedMemory::~CNamedSharedMemory()
{
    close();
}

void CNamedSharedMemory::setKey(const QString &key)
{
    close();
    m_key = key;
}

void CNamedSharedMemory::setFolder(const QString &folder)
{
    close();
    m_folder = folder;
}

QString CNamedSharedMemory::filePathFor(const QString &key, int name, SharedMemoryPlace place)
{
    const QString dir = SharedMemoryFolders::folder(place);
    if (dir.isEmpty() || key.isEmpty() || name < 0 || name >= kNames)
        return QString();
    return cnamedsharedmemory::pathIn(cnamedsharedmemory::levelPath(dir, name / kSlots), key, name % kSlots);
}

QString CNamedSharedMemory::namePath(const QString &folder, int name, bool make) const
{
    const QString level = levelFolder(folder, name / kSlots, make);
    return level.isEmpty() ? QString() : cnamedsharedmemory::pathIn(level, m_key, name % kSlots);
}

QString CNamedSharedMemory::levelFolder(const QString &folder, int level, bool make)
{
    const QString path = cnamedsharedmemory::levelPath(folder, level);
    if (level == 0)
        return path;
    const bool usable = make ? SharedMemoryFolders::makePrivateFolder(path) : SharedMemoryFolders::isPrivateFolder(path, false);
    return usable ? path : QString();
}

bool CNamedSharedMemory::fail(Error error, const char *what, int code)
{
    m_error = error;
    m_errorString = QStringLiteral("%1 %2: %3")
                        .arg(QLatin1String(what), m_path.isEmpty() ? m_key : m_path, cnamedsharedmemory::errorText(code));
    return false;
}

QString CNamedSharedMemory::folderOrFail()
{
    if (!m_folder.isEmpty())
        return m_folder;
    QString why;
    const QString dir = SharedMemoryFolders::folder(m_place, &why);
    if (dir.isEmpty()) {
        m_error = SystemError;
        m_errorString = why;
    }
    return dir;
}

bool CNamedSharedMemory::takenByOthers()
{
    m_error = SystemError;
    m_errorString = QStringLiteral("%1: every name is taken by objects that are not this user's").arg(m_key);
    return false;
}

CNamedSharedMemory::Standing CNamedSharedMemory::openAt(const QString &path, bool readOnly)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < cnamedsharedmemory::kOpenAttempts; ++attempt) {
        struct stat named = {};
        const Standing standing = cnamedsharedmemory::standingAt(name, &named);
        if (standing != Own)
            return standing;
        const int fd = ::open(name.constData(), (readOnly ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;   // removed meanwhile: look again
            return Foreign;
        }
        struct stat opened = {};
        if (fstat(fd, &opened) == 0 && cnamedsharedmemory::sameObject(named, opened)
            && cnamedsharedmemory::isOwnFile(opened)) {
            m_fd = fd;
            m_path = path;
            return Own;
        }
        ::close(fd);   // replaced or removed meanwhile: look again
    }
    return Foreign;
}

bool CNamedSharedMemory::createAt(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    m_fd = fd;
    m_path = path;
    return true;
}

bool CNamedSharedMemory::create(qint64 size)
{
    close();
    if (m_key.isEmpty() || size <= 0)
        return fail(SystemError, "create", EINVAL);
    const QString dir = folderOrFail();
    if (dir.isEmpty())
        return false;
    for (int name = 0; name < kNames; ++name) {
        const QString path = namePath(dir, name, true);
        if (path.isEmpty())
            continue;   // a folder inside that is not the user's own
        if (createAt(path)) {
            if (resizeAndMap(size)) {
                m_error = NoError;
                return true;
            }
            const Error error = m_error;
            const QString text = m_errorString;
            removeName();
            close();
            m_error = error;
            m_errorString = text;
            return false;
        }
        if (errno != EEXIST)
            return fail(SystemError, "create", errno);
        struct stat info = {};
        if (cnamedsharedmemory::standingAt(QFile::encodeName(path), &info) != Foreign) {
            m_error = AlreadyExists;
            m_errorString = QStringLiteral("create %1: %2").arg(path, cnamedsharedmemory::errorText(EEXIST));
            return false;
        }
    }
    return takenByOthers();
}

bool CNamedSharedMemory::openOrCreate()
{
    close();
    if (m_key.isEmpty())
        return fail(SystemError, "open", EINVAL);
    const QString dir = folderOrFail();
    if (dir.isEmpty())
        return false;
    // An object standing under a later name is the one every process of the
    // user meets first: it is taken before a name that has come free.
    for (int name = 0; name < kNames; ++name) {
        const QString path = namePath(dir, name, false);
        if (!path.isEmpty() && openAt(path) == Own) {
            m_error = NoError;
            return true;
        }
    }
    for (int name = 0; name < kNames; ++name) {
        const QString path = namePath(dir, name, true);
        if (path.isEmpty())
            continue;
        if (createAt(path)) {
            m_error = NoError;
            return true;
        }
        if (errno != EEXIST)
            return fail(SystemError, "open", errno);
        if (openAt(path) == Own) {
            m_error = NoError;
            return true;
        }
        // An object of another's, or one removed meanwhile: the next name.
    }
    return takenByOthers();
}

bool CNamedSharedMemory::open()
{
    return open([](CNamedSharedMemory &) { return true; });
}

bool CNamedSharedMemory::open(const std::function<bool(CNamedSharedMemory &)> &take)
{
    close();
    if (m_key.isEmpty())
        return fail(NotFound, "open", ENOENT);
    const QString dir = folderOrFail();
    if (dir.isEmpty())
        return false;
    for (int name = 0; name < kNames; ++name) {
        const QString path = namePath(dir, name, false);
        if (path.isEmpty() || openAt(path) != Own)
            continue;
        // One that cannot be mapped is passed over: the next name may still be.
        if (map() && take(*this)) {
            m_error = NoError;
            return true;
        }
        close();
    }
    return fail(NotFound, "open", ENOENT);
}

bool CNamedSharedMemory::resizeAndMap(qint64 size)
{
    if (m_fd < 0 || size <= 0)
        return fail(SystemError, "resize", EINVAL);
    unmap();
    // Reserving takes every free page until it fails: where the file system
    // reports less free than the object still needs, other programs keep
    // their pages and nothing is tried. One that reports no blocks at all
    // has no limit, and nothing free to tell.
    struct stat info = {};
    struct statvfs system = {};
    if (fstat(m_fd, &info) == 0 && fstatvfs(m_fd, &system) == 0 && system.f_blocks > 0) {
        const qint64 needed = size - qint64(info.st_blocks) * 512;
        const qint64 free = qint64(system.f_bavail) * qint64(system.f_frsize);
        if (needed > 0 && free < needed)
            return fail(SystemError, "reserve", ENOSPC);
    }
    // Reserved now, so a full file system fails here and not at the first
    // write into the mapping (which would end the process).
    int reserved = 0;
    do {
        reserved = ::fallocate(m_fd, 0, 0, off_t(size));
    } while (reserved != 0 && errno == EINTR);
    if (reserved != 0 && errno != EOPNOTSUPP)
        return fail(SystemError, "reserve", errno);
    if (ftruncate(m_fd, off_t(size)) != 0)
        return fail(SystemError, "resize", errno);
    if (!map())
        return fail(SystemError, "map", errno);
    return true;
}

bool CNamedSharedMemory::map()
{
    struct stat info = {};
    if (fstat(m_fd, &info) != 0)
        return false;
    if (info.st_size <= 0)
        return true;   // nothing to map yet
    void *address = mmap(nullptr, size_t(info.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (address == MAP_FAILED)
        return false;
    m_data = static_cast<uchar *>(address);
    m_size = info.st_size;
    return true;
}

void CNamedSharedMemory::unmap()
{
    if (m_data)
        munmap(m_data, size_t(m_size));
    m_data = nullptr;
    m_size = 0;
}

void CNamedSharedMemory::close()
{
    unmap();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool CNamedSharedMemory::isNameCurrent() const
{
    if (m_fd < 0 || m_path.isEmpty())
        return false;
    struct stat mine = {};
    struct stat current = {};
    return fstat(m_fd, &mine) == 0 && lstat(QFile::encodeName(m_path).constData(), &current) == 0
           && cnamedsharedmemory::sameObject(mine, current);
}

bool CNamedSharedMemory::removeName()
{
    return isNameCurrent() && ::unlink(QFile::encodeName(m_path).constData()) == 0;
}

bool CNamedSharedMemory::tryLockByte(qint64 offset, bool exclusive)
{
    if (m_fd < 0)
        return fail(SystemError, "lock", EBADF);
    if (cnamedsharedmemory::setByteLock(m_fd, offset, exclusive ? F_WRLCK : F_RDLCK))
        return true;
    // Only a lock that another has is "held"; a file system that gives no
    // locks (ENOLCK) tells nothing about other holders.
    const int code = errno;
    return fail(code == EAGAIN || code == EACCES ? Held : SystemError, "lock", code);
}

bool CNamedSharedMemory::lockByte(qint64 offset, bool exclusive, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!tryLockByte(offset, exclusive)) {
        if (m_error != Held || deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

bool CNamedSharedMemory::isByteLockedByOther(qint64 offset) const
{
    if (m_fd < 0)
        return false;
    struct flock lock = cnamedsharedmemory::byteLock(offset, F_WRLCK);
    return fcntl(m_fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool CNamedSharedMemory::isHeldUnderAnyName(qint64 offset)
{
    close();
    if (m_key.isEmpty())
        return false;
    const QString dir = folderOrFail();
    if (dir.isEmpty())
        return false;
    for (int name = 0; name < kNames; ++name) {
        const QString path = namePath(dir, name, false);
        if (path.isEmpty() || openAt(path, true) != Own)
            continue;
        const bool held = isByteLockedByOther(offset);
        close();
        if (held)
            return true;
    }
    return false;
}

void CNamedSharedMemory::unlockByte(qint64 offset)
{
    if (m_fd >= 0)
        cnamedsharedmemory::setByteLock(m_fd, offset, F_UNLCK);
}
