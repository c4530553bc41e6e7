// The in-process player's host: letterboxing, the media path and the scheme
// test, the device's multicast streams ("video" with its header request and
// size report, "audio" without), pausing by window handle, seeking, the
// progress slider, drawing with SDL into a native window across a size
// change, and handing frames to a wall window.
//
// The program runs in a network namespace of its own with only
// the loopback interface (no multicast datagram leaves this machine), and
// starts a private X server for the native windows when one is installed.

#include "preview/playbox.h"
#include "preview/playinit.h"
#include "preview/playstate.h"
#include "wall/citemopenwindow.h"
#include "helperprocess.h"

#include "privatenetwork.h"
#include "helper_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>

namespace {

// Multicast group and port shared by the sender script, HeaderResponder and the test's stream
// URLs; HeaderResponder spells the address out again with inet_addr, so the two must stay the
// same.
const QString kGroup = QStringLiteral("224.1.1.1");
constexpr quint16 kPort = 5000;
// Set once by main before any test runs; the tests that need native windows skip when no X server
// could be started.
bool g_haveX = false;

// Converts each argument to UTF-8, keeping the order, because PlayBox::play takes its arguments as
// byte arrays.
QList<QByteArray> bytes(const QStringList &args)
{
    QList<QByteArray> out;
    for (const QString &a : args)
        out << a.toUtf8();
    return out;
}

// The device's stand-in (tests/preview/stream_sender.py), driven by lines.
class Sender
{
public:
    // Kills a sender that is still running and waits up to 3 s, so the script never outlives the
    // test that started it.
    ~Sender()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    // Starts the sender.
    bool start(const QString &file)
    {
        // With the environment variable unset, the path becomes the absolute
        // "/tests/preview/stream_sender.py", and the start then fails at the "ready" wait.
        const QString script = qEnvironmentVariable("CORVEXA_SOURCE_DIR")
                               + QStringLiteral("/tests/preview/stream_sender.py");
        // Only stderr is forwarded to the test's own stderr; stdout stays captured, because
        // lines() and waitFor() read the script's replies from it.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Uses the system interpreter when it exists; otherwise QProcess looks python3 up on PATH.
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStringLiteral("python3");
        const QStringList args{script, file, kGroup, QString::number(kPort)};
        m_process.start(python, args);
        // True only if the process starts within 10 s and then prints a "ready" line within the
        // following 10 s.
        return m_process.waitForStarted(10000) && waitFor("ready");
    }
    void command(const QByteArray &line)
    {
        // Each command is one newline-terminated line, for example "stream" to start sending; the
        // write is flushed for up to 1 s.
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(1000);
    }
    // Polls every 5 ms with qWait, so events keep being processed, and compares whole lines;
    // returns false when the timeout runs out.
    bool waitFor(const QString &line, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (lines().contains(line))
                return true;
            QTest::qWait(5);
        }
        return false;
    }
    QStringList lines()
    {
        // m_text keeps everything the script has printed so far, so a line that was seen once
        // still matches on later calls.
        m_text += QString::fromLatin1(m_process.readAllStandardOutput());
        return m_text.split('\n');
    }
    // Counts the "heard <request>" lines the script printed, so each request it received counts
    // separately.
    int heard(const QString &request) { return lines().count(QStringLiteral("heard ") + request); }

private:
    HelperProcess m_process;
    QString m_text;
};

