// The single-instance guard on its own keys: the first start passes with
// sequence number 0, later starts are refused and grow the sequence run, a
// start after kill -9 of the running instance passes, and a refused start
// that still holds the block keeps refusing others.
//
// The program run with "hold-guard <sequence key> <lock key>" takes the guard,
// prints "ready" (or "refused") and waits to be killed.

#include "app/cinstanceguard.h"
#include "helperprocess.h"

#include <QFile>
#include <QSharedMemory>
#include <QtTest>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <memory>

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
    void staleSegmentWithoutItsKeyFilePasses();

private:
    QByteArray sequenceBytes() const;
    bool startHolder(QProcess &child);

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

// The sequence block as another process sees it (empty when nobody holds it).
QByteArray TestCInstanceGuard::sequenceBytes() const
{
    QSharedMemory block(m_seqKey);
    if (!block.attach(QSharedMemory::ReadOnly))
        return QByteArray();
    block.lock();
    const QByteArray bytes(static_cast<const char *>(block.constData()), block.size());
    block.unlock();
    return bytes.left(CInstanceGuard::SequenceBlockSize);
}

bool TestCInstanceGuard::startHolder(QProcess &child)
{
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("hold-guard"), m_seqKey, m_lockKey});
    if (!child.waitForStarted(10000))
        return false;
    QDeadlineTimer deadline(30000);
    while (!child.canReadLine()) {
        if (deadline.hasExpired() || !child.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return child.readLine().trimmed() == "ready";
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

    QSharedMemory lock(m_lockKey.arg(0));
    QVERIFY(lock.attach(QSharedMemory::ReadOnly));
    QCOMPARE(lock.size() >= 1, true);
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

// A segment nobody holds can stand under the key while the key file is
// missing: the temporary folder was emptied after a crash, or a stale
// segment of another program has the key that the new key file gets. The
// file system gives a new file the inode just freed, so the key file made by
// the guard comes back with the key of the segment made here (the key file
// of the block's lock is made first, so that it does not take that inode).
void TestCInstanceGuard::staleSegmentWithoutItsKeyFilePasses()
{
    const QString keyPath = QSharedMemory(m_seqKey).nativeKey();
    const QByteArray keyFile = QFile::encodeName(keyPath);
    QString lockPath = keyPath;
    lockPath.replace(QStringLiteral("qipc_sharedmemory_"), QStringLiteral("qipc_systemsem_"));
    for (const QString &path : {lockPath, keyPath}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const key_t key = ftok(keyFile.constData(), 'Q');
    QVERIFY(key != -1);
    const int id = shmget(key, CInstanceGuard::SequenceBlockSize, 0600 | IPC_CREAT | IPC_EXCL);
    QVERIFY(id != -1);
    auto *bytes = static_cast<unsigned char *>(shmat(id, nullptr, 0));
    QVERIFY(bytes != reinterpret_cast<unsigned char *>(-1));
    bytes[0] = 1;   // as a killed first instance left it
    shmdt(bytes);
    QVERIFY(QFile::remove(keyPath));

    CInstanceGuard guard(m_seqKey, m_lockKey);
    const bool passed = guard.runSequenceGuard();
    const bool sameKey = ftok(keyFile.constData(), 'Q') == key;
    shmctl(id, IPC_RMID, nullptr);   // gone already when the guard replaced it
    if (!sameKey)
        QSKIP("the key file came back with another inode, so no segment stood under its key");
    QVERIFY(passed);
    QCOMPARE(guard.instanceSeq(), 0);
    QVERIFY(guard.takeInstanceLock());
    QCOMPARE(int(quint8(sequenceBytes().at(1))), 0);   // a fresh block
    QFile::remove(lockPath);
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

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "hold-guard") == 0)
        return holdGuard(argc, argv);
    QCoreApplication app(argc, argv);
    TestCInstanceGuard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cinstanceguard.moc"
