// No parser keeps the analysis pass waiting for ever: once
// kMaxUndecidedReplyBytes are unread at its read index, random bytes and
// replies cut off and followed by junk are matched or refused, never left
// incomplete. Below the bound every answer still keeps the parser contract:
// the read index never passes the write index, an incomplete reply moves
// nothing, only a match writes outputs, and no match or skip passes a '<'
// or a line break behind the reply's first byte.

#include "helper_replyprobes.h"
#include "helper_ring.h"

#include "protocol/cprotocolcodec.h"
#include "protocol/replytechniques.h"

#include <QRandomGenerator>
#include <QtTest>

#include <iterator>
#include <memory>

namespace {

// Beginnings of every reply these parsers know, so that random tails reach
// deep into each parser.
const char *const kReplyStarts[] = {
    "<Set Resolution Succeed!", "<Set Succeed!", "<Set IP Network Succeed!", "<Closed The ",
    "<Opened The Bell.", "<Enabled The Message Return.", "<System ", "<The Port Signal ",
    "<Set Network Succeed!", "<HeartBeat", "<Port/StartScanning", "<Port/StopScanning",
    "<Not online!", "<Set EDID ", "<Update EDID Succeed!", "<^NetAuto", "<^OLVENOR", "<^RTSP",
    "Enter Update!>>>", "Enter Update", "<ZELKARO", "<BRENMOR", "<Ver", "<SPORT:", "<SIPR:",
    "<SUBR:", "<GAR:", "<HSPORT:", "<HSIPR:", "<HSUBR:", "<HGAR:", "<HSHAR:",
    "<^HSResolution_is_", "<CardTyep:", "<EDID Start/", "<Protocol-Ver", "<LocalSIPR",
    "<LocalSUBR", "<LocalGAR", "<RemoteSIPR", "<RemoteSUBR", "<RemoteGAR", "GroupIP",
    "GroupPort",
};

// Bytes the replies are made of, control bytes and zero bytes among them.
const QByteArray kAlphabet =
    QByteArray("<>>/,.:!^_- 0123456789ABCDEFGHLNOPRSTUVWZabcdeilnoprstuvwxyz\r\n\x06\x15\x18\xff")
    + QByteArray(1, '\0');

bool cutsReply(char c)
{
    return ReplyTechniques::cutsReply(static_cast<unsigned char>(c));
}

QByteArray randomBytes(QRandomGenerator &random, int n, bool withClosing, bool withCut)
{
    QByteArray bytes;
    while (bytes.size() < n) {
        const char c = kAlphabet.at(random.bounded(kAlphabet.size()));
        if ((withClosing || c != '>') && (withCut || !cutsReply(c)))
            bytes.append(c);
    }
    return bytes;
}

QByteArray randomInput(QRandomGenerator &random, int n)
{
    const bool withClosing = random.bounded(2) == 0;
    // A '<' or a line break decides every reply; without one, the bound
    // has to.
    const bool withCut = random.bounded(2) == 0;
    QByteArray bytes;
    if (random.bounded(4) != 0)
        bytes = kReplyStarts[random.bounded(int(std::size(kReplyStarts)))];
    bytes += randomBytes(random, n - bytes.size(), withClosing, withCut);
    return bytes.left(n);
}

// No parser consumes or skips a '<' or a line break behind the first byte it
// was offered: the reply that begins there, or behind the line break, is
// always read. The EDID block is binary, and the pass never offers it.
bool keepsTheNextReply(const ReplyProbe &probe, const QByteArray &input, quint32 advance)
{
    int next = -1;
    for (int i = 1; i < input.size() && next < 0; ++i) {
        if (cutsReply(input.at(i)))
            next = i;
    }
    return next < 0 || quint32(next) >= advance || probe.name == QLatin1String("parseEDIDReply");
}

quint32 randomOffset(QRandomGenerator &random)
{
    // Half of the inputs lie across the ring's end.
    return random.bounded(2) == 0 ? random.bounded(kRingSize)
                                  : kRingSize - 1 - random.bounded(kMaxUndecidedReplyBytes);
}

} // namespace

class TestReplyBound : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void boundIsWithinTheRing();
    void neverIncompleteAtTheBound();
    void contractBelowTheBound();

private:
    std::unique_ptr<TestRing> m_ring;
};

void TestReplyBound::init()
{
    m_ring.reset(new TestRing);
}

void TestReplyBound::boundIsWithinTheRing()
{
    // Bytes up to the bound must be able to stand unread in the ring.
    QVERIFY(kMaxUndecidedReplyBytes < kRingSize);
}

void TestReplyBound::neverIncompleteAtTheBound()
{
    QRandomGenerator random(20480);
    CProtocolCodec codec;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = int(kMaxUndecidedReplyBytes) + random.bounded(48);
        const QByteArray input = randomInput(random, n);
        const quint32 offset = randomOffset(random);
        for (const ReplyProbe &probe : replyProbes()) {
            m_ring->placeAt(offset, input);
            const ProbeResult r =
                probe.parse(codec, m_ring->bytes, m_ring->readIndex, m_ring->writeIndex);
            QVERIFY2(r.result != PARSE_INCOMPLETE,
                     qPrintable(QStringLiteral("%1 undecided on %2 bytes beginning %3")
                                    .arg(probe.name)
                                    .arg(n)
                                    .arg(QString::fromLatin1(input.left(40).toHex()))));
            QVERIFY(m_ring->advanceFrom(offset) <= quint32(n));
            QVERIFY2(keepsTheNextReply(probe, input, m_ring->advanceFrom(offset)),
                     qPrintable(QStringLiteral("%1 passed a '<' or a line break in %2")
                                    .arg(probe.name)
                                    .arg(QString::fromLatin1(input.left(40).toHex()))));
        }
    }
}

void TestReplyBound::contractBelowTheBound()
{
    QRandomGenerator random(6666);
    CProtocolCodec codec;
    for (int trial = 0; trial < 600; ++trial) {
        const int n = random.bounded(int(kMaxUndecidedReplyBytes));
        const QByteArray input = randomInput(random, n);
        const quint32 offset = randomOffset(random);
        for (const ReplyProbe &probe : replyProbes()) {
            m_ring->placeAt(offset, input, '>');
            const ProbeResult r =
                probe.parse(codec, m_ring->bytes, m_ring->readIndex, m_ring->writeIndex);
            const quint32 advance = m_ring->advanceFrom(offset);
            const QString where = QStringLiteral("%1 on %2")
                                      .arg(probe.name)
                                      .arg(QString::fromLatin1(input.left(40).toHex()));
            QVERIFY2(advance <= quint32(n), qPrintable(where));
            QVERIFY2(keepsTheNextReply(probe, input, advance), qPrintable(where));
            if (r.result == PARSE_INCOMPLETE)
                QVERIFY2(advance == 0, qPrintable(where));
            if (r.result != PARSE_MATCHED)
                QVERIFY2(!r.written, qPrintable(where));
            else
                QVERIFY2(advance > 0, qPrintable(where));
        }
    }
}

QTEST_GUILESS_MAIN(TestReplyBound)
#include "tst_replybound.moc"
