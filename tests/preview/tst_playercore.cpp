// The in-process player's core: opening without an input, the option table
// and its reset after each opening, option errors that must not end the
// program, reading through the host's callback, packet queues and clocks,
// and closing while the read thread waits for input.

#include "preview/playcore.h"
#include "preview/playinit.h"
#include "preview/playstate.h"

#include "helper_player.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// An argument vector for play_open: the program name, then entries.
class Args
{
public:
    explicit Args(const QStringList &entries)
    {
        // Argument 0 is the program name, as play_open and play_parse_options expect.
        m_bytes << QByteArray("Tavrosi");
        for (const QString &e : entries)
            m_bytes << e.toUtf8();
        // Pointers into each array are taken only after the list is complete; they stay usable
        // while this Args object lives.
        for (QByteArray &b : m_bytes)
            m_ptrs.push_back(b.data());
    }
    int argc() { return int(m_ptrs.size()); }
    char **argv() { return m_ptrs.data(); }

private:
    QList<QByteArray> m_bytes;
    std::vector<char *> m_ptrs;
};

// What the tests read of the parsed options, by name.
QString optionValue(const QString &name)
{
    // Reads the global options that play_parse_options fills in.
    const PlayOptions &o = play_options();
    if (name == "stats") return QString::number(o.show_status);
    if (name == "autorotate") return QString::number(o.autorotate);
    if (name == "input") return QString::fromStdString(o.input_filename);
    if (name == "sync") return QString::number(o.av_sync_type);
    if (name == "vcodec") return QString::fromStdString(o.video_codec_name);
    if (name == "loop") return QString::number(o.loop);
    if (name == "rdftspeed") return QString::number(o.rdftspeed);
    if (name == "vf") {
        QStringList filters;
        for (const std::string &f : play_video_filters())
            filters << QString::fromStdString(f);
        return filters.join('|');
    }
    // The key is whatever follows the 11-character "codec_opts:" prefix; a missing entry gives an
    // empty string.
    if (name.startsWith("codec_opts:")) {
        const AVDictionaryEntry *e = av_dict_get(play_option_contexts().codec_opts,
                                                 name.mid(11).toUtf8().constData(), nullptr, 0);
        return e ? QString::fromUtf8(e->value) : QString();
    }
    // Unknown names give "?", so a misspelled name in a data row fails the comparison.
    return QStringLiteral("?");
}

// The host's side of one player: its callbacks' records.
struct Host {
    // The counters are atomic because the callbacks run on the player's threads while the test
    // reads them; lastStop stays -1 until a stop is reported.
    std::atomic<int> stops{0};
    std::atomic<int> lastStop{-1};
    std::atomic<int> infos{0};
    PlayInfo info;
    QByteArray input;
    std::atomic<int> readPos{0};
    std::atomic<int> reads{0};
    bool endAtEof = true;

    static void onStop(void *opaque, int code)
    {
        auto *h = static_cast<Host *>(opaque);
        h->lastStop = code;
        ++h->stops;
    }
    static void onInfo(void *opaque, PlayInfo *info)
    {
        auto *h = static_cast<Host *>(opaque);
        // info is written before infos is incremented, so the test reads it only after seeing the
        // count change.
        h->info = *info;
        ++h->infos;
    }
    // Hands the input over in pieces of at most 1000 bytes.
    static int onRead(void *opaque, uint8_t *buf, int capacity)
    {
        auto *h = static_cast<Host *>(opaque);
        ++h->reads;
        // Example: capacity 32768, a 5000-byte input and readPos 4500 give n = 500.
        const int n = qMin(qMin(capacity, 1000), h->input.size() - h->readPos);
        if (n <= 0) {
            // When the input is used up, -1 ends the input; with endAtEof false the callback
            // sleeps 5 ms and returns 0 bytes, so the reader keeps calling.
            if (h->endAtEof)
                return -1;
            QThread::msleep(5);
            return 0;
        }
        std::memcpy(buf, h->input.constData() + h->readPos, size_t(n));
        h->readPos += n;
        return n;
    }
};

} // namespace

class TestPlayerCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openWithoutInput();
    void parsedOptions_data();
    void parsedOptions();
    void openingTakesOverOptions();
    void badOptions_data();
    void badOptions();
    void readCallbackProbesInput();
    void packetQueue();
    void clocks();
    void closeWhileWaitingForInput();

private:
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_ts;
};

void TestPlayerCore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(play_init(), 0);
    m_clip = m_dir.filePath("clip.mp4");
    m_ts = m_dir.filePath("clip.ts");
    // clip.mp4 holds video only; clip.ts holds 320x240 video and sine audio in MPEG-TS, which
    // readCallbackProbesInput feeds in through the read callback.
    QVERIFY(makeMedia(m_clip, {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                               "-c:v", "mpeg4"}));
    QVERIFY(makeMedia(m_ts, {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                             "-f", "lavfi", "-i", "sine=duration=1", "-c:v", "mpeg2video",
                             "-c:a", "mp2", "-f", "mpegts"}));
}

