// The multicast stream receiver: datagram kinds, the video step (sequence
// check, assembly, loss counter, queue trim), the audio step, the header
// request, the consumer's wait, and a whole H.264 stream sent by a stand-in
// for the device whose taken bytes must decode cleanly.
//
// The program runs in a network namespace of its own with only
// the loopback interface, so no multicast datagram leaves this machine and
// tests running side by side never share a port.

#include "preview/playnetwork.h"
#include "helperprocess.h"

#include "privatenetwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include <atomic>
#include <unistd.h>
#include <vector>

namespace {

const QString kGroup = QStringLiteral("224.1.1.1");
constexpr quint16 kPort = 5000;
// The four-byte start code. packetKind_data shows that a three-byte one is not recognised.
const QByteArray kStartCode("\x00\x00\x00\x01", 4);
constexpr bool kLast = true;
constexpr bool kMore = false;

// A datagram as the device sends it: 12-byte header with the marker byte and
// the big-endian sequence number, then the payload.
QByteArray datagram(quint16 seq, bool last, const QByteArray &payload)
{
    // Bytes 4 to 11 stay zero. Byte 1 is 0x60, with its top bit added as the marker on a last
    // datagram. packetKind_data shows that a marker above 0x61 is not taken as last.
    QByteArray d(12, '\0');
    d[0] = char(0x80);
    d[1] = char(last ? 0xE0 : 0x60);
    // The sequence number is big-endian: 65534 becomes the bytes 0xFF, 0xFE.
    d[2] = char(seq >> 8);
    d[3] = char(seq & 0xFF);
    return d + payload;
}

// A NAL unit's first bytes: start code, NAL header byte, rest.
QByteArray nal(char header, const QByteArray &rest = QByteArray())
{
    return kStartCode + header + rest;
}

// Per packetKind_data, 0x65 units count as key frames, 0x41 units as ordinary unit starts and 0x67
// units as headers.
const QByteArray K1 = nal(0x65, "key-1");
const QByteArray K2 = nal(0x65, "key-2");
const QByteArray K3 = nal(0x65, "key-3");
const QByteArray P1 = nal(0x41, "p-1");
const QByteArray P2 = nal(0x41, "p-2");
const QByteArray P3 = nal(0x41, "p-3");
const QByteArray P4 = nal(0x41, "p-4");
const QByteArray SPS = nal(0x67, "sps");

// Datagrams fed to the video step, numbered on from a first sequence number.
class Feed
{
public:
    // Each add() takes the next sequence number. quint16 wraps 65535 to 0, which the wrap rows
    // need.
    explicit Feed(quint16 first = 100) : m_seq(first) {}
    Feed &add(bool last, const QByteArray &payload)
    {
        m_datagrams << datagram(m_seq++, last, payload);
        return *this;
    }
    // Skips numbers without sending a datagram, so the next one arrives after a gap.
    Feed &lose(int count = 1)
    {
        m_seq += count;
        return *this;
    }
    // A unit in two datagrams: its start, then a last fragment.
    Feed &unit(const QByteArray &start, const QByteArray &tail = "-tail")
    {
        // Assembled, the two datagrams give start + "-tail", which is what tailed() builds for the
        // expected queue.
        return add(kMore, start).add(kLast, tail);
    }
    Feed &single(const QByteArray &unit) { return add(kLast, unit); }
    Feed &singles(int count)
    {
        for (int i = 0; i < count; ++i)
            single(P1);
        return *this;
    }
    // Lets a chained Feed go straight into a data row as a QList<QByteArray>.
    operator QList<QByteArray>() const { return m_datagrams; }

private:
    quint16 m_seq;
    QList<QByteArray> m_datagrams;
};

QByteArray tailed(const QByteArray &start) { return start + "-tail"; }

QByteArray readDatagram(QUdpSocket &socket)
{
    // Both sizes fall back to zero when no datagram is pending or the read fails, so the result is
    // then empty.
    QByteArray d(int(qMax<qint64>(socket.pendingDatagramSize(), 0)), '\0');
    d.resize(int(qMax<qint64>(socket.readDatagram(d.data(), d.size()), 0)));
    return d;
}

// A socket on the group and port that hears what the receiver asks for.
class Ear
{
public:
    bool open()
    {
        // ReuseAddressHint lets the receiver under test bind the same port beside this socket.
        // bindFailsOnTakenPort shows that a socket which does not share keeps the receiver out.
        return m_socket.bind(QHostAddress::AnyIPv4, kPort, QAbstractSocket::ReuseAddressHint)
               && m_socket.joinMulticastGroup(QHostAddress(kGroup));
    }
    // Every datagram that arrives until none has come for quietMs.
    QList<QByteArray> drain(int quietMs = 100)
    {
        QList<QByteArray> got;
        // Pending datagrams are read without waiting. Only when none is left does it wait up to
        // quietMs, so each arrival restarts the quiet time.
        while (m_socket.hasPendingDatagrams() || m_socket.waitForReadyRead(quietMs))
            got << readDatagram(m_socket);
        return got;
    }
    void send(const QByteArray &d) { m_socket.writeDatagram(d, QHostAddress(kGroup), kPort); }

private:
    QUdpSocket m_socket;
};

// Every unit left in the queue, oldest first.
QList<QByteArray> takeAll(PlayNetwork &net)
{
    QList<QByteArray> units;
    // Stops when the queue is empty instead of calling takePacket, which would wait about 150 ms
    // and then return nothing.
    while (net.queuedPackets() > 0) {
        QByteArray out;
        net.takePacket(out);
        units << out;
    }
    return units;
}

// The stand-in for the device, a Python program driven by lines on its input.
class Sender
{
public:
    ~Sender()
    {
        // Kills the script if a test ends without calling quit().
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    bool start(const QString &file, const QStringList &options)
    {
        // The script path comes from a source directory given in the environment. The script
        // receives the H.264 file, the group and the port, then the test's options.
        const QString script = qEnvironmentVariable("CORVEXA_SOURCE_DIR")
                               + QStringLiteral("/tests/preview/stream_sender.py");
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The system's interpreter when there is one: version-manager shims
        // take seconds to start.
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStringLiteral("python3");
        m_process.start(python,
                        QStringList{script, file, kGroup, QString::number(kPort)} + options);
        // Succeeds only if the script started and printed its ready line, so a test fails before
        // sending any commands otherwise.
        return m_process.waitForStarted(10000) && !waitFor("ready").isEmpty();
    }
    void command(const QByteArray &line) { m_process.write(line + '\n'); }
    // Keeps the event loop running (the receiver reads meanwhile) until a
    // new line starting with prefix has come; that line, or empty on time-out.
    QString waitFor(const QString &prefix, int timeoutMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            // All output is kept. The piece after the final newline is skipped because it may be
            // an unfinished line. m_seen holds the indices already returned, so waiting twice for
            // "next" returns the second such line, not the first again.
            m_lines += QString::fromLatin1(m_process.readAllStandardOutput());
            const QStringList lines = m_lines.split('\n');
            for (int i = 0; i + 1 < lines.size(); ++i) {
                if (lines.at(i).startsWith(prefix) && !m_seen.contains(i)) {
                    m_seen.insert(i);
                    return lines.at(i);
                }
            }
            // qWait runs the event loop, so a receiver started with startReceive keeps reading its
            // socket during the wait.
            QTest::qWait(2);
        }
        return QString();
    }
    bool quit()
    {
        command("quit");
        const bool done = m_process.waitForFinished(10000);
        // Reads what the script printed before it exited, so heard() also counts its last lines.
        m_lines += QString::fromLatin1(m_process.readAllStandardOutput());
        return done;
    }
    int heard(const QString &request) const
    {
        // Counts only lines that are exactly "heard " plus the request, so each request the script
        // received counts once.
        return m_lines.split('\n').count(QStringLiteral("heard ") + request);
    }

private:
    HelperProcess m_process;
    QString m_lines;
    QSet<int> m_seen;
};

// The MD5 of every picture the file decodes to; false when the decoder
// reports any error.
bool decodedPictures(const QString &file, QStringList &md5s, QString &errors)
{
    HelperProcess ffmpeg;
    // framemd5 prints comment lines starting with # and one comma-separated line per picture, with
    // the MD5 last.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-v", "error", "-f", "h264", "-i", file, "-f", "framemd5", "-"});
    if (!ffmpeg.waitForFinished(60000))
        return false;
    errors = QString::fromLocal8Bit(ffmpeg.readAllStandardError()).trimmed();
    for (const QByteArray &line : ffmpeg.readAllStandardOutput().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        md5s << QString::fromLatin1(line.split(',').last().trimmed());
    }
    // Fails on a non-zero exit or on any error-level output, so a damaged received stream fails
    // the test even if some of its pictures decode.
    return ffmpeg.exitCode() == 0 && errors.isEmpty();
}

} // namespace

