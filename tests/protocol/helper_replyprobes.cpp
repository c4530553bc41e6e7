/*
 * Wraps each CProtocolCodec reply parser in a ReplyProbe that holds its name and a std::function
 * of one shape, so tests can call any parser on a ring and get its result plus its output as text.
 * Parsers without an output go through the Parse0 overload and report only the result. Parsers
 * with one output go through the Parse1 template, which seeds the output with a sentinel, calls
 * the parser, marks the probe written when the value changed, and renders the value. The PROBE
 * macro takes the name from the parser's identifier. The list is built once and shared, and
 * findProbe looks a probe up by that name.
 */
#include "helper_replyprobes.h"

#include "protocol/cprotocolcodec.h"

#include <QByteArray>

namespace {

using Parse0 = PARSERESULT (CProtocolCodec::*)(const unsigned char *, quint32 &, quint32);
// Parse1<T> points at a codec member that takes the same ring arguments as Parse0 plus one output
// of type T by reference. Overload resolution on probe deduces T from the member's signature.
template <typename T>
using Parse1 = PARSERESULT (CProtocolCodec::*)(const unsigned char *, quint32 &, quint32, T &);

// Outputs start from a value no reply yields, so that a write shows.
int sentinel(int *) { return -7777; }
// The pointer argument is only a tag for choosing the overload; probe passes a null T* so the
// sentinel is picked by type.
float sentinel(float *) { return -7777.5f; }
QString sentinel(QString *) { return QStringLiteral("untouched"); }
QByteArray sentinel(QByteArray *) { return QByteArrayLiteral("untouched"); }

QString render(int v) { return QString::number(v); }
QString render(float v) { return QString::number(double(v)); }
QString render(const QString &v) { return v; }
// Byte outputs render as lowercase hex, so the bytes 0x01 0xAB show as "01ab".
QString render(const QByteArray &v) { return QString::fromLatin1(v.toHex()); }

ReplyProbe probe(const char *name, Parse0 fn)
{
    return {QString::fromLatin1(name),
            [fn](CProtocolCodec &codec, const unsigned char *ring, quint32 &readIndex,
                 quint32 writeIndex) {
                ProbeResult r;
                // There is no output here, so written stays false and output stays empty, which is
                // what a table row expects for a reply without one.
                r.result = (codec.*fn)(ring, readIndex, writeIndex);
                return r;
            }};
}

template <typename T>
ReplyProbe probe(const char *name, Parse1<T> fn)
{
    return {QString::fromLatin1(name),
            [fn](CProtocolCodec &codec, const unsigned char *ring, quint32 &readIndex,
                 quint32 writeIndex) {
                // Casting nullptr to T* selects the sentinel overload for T. start is kept apart
                // from out so that the comparison after the call sees any change.
                const T start = sentinel(static_cast<T *>(nullptr));
                T out = start;
                ProbeResult r;
                r.result = (codec.*fn)(ring, readIndex, writeIndex, out);
                // written is decided only by comparing against the sentinel, not by whether the
                // parser assigned anything.
                r.written = !(out == start);
                // The output is rendered whether or not it changed, so a parser that leaves it
                // alone shows the sentinel text, e.g. "untouched" or "-7777".
                r.output = render(out);
                return r;
            }};
}

// #fn turns the member name into a string, so PROBE(parseSetSucceedReply) is named
// "parseSetSucceedReply" and calls &CProtocolCodec::parseSetSucceedReply.
#define PROBE(fn) probe(#fn, &CProtocolCodec::fn)

QVector<ReplyProbe> makeProbes()
{
    // Reordering these entries changes the order that replyProbes hands to its users; a parser
    // whose fixed text begins another's must stay after the longer one.
    return {
        PROBE(parseHeartBeatReply),
        PROBE(parsePortStartScanningReply),
        PROBE(parsePortStopScanningReply),
        PROBE(parseHSResolutionReply),
        PROBE(parseSetResolutionSucceedReply),
        PROBE(parseSetSucceedReply),
        PROBE(parseSetIPNetworkSucceedReply),
        PROBE(parseNetPortReply),
        PROBE(parseNetIPReply),
        PROBE(parseNetSubnetReply),
        PROBE(parseNetGatewayReply),
        PROBE(parseHSNetPortReply),
        PROBE(parseHSNetIPReply),
        PROBE(parseHSNetSubnetReply),
        PROBE(parseHSNetGatewayReply),
        PROBE(parseHSNetHardwareMacReply),
        PROBE(parseCardTypeReply),
        PROBE(parseLocalIPReply),
        PROBE(parseLocalSubnetReply),
        PROBE(parseLocalGatewayReply),
        PROBE(parseRemoteIPReply),
        PROBE(parseRemoteSubnetReply),
        PROBE(parseRemoteGatewayReply),
        PROBE(parseGroupIPReply),
        PROBE(parseGroupPortReply),
        PROBE(parseNetAutoReply),
        PROBE(parseOLVENORProtocolReply),
        PROBE(parseRTSPProtocolReply),
        PROBE(parseZELKAROReply),
        PROBE(parseBRENMORReply),
        PROBE(parseVersionReply),
        PROBE(parseBellOffReply),
        PROBE(parseBellOnReply),
        PROBE(parseMessageOffReply),
        PROBE(parseMessageOnReply),
        PROBE(parseLockReply),
        PROBE(parseUnlockReply),
        PROBE(parseDemoReply),
        PROBE(parsePortSignalSetSucceedReply),
        PROBE(parseSetNetworkSucceedReply),
        PROBE(parseNotOnlineReply),
        PROBE(parseEDIDReply),
        PROBE(parseSetEDIDFailedReply),
        PROBE(parseSetEDIDSucceedReply),
        PROBE(parseUpdateEDIDSucceedReply),
        PROBE(parseProtocolVersionReply),
        PROBE(parseEnterUpdateArrowsReply),
        PROBE(parseEnterUpdateReply),
        PROBE(parsePromptByte),
        PROBE(parseXmodemStartByte),
        PROBE(parseXmodemAck),
        PROBE(parseXmodemNak),
        PROBE(parseXmodemCan),
    };
}

} // namespace

const QVector<ReplyProbe> &replyProbes()
{
    // The function-local static is built once, on the first call, and its initialisation is
    // thread-safe in C++11. Pointers from findProbe into it stay valid for the rest of the
    // program.
    static const QVector<ReplyProbe> probes = makeProbes();
    return probes;
}

const ReplyProbe *findProbe(const QVector<ReplyProbe> &probes, const QString &name)
{
    for (const ReplyProbe &p : probes) {
        // The lookup is a linear search by exact, case-sensitive name; when names repeat, the
        // first one wins.
        if (p.name == name)
            return &p;
    }
    return nullptr;
}
