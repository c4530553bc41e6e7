// The processes a test starts end with the test, however the test ends: a
// copy of this program starts helpers through HelperProcess and then ends
// as a test can end (killed, aborted, stopped by Qt Test's watchdog,
// crashed, or leaving without stopping its helpers); every helper must be
// gone soon after, and the copy's output must reach its end of file at once
// (ctest waits for that), even while a process outside the helpers' reach
// lives on.

#include "helperprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts one helper of the given kind; the ids of the processes it made
// (the helper, and the process the helper started when it starts one), or
// none when it did not start.
QList<qint64> startHelper(const QString &kind)
{
    // Never deleted: a copy that leaves without stopping its helpers is one
    // of the ways a test ends.
    auto *helper = new HelperProcess;
    helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (kind == QLatin1String("sleep")) {
        helper->start(QStringLiteral("sleep"), {QStringLiteral("600")});
        if (!helper->waitForStarted(30000))
            return {};
        return {helper->processId()};
    }
    // A script whose own child must end with it, or a shell whose background
    // child is no helper: that one outlives the copy, holding the standard
    // error the shell was given.
    const bool script = kind == QLatin1String("script");
    const QString support = qEnvironmentVariable("CORVEXA_SOURCE_DIR") + QStringLiteral("/tests/support");
    const QString program = script ? QStringLiteral("python3") : QStringLiteral("/bin/sh");
    const QStringList arguments =
        script ? QStringList{QStringLiteral("-c"),
                             QStringLiteral("import sys, time; sys.path.insert(0, sys.argv[1]); import parentdeath; "
                                            "print(parentdeath.popen(['sleep', '600']).pid, flush=True); "
                                            "time.sleep(600)"),
                             support}
               : QStringList{QStringLiteral("-c"), QStringLiteral("sleep 600 & echo $!")};
    helper->start(program, arguments);
    if (!helper->waitForStarted(30000))
        return {};
    QByteArray line;
    QDeadlineTimer deadline(60000);
    while (!line.contains('\n') && !deadline.hasExpired())
        if (helper->waitForReadyRead(1000))
            line += helper->readAllStandardOutput();
    const qint64 child = line.trimmed().toLongLong();
    if (child <= 0)
        return {};
    return {helper->processId(), child};
}

// A test function that waits until Qt Test's watchdog ends the program.
class Hanging : public QObject
{
    Q_OBJECT
private slots:
    void waitsForever()
    {
        for (;;)
            QTest::qWait(100);
    }
};

// The copy: starts a helper, reports "HELPERS <pid> ...", then ends as asked
// (once the test says so on standard input, unless the test kills it).
int runCopy(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString end = QString::fromLatin1(argv[2]);
    const QList<qint64> pids = startHelper(QString::fromLatin1(argv[3]));
    if (pids.isEmpty())
        return 3;
    QByteArray report("HELPERS");
    for (qint64 pid : pids)
        report += ' ' + QByteArray::number(pid);
    std::printf("%s\n", report.constData());
    std::fflush(stdout);
    // The test has seen the helpers run: end now.
    if (end != QLatin1String("kill") && std::getchar() == EOF)
        return 4;
    if (end == QLatin1String("abort"))
        std::abort();
    if (end == QLatin1String("crash"))
        std::raise(SIGSEGV);
    if (end == QLatin1String("leave"))
        std::exit(0);
    if (end == QLatin1String("watchdog")) {
        Hanging hanging;
        char *testArgs[] = {argv[0], nullptr};
        return QTest::qExec(&hanging, 1, testArgs);
    }
    for (;;)
        ::pause();   // killed by the test
}

bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    // A zombie has ended; it waits only to be reaped.
    return close < 0 || line.mid(close + 2, 1) == "Z" || line.mid(close + 2, 1) == "X";
}

// Reads what has arrived on fd (non-blocking); true at its end of file,
// when every process that held the far end has let go of it.
bool drainedToEnd(int fd)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
    }
}

} // namespace

class TestHelperProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helpersEndWithTheTest_data();
    void helpersEndWithTheTest();
    void outputClosesWhileAnOrphanLives();