class TestPlayNetwork : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void packetKind_data();
    void packetKind();
    void videoStep_data();
    void videoStep();
    void audioStep_data();
    void audioStep();

    void socketDatagramsReachTheSteps();
    void bindFailsOnTakenPort();
    void takePacketWaitsAndLeavesOutAlone();
    void takePacketReturnsAtOnceAfterClose();
    void closeReleasesTakingThread();
    void closeFromEventInsideReading();
    void requestHeaderOnSilentNetwork();
    void requestHeaderTakesPendingHeader();
    void requestHeaderEndsOnStreamWithoutHeader();

    void stream_data();
    void stream();

private:
    QTemporaryDir m_dir;
    QString m_h264;
    // MD5s of the 75 source pictures, in order. stream() compares the received pictures against
    // runs taken from this list.
    QStringList m_sourcePictures;
};

void TestPlayNetwork::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Three pictures groups of 25 with the parameter sets before every key frame.
    m_h264 = m_dir.filePath(QStringLiteral("source.264"));
    HelperProcess ffmpeg;
    // Key frames every 25 pictures, at 0, 25 and 50, with scene cuts off so no others appear.
    // repeat-headers puts the parameter sets before each key frame.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-v", "error", "-f", "lavfi", "-i",
                  "testsrc=size=320x240:rate=25", "-frames:v", "75", "-c:v", "libx264",
                  "-g", "25", "-x264-params", "repeat-headers=1:scenecut=0", "-f", "h264",
                  m_h264});
    QVERIFY2(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0,
             ffmpeg.readAllStandardError().constData());
    QString errors;
    QVERIFY2(decodedPictures(m_h264, m_sourcePictures, errors), qPrintable(errors));
    QCOMPARE(m_sourcePictures.size(), 75);
}

