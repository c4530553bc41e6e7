// A save killed with SIGKILL: the project file of five full walls is saved
// round after round by a separate program (each round with new margins),
// which is killed at random moments. Every time the file must pass SQLite's
// integrity check and hold the wall tables of one whole round: all five
// wall rows with one margin, and every window and power cell.

#include "app/cdatabaseproject.h"

#include "helperprocess.h"
#include "sqlite3tool.h"
#include "wallproject.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

class TestProjectSaveKill : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesOneWholeRound();
};

void TestProjectSaveKill::killedSaveLeavesOneWholeRound()
{
    const QString saver = qEnvironmentVariable("CORVEXA_BUILD_DIR") + QStringLiteral("/tests/corvexa_projectsaver");
    if (!QFileInfo::exists(saver))
        QSKIP("the saving program is not built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("walls.QXW"));
    {
        CDataBaseProject db(project);
        QVERIFY(db.isOpen());
        db.close();
    }
    QVERIFY(sqlite3(project, wallProjectSql()).ok);
    const QString windows = QString::number(wallProjectWindowCount());

    // The killed program cannot remove its temporary program folder: it
    // makes it inside this test's folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), dir.path());

    QRandomGenerator random(20261214);
    for (int kill = 0; kill < 6; ++kill) {
        HelperProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setProcessEnvironment(environment);
        process.start(saver, {project});
        QVERIFY(process.waitForStarted(10000));
        // Let at least one round finish, then kill somewhere in a later one.
        QByteArray output;
        QElapsedTimer clock;
        clock.start();
        while (!output.contains("round 2") && clock.elapsed() < 120000) {
            process.waitForReadyRead(100);
            output += process.readAllStandardOutput();
            QVERIFY2(process.state() == QProcess::Running, output.constData());
        }
        QVERIFY2(output.contains("round 2"), output.constData());
        QTest::qSleep(int(random.bounded(150)));
        process.kill();
        QVERIFY(process.waitForFinished(10000));

        QCOMPARE(sqlite3Text(project, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(sqlite3Text(project, QStringLiteral("SELECT COUNT(*) || '|' || COUNT(DISTINCT SP_MarginPix) "
                                                     "FROM CScreenParameters")),
                 QStringLiteral("5|1"));
        QCOMPARE(sqlite3Text(project, QStringLiteral("SELECT COUNT(*) FROM CCurOpenWindowItemProperty")), windows);
        QCOMPARE(sqlite3Text(project, QStringLiteral("SELECT COUNT(*) FROM CScreenDirectConnection")), windows);
    }
}

QTEST_GUILESS_MAIN(TestProjectSaveKill)
#include "tst_projectsavekill.moc"
