// The in-process player's decoding and output: pictures handed to the host
// (count, looping, video filters, rotation, a size change, the padded right
// edge), seeking by fraction and by chapter, the audio output's buffer size
// and its single owner, subtitle palettes and blending, and a broken filter.

#include "preview/playcore.h"
#include "preview/playinit.h"
#include "preview/playstate.h"

#include "helper_player.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// One opened player and what its host saw.
class Player
{
public:
    // argv is built the way a command line arrives: a program name first, then each argument as
    // UTF-8. m_bytes owns the bytes and m_argv only points into them, so both must live as long as
    // the player. The three callbacks are registered before play_open, each with this object as
    // opaque.
    explicit Player(const QStringList &args)
    {
        m_bytes << QByteArray("Tavrosi");
        for (const QString &a : args)
            m_bytes << a.toUtf8();
        for (QByteArray &b : m_bytes)
            m_argv.push_back(b.data());
        play_set_draw_cb(this, &Player::onDraw);
        play_set_stop_cb(this, &Player::onStop);
        play_set_prog_cb(this, &Player::onProgress);
        is = play_open(int(m_argv.size()), m_argv.data());
    }
    ~Player() { close(); }
    // Sets is to nullptr after play_close, so when a test has already closed the player, the
    // destructor's call passes nullptr. The recorded counts, sizes and luma stay readable after
    // closing, and several tests rely on that.
    void close()
    {
        play_close(is);
        is = nullptr;
    }

    // These counters are atomic and are read without the mutex, so a test can poll them with QTRY
    // while pictures are still arriving.
    int draws() const { return m_draws; }
    int stopCode() const { return m_stop; }
    // Returns a copy taken under the mutex that onDraw holds while appending, so the caller never
    // reads the list halfway through a change.
    QList<QSize> sizes() const
    {
        QMutexLocker lock(&m_mutex);
        return m_sizes;
    }
    // The first picture's luma rows (visible part).
    QByteArray firstLuma() const
    {
        QMutexLocker lock(&m_mutex);
        return m_firstLuma;
    }
    // Rows whose byte after the visible part differs from the last visible one.
    int unrepeatedEdges() const { return m_unrepeated; }
    int paddedPictures() const { return m_padded; }

    // The handle from play_open. Tests read player state through it directly, and it is nullptr
    // after close().
    VideoState *is = nullptr;

private:
    // Runs for each picture handed to the host, all under the mutex. m_draws is raised last, so
    // once draws() is above zero the first size and the first luma are already stored.
    static void onDraw(void *opaque, PictureOverlay *bmp, PlayRect *rect)
    {
        auto *p = static_cast<Player *>(opaque);
        QMutexLocker lock(&p->m_mutex);
        // A size is appended only when it differs from the last one. A run of 1920x1080 pictures
        // followed by 1280x720 ones therefore records exactly two entries, not one per picture.
        if (p->m_sizes.isEmpty() || p->m_sizes.last() != QSize(rect->w, rect->h))
            p->m_sizes << QSize(rect->w, rect->h);
        if (p->m_firstLuma.isEmpty()) {
            // Copies bmp->w bytes from each row, stepping by linesize, so padding at the row ends
            // is left out: a 320x240 picture yields 76800 bytes.
            for (int y = 0; y < bmp->h; ++y)
                p->m_firstLuma.append(reinterpret_cast<const char *>(bmp->data[0] + y * bmp->linesize[0]),
                                      bmp->w);
        }
        for (int plane = 0; plane < 3; ++plane) {
            // Planes 1 and 2 are half size, rounded up: a 1366x768 picture has 384 chroma rows of
            // 683 bytes each.
            const int visible = plane ? (bmp->w + 1) / 2 : bmp->w;
            const int rows = plane ? (bmp->h + 1) / 2 : bmp->h;
            // A plane with no bytes after its visible part has no edge to check, and reading
            // row[visible] there would step past the row.
            if (bmp->linesize[plane] <= visible)
                continue;
            // Counted once per padded plane of each picture, so one picture can add up to three.
            ++p->m_padded;
            for (int y = 0; y < rows; ++y) {
                const uint8_t *row = bmp->data[plane] + y * bmp->linesize[plane];
                // The first padding byte must repeat the last visible one; each row where it does
                // not is counted.
                if (row[visible] != row[visible - 1])
                    ++p->m_unrepeated;
            }
        }
        ++p->m_draws;
    }
    // Each stop report overwrites the last one, so a later code, such as the one sent on close,
    // replaces an earlier one.
    static void onStop(void *opaque, int code)
    {
        static_cast<Player *>(opaque)->m_stop = code;
    }
    static void onProgress(void *opaque, double fraction)
    {
        static_cast<Player *>(opaque)->m_progress = fraction;
    }

