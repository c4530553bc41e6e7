// The program itself, started from a copy in a program folder of its own:
// the first start takes the guard, a second start is refused (it extends the
// sequence run and waits on its message), and after kill -9 of both a new
// start passes; all of it also with System V semaphores at 0 standing on the
// key files through which Qt's keyed shared memory would lock the guard's
// keys. The program and the test use a temporary folder of their own for the
// shared-memory names, so other runs of the program on this machine are not
// touched.
//
// A start from another session of the same user (with or without a runtime
// folder, after another user made and removed the user's folder in
// /dev/shm) is refused all the same: on fresh shared-memory folders of the
// test's own, two starts from one program folder and one temporary folder.
// So is a start where the home cannot hold the guard's folder (read-only,
// its .cache a plain file, missing from the password database's view, or on
// a file system whose lock calls fail): the guard then stands in the user's
// folder in /dev/shm, and another user's folder there at the first start,
// removed before the second, switches nothing. Those homes are folders of
// the test's own that the password database names, so the user's real home,
// and a build in it, stay in sight.
//
// And two starts that see the home differently, each in a mount namespace
// of its own (the home as usual; read-only; hidden under an empty read-only
// folder; missing from the password database), refuse the later one in
// either order, also where another user's folders stood in /dev/shm at the
// first start.

#include "app/cinstanceguard.h"
#include "freshsharedmemory.h"
#include "helperprocess.h"
#include "plantedobject.h"
#include "plantedqtsemaphore.h"
#include "preloadedlibrary.h"
#include "programinstance.h"
#include "sharedobjectfile.h"
#include "unusualhome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(UnusualHome::Kind)

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondStartRefusedAndStartAfterKillPasses_data();
    void secondStartRefusedAndStartAfterKillPasses();
    void startFromAnotherSessionIsRefused_data();
    void startFromAnotherSessionIsRefused();
    void startWhereTheHomeCannotHoldTheGuard_data();
    void startWhereTheHomeCannotHoldTheGuard();
    void startsThatSeeTheHomeDifferently_data();
    void startsThatSeeTheHomeDifferently();

private:
    void secondStartIsRefused(ProgramInstance &first, const QString &runtime,
                              const QProcessEnvironment &variables = QProcessEnvironment(),
                              const UnusualHome::Mounts &mounts = UnusualHome::Mounts());
    // What a start makes once past the guard (ProgramInstance::passMark).
    QString passMark() const { return ProgramInstance::passMark(m_programDir.path()); }
    // Takes the mark away before the first start (no program runs then).
    bool clearPassMark() const { return QDir(passMark()).removeRecursively(); }
    // Takes away the mark that the running start made.
    bool takeAwayPassMark() const { return ProgramInstance::takeAwayPassMark(m_programDir.path()); }
    bool startProgram(QProcess &p);
    QByteArray sequenceRun() const;
    static bool waitFor(const std::function<bool()> &done, int timeoutMs);

    QTemporaryDir m_programDir;
    QTemporaryDir m_keyDir;
    QString m_program;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY(m_programDir.isValid() && m_keyDir.isValid());
    const QString built = qEnvironmentVariable("CORVEXA_BUILD_DIR") + QStringLiteral("/corvexa");
    QVERIFY2(QFileInfo::exists(built), qPrintable(built + " is not built"));
    m_program = m_programDir.filePath(QStringLiteral("corvexa"));
    QVERIFY(QFile::copy(built, m_program));
    // The shared-memory names follow the temporary folder; this process and the program share it.
    qputenv("TMPDIR", QFile::encodeName(m_keyDir.path()));
}

void TestSingleInstance::cleanupTestCase()
{
    // Removes the blocks the killed programs left (a first start's clean-up).
    CInstanceGuard sweep;
    sweep.runSequenceGuard();
    sweep.takeInstanceLock();
}

bool TestSingleInstance::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

bool TestSingleInstance::startProgram(QProcess &p)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), m_keyDir.path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_programDir.path());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(m_program, QStringList());
    return p.waitForStarted(10000);
}

