// Where the shared-memory objects live and what is used as one. The folder
// is the user's own: the runtime folder when it is private, else one the
// program makes and checks. Whatever else stands under an object's name is
// passed over (the object takes a name of its own beside it) and never
// followed, changed or removed. Space is reserved when an object is made,
// so a full file system fails there instead of ending the process at the
// first write.
//
// Run as "--folder-as <uid>" (by this test, as root) the program becomes
// that user, prints its folder, then makes an object there and opens it
// again, printing "round trip" when both worked.

#include "app/cnamedsharedmemory.h"
#include "helperprocess.h"
#include "plantedobject.h"
#include "scopedvariable.h"
#include "sharedobjectfile.h"
#include "sharedmemoryondisk.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <memory>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(PlantedObject::Kind)

namespace {

// A user of this machine no process runs as: the child of the folder test
// becomes it.
constexpr uid_t kLoneUid = 47913;

QString loneUsersSharedFolder()
{
    return QStringLiteral("/dev/shm/corvexa-%1").arg(kLoneUid);
}

mode_t modeOf(const QString &path)
{
    struct stat info = {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class TestCNamedSharedMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void strayObjectsUnderTheNameArePassedOver_data();
    void strayObjectsUnderTheNameArePassedOver();
    void runtimeFolderOnlyWhenPrivate_data();
    void runtimeFolderOnlyWhenPrivate();
    void strayFolderAtTheProgramsNameIsPassedOver_data();
    void strayFolderAtTheProgramsNameIsPassedOver();
    void fullFileSystemFailsCleanly();

private:
    QString m_key;
    int m_round = 0;
};

void TestCNamedSharedMemory::init()
{
    ++m_round;
    m_key = QStringLiteral("tstShm_%1_%2").arg(QCoreApplication::applicationPid()).arg(m_round);
}

void TestCNamedSharedMemory::strayObjectsUnderTheNameArePassedOver_data()
{
    QTest::addColumn<PlantedObject::Kind>("kind");
    QTest::newRow("a directory") << PlantedObject::Directory;
    QTest::newRow("a link to /dev/zero") << PlantedObject::LinkToDevZero;
    QTest::newRow("a link to a file of the user's") << PlantedObject::LinkToOwnFile;
    QTest::newRow("a FIFO") << PlantedObject::Fifo;
    QTest::newRow("another user's file, mode 0666") << PlantedObject::OthersOpenFile;
    QTest::newRow("another user's file, mode 0600") << PlantedObject::OthersPrivateFile;
    QTest::newRow("another user's empty file") << PlantedObject::OthersEmptyFile;
}

void TestCNamedSharedMemory::strayObjectsUnderTheNameArePassedOver()
{
    QFETCH(PlantedObject::Kind, kind);
    if (PlantedObject::needsOtherUser(kind))
        SKIP_UNLESS_OTHER_USER();
    const QString name = sharedObjectFile(m_key);
    QVERIFY(!name.isEmpty());
    PlantedObject planted(name, kind, QByteArray(4096, 'p'));
    QVERIFY2(planted.isPlanted(), qPrintable(planted.errorString()));

    // Nothing of the user's stands under the key yet.
    CNamedSharedMemory reader(m_key);
    QVERIFY(!reader.open());
    QCOMPARE(reader.error(), CNamedSharedMemory::NotFound);

    CNamedSharedMemory writer(m_key);
    QVERIFY2(writer.create(4096), qPrintable(writer.errorString()));
    QCOMPARE(writer.filePath(), sharedObjectFile(m_key, 1));
    QCOMPARE(writer.size(), qint64(4096));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(writer.data()), 4096), QByteArray(4096, '\0'));
    writer.data()[7] = 'w';

    QVERIFY2(reader.open(), qPrintable(reader.errorString()));
    QCOMPARE(reader.filePath(), writer.filePath());
    QCOMPARE(reader.data()[7], uchar('w'));
    CNamedSharedMemory holder(m_key);
    QVERIFY(holder.openOrCreate());
    QCOMPARE(holder.filePath(), writer.filePath());

