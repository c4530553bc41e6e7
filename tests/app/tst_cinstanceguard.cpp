// The single-instance guard on its own keys: the first start passes with
// sequence number 0, later starts are refused and grow the sequence run, a
// start after kill -9 of the running instance passes, a refused start that
// still holds the block keeps refusing others, what earlier runs or other
// programs left under the keys blocks nothing, changes of user in a row
// leave nothing behind, and a full file system still lets the guard work.
// Where the home cannot hold the guard's folder, the guard stands in the
// user's folder in /dev/shm, and a second start is refused, also where
// another user's folder stood there at the first start and is gone at the
// second; only where every folder there is another user's does the start
// go on without a guard, saying so.
//
// The program run with "hold-guard <sequence key> <lock key>" takes the guard,
// prints "ready" (or "refused") and waits to be killed. Run with
// "change-user <sequence key> <lock key>" it takes the guard and prints
// "ready" (or "refused"); a line on its input lets the guard go as a change
// of user does, prints "released" and ends a moment later, as the old
// instance does while the next one starts.

#include "app/cinstanceguard.h"
#include "freshsharedmemory.h"
#include "helperprocess.h"
#include "plantedobject.h"
#include "plantedqtsemaphore.h"
#include "scopedvariable.h"
#include "sharedobjectfile.h"
#include "sharedmemoryondisk.h"
#include "unusualhome.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

Q_DECLARE_METATYPE(UnusualHome::Kind)

class TestCInstanceGuard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstInstancePasses();
    void laterStartsAreRefusedAndGrowTheRun();
    void fullRunIsNotWrittenFurther();
    void instanceLockRefusesOnItsOwn();
    void endedInstanceFreesTheKeys();
    void startAfterKillPasses();
    void refusedStartStillHoldingRefusesOthers();
    void leftoversDoNotBlock_data();
    void leftoversDoNotBlock();
    void changesOfUserInARowLeaveNothing();
    void fullFileSystemStillGuards();
    void guardWhereTheHomeCannotHoldIt_data();
    void guardWhereTheHomeCannotHoldIt();

private:
    QByteArray sequenceBytes() const;
    QStringList lockCopiesInMemory() const;
    bool startHolder(QProcess &child, const char *mode = "hold-guard");
    static bool readLine(QProcess &child, QByteArray *line);

    QString m_seqKey;
    QString m_lockKey;
    int m_round = 0;
};

void TestCInstanceGuard::init()
{
    // Keys of their own per test function and process, so parallel tests never meet.
    ++m_round;
    const QString tag = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(m_round);
    m_seqKey = QStringLiteral("tstSeq_") + tag;
    m_lockKey = QStringLiteral("tstLock_") + tag + QStringLiteral("_%1");
}

// The instance lock of number 0 under its names in the user's folders in /dev/shm.
QStringList TestCInstanceGuard::lockCopiesInMemory() const
{
    QStringList copies;
    for (const QString &folder : SharedMemoryFolders::inMemoryGuardFolders()) {
        for (int name = 0; name < CNamedSharedMemory::kSlots; ++name) {
            const QString copy = sharedObjectFileIn(folder, m_lockKey.arg(0), name);
            if (QFileInfo::exists(copy))
                copies << copy;
        }
    }
    return copies;
}

// The sequence block as another process sees it (empty when its name is gone).
QByteArray TestCInstanceGuard::sequenceBytes() const
{
    QFile block(guardObjectFile(m_seqKey));
    if (!block.open(QIODevice::ReadOnly))
        return QByteArray();
    return block.readAll().left(CInstanceGuard::SequenceBlockSize);
}

bool TestCInstanceGuard::readLine(QProcess &child, QByteArray *line)
{
    QDeadlineTimer deadline(30000);
    while (!child.canReadLine()) {
        if (deadline.hasExpired() || !child.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    *line = child.readLine().trimmed();
    return true;
}

bool TestCInstanceGuard::startHolder(QProcess &child, const char *mode)
{
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(mode), m_seqKey, m_lockKey});
    if (!child.waitForStarted(10000))
        return false;
    QByteArray line;
    return readLine(child, &line) && line == "ready";
}