    QList<QByteArray> m_bytes;
    std::vector<char *> m_argv;
    // Mutable so the const getters can lock it. It guards m_sizes and m_firstLuma.
    mutable QMutex m_mutex;
    std::atomic<int> m_draws{0};
    std::atomic<int> m_stop{-1};
    std::atomic<int> m_unrepeated{0};
    std::atomic<int> m_padded{0};
    std::atomic<double> m_progress{-1};
    QList<QSize> m_sizes;
    QByteArray m_firstLuma;
};

// Put ahead of each test's own options in every player opened here.
const QStringList kQuiet{"-nostats", "-noframedrop"};

} // namespace

class TestPlayerPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawsEveryPictureThenStops();
    void loopPlaysThreeTimes();
    void videoFilterMirrors();
    void rotation_data();
    void rotation();
    void sizeChangeRebuildsFilterOnce();
    void paddedRowsRepeatTheEdge();
    void brokenFilterStopsVideo();
    void seekByFraction();
    void seekRelative_data();
    void seekRelative();
    void audioCallbackSize_data();
    void audioCallbackSize();
    void secondPlayerHasNoSound();
    void paletteToYuv();
    void subtitleBlending();

private:
    // Files live in the temporary directory, which initTestCase fills and which lasts as long as
    // the test object.
    QString media(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestPlayerPlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The player library is set up once for all tests here and torn down in cleanupTestCase.
    QCOMPARE(play_init(), 0);
    // The %1 markers sit at indices 3 and 7, which clip() fills with the duration. Reordering this
    // list means moving those indices too.
    const QStringList small{"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=%1",
                            "-f", "lavfi", "-i", "sine=duration=%1:sample_rate=44100",
                            "-c:v", "mpeg4", "-q:v", "5", "-c:a", "mp2", "-shortest"};
    auto clip = [&](double seconds) {
        QStringList args = small;
        args[3] = args[3].arg(seconds);
        args[7] = args[7].arg(seconds);
        return args;
    };
    // At 25 pictures a second, two.mkv has 50 pictures and one.mkv has 25.
    QVERIFY(makeMedia(media("two.mkv"), clip(2)));
    QVERIFY(makeMedia(media("one.mkv"), clip(1)));
    // 100 seconds at 2 pictures a second, with no audio. The seek tests rely on this length: 25%
    // of it is 25 seconds.
    QVERIFY(makeMedia(media("long.mkv"), {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=2:duration=100",
                                          "-c:v", "mpeg4"}));
    QFile meta(media("chapters.txt"));
    QVERIFY(meta.open(QIODevice::WriteOnly));
    meta.write(";FFMETADATA1\n");
    // Chapter i runs from i*20000 ms to (i+1)*20000 ms, so chapter 1 starts at 20 s and chapter 4
    // ends at 100 s, the clip's end.
    for (int i = 0; i < 5; ++i)
        meta.write(QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=c%3\n")
                       .arg(i * 20000).arg((i + 1) * 20000).arg(i).toUtf8());
    meta.close();
    QVERIFY(makeMedia(media("chapters.mkv"), {"-i", media("long.mkv"), "-i", meta.fileName(),
                                              "-map", "0", "-map_chapters", "1", "-c", "copy"}));
    QVERIFY(makeMedia(media("base.mp4"), {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=0.4",
                                          "-c:v", "mpeg4"}));
    // Both rot files copy the same 64x48 stream and differ only in the rotate tag.
    QVERIFY(makeMedia(media("rot90.mp4"), {"-i", media("base.mp4"), "-c", "copy",
                                           "-metadata:s:v", "rotate=90"}));
    QVERIFY(makeMedia(media("rot0.mp4"), {"-i", media("base.mp4"), "-c", "copy",
                                          "-metadata:s:v", "rotate=0"}));
    QVERIFY(makeMedia(media("big.ts"), {"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=25:duration=0.2",
                                        "-c:v", "mpeg2video"}));
    QVERIFY(makeMedia(media("small.ts"), {"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=0.2",
                                          "-c:v", "mpeg2video"}));
    // Joins the two TS files so the picture size drops from 1920x1080 to 1280x720 partway through.
    // At 0.2 s each, that gives 5 pictures of each size.
    QVERIFY(makeMedia(media("change.ts"), {"-i", "concat:" + media("big.ts") + "|" + media("small.ts"),
                                           "-c", "copy"}));
    // A width of 1366 gives 683-byte chroma rows; paddedRowsRepeatTheEdge expects padding after
    // the visible part of at least one plane.
    QVERIFY(makeMedia(media("wide.mkv"), {"-f", "lavfi", "-i", "testsrc=size=1366x768:rate=25:duration=0.12",
                                          "-c:v", "mpeg4"}));
}