    QVERIFY(writer.removeName());
    QVERIFY(!QFileInfo::exists(sharedObjectFile(m_key, 1)));
    // A first holder makes its object beside the stray one too.
    CNamedSharedMemory first(m_key);
    QVERIFY(first.openOrCreate());
    QCOMPARE(first.filePath(), sharedObjectFile(m_key, 1));
    QVERIFY(first.removeName());

    QVERIFY2(planted.change().isEmpty(), qPrintable(planted.change()));
}

void TestCNamedSharedMemory::runtimeFolderOnlyWhenPrivate_data()
{
    QTest::addColumn<QString>("setup");   // what XDG_RUNTIME_DIR names
    QTest::addColumn<bool>("used");
    QTest::newRow("a private folder") << "private" << true;
    QTest::newRow("a private folder, with a slash at the end") << "private/" << true;
    QTest::newRow("a folder others may read") << "mode 0755" << false;
    QTest::newRow("a relative path") << "relative" << false;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("another user's folder") << "others" << false;
}

// The runtime folder is the user's, not the program's: taken as it is or
// not at all, never changed.
void TestCNamedSharedMemory::runtimeFolderOnlyWhenPrivate()
{
    QFETCH(QString, setup);
    QFETCH(bool, used);
    if (setup == QLatin1String("others"))
        SKIP_UNLESS_OTHER_USER();
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QString named = runtime.path();
    if (setup == QLatin1String("private/")) {
        named += QLatin1Char('/');
    } else if (setup == QLatin1String("mode 0755")) {
        QVERIFY(::chmod(QFile::encodeName(named).constData(), 0755) == 0);
    } else if (setup == QLatin1String("relative")) {
        named = QDir::current().relativeFilePath(named);
        QVERIFY(!named.startsWith(QLatin1Char('/')));
    } else if (setup == QLatin1String("file")) {
        named = runtime.filePath(QStringLiteral("file"));
        QVERIFY(plantOwnObject(named, "not a folder"));
    } else if (setup == QLatin1String("others")) {
        QVERIFY(::chown(QFile::encodeName(named).constData(), PlantedObject::otherUid(), PlantedObject::otherUid()) == 0);
    }
    const mode_t before = modeOf(named);
    const ScopedVariable variable("XDG_RUNTIME_DIR", QFile::encodeName(named));

    const QString folder = CNamedSharedMemory::folder();
    QVERIFY(!folder.isEmpty());
    QCOMPARE(folder == runtime.path(), used);
    if (!used)
        QCOMPARE(modeOf(folder), mode_t(S_IRWXU));
    QCOMPARE(modeOf(named), before);

    CNamedSharedMemory object(m_key);
    QVERIFY2(object.create(64), qPrintable(object.errorString()));
    QCOMPARE(QFileInfo(object.filePath()).absolutePath(), folder);
    QVERIFY(object.removeName());
}

void TestCNamedSharedMemory::strayFolderAtTheProgramsNameIsPassedOver_data()
{
    QTest::addColumn<QString>("stray");   // what stands at the folder's name in /dev/shm
    QTest::newRow("nothing") << "";
    QTest::newRow("a folder of another user") << "others folder";
    QTest::newRow("a link to a folder of the user's") << "link";
    QTest::newRow("a file of another user") << "others file";
}