void TestPlayerCore::cleanupTestCase()
{
    play_deinit();
}

void TestPlayerCore::openWithoutInput()
{
    // A failed open must leave no thread behind, so the count is compared before and after.
    const int threads = threadCount();
    PlayerLog log;
    Args args({"-nostats"});
    QVERIFY(!play_open(args.argc(), args.argv()));
    QVERIFY(log.contains("An input file must be specified\n"));
    QVERIFY(log.contains("Use -h to get full help or, even better, run 'man Tavrosi'\n"));
    QCOMPARE(threadCount(), threads);
    // The failed parse left nothing for the next one.
    QCOMPARE(play_options().show_status, 1);
}

void TestPlayerCore::parsedOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Per these rows, a later input name replaces an earlier one, "-" becomes "pipe:", and after
    // "--" a dashed name is taken as the input.
    QTest::newRow("nostats") << QStringList{"-nostats", "a.mp4"} << "stats" << "0";
    QTest::newRow("stats by default") << QStringList{"a.mp4"} << "stats" << "1";
    QTest::newRow("noautorotate") << QStringList{"-noautorotate", "a.mp4"} << "autorotate" << "0";
    QTest::newRow("-i then two names") << QStringList{"-i", "first.mp4", "second.mp4"} << "input"
                                       << "second.mp4";
    QTest::newRow("- reads the pipe") << QStringList{"-i", "-"} << "input" << "pipe:";
    QTest::newRow("after --") << QStringList{"--", "-odd.mp4"} << "input" << "-odd.mp4";
    // -vf adds to a list instead of replacing it.
    QTest::newRow("vf twice") << QStringList{"-vf", "hflip", "-vf", "vflip", "a"} << "vf"
                              << "hflip|vflip";
    QTest::newRow("sync ext") << QStringList{"-sync", "ext", "a"} << "sync" << "2";
    QTest::newRow("sync video") << QStringList{"-sync", "video", "a"} << "sync" << "1";
    QTest::newRow("codec:v") << QStringList{"-codec:v", "h264", "a"} << "vcodec" << "h264";
    QTest::newRow("loop") << QStringList{"-loop", "3", "a"} << "loop" << "3";
    // -rdftspeed is given in milliseconds and stored in seconds: 40 becomes 0.04.
    QTest::newRow("rdftspeed ms") << QStringList{"-rdftspeed", "40", "a"} << "rdftspeed" << "0.04";
    // Options the player does not know itself end up in codec_opts, keeping any stream specifier
    // in the key, as in "b:v".
    QTest::newRow("codec option") << QStringList{"-threads", "2", "a"} << "codec_opts:threads"
                                  << "2";
    QTest::newRow("codec option per stream") << QStringList{"-b:v", "1000", "a"} << "codec_opts:b:v"
                                             << "1000";
}

void TestPlayerCore::parsedOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    Args a(args);
    QCOMPARE(play_parse_options(a.argc(), a.argv()), 0);
    QCOMPARE(optionValue(name), expected);
    // Restores the defaults so the next row starts clean.
    play_reset_options();
}

void TestPlayerCore::openingTakesOverOptions()
{
    Host host;
    play_set_stop_cb(&host, Host::onStop);
    Args first({"-an", "-sync", "ext", "-vf", "hflip", "-vf", "vflip", "-nodisp", "-i", m_clip});
    // play_open takes over the parsed options, including the audio disable, the sync type and both
    // filters.
    VideoState *is = play_open(first.argc(), first.argv());
    QVERIFY(is);
    QCOMPARE(is->opts.audio_disable, 1);
    QCOMPARE(is->av_sync_type, int(PLAY_SYNC_EXTERNAL));
    QCOMPARE(is->vfilters_list.size(), size_t(2));
    QCOMPARE(QString::fromStdString(is->vfilters_list[0]), QStringLiteral("hflip"));
    // The filter index starts at the first entry of the list.
    QCOMPARE(is->vfilter_idx.load(), 0);
    QCOMPARE(QString::fromUtf8(is->filename), m_clip);
    // Once taken over, the global filter list is left empty.
    QVERIFY(play_video_filters().empty());
    QCOMPARE(play_close(is), 0);
    // With -an and -nodisp no stream is left to play, so the reading may end
    // by itself before the close: either way the host hears of it once.
    QCOMPARE(host.stops.load(), 1);

    Args second({"-nodisp", "-i", m_clip});
    is = play_open(second.argc(), second.argv());
    QVERIFY(is);
    // The second opening gets the defaults back: audio on and audio as the sync master.
    QCOMPARE(is->opts.audio_disable, 0);
    QCOMPARE(is->av_sync_type, int(PLAY_SYNC_AUDIO));
    QVERIFY(is->vfilters_list.empty());
    // The stop callback was taken by the first opening only.
    QVERIFY(!is->stop_cb.fn);
    QCOMPARE(play_close(is), 0);
    // Closing a null state returns -1.
    QCOMPARE(play_close(nullptr), -1);
}

