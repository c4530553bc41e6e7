// The tile's player controller against real decoders and a loopback RTSP
// server: what it starts, what reaches the tile's label and an attached wall
// window, the one restart, headers that lie about the frame, player handles,
// a stream that comes up late under a key Qt's keyed locking would wait on
// for good, a writer stopped inside a frame with the frame lock held (a copy
// of this test run with "--write-frames"), no room for the segment, and
// what is left when the program ends (run in a child copy of this test).

#include "helper_decoders.h"
#include "plantedqtsemaphore.h"
#include "programfolder.h"
#include "rtspserverprocess.h"
#include "helperprocess.h"
#include "sharedobjectfile.h"
#include "sharedmemoryondisk.h"

#include "app/cdecoderprocesses.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "preview/cvideopreviewitem.h"
#include "preview/kestrun/framesegment.h"
#include "preview/playcontroller.h"
#include "wall/citemopenwindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLabel>
#include <QPainter>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <limits>
#include <memory>

#include <unistd.h>

namespace {

constexpr int kFrameWaitMs = 20000;

QImage labelImage(const QLabel &label)
{
    return label.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB888);
}

bool hasPicture(const QLabel &label)
{
    return !label.pixmap(Qt::ReturnByValue).isNull();
}

QRgb forgedColour(int x, int y)
{
    return qRgb(40 * x + 10, 100 * y + 20, 200 - 30 * x);
}

// The mode of the child copy: controllers for the given addresses; prints
// READY once every label shows a picture; "normal-end" then ends normally,
// "hold" runs until it is killed.
int runControllers(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_strAppDir = qEnvironmentVariable("CORVEXA_BUILD_DIR") + QLatin1Char('/');
    const bool normalEnd = qstrcmp(argv[2], "normal-end") == 0;
    std::vector<std::unique_ptr<QLabel>> labels;
    std::vector<std::unique_ptr<PlayController>> controllers;
    for (int i = 3; i < argc; ++i) {
        labels.push_back(std::make_unique<QLabel>());
        labels.back()->resize(64, 36);
        controllers.push_back(std::make_unique<PlayController>());
        controllers.back()->setTargetLabels({labels.back().get()});
        controllers.back()->play(QString::fromLocal8Bit(argv[i]));
    }
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        for (const auto &label : labels) {
            if (!hasPicture(*label))
                return;
        }
        poll.stop();
        std::fputs("READY\n", stdout);
        std::fflush(stdout);
        if (normalEnd)
            app.quit();
    });
    poll.start(20);
    const int rc = app.exec();
    controllers.clear();
    return rc;
}

} // namespace

class TestPlayController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void startsDecoderInProgramFolder_data();
    void startsDecoderInProgramFolder();
    void labelShowsTheStream_data();
    void labelShowsTheStream();
    void fourControllersAtOnce();
    void restartsTheDecoderOnce();
    void forgedHeader_data();
    void forgedHeader();
    void attachedWindows();
    void windowPaintsItsVideo_data();
    void windowPaintsItsVideo();
    void playerHandles();
    void lateStreamUnderAStuckQtKey();
    void tickNeverWaitsForAWriterInsideAFrame();
    void tilePlaysOnceRoomIsBack();
    void programKilledLeavesNoDecoder();
    void normalEndLeavesNoSegment();

private:
    // Waits for the controller's single decoder and returns its pid (0: none).
    qint64 waitForOneDecoder(qint64 other = 0);
    bool runChild(QProcess &child, const QString &mode, const QStringList &urls);
    // A copy of this program as a stand-in writer of TestFrames under key.
    static bool startWriter(QProcess &writer, const QString &key, int frames);

    ProgramFolder m_folder;
    RtspServerProcess m_server;
    QImage m_reference;
};

void TestPlayController::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Nothing here may reach the device's default address.
    m_folder.writeConfig(ConfigKey::NetIp, QStringLiteral("127.0.0.1"));
    QVERIFY(QFile::link(builtDecoder(), m_folder.filePath(QStringLiteral("Kestrun"))));
    g_strAppDir = m_folder.path();
    QVERIFY2(m_server.start(QSize(640, 360)), qPrintable(m_server.errorText()));
    m_reference = grabReferenceFrame(m_server.url(1), m_folder.filePath(QStringLiteral("ref.png")));
    QVERIFY(!m_reference.isNull());
    QCOMPARE(m_reference.size(), QSize(640, 360));
}

