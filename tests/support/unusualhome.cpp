/*
 * Gives a test a home on a SmallDisk. mount makes the folder and two edited copies of /etc/passwd,
 * changes the home according to the kind, binds one copy over /etc/passwd, and then checks that
 * getpwuid reports the expected home. The destructor lazily undoes the passwd bind and any mount
 * over the home; m_disk is destroyed after that. viewAs returns callables with the same mounts for
 * a started process's own namespace. Each refusal passes through refused, which records the
 * reason.
 */
#include "unusualhome.h"

#include "requiredcase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPasswd[] = "/etc/passwd";

QString homeOfUser()
{
    // Uses the effective uid, the same one writePasswdCopy looks for.
    const struct passwd *entry = getpwuid(geteuid());
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

QString systemError(const char *what)
{
    // Reads errno when called, so each caller calls it straight after the failing system call,
    // with no other call in between.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// False with the reason; where the small disk is required, the running test fails too.
bool refused(QString *why, const QString &reason)
{
    *why = reason;
    // When caseRequired reports the variable as set, the refusal also fails the running test
    // through QTest::qFail.
    if (caseRequired("CORVEXA_REQUIRE_SMALL_DISK"))
        QTest::qFail(qPrintable(QStringLiteral("CORVEXA_REQUIRE_SMALL_DISK is set, but %1").arg(reason)), __FILE__, __LINE__);
    return false;
}

// The mounts below, like bindReadOnly (smalldisk.h), make system calls
// only: a started process runs them between its fork and its program.

// An empty read-only folder over it.
const char *hide(const char *folder)
{
    // A new tmpfs starts empty; 4k and read-only leave nothing that can be written there.
    if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV | MS_RDONLY, "size=4k,mode=0755") != 0)
        return "mounting an empty read-only folder over the home";
    return nullptr;
}

const char *bindFile(const char *file, const char *over)
{
    // A bind with no type and no data puts the copy in place of the target file.
    if (::mount(file, over, nullptr, MS_BIND, nullptr) != 0)
        return "binding a copy of the password database";
    return nullptr;
}

} // namespace

UnusualHome::UnusualHome(Kind kind) : m_kind(kind)
{
}

UnusualHome::~UnusualHome()
{
    // Unmounts in the reverse order of mount. MNT_DETACH detaches even a busy mount.
    if (m_passwdBound)
        ::umount2(kPasswd, MNT_DETACH);
    if (m_homeMounted)
        ::umount2(m_home.constData(), MNT_DETACH);
}

QString UnusualHome::home() const
{
    // For Missing, this is the name under the disk that is never created.
    return QFile::decodeName(m_kind == Missing ? m_missing : m_home);
}

