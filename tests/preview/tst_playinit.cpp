// The in-process player's process set-up: counted, set up by the first user
// and torn down by the last, and SIGINT or SIGTERM ending the process with
// 123 once it is set up (checked in a child copy of this test).

#include "preview/playinit.h"
#include "helperprocess.h"

#include <QStringList>
#include <QtTest>

#include <csignal>
#include <cstdio>

#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

#include <SDL.h>

namespace {

QStringList g_logLines;

void captureLog(void *, int level, const char *format, va_list args)
{
    if (level > AV_LOG_WARNING)
        return;
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    g_logLines << QString::fromUtf8(line).trimmed();
}

int tornDownCount()
{
    return g_logLines.filter(QStringLiteral("play_deinit do:")).size();
}

bool sdlUp()
{
    return SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0;
}

// The child: set up (or not), say READY, wait for a signal.
int runSignalChild(bool init)
{
    if (init && play_init() != 0)
        return 1;
    std::fputs("READY\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

class TestPlayInit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setUpOnceTornDownOnce();
    void deinitWithoutInit();
    void stopSignal_data();
    void stopSignal();
};

void TestPlayInit::initTestCase()
{
    av_log_set_callback(&captureLog);
    QVERIFY(!sdlUp());
}

void TestPlayInit::setUpOnceTornDownOnce()
{
    g_logLines.clear();
    QCOMPARE(play_init(), 0);
    QVERIFY(sdlUp());
    QCOMPARE(play_init(), 0);
    play_video_filters().push_back("hflip");

    QCOMPARE(play_deinit(), 0);
    QVERIFY(sdlUp());
    QCOMPARE(tornDownCount(), 0);
    QCOMPARE(play_video_filters().size(), size_t(1));

    QCOMPARE(play_deinit(), 0);
    QVERIFY(!sdlUp());
    QCOMPARE(tornDownCount(), 1);
    QVERIFY(play_video_filters().empty());

    // And set up again by the next user.
    QCOMPARE(play_init(), 0);
    QVERIFY(sdlUp());
    QCOMPARE(play_deinit(), 0);
    QVERIFY(!sdlUp());
    QCOMPARE(tornDownCount(), 2);
}

void TestPlayInit::deinitWithoutInit()
{
    g_logLines.clear();
    QCOMPARE(play_deinit(), 0);
    QCOMPARE(tornDownCount(), 0);
    QVERIFY(!sdlUp());
    // Balance the count again for the tests that follow.
    QCOMPARE(play_init(), 0);
    QCOMPARE(tornDownCount(), 0);
}

void TestPlayInit::stopSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("init");
    QTest::newRow("SIGTERM after set-up") << int(SIGTERM) << true;
    QTest::newRow("SIGINT after set-up") << int(SIGINT) << true;
    QTest::newRow("SIGTERM without set-up") << int(SIGTERM) << false;
}

void TestPlayInit::stopSignal()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, init);
    HelperProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {init ? QStringLiteral("--signal-child") : QStringLiteral("--signal-child-bare")});
    QVERIFY(child.waitForStarted(5000));
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains("READY"), 10000);
    ::kill(pid_t(child.processId()), signalNumber);
    QVERIFY(child.waitForFinished(5000));
    if (init) {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), kPlaySignalExitCode);
    } else {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }
}

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--signal-child") == 0)
        return runSignalChild(true);
    if (argc >= 2 && qstrcmp(argv[1], "--signal-child-bare") == 0)
        return runSignalChild(false);
    QCoreApplication app(argc, argv);
    TestPlayInit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playinit.moc"
