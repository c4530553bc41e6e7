#include "app/unguessablefolders.h"

#include "app/sharedmemoryfolders.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace unguessablefolders {

// The characters mkdtemp puts in place of the X's: letters and digits.
constexpr int kUnguessableLength = 6;
// A new folder that another start took as stale before it was held is made
// again this often.
constexpr int kMakeAttempts = 5;
// A folder in which a decoder made its segment again while it was being
// emptied is emptied again this often.
constexpr int kRemoveAttempts = 20;

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool sameObject(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isUnguessableName(const char *name, const QByteArray &start)
{
    const size_t length = std::strlen(name);
    if (length != size_t(start.size() + kUnguessableLength) || std::strncmp(name, start.constData(), size_t(start.size())) != 0)
        return false;
    for (size_t i = size_t(start.size()); i < length; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the user's own regular files in the folder open at fd and, while
// depth permits, the user's own private folders inside with their files.
void removeOwnContent(int fd, int depth)
{
    // A listing of its own: fd may be listed again after this.
    const int listing = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const struct dirent *entry = readdir(entries)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat info = {};
        if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
            unlinkat(fd, name, 0);
        } else if (depth > 0 && SharedMemoryFolders::isPrivate(info)) {
            const int inside = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inside < 0)
                continue;
            struct stat opened = {};
            if (fstat(inside, &opened) == 0 && sameObject(info, opened) && SharedMemoryFolders::isPrivate(opened)) {
                removeOwnContent(inside, depth - 1);
                unlinkat(fd, name, AT_REMOVEDIR);
            }
            ::close(inside);
        }
    }
    closedir(entries);
}

// Empties the folder open at fd (the objects' names and the folders of
// their further names) and removes it under name in parent, while that name
// still refers to it.
bool removeFolder(int parent, const char *name, int fd)
{
    struct stat held = {};
    if (fstat(fd, &held) != 0)
        return false;
    for (int attempt = 0; attempt < kRemoveAttempts; ++attempt) {
        struct stat named = {};
        if (fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameObject(held, named))
            return false;
        removeOwnContent(fd, 1);
        if (unlinkat(parent, name, AT_REMOVEDIR) == 0)
            return true;
        if (errno != ENOTEMPTY && errno != EEXIST)
            return false;
    }
    return false;   // something that is not the user's stays in it
}

// The folders this process made, each with the descriptor that holds it.
class MadeFolders
{
public:
    ~MadeFolders() { removeAll(); }

    void add(const QByteArray &path, int fd)
    {
        QMutexLocker locker(&m_mutex);
        m_made.append(qMakePair(path, fd));
    }

    void removeAll()
    {
        QMutexLocker locker(&m_mutex);
        for (const auto &made : qAsConst(m_made)) {
            const QFileInfo path(QFile::decodeName(made.first));
            const int parent = ::open(QFile::encodeName(path.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (parent >= 0) {
                removeFolder(parent, QFile::encodeName(path.fileName()).constData(), made.second);
                ::close(parent);
            }
            ::close(made.second);
        }
        m_made.clear();
    }

private:
    QMutex m_mutex;
    QList<QPair<QByteArray, int>> m_made;
};

MadeFolders &madeFolders()
{
    static MadeFolders folders;
    return folders;
}

} // namespace unguessablefolders
} // namespace

QString UnguessableFolders::make(const QString &prefix, QString *why)
{
    for (int attempt = 0; attempt < unguessablefolders::kMakeAttempts; ++attempt) {
        QByteArray path = QFile::encodeName(prefix) + "-XXXXXX";
        if (!mkdtemp(path.data())) {
            if (why)
                *why = QStringLiteral("%1: %2").arg(QFileInfo(prefix).path(), unguessablefolders::errorText(errno));
            return QString();
        }
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;   // another start took it as stale and removed it
        // Another start that took it as stale holds it alone while it removes
        // it; once held here, none can.
        if (flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        struct stat held = {};
        struct stat named = {};
        if (fstat(fd, &held) != 0 || lstat(path.constData(), &named) != 0 || !unguessablefolders::sameObject(held, named)) {
            ::close(fd);
            continue;
        }
        unguessablefolders::madeFolders().add(path, fd);
        return QFile::decodeName(path);
    }
    if (why)
        *why = QStringLiteral("%1-XXXXXX: removed by other starts as soon as made").arg(prefix);
    return QString();
}

void UnguessableFolders::removeMade()
{
    unguessablefolders::madeFolders().removeAll();
}

int UnguessableFolders::removeStale(const QString &prefix)
{
    const QFileInfo info(prefix);
    const QByteArray start = QFile::encodeName(info.fileName()) + '-';
    const int parent = ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return 0;
    QList<QByteArray> names;
    const int listing = openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DIR *entries = listing >= 0 ? fdopendir(listing) : nullptr) {
        while (const struct dirent *entry = readdir(entries)) {
            if (unguessablefolders::isUnguessableName(entry->d_name, start))
                names.append(QByteArray(entry->d_name));
        }
        closedir(entries);
    } else if (listing >= 0) {
        ::close(listing);
    }
    int removed = 0;
    for (const QByteArray &name : qAsConst(names)) {
        const int fd = openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;   // gone, or not a folder
        struct stat opened = {};
        // Its maker holds it while it runs; taken here, nobody else can take it.
        if (fstat(fd, &opened) == 0 && SharedMemoryFolders::isPrivate(opened) && flock(fd, LOCK_EX | LOCK_NB) == 0
            && unguessablefolders::removeFolder(parent, name.constData(), fd))
            ++removed;
        ::close(fd);
    }
    ::close(parent);
    return removed;
}
