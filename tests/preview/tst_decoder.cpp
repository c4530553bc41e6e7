// The decoder program on its own: the frame segment it writes (size, header,
// row padding, pixel order), a segment left behind or still held by a reader,
// its end with the program that started it, and a file system with no room
// for its segment.

#include "helper_decoders.h"
#include "helperprocess.h"
#include "sharedmemoryondisk.h"

#include "preview/kestrun/framesegment.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// Pixel bytes that differ from one byte to the next, so a shifted row shows.
QByteArray testPixels(const QSize &size)
{
    QByteArray pixels(size.width() * size.height() * 3, Qt::Uninitialized);
    for (int i = 0; i < pixels.size(); ++i)
        pixels[i] = char((i * 37 + 11) & 0xff);
    return pixels;
}

// Row y of the picture as the segment must hold it (without the padding).
QByteArray rowOf(const QByteArray &pixels, const QSize &size, int y)
{
    return pixels.mid(y * size.width() * 3, size.width() * 3);
}

bool startDecoder(QProcess &process, const QString &key)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(builtDecoder(), {key, QStringLiteral("0")});
    return process.waitForStarted(5000);
}

bool endDecoder(QProcess &process)
{
    process.terminate();
    return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

} // namespace

class TestDecoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameLayout_data();
    void frameLayout();
    void heldSegment_data();
    void heldSegment();
    void segmentOfKilledDecoderIsTakenOver();
    void endsWithItsStarter();
    void fullFileSystemIsToldOnceAndOutlived();

private:
    QTemporaryDir m_dir;
};

void TestDecoder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(builtDecoder()), qPrintable(builtDecoder()));
}

void TestDecoder::frameLayout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("segmentBytes");
    // Rows are width × 3 bytes rounded up to a multiple of 4.
    QTest::newRow("5 x 2: stride 15 padded to 16") << QSize(5, 2) << 12 + 2 * 16;
    QTest::newRow("1 x 1: stride 3 padded to 4") << QSize(1, 1) << 12 + 4;
    QTest::newRow("4 x 3: stride 12, no padding") << QSize(4, 3) << 12 + 3 * 12;
    QTest::newRow("2 x 5: stride 6 padded to 8") << QSize(2, 5) << 12 + 5 * 8;
}

void TestDecoder::frameLayout()
{
    QFETCH(QSize, size);
    QFETCH(int, segmentBytes);
    const QByteArray pixels = testPixels(size);
    const QString clip = makeRgbClip(m_dir.path(), size, pixels);
    QVERIFY(!clip.isEmpty());

    HelperProcess decoder;
    QVERIFY(startDecoder(decoder, clip));
    QTRY_VERIFY_WITH_TIMEOUT(readSegmentFrame(clip).width > 0, 5000);
    const SegmentFrame frame = readSegmentFrame(clip);
    QCOMPARE(frame.width, size.width());
    QCOMPARE(frame.height, size.height());
    QCOMPARE(frame.segmentSize, segmentBytes);
    QVERIFY(frame.counter > 0);
    const int stride = (segmentBytes - 12) / size.height();
    for (int y = 0; y < size.height(); ++y)
        QCOMPARE(frame.rows.mid(y * stride, size.width() * 3), rowOf(pixels, size, y));

    // The clip is played again and again: the counter moves on.
    QTRY_VERIFY_WITH_TIMEOUT(readSegmentFrame(clip).counter > frame.counter, 5000);

    // A normal end takes the segment with it.
    QVERIFY(endDecoder(decoder));
    QVERIFY(!segmentExists(clip));
}

void TestDecoder::heldSegment_data()
{
    QTest::addColumn<int>("heldBytes");
    QTest::newRow("exactly the frame") << 44;
    QTest::newRow("larger than the frame") << 1000;
    QTest::newRow("too small for the frame") << 30;
}

// A segment standing under the stream's key, still held by a reader: the
// decoder retires it, so the reader lets go and attaches again, and writes
// its frames whole into a segment of its own under the name.
void TestDecoder::heldSegment()
{
    QFETCH(int, heldBytes);
    const QSize size(5, 2);
    const QByteArray pixels = testPixels(size);
    const QString clip = makeRgbClip(m_dir.path(), size, pixels);
    QVERIFY(!clip.isEmpty());

    FrameSegment earlier(clip);
    QVERIFY2(earlier.create(heldBytes), qPrintable(earlier.errorString()));
    FrameSegment reader(clip);
    QVERIFY(reader.attach());
    QVERIFY(!reader.isRetired());

    HelperProcess decoder;
    QVERIFY(startDecoder(decoder, clip));
    QTRY_VERIFY_WITH_TIMEOUT(readSegmentFrame(clip).width > 0, 5000);
    QVERIFY(reader.isRetired());
    const SegmentFrame frame = readSegmentFrame(clip);
    QCOMPARE(frame.segmentSize, 44);
    QCOMPARE(QSize(frame.width, frame.height), size);
    QCOMPARE(frame.rows.mid(0, 15), rowOf(pixels, size, 0));
    QCOMPARE(frame.rows.mid(16, 15), rowOf(pixels, size, 1));

    QVERIFY(endDecoder(decoder));
    QVERIFY(!segmentExists(clip));
    // The reader's view stays while it holds it.
    QVERIFY(reader.isAttached());
    QCOMPARE(reader.frameSize(), qint64(heldBytes));
}