void TestPlayNetwork::packetKind_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("kind");

    // The header byte after the start code decides the kind; for 0x65 and 0x67 the marker makes no
    // difference.
    QTest::newRow("idr start") << datagram(1, kMore, nal(0x65, "x")) << int(NET_KEYFRAME);
    QTest::newRow("idr with marker") << datagram(1, kLast, nal(0x65, "x")) << int(NET_KEYFRAME);
    QTest::newRow("sps") << datagram(1, kLast, nal(0x67, "x")) << int(NET_HEADER);
    QTest::newRow("sps without marker") << datagram(1, kMore, nal(0x67)) << int(NET_HEADER);
    // The whole byte is compared. 0x45 and 0x25 share 0x65's low five bits, and 0x47 shares
    // 0x67's, yet none is a key frame or a header; the marker makes them single units or unit
    // starts.
    QTest::newRow("idr header 0x45, marker") << datagram(1, kLast, nal(0x45, "x"))
                                              << int(NET_SINGLE_UNIT);
    QTest::newRow("idr header 0x25") << datagram(1, kMore, nal(0x25, "x")) << int(NET_UNIT_START);
    QTest::newRow("sps header 0x47") << datagram(1, kMore, nal(0x47, "x")) << int(NET_UNIT_START);
    QTest::newRow("pps, marker") << datagram(1, kLast, nal(0x68, "x")) << int(NET_SINGLE_UNIT);
    QTest::newRow("slice") << datagram(1, kMore, nal(0x41, "x")) << int(NET_UNIT_START);
    // A start code with nothing after it still counts as a unit: a single unit with the marker, a
    // unit start without it.
    QTest::newRow("start code alone, marker") << datagram(1, kLast, kStartCode)
                                               << int(NET_SINGLE_UNIT);
    QTest::newRow("start code alone") << datagram(1, kMore, kStartCode) << int(NET_UNIT_START);
    // Without a leading four-byte start code, the payload is a fragment whatever its bytes are.
    QTest::newRow("continuation") << datagram(1, kMore, QByteArray("\x65\x00\x00\x01", 4)) << int(NET_FRAGMENT);
    QTest::newRow("continuation, marker") << datagram(1, kLast, "abcdef")
                                           << int(NET_LAST_FRAGMENT);
    QTest::newRow("three-byte start code") << datagram(1, kMore, QByteArray("\x00\x00\x01\x65x", 5))
                                            << int(NET_FRAGMENT);
    // 12 header bytes plus 3: too short to hold the start code, so only the marker decides the
    // kind.
    QTest::newRow("15 bytes, start code cut short")
        << datagram(1, kLast, QByteArray("\x00\x00\x00", 3)) << int(NET_LAST_FRAGMENT);
    QTest::newRow("header alone") << datagram(1, kMore, QByteArray()) << int(NET_FRAGMENT);
    QByteArray marker61 = datagram(1, kLast, nal(0x41));
    marker61[1] = char(0x61);   // marker bit with another payload type
    QTest::newRow("marker byte 0x61 is not last") << marker61 << int(NET_UNIT_START);
}

