// A recorded stream of mixed replies, with line breaks, stray bytes and
// malformed replies among them, gives the same matches in the same order
// whether it arrives whole, byte by byte or in two pieces split at any
// position, and wherever it lies in the ring.

#include "helper_replyprobes.h"
#include "helper_ring.h"

#include "protocol/cprotocolcodec.h"

#include <QtTest>

#include <memory>

namespace {

struct Match
{
    QString parser;
    QString output;
    bool operator==(const Match &o) const { return parser == o.parser && output == o.output; }
};

// One pass over the unread bytes the way the reply-analysis thread makes it:
// line breaks in front of a reply are skipped, the parsers are offered the
// read position in a fixed order, a match starts again with the first parser,
// and so does a mismatch that moved the read index (a broken reply skipped up
// to the next reply's '<' or to the line break that cut it short), an
// incomplete reply ends the pass, and a byte that no parser accepts is
// dropped.
void runPass(TestRing &ring, QVector<Match> &matches)
{
    CProtocolCodec codec;
    while (ring.readIndex != ring.writeIndex) {
        while (ring.readIndex != ring.writeIndex
               && (ring.byteAtRead() == '\r' || ring.byteAtRead() == '\n'))
            ring.skip(1);
        if (ring.readIndex == ring.writeIndex)
            return;
        const quint32 start = ring.readIndex;
        bool consumed = false;
        for (const ReplyProbe &probe : replyProbes()) {
            const ProbeResult r =
                probe.parse(codec, ring.bytes, ring.readIndex, ring.writeIndex);
            if (r.result == PARSE_INCOMPLETE)
                return;
            if (r.result == PARSE_MATCHED)
                matches.append({probe.name, r.output});
            if (ring.readIndex != start) {
                consumed = true;
                break;
            }
        }
        if (!consumed)
            ring.skip(1);
    }
}

struct StreamPart
{
    QByteArray bytes;
    QVector<Match> matches;   // what these bytes give, in order
};

QByteArray raw(const char *text, int n)
{
    return QByteArray(text, n);
}

const QVector<StreamPart> &recordedStream()
{
    static const QByteArray edid = raw("<EDID Start/\x01\x02>\x00\x06/EDID End>", 27);
    static const QVector<StreamPart> parts = {
        {"\r\n<HeartBeat>\r\n", {{"parseHeartBeatReply", ""}}},
        {"<Port/StartScanning>", {{"parsePortStartScanningReply", ""}}},
        {"x", {}},
        {"<Set Succeed!>", {{"parseSetSucceedReply", ""}}},
        {"<SPORT:6666>", {{"parseNetPortReply", "6666"}}},
        {"<SIPR:192.168.1.100>", {{"parseNetIPReply", "192.168.1.100"}}},
        {"<SUBR:255.255.255.0>", {{"parseNetSubnetReply", "255.255.255.0"}}},
        {"<GAR:192.168.1.1>", {{"parseNetGatewayReply", "192.168.1.1"}}},
        {"<HSPORT:6868>", {{"parseHSNetPortReply", "6868"}}},
        {"<HSIPR:192.168.1.10>", {{"parseHSNetIPReply", "192.168.1.10"}}},
        {"<HSUBR:255.255.255.0>", {{"parseHSNetSubnetReply", "255.255.255.0"}}},
        {"<HGAR:10.0.0.1>", {{"parseHSNetGatewayReply", "10.0.0.1"}}},
        {"<HSHAR:00:11:22:33:44:55>", {{"parseHSNetHardwareMacReply", "00:11:22:33:44:55"}}},
        {"<CardTyep:Preview>", {{"parseCardTypeReply", "2"}}},
        {"<^HSResolution_is_1920x1080>", {{"parseHSResolutionReply", "1920x1080"}}},
        {"<LocalSIPR192,168,1,100>", {{"parseLocalIPReply", "192.168.1.100"}}},
        {"<LocalSUBR255,255,255,0>", {{"parseLocalSubnetReply", "255.255.255.0"}}},
        {"<LocalGAR192,168,1,1>", {{"parseLocalGatewayReply", "192.168.1.1"}}},
        {"<RemoteSIPR10,0,0,1>", {{"parseRemoteIPReply", "10.0.0.1"}}},
        {"<RemoteSUBR255,255,0,0>", {{"parseRemoteSubnetReply", "255.255.0.0"}}},
        {"<RemoteGAR10,0,0,1>", {{"parseRemoteGatewayReply", "10.0.0.1"}}},
        // The device may put a '<' in front of the group replies.
        {"<GroupIP239,1,2,3>", {{"parseGroupIPReply", "239.1.2.3"}}},
        {"<GroupPort5000>", {{"parseGroupPortReply", "5000"}}},
        {"<^NetAuto><^OLVENOR><^RTSP>",
         {{"parseNetAutoReply", ""}, {"parseOLVENORProtocolReply", ""},
          {"parseRTSPProtocolReply", ""}}},
        // The identity reply leaves its '>', which the prompt matcher takes.
        {"<ZELKARO1616>", {{"parseZELKAROReply", "16"}, {"parsePromptByte", ""}}},
        {"<Ver1.23>", {{"parseVersionReply", "1.23"}}},
        {"<Closed The Bell.>\r\n<System Locked!>",
         {{"parseBellOffReply", ""}, {"parseLockReply", ""}}},
        // Malformed: a one-digit port is dropped byte by byte.
        {"<SPORT:6>", {{"parsePromptByte", ""}}},
        // Malformed: a local gateway without '>' loses its prefix.
        {"<LocalGAR11111111111111111<Set Succeed!>", {{"parseSetSucceedReply", ""}}},
        // Malformed: an address that fills its window resynchronises.
        {"<SIPR:1234567890<23456789<HeartBeat>", {{"parseHeartBeatReply", ""}}},
        // Malformed: ports too short for their window; a card type whose
        // window runs into the next reply; replies cut short by the next.
        {"<SPORT:66><HeartBeat>", {{"parsePromptByte", ""}, {"parseHeartBeatReply", ""}}},
        {"<HSPORT:1><HeartBeat>", {{"parsePromptByte", ""}, {"parseHeartBeatReply", ""}}},
        {"<CardTyep:X><HeartBeat>", {{"parseHeartBeatReply", ""}}},
        {"<SIPR:192.168<Set Succeed!>", {{"parseSetSucceedReply", ""}}},
        {"<RemoteGAR10,0,0,1<HeartBeat>", {{"parseHeartBeatReply", ""}}},
        // Malformed: replies cut short by a line break, with a reply behind
        // it that has no '<' of its own.
        {"<SIPR:192.168\r\nGroupPort5000>", {{"parseGroupPortReply", "5000"}}},
        {"<RemoteGAR10,0\nGroupIP239,1,2,3>", {{"parseGroupIPReply", "239.1.2.3"}}},
        {"<CardTyep:Unknown>", {{"parseCardTypeReply", "0"}}},
        {edid, {{"parseEDIDReply", QString::fromLatin1(edid.toHex())}}},
        {"<Protocol-Ver2.5>", {{"parseProtocolVersionReply", "2.5"}}},
        {"Enter Update!>>>>Enter Update!\x06",
         {{"parseEnterUpdateArrowsReply", ""}, {"parseEnterUpdateReply", ""},
          {"parseXmodemAck", ""}}},
        {"C\x15\x18",
         {{"parseXmodemStartByte", ""}, {"parseXmodemNak", ""}, {"parseXmodemCan", ""}}},
        {"zz<Not online!>", {{"parseNotOnlineReply", ""}}},
        {"<HeartBeat>\r\n", {{"parseHeartBeatReply", ""}}},
    };
    return parts;
}

QByteArray streamBytes()
{
    QByteArray bytes;
    for (const StreamPart &part : recordedStream())
        bytes += part.bytes;
    return bytes;
}

QVector<Match> expectedMatches()
{
    QVector<Match> matches;
    for (const StreamPart &part : recordedStream())
        matches += part.matches;
    return matches;
}

QString describe(const QVector<Match> &matches)
{
    QStringList lines;
    for (const Match &m : matches)
        lines << m.parser + QLatin1Char('=') + m.output;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestReplyStream : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void wholeStream_data();
    void wholeStream();
    void byteByByte_data();
    void byteByByte();
    void splitAtEveryPosition_data();
    void splitAtEveryPosition();

private:
    // Places the ring's indexes at `start` and feeds the stream in pieces.
    QVector<Match> feed(quint32 start, const QVector<QByteArray> &pieces);

    std::unique_ptr<TestRing> m_ring;
};

void TestReplyStream::init()
{
    m_ring.reset(new TestRing);
}

QVector<Match> TestReplyStream::feed(quint32 start, const QVector<QByteArray> &pieces)
{
    m_ring->placeAt(start, QByteArray());
    QVector<Match> matches;
    for (const QByteArray &piece : pieces) {
        m_ring->append(piece);
        runPass(*m_ring, matches);
    }
    return matches;
}

static void addStarts()
{
    QTest::addColumn<quint32>("start");
    QTest::newRow("from 0") << quint32(0);
    QTest::newRow("across the ring's end") << quint32(kRingSize - 400);
}

void TestReplyStream::wholeStream_data()
{
    addStarts();
}

void TestReplyStream::wholeStream()
{
    QFETCH(quint32, start);
    const QVector<Match> matches = feed(start, {streamBytes()});
    QCOMPARE(describe(matches), describe(expectedMatches()));
    QCOMPARE(m_ring->unread(), quint32(0));
}

void TestReplyStream::byteByByte_data()
{
    addStarts();
}

void TestReplyStream::byteByByte()
{
    QFETCH(quint32, start);
    const QByteArray bytes = streamBytes();
    QVector<QByteArray> pieces;
    for (char c : bytes)
        pieces << QByteArray(1, c);
    const QVector<Match> matches = feed(start, pieces);
    QCOMPARE(describe(matches), describe(expectedMatches()));
    QCOMPARE(m_ring->unread(), quint32(0));
}

void TestReplyStream::splitAtEveryPosition_data()
{
    addStarts();
}

void TestReplyStream::splitAtEveryPosition()
{
    QFETCH(quint32, start);
    const QByteArray bytes = streamBytes();
    const QVector<Match> expected = expectedMatches();
    for (int split = 1; split < bytes.size(); ++split) {
        const QVector<Match> matches = feed(start, {bytes.left(split), bytes.mid(split)});
        QVERIFY2(matches == expected && m_ring->unread() == 0,
                 qPrintable(QStringLiteral("split after byte %1:\n%2")
                                .arg(split)
                                .arg(describe(matches))));
    }
}

QTEST_GUILESS_MAIN(TestReplyStream)
#include "tst_replystream.moc"