// Answers every "GETHEADER" on the group with the stream's parameter sets in
// one datagram, as the device does, on a thread of its own (the host asks
// while it blocks the test's thread).
class HeaderResponder
{
public:
    explicit HeaderResponder(const QByteArray &parameterSets)
    {
        // The reply is a fixed 12-byte prefix (4 set bytes, then 8 zero bytes) followed by the
        // parameter sets; the same datagram is sent for every request.
        m_datagram = QByteArray("\x80\xE0\x00\x00", 4) + QByteArray(8, '\0') + parameterSets;
        // SO_REUSEADDR lets this socket bind the same port that other members of the group on this
        // machine also bind.
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Bound to any local address on kPort, so once the socket has joined the group it receives
        // the group's datagrams.
        sockaddr_in any {};
        any.sin_family = AF_INET;
        any.sin_port = htons(kPort);
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        ip_mreq join {};
        join.imr_multiaddr.s_addr = inet_addr("224.1.1.1");
        join.imr_interface.s_addr = htonl(INADDR_ANY);
        // Ready only when both the bind and the join succeed; the thread starts only then, and the
        // destructor joins it only if it is joinable.
        m_ready = ::bind(m_fd, reinterpret_cast<sockaddr *>(&any), sizeof any) == 0
                  && ::setsockopt(m_fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) == 0;
        if (m_ready)
            m_thread = std::thread([this] { run(); });
    }
    ~HeaderResponder()
    {
        // run sees m_stop within one 20 ms poll timeout; the socket is closed only after the join,
        // so run never uses a closed descriptor.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }
    bool ready() const { return m_ready; }
    // Read from the test's thread while run increments it on its own thread, which is why the
    // counter is atomic.
    int answered() const { return m_answered; }

private:
    // Polls in 20 ms slices so the stop flag is checked regularly; timeouts and poll errors just
    // loop again.
    void run()
    {
        sockaddr_in group {};
        group.sin_family = AF_INET;
        group.sin_port = htons(kPort);
        group.sin_addr.s_addr = inet_addr("224.1.1.1");
        char buffer[2048];
        while (!m_stop) {
            pollfd p {m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            // Only an exact 9-byte "GETHEADER" datagram is answered; media packets and the longer
            // replies that also arrive on the group fail the length check. Longer datagrams are
            // cut to the 2048-byte buffer.
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n == 9 && QByteArray(buffer, 9) == "GETHEADER") {
                ::sendto(m_fd, m_datagram.constData(), size_t(m_datagram.size()), 0,
                         reinterpret_cast<sockaddr *>(&group), sizeof group);
                // The reply goes to the group rather than back to the asker, so every member hears
                // it.
                ++m_answered;
            }
        }
    }

    QByteArray m_datagram;
    int m_fd = -1;
    bool m_ready = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    std::thread m_thread;
};

// The bytes of an H.264 stream before its first key frame (parameter sets).
QByteArray parameterSets(const QString &file)
{
    QFile f(file);
    // An unreadable file gives empty parameter sets, so the responder's reply carries only its
    // prefix.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray data = f.readAll();
    // Looks for a 00 00 01 start code whose next byte has NAL unit type 5 (an IDR slice, by the
    // H.264 standard); the bound i + 4 < size keeps data[i + 3] in range.
    for (int i = 0; i + 4 < data.size(); ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 && (data[i + 3] & 0x1F) == 5)
            return data.left(i > 0 && data[i - 1] == 0 ? i - 1 : i);
    }
    // Without a key frame the result is empty.
    return QByteArray();
}

// A native X11 window made by SDL, for the host to draw into.
class NativeWindow
{
public:
    NativeWindow(int w, int h)
    {
        // The id stays 0 unless SDL made the window and reports an X11 window; callers check id()
        // before using it.
        m_window = SDL_CreateWindow("player test", 0, 0, w, h, SDL_WINDOW_SHOWN);
        SDL_SysWMinfo info;
        // SDL_GetWindowWMInfo needs the version field filled in first, which is what SDL_VERSION
        // does.
        SDL_VERSION(&info.version);
        if (m_window && SDL_GetWindowWMInfo(m_window, &info) && info.subsystem == SDL_SYSWM_X11)
            m_id = quintptr(info.info.x11.window);
    }
    ~NativeWindow()
    {
        if (m_window)
            SDL_DestroyWindow(m_window);
    }
    quintptr id() const { return m_id; }

private:
    SDL_Window *m_window = nullptr;
    quintptr m_id = 0;
};

} // namespace

// Every slot makes its own PlayBox; the media files are made once in initTestCase and shared by
// all slots.
class TestPlayerBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void displayRect_data();
    void displayRect();
    void mediaPath_data();
    void mediaPath();
    void videoNetworkStream();
    void audioNetworkStream();
    void togglePauseByHandle();
    void seekByFraction();
    void slider();
    void textureRemadeOnSizeChange();
    void wallWindowGetsFrames();