void TestPlayerCore::badOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");

    QTest::newRow("sync foo") << QStringList{"-sync", "foo", "a.mp4"} << "Unknown value for sync: foo";
    QTest::newRow("codec last") << QStringList{"-i", "a.mp4", "-codec"}
                                << "Missing argument for option 'codec'";
    // Per this row, the dashed path after -i is read as an option named "clip.mp4".
    QTest::newRow("path with a dash") << QStringList{"-i", "-clip.mp4"}
                                      << "Missing argument for option 'clip.mp4'";
    QTest::newRow("codec without letter") << QStringList{"-codec", "h264", "a.mp4"}
                                          << "No media specifier was specified in 'h264' in option 'codec'";
    QTest::newRow("codec with x") << QStringList{"-codec:x", "h264", "a.mp4"}
                                  << "Invalid media specifier 'x' in option 'codec:x'";
    QTest::newRow("loop not a number") << QStringList{"-loop", "many", "a.mp4"}
                                       << "Expected number for loop but found: many";
    // Only the start of the range message is checked.
    QTest::newRow("x out of range") << QStringList{"-x", "0", "a.mp4"}
                                    << "The value for x was 0 which is not within";
    QTest::newRow("bad duration") << QStringList{"-t", "soon", "a.mp4"}
                                  << "Invalid duration for t: soon";
    QTest::newRow("unknown format") << QStringList{"-f", "nosuchformat", "a.mp4"}
                                    << "Unknown input format: nosuchformat";
    QTest::newRow("unknown option") << QStringList{"-nosuchoption", "1", "a.mp4"}
                                    << "Unrecognized option 'nosuchoption'";
}

void TestPlayerCore::badOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    const int threads = threadCount();
    PlayerLog log;
    Args a(args);
    // A bad option must make the open fail, log the message and leave no thread behind, without
    // ending the program.
    QVERIFY(!play_open(a.argc(), a.argv()));
    QVERIFY2(log.contains(error), qPrintable(log.lines().join("")));
    QCOMPARE(threadCount(), threads);
}

