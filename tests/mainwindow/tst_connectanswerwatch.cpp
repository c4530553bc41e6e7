// The answer time-out of one connect when the reply-analysis thread is held
// at the time-up (on a loaded machine it may not run for seconds): what the
// link delivered in time waits unmatched in the ring. An answer the thread
// has not looked at yet is not missing, so nothing is judged until the
// thread has been over it; then an answer keeps the link, and half a reply
// or noise is judged as before.

#include "mainwindow/cconnectanswerwatch.h"

#include "devicepeer.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cthreadanalysisdata.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

class TestConnectAnswerWatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void analysisThreadHeldAtTheTimeUp_data();
    void analysisThreadHeldAtTheTimeUp();
};

void TestConnectAnswerWatch::init()
{
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    g_pAppStatus->deviceAnswered = false;
}

void TestConnectAnswerWatch::analysisThreadHeldAtTheTimeUp_data()
{
    QTest::addColumn<QByteArray>("received");
    // The earliest report after the thread runs; -1: the link is kept.
    QTest::addColumn<int>("reportedAfterMs");
    QTest::newRow("the model reply") << QByteArray("<ZLK-1600>\r\n") << -1;
    // Stays unread: the path is never idle, and the bound counts from the
    // thread's passes.
    QTest::newRow("half a model reply") << QByteArray("<ZLK-16") << CConnectAnswerWatch::kJudgeBoundMs;
    // Skipped by the thread's first pass: the path is idle from then.
    QTest::newRow("noise") << QByteArray("~~~~~~~~") << 0;
}

void TestConnectAnswerWatch::analysisThreadHeldAtTheTimeUp()
{
    QFETCH(QByteArray, received);
    QFETCH(int, reportedAfterMs);
    constexpr int kAnswerMs = 300;
    // Well past the time-up and the judgement's bound counted from it.
    constexpr int kHeldMs = kAnswerMs + CConnectAnswerWatch::kJudgeBoundMs + 1200;

    // Not started yet: the thread is held.
    CThreadAnalysisData thread;
    thread.sl_copyIn(reinterpret_cast<unsigned char *>(received.data()), uint(received.size()));
    QPointer<CConnectAnswerWatch> watch = new CConnectAnswerWatch(kAnswerMs, nullptr, &thread);
    QElapsedTimer clock;
    clock.start();
    qint64 reportedAt = -1;
    connect(watch.data(), &CConnectAnswerWatch::si_noAnswer, this, [&] { reportedAt = clock.elapsed(); });
    watch->start();

    DevicePeer::pump(kHeldMs);
    QVERIFY2(reportedAt < 0, qPrintable(QStringLiteral("judged %1 ms after the query, while the thread "
                                                       "had not looked at what came in time")
                                            .arg(reportedAt)));
    QVERIFY(watch);

    const qint64 ranAt = clock.elapsed();
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(!watch, 30000);
    if (reportedAfterMs < 0) {
        QCOMPARE(reportedAt, qint64(-1));
        QVERIFY(g_pAppStatus->deviceAnswered.load());
        return;
    }
    QVERIFY(reportedAt >= 0);
    QVERIFY2(reportedAt >= ranAt + reportedAfterMs,
             qPrintable(QStringLiteral("reported %1 ms after the thread ran").arg(reportedAt - ranAt)));
    QVERIFY(!g_pAppStatus->deviceAnswered.load());
}

QTEST_MAIN(TestConnectAnswerWatch)
#include "tst_connectanswerwatch.moc"