private:
    // Files live in the temporary directory, which is removed together with the test object.
    QString media(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestPlayerBox::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(play_init(), 0);   // held for the whole run, so SDL stays up between hosts
    // one.mkv has 25 pictures at 320x240; long.mkv runs 100 s at 2 pictures a second, the 1:40 the
    // seek test expects at 100%.
    QVERIFY(makeMedia(media("one.mkv"), {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                                         "-c:v", "mpeg4"}));
    QVERIFY(makeMedia(media("long.mkv"), {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=2:duration=100",
                                          "-c:v", "mpeg4"}));
    QVERIFY(makeMedia(media("big.ts"), {"-f", "lavfi", "-i", "testsrc=size=384x216:rate=25:duration=1",
                                        "-c:v", "mpeg2video"}));
    QVERIFY(makeMedia(media("small.ts"), {"-f", "lavfi", "-i", "testsrc=size=256x144:rate=25:duration=1",
                                          "-c:v", "mpeg2video"}));
    // change.ts joins the 384x216 and the 256x144 clips, so the picture size changes halfway
    // through, which the texture test relies on.
    QVERIFY(makeMedia(media("change.ts"), {"-i", "concat:" + media("big.ts") + "|" + media("small.ts"),
                                           "-c", "copy"}));
    // A raw H.264 stream of 500 pictures with a key frame every 25 and scene-cut detection off, so
    // key frames come at a fixed spacing; parameterSets reads the bytes in front of the first one.
    QVERIFY(makeMedia(media("stream.264"), {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                                            "-frames:v", "500", "-c:v", "libx264", "-g", "25",
                                            "-x264-params", "scenecut=0", "-f", "h264"}));
}

void TestPlayerBox::cleanupTestCase()
{
    play_deinit();
}

void TestPlayerBox::displayRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QRect>("rect");
    // Letterboxing example: 1280x720 scaled by 800/1280 gives 800x450, centred with (600 - 450) /
    // 2 = 75 above; 640x480 in 1280x720 gives 960 wide, offset (1280 - 960) / 2 = 160.
    QTest::newRow("720p in 800x600") << QSize(1280, 720) << QSize(800, 600) << true << QRect(0, 75, 800, 450);
    QTest::newRow("4:3 in 720p") << QSize(640, 480) << QSize(1280, 720) << true << QRect(160, 0, 960, 720);
    // When a window side is zero, the expected rect is the picture's own size at the origin,
    // whether or not the aspect ratio is kept.
    QTest::newRow("window without size") << QSize(640, 480) << QSize(0, 0) << true << QRect(0, 0, 640, 480);
    QTest::newRow("window without height") << QSize(640, 480) << QSize(300, 0) << false << QRect(0, 0, 640, 480);
    QTest::newRow("no letterbox") << QSize(1280, 720) << QSize(800, 600) << false << QRect(0, 0, 800, 600);
    QTest::newRow("odd sides made even") << QSize(1000, 999) << QSize(101, 101) << true << QRect(0, 0, 100, 101);
}

void TestPlayerBox::displayRect()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, window);
    QFETCH(bool, keep);
    QFETCH(QRect, rect);
    // displayRect is called without a player, so only the arithmetic is tested here.
    QCOMPARE(PlayBox::displayRect(picture.width(), picture.height(), window.width(), window.height(), keep),
             rect);
}

void TestPlayerBox::mediaPath_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("rtsp");
    QTest::addColumn<bool>("plays");
    const QString one = media("one.mkv");
    // Per these rows, the last -i argument, or a bare argument, becomes the media path; "-i" with
    // nothing after it leaves the path empty and play fails.
    QTest::newRow("-i file") << QStringList{"-an", "-i", one} << one << false << true;
    QTest::newRow("two -i: the later") << QStringList{"-i", "nothing.mkv", "-i", one} << one << false << true;
    QTest::newRow("bare path") << QStringList{one} << one << false << true;
    QTest::newRow("-i alone") << QStringList{"-i"} << QString() << false << false;
    QTest::newRow("upper-case VIDEO is no stream") << QStringList{"-i", "VIDEO://224.1.1.1:5000"}
                                                   << "VIDEO://224.1.1.1:5000" << false << true;
    QTest::newRow("upper-case RTSP is rtsp") << QStringList{"-i", "RTSP://127.0.0.1:9/x"}
                                             << "RTSP://127.0.0.1:9/x" << true << true;
}