// The sequence run as the running programs left it; empty when no block exists.
QByteArray TestSingleInstance::sequenceRun() const
{
    QFile block(guardObjectFile(QStringLiteral("getSeq")));
    if (!block.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = block.readAll();
    return bytes.left(bytes.indexOf('\0'));
}

void TestSingleInstance::secondStartRefusedAndStartAfterKillPasses_data()
{
    QTest::addColumn<bool>("plantQtSemaphores");
    QTest::newRow("clean") << false;
    QTest::newRow("qt semaphores at 0 on the keys") << true;
}

void TestSingleInstance::secondStartRefusedAndStartAfterKillPasses()
{
    QFETCH(bool, plantQtSemaphores);
    std::vector<std::unique_ptr<PlantedQtSemaphore>> planted;
    if (plantQtSemaphores) {
        for (const char *key : {"getSeq", "Quorvane0"}) {
            planted.push_back(std::make_unique<PlantedQtSemaphore>(QLatin1String(key)));
            QVERIFY2(planted.back()->isPlanted(), qPrintable(planted.back()->errorString()));
        }
    }
    QVERIFY(clearPassMark());

    HelperProcess first;
    QVERIFY(startProgram(first));
    // The mark appears once the first start is past the guard.
    QVERIFY(takeAwayPassMark());
    QCOMPARE(sequenceRun(), QByteArray("\x01"));
    QCOMPARE(first.state(), QProcess::Running);

    // Refused: it says so, waits on its message and goes no further than
    // the guard. Its own word tells the refusal: a start that went on past
    // the guard may make its mark only later on a slow machine.
    ProgramInstance second;
    QVERIFY(second.start(m_program, m_programDir.path()));
    QVERIFY(waitFor([&] { return sequenceRun() == QByteArray("\x01\x01"); }, 30000));
    QVERIFY2(second.waitRefused(), second.told().constData());
    QVERIFY(!QFileInfo::exists(passMark()));
    QCOMPARE(first.state(), QProcess::Running);

    for (QProcess *p : {static_cast<QProcess *>(&second), static_cast<QProcess *>(&first)}) {
        p->kill();
        QVERIFY(p->waitForFinished(10000));
    }

    HelperProcess third;
    QVERIFY(startProgram(third));
    QVERIFY(waitFor([&] { return QFileInfo(passMark()).isDir(); }, 30000));
    QCOMPARE(sequenceRun(), QByteArray("\x01"));   // a fresh block
    third.kill();
    QVERIFY(third.waitForFinished(10000));
}

void TestSingleInstance::startFromAnotherSessionIsRefused_data()
{
    QTest::addColumn<bool>("firstWithRuntime");
    QTest::addColumn<bool>("secondWithRuntime");
    QTest::addColumn<bool>("othersFolderAtFirstStart");   // removed before the second start
    QTest::newRow("both without a runtime folder") << false << false << false;
    QTest::newRow("the first without, the second with a runtime folder") << false << true << false;
    QTest::newRow("the first with, the second without a runtime folder") << true << false << false;
    QTest::newRow("another user's folder in /dev/shm at the first start") << false << false << true;
    QTest::newRow("another user's folder at the first start, the second with a runtime folder") << false << true << true;
}

void TestSingleInstance::startFromAnotherSessionIsRefused()
{
    QFETCH(bool, firstWithRuntime);
    QFETCH(bool, secondWithRuntime);
    QFETCH(bool, othersFolderAtFirstStart);
    if (othersFolderAtFirstStart)
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    std::unique_ptr<PlantedObject> othersFolder;
    if (othersFolderAtFirstStart) {
        othersFolder = std::make_unique<PlantedObject>(QStringLiteral("/dev/shm/corvexa-%1").arg(geteuid()),
                                                       PlantedObject::OthersDirectory);
        QVERIFY2(othersFolder->isPlanted(), qPrintable(othersFolder->errorString()));
    }

    const QString projectFolder = m_programDir.filePath(QStringLiteral("Project"));
    QDir(projectFolder).removeRecursively();
    QVERIFY(clearPassMark());
    ProgramInstance first;
    QVERIFY(first.start(m_program, m_programDir.path(), firstWithRuntime ? runtime.path() : QString()));
    QVERIFY2(first.waitPastTheGuard(projectFolder), first.told().constData());
    if (othersFolder) {
        QVERIFY2(othersFolder->change().isEmpty(), qPrintable(othersFolder->change()));
        othersFolder.reset();
        QVERIFY(!QFileInfo::exists(QStringLiteral("/dev/shm/corvexa-%1").arg(geteuid())));
    }

    secondStartIsRefused(first, secondWithRuntime ? runtime.path() : QString());
}

void TestSingleInstance::startWhereTheHomeCannotHoldTheGuard_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("othersFolderAtFirstStart");   // removed before the second start
    QTest::newRow("the home read-only") << "read-only" << false;
    QTest::newRow("the home's .cache a plain file") << "cache a file" << false;
    QTest::newRow("the home in passwd missing") << "missing" << false;
    QTest::newRow("no locks in the home (ENOLCK)") << "no locks" << false;
    QTest::newRow("the home read-only, another user's folder in /dev/shm at the first start") << "read-only" << true;
    QTest::newRow("no locks in the home, another user's folder in /dev/shm at the first start") << "no locks" << true;
}

