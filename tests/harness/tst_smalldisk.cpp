// The full-disk tests' small disk. Its mount is the mounting thread's: seen
// there and by the threads and processes that thread starts afterwards, not
// by a thread that was running already; a disk mounted on such a thread is
// seen there, never by the rest of the machine. A full-disk test whose mount
// is refused skips where the disk is not required, and fails where it is
// (CORVEXA_REQUIRE_SMALL_DISK, as CI sets it): a copy of this program runs a
// full-disk test as the tests use the disk, without the right to mount: as
// root without it, or as an ordinary user whose user namespace is refused.

#include "helperprocess.h"
#include "ordinaryusercopy.h"
#include "smalldisk.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <QtTest>

#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kRequired[] = "CORVEXA_REQUIRE_SMALL_DISK";

// True when, as the calling thread sees it, a file system is mounted on folder.
bool mountedOn(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat self, parent;
    return ::stat(path.constData(), &self) == 0 && ::stat((path + "/..").constData(), &parent) == 0
        && self.st_dev != parent.st_dev;
}

// A thread that runs jobs on request; it runs from its construction on.
class Runner
{
public:
    Runner()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~Runner()
    {
        m_thread.quit();
        m_thread.wait();
    }

    template <typename Job>
    bool run(Job job)
    {
        bool result = false;
        QMetaObject::invokeMethod(&m_context, [&] { result = job(); }, Qt::BlockingQueuedConnection);
        return result;
    }

private:
    QThread m_thread;
    QObject m_context;
};

} // namespace

// What the copy runs: a full-disk test as the tests write one.
class FullDiskUser : public QObject
{
    Q_OBJECT
private slots:
    void fullDisk()
    {
        SmallDisk disk;
        MOUNT_OR_SKIP(disk);
        QVERIFY(disk.fill());
    }
};

class TestSmallDisk : public QObject
{
    Q_OBJECT
private slots:
    void mountIsTheMountingThreads();
    void refusedMountFailsWhereTheDiskIsRequired_data();
    void refusedMountFailsWhereTheDiskIsRequired();
};

// The program's first mount: the runners were started before it.
void TestSmallDisk::mountIsTheMountingThreads()
{
    Runner before;
    Runner elsewhere;
    SmallDisk disk;
    MOUNT_OR_SKIP(disk);
    QVERIFY(mountedOn(disk.path()));

    bool seenAfter = false;
    std::thread after([&] { seenAfter = mountedOn(disk.path()); });
    after.join();
    QVERIFY(seenAfter);
    HelperProcess mountpoint;
    mountpoint.start(QStringLiteral("mountpoint"), {QStringLiteral("-q"), disk.path()});
    QVERIFY(mountpoint.waitForFinished(30000));
    QCOMPARE(mountpoint.exitCode(), 0);
    QVERIFY(!before.run([&] { return mountedOn(disk.path()); }));

    // A disk mounted on a thread that was running before: there, and only there.
    std::unique_ptr<SmallDisk> other;
    QString why;
    QVERIFY2(before.run([&] {
                 other = std::make_unique<SmallDisk>();
                 return other->mount(&why) && mountedOn(other->path()) && other->fill();
             }),
             qPrintable(why));
    const QString otherPath = other->path();
    QVERIFY(!elsewhere.run([&] { return mountedOn(otherPath); }));
    QVERIFY(!mountedOn(otherPath));
    QVERIFY(before.run([&] {
        other.reset();
        return true;
    }));
}

void TestSmallDisk::refusedMountFailsWhereTheDiskIsRequired_data()
{
    addRefusedNamespaceRows();
}

void TestSmallDisk::refusedMountFailsWhereTheDiskIsRequired()
{
    QFETCH(bool, asRoot);
    QFETCH(QString, required);
    QFETCH(bool, fails);
    int exitCode = 0;
    QString output;
    QVERIFY2(runWhereNamespacesAreRefused(asRoot, kRequired, required, {QStringLiteral("--copy")}, &exitCode, &output),
             qPrintable(output));
    QVERIFY2((exitCode != 0) == fails, qPrintable(output));
    const QString told = fails ? QStringLiteral("FAIL!  : FullDiskUser::fullDisk()")
                               : QStringLiteral("SKIP   : FullDiskUser::fullDisk()");
    QVERIFY2(output.contains(told), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("unshare(CLONE_NEWNS)")), qPrintable(output));
    // An ordinary user learns why no user namespace helped.
    if (!asRoot)
        QVERIFY2(output.contains(QLatin1String("unshare(CLONE_NEWUSER)")), qPrintable(output));
    if (fails)
        QVERIFY2(output.contains(QLatin1String(kRequired)), qPrintable(output));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "--copy") == 0) {
        FullDiskUser user;
        return QTest::qExec(&user, 1, argv);
    }
    TestSmallDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smalldisk.moc"
