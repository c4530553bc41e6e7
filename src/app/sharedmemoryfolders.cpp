#include "app/sharedmemoryfolders.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

const char SharedMemoryFolders::kFramesVariable[] = "CORVEXA_FRAMES_FOLDER";

namespace {
namespace sharedmemoryfolders {

// Where the guard's folder is not the user's own, these many names beside it
// are tried before there is none.
constexpr int kGuardFolderNames = 4;

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

bool isPrivate(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700;
}

// The home of the user's entry in the password database: the same in every
// session of the user, whatever its environment says. $HOME for a user
// without an entry.
QString userHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry = {};
    struct passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && found->pw_dir[0] == '/')
        return QFile::decodeName(found->pw_dir);
    const QByteArray home = qgetenv("HOME");
    return home.startsWith('/') ? QFile::decodeName(withoutTrailingSlashes(home)) : QString();
}

QString sharedFolder()
{
    return QStringLiteral("/dev/shm/corvexa-%1").arg(qulonglong(geteuid()));
}

// The folders this process made for its frames, removed when it ends: first
// this user's own files in them (what decoders that were killed left), then
// the folder; anything else stays.
class MadeFolders
{
public:
    ~MadeFolders()
    {
        QMutexLocker locker(&m_mutex);
        for (const QByteArray &folder : qAsConst(m_folders))
            removeOwn(folder);
    }
    void add(const QByteArray &folder)
    {
        QMutexLocker locker(&m_mutex);
        m_folders.append(folder);
    }

private:
    static void removeOwn(const QByteArray &folder)
    {
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info = {};
        if (fstat(fd, &info) != 0 || !isPrivate(info)) {
            ::close(fd);
            return;
        }
        DIR *entries = fdopendir(fd);
        if (!entries) {
            ::close(fd);
            return;
        }
        while (const struct dirent *entry = readdir(entries)) {
            struct stat named = {};
            if (fstatat(fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(named.st_mode)
                && named.st_uid == geteuid())
                unlinkat(fd, entry->d_name, 0);
        }
        closedir(entries);
        ::rmdir(folder.constData());
    }

    QMutex m_mutex;
    QList<QByteArray> m_folders;
};

MadeFolders &madeFolders()
{
    static MadeFolders folders;
    return folders;
}

// A folder of its own in /dev/shm whose name nobody can guess; empty, with
// the reason, where /dev/shm cannot be used.
QString makeUnguessableFolder(QString *why)
{
    QByteArray pattern = QFile::encodeName(sharedFolder()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        *why = QStringLiteral("/dev/shm: %1").arg(errorText(errno));
        return QString();
    }
    madeFolders().add(pattern);
    return QFile::decodeName(pattern);
}

} // namespace sharedmemoryfolders
} // namespace

bool SharedMemoryFolders::isPrivateFolder(const QString &path, bool follow)
{
    const QByteArray name = sharedmemoryfolders::withoutTrailingSlashes(QFile::encodeName(path));
    if (!name.startsWith('/'))
        return false;
    struct stat info = {};
    const int looked = follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    return looked == 0 && sharedmemoryfolders::isPrivate(info);
}

bool SharedMemoryFolders::makePrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const bool made = ::mkdir(name.constData(), 0700) == 0;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    bool usable = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
    // One made here may have come out narrower under the umask; one that
    // stood already is taken as it is or not at all.
    if (usable && made && (info.st_mode & 0777) != 0700)
        usable = fchmod(fd, 0700) == 0 && fstat(fd, &info) == 0;
    ::close(fd);
    return usable && sharedmemoryfolders::isPrivate(info);
}

QString SharedMemoryFolders::folder(SharedMemoryPlace place, QString *why)
{
    return place == SharedMemoryPlace::Guard ? guardFolder(why) : framesFolder(why);
}

QString SharedMemoryFolders::guardFolder(QString *why)
{
    const QString home = sharedmemoryfolders::userHome();
    if (home.isEmpty()) {
        if (why)
            *why = QStringLiteral("no home folder for the single-instance guard");
        return QString();
    }
    const QString cache = home + QStringLiteral("/.cache");
    ::mkdir(QFile::encodeName(cache).constData(), 0700);   // standing already, or not makeable: told below
    // One per machine, as a home folder may be shared between machines.
    const QString own = cache + QStringLiteral("/corvexa-runtime-") + QSysInfo::machineHostName();
    for (int n = 0; n < sharedmemoryfolders::kGuardFolderNames; ++n) {
        const QString candidate = n == 0 ? own : own + QStringLiteral("-%1").arg(n);
        if (makePrivateFolder(candidate))
            return candidate;
    }
    if (why)
        *why = QStringLiteral("no folder of this user's own for the single-instance guard in %1").arg(cache);
    return QString();
}

QString SharedMemoryFolders::framesFolder(QString *why)
{
    const QByteArray named = qgetenv(kFramesVariable);
    if (!named.isEmpty() && isPrivateFolder(QFile::decodeName(named), true))
        return QFile::decodeName(sharedmemoryfolders::withoutTrailingSlashes(named));
    return chooseFramesFolder(why);
}

QString SharedMemoryFolders::chooseFramesFolder(QString *why)
{
    static QMutex choosing;
    QMutexLocker locker(&choosing);
    QString chosen;
    const QByteArray runtime = sharedmemoryfolders::withoutTrailingSlashes(qgetenv("XDG_RUNTIME_DIR"));
    if (runtime.startsWith('/') && isPrivateFolder(QFile::decodeName(runtime), true))
        chosen = QFile::decodeName(runtime);
    const QString shared = sharedmemoryfolders::sharedFolder();
    if (chosen.isEmpty() && makePrivateFolder(shared))
        chosen = shared;
    if (chosen.isEmpty()) {
        QString reason;
        chosen = sharedmemoryfolders::makeUnguessableFolder(&reason);
        if (!chosen.isEmpty()) {
            qInfo().noquote() << QStringLiteral("frame segments: %1 is not a folder of this user's alone, using %2").arg(shared, chosen);
        } else {
            QString noGuard;
            chosen = guardFolder(&noGuard);
            if (chosen.isEmpty()) {
                if (why)
                    *why = QStringLiteral("no folder for frame segments: %1; %2").arg(reason, noGuard);
                return QString();
            }
            qWarning().noquote() << QStringLiteral("frame segments: on disk in %1, as %2").arg(chosen, reason);
        }
    }
    qputenv(kFramesVariable, QFile::encodeName(chosen));
    return chosen;
}