void TestPlayerBox::mediaPath()
{
    QFETCH(QStringList, args);
    QFETCH(QString, path);
    QFETCH(bool, rtsp);
    QFETCH(bool, plays);
    PlayBox box;
    // Captures what the host prints; the expected argument count is one more than args because the
    // host adds a program name as argument 0.
    StdoutCapture out;
    QCOMPARE(box.play(bytes(args)), plays);
    const QByteArray text = out.text();
    QVERIFY2(text.contains("play arg count: " + QByteArray::number(args.size() + 1) + "\n0 : Tavrosin\n"),
             text.constData());
    QVERIFY2(text.contains("mediaPath: " + path.toUtf8() + "\n"), text.constData());
    QCOMPARE(text.contains("m_isUrlMedia: true"), rtsp);
    QVERIFY(!box.isNetStream());
    box.stopPlay();
    QVERIFY(!box.play(bytes(args)));   // a stopped host never plays again
}

void TestPlayerBox::videoNetworkStream()
{
    // The device streams already; the parameter sets came before the host
    // joined, so it asks for them.
    HeaderResponder responder(parameterSets(media("stream.264")));
    // The responder's socket joins the group before the sender starts, so no GETHEADER can go
    // unanswered.
    QVERIFY(responder.ready());
    Sender sender;
    QVERIFY(sender.start(media("stream.264")));
    sender.command("stream");
    QTest::qWait(300);
    PlayBox box;
    QSignalSpy info(&box, &PlayBox::sigPlayInfo);
    // -analyzeduration is given in microseconds, so the host may spend up to 2 s on probing.
    QVERIFY(box.play(bytes({"-nostats", "-analyzeduration", "2000000", "-i", "video://224.1.1.1:5000"})));
    QVERIFY(box.isNetStream());
    // Checked straight after play returns, this shows the header request was made and answered
    // inside play.
    QVERIFY(responder.answered() >= 1);
    QVERIFY(sender.waitFor("heard GETHEADER"));
    // Exactly one size report is expected, carrying the 320x240 of stream.264.
    QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 25000);
    QCOMPARE(info.at(0).at(0).toInt(), 320);
    QCOMPARE(info.at(0).at(1).toInt(), 240);
    QTRY_VERIFY_WITH_TIMEOUT(box.picturesReceived() >= 5, 10000);
    box.stopPlay();
}

void TestPlayerBox::audioNetworkStream()
{
    // No "stream" command is sent, so nothing flows on the group; the test only checks what the
    // host itself sends.
    Sender sender;
    QVERIFY(sender.start(media("stream.264")));
    PlayBox box;
    QSignalSpy info(&box, &PlayBox::sigPlayInfo);
    QVERIFY(box.play(bytes({"-nostats", "-i", "audio://224.1.1.1:5000"})));
    QVERIFY(box.isNetStream());
    QTest::qWait(300);
    QCOMPARE(sender.heard("GETHEADER"), 0);
    QCOMPARE(info.count(), 0);
    box.stopPlay();
}

void TestPlayerBox::togglePauseByHandle()
{
    if (!g_haveX)
        QSKIP("no X server for native windows");
    // Each handle is non-zero only when an X11 window was made, hence the QVERIFY below.
    NativeWindow w1(64, 48);
    NativeWindow w2(64, 48);
    QVERIFY(w1.id() && w2.id());
    PlayBox none;
    PlayBox first;
    PlayBox second;
    first.setWinId(w1.id());
    second.setWinId(w2.id());
    for (PlayBox *b : {&none, &first, &second})
        QVERIFY(b->play(bytes({"-nostats", "-an", "-i", media("long.mkv")})));
    // Reads each player's pause flag from its core state, in the order none, first, second.
    auto paused = [&] {
        return QList<int>{none.coreState()->paused, first.coreState()->paused, second.coreState()->paused};
    };
    for (PlayBox *b : {&none, &first, &second})
        b->togglePause(0);
    // A handle of 0 toggles every player, so all three are paused.
    QCOMPARE(paused(), (QList<int>{1, 1, 1}));
    // With the first player's handle: only players with another handle toggle.
    for (PlayBox *b : {&none, &first, &second})
        b->togglePause(w1.id());
    // Only second changes, back to playing; none, which has no handle, and first, whose handle was
    // given, keep their pause.
    QCOMPARE(paused(), (QList<int>{1, 1, 0}));
}