void TestPlayerPlayback::cleanupTestCase()
{
    play_deinit();
}

void TestPlayerPlayback::drawsEveryPictureThenStops()
{
    Player p(kQuiet + QStringList{"-autoexit", "-i", media("two.mkv")});
    QVERIFY(p.is);
    QTRY_COMPARE_WITH_TIMEOUT(p.stopCode(), int(PLAY_STOP_ENDED), 15000);
    // two.mkv has 50 pictures; the range of 45 to 51 allows for a few missing or extra at either
    // end.
    QVERIFY2(p.draws() >= 45 && p.draws() <= 51, qPrintable(QString::number(p.draws())));
    QCOMPARE(p.sizes(), QList<QSize>{QSize(320, 240)});
}

void TestPlayerPlayback::loopPlaysThreeTimes()
{
    Player p(kQuiet + QStringList{"-autoexit", "-loop", "3", "-i", media("one.mkv")});
    QVERIFY(p.is);
    QTRY_COMPARE_WITH_TIMEOUT(p.stopCode(), int(PLAY_STOP_ENDED), 20000);
    // Three passes over one.mkv's 25 pictures make 75; the accepted range is 68 to 76.
    QVERIFY2(p.draws() >= 68 && p.draws() <= 76, qPrintable(QString::number(p.draws())));
}

void TestPlayerPlayback::videoFilterMirrors()
{
    // Audio is off, and each player is closed before the next one opens.
    Player plain(kQuiet + QStringList{"-an", "-i", media("one.mkv")});
    QTRY_VERIFY(plain.draws() > 0);
    plain.close();
    Player mirrored(kQuiet + QStringList{"-an", "-vf", "hflip", "-i", media("one.mkv")});
    QTRY_VERIFY(mirrored.draws() > 0);
    mirrored.close();

    const QByteArray a = plain.firstLuma();
    const QByteArray b = mirrored.firstLuma();
    QCOMPARE(a.size(), 320 * 240);
    QCOMPARE(b.size(), a.size());
    QVERIFY(a != b);
    // A pixel of the pattern's left part appears at the right edge.
    for (int y : {10, 120, 230}) {
        for (int x : {0, 40, 161, 300}) {
            // hflip moves column x to column 319 - x of the 320-wide row. For y = 120 and x = 40,
            // the plain picture's byte 38440 must equal the mirrored picture's byte 38679.
            QCOMPARE(int(uchar(b[y * 320 + (319 - x)])), int(uchar(a[y * 320 + x])));
        }
    }
}

