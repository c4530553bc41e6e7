// The frame segment between stand-in decoders and the preview's reader.
// Writers (copies of this program) create the segment under one key, write
// numbered frames whose bytes follow from their number, and end normally or
// are killed at any moment, also in the middle of a frame. A reader (another
// copy, which starts no process, as the preview's frame tick starts none)
// attaches, reads and lets go as fast as it can: no attempt may wait, and no
// frame it reads may be torn. Beside it, a segment nobody made ready, an
// object of the user's that is no segment under the name and System V
// semaphores at 0 on Qt's key files for the key hold no reader up.
//
// The program run with "--write-frames <key> <frames>" is a stand-in writer:
// it writes that many frames (0: until it is killed) and ends normally; with
// -1 it writes one frame and stops for good half-way through the second,
// holding the lock. Run with "--read-frames <key> <attempts>" it reads until
// it has made that many attempts and a line (or the end) has come on its
// input, then prints what it saw as one line.

#include "helper_decoders.h"
#include "helperprocess.h"
#include "plantedqtsemaphore.h"
#include "sharedobjectfile.h"

#include "preview/kestrun/framelayout.h"
#include "preview/kestrun/framesegment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QUuid>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

using TestFrames::frameByte;
using TestFrames::kHeight;
using TestFrames::kStride;
using TestFrames::kWidth;
constexpr qint64 kFrameBytes = TestFrames::kSegmentBytes;

// What the reader saw.
struct ReadCounts {
    qint64 attempts = 0;
    qint64 attached = 0;
    qint64 framesChecked = 0;
    qint64 torn = 0;
    qint64 longestAttemptUs = 0;
    qint64 longestAsleepUs = 0;
    qint64 waits = 0;   // attempts during which the reader slept longer than the limit
    QString firstTear;
};

// Nanoseconds the calling thread has run and waited to run; what else
// passes while it makes an attempt, it spent asleep: waiting. A busy machine
// only adds to the time it waits to run.
class ThreadClock
{
public:
    ThreadClock()
    {
        const QByteArray path = "/proc/self/task/" + QByteArray::number(qint64(gettid())) + "/schedstat";
        m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    ~ThreadClock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isValid() const { return m_fd >= 0; }
    // Running plus waiting to run, in nanoseconds.
    qint64 busyNs() const
    {
        char text[128] = {};
        const ssize_t got = pread(m_fd, text, sizeof text - 1, 0);
        if (got <= 0)
            return 0;
        const QList<QByteArray> fields = QByteArray(text, int(got)).split(' ');
        return fields.value(0).toLongLong() + fields.value(1).toLongLong();
    }

private:
    int m_fd = -1;
};

// One attempt as the preview's frame tick makes it: attach, lock without
// waiting, read the frame, let go.
void readOnce(const QString &key, ReadCounts &counts)
{
    FrameSegment segment(key);
    if (!segment.attach())
        return;
    ++counts.attached;
    if (segment.isRetired() || !segment.tryLock())
        return;
    const uchar *area = segment.frame();
    qint32 header[3] = {};
    std::memcpy(header, area, sizeof header);
    if (header[0] != 0 || header[1] != 0) {
        ++counts.framesChecked;
        bool whole = header[0] == kWidth && header[1] == kHeight;
        int firstBad = -1;
        for (int i = 0; whole && i < kHeight * kStride; ++i) {
            if (area[FrameLayout::kPixelOffset + i] != frameByte(header[2], i)) {
                whole = false;
                firstBad = i;
            }
        }
        if (!whole) {
            if (counts.torn++ == 0)
                counts.firstTear = QStringLiteral("frame %1 (%2 x %3), byte %4")
                                       .arg(header[2]).arg(header[0]).arg(header[1]).arg(firstBad);
        }
    }
    segment.unlock();
}

} // namespace

class TestFrameSegment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writersEndingAnyMomentNeverHoldTheReader();
    void leftoversUnderTheNameHoldNoReaderUp_data();
    void leftoversUnderTheNameHoldNoReaderUp();
    void killedWriterLeavesNoLockBehind();

private:
    bool startWriter(HelperProcess &writer, const QString &key, int frames);
};

void TestFrameSegment::initTestCase()
{
    QCOMPARE(kFrameBytes, qint64(12 + kHeight * 192));
}

bool TestFrameSegment::startWriter(HelperProcess &writer, const QString &key, int frames)
{
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.setReadChannel(QProcess::StandardOutput);
    writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--write-frames"), key, QString::number(frames)});
    return writer.waitForStarted(10000);
}

