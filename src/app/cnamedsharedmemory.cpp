#include "app/cnamedsharedmemory.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace cnamedsharedmemory {

// Hex digits of the hash kept in the name: far more than enough to keep
// different keys apart, and well inside the system's name length.
constexpr int kHashDigits = 40;

bool sameObject(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool setByteLock(int fd, qint64 offset, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(offset);
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace cnamedsharedmemory
} // namespace

CNamedSharedMemory::CNamedSharedMemory(const QString &key) : m_key(key)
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

QByteArray CNamedSharedMemory::nativeNameFor(const QString &key)
{
    const QByteArray scope = QDir::tempPath().toUtf8() + '\n' + key.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(scope, QCryptographicHash::Sha256).toHex();
    return "/corvexa-" + QByteArray::number(qulonglong(getuid())) + '-' + hash.left(cnamedsharedmemory::kHashDigits);
}

bool CNamedSharedMemory::fail(Error error, const char *what)
{
    m_error = error;
    m_errorString = QStringLiteral("%1 %2: %3")
                        .arg(QLatin1String(what), QString::fromUtf8(nativeName()), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool CNamedSharedMemory::create(qint64 size)
{
    close();
    if (m_key.isEmpty() || size <= 0)
        return fail(SystemError, "create");
    m_fd = shm_open(nativeName().constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return fail(errno == EEXIST ? AlreadyExists : SystemError, "create");
    if (!resizeAndMap(size)) {
        const int saved = errno;
        removeName();
        close();
        errno = saved;
        return fail(SystemError, "create");
    }
    m_error = NoError;
    return true;
}

bool CNamedSharedMemory::openOrCreate()
{
    close();
    if (m_key.isEmpty())
        return fail(SystemError, "open");
    m_fd = shm_open(nativeName().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return fail(SystemError, "open");
    m_error = NoError;
    return true;
}

bool CNamedSharedMemory::open()
{
    close();
    if (m_key.isEmpty())
        return fail(NotFound, "open");
    m_fd = shm_open(nativeName().constData(), O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return fail(errno == ENOENT ? NotFound : SystemError, "open");
    if (!map()) {
        const int saved = errno;
        close();
        errno = saved;
        return fail(SystemError, "map");
    }
    m_error = NoError;
    return true;
}

bool CNamedSharedMemory::resizeAndMap(qint64 size)
{
    if (m_fd < 0 || size <= 0)
        return false;
    unmap();
    if (ftruncate(m_fd, off_t(size)) != 0)
        return fail(SystemError, "resize");
    return map();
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
}

bool CNamedSharedMemory::isNameCurrent() const
{
    if (m_fd < 0)
        return false;
    struct stat mine = {};
    if (fstat(m_fd, &mine) != 0)
        return false;
    const int named = shm_open(nativeName().constData(), O_RDONLY | O_CLOEXEC, 0);
    if (named < 0)
        return false;
    struct stat current = {};
    const bool same = fstat(named, &current) == 0 && cnamedsharedmemory::sameObject(mine, current);
    ::close(named);
    return same;
}

bool CNamedSharedMemory::removeName()
{
    return isNameCurrent() && shm_unlink(nativeName().constData()) == 0;
}

bool CNamedSharedMemory::tryLockByte(qint64 offset, bool exclusive)
{
    return m_fd >= 0 && cnamedsharedmemory::setByteLock(m_fd, offset, exclusive ? F_WRLCK : F_RDLCK);
}

bool CNamedSharedMemory::lockByte(qint64 offset, bool exclusive, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!tryLockByte(offset, exclusive)) {
        if (m_fd < 0 || (errno != EAGAIN && errno != EACCES) || deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

void CNamedSharedMemory::unlockByte(qint64 offset)
{
    if (m_fd >= 0)
        cnamedsharedmemory::setByteLock(m_fd, offset, F_UNLCK);
}