void TestPlayerPlayback::rotation_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QSize>("size");
    // A 90-degree tag swaps width and height, so 64x48 is shown as 48x64; -noautorotate keeps the
    // coded 64x48.
    QTest::newRow("90") << "rot90.mp4" << QStringList() << QSize(48, 64);
    QTest::newRow("0") << "rot0.mp4" << QStringList() << QSize(64, 48);
    QTest::newRow("90 without autorotate") << "rot90.mp4" << QStringList{"-noautorotate"} << QSize(64, 48);
}

void TestPlayerPlayback::rotation()
{
    QFETCH(QString, file);
    QFETCH(QStringList, extra);
    QFETCH(QSize, size);
    Player p(kQuiet + extra + QStringList{"-i", media(file)});
    QTRY_VERIFY(p.draws() > 0);
    p.close();
    // value(0) gives an empty QSize when nothing was recorded, so a missing picture fails the
    // comparison instead of reading past the list.
    QCOMPARE(p.sizes().value(0), size);
}

void TestPlayerPlayback::sizeChangeRebuildsFilterOnce()
{
    Player p(kQuiet + QStringList{"-autoexit", "-i", media("change.ts")});
    QTRY_COMPARE_WITH_TIMEOUT(p.stopCode(), int(PLAY_STOP_ENDED), 15000);
    QCOMPARE(p.sizes(), (QList<QSize>{QSize(1920, 1080), QSize(1280, 720)}));
    // Two builds: one for the first size and one for the change, not one per picture.
    QCOMPARE(p.is->vfilter_graph_builds.load(), 2);
}

void TestPlayerPlayback::paddedRowsRepeatTheEdge()
{
    Player p(kQuiet + QStringList{"-an", "-autoexit", "-i", media("wide.mkv")});
    QTRY_COMPARE_WITH_TIMEOUT(p.stopCode(), int(PLAY_STOP_ENDED), 15000);
    QCOMPARE(p.sizes(), QList<QSize>{QSize(1366, 768)});
    // At least one plane of one picture must have padding, or the edge check below would have
    // nothing to look at.
    QVERIFY(p.paddedPictures() > 0);
    QCOMPARE(p.unrepeatedEdges(), 0);
}

void TestPlayerPlayback::brokenFilterStopsVideo()
{
    Player p(kQuiet + QStringList{"-an", "-vf", "nosuchfilter", "-i", media("one.mkv")});
    QVERIFY(p.is);
    // The unknown filter name makes the player report PLAY_STOP_FILTER without drawing anything.
    // Closing afterwards reports PLAY_STOP_CLOSED, which replaces it.
    QTRY_COMPARE(p.stopCode(), int(PLAY_STOP_FILTER));
    QCOMPARE(p.draws(), 0);
    p.close();
    QCOMPARE(p.stopCode(), int(PLAY_STOP_CLOSED));
}

void TestPlayerPlayback::seekByFraction()
{
    PlayerLog log;
    Player p(kQuiet + QStringList{"-i", media("long.mkv")});
    QTRY_VERIFY(p.draws() > 0);
    // One quarter of the 100-second clip: the log shows 25 s of 1:40, and seek_pos holds 25 s in
    // microseconds.
    play_seek_frac(p.is, 1, 4);
    QVERIFY2(log.contains("Seek to 25% ( 0:00:25) of total duration ( 0:01:40)"),
             qPrintable(log.lines().filter("Seek").join("")));
    QCOMPARE(p.is->seek_pos, int64_t(25000000));
    // The pictures go on from there.
    QTRY_VERIFY(play_clock_get(&p.is->vidclk) >= 25.0);
}