void TestPlayNetwork::packetKind()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, kind);
    QCOMPARE(PlayNetwork::packetKind(datagram), kind);
}

// Each row feeds datagrams straight into the video step. It then checks the loss counter, the
// units left queued (oldest first) and how many key frame requests went out.
void TestPlayNetwork::videoStep_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<QList<QByteArray>>("queued");
    QTest::addColumn<int>("keyFrameRequests");
    QTest::addColumn<int>("dropCount");

    using L = QList<QByteArray>;
    // A header plus 24 bytes makes 36. The 36-byte rows show such a datagram skipped when it is a
    // single unit or a middle fragment, yet still advancing the sequence. As a last fragment it
    // ends a unit, and after a gap it counts as a loss.
    const QByteArray filler24(24, 'f');    // payload of a 36-byte datagram

    QTest::newRow("key frame queued") << L(Feed().unit(K1)) << L{tailed(K1)} << 0 << 0;
    QTest::newRow("key frame in three datagrams")
        << L(Feed().add(kMore, K1).add(kMore, "a").add(kLast, "b")) << L{K1 + "ab"} << 0 << 0;
    // P1, the P2 unit and the orphan last fragment "x" all come before any key frame and are
    // dropped; queueing starts at K1.
    QTest::newRow("units before the first key frame are discarded")
        << L(Feed().single(P1).unit(P2).add(kLast, "x").unit(K1).single(P3))
        << L{tailed(K1), P3} << 0 << 0;
    QTest::newRow("30 units without key frame go silently")
        << L(Feed().singles(30)) << L{} << 0 << 2;
    // In every row that sends a request, the counter ends at 32. A key frame queued afterwards
    // brings it back to 0, as the loss-then-K3 row shows.
    QTest::newRow("the 31st asks for a key frame")
        << L(Feed().singles(31)) << L{} << 1 << 32;
    QTest::newRow("the 62nd asks again") << L(Feed().singles(62)) << L{} << 2 << 32;
    // The gap inside K2 drops K2 and asks once for a key frame. K1, complete before the loss,
    // stays queued.
    QTest::newRow("datagram lost inside a key frame")
        << L(Feed().unit(K1).add(kMore, K2).add(kMore, "a").lose().add(kMore, "c").add(kLast, "d"))
        << L{tailed(K1)} << 1 << 32;
    QTest::newRow("units after a loss wait for a key frame")
        << L(Feed().unit(K1).add(kMore, P1).lose().add(kLast, "x").single(P2).unit(P3).unit(K3)
                 .single(P4))
        << L{tailed(K1), tailed(K3), P4} << 1 << 0;
    // 65534, 65535 and 0 follow each other, so the key frame assembles across the wrap; skipping 0
    // in the next row counts as a loss.
    QTest::newRow("sequence wraps from 65535 to 0")
        << L(Feed(65534).add(kMore, K1).add(kMore, "a").add(kLast, "b")) << L{K1 + "ab"} << 0 << 0;
    QTest::newRow("65535 then 1 is a loss")
        << L(Feed(65535).add(kMore, K1).lose().add(kLast, "b")) << L{} << 1 << 32;
    // A gap before a header or a single unit is not taken as a loss: the unit is queued and no
    // request is sent.
    QTest::newRow("late header is taken as it comes")
        << L(Feed().unit(K1).lose(5).single(SPS).single(P1)) << L{tailed(K1), SPS, P1} << 0 << 0;
    QTest::newRow("late single unit is taken as it comes")
        << L(Feed().unit(K1).lose(3).single(P1)) << L{tailed(K1), P1} << 0 << 0;
    QTest::newRow("36-byte unit skipped, sequence still moves")
        << L(Feed().unit(K1).single(nal(0x41, filler24.left(19))).single(P1))
        << L{tailed(K1), P1} << 0 << 0;
    QTest::newRow("36-byte fragment skipped")
        << L(Feed().unit(K1).add(kMore, P1).add(kMore, filler24).add(kLast, "z"))
        << L{tailed(K1), P1 + "z"} << 0 << 0;
    QTest::newRow("36-byte last fragment ends a unit")
        << L(Feed().add(kMore, K1).add(kLast, filler24)) << L{K1 + filler24} << 0 << 0;
    QTest::newRow("late 36-byte fragment is a loss")
        << L(Feed().unit(K1).add(kMore, P1).lose().add(kMore, filler24)) << L{tailed(K1)} << 1
        << 32;
    QTest::newRow("start code alone, marker: a unit of its own")
        << L(Feed().unit(K1).single(kStartCode)) << L{tailed(K1), kStartCode} << 0 << 0;
    QTest::newRow("start code alone: a unit start")
        << L(Feed().unit(K1).unit(kStartCode, "ab")) << L{tailed(K1), kStartCode + "ab"} << 0 << 0;
    QTest::newRow("0x45 is not a key frame")
        << L(Feed().unit(nal(0x45, "x"))) << L{} << 0 << 31;
    QTest::newRow("0x25 is not a key frame")
        << L(Feed().unit(nal(0x25, "x"))) << L{} << 0 << 31;
    QTest::newRow("fragments without a unit start are dropped")
        << L(Feed().unit(K1).add(kMore, "a").add(kLast, "b").single(P1))
        << L{tailed(K1), P1} << 0 << 0;
    // These rows fill the queue to five units. It is then cut to start at the newest key frame
    // after its head (here K2), or emptied with a key frame request when there is none, as the row
    // holding only K1 shows.
    QTest::newRow("full queue trims to a key frame")
        << L(Feed().unit(K1).single(P1).unit(K2).single(P2).single(P3))
        << L{tailed(K2), P2, P3} << 0 << 0;
    QTest::newRow("full queue keeps a key frame heading at most two")
        << L(Feed().unit(K1).unit(K2).single(P1).unit(K3).single(P2))
        << L{tailed(K3), P2} << 0 << 0;
    QTest::newRow("full queue without key frame asks for one")
        << L(Feed().unit(K1).single(P1).single(P2).single(P3).single(P4)) << L{} << 1 << 32;
    QTest::newRow("full queue, a new key frame is kept")
        << L(Feed().unit(K1).single(P1).single(P2).single(P3).unit(K2)) << L{tailed(K2)} << 0
        << 0;
}