static void killAndWait(QProcess &child)
{
    child.kill();   // SIGKILL: the child gets no chance to detach
    QVERIFY(child.waitForFinished(10000));
}

void TestCInstanceGuard::firstInstancePasses()
{
    CInstanceGuard guard(m_seqKey, m_lockKey);
    QVERIFY(guard.runSequenceGuard());
    QCOMPARE(guard.instanceSeq(), 0);
    QVERIFY(guard.takeInstanceLock());

    const QByteArray bytes = sequenceBytes();
    QCOMPARE(bytes.size(), CInstanceGuard::SequenceBlockSize);
    QCOMPARE(int(quint8(bytes.at(0))), 1);
    QCOMPARE(bytes.mid(1), QByteArray(CInstanceGuard::SequenceBlockSize - 1, '\0'));

    QCOMPARE(QFileInfo(guardObjectFile(m_lockKey.arg(0))).size(), 1);
}

void TestCInstanceGuard::laterStartsAreRefusedAndGrowTheRun()
{
    CInstanceGuard first(m_seqKey, m_lockKey);
    QVERIFY(first.runSequenceGuard());
    QVERIFY(first.takeInstanceLock());

    CInstanceGuard second(m_seqKey, m_lockKey);
    QVERIFY(!second.runSequenceGuard());
    QByteArray bytes = sequenceBytes();
    QCOMPARE(int(quint8(bytes.at(0))), 1);
    QCOMPARE(int(quint8(bytes.at(1))), 1);
    QCOMPARE(int(quint8(bytes.at(2))), 0);

    {
        CInstanceGuard third(m_seqKey, m_lockKey);
        QVERIFY(!third.runSequenceGuard());
    }
    // A refused start that has ended leaves its byte behind; the next one goes on from there.
    CInstanceGuard fourth(m_seqKey, m_lockKey);
    QVERIFY(!fourth.runSequenceGuard());
    bytes = sequenceBytes();
    QCOMPARE(int(quint8(bytes.at(2))), 2);
    QCOMPARE(int(quint8(bytes.at(3))), 3);
    QCOMPARE(int(quint8(bytes.at(4))), 0);
}

void TestCInstanceGuard::fullRunIsNotWrittenFurther()
{
    CInstanceGuard first(m_seqKey, m_lockKey);
    QVERIFY(first.runSequenceGuard());
    const int later = CInstanceGuard::SequenceBlockSize + 3;
    for (int i = 0; i < later; ++i) {
        CInstanceGuard refused(m_seqKey, m_lockKey);
        QVERIFY2(!refused.runSequenceGuard(), qPrintable(QString::number(i)));
    }
    const QByteArray bytes = sequenceBytes();
    QCOMPARE(int(quint8(bytes.at(0))), 1);
    for (int i = 1; i < CInstanceGuard::SequenceBlockSize; ++i)
        QCOMPARE(int(quint8(bytes.at(i))), i);
}

void TestCInstanceGuard::instanceLockRefusesOnItsOwn()
{
    CInstanceGuard first(m_seqKey, m_lockKey);
    QVERIFY(first.runSequenceGuard());
    QVERIFY(first.takeInstanceLock());

    // A start whose sequence block is another one still meets the lock of number 0.
    CInstanceGuard other(m_seqKey + QStringLiteral("_other"), m_lockKey);
    QVERIFY(other.runSequenceGuard());
    QCOMPARE(other.instanceSeq(), 0);
    QVERIFY(!other.takeInstanceLock());
}

void TestCInstanceGuard::endedInstanceFreesTheKeys()
{
    {
        CInstanceGuard first(m_seqKey, m_lockKey);
        QVERIFY(first.runSequenceGuard());
        QVERIFY(first.takeInstanceLock());
        CInstanceGuard refused(m_seqKey, m_lockKey);
        QVERIFY(!refused.runSequenceGuard());
    }
    QVERIFY(sequenceBytes().isEmpty());
    QVERIFY(!QFileInfo::exists(guardObjectFile(m_lockKey.arg(0))));
    // Nor does the lock's copy in the user's folder in /dev/shm.
    QCOMPARE(lockCopiesInMemory(), QStringList());

    CInstanceGuard next(m_seqKey, m_lockKey);
    QVERIFY(next.runSequenceGuard());
    QVERIFY(next.takeInstanceLock());
    QCOMPARE(int(quint8(sequenceBytes().at(1))), 0);
}