void TestSingleInstance::startWhereTheHomeCannotHoldTheGuard()
{
    QFETCH(QString, home);
    QFETCH(bool, othersFolderAtFirstStart);
    if (othersFolderAtFirstStart)
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    QProcessEnvironment variables;
    std::unique_ptr<UnusualHome> unusual;
    if (home == QLatin1String("no locks")) {
        const QString library = PreloadedLibrary::path(QStringLiteral("corvexa_test_nolocks"));
        QVERIFY2(!library.isEmpty(), "the library without locks is not built");
        variables = PreloadedLibrary::environment(library);
        variables.insert(QStringLiteral("CORVEXA_NO_LOCKS_UNDER"), fresh.cacheFolder());
    } else {
        unusual = std::make_unique<UnusualHome>(home == QLatin1String("read-only")      ? UnusualHome::ReadOnly
                                                : home == QLatin1String("cache a file") ? UnusualHome::CacheIsFile
                                                                                          : UnusualHome::Missing);
        MOUNT_OR_SKIP(*unusual);
    }
    const QString shared = QStringLiteral("/dev/shm/corvexa-%1").arg(geteuid());
    std::unique_ptr<PlantedObject> othersFolder;
    if (othersFolderAtFirstStart) {
        othersFolder = std::make_unique<PlantedObject>(shared, PlantedObject::OthersDirectory);
        QVERIFY2(othersFolder->isPlanted(), qPrintable(othersFolder->errorString()));
    }

    const QString projectFolder = m_programDir.filePath(QStringLiteral("Project"));
    QDir(projectFolder).removeRecursively();
    QVERIFY(clearPassMark());
    ProgramInstance first;
    first.addEnvironment(variables);
    QVERIFY(first.start(m_program, m_programDir.path()));
    QVERIFY2(first.waitPastTheGuard(projectFolder), first.told().constData());
    QVERIFY2(!first.told().contains("starting without"), first.told().constData());
    // Its instance lock stands in the user's folder in /dev/shm (beside
    // another user's folder there).
    const QString guardFolder = othersFolderAtFirstStart ? shared + QStringLiteral("-1") : shared;
    QVERIFY2(QFileInfo::exists(sharedObjectFileIn(guardFolder, QStringLiteral("Quorvane0"), 0)), first.told().constData());
    if (othersFolder) {
        QVERIFY2(othersFolder->change().isEmpty(), qPrintable(othersFolder->change()));
        othersFolder.reset();
        QVERIFY(!QFileInfo::exists(shared));
    }

    secondStartIsRefused(first, QString(), variables);
}