void TestPlayController::cleanupTestCase()
{
    m_server.stop();
    g_strAppDir.clear();
}

void TestPlayController::cleanup()
{
    g_pWidget = nullptr;
    // Every controller of a test is gone by now, and with it its decoders.
    QTRY_VERIFY_WITH_TIMEOUT(decoderChildren(QCoreApplication::applicationPid()).isEmpty(), 2000);
}

qint64 TestPlayController::waitForOneDecoder(qint64 other)
{
    const qint64 self = QCoreApplication::applicationPid();
    QList<qint64> found;
    const bool appeared = QTest::qWaitFor([&]() {
        found = decoderChildren(self);
        found.removeAll(other);
        return !found.isEmpty();
    }, 10000);
    return appeared && found.size() == 1 ? found.first() : 0;
}

void TestPlayController::startsDecoderInProgramFolder_data()
{
    QTest::addColumn<bool>("withMainWindow");
    QTest::addColumn<int>("instance");
    QTest::newRow("first instance") << false << 0;
    QTest::newRow("third instance") << true << 2;
}

void TestPlayController::startsDecoderInProgramFolder()
{
    QFETCH(bool, withMainWindow);
    QFETCH(int, instance);
    std::unique_ptr<Widget> widget;
    if (withMainWindow) {
        widget = std::make_unique<Widget>();
        widget->setInstanceSeq(instance);
        g_pWidget = widget.get();
    }
    const QString url = m_server.url(3);
    PlayController controller;
    QCOMPARE(controller.play(url), 1);
    const qint64 pid = waitForOneDecoder();
    QVERIFY(pid > 0);
    // The process is there a moment before its command line is: wait until
    // it names the decoder program.
    const QString program = m_folder.filePath(QStringLiteral("Kestrun"));
    QTRY_COMPARE_WITH_TIMEOUT(processArguments(pid).value(0), program, 10000);
    QCOMPARE(processArguments(pid), QStringList({program, url, QString::number(instance)}));
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).canonicalFilePath(),
             QFileInfo(m_folder.path()).canonicalFilePath());
    QVERIFY(CDecoderProcesses::contains(pid));
    QCOMPARE(controller.getStreamAddress(), url);

    controller.stop();
    QVERIFY(processGone(pid));
    QVERIFY(!CDecoderProcesses::contains(pid));
}

void TestPlayController::labelShowsTheStream_data()
{
    // Bar centres and the strip below the bars, as fractions of the picture.
    QTest::addColumn<QPointF>("point");
    for (int bar = 0; bar < 7; ++bar)
        QTest::addRow("bar %d", bar) << QPointF((bar + 0.5) / 7.0, 0.3);
    QTest::newRow("lower strip, left") << QPointF(0.07, 0.71);
    QTest::newRow("bottom, left") << QPointF(0.1, 0.9);
    QTest::newRow("bottom, middle") << QPointF(0.45, 0.9);
}

void TestPlayController::labelShowsTheStream()
{
    QFETCH(QPointF, point);
    QLabel label;
    label.resize(320, 180);
    PlayController controller;
    controller.setTargetLabels({&label});
    QSignalSpy shown(&controller, &PlayController::si_StopLoadVideo);
    controller.play(m_server.url(1));
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label), kFrameWaitMs);
    QVERIFY(!shown.isEmpty());

    const QImage picture = labelImage(label);
    QCOMPARE(picture.size(), label.size());
    const QRgb got = picture.pixel(int(point.x() * picture.width()), int(point.y() * picture.height()));
    const QRgb want = m_reference.pixel(int(point.x() * m_reference.width()),
                                        int(point.y() * m_reference.height()));
    QVERIFY2(colourDistance(got, want) <= 40,
             qPrintable(QStringLiteral("got #%1, reference #%2").arg(got, 6, 16).arg(want, 6, 16)));
}