private:
    // Starts the copy with its standard error on the output fifo (as ctest's
    // pipe) and waits for its report; the pids reported, empty on failure.
    QList<qint64> startCopy(HelperProcess &copy, const QString &end, const QString &kind);

    QTemporaryDir m_dir;
    int m_output = -1;   // read end of the copy's standard error
    QList<qint64> m_leftovers;
};

void TestHelperProcess::init()
{
    QVERIFY(m_dir.isValid());
    const QByteArray fifo = QFile::encodeName(m_dir.filePath(QStringLiteral("output")));
    ::unlink(fifo.constData());
    QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
    m_output = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(m_output >= 0);
}

void TestHelperProcess::cleanup()
{
    for (qint64 pid : qAsConst(m_leftovers))
        ::kill(pid_t(pid), SIGKILL);
    m_leftovers.clear();
    if (m_output >= 0)
        ::close(m_output);
    m_output = -1;
}

QList<qint64> TestHelperProcess::startCopy(HelperProcess &copy, const QString &end, const QString &kind)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QStringLiteral("1000"));
    // Without the debugger's stack trace, which takes long on a loaded machine.
    environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    copy.setProcessEnvironment(environment);
    copy.setStandardErrorFile(m_dir.filePath(QStringLiteral("output")));
    copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copy"), end, kind});
    if (!copy.waitForStarted(30000))
        return {};
    QByteArray out;
    QDeadlineTimer deadline(60000);
    while (!out.contains('\n') && !deadline.hasExpired() && copy.state() == QProcess::Running)
        if (copy.waitForReadyRead(1000))
            out += copy.readAllStandardOutput();
    out += copy.readAllStandardOutput();
    QList<qint64> pids;
    const QList<QByteArray> words = out.trimmed().split(' ');
    if (words.value(0) != "HELPERS")
        return {};
    for (int i = 1; i < words.size(); ++i)
        pids << words.at(i).toLongLong();
    return pids;
}

void TestHelperProcess::helpersEndWithTheTest_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("kind");
    QTest::newRow("killed -9") << "kill" << "sleep";
    QTest::newRow("aborted") << "abort" << "sleep";
    QTest::newRow("stopped by the watchdog") << "watchdog" << "sleep";
    QTest::newRow("crashed") << "crash" << "sleep";
    QTest::newRow("left without stopping its helper") << "leave" << "sleep";
    QTest::newRow("killed -9, a script's own child") << "kill" << "script";
    QTest::newRow("stopped by the watchdog, a script's own child") << "watchdog" << "script";
}

void TestHelperProcess::helpersEndWithTheTest()
{
    QFETCH(QString, end);
    QFETCH(QString, kind);
    HelperProcess copy;
    const QList<qint64> helpers = startCopy(copy, end, kind);
    QVERIFY2(!helpers.isEmpty(), "the copy did not report its helpers");
    m_leftovers = helpers;
    for (qint64 pid : helpers)
        QVERIFY(!processGone(pid));

    if (end == QLatin1String("kill"))
        ::kill(pid_t(copy.processId()), SIGKILL);
    else
        copy.write("end\n");
    // The copy's output is read meanwhile, as ctest reads it.
    QTRY_VERIFY_WITH_TIMEOUT((drainedToEnd(m_output), copy.state() == QProcess::NotRunning), 60000);
    QCOMPARE(copy.exitStatus(), end == QLatin1String("leave") ? QProcess::NormalExit : QProcess::CrashExit);
    for (qint64 pid : helpers)
        QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(drainedToEnd(m_output), 5000);
}

void TestHelperProcess::outputClosesWhileAnOrphanLives()
{
    HelperProcess copy;
    const QList<qint64> pids = startCopy(copy, QStringLiteral("kill"), QStringLiteral("orphan"));
    QCOMPARE(pids.size(), 2);
    m_leftovers = pids;
    ::kill(pid_t(copy.processId()), SIGKILL);
    QVERIFY(copy.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(drainedToEnd(m_output), 5000);
    // It was the relay, not the orphan's end, that let go of the output.
    QVERIFY(!processGone(pids.at(1)));
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--copy") == 0)
        return runCopy(argc, argv);
    QCoreApplication app(argc, argv);
    TestHelperProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helperprocess.moc"