// As another user of the machine: without a runtime folder, the objects go
// to the user's folder in /dev/shm, whose name anybody could take first. A
// stray folder, link or file there is passed over for a folder in the
// user's cache, and left as it is.
void TestCNamedSharedMemory::strayFolderAtTheProgramsNameIsPassedOver()
{
    QFETCH(QString, stray);
    SKIP_UNLESS_OTHER_USER();
    const QString shared = loneUsersSharedFolder();
    QDir(shared).removeRecursively();
    QFile::remove(shared);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(::chown(QFile::encodeName(home.path()).constData(), kLoneUid, kLoneUid) == 0);

    std::unique_ptr<PlantedObject> planted;
    if (stray == QLatin1String("others folder")) {
        planted = std::make_unique<PlantedObject>(shared, PlantedObject::Directory);   // root's
    } else if (stray == QLatin1String("link")) {
        const QString target = home.filePath(QStringLiteral("own"));
        QVERIFY(QDir().mkdir(target));
        QVERIFY(::chown(QFile::encodeName(target).constData(), kLoneUid, kLoneUid) == 0);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0700) == 0);
        QVERIFY(QFile::link(target, shared));
    } else if (stray == QLatin1String("others file")) {
        planted = std::make_unique<PlantedObject>(shared, PlantedObject::OthersOpenFile, "stray");
    }
    if (planted)
        QVERIFY2(planted->isPlanted(), qPrintable(planted->errorString()));
    const auto removeLink = qScopeGuard([&] {
        if (stray == QLatin1String("link"))
            QFile::remove(shared);
        else if (stray.isEmpty())
            QDir(shared).removeRecursively();
    });

    HelperProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("XDG_CACHE_HOME"));
    environment.insert(QStringLiteral("HOME"), home.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--folder-as"), QString::number(kLoneUid)});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    const QString expected = stray.isEmpty()
                                 ? shared
                                 : home.path() + QStringLiteral("/.cache/corvexa-runtime-") + QSysInfo::machineHostName();
    QCOMPARE(QFile::decodeName(lines.at(0)), expected);
    QCOMPARE(lines.at(1), QByteArray("round trip"));
    if (planted)
        QVERIFY2(planted->change().isEmpty(), qPrintable(planted->change()));
    if (stray == QLatin1String("link")) {
        QCOMPARE(QFile::symLinkTarget(shared), home.filePath(QStringLiteral("own")));
        QCOMPARE(QDir(home.filePath(QStringLiteral("own"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

// A file system without room: making an object fails with the reason and
// leaves nothing; one that fits has its space taken at once; once room is
// back, the large one is made and every page of it can be written.
void TestCNamedSharedMemory::fullFileSystemFailsCleanly()
{
    SmallDisk disk;
    QString why;
    if (!disk.mount(&why))
        QSKIP(qPrintable(why));
    const SharedMemoryOnDisk objects(disk);
    QVERIFY(objects.isValid());
    QCOMPARE(CNamedSharedMemory::folder(), objects.folder());

    constexpr qint64 kLarge = 1024 * 1024;
    constexpr qint64 kSmall = 16 * 1024;
    QVERIFY(disk.fill(64 * 1024));
    CNamedSharedMemory large(m_key);
    QVERIFY(!large.create(kLarge));
    QCOMPARE(large.error(), CNamedSharedMemory::SystemError);
    QVERIFY2(large.errorString().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(large.errorString()));
    QVERIFY(!large.isOpen());
    QVERIFY(!QFileInfo::exists(sharedObjectFile(m_key)));

    const qint64 freeBefore = disk.freeBytes();
    CNamedSharedMemory small(m_key + QStringLiteral("_small"));
    QVERIFY2(small.create(kSmall), qPrintable(small.errorString()));
    QVERIFY(disk.freeBytes() <= freeBefore - kSmall);
    std::memset(small.data(), 's', size_t(kSmall));

    disk.release();
    QVERIFY2(large.create(kLarge), qPrintable(large.errorString()));
    std::memset(large.data(), 'l', size_t(kLarge));
    QVERIFY(large.removeName());
    QVERIFY(small.removeName());
}

// The child of strayFolderAtTheProgramsNameIsPassedOver.
static int folderAs(uid_t uid)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) {
        std::perror("becoming the other user");
        return 2;
    }
    std::printf("%s\n", QFile::encodeName(CNamedSharedMemory::folder()).constData());
    CNamedSharedMemory made(QStringLiteral("round trip"));
    CNamedSharedMemory opened(QStringLiteral("round trip"));
    bool worked = made.create(4096);
    if (worked) {
        made.data()[0] = 'm';
        worked = opened.open() && opened.data()[0] == 'm' && made.removeName();
    }
    std::printf("%s\n", worked ? "round trip" : qPrintable(made.errorString() + QLatin1Char(' ') + opened.errorString()));
    return 0;
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--folder-as") == 0)
        return folderAs(uid_t(QByteArray(argv[2]).toUInt()));
    QCoreApplication app(argc, argv);
    TestCNamedSharedMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cnamedsharedmemory.moc"