void TestPlayNetwork::videoStep()
{
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(QList<QByteArray>, queued);
    QFETCH(int, keyFrameRequests);
    QFETCH(int, dropCount);

    Ear ear;
    QVERIFY(ear.open());
    PlayNetwork net;
    // A third argument of 0 sets up the video step; the audio tests pass 1. Without startReceive,
    // datagrams go straight to processVideoDatagram, while requests still go out over the socket
    // to the Ear.
    QVERIFY(net.initNetwork(kGroup, kPort, 0));
    for (const QByteArray &d : datagrams)
        net.processVideoDatagram(d);

    QCOMPARE(net.dropCount(), dropCount);
    QCOMPARE(takeAll(net), queued);
    const QList<QByteArray> heard = ear.drain();
    QCOMPARE(heard.count("GETKEYFRAME"), keyFrameRequests);
    // Nothing but the counted requests may have been sent.
    QCOMPARE(heard.size(), keyFrameRequests);
}

void TestPlayNetwork::audioStep_data()
{
    QTest::addColumn<int>("fed");
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("oldestKept");

    QTest::newRow("one") << 1 << 1 << 0;
    QTest::newRow("up to the limit") << 22 << 22 << 0;
    // When the 23rd arrives with 22 allowed, the queue is cut to its newest 16 and the new one is
    // added: 17 are left, and the oldest number is 23 - 17 = 6. At 29, the same cut leaves 12 as
    // the oldest.
    QTest::newRow("over the limit: cut back to 16") << 23 << 17 << 6;
    QTest::newRow("filled again") << 28 << 22 << 6;
    QTest::newRow("cut twice") << 29 << 17 << 12;
}

