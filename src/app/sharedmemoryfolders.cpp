#include "app/sharedmemoryfolders.h"

#include "app/unguessablefolders.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

const char SharedMemoryFolders::kFramesVariable[] = "CORVEXA_FRAMES_FOLDER";

namespace {
namespace sharedmemoryfolders {

// Where a folder of the guard's is not the user's own, these many names
// beside it are tried.
constexpr int kGuardFolderNames = 4;
// Where the other users' programs keep their shared memory, as this one does.
const char kSharedMemoryRoot[] = "/dev/shm";

QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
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
    return QStringLiteral("%1/corvexa-%2").arg(QLatin1String(kSharedMemoryRoot)).arg(qulonglong(geteuid()));
}

// A guard's folder, then the names tried beside it where it is not the user's own.
QStringList withNamesBeside(const QString &first)
{
    QStringList folders{first};
    for (int n = 1; n < kGuardFolderNames; ++n)
        folders << first + QStringLiteral("-%1").arg(n);
    return folders;
}

} // namespace sharedmemoryfolders
} // namespace

bool SharedMemoryFolders::isPrivate(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700;
}

bool SharedMemoryFolders::isPrivateFolder(const QString &path, bool follow)
{
    const QByteArray name = sharedmemoryfolders::withoutTrailingSlashes(QFile::encodeName(path));
    if (!name.startsWith('/'))
        return false;
    struct stat info = {};
    const int looked = follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    return looked == 0 && isPrivate(info);
}

bool SharedMemoryFolders::makePrivateFolder(const QString &path, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    const bool made = ::mkdir(name.constData(), 0700) == 0;
    const int notMade = made ? 0 : errno;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // What kept it from being made, unless something stood there already.
        if (why)
            *why = sharedmemoryfolders::errorText(notMade != 0 && notMade != EEXIST ? notMade : errno);
        return false;
    }
    struct stat info = {};
    bool usable = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
    // One made here may have come out narrower under the umask; one that
    // stood already is taken as it is or not at all.
    if (usable && made && (info.st_mode & 0777) != 0700)
        usable = fchmod(fd, 0700) == 0 && fstat(fd, &info) == 0;
    ::close(fd);
    if (usable && isPrivate(info))
        return true;
    if (why)
        *why = QStringLiteral("not a folder of this user's alone");
    return false;
}

QString SharedMemoryFolders::folder(SharedMemoryPlace place, QString *why)
{
    return place == SharedMemoryPlace::Guard ? guardFolder(why) : framesFolder(why);
}

QStringList SharedMemoryFolders::guardFolders()
{
    const QString home = sharedmemoryfolders::userHome();
    QStringList folders;
    // One per machine, as a home folder may be shared between machines.
    if (!home.isEmpty())
        folders << sharedmemoryfolders::withNamesBeside(home + QStringLiteral("/.cache/corvexa-runtime-") + QSysInfo::machineHostName());
    return folders + inMemoryGuardFolders();
}

QStringList SharedMemoryFolders::inMemoryGuardFolders()
{
    return sharedmemoryfolders::withNamesBeside(sharedmemoryfolders::sharedFolder());
}

bool SharedMemoryFolders::makeGuardFolder(const QString &folder, QString *why)
{
    // The home's cache folder, made when missing.
    const QString parent = QFileInfo(folder).path();
    if (parent != QLatin1String(sharedmemoryfolders::kSharedMemoryRoot)
        && ::mkdir(QFile::encodeName(parent).constData(), 0700) != 0 && errno != EEXIST) {
        if (why)
            *why = QStringLiteral("%1: %2").arg(parent, sharedmemoryfolders::errorText(errno));
        return false;
    }
    return makePrivateFolder(folder, why);
}

QString SharedMemoryFolders::guardFolder(QString *why)
{
    const QStringList folders = guardFolders();
    for (const QString &folder : folders) {
        if (makeGuardFolder(folder))
            return folder;
    }
    if (why)
        *why = QStringLiteral("no folder of this user's own for the single-instance guard: %1").arg(folders.join(QStringLiteral(", ")));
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
    const QString shared = sharedmemoryfolders::sharedFolder();
    // What programs that were killed left beside the user's folder.
    UnguessableFolders::removeStale(shared);
    QString chosen;
    const QByteArray runtime = sharedmemoryfolders::withoutTrailingSlashes(qgetenv("XDG_RUNTIME_DIR"));
    if (runtime.startsWith('/') && isPrivateFolder(QFile::decodeName(runtime), true))
        chosen = QFile::decodeName(runtime);
    if (chosen.isEmpty() && makePrivateFolder(shared))
        chosen = shared;
    if (chosen.isEmpty()) {
        QString reason;
        chosen = UnguessableFolders::make(shared, &reason);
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
