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
        QString why;
        if (!disk.mount(&why))
            QSKIP(qPrintable(why));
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
    QString why;
    if (!disk.mount(&why))
        QSKIP(qPrintable(why));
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
    QVERIFY(before.run([&] {
        other = std::make_unique<SmallDisk>();
        return other->mount(&why) && mountedOn(other->path()) && other->fill();
    }));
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
    QTest::addColumn<bool>("asRoot");        // else as an ordinary user
    QTest::addColumn<QString>("required");   // the variable's value, null: not set
    QTest::addColumn<bool>("fails");
    // Root without the right to mount can only be had as root.
    const QList<bool> users = ::geteuid() == 0 ? QList<bool>{true, false} : QList<bool>{false};
    for (const bool asRoot : users) {
        const char *who = asRoot ? "root" : "ordinary user";
        QTest::addRow("%s, not required", who) << asRoot << QString() << false;
        QTest::addRow("%s, required off", who) << asRoot << QStringLiteral("0") << false;
        QTest::addRow("%s, required", who) << asRoot << QStringLiteral("1") << true;
    }
}

void TestSmallDisk::refusedMountFailsWhereTheDiskIsRequired()
{
    QFETCH(bool, asRoot);
    QFETCH(QString, required);
    QFETCH(bool, fails);
    OrdinaryUserCopy user;
    QVERIFY2(user.errorString().isEmpty(), qPrintable(user.errorString()));
    QProcessEnvironment environment = asRoot ? QProcessEnvironment::systemEnvironment() : user.environment();
    environment.remove(QLatin1String(kRequired));
    if (!required.isNull())
        environment.insert(QLatin1String(kRequired), required);
    HelperProcess copy;
    copy.setProcessEnvironment(environment);
    QStringList command = asRoot ? QStringList{QStringLiteral("setpriv"), QStringLiteral("--bounding-set"),
                                               QStringLiteral("-sys_admin"), QStringLiteral("--"),
                                               QCoreApplication::applicationFilePath(), QStringLiteral("--copy")}
                                 : user.command({QStringLiteral("--copy")}, OrdinaryUserCopy::Refused);
    copy.start(command.takeFirst(), command);
    QVERIFY(copy.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(copy.readAllStandardOutput());
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QVERIFY2((copy.exitCode() != 0) == fails, qPrintable(output));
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