void TestPlayerPlayback::seekRelative_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("logLine");
    // With chapters, a 700 s step forward goes to the next chapter start, chapter 1 at 20 s.
    // Without chapters the step ends 600 s past the current position: from about 1 s, 700 s lands
    // near 601 s, inside [600, 603). That target lies beyond long.mkv's 100 s.
    QTest::newRow("chapters: one forward") << "chapters.mkv" << 700.0 << 20.0 << "Seeking to chapter 1.";
    QTest::newRow("no chapters: 600 s") << "long.mkv" << 700.0 << 600.0 << "";
    QTest::newRow("no chapters: 10 s") << "long.mkv" << 10.0 << 10.0 << "";
}

void TestPlayerPlayback::seekRelative()
{
    QFETCH(QString, file);
    QFETCH(double, seconds);
    QFETCH(double, target);
    QFETCH(QString, logLine);
    PlayerLog log;
    Player p(kQuiet + QStringList{"-i", media(file)});
    QTRY_VERIFY(p.draws() > 0);
    // No seek is pending before the request, so seek_pos afterwards comes from this call.
    QVERIFY(!p.is->seek_req);
    play_seek_relative(p.is, seconds);
    // From where the clock stood (at most a second or two into the input).
    const double seekTo = double(p.is->seek_pos) / 1000000.0;
    // seek_pos is in microseconds. The three-second window above the target covers where the clock
    // stood when the seek was asked for.
    QVERIFY2(seekTo >= target && seekTo < target + 3, qPrintable(QString::number(seekTo)));
    if (!logLine.isEmpty())
        QVERIFY(log.contains(logLine));
    else
        QVERIFY(!log.contains("Seeking to chapter"));
}

void TestPlayerPlayback::audioCallbackSize_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("samples");
    // Samples per callback are 1024, 2048 and 8192: each a power of two, growing with the rate.
    QTest::newRow("22050 Hz") << 22050 << 1024;
    QTest::newRow("44100 Hz") << 44100 << 2048;
    QTest::newRow("192000 Hz") << 192000 << 8192;
}

void TestPlayerPlayback::audioCallbackSize()
{
    QFETCH(int, rate);
    QFETCH(int, samples);
    const QString file = media(QStringLiteral("sine%1.wav").arg(rate));
    QVERIFY(makeMedia(file, {"-f", "lavfi", "-i",
                             QStringLiteral("sine=duration=1:sample_rate=%1").arg(rate)}));
    Player p(kQuiet + QStringList{"-i", file});
    QVERIFY(p.is);
    // Waits until the audio output is open and its callback size is known.
    QTRY_VERIFY(p.is->audio_callback_bytes > 0);
    QCOMPARE(p.is->audio_tgt.freq, rate);
    // Bytes per callback divided by bytes per sample frame gives the sample count: at 44100 Hz,
    // that is 2048.
    QCOMPARE(p.is->audio_callback_bytes / p.is->audio_tgt.frame_size, samples);
}

void TestPlayerPlayback::secondPlayerHasNoSound()
{
    PlayerLog log;
    Player first(kQuiet + QStringList{"-i", media("one.mkv")});
    QTRY_VERIFY(first.draws() > 0);
    QVERIFY(first.is->audio_stream >= 0);
    // While the first player holds the audio output, the second opens without sound but still
    // draws pictures.
    Player second(kQuiet + QStringList{"-i", media("one.mkv")});
    QTRY_VERIFY(second.draws() > 0);
    QCOMPARE(second.is->audio_stream, -1);
    QVERIFY(log.contains("No more combinations to try, audio open failed"));
    // Both players are closed before the third opens, so the output has no owner at that point.
    second.close();
    first.close();

    // Once the first is gone, the output is free again.
    Player third(kQuiet + QStringList{"-i", media("one.mkv")});
    QTRY_VERIFY(third.draws() > 0);
    QVERIFY(third.is->audio_stream >= 0);
}