// The reader's side: attempts until told to stop, then one line of figures.
int readFrames(const QString &key, qint64 attempts)
{
    constexpr qint64 kWaitLimitNs = 100 * 1000 * 1000;
    const ThreadClock thread;
    if (!thread.isValid())
        return 2;
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    bool told = false;
    ReadCounts counts;
    QElapsedTimer clock;
    while (!(told && counts.attempts >= attempts)) {
        const qint64 busyBefore = thread.busyNs();
        clock.start();
        readOnce(key, counts);
        const qint64 wallNs = clock.nsecsElapsed();
        const qint64 asleepNs = wallNs - (thread.busyNs() - busyBefore);
        ++counts.attempts;
        counts.longestAttemptUs = qMax(counts.longestAttemptUs, wallNs / 1000);
        counts.longestAsleepUs = qMax(counts.longestAsleepUs, asleepNs / 1000);
        if (asleepNs > kWaitLimitNs)
            ++counts.waits;
        if (counts.attempts % 512 == 0) {
            char line[16];
            const ssize_t got = read(STDIN_FILENO, line, sizeof line);
            told = told || got >= 0;   // a line, or the end of the input
        }
    }
    std::printf("RESULT %lld %lld %lld %lld %lld %lld %lld %s\n", qlonglong(counts.attempts),
                qlonglong(counts.attached), qlonglong(counts.framesChecked), qlonglong(counts.torn),
                qlonglong(counts.longestAttemptUs), qlonglong(counts.longestAsleepUs), qlonglong(counts.waits),
                counts.firstTear.isEmpty() ? "-" : qPrintable(counts.firstTear.replace(QLatin1Char(' '), QLatin1Char('_'))));
    std::fflush(stdout);
    return 0;
}

void TestFrameSegment::writersEndingAnyMomentNeverHoldTheReader()
{
    constexpr qint64 kAttempts = 200000;
    constexpr int kKillsAtLeast = 10;
    constexpr int kNormalEndsAtLeast = 10;
    const QString key = QStringLiteral("rtsp://127.0.0.1:6868/stress-") + QUuid::createUuid().toString(QUuid::Id128);

    HelperProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--read-frames"), key, QString::number(kAttempts)});
    QVERIFY(reader.waitForStarted(10000));

    int kills = 0;
    int normalEnds = 0;
    bool told = false;
    QRandomGenerator random(20261215);
    // Each writer starts while the one before still runs (as a decoder that
    // is restarted), so the name is taken over from a live writer too; the
    // one before is then killed or left to end normally.
    std::unique_ptr<HelperProcess> before;
    bool killBefore = false;
    const auto endBefore = [&]() -> bool {
        if (!before)
            return true;
        if (killBefore)
            before->kill();
        if (before->state() != QProcess::NotRunning && !before->waitForFinished(30000))
            return false;
        if (killBefore) {
            ++kills;
        } else {
            if (before->exitStatus() != QProcess::NormalExit || before->exitCode() != 0)
                return false;
            ++normalEnds;
        }
        before.reset();
        return true;
    };
    while (reader.state() == QProcess::Running) {
        if (!told && kills >= kKillsAtLeast && normalEnds >= kNormalEndsAtLeast) {
            reader.write("stop\n");
            told = true;
        }
        const bool kill = random.bounded(2) == 0;
        auto writer = std::make_unique<HelperProcess>();
        QVERIFY(startWriter(*writer, key, kill ? 0 : 10 + int(random.bounded(150))));
        QTest::qWait(int(random.bounded(30)));
        QVERIFY(endBefore());
        before = std::move(writer);
        killBefore = kill;
        QTest::qWait(10 + int(random.bounded(150)));
    }
    QVERIFY(endBefore());
    QVERIFY(reader.state() == QProcess::NotRunning || reader.waitForFinished(10000));
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader.exitCode(), 0);
    const QList<QByteArray> figures = reader.readAllStandardOutput().trimmed().split(' ');
    QCOMPARE(figures.size(), 9);
    QCOMPARE(figures.at(0), QByteArray("RESULT"));
    const qint64 attempts = figures.at(1).toLongLong();
    const qint64 checked = figures.at(3).toLongLong();
    const qint64 torn = figures.at(4).toLongLong();
    const qint64 waits = figures.at(7).toLongLong();
    qInfo().noquote() << QStringLiteral("%1 attempts, %2 attached, %3 frames checked, longest attempt %4 us "
                                        "(asleep %5 us), %6 writers killed, %7 ended normally")
                             .arg(attempts).arg(QString::fromLatin1(figures.at(2))).arg(checked)
                             .arg(QString::fromLatin1(figures.at(5)), QString::fromLatin1(figures.at(6)))
                             .arg(kills).arg(normalEnds);
    QVERIFY(attempts >= kAttempts);
    QCOMPARE(waits, qint64(0));
    QVERIFY2(torn == 0, qPrintable(QStringLiteral("%1 torn frames, the first %2").arg(torn).arg(QString::fromLatin1(figures.at(8)))));
    QVERIFY2(checked >= 100, qPrintable(QString::number(checked)));
    QFile::remove(sharedObjectFile(key));
}