void TestPlayerBox::seekByFraction()
{
    // Collects the player's log lines so the seek messages can be checked.
    PlayerLog log;
    PlayBox box;
    QVERIFY(box.play(bytes({"-nostats", "-i", media("long.mkv")})));
    // Waits for a picture so the file is open and its 100 s duration is known before seeking.
    QTRY_VERIFY(box.picturesReceived() > 0);
    // Per the log, position 0 of 100 is raised to 1%, which is 1 s of the 100 s clip.
    box.seek(0, 100);
    QVERIFY(log.contains("Seek to  1% ( 0:00:01)"));
    // Waits until the core has taken the first seek request, so the second is its own request.
    QTRY_VERIFY(!box.coreState()->seek_req);
    // 150 of 100 is held to 100%, i.e. 100 s, logged as 0:01:40.
    box.seek(150, 100);
    QVERIFY2(log.contains("Seek to 100% ( 0:01:40)"), qPrintable(log.lines().filter("Seek").join("")));
}

void TestPlayerBox::slider()
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 1000);
    slider.resize(200, 20);
    // Starts disabled so the enabling by setSlider can be seen.
    slider.setEnabled(false);
    PlayBox box;
    box.setSlider(&slider);
    QVERIFY(slider.isEnabled());

    box.slotPlayProg(0.5);
    // 0.5 of the 0 to 1000 range gives 500.
    QCOMPARE(slider.value(), 500);
    box.slotPlayProg(1.2);
    // Per these assertions, progress 1.2 leaves the slider where it was, 1.05 puts it at the top,
    // and a tiny fraction leaves it there.
    QCOMPARE(slider.value(), 500);
    box.slotPlayProg(1.05);
    QCOMPARE(slider.value(), 1000);
    box.slotPlayProg(0.0000001);
    QCOMPARE(slider.value(), 1000);

    QSignalSpy seeks(&box, &PlayBox::sigPlaySeek);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    // Clicking at x = 50 on the 200 px slider emits nothing before play.
    QCOMPARE(seeks.count(), 0);   // no player yet
    QVERIFY(box.play(bytes({"-nostats", "-i", media("long.mkv")})));
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QCOMPARE(seeks.count(), 1);
    // Once playing, the same click gives 250 of 1000, a quarter of the width.
    QCOMPARE(seeks.at(0).at(0).toInt(), 250);
    QCOMPARE(seeks.at(0).at(1).toInt(), 1000);
    // A click past the end gives the top.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(199, 10));
    // A press followed by a release at x = 260, outside the 200 px widget, is sent directly, and
    // the last seek must still be the top, 1000.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(260, 10), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&slider, &release);
    QCOMPARE(seeks.last().at(0).toInt(), 1000);

    // The player's progress moves the slider once it plays on.
    slider.setValue(0);
    // The slider was reset to 0 just before, so any value above 0 comes from the playing player's
    // progress.
    QTRY_VERIFY(slider.value() > 0);

    box.setSlider(nullptr);
    // Letting go of the slider disables it again.
    QVERIFY(!slider.isEnabled());
}

void TestPlayerBox::textureRemadeOnSizeChange()
{
    if (!g_haveX)
        QSKIP("no X server for native windows");
    NativeWindow window(640, 360);
    QVERIFY(window.id());
    // The player's thread waits at its second picture until the test lets
    // it on: the host draws both pictures of the first size however late its
    // thread comes to them (SDL takes seconds to take over the window at the
    // first picture, and a host that falls behind skips to the latest).
    std::atomic<int> handed{0};
    // Starts with no permits, so the acquire below blocks the player's thread at the second
    // picture.
    QSemaphore letOn;
    PlayBox box;
    // Releases the player's thread when the slot returns, even if a check fails before the
    // explicit release.
    const auto letOnAtEnd = qScopeGuard([&letOn] { letOn.release(); });
    // After the host's own connection, so the picture is on its way first.
    connect(&box, &PlayBox::sigPlayDraw, &box, [&](PictureOverlay *, int, int) {
        // The connection is direct, so this runs on the thread that emits sigPlayDraw, and the
        // acquire holds that thread.
        if (++handed == 2)
            letOn.acquire();
    }, Qt::DirectConnection);
    box.setWinId(window.id());
    QSignalSpy info(&box, &PlayBox::sigPlayInfo);
    // -noframedrop keeps the player from dropping pictures, so both pictures of the first size get
    // drawn.
    QVERIFY(box.play(bytes({"-nostats", "-noframedrop", "-i", media("change.ts")})));
    // The first size drawn twice: the first texture and its re-make.
    QTRY_COMPARE_WITH_TIMEOUT(box.picturesReceived(), 2, 60000);
    QCOMPARE(box.lastPictureSize(), QSize(384, 216));
    // Two textures for the first size: the first one made and its re-make.
    QCOMPARE(box.texturesMade(), 2);
    letOn.release();
    // The second size: one texture more.
    QTRY_COMPARE_WITH_TIMEOUT(box.lastPictureSize(), QSize(256, 144), 60000);
    QCOMPARE(box.texturesMade(), 3);
    // Waits another 200 ms to show that no further texture is made while the size stays the same.
    QTest::qWait(200);
    QCOMPARE(box.texturesMade(), 3);
    // change.ts is a local file, so no size report is expected.
    QCOMPARE(info.count(), 0);   // size reports are for the device's stream only
}

