// The namespaces of a test program's own, for an ordinary user: the program
// enters a user namespace of its own before main(), in which it stays the
// user it was started as, mounts from threads it starts later, and sets up a
// network of its own through the programs it starts with that right passed
// on; file modes still stop it, and the programs it starts have no right
// otherwise. A copy of this program runs these cases as an ordinary user
// (itself where the test is not run as root). Where the user namespace is
// refused, the copy's cases skip, saying why, and fail where .ci/run's
// variables require them (the small disk, the private network), as does
// this test where no ordinary user's copy can be run (another user).

#include "helperprocess.h"
#include "ordinaryusercopy.h"
#include "privatenamespace.h"
#include "requiredcase.h"
#include "smalldisk.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QtTest>

#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace {

const char kAsUser[] = "--as-user";
uid_t g_expectedUid = 0;
// Where the network case must run (the multicast tests' variable).
const char kNetworkRequired[] = "CORVEXA_REQUIRE_PRIVATE_NETWORK";
// Where a user other than root's must run the cases, as CI runs as root.
const char kOtherUserRequired[] = "CORVEXA_REQUIRE_OTHER_USER";

} // namespace

// What the copy runs, as the user whose id it is given.
class AsOrdinaryUser : public QObject
{
    Q_OBJECT
private slots:
    void staysTheUser();
    void mountsFromALaterThread();
    void fileModesStopIt();
    void passesTheNetworkRightOnlyWhenAsked();
};

void AsOrdinaryUser::staysTheUser()
{
    QCOMPARE(::getuid(), g_expectedUid);
    QCOMPARE(::geteuid(), g_expectedUid);
}

void AsOrdinaryUser::mountsFromALaterThread()
{
    bool mounted = false;
    bool filled = false;
    QString why;
    std::thread later([&] {
        SmallDisk disk;
        mounted = disk.mount(&why);
        filled = mounted && disk.fill();
    });
    later.join();
    if (!mounted) {
        // Where the disk is required, the refused mount has failed the case.
        if (QTest::currentTestFailed())
            return;
        QSKIP(qPrintable(why));
    }
    QVERIFY(filled);
}

void AsOrdinaryUser::fileModesStopIt()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(file.setPermissions({}));
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    QCOMPARE(fd, -1);
    QCOMPARE(error, EACCES);
}

// On the main thread: a network of its own; "ip" sets up its loopback
// interface only with the right passed on.
void AsOrdinaryUser::passesTheNetworkRightOnlyWhenAsked()
{
    QString why;
    if (!PrivateNamespace::unshareThread(CLONE_NEWNET, &why))
        SKIP_UNLESS_REQUIRED(kNetworkRequired, QStringLiteral("no network namespace of its own: %1").arg(why));
    const QStringList up{QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")};
    QVERIFY(HelperProcess::execute(QStringLiteral("ip"), up) != 0);
    const PrivateNamespace::ChildNetworkAdmin admin;
    QCOMPARE(HelperProcess::execute(QStringLiteral("ip"), up), 0);
}

class TestPrivateNamespace : public QObject
{
    Q_OBJECT
private slots:
    void asOrdinaryUser();
};

void TestPrivateNamespace::asOrdinaryUser()
{
    OrdinaryUserCopy user;
    if (!user.errorString().isEmpty())
        SKIP_UNLESS_REQUIRED(kOtherUserRequired,
                             QStringLiteral("no ordinary user's copy can run: %1").arg(user.errorString()));
    HelperProcess copy;
    copy.setProcessEnvironment(user.environment());
    copy.setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = user.command({QLatin1String(kAsUser), QString::number(user.uid())});
    copy.start(command.takeFirst(), command);
    QVERIFY(copy.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(copy.readAll());
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QVERIFY2(copy.exitCode() == 0, qPrintable(output));
    // A machine that refuses the user namespace: the copy skipped, saying why
    // (where a case of it was required, it failed instead).
    const QRegularExpressionMatch skipped = QRegularExpression(QStringLiteral("^SKIP .*$"),
                                                               QRegularExpression::MultilineOption)
                                                .match(output);
    if (skipped.hasMatch())
        QSKIP(qPrintable(skipped.captured()));
    QVERIFY2(output.contains(QLatin1String("Totals: 6 passed, 0 failed, 0 skipped")), qPrintable(output));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], kAsUser) == 0) {
        g_expectedUid = uid_t(QByteArray(argv[2]).toUInt());
        AsOrdinaryUser user;
        return QTest::qExec(&user, 1, argv);
    }
    TestPrivateNamespace test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_privatenamespace.moc"