void TestPlayNetwork::audioStep()
{
    QFETCH(int, fed);
    QFETCH(int, queued);
    QFETCH(int, oldestKept);

    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 1));
    for (int i = 0; i < fed; ++i)   // no sequence check: all numbers alike
        net.processAudioDatagram(datagram(7, kMore, "audio " + QByteArray::number(i)));
    QCOMPARE(net.queuedPackets(), queued);
    QByteArray out;
    net.takePacket(out);
    // Audio datagrams are queued whole, header included.
    QCOMPARE(out, datagram(7, kMore, "audio " + QByteArray::number(oldestKept)));
}

void TestPlayNetwork::socketDatagramsReachTheSteps()
{
    Ear ear;
    QVERIFY(ear.open());
    PlayNetwork video;
    PlayNetwork audio;
    // Both receivers share the group and port. The audio one queues every datagram it reads,
    // whole; the video one assembles K1 and its tail into one unit.
    QVERIFY(video.initNetwork(kGroup, kPort, 0));
    QVERIFY(audio.initNetwork(kGroup, kPort, 1));
    video.startReceive();
    audio.startReceive();

    // Requests heard back are shorter than a header and are not read as data.
    ear.send("GETKEYFRAME");
    ear.send(datagram(1, kMore, K1));
    ear.send(datagram(2, kLast, "-tail"));
    // Two, not three, because the 11-byte GETKEYFRAME is shorter than a 12-byte header.
    QTRY_COMPARE(audio.queuedPackets(), 2);
    QTRY_COMPARE(video.queuedPackets(), 1);

    QByteArray out;
    video.takePacket(out);
    QCOMPARE(out, tailed(K1));
    audio.takePacket(out);
    QCOMPARE(out, datagram(1, kMore, K1));
}

void TestPlayNetwork::bindFailsOnTakenPort()
{
    QUdpSocket owner;
    // Without address sharing the port stays taken, so initNetwork must report failure.
    QVERIFY(owner.bind(QHostAddress::AnyIPv4, kPort, QAbstractSocket::DontShareAddress));
    PlayNetwork net;
    QVERIFY(!net.initNetwork(kGroup, kPort, 0));
}

void TestPlayNetwork::takePacketWaitsAndLeavesOutAlone()
{
    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 0));
    QByteArray out("untouched");
    QElapsedTimer clock;
    clock.start();
    net.takePacket(out);
    const qint64 waited = clock.elapsed();
    QCOMPARE(out, QByteArray("untouched"));
    // An empty queue holds takePacket for about 150 ms; the lower bound of 145 allows for coarse
    // timers.
    QVERIFY2(waited >= 145 && waited < 2000, qPrintable(QString::number(waited)));
}

void TestPlayNetwork::takePacketReturnsAtOnceAfterClose()
{
    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 1));
    net.processAudioDatagram(datagram(1, kMore, "a"));
    // Closed with one datagram still queued: the take below must neither wait nor hand that
    // datagram out, and no request can be sent.
    net.closeNetwork();
    QByteArray out("untouched");
    QElapsedTimer clock;
    clock.start();
    net.takePacket(out);
    QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(out, QByteArray("untouched"));
    QVERIFY(!net.sendRequest("GETKEYFRAME"));
}

void TestPlayNetwork::closeReleasesTakingThread()
{
    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 0));
    // A consumer that keeps taking, as a player's read thread does; once the
    // receiver is closed every take returns at once.
    std::atomic<int> takes{0};
    // Capped at 1000 takes, so the thread ends soon after close makes each take return at once;
    // while the receiver is open, 200 ms allows only about two 150 ms waits.
    QThread *consumer = QThread::create([&] {
        while (takes < 1000) {
            QByteArray out;
            net.takePacket(out);
            ++takes;
        }
    });
    consumer->start();
    QTest::qWait(200);
    const int before = takes;
    net.closeNetwork();
    QVERIFY(consumer->wait(5000));
    delete consumer;
    QVERIFY(before < 5);   // waited 150 ms per take while open
}