void TestPlayController::fourControllersAtOnce()
{
    std::vector<std::unique_ptr<QLabel>> labels;
    std::vector<std::unique_ptr<PlayController>> controllers;
    for (int stream = 1; stream <= 4; ++stream) {
        labels.push_back(std::make_unique<QLabel>());
        labels.back()->resize(160, 90);
        controllers.push_back(std::make_unique<PlayController>());
        controllers.back()->setTargetLabels({labels.back().get()});
        controllers.back()->play(m_server.url(stream));
    }
    for (const auto &label : labels)
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(*label), kFrameWaitMs);
    QCOMPARE(decoderChildren(QCoreApplication::applicationPid()).size(), 4);
    // Each label shows its own stream: the first bar is light grey in all four.
    for (const auto &label : labels)
        QVERIFY(colourDistance(labelImage(*label).pixel(10, 40), m_reference.pixel(40, 160)) <= 40);
}

void TestPlayController::restartsTheDecoderOnce()
{
    QLabel label;
    label.resize(160, 90);
    PlayController controller;
    controller.setTargetLabels({&label});
    controller.play(m_server.url(2));
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label), kFrameWaitMs);
    const qint64 first = waitForOneDecoder();
    QVERIFY(first > 0);

    // The first crash: a new decoder within about a second (the supervision
    // looks once a second; the bound leaves room for a loaded machine).
    ::kill(pid_t(first), SIGKILL);
    QElapsedTimer clock;
    clock.start();
    const qint64 second = waitForOneDecoder(first);
    QVERIFY(second > 0);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!CDecoderProcesses::contains(first));
    QVERIFY(CDecoderProcesses::contains(second));
    label.clear();
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label), kFrameWaitMs);

    // The second is not restarted, and the last frame stays on the label (a
    // kill inside a frame clears the segment's frame, so the label is not
    // drawn again, but nothing takes its picture away).
    ::kill(pid_t(second), SIGKILL);
    QTest::qWait(2500);
    QVERIFY(decoderChildren(QCoreApplication::applicationPid()).isEmpty());
    QVERIFY(hasPicture(label));
}

void TestPlayController::forgedHeader_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("segmentBytes");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("5 x 2 in 12 + 2 x 16 bytes") << 5 << 2 << 12 + 2 * 16 << true;
    QTest::newRow("one byte short") << 5 << 2 << 12 + 2 * 16 - 1 << false;
    QTest::newRow("width 100000") << 100000 << 2 << 44 << false;
    QTest::newRow("height 100000") << 5 << 100000 << 44 << false;
    QTest::newRow("rows overflowing 32 bits") << 0x40000000 << 4 << 44 << false;
    QTest::newRow("negative width") << -5 << 2 << 44 << false;
    QTest::newRow("no frame yet") << 0 << 0 << 44 << false;
}

void TestPlayController::forgedHeader()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, segmentBytes);
    QFETCH(bool, drawn);
    // No decoder can open this address: the segment is the test's alone.
    const QString key = m_folder.filePath(QStringLiteral("forged-%1").arg(QTest::currentDataTag()));
    ForgedSegment segment(key);
    QVERIFY(segment.create(segmentBytes));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5 && 12 + y * 16 + x * 3 + 3 <= segmentBytes; ++x)
            segment.writePixel(x, y, 16, forgedColour(x, y));
    segment.writeHeader(width, height);

    QGraphicsScene scene(0, 0, 1200, 700);
    auto *window = new CItemOpenWindow;
    scene.addItem(window);
    QLabel label;
    label.resize(5, 2);
    PlayController controller;
    controller.setTargetLabels({&label});
    controller.setDisplayItem(window);
    QSignalSpy shown(&controller, &PlayController::si_StopLoadVideo);
    controller.play(key);

    if (!drawn) {
        QTest::qWait(400);
        QVERIFY(!hasPicture(label));
        QVERIFY(shown.isEmpty());
        QVERIFY(!window->m_pVideoImage || window->m_pVideoImage->isNull());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label), 2000);
    QVERIFY(!shown.isEmpty());
    const QImage picture = labelImage(label);
    QVERIFY(window->m_pVideoImage);
    const QImage unscaled = window->m_pVideoImage->convertToFormat(QImage::Format_RGB888);
    QCOMPARE(unscaled.size(), QSize(5, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            QCOMPARE(picture.pixel(x, y), forgedColour(x, y));
            QCOMPARE(unscaled.pixel(x, y), forgedColour(x, y));
        }
    }
}

