// Start-up steps below the views: the language from lang/current, the
// program folder and current project file, and ending only the decoder
// processes this program started.

#include "app/cdecoderprocesses.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "app/programstart.h"

#include "helperprocess.h"
#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QTranslator>
#include <QtTest>

// Drives the start-up functions against a throwaway ProgramFolder. It reads back their results
// from the process-wide globals g_strAppDir and g_strProjectFile.
class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void language_data();
    void language();
    void projectPath_data();
    void projectPath();
    void projectFolderIsCreated();
    void installationFoldersAreMade_data();
    void installationFoldersAreMade();
    void buildLaysOutTheProgramFolder();
    void programFolderSeparators_data();
    void programFolderSeparators();
    void killsOnlyRegisteredDecoders();
    void removedDecoderIsLeftAlone();
};

void TestProgramStart::initTestCase()
{
    // Registers the compiled-in resource bundle so that the translation catalogues installLanguage
    // loads can be found by this test binary.
    Q_INIT_RESOURCE(corvexa);
}

void TestProgramStart::cleanup()
{
    // The globals live for the whole process, so they are cleared after each test function;
    // otherwise one row's paths would carry into the next.
    g_strAppDir.clear();
    g_strProjectFile.clear();
}

void TestProgramStart::language_data()
{
    QTest::addColumn<QVariant>("current");   // invalid: key missing
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("yes");        // "Yes" of the message box as installed

    // The returned number echoes the stored value, and any value other than 0 installs the English
    // catalogue. So 5 returns 5 with English text, and a missing key gives 1.
    QTest::newRow("0 Chinese") << QVariant(0) << 0 << QStringLiteral("确定");
    QTest::newRow("1 English") << QVariant(1) << 1 << QStringLiteral("Yes");
    QTest::newRow("5 English") << QVariant(5) << 5 << QStringLiteral("Yes");
    QTest::newRow("missing English") << QVariant() << 1 << QStringLiteral("Yes");
}

void TestProgramStart::language()
{
    QFETCH(QVariant, current);
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    if (current.isValid())
        folder.writeConfig(ConfigKey::LangCurrent, current);
    // installLanguage reads lang/current under g_strAppDir, so the global must point at the folder
    // before the call.
    g_strAppDir = folder.path();

    QTranslator translator;
    QTEST(installLanguage(translator), "lang");
    // The catalogue itself answers (an English catalogue holds "Yes" too).
    QTEST(translator.translate("CDlgInputOrMessage", "Yes"), "yes");
    // The application-wide lookup giving the same answer shows the translator was actually
    // installed, not just loaded.
    QTEST(QCoreApplication::translate("CDlgInputOrMessage", "Yes"), "yes");
    // Removed so the next row starts with no catalogue installed.
    QCoreApplication::removeTranslator(&translator);
}

void TestProgramStart::projectPath_data()
{
    QTest::addColumn<QString>("configured");   // "<existing>", "<deleted>", text or empty
    QTest::addColumn<int>("instanceSeq");
    QTest::addColumn<QString>("expected");     // "<default>" or "<existing>"

    QTest::newRow("empty") << "" << 0 << "<default>";
    QTest::newRow("existing file") << "<existing>" << 0 << "<existing>";
    QTest::newRow("deleted file") << "<deleted>" << 0 << "<default>";
    QTest::newRow("deleted file, instance 2") << "<deleted>" << 2 << "<default>";
    QTest::newRow("missing key") << "<none>" << 0 << "<default>";
}