void TestFrameSegment::leftoversUnderTheNameHoldNoReaderUp_data()
{
    QTest::addColumn<QByteArray>("left");   // written under the name; none when empty
    QTest::addColumn<bool>("plantQtSemaphore");
    QTest::newRow("never made ready") << QByteArray(FrameSegment::kControlBytes + 64, '\0') << false;
    QTest::newRow("not a segment") << QByteArray("not a frame segment") << false;
    QTest::newRow("qt semaphore at 0 on the key") << QByteArray() << true;
}

// The reader skips them without waiting; a writer that comes takes the name
// over and the reader then shows its frames.
void TestFrameSegment::leftoversUnderTheNameHoldNoReaderUp()
{
    QFETCH(QByteArray, left);
    QFETCH(bool, plantQtSemaphore);
    const QString key = QStringLiteral("rtsp://127.0.0.1:6868/left-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!left.isEmpty())
        QVERIFY(plantOwnObject(sharedObjectFile(key), left));
    std::unique_ptr<PlantedQtSemaphore> planted;
    if (plantQtSemaphore) {
        planted = std::make_unique<PlantedQtSemaphore>(key);
        QVERIFY2(planted->isPlanted(), qPrintable(planted->errorString()));
    }

    QElapsedTimer clock;
    clock.start();
    FrameSegment reader(key);
    for (int i = 0; i < 100; ++i)
        QVERIFY(!reader.attach());
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

    HelperProcess writer;
    QVERIFY(startWriter(writer, key, 0));
    QTRY_VERIFY_WITH_TIMEOUT(reader.attach(), 10000);
    const qint64 writerPid = writer.processId();
    QCOMPARE(reader.writerPid(), writerPid);
    ReadCounts counts;
    QTRY_VERIFY_WITH_TIMEOUT((readOnce(key, counts), counts.framesChecked > 0), 10000);
    QCOMPARE(counts.torn, qint64(0));
    reader.detach();
    writer.kill();
    writer.waitForFinished(10000);
    QVERIFY(FrameSegment::removeLeftBy(key, writerPid));
}

// A writer killed while it holds the frame lock, half-way through a frame:
// the reader gets the lock at once and finds that frame cleared, and the
// lock works as before.
void TestFrameSegment::killedWriterLeavesNoLockBehind()
{
    const QString key = QStringLiteral("rtsp://127.0.0.1:6868/killed-") + QUuid::createUuid().toString(QUuid::Id128);
    HelperProcess writer;
    QVERIFY(startWriter(writer, key, -1));
    QTRY_VERIFY_WITH_TIMEOUT(writer.canReadLine(), 10000);
    QCOMPARE(writer.readLine().trimmed(), QByteArray("inside"));
    const qint64 writerPid = writer.processId();
    FrameSegment reader(key);
    QVERIFY(reader.attach());
    QCOMPARE(reader.writerPid(), writerPid);
    QVERIFY(!reader.tryLock());
    writer.kill();
    QVERIFY(writer.waitForFinished(10000));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(reader.tryLock());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    qint32 header[3] = {-1, -1, -1};
    std::memcpy(header, reader.frame(), sizeof header);
    QCOMPARE(header[0], 0);
    QCOMPARE(header[1], 0);
    QCOMPARE(header[2], 2);
    reader.unlock();
    QVERIFY(reader.lock(1000));
    reader.unlock();

    // The one that finds it left standing removes it, as the preview does
    // for the decoder it stopped.
    QVERIFY(!FrameSegment::removeLeftBy(key, writerPid + 1));
    QVERIFY(FrameSegment::removeLeftBy(key, writerPid));
    QVERIFY(reader.isRetired());
    QVERIFY(!QFile::exists(sharedObjectFile(key)));
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--write-frames") == 0)
        return TestFrames::write(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    if (argc == 4 && qstrcmp(argv[1], "--read-frames") == 0)
        return readFrames(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    QCoreApplication app(argc, argv);
    TestFrameSegment test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_framesegment.moc"