void TestPlayController::attachedWindows()
{
    const QString key = m_folder.filePath(QStringLiteral("forged-windows"));
    ForgedSegment segment(key);
    QVERIFY(segment.create(44));
    segment.writePixel(0, 0, 16, qRgb(200, 10, 10));
    segment.writeHeader(5, 2);

    QGraphicsScene scene(0, 0, 1200, 700);
    auto *first = new CItemOpenWindow;
    auto *second = new CItemOpenWindow;
    scene.addItem(first);
    scene.addItem(second);
    PlayController controller;
    controller.play(key);
    controller.setDisplayItem(first);
    QCOMPARE(controller.getDisplayItem(), first);
    QTRY_VERIFY_WITH_TIMEOUT(first->m_pVideoImage && !first->m_pVideoImage->isNull(), 2000);

    // The window let go of is emptied at once and fed no more.
    controller.setDisplayItem(second);
    QCOMPARE(controller.getDisplayItem(), second);
    QVERIFY(first->m_pVideoImage && first->m_pVideoImage->isNull());
    QTRY_VERIFY_WITH_TIMEOUT(second->m_pVideoImage && !second->m_pVideoImage->isNull(), 2000);
    QVERIFY(first->m_pVideoImage->isNull());

    // Stopped: no window is attached any more, and the window keeps its own
    // copy of the last frame when the segment is written again.
    controller.stop();
    QCOMPARE(controller.getDisplayItem(), nullptr);
    segment.writePixel(0, 0, 16, qRgb(0, 0, 255));
    QCOMPARE(second->m_pVideoImage->pixel(0, 0), qRgb(200, 10, 10));
}

void TestPlayController::windowPaintsItsVideo_data()
{
    QTest::addColumn<bool>("showImage");
    QTest::addColumn<bool>("withFrame");
    QTest::addColumn<bool>("videoPainted");
    QTest::newRow("frame shown") << true << true << true;
    QTest::newRow("show-image flag cleared") << false << true << false;
    QTest::newRow("empty frame") << true << false << false;
}

void TestPlayController::windowPaintsItsVideo()
{
    QFETCH(bool, showImage);
    QFETCH(bool, withFrame);
    QFETCH(bool, videoPainted);
    // A wall of 1200 x 700 scene units: title strip 25 high, window 253 x 159.
    QGraphicsScene scene(0, 0, 1200, 700);
    scene.setBackgroundBrush(Qt::white);
    auto *window = new CItemOpenWindow;
    scene.addItem(window);
    QCOMPARE(window->getVideoSize(), QSize(253, 159 - 25 - 2));
    QImage frame(4, 4, QImage::Format_RGB888);
    frame.fill(qRgb(0, 200, 0));
    window->setVideoImage(withFrame ? frame : QImage());
    window->m_bShowImage = showImage;

    QImage shot(1200, 700, QImage::Format_RGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    scene.render(&painter, QRectF(0, 0, 1200, 700), QRectF(0, 0, 1200, 700));
    painter.end();
    // Inside the video area, and just under the title strip.
    for (const QPoint &at : {QPoint(126, 92), QPoint(5, 27), QPoint(250, 157)})
        QCOMPARE(shot.pixel(at) == qRgb(0, 200, 0), videoPainted);
    // The title strip is never covered by the video.
    QVERIFY(shot.pixel(126, 10) != qRgb(0, 200, 0));
}

void TestPlayController::playerHandles()
{
    auto first = std::make_unique<PlayController>();
    auto second = std::make_unique<PlayController>();
    const qint32 firstHandle = first->playerHandle();
    QVERIFY(firstHandle != 0);
    QVERIFY(second->playerHandle() != 0);
    QVERIFY(second->playerHandle() != firstHandle);
    QCOMPARE(PlayController::fromPlayerHandle(firstHandle), first.get());
    QCOMPARE(PlayController::fromPlayerHandle(second->playerHandle()), second.get());
    QCOMPARE(PlayController::fromPlayerHandle(0), nullptr);

    // A handle kept after its controller went names nothing, even later.
    first.reset();
    QCOMPARE(PlayController::fromPlayerHandle(firstHandle), nullptr);
    PlayController third;
    QVERIFY(third.playerHandle() != firstHandle);
    QCOMPARE(PlayController::fromPlayerHandle(firstHandle), nullptr);
}

bool TestPlayController::runChild(QProcess &child, const QString &mode, const QStringList &urls)
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--run-controllers"), mode} + urls);
    if (!child.waitForStarted(30000))
        return false;
    // The copy starts the toolkit and its decoders, then waits for a frame of
    // each stream: a loaded machine takes far longer than one frame wait.
    QByteArray out;
    return QTest::qWaitFor([&]() {
        out += child.readAllStandardOutput();
        return out.contains("READY") || child.state() == QProcess::NotRunning;
    }, 3 * kFrameWaitMs) && out.contains("READY");
}