void TestPlayerBox::wallWindowGetsFrames()
{
    QGraphicsScene scene;
    // Once added, the scene owns the item and deletes it with the scene.
    auto *item = new CItemOpenWindow;
    scene.addItem(item);
    // The item's video area; frames are expected at this size, not at the clip's 320x240.
    const QSize area = item->getVideoSize();
    QVERIFY(!area.isEmpty());
    PlayBox box;
    box.setDisplayItem(item);
    QVERIFY(box.play(bytes({"-nostats", "-an", "-i", media("one.mkv")})));
    QTRY_VERIFY(box.picturesReceived() >= 5);
    QVERIFY(item->m_pVideoImage);
    QCOMPARE(item->m_pVideoImage->size(), area);
    QVERIFY(item->m_bShowImage);
    // Samples every fourth pixel along the middle row; more than 5 distinct colours shows a real
    // test picture rather than a flat fill.
    QSet<QRgb> colours;
    for (int x = 0; x < area.width(); x += 4)
        colours.insert(item->m_pVideoImage->pixel(x, area.height() / 2));
    QVERIFY(colours.size() > 5);

    // Letting go clears the window's video.
    box.setDisplayItem(nullptr);
    // After setDisplayItem(nullptr) the item's image pointer must be null.
    QVERIFY(!item->m_pVideoImage);
    box.stopPlay();
}

namespace {

// A private X server on a free display; SDL then draws with X11.
bool startXServer(QProcess &server)
{
    // With no Xvfb on PATH, native-window tests skip.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return false;
    // The first display tried depends on the process id, so test programs running side by side
    // seldom pick the same one; a display with a lock or socket file is skipped.
    for (int display = 100 + int(getpid() % 500); display < 1000; ++display) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display))
            || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
            continue;
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(display), "-screen", "0",
                                              "1280x720x24", "-nolisten", "tcp"});
        // If the server cannot even start, the search gives up instead of trying further displays.
        if (!server.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        // Waits up to 5 s for the server's socket while the server keeps running; the environment
        // is set only once the socket exists.
        while (clock.elapsed() < 5000 && server.state() == QProcess::Running) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))) {
                qputenv("DISPLAY", QStringLiteral(":%1").arg(display).toLatin1());
                qputenv("SDL_VIDEODRIVER", "x11");
                // SDL's software renderer: GL through the X server's software
                // rasterizer takes seconds to start.
                qputenv("SDL_RENDER_DRIVER", "software");
                return true;
            }
            QThread::msleep(20);
        }
        // A server that exits or takes too long is killed, and the next display is tried with the
        // same QProcess.
        server.kill();
        server.waitForFinished(2000);
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Done before QApplication is created; a failure ends the program with 1.
    if (!enterPrivateNetwork(argc, argv))
        return 1;
    QApplication app(argc, argv);
    // The private namespace's loopback must be set up before any multicast test can work.
    if (!setUpLoopback())
        return 1;
    HelperProcess xServer;
    g_haveX = startXServer(xServer);
    int result = 0;
    {
        TestPlayerBox test;
        result = QTest::qExec(&test, argc, argv);
    }
    // The server gets a terminate and up to 3 s to exit.
    if (xServer.state() != QProcess::NotRunning) {
        xServer.terminate();
        xServer.waitForFinished(3000);
    }
    return result;
}

#include "tst_playerbox.moc"