void TestPlayerPlayback::paletteToYuv()
{
    // The expected values read these entries as 0xAARRGGBB. Alpha, the top byte, is kept, and the
    // rest is converted in place to Y, Cb and Cr.
    uint32_t palette[3] = {0xFFFFFFFFu, 0x80000000u, 0xFFFF0000u};
    AVSubtitleRect rect {};
    rect.type = SUBTITLE_BITMAP;
    rect.nb_colors = 3;
    rect.data[1] = reinterpret_cast<uint8_t *>(palette);
    play_subtitle_palette_to_yuv(&rect);
    // Full white, 255 in each channel, maps to Y 235 with both chroma values at 128.
    QCOMPARE(palette[0], 0xFFEB8080u);   // white: 235, 128, 128
    QCOMPARE(palette[1], 0x80108080u);   // black: 16, 128, 128, alpha kept
    // Red: Y = (263 * 255 + 16896) >> 10, Cb and Cr by the same rules.
    QCOMPARE(int((palette[2] >> 16) & 0xff), (263 * 255 + 16896) >> 10);
    // Worked through: Y is 83961 >> 10 = 81. Cb is -38249 >> 10, which rounds down to -38, plus
    // 128 gives 90. Cr is 115261 >> 10 = 112, plus 128 gives 240.
    QCOMPARE(int((palette[2] >> 8) & 0xff), ((-152 * 255 + 511) >> 10) + 128);
    QCOMPARE(int(palette[2] & 0xff), ((450 * 255 + 511) >> 10) + 128);
}

void TestPlayerPlayback::subtitleBlending()
{
    // An 8x8 overlay whose two chroma planes have 4 rows each. All three planes are filled with
    // black: Y 16, chroma 128.
    PictureOverlay *bmp = play_overlay_create(8, 8);
    QVERIFY(bmp);
    std::memset(bmp->data[0], 16, size_t(bmp->linesize[0]) * 8);
    std::memset(bmp->data[1], 128, size_t(bmp->linesize[1]) * 4);
    std::memset(bmp->data[2], 128, size_t(bmp->linesize[2]) * 4);

    uint32_t palette[2] = {0x00000000u, 0xFFEB8080u};   // clear, opaque white
    uint8_t indexes[4 * 4];
    // The 4x4 index bitmap points every pixel at the opaque white entry, except its top-left
    // pixel, which uses the clear entry.
    std::memset(indexes, 1, sizeof indexes);
    indexes[0] = 0;
    AVSubtitleRect rect {};
    rect.type = SUBTITLE_BITMAP;
    // Placed at (2,2), the bitmap covers luma (2,2) to (5,5). Pixel (2,2) takes the clear entry
    // and stays 16, (3,3) and (5,5) turn 235, and (1,1) lies outside.
    rect.x = 2;
    rect.y = 2;
    rect.w = 4;
    rect.h = 4;
    rect.nb_colors = 2;
    rect.data[0] = indexes;
    rect.linesize[0] = 4;
    rect.data[1] = reinterpret_cast<uint8_t *>(palette);
    play_blend_subrect(bmp, &rect);

    QCOMPARE(int(bmp->data[0][3 * bmp->linesize[0] + 3]), 235);   // inside
    QCOMPARE(int(bmp->data[0][2 * bmp->linesize[0] + 2]), 16);    // clear pixel
    QCOMPARE(int(bmp->data[0][1 * bmp->linesize[0] + 1]), 16);    // outside
    QCOMPARE(int(bmp->data[0][5 * bmp->linesize[0] + 5]), 235);
    // Chroma (1,1) lies under luma rows and columns 2 and 3, which are partly blended; white's
    // chroma of 128 leaves it unchanged.
    QCOMPARE(int(bmp->data[1][1 * bmp->linesize[1] + 1]), 128);   // white has neutral chroma
    play_overlay_free(bmp);
}

QTEST_GUILESS_MAIN(TestPlayerPlayback)

#include "tst_playerplayback.moc"