void TestPlayerCore::readCallbackProbesInput()
{
    QFile file(m_ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    Host host;
    host.input = file.readAll();
    play_set_read_cb(&host, Host::onRead);
    play_set_info_cb(&host, Host::onInfo);
    play_set_stop_cb(&host, Host::onStop);

    StdoutCapture out;
    Args args({"-nodisp", "-an", "-i", "video://224.1.1.1:5000"});
    VideoState *is = play_open(args.argc(), args.argv());
    QVERIFY(is);
    QTRY_COMPARE(host.infos.load(), 1);
    QCOMPARE(host.info.index, 0);
    QCOMPARE(host.info.width, 320);
    QCOMPARE(host.info.height, 240);
    // More than one read, because the callback hands over at most 1000 bytes a time.
    QVERIFY(host.reads > 1);
    const QByteArray text = out.text();
    QVERIFY2(text.contains("probe success!\n"), text.constData());
    QVERIFY2(text.contains("format: mpegts[MPEG-TS (MPEG-2 Transport Stream)]\n"), text.constData());
    QCOMPARE(play_close(is), 0);
}

void TestPlayerCore::packetQueue()
{
    // The flush packet is made apart from any queue and given to the queue to mark serial changes.
    AVPacket *flush = play_flush_packet_alloc();
    QVERIFY(flush);
    PlayPacketQueue q;
    QCOMPARE(play_packet_queue_init(&q, flush), 0);
    AVPacket *pkt = av_packet_alloc();

    // A new queue is aborted: the packet is refused and freed.
    QCOMPARE(av_new_packet(pkt, 100), 0);
    QCOMPARE(play_packet_queue_put(&q, pkt), -1);
    QVERIFY(!pkt->data);
    QCOMPARE(q.nb_packets, 0);

    // Starting sets serial 1 and puts a flush packet, as the counts below show.
    play_packet_queue_start(&q);
    QCOMPARE(q.serial.load(), 1);
    QCOMPARE(av_new_packet(pkt, 100), 0);
    QCOMPARE(play_packet_queue_put(&q, pkt), 0);
    QCOMPARE(q.serial.load(), 1);
    // The size counts each packet's payload plus one node: the start's flush (0 bytes) and the
    // 100-byte packet give 100 + 2 nodes.
    QCOMPARE(q.size, 100 + 2 * int(sizeof(PlayPacketNode)));
    QCOMPARE(play_packet_queue_put_flush(&q), 0);
    // put_flush raises the serial to 2 and adds a third packet.
    QCOMPARE(q.serial.load(), 2);
    QCOMPARE(q.nb_packets, 3);

    int serial = 0;
    // Packets come out in order, each with the serial it was queued under: flush 1, data 1, flush
    // 2.
    QCOMPARE(play_packet_queue_get(&q, pkt, 0, &serial), 1);
    QVERIFY(play_is_flush_packet(&q, pkt));
    QCOMPARE(serial, 1);
    QCOMPARE(play_packet_queue_get(&q, pkt, 0, &serial), 1);
    QVERIFY(!play_is_flush_packet(&q, pkt));
    QCOMPARE(pkt->size, 100);
    QCOMPARE(serial, 1);
    QCOMPARE(play_packet_queue_get(&q, pkt, 0, &serial), 1);
    QVERIFY(play_is_flush_packet(&q, pkt));
    QCOMPARE(serial, 2);
    // A non-blocking get on an empty queue returns 0, and the size is back to 0.
    QCOMPARE(play_packet_queue_get(&q, pkt, 0, &serial), 0);
    QCOMPARE(q.size, 0);

    play_packet_queue_abort(&q);
    // After an abort, even a blocking get returns -1 at once, and puts are refused.
    QCOMPARE(play_packet_queue_get(&q, pkt, 1, &serial), -1);
    QCOMPARE(av_new_packet(pkt, 10), 0);
    QCOMPARE(play_packet_queue_put(&q, pkt), -1);

    av_packet_free(&pkt);
    play_packet_queue_destroy(&q);
    play_flush_packet_free(&flush);
}

void TestPlayerCore::clocks()
{
    std::atomic<int> queueSerial{5};
    PlayClock c;
    // The clock watches the queue's serial through this pointer.
    play_clock_init(&c, &queueSerial);
    // A clock that was never set reads NaN.
    QVERIFY(std::isnan(play_clock_get(&c)));

    play_clock_set(&c, 3.0, 5);
    const double running = play_clock_get(&c);
    // A running clock moves on with time after being set, so the reading lies between 3 and 4.
    QVERIFY(running >= 3.0 && running < 4.0);

    queueSerial = 6;   // a seek started a new serial
    // When the queue's serial no longer matches the clock's, the clock reads NaN.
    QVERIFY(std::isnan(play_clock_get(&c)));

    queueSerial = 5;
    c.paused = 1;
    play_clock_set(&c, 7.0, 5);
    QThread::msleep(20);
    // A paused clock keeps the set value however much time passes.
    QCOMPARE(play_clock_get(&c), 7.0);

    // The external clock follows its own serial.
    PlayClock ext;
    // A null queue-serial pointer makes the clock follow its own serial.
    play_clock_init(&ext, nullptr);
    play_clock_set(&ext, 20.0, 7);
    QVERIFY(!std::isnan(play_clock_get(&ext)));
    // More than 10 s apart, it takes the other clock's value and serial and
    // stays readable.
    play_clock_sync_to_slave(&ext, &c);
    QCOMPARE(ext.serial.load(), 5);
    QVERIFY(std::fabs(play_clock_get(&ext) - 7.0) < 0.5);
}

void TestPlayerCore::closeWhileWaitingForInput()
{
    const int threads = threadCount();
    Host host;
    // With the input empty, every read returns 0 after 5 ms, so the read thread keeps waiting for
    // input.
    host.endAtEof = false;   // input is empty: the host has "none yet"
    play_set_read_cb(&host, Host::onRead);
    play_set_stop_cb(&host, Host::onStop);
    Args args({"-i", "video://224.1.1.1:5000"});
    VideoState *is = play_open(args.argc(), args.argv());
    QVERIFY(is);
    // At least three reads show that the read thread is waiting inside its loop before the close.
    QTRY_VERIFY(host.reads >= 3);
    QCOMPARE(host.stops.load(), 0);
    QCOMPARE(play_close(is), 0);
    // Closing stops that waiting read thread, reports exactly one stop with the closed code, and
    // leaves no thread behind.
    QCOMPARE(host.stops.load(), 1);
    QCOMPARE(host.lastStop.load(), int(PLAY_STOP_CLOSED));
    QCOMPARE(threadCount(), threads);
}

QTEST_GUILESS_MAIN(TestPlayerCore)

#include "tst_playercore.moc"