void TestPlayNetwork::closeFromEventInsideReading()
{
    // The loss below sends a request and lets events run while the receiver
    // is still reading its socket; the request heard here closes the receiver
    // from within that run.
    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 0));
    net.startReceive();
    QUdpSocket ear;
    QVERIFY(ear.bind(QHostAddress::AnyIPv4, kPort, QAbstractSocket::ReuseAddressHint));
    QVERIFY(ear.joinMulticastGroup(QHostAddress(kGroup)));
    bool closed = false;
    // The number lost after K1 makes the receiver ask for a key frame. This handler runs while the
    // receiver is still reading, and closes it once.
    QObject::connect(&ear, &QUdpSocket::readyRead, [&] {
        while (ear.hasPendingDatagrams()) {
            if (readDatagram(ear) == "GETKEYFRAME" && !closed) {
                net.closeNetwork();
                closed = true;
            }
        }
    });
    QUdpSocket device;
    for (const QByteArray &d : QList<QByteArray>(Feed().add(kMore, K1).lose().add(kMore, "a")
                                                     .add(kMore, "b").add(kLast, "c")))
        device.writeDatagram(d, QHostAddress(kGroup), kPort);
    QTRY_VERIFY(closed);
    // Nothing is queued: the loss cut the K1 unit, and the close stopped the rest.
    QCOMPARE(net.queuedPackets(), 0);
    QByteArray out("untouched");
    net.takePacket(out);
    QCOMPARE(out, QByteArray("untouched"));
}

void TestPlayNetwork::requestHeaderOnSilentNetwork()
{
    Ear ear;
    QVERIFY(ear.open());
    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 0));
    QByteArray buffer("old");
    // On a silent network, ten GETHEADER requests go out before it gives up, with nothing queued.
    QVERIFY(!net.requestHeader(buffer));
    const QList<QByteArray> heard = ear.drain();
    QCOMPARE(heard.count("GETHEADER"), 10);
    QCOMPARE(heard.size(), 10);
    QCOMPARE(net.queuedPackets(), 0);

    PlayNetwork unopened;
    // An unopened receiver fails at once, and the buffer is empty afterwards.
    QVERIFY(!unopened.requestHeader(buffer));
    QVERIFY(buffer.isEmpty());
}

void TestPlayNetwork::requestHeaderTakesPendingHeader()
{
    Ear ear;
    QVERIFY(ear.open());
    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 0));
    ear.send(datagram(1, kLast, P1));
    ear.send(datagram(2, kMore, SPS));
    // The Ear hears its own two datagrams, and the receiver's socket has them waiting too.
    QCOMPARE(ear.drain().size(), 2);   // both are waiting at the receiver too

    QByteArray buffer;
    // The single unit P1 is passed over and the SPS datagram comes back whole in buffer. No
    // GETHEADER is sent, because the header was already waiting.
    QVERIFY(net.requestHeader(buffer));
    QCOMPARE(buffer, datagram(2, kMore, SPS));
    QVERIFY(ear.drain().isEmpty());    // nothing asked for
    // The header goes to the consumer ahead of the loss counter.
    QCOMPARE(takeAll(net), QList<QByteArray>{SPS});
}

void TestPlayNetwork::requestHeaderEndsOnStreamWithoutHeader()
{
    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 0));
    Sender sender;
    // --no-header makes the stream carry no header, and the flood builds a backlog that the
    // request has to read through.
    QVERIFY(sender.start(m_h264, {"--no-header"}));
    sender.command("flood");
    QVERIFY(!sender.waitFor("flooding").isEmpty());
    QTest::qWait(100);   // a backlog builds up at the receiver

    QElapsedTimer clock;
    clock.start();
    QByteArray buffer;
    const bool got = net.requestHeader(buffer);
    const qint64 took = clock.elapsed();
    QVERIFY(!got);
    // It stops on a stream without a header within six seconds, instead of waiting out the flood,
    // and leaves nothing queued.
    QVERIFY2(took < 6000, qPrintable(QString::number(took)));
    QCOMPARE(net.queuedPackets(), 0);

    bool fired = false;
    // Lets the event loop run once more before the sender is told to quit.
    QTimer::singleShot(10, [&] { fired = true; });
    QTRY_VERIFY(fired);
    QVERIFY(sender.quit());
    // Asked again while the stream ran.
    QVERIFY(sender.heard("GETHEADER") > 0);
}