bool UnusualHome::mount(QString *why)
{
    // The home, the copies and a name that does not exist, on a disk of the
    // test's own (which makes the mount namespace too).
    m_disk = std::make_unique<SmallDisk>();
    if (!m_disk->mount(why))
        return false;
    const QString home = m_disk->path() + QStringLiteral("home");
    m_home = QFile::encodeName(home);
    // Only named, never created: the home that the Missing copy points to.
    m_missing = QFile::encodeName(m_disk->path() + QStringLiteral("nonexistent"));
    m_passwd = QFile::encodeName(m_disk->path() + QStringLiteral("passwd"));
    m_passwdMissing = QFile::encodeName(m_disk->path() + QStringLiteral("passwd-missing"));
    if (::mkdir(m_home.constData(), 0700) != 0)
        return refused(why, systemError("making the home of the test's own"));
    // Both copies are written for every kind, so viewAs(Missing) has its copy ready whatever kind
    // this object has.
    if (!writePasswdCopy(QFile::decodeName(m_passwd), home, why)
        || !writePasswdCopy(QFile::decodeName(m_passwdMissing), QFile::decodeName(m_missing), why))
        return false;

    const char *failed = nullptr;
    switch (m_kind) {
    case AsUsual:
    case Missing:
        break;
    case ReadOnly:
        failed = bindReadOnly(m_home.constData());
        // Only a successful bind is marked, so the destructor unmounts only what is there.
        m_homeMounted = !failed;
        break;
    case Hidden:
        failed = hide(m_home.constData());
        m_homeMounted = true;
        break;
    case CacheIsFile: {
        // A plain file is made where programs would expect the .cache folder.
        QFile cache(home + QStringLiteral("/.cache"));
        if (!cache.open(QIODevice::WriteOnly) || cache.write("a plain file where the cache folder would be\n") <= 0)
            return refused(why, QStringLiteral("cannot write %1").arg(cache.fileName()));
        break;
    }
    }
    if (failed)
        return refused(why, systemError(failed));
    // Missing binds the copy naming the absent folder; every other kind binds the copy naming the
    // test's home.
    if (const char *notBound = bindFile(m_kind == Missing ? m_passwdMissing.constData() : m_passwd.constData(), kPasswd))
        return refused(why, systemError(notBound));
    m_passwdBound = true;
    // The last check confirms that lookups now see the bound copy; if the user's entry comes from
    // elsewhere, the homes differ and mount refuses.
    if (homeOfUser() != this->home())
        return refused(why, QStringLiteral("the password database is not read from %1 here").arg(QLatin1String(kPasswd)));
    return true;
}

UnusualHome::Mounts UnusualHome::viewAs(Kind kind) const
{
    // The lambdas capture these by value, not this, so each holds its own paths.
    const QByteArray home = m_home;
    const QByteArray passwdMissing = m_passwdMissing;
    switch (kind) {
    case AsUsual:
        return Mounts();
    case ReadOnly:
        return [home] { return bindReadOnly(home.constData()); };
    case Hidden:
        return [home] { return hide(home.constData()); };
    case Missing:
        return [passwdMissing] { return bindFile(passwdMissing.constData(), kPasswd); };
    case CacheIsFile:
        break;
    }
    // For CacheIsFile, the callable always returns this text as the failed step.
    return [] { return "a .cache that is a plain file is the test's home alone, no start's own view"; };
}

// A copy of /etc/passwd in which the user's home is home.
bool UnusualHome::writePasswdCopy(const QString &path, const QString &home, QString *why)
{
    const QByteArray homeField = QFile::encodeName(home);
    // ':' separates the fields and '\n' separates the lines; either one in the path would break
    // the entry.
    if (homeField.contains(':') || homeField.contains('\n'))
        return refused(why, QStringLiteral("%1 cannot stand in the password database").arg(home));
    QFile original{QLatin1String(kPasswd)};
    if (!original.open(QIODevice::ReadOnly))
        return refused(why, QStringLiteral("cannot read %1").arg(original.fileName()));
    QByteArray changed;
    bool found = false;
    const QByteArray uid = QByteArray::number(geteuid());
    for (const QByteArray &line : original.readAll().split('\n')) {
        QList<QByteArray> fields = line.split(':');
        // Only the first 7-field line whose third field is the uid changes, with field 5 (the
        // home) replaced. Every other line is copied through as it is.
        if (fields.size() == 7 && fields.at(2) == uid && !found) {
            fields[5] = homeField;
            found = true;
        }
        changed += fields.join(':') + '\n';
    }
    // Splitting "a\nb\n" gives "a", "b" and "", which rejoin as "a\nb\n\n"; the chop restores
    // "a\nb\n".
    changed.chop(1);
    if (!found)
        return refused(why, QStringLiteral("uid %1 has no line in %2").arg(geteuid()).arg(original.fileName()));
    QFile copy(path);
    // The copy gets read and write for the owner and read for everyone else.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(changed) != changed.size() || !copy.flush()
        || !copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return refused(why, QStringLiteral("cannot write %1").arg(path));
    return true;
}