void TestDecoder::segmentOfKilledDecoderIsTakenOver()
{
    const QSize size(4, 3);
    const QString clip = makeRgbClip(m_dir.path(), size, testPixels(size));
    QVERIFY(!clip.isEmpty());

    // A killed decoder cannot remove its segment.
    HelperProcess first;
    QVERIFY(startDecoder(first, clip));
    QTRY_VERIFY_WITH_TIMEOUT(readSegmentFrame(clip).width > 0, 5000);
    FrameSegment reader(clip);
    QVERIFY(reader.attach());
    QCOMPARE(reader.writerPid(), first.processId());
    first.kill();
    QVERIFY(first.waitForFinished(5000));
    QVERIFY(segmentExists(clip));

    // The next decoder takes the name over and removes it when it ends.
    HelperProcess second;
    QVERIFY(startDecoder(second, clip));
    QTRY_VERIFY_WITH_TIMEOUT(reader.isRetired(), 5000);
    reader.detach();
    QTRY_VERIFY_WITH_TIMEOUT(reader.attach(), 5000);
    QCOMPARE(reader.writerPid(), second.processId());
    QCOMPARE(reader.frameSize(), qint64(12 + 3 * 12));
    reader.detach();
    const int counter = readSegmentFrame(clip).counter;
    QTRY_VERIFY_WITH_TIMEOUT(readSegmentFrame(clip).counter != counter, 5000);
    QVERIFY(endDecoder(second));
    QVERIFY(!segmentExists(clip));
}

void TestDecoder::endsWithItsStarter()
{
    const QSize size(2, 5);
    const QString clip = makeRgbClip(m_dir.path(), size, testPixels(size));
    QVERIFY(!clip.isEmpty());

    // A starter that is killed without a chance to end its children.
    HelperProcess starter;
    starter.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" 0 & wait"), builtDecoder(), clip});
    QVERIFY(starter.waitForStarted(5000));
    QList<qint64> decoders;
    QTRY_VERIFY_WITH_TIMEOUT(!(decoders = decoderChildren(starter.processId())).isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(readSegmentFrame(clip).width > 0, 5000);

    ::kill(pid_t(starter.processId()), SIGKILL);
    QVERIFY(starter.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(processGone(decoders.first()), 1000);
    // It ended as on SIGTERM: no segment left behind.
    QVERIFY(!segmentExists(clip));
}

// No room for the segment where the segments live: the decoder says so once
// (not at every frame), goes on decoding without being ended by the first
// write into memory the file system cannot give, and writes its frames once
// room is back.
void TestDecoder::fullFileSystemIsToldOnceAndOutlived()
{
    SHARED_MEMORY_ON_SMALL_DISK(objects, SharedMemoryPlace::Frames);
    SmallDisk &disk = objects.disk();
    const QSize size(320, 240);   // a segment of 230 kB
    const QString clip = makeRgbClip(m_dir.path(), size, testPixels(size));
    QVERIFY(!clip.isEmpty());
    QVERIFY(disk.fill(64 * 1024));

    DecoderRun decoder;
    QVERIFY(decoder.start(clip));
    QVERIFY2(decoder.waitTold(DecoderRun::noSpace(), 10000), decoder.told().constData());
    // The one-frame clip is opened again every second, and the decoder tries again at most once a second.
    QTest::qWait(2500);
    QCOMPARE(decoder.state(), QProcess::Running);
    QCOMPARE(decoder.told().count(DecoderRun::noSpace()), 1);
    QVERIFY(!segmentExists(clip));

    disk.release();
    QTRY_VERIFY_WITH_TIMEOUT(readSegmentFrame(clip).width == size.width(), 10000);
    QCOMPARE(decoder.state(), QProcess::Running);
    QVERIFY(endDecoder(decoder));
}

QTEST_GUILESS_MAIN(TestDecoder)
#include "tst_decoder.moc"