void TestCInstanceGuard::startAfterKillPasses()
{
    HelperProcess holder;
    QVERIFY(startHolder(holder));

    {
        CInstanceGuard whileRunning(m_seqKey, m_lockKey);
        QVERIFY(!whileRunning.runSequenceGuard());
    }
    killAndWait(holder);

    CInstanceGuard next(m_seqKey, m_lockKey);
    QVERIFY(next.runSequenceGuard());
    QVERIFY(next.takeInstanceLock());
    const QByteArray bytes = sequenceBytes();
    QCOMPARE(int(quint8(bytes.at(0))), 1);
    QCOMPARE(int(quint8(bytes.at(1))), 0);   // a fresh block, not the killed one's
}

void TestCInstanceGuard::refusedStartStillHoldingRefusesOthers()
{
    HelperProcess holder;
    QVERIFY(startHolder(holder));

    auto refused = std::make_unique<CInstanceGuard>(m_seqKey, m_lockKey);
    QVERIFY(!refused->runSequenceGuard());
    killAndWait(holder);

    {
        CInstanceGuard meanwhile(m_seqKey, m_lockKey);
        QVERIFY(!meanwhile.runSequenceGuard());
    }
    refused.reset();   // the refused start's message is closed

    CInstanceGuard next(m_seqKey, m_lockKey);
    QVERIFY(next.runSequenceGuard());
    QVERIFY(next.takeInstanceLock());
}

// What an earlier run or another program left under the keys: a block of a
// killed instance (its run still says "running"), an object of another
// size, and System V semaphores at 0 on the key files through which Qt's
// keyed shared memory would lock these keys (left so by a race, they outlive
// every process). None holds the start up or refuses it.
void TestCInstanceGuard::leftoversDoNotBlock_data()
{
    QTest::addColumn<QByteArray>("sequenceLeft");   // written under the sequence key; none when empty
    QTest::addColumn<QByteArray>("lockLeft");       // written under the lock key of number 0
    QTest::addColumn<bool>("plantQtSemaphores");

    QTest::newRow("killed instance") << QByteArray("\x01\x01\x02", 3) << QByteArray(1, '\0') << false;
    QTest::newRow("objects of another size") << QByteArray("abc") << QByteArray(4096, 'x') << false;
    QTest::newRow("empty objects") << QByteArray() << QByteArray() << false;
    QTest::newRow("qt semaphores at 0") << QByteArray() << QByteArray() << true;
    QTest::newRow("all at once") << QByteArray("\x01\x01", 2) << QByteArray(1, '\0') << true;
}

void TestCInstanceGuard::leftoversDoNotBlock()
{
    QFETCH(QByteArray, sequenceLeft);
    QFETCH(QByteArray, lockLeft);
    QFETCH(bool, plantQtSemaphores);

    const QString lockKey = m_lockKey.arg(0);
    for (const auto &left : {qMakePair(m_seqKey, sequenceLeft), qMakePair(lockKey, lockLeft)})
        QVERIFY(plantOwnObject(guardObjectFile(left.first), left.second));
    std::unique_ptr<PlantedQtSemaphore> seqSemaphore;
    std::unique_ptr<PlantedQtSemaphore> lockSemaphore;
    if (plantQtSemaphores) {
        seqSemaphore = std::make_unique<PlantedQtSemaphore>(m_seqKey);
        lockSemaphore = std::make_unique<PlantedQtSemaphore>(lockKey);
        QVERIFY2(seqSemaphore->isPlanted(), qPrintable(seqSemaphore->errorString()));
        QVERIFY2(lockSemaphore->isPlanted(), qPrintable(lockSemaphore->errorString()));
    }

    QElapsedTimer clock;
    clock.start();
    {
        CInstanceGuard guard(m_seqKey, m_lockKey);
        QVERIFY(guard.runSequenceGuard());
        QCOMPARE(guard.instanceSeq(), 0);
        QVERIFY(guard.takeInstanceLock());
        QByteArray fresh(CInstanceGuard::SequenceBlockSize, '\0');
        fresh[0] = 1;
        QCOMPARE(sequenceBytes(), fresh);

        // The second instance is still refused.
        CInstanceGuard second(m_seqKey, m_lockKey);
        QVERIFY(!second.runSequenceGuard());
    }
    // Nothing here waits: no lock was left to wait on.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!QFileInfo::exists(guardObjectFile(m_seqKey)));
    QVERIFY(!QFileInfo::exists(guardObjectFile(lockKey)));
}

