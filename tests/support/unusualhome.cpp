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
#include <unistd.h>

namespace {

const char kPasswd[] = "/etc/passwd";

QString homeOfUser()
{
    const struct passwd *entry = getpwuid(geteuid());
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

// False with the reason; where the small disk is required, the running test fails too.
bool refused(QString *why, const QString &reason)
{
    *why = reason;
    if (caseRequired("CORVEXA_REQUIRE_SMALL_DISK"))
        QTest::qFail(qPrintable(QStringLiteral("CORVEXA_REQUIRE_SMALL_DISK is set, but %1").arg(reason)), __FILE__, __LINE__);
    return false;
}

} // namespace

UnusualHome::UnusualHome(Kind kind) : m_kind(kind)
{
}

UnusualHome::~UnusualHome()
{
    if (m_passwdBound)
        ::umount2(kPasswd, MNT_DETACH);
}

bool UnusualHome::mount(QString *why)
{
    m_home = homeOfUser();
    if (m_home.isEmpty() || !QFileInfo(m_home).isDir())
        return refused(why, QStringLiteral("uid %1 has no home folder in the password database").arg(geteuid()));
    switch (m_kind) {
    case ReadOnly:
        // "ro" makes the file system itself read-only.
        m_disk = std::make_unique<SmallDisk>(m_home, SmallDisk::kSize, "mode=0755,ro");
        return m_disk->mount(why);
    case CacheIsFile: {
        m_disk = std::make_unique<SmallDisk>(m_home, SmallDisk::kSize, "mode=0700");
        if (!m_disk->mount(why))
            return false;
        QFile cache(m_home + QStringLiteral("/.cache"));
        if (!cache.open(QIODevice::WriteOnly) || cache.write("a plain file where the cache folder would be\n") <= 0)
            return refused(why, QStringLiteral("cannot write %1").arg(cache.fileName()));
        return true;
    }
    case Missing:
        m_disk = std::make_unique<SmallDisk>();
        return m_disk->mount(why) && bindPasswdCopy(why);
    }
    return false;
}

// A copy of /etc/passwd in which the user's home is a folder that does not
// exist, bound over it.
bool UnusualHome::bindPasswdCopy(QString *why)
{
    QString missing = QStringLiteral("/nonexistent");
    if (QFileInfo::exists(missing))
        missing = QStringLiteral("/nonexistent-%1").arg(QCoreApplication::applicationPid());
    QFile original{QLatin1String(kPasswd)};
    if (!original.open(QIODevice::ReadOnly))
        return refused(why, QStringLiteral("cannot read %1").arg(original.fileName()));
    QByteArray changed;
    bool found = false;
    const QByteArray uid = QByteArray::number(geteuid());
    for (const QByteArray &line : original.readAll().split('\n')) {
        QList<QByteArray> fields = line.split(':');
        if (fields.size() == 7 && fields.at(2) == uid && !found) {
            fields[5] = QFile::encodeName(missing);
            found = true;
        }
        changed += fields.join(':') + '\n';
    }
    changed.chop(1);
    if (!found)
        return refused(why, QStringLiteral("uid %1 has no line in %2").arg(geteuid()).arg(original.fileName()));
    const QString copyPath = m_disk->path() + QStringLiteral("passwd");
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(changed) != changed.size() || !copy.flush()
        || !copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return refused(why, QStringLiteral("cannot write %1").arg(copyPath));
    copy.close();
    if (::mount(QFile::encodeName(copyPath).constData(), kPasswd, nullptr, MS_BIND, nullptr) != 0)
        return refused(why, QStringLiteral("binding a copy over %1: %2").arg(QLatin1String(kPasswd), QString::fromLocal8Bit(std::strerror(errno))));
    m_passwdBound = true;
    if (homeOfUser() != missing)
        return refused(why, QStringLiteral("the password database is not read from %1 here").arg(QLatin1String(kPasswd)));
    return true;
}