void TestProgramStart::projectPath()
{
    QFETCH(QString, configured);
    QFETCH(int, instanceSeq);
    QFETCH(QString, expected);

    ProgramFolder folder;
    QVERIFY(folder.isValid());
    QTemporaryDir elsewhere;
    // This file sits outside the program folder, and its name has a space and an upper-case
    // extension, to show that a configured path that exists is taken exactly as written.
    const QString existing = QDir::fromNativeSeparators(elsewhere.path()) + QStringLiteral("/wall one.QXW");
    {
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    QString value = configured;
    if (configured == QLatin1String("<existing>"))
        value = existing;
    if (configured == QLatin1String("<deleted>")) {
        // The file is created and removed at once, so the path existed but is gone when
        // initProjectPath runs, just as a deleted project would be.
        value = folder.projectFolder() + QStringLiteral("gone.QXW");
        QFile f(value);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(f.remove());
    }
    if (configured != QLatin1String("<none>"))
        folder.writeConfig(ConfigKey::ProjectPath, value);
    QFile config(folder.configPath());
    // Captures the config file's bytes before the call, so the comparison afterwards can prove
    // initProjectPath writes nothing to it.
    const QByteArray configBefore = config.open(QIODevice::ReadOnly) ? config.readAll() : QByteArray();
    config.close();

    initProjectPath(instanceSeq, folder.path());

    QCOMPARE(g_strAppDir, folder.path());
    const QString wanted = expected == QLatin1String("<existing>")
        ? existing
        : folder.path() + QStringLiteral("Project/qxw%1.QXW").arg(instanceSeq);
    QCOMPARE(g_strProjectFile, wanted);
    // Neither the key is written nor the project file created here.
    const QByteArray configAfter = config.open(QIODevice::ReadOnly) ? config.readAll() : QByteArray();
    QCOMPARE(configAfter, configBefore);
    // The default project file is only named here, not created.
    if (expected == QLatin1String("<default>"))
        QVERIFY(!QFile::exists(wanted));
}

void TestProgramStart::projectFolderIsCreated()
{
    ProgramFolder folder;
    // Deletes the Project folder first so that initProjectPath has to create it.
    QVERIFY(QDir(folder.projectFolder()).removeRecursively());
    QVERIFY(!QFileInfo::exists(folder.projectFolder()));

    initProjectPath(0, folder.path());

    QVERIFY(QFileInfo(folder.projectFolder()).isDir());
    QCOMPARE(g_strProjectFile, folder.projectFolder() + QStringLiteral("qxw0.QXW"));
}

void TestProgramStart::installationFoldersAreMade_data()
{
    QTest::addColumn<QString>("kept");        // a folder there before, with a file in it
    QTest::addColumn<QString>("blocked");     // a file standing where a folder belongs
    QTest::newRow("all missing") << QString() << QString();
    QTest::newRow("camera there with its lists") << "camera" << QString();
    QTest::newRow("a file named EDID") << QString() << "EDID";
}

void TestProgramStart::installationFoldersAreMade()
{
    QFETCH(QString, kept);
    QFETCH(QString, blocked);
    ProgramFolder folder;
    // Every installation folder is removed so that each row starts from none. removeRecursively
    // returns true for a folder that is already absent.
    for (const QString &name : installationFolders())
        QVERIFY(QDir(folder.filePath(name)).removeRecursively());
    if (!kept.isEmpty()) {
        QVERIFY(QDir().mkdir(folder.filePath(kept)));
        // A file inside the kept folder shows that a folder already present is neither recreated
        // nor emptied.
        QFile file(folder.filePath(kept + QStringLiteral("/channel5.xcel")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
    }
    if (!blocked.isEmpty()) {
        QFile file(folder.filePath(blocked));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("a file") == 6);
    }

    createInstallationFolders(folder.path());

    // Exactly these four folder names, in this order.
    QCOMPARE(installationFolders(),
             (QStringList{"camera", "CenterControl", "EDID", "Exe"}));
    for (const QString &name : installationFolders()) {
        // A file standing where a folder belongs is left as a file, and the remaining folders are
        // still made.
        if (name == blocked) {
            QVERIFY(QFileInfo(folder.filePath(name)).isFile());
            continue;
        }
        QVERIFY2(QFileInfo(folder.filePath(name)).isDir(), qPrintable(name));
    }
    if (!kept.isEmpty()) {
        QFile file(folder.filePath(kept + QStringLiteral("/channel5.xcel")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
}

// The build lays the folders out beside the program before it first starts.
void TestProgramStart::buildLaysOutTheProgramFolder()
{
    const QString build = qEnvironmentVariable("CORVEXA_BUILD_DIR");
    // The test fails, rather than skips, when the build-directory variable is unset.
    QVERIFY(!build.isEmpty());
    for (const QString &name : installationFolders())
        QVERIFY2(QFileInfo(build + QLatin1Char('/') + name).isDir(), qPrintable(name));
}

void TestProgramStart::programFolderSeparators_data()
{
    QTest::addColumn<bool>("trailingSlash");
    QTest::newRow("without trailing /") << false;
    QTest::newRow("with trailing /") << true;
}

void TestProgramStart::programFolderSeparators()
{
    QFETCH(bool, trailingSlash);
    ProgramFolder folder;
    QString dir = folder.path();
    // folder.path() ends in '/'. Chopping that slash and, in one row, adding it back checks that
    // both spellings give the same g_strAppDir with exactly one trailing '/'.
    dir.chop(1);
    if (trailingSlash)
        dir += QLatin1Char('/');

    initProjectPath(0, dir);

    QCOMPARE(g_strAppDir, folder.path());
    QVERIFY(!g_strAppDir.contains(QStringLiteral("//")));
    // The project path is built with forward slashes only.
    QVERIFY(!g_strProjectFile.contains(QLatin1Char('\\')));
}

// Starts a 60-second sleep process and waits up to 5 s for it to start. The process would outlive
// the test, so each test either kills it or waits for it to be killed.
static bool startSleeper(QProcess &p)
{
    p.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    return p.waitForStarted(5000);
}

void TestProgramStart::killsOnlyRegisteredDecoders()
{
    HelperProcess decoder;
    HelperProcess stranger;   // same program, not started as a decoder
    QVERIFY(startSleeper(decoder));
    QVERIFY(startSleeper(stranger));
    // The ids 0 and -5 are registered alongside the real one; even so, the kill must end only the
    // decoder and leave the stranger running.
    CDecoderProcesses::add(decoder.processId());
    CDecoderProcesses::add(0);
    CDecoderProcesses::add(-5);
    QVERIFY(CDecoderProcesses::contains(decoder.processId()));

    killDecoderProcess();

    QVERIFY(decoder.waitForFinished(5000));
    // A process ended by being killed is reported by QProcess as CrashExit, not as a normal exit.
    QCOMPARE(decoder.exitStatus(), QProcess::CrashExit);
    // A false return means the stranger was still running 300 ms later.
    QVERIFY(!stranger.waitForFinished(300));
    QCOMPARE(stranger.state(), QProcess::Running);
    // Killing a decoder also drops its id from the registry.
    QVERIFY(!CDecoderProcesses::contains(decoder.processId()));

    stranger.kill();
    QVERIFY(stranger.waitForFinished(5000));
}

void TestProgramStart::removedDecoderIsLeftAlone()
{
    HelperProcess decoder;
    QVERIFY(startSleeper(decoder));
    CDecoderProcesses::add(decoder.processId());
    // Once an id is removed from the registry, killDecoderProcess leaves that process running.
    CDecoderProcesses::remove(decoder.processId());

    killDecoderProcess();

    QVERIFY(!decoder.waitForFinished(300));
    decoder.kill();
    QVERIFY(decoder.waitForFinished(5000));
}

// The tests need no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