// As the change of user does it, 200 times: the running instance lets its
// guard go, the next one starts while the old one is still ending, passes
// the guard, and a start beside it is refused. Afterwards no object of the
// guard is left, and nothing went through Qt's keyed shared memory (whose
// key files would stand in the temporary folder).
void TestCInstanceGuard::changesOfUserInARowLeaveNothing()
{
    constexpr int kChanges = 200;
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const ScopedVariable temporaryFolder("TMPDIR", QFile::encodeName(temporary.path()));

    auto running = std::make_unique<HelperProcess>();
    QVERIFY(startHolder(*running, "change-user"));
    for (int change = 1; change <= kChanges; ++change) {
        {
            CInstanceGuard beside(m_seqKey, m_lockKey);
            QVERIFY2(!beside.runSequenceGuard(), qPrintable(QString::number(change)));
        }
        running->write("leave\n");
        QByteArray line;
        QVERIFY2(readLine(*running, &line) && line == "released", qPrintable(QString::number(change)));
        auto next = std::make_unique<HelperProcess>();
        QVERIFY2(startHolder(*next, "change-user"), qPrintable(QStringLiteral("change %1 was refused").arg(change)));
        QVERIFY(running->waitForFinished(10000));
        QCOMPARE(running->exitCode(), 0);
        running = std::move(next);
    }
    running->write("leave\n");
    QVERIFY(running->waitForFinished(10000));

    QVERIFY(!QFileInfo::exists(guardObjectFile(m_seqKey)));
    QVERIFY(!QFileInfo::exists(guardObjectFile(m_lockKey.arg(0))));
    const QStringList qtKeyFiles = QDir(temporary.path()).entryList({QStringLiteral("qipc_*")}, QDir::Files);
    QVERIFY2(qtKeyFiles.isEmpty(), qPrintable(qtKeyFiles.join(QLatin1Char(' '))));
}

// No room left where the blocks live: the guard cannot size its blocks, says
// so, and still lets the first start pass and refuses the second (the
// instance lock needs no room); nothing writes into memory the file system
// could not give.
void TestCInstanceGuard::fullFileSystemStillGuards()
{
    SHARED_MEMORY_ON_SMALL_DISK(objects, SharedMemoryPlace::Guard);
    QVERIFY(objects.disk().fill());

    CInstanceGuard first(m_seqKey, m_lockKey);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^sequence block: reserve .*")));
    QVERIFY(first.runSequenceGuard());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^instance lock: reserve .*")));
    QVERIFY(first.takeInstanceLock());

    CInstanceGuard second(m_seqKey, m_lockKey);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^sequence block: reserve .*")));
    second.runSequenceGuard();
    QVERIFY(!second.takeInstanceLock());
}