void TestPlayNetwork::stream_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("keyFrameRequests");
    QTest::addColumn<QList<int>>("pictures");   // first and end of each run of source pictures

    // pictures holds [first, end) pairs of source pictures: {0, 25, 50, 75} means pictures 0 to 24
    // and 50 to 74. Starting at 65500, the sequence wraps during the stream.
    QTest::newRow("whole stream, sequence wraps") << QStringList{"--first-seq", "65500"} << 0
                                                  << QList<int>{0, 75};
    // A loss inside the key frame at picture 25 costs that key frame's whole group, up to the key
    // frame at 50, after one request.
    QTest::newRow("datagram lost inside the second key frame")
        << QStringList{"--first-seq", "65500", "--drop-key", "2"} << 1 << QList<int>{0, 25, 50, 75};
    QTest::newRow("header overtakes a single unit")
        << QStringList{"--first-seq", "65530", "--late-header", "3"} << 0 << QList<int>{0, 75};
}

void TestPlayNetwork::stream()
{
    QFETCH(QStringList, options);
    QFETCH(int, keyFrameRequests);
    QFETCH(QList<int>, pictures);

    PlayNetwork net;
    QVERIFY(net.initNetwork(kGroup, kPort, 0));
    Sender sender;
    QVERIFY(sender.start(m_h264, options));

    // The device answers a header request with its parameter sets; here the
    // answer is already waiting when the receiver asks.
    sender.command("header");
    QVERIFY(!sender.waitFor("sent header").isEmpty());
    QTest::qWait(20);
    QByteArray buffer;
    // The header's answer is already in the socket, so no GETHEADER is sent, as checked after the
    // run.
    QVERIFY(net.requestHeader(buffer));
    // Reading starts only after the header has been taken.
    net.startReceive();

    std::atomic<bool> stop{false};
    QByteArray taken;
    // Appends every unit taken, in order, to one byte stream that is written to out.264 below and
    // decoded.
    QThread *consumer = QThread::create([&] {
        while (!stop) {
            QByteArray out;
            net.takePacket(out);
            taken += out;
        }
    });
    consumer->start();

    // One picture at a time, each taken before the next is sent: a consumer
    // that falls behind has units trimmed away, which is not this test's case.
    for (QString line; line != QLatin1String("next done");) {
        sender.command("next");
        line = sender.waitFor("next");
        QVERIFY(!line.isEmpty());
        QTest::qWait(1);
        // Each picture must be taken before the next is sent, so the queue is never trimmed.
        QTRY_COMPARE_WITH_TIMEOUT(net.queuedPackets(), 0, 10000);
    }
    // Lets the consumer take the last units before it is stopped.
    QTest::qWait(50);
    stop = true;
    QVERIFY(consumer->wait(5000));
    delete consumer;
    net.closeNetwork();
    QVERIFY(sender.quit());
    QCOMPARE(sender.heard("GETKEYFRAME"), keyFrameRequests);
    QCOMPARE(sender.heard("GETHEADER"), 0);

    const QString outFile = m_dir.filePath(QStringLiteral("out.264"));
    QFile file(outFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(taken);
    file.close();
    QStringList decoded;
    QString errors;
    QVERIFY2(decodedPictures(outFile, decoded, errors), qPrintable(errors));
    QStringList expected;
    // Builds the expected list from the runs: {0, 25, 50, 75} gives mid(0, 25) followed by mid(50,
    // 25), 50 MD5s in all.
    for (int i = 0; i + 1 < pictures.size(); i += 2)
        expected += m_sourcePictures.mid(pictures.at(i), pictures.at(i + 1) - pictures.at(i));
    QCOMPARE(decoded, expected);
}

PRIVATE_NETWORK_TEST_MAIN(TestPlayNetwork, QCoreApplication)

#include "tst_playnetwork.moc"