bool TestPlayController::startWriter(QProcess &writer, const QString &key, int frames)
{
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.setReadChannel(QProcess::StandardOutput);
    writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--write-frames"), key, QString::number(frames)});
    return writer.waitForStarted(10000);
}

// True when this process has file mapped into its memory.
static bool mapsFile(const QString &file)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return !file.isEmpty() && maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(file));
}

// How the event loop kept time while it ran for ms milliseconds: the gaps
// between the ticks of a 10 ms timer.
struct EventLoopGaps {
    qint64 longest = 0;
    qint64 median = 0;
};

static EventLoopGaps eventLoopGapsWhileWaiting(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QList<qint64> gaps;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        gaps << now - last;
        last = now;
    });
    tick.start(10);
    QTest::qWait(ms);
    gaps << clock.elapsed() - last;
    std::sort(gaps.begin(), gaps.end());
    return {gaps.last(), gaps.at(gaps.size() / 2)};
}

// A tile started on a stream that is not up yet, whose address is a key
// under which Qt's keyed shared memory would lock through a System V
// semaphore left at 0: the window keeps answering while the decoder waits
// for the stream, and the tile shows the picture once the stream is up.
void TestPlayController::lateStreamUnderAStuckQtKey()
{
    int port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QString url = QStringLiteral("rtsp://127.0.0.1:%1/stream1").arg(port);
    PlantedQtSemaphore planted(url);
    QVERIFY2(planted.isPlanted(), qPrintable(planted.errorString()));

    CVideoPreviewItem tile;
    tile.setFixedSize(260, 166);
    tile.setStreamAddress(url);
    tile.show();
    tile.playMedia();
    emit tile.si_StartLoadMovie();
    // A second is the decoder's pause between attempts at a stream; the
    // tile's attempts to attach meanwhile cost the event loop next to nothing.
    const qint64 pause = eventLoopGapsWhileWaiting(2500).longest;
    QVERIFY2(pause < 500, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(pause)));
    QVERIFY(tile.player());
    QVERIFY(!tile.isPlaying());
    QVERIFY(tile.isLoading());

    RtspServerProcess late;
    QVERIFY2(late.start(QSize(320, 180), 25, 0, port), qPrintable(late.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(tile.isPlaying(), kFrameWaitMs);
    QVERIFY(!tile.isLoading());
    QVERIFY(hasPicture(*tile.videoLabel()));
    tile.releasePlayer();
}

// A writer stopped for good in the middle of a frame, holding the frame
// lock, while the tile reads the segment: no tick waits for the lock (a
// tick that waited, however briefly, would make the event loop keep time
// at that pace), and once the writer is killed a new writer's frames are
// shown.
void TestPlayController::tickNeverWaitsForAWriterInsideAFrame()
{
    // No decoder can open this address: the stand-in writers are the segment's only writers.
    const QString key = m_folder.filePath(QStringLiteral("writer-inside"));
    QLabel label;
    label.resize(TestFrames::kWidth, TestFrames::kHeight);
    PlayController controller;
    controller.setTargetLabels({&label});
    controller.play(key);

    HelperProcess stopped;
    QVERIFY(startWriter(stopped, key, -1));
    QTRY_VERIFY_WITH_TIMEOUT(stopped.canReadLine(), kFrameWaitMs);
    QCOMPARE(stopped.readLine().trimmed(), QByteArray("inside"));
    // The tile has the segment mapped: its ticks now meet the held lock.
    QTRY_VERIFY_WITH_TIMEOUT(mapsFile(sharedObjectFile(key)), kFrameWaitMs);
    const EventLoopGaps gaps = eventLoopGapsWhileWaiting(1500);
    QVERIFY2(gaps.median < 25 && gaps.longest < 2000,
             qPrintable(QStringLiteral("the event loop kept a %1 ms pace (longest gap %2 ms)").arg(gaps.median).arg(gaps.longest)));
    // A tick on its own gives up at once (the quickest of several, so that a
    // busy machine's pauses do not count).
    qint64 quickestNs = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer tick;
        tick.start();
        QVERIFY(QMetaObject::invokeMethod(&controller, "sl_refreshImage", Qt::DirectConnection));
        quickestNs = qMin(quickestNs, tick.nsecsElapsed());
    }
    QVERIFY2(quickestNs < 2000000, qPrintable(QStringLiteral("the quickest tick took %1 us").arg(quickestNs / 1000)));
    QVERIFY(mapsFile(sharedObjectFile(key)));

    stopped.kill();
    QVERIFY(stopped.waitForFinished(10000));
    label.clear();
    HelperProcess next;
    QVERIFY(startWriter(next, key, 0));
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label), kFrameWaitMs);
    const qint64 nextPid = next.processId();
    next.kill();
    QVERIFY(next.waitForFinished(10000));
    controller.stop();
    QVERIFY(FrameSegment::removeLeftBy(key, nextPid));
}

