// The three exits, each in a program of its own (an exit ends the process):
// Cancel keeps the program running, from the window system's close request
// as well; Yes writes the wall names, saves a modified project with its zoom
// values (an unmodified one is not written) and ends the process with code
// 0, and the next start finds the single-instance guard free.

#include "app/cdatabaseproject.h"
#include "app/cinstanceguard.h"

#include "helperprocess.h"
#include "programfolder.h"
#include "sqlite3tool.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtTest>

class TestExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exits_data();
    void exits();

private:
    QString m_probe;
};

void TestExit::initTestCase()
{
    m_probe = qEnvironmentVariable("CORVEXA_BUILD_DIR") + QStringLiteral("/tests/corvexa_exitprobe");
    if (!QFileInfo::exists(m_probe))
        QSKIP("the exit probe is not built");
}

void TestExit::exits_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("project");
    for (const char *variant : {"exit", "close", "window"}) {
        QTest::addRow("%s, Yes, modified", variant) << variant << "yes" << "modified";
        QTest::addRow("%s, Yes, unmodified", variant) << variant << "yes" << "clean";
        QTest::addRow("%s, Cancel", variant) << variant << "cancel" << "modified";
    }
    // Yes, the failure told (the box's Yes), then Yes to leaving anyway, or Cancel to stay.
    QTest::newRow("exit, save fails, leave anyway") << "exit" << "yes,yes,yes" << "failing";
    QTest::newRow("exit, save fails, stay") << "exit" << "yes,yes,cancel" << "failing";
}

void TestExit::exits()
{
    QFETCH(QString, variant);
    QFETCH(QString, answer);
    QFETCH(QString, project);
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString key = QStringLiteral("corvexaExit") + QUuid::createUuid().toString(QUuid::Id128).left(12);

    const QString file = folder.projectFolder() + QStringLiteral("qxw0.QXW");
    const bool failing = project == QLatin1String("failing");
    if (failing) {
        // The walls are there; the save's new wall rows are refused.
        QVERIFY(QDir().mkpath(folder.projectFolder()));
        {
            CDataBaseProject db(file);
            QVERIFY(db.isOpen());
            db.close();
        }
        QVERIFY(sqlite3(file, QStringLiteral(
                                  "INSERT INTO CScreenParameters(SP_ScreenWallNum, SP_Row, SP_Column, "
                                  "SP_ResolutionWidth, SP_ResolutionHeight) VALUES (1,4,4,1280,720),(2,3,3,1280,720),"
                                  "(3,2,2,1280,720),(4,2,2,1280,720),(5,1,1,1280,720);"
                                  "CREATE TRIGGER refuse BEFORE INSERT ON CScreenParameters "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;"))
                    .ok);
    }

    HelperProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVEXA_PROBE_DIR"), folder.path());
    environment.insert(QStringLiteral("CORVEXA_PROBE_KEY"), key);
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.start(m_probe, {variant, answer, failing ? QStringLiteral("modified") : project});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);

    QFile log(folder.filePath(QStringLiteral("probe.log")));
    const QString notes = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    if (answer.endsWith(QLatin1String("cancel"))) {
        QCOMPARE(probe.exitCode(), 3);
        // Still running, and the window the window system asked to close is still shown.
        QCOMPARE(notes.trimmed(),
                 QStringLiteral("stayed visible=%1").arg(variant == QLatin1String("window") ? 1 : 0));
        // Only the failed save's question came after the wall names were written.
        QCOMPARE(folder.hasConfig(QStringLiteral("MenuJointScreen/Left")), failing);
        QCOMPARE(sqlite3Text(file, QStringLiteral("SELECT SUM(SP_MarginPix) FROM CScreenParameters")),
                 QStringLiteral("0"));
        return;
    }
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY2(notes.isEmpty(), qPrintable(notes));
    QCOMPARE(folder.readConfig(QStringLiteral("MenuJointScreen/Left")).toString(), QStringLiteral("Lobby"));
    QCOMPARE(folder.readConfig(QStringLiteral("MenuJointScreen/Fifth")).toString(), QStringLiteral("Screen Wall5"));
    const bool modified = project == QLatin1String("modified");
    // A save that failed leaves the walls as they were.
    // The margins are written by the project save, the zoom values after it.
    QCOMPARE(sqlite3Text(file, QStringLiteral("SELECT GROUP_CONCAT(SP_MarginPix) FROM "
                                              "(SELECT SP_MarginPix FROM CScreenParameters ORDER BY SP_ScreenWallNum)")),
             modified ? QStringLiteral("7,7,7,7,7") : QStringLiteral("0,0,0,0,0"));
    const QString zoom = sqlite3Text(file, QStringLiteral("SELECT SP_OpenWindowZoom FROM CScreenParameters "
                                                          "WHERE SP_ScreenWallNum = 1"));
    if (modified)
        QCOMPARE(zoom, QStringLiteral("520"));
    else if (!failing)
        QVERIFY2(zoom != QLatin1String("520"), qPrintable(zoom));

    // The next start is a first start.
    CInstanceGuard next(key + QStringLiteral("Seq"), key + QStringLiteral("Lock%1"));
    QVERIFY(next.runSequenceGuard());
    QVERIFY(next.takeInstanceLock());
    QCOMPARE(next.instanceSeq(), 0);
}

QTEST_GUILESS_MAIN(TestExit)
#include "tst_exit.moc"
