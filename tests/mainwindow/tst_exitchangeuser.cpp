// The change of user, in programs of their own: the instance saves its
// modified project, ends the decoders it started (and no other process of
// that name), lets its single-instance guard go and starts the program
// again; the new instance passes the guard and shows the login while the
// old one has ended.

#include "app/cdatabaseproject.h"
#include "app/cinstanceguard.h"

#include "helperprocess.h"
#include "programfolder.h"
#include "sqlite3tool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

QString probePath()
{
    return qEnvironmentVariable("CORVEXA_BUILD_DIR") + QStringLiteral("/tests/corvexa_exitprobe");
}

QString newKey()
{
    return QStringLiteral("corvexaUser") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// True while the process runs (a zombie has ended).
bool processRuns(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromLatin1(status.readAll());
    return !text.contains(QRegularExpression(QStringLiteral("State:\\s+[ZX]")));
}

// Ends the instance the change of user started, and sweeps the guard it
// could not let go of: a start that passes once the instance has gone
// removes the blocks when it lets them go. (The instance's last threads may
// still hold them for a moment after /proc shows it ended.)
void endNewInstance(qint64 pid, const QString &key)
{
    if (pid > 0 && processRuns(pid))
        ::kill(pid_t(pid), SIGTERM);
    const bool swept = QTest::qWaitFor([&key] {
        CInstanceGuard sweep(key + QStringLiteral("Seq"), key + QStringLiteral("Lock%1"));
        return sweep.runSequenceGuard() && sweep.takeInstanceLock();
    }, 10000);
    if (!swept)
        qWarning("the guard of the new instance is still held");
}

QString readNotes(const ProgramFolder &folder)
{
    QFile log(folder.filePath(QStringLiteral("probe.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace

class TestExitChangeUser : public QObject
{
    Q_OBJECT

private slots:
    void restartsAtLogin();
    void failedSave_data();
    void failedSave();

private:
    // Runs the probe's change of user in folder; its exit code.
    static int changeUser(const ProgramFolder &folder, const QString &key, const QString &answers);
};

int TestExitChangeUser::changeUser(const ProgramFolder &folder, const QString &key, const QString &answers)
{
    HelperProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVEXA_PROBE_DIR"), folder.path());
    environment.insert(QStringLiteral("CORVEXA_PROBE_KEY"), key);
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.start(probePath(), {QStringLiteral("changeuser"), answers, QStringLiteral("modified")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit)
        return -1;
    return probe.exitCode();
}

void TestExitChangeUser::restartsAtLogin()
{
    if (!QFileInfo::exists(probePath()))
        QSKIP("the exit probe is not built");
    ProgramFolder folder;
    QVERIFY(folder.isValid());

    // A process of the decoders' name that another program started.
    const QString foreignName = folder.filePath(QStringLiteral("Kestrun.exe"));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), foreignName));
    HelperProcess foreign;
    foreign.start(foreignName, {QStringLiteral("60")});
    QVERIFY(foreign.waitForStarted());

    const QString key = newKey();
    QCOMPARE(changeUser(folder, key, QStringLiteral("yes")), 0);

    const QRegularExpression loginLine(QStringLiteral("login (\\d+) visible=(\\d)"));
    QTRY_VERIFY_WITH_TIMEOUT(loginLine.match(readNotes(folder)).hasMatch(), 30000);
    const QString notes = readNotes(folder);
    const qint64 newPid = loginLine.match(notes).captured(1).toLongLong();
    // Stop the new instance whatever the checks below find.
    const auto stopNewInstance = qScopeGuard([newPid, key] { endNewInstance(newPid, key); });

    QVERIFY2(!notes.contains(QLatin1String("refused")), qPrintable(notes));
    QVERIFY2(notes.contains(QLatin1String("ended")), qPrintable(notes));
    QCOMPARE(loginLine.match(notes).captured(2), QStringLiteral("1"));
    QVERIFY(newPid != QCoreApplication::applicationPid());
    QVERIFY(processRuns(newPid));

    // The decoder the old instance started has ended; the other program's runs on.
    const QRegularExpression decoderLine(QStringLiteral("decoder (\\d+)"));
    const qint64 decoderPid = decoderLine.match(notes).captured(1).toLongLong();
    QVERIFY(decoderPid > 0);
    QTRY_VERIFY(!processRuns(decoderPid));
    QCOMPARE(foreign.state(), QProcess::Running);
    foreign.kill();
    foreign.waitForFinished();

    // The modified project was saved before the restart.
    QCOMPARE(sqlite3Text(folder.projectFolder() + QStringLiteral("qxw0.QXW"),
                         QStringLiteral("SELECT SUM(SP_MarginPix) FROM CScreenParameters")),
             QStringLiteral("35"));
}

void TestExitChangeUser::failedSave_data()
{
    QTest::addColumn<QString>("answers");   // the failure's box, then the question
    QTest::addColumn<bool>("leaves");
    QTest::newRow("change the user anyway") << "yes,yes" << true;
    QTest::newRow("stay") << "yes,cancel" << false;
}

// The operator is told and chooses; staying keeps the decoders running.
void TestExitChangeUser::failedSave()
{
    QFETCH(QString, answers);
    QFETCH(bool, leaves);
    if (!QFileInfo::exists(probePath()))
        QSKIP("the exit probe is not built");
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString file = folder.projectFolder() + QStringLiteral("qxw0.QXW");
    QVERIFY(QDir().mkpath(folder.projectFolder()));
    {
        CDataBaseProject db(file);
        QVERIFY(db.isOpen());
        db.close();
    }
    // The walls are there; the save's new wall rows are refused.
    QVERIFY(sqlite3(file, QStringLiteral("INSERT INTO CScreenParameters(SP_ScreenWallNum, SP_Row, SP_Column, "
                                         "SP_ResolutionWidth, SP_ResolutionHeight) VALUES (1,4,4,1280,720),"
                                         "(2,3,3,1280,720),(3,2,2,1280,720),(4,2,2,1280,720),(5,1,1,1280,720);"
                                         "CREATE TRIGGER refuse BEFORE INSERT ON CScreenParameters "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;"))
                .ok);

    const QString key = newKey();
    QCOMPARE(changeUser(folder, key, answers), leaves ? 0 : 3);

    const QRegularExpression loginLine(QStringLiteral("login (\\d+) visible=1"));
    if (leaves) {
        QTRY_VERIFY_WITH_TIMEOUT(loginLine.match(readNotes(folder)).hasMatch(), 30000);
        endNewInstance(loginLine.match(readNotes(folder)).captured(1).toLongLong(), key);
    } else {
        QVERIFY2(readNotes(folder).contains(QLatin1String("stayed decoder=1")), qPrintable(readNotes(folder)));
        QVERIFY(!loginLine.match(readNotes(folder)).hasMatch());
    }
    QCOMPARE(sqlite3Text(file, QStringLiteral("SELECT SUM(SP_MarginPix) FROM CScreenParameters")), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestExitChangeUser)
#include "tst_exitchangeuser.moc"