void TestSingleInstance::startsThatSeeTheHomeDifferently_data()
{
    QTest::addColumn<UnusualHome::Kind>("firstView");
    QTest::addColumn<UnusualHome::Kind>("secondView");
    QTest::addColumn<int>("othersFolders");       // another user's at the user's names in /dev/shm at the first start
    QTest::addColumn<bool>("othersAtTheSecond");  // still there at the second start (else gone)
    const UnusualHome::Kind usual = UnusualHome::AsUsual;
    QTest::newRow("the first as usual, the second sees the home read-only") << usual << UnusualHome::ReadOnly << 0 << false;
    QTest::newRow("the first as usual, the second sees the home hidden") << usual << UnusualHome::Hidden << 0 << false;
    QTest::newRow("the first as usual, the second's home missing") << usual << UnusualHome::Missing << 0 << false;
    QTest::newRow("the first sees the home read-only, the second as usual") << UnusualHome::ReadOnly << usual << 0 << false;
    QTest::newRow("the first sees the home hidden, the second as usual") << UnusualHome::Hidden << usual << 0 << false;
    QTest::newRow("the first's home missing, the second as usual") << UnusualHome::Missing << usual << 0 << false;
    QTest::newRow("the first as usual, another user's folder in /dev/shm, gone when the second sees the home hidden")
        << usual << UnusualHome::Hidden << 1 << false;
    QTest::newRow("the first as usual, another user's folder in /dev/shm still there when the second sees the home hidden")
        << usual << UnusualHome::Hidden << 1 << true;
    // The first holds its lock in the home alone: the second finds it there,
    // reading a home it cannot write.
    QTest::newRow("the first as usual, every folder in /dev/shm another user's, gone when the second sees the home read-only")
        << usual << UnusualHome::ReadOnly << 4 << false;
}

void TestSingleInstance::startsThatSeeTheHomeDifferently()
{
    QFETCH(UnusualHome::Kind, firstView);
    QFETCH(UnusualHome::Kind, secondView);
    QFETCH(int, othersFolders);
    QFETCH(bool, othersAtTheSecond);
    if (othersFolders > 0)
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    UnusualHome home(UnusualHome::AsUsual);
    MOUNT_OR_SKIP(home);
    const QString shared = QStringLiteral("/dev/shm/corvexa-%1").arg(geteuid());
    std::vector<std::unique_ptr<PlantedObject>> planted;
    for (int n = 0; n < othersFolders; ++n) {
        const QString folder = n == 0 ? shared : shared + QStringLiteral("-%1").arg(n);
        planted.push_back(std::make_unique<PlantedObject>(folder, PlantedObject::OthersDirectory));
        QVERIFY2(planted.back()->isPlanted(), qPrintable(planted.back()->errorString()));
    }

    const QString projectFolder = m_programDir.filePath(QStringLiteral("Project"));
    QDir(projectFolder).removeRecursively();
    QVERIFY(clearPassMark());
    ProgramInstance first;
    first.setOwnMounts(home.viewAs(firstView));
    QVERIFY(first.start(m_program, m_programDir.path()));
    QVERIFY2(first.waitPastTheGuard(projectFolder), first.told().constData());
    QVERIFY2(!first.told().contains("starting without"), first.told().constData());
    // Its instance lock stands in the user's folder in /dev/shm, beside
    // another user's folders there, unless every name is taken.
    if (othersFolders < 4) {
        const QString inMemory = othersFolders == 0 ? shared : shared + QStringLiteral("-%1").arg(othersFolders);
        QVERIFY2(QFileInfo::exists(sharedObjectFileIn(inMemory, QStringLiteral("Quorvane0"), 0)), first.told().constData());
    }
    for (const auto &object : planted)
        QVERIFY2(object->change().isEmpty(), qPrintable(object->change()));
    if (!othersAtTheSecond)
        planted.clear();

    secondStartIsRefused(first, QString(), QProcessEnvironment(), home.viewAs(secondView));
    for (const auto &object : planted)
        QVERIFY2(object->change().isEmpty(), qPrintable(object->change()));
}

// A second start of the program, with the first's mark of its pass taken
// away, is refused and makes no such mark, while the first runs on; both
// end then.
void TestSingleInstance::secondStartIsRefused(ProgramInstance &first, const QString &runtime,
                                              const QProcessEnvironment &variables,
                                              const UnusualHome::Mounts &mounts)
{
    QVERIFY(takeAwayPassMark());
    ProgramInstance second;
    second.addEnvironment(variables);
    second.setOwnMounts(mounts);
    QVERIFY(second.start(m_program, m_programDir.path(), runtime));
    QVERIFY2(second.waitRefused(), second.told().constData());
    QVERIFY(!QFileInfo::exists(passMark()));
    QCOMPARE(first.state(), QProcess::Running);

    for (QProcess *p : {static_cast<QProcess *>(&second), static_cast<QProcess *>(&first)}) {
        p->kill();
        QVERIFY(p->waitForFinished(10000));
    }
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
