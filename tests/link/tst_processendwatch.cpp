// The end of a process the program started is told once, whichever way it
// is learnt: from the system, or by looking where the system cannot tell.
// A process that runs is not said to have ended, one that ended before the
// watch began is told at once, and one that ended but was not collected by
// its parent (a zombie) has ended too.

#include "helperprocess.h"

#include "link/processendwatch.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(ProcessEndWatch::Way)

class TestProcessEndWatch : public QObject
{
    Q_OBJECT

private slots:
    void endIsToldOnce_data();
    void endIsToldOnce();
};

void TestProcessEndWatch::endIsToldOnce_data()
{
    QTest::addColumn<ProcessEndWatch::Way>("way");
    QTest::addColumn<QString>("end");   // "kill", "before" (ended before the watch), "zombie"
    for (const auto &way : {std::make_pair(ProcessEndWatch::Way::Told, "told"),
                            std::make_pair(ProcessEndWatch::Way::Looking, "looking")}) {
        for (const char *end : {"kill", "before", "zombie"})
            QTest::addRow("%s, %s", way.second, end) << way.first << QString::fromLatin1(end);
    }
}

void TestProcessEndWatch::endIsToldOnce()
{
    QFETCH(ProcessEndWatch::Way, way);
    QFETCH(QString, end);

    // The zombie's parent is a shell that neither waits for it nor ends.
    HelperProcess process;
    const QString script = end == QLatin1String("zombie")
                               ? QStringLiteral("sleep 60 & echo $!; exec sleep 60 </dev/null")
                               : QStringLiteral("echo $$; exec sleep 60");
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    QVERIFY(process.waitForStarted());
    QVERIFY(process.waitForReadyRead(10000));
    const qint64 pid = process.readLine().trimmed().toLongLong();
    QVERIFY(pid > 0);
    if (end == QLatin1String("before")) {
        process.kill();
        QVERIFY(process.waitForFinished(10000));
    }

    ProcessEndWatch watch(pid, nullptr, way);
    QSignalSpy ended(&watch, &ProcessEndWatch::ended);
    if (end != QLatin1String("before")) {
        QTest::qWait(3 * ProcessEndWatch::kLookIntervalMs);
        QCOMPARE(ended.count(), 0);
        QVERIFY(!watch.hasEnded());
        ::kill(pid_t(pid), SIGKILL);
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(ended.first().first().toLongLong(), pid);
    QVERIFY(watch.hasEnded());
    QTest::qWait(3 * ProcessEndWatch::kLookIntervalMs);
    QCOMPARE(ended.count(), 1);
    process.kill();
    process.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestProcessEndWatch)
#include "tst_processendwatch.moc"