void TestCInstanceGuard::guardWhereTheHomeCannotHoldIt_data()
{
    QTest::addColumn<UnusualHome::Kind>("home");
    QTest::addColumn<QString>("shared");   // what another user has in /dev/shm at the first start
    QTest::newRow("the home read-only") << UnusualHome::ReadOnly << "";
    QTest::newRow("the home's .cache a plain file") << UnusualHome::CacheIsFile << "";
    QTest::newRow("the home in passwd missing") << UnusualHome::Missing << "";
    QTest::newRow("the home read-only, another user's folder in /dev/shm, gone at the second start")
        << UnusualHome::ReadOnly << "the user's folder";
    QTest::newRow("the home missing, another user's folder in /dev/shm, gone at the second start")
        << UnusualHome::Missing << "the user's folder";
    QTest::newRow("the home read-only, every folder of the guard's in /dev/shm another user's")
        << UnusualHome::ReadOnly << "every folder";
}

void TestCInstanceGuard::guardWhereTheHomeCannotHoldIt()
{
    QFETCH(UnusualHome::Kind, home);
    QFETCH(QString, shared);
    if (!shared.isEmpty())
        SKIP_UNLESS_OTHER_USER();
    FRESH_SHARED_MEMORY(fresh);
    UnusualHome unusual(home);
    MOUNT_OR_SKIP(unusual);
    const QString userFolder = QStringLiteral("/dev/shm/corvexa-%1").arg(geteuid());
    std::vector<std::unique_ptr<PlantedObject>> planted;
    const int others = shared == QLatin1String("every folder") ? 4 : shared.isEmpty() ? 0 : 1;
    for (int n = 0; n < others; ++n) {
        const QString folder = n == 0 ? userFolder : userFolder + QStringLiteral("-%1").arg(n);
        planted.push_back(std::make_unique<PlantedObject>(folder, PlantedObject::OthersDirectory));
        QVERIFY2(planted.back()->isPlanted(), qPrintable(planted.back()->errorString()));
    }

    CInstanceGuard first(m_seqKey, m_lockKey);
    if (others == 4) {
        // No folder of the user's own anywhere: no running instance can be
        // known, so the start goes on, and says so.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^sequence block: no folder can hold it")));
        QVERIFY(first.runSequenceGuard());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^instance lock: .*\\(starting without it\\)$")));
        QVERIFY(first.takeInstanceLock());
        for (const auto &object : planted)
            QVERIFY2(object->change().isEmpty(), qPrintable(object->change()));
        return;
    }
    QVERIFY(first.runSequenceGuard());
    QVERIFY(first.takeInstanceLock());
    const QString settled = others == 0 ? userFolder : userFolder + QStringLiteral("-1");
    QVERIFY(QFileInfo::exists(sharedObjectFileIn(settled, m_lockKey.arg(0), 0)));
    QVERIFY(QFileInfo::exists(sharedObjectFileIn(settled, m_seqKey, 0)));
    for (const auto &object : planted)
        QVERIFY2(object->change().isEmpty(), qPrintable(object->change()));
    planted.clear();

    // The second start finds the user's folder free now, and the running
    // instance in the folder beside it.
    CInstanceGuard second(m_seqKey, m_lockKey);
    const bool passed = second.runSequenceGuard() && second.takeInstanceLock();
    QVERIFY(!passed);
    if (others == 1)   // what the refused start took there is gone
        QVERIFY(!QFileInfo::exists(sharedObjectFileIn(userFolder, m_lockKey.arg(0), 0)));
}

static int holdGuard(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CInstanceGuard guard(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const bool passed = guard.runSequenceGuard() && guard.takeInstanceLock();
    std::printf("%s\n", passed ? "ready" : "refused");
    std::fflush(stdout);
    return app.exec();
}

// Ends a moment after letting the guard go, so the next instance starts
// while this one is still ending.
static int changeUser(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CInstanceGuard guard(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const bool passed = guard.runSequenceGuard() && guard.takeInstanceLock();
    std::printf("%s\n", passed ? "ready" : "refused");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        input.setEnabled(false);
        guard.release();
        std::printf("released\n");
        std::fflush(stdout);
        QTimer::singleShot(30, &app, &QCoreApplication::quit);
    });
    return app.exec();
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "hold-guard") == 0)
        return holdGuard(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "change-user") == 0)
        return changeUser(argc, argv);
    QCoreApplication app(argc, argv);
    TestCInstanceGuard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cinstanceguard.moc"