// No room for the frame segment where the segments live: the tile shows
// nothing (its decoder says why and goes on), and plays once room is back.
void TestPlayController::tilePlaysOnceRoomIsBack()
{
    SHARED_MEMORY_ON_SMALL_DISK(objects, SharedMemoryPlace::Frames);
    SmallDisk &disk = objects.disk();
    const QSize size(320, 240);
    QByteArray pixels;
    for (int i = 0; i < size.width() * size.height(); ++i)
        pixels.append("\xc8\x1e\x1e", 3);
    const QString clip = makeRgbClip(m_folder.path(), size, pixels);
    QVERIFY(!clip.isEmpty());
    QVERIFY(disk.fill(64 * 1024));

    QLabel label;
    label.resize(160, 120);
    PlayController controller;
    controller.setTargetLabels({&label});
    controller.play(clip);
    QTest::qWait(2500);
    QVERIFY(!hasPicture(label));
    QVERIFY(!decoderChildren(QCoreApplication::applicationPid()).isEmpty());

    disk.release();
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label), kFrameWaitMs);
    QVERIFY(colourDistance(labelImage(label).pixel(80, 60), qRgb(200, 30, 30)) <= 40);
    controller.stop();
}

void TestPlayController::programKilledLeavesNoDecoder()
{
    HelperProcess child;
    const QStringList urls{m_server.url(1), m_server.url(2), m_server.url(3), m_server.url(4)};
    QVERIFY(runChild(child, QStringLiteral("hold"), urls));
    const QList<qint64> decoders = decoderChildren(child.processId());
    QCOMPARE(decoders.size(), 4);

    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(5000));
    for (qint64 pid : decoders)
        QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 1000);
    // The decoders dropped their segments on the way out.
    for (const QString &url : urls)
        QTRY_VERIFY_WITH_TIMEOUT(!segmentExists(url), 1000);
}

void TestPlayController::normalEndLeavesNoSegment()
{
    HelperProcess child;
    const QStringList urls{m_server.url(2), m_server.url(4)};
    QVERIFY(runChild(child, QStringLiteral("normal-end"), urls));
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    for (const QString &url : urls)
        QVERIFY(!segmentExists(url));
}

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--run-controllers") == 0)
        return runControllers(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--write-frames") == 0)
        return TestFrames::write(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    QApplication app(argc, argv);
    TestPlayController test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playcontroller.moc"
