/*
 * Wraps the caption, splice, device-state and port-report parsers in the ReplyProbe shape through
 * one variadic template, so a parser with any number of outputs is probed like the single-output
 * ones. Every output starts at a sentinel held in a tuple, and the parser is called with the
 * tuple's elements unpacked. The probe is written when any element changed. Its text is then the
 * rendered elements joined; otherwise it is kOutputsUnchanged. The probe list is built once, on
 * the first call of stateReplyProbes.
 */
#include "helper_statereplyprobes.h"

#include "protocol/cprotocolcodec.h"

#include <QStringList>

#include <tuple>

// Unlike the single-output probes, these show this marker instead of sentinel text when nothing
// was written, so a mismatch row can expect it.
const QString kOutputsUnchanged = QStringLiteral("(unchanged)");

namespace {

using MacRecord = CProtocolCodec::MacRecord;

// Outputs start from a value no reply yields, so that a write shows.
int sentinel(int *) { return -7777; }
uint sentinel(uint *) { return 4000000000u; }
// The bool sentinel false is also a value replies yield, so a bool output counts as written only
// when the parser sets it true.
bool sentinel(bool *) { return false; }
float sentinel(float *) { return -7777.5f; }
QString sentinel(QString *) { return QStringLiteral("untouched"); }
QStringList sentinel(QStringList *) { return {QStringLiteral("untouched")}; }
// Six values. render iterates the record and joins them with '|', giving e.g.
// "0|17|34|171|205|239".
MacRecord sentinel(MacRecord *) { return {-7777, -7777, -7777, -7777, -7777, -7777}; }

QString render(int v) { return QString::number(v); }
QString render(uint v) { return QString::number(v); }
QString render(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
QString render(float v) { return QString::number(double(v)); }
QString render(const QString &v) { return v; }
// A list renders with commas, so within a multi-output text it shows as e.g. "a,b|3".
QString render(const QStringList &v) { return v.join(QLatin1Char(',')); }
QString render(const MacRecord &v)
{
    QStringList parts;
    for (int byte : v)
        parts.append(QString::number(byte));
    return parts.join(QLatin1Char('|'));
}

// T... is deduced from the member pointer's trailing reference parameters, so one template covers
// parsers with one, two or more outputs.
template <typename... T>
ReplyProbe probe(const char *name,
                 PARSERESULT (CProtocolCodec::*fn)(const unsigned char *, quint32 &, quint32, T &...))
{
    return {QString::fromLatin1(name),
            [fn](CProtocolCodec &codec, const unsigned char *ring, quint32 &readIndex,
                 quint32 writeIndex) {
                // Each T gets its sentinel through a null T* tag. start is copied into out, so the
                // parser only ever writes out.
                const std::tuple<T...> start{sentinel(static_cast<T *>(nullptr))...};
                std::tuple<T...> out = start;
                ProbeResult r;
                // std::apply unpacks out into references, so the parser writes straight into the
                // tuple's elements.
                r.result = std::apply(
                    [&](T &...o) { return (codec.*fn)(ring, readIndex, writeIndex, o...); }, out);
                // Tuple equality compares element by element, so a single changed output marks the
                // whole probe as written.
                r.written = !(out == start);
                QStringList shown;
                // A fold over the comma operator appends the rendered outputs in argument order.
                std::apply([&](const T &...o) { (shown.append(render(o)), ...); }, out);
                r.output = r.written ? shown.join(QLatin1Char('|')) : kOutputsUnchanged;
                return r;
            }};
}

#define PROBE(fn) probe(#fn, &CProtocolCodec::fn)

QVector<ReplyProbe> makeProbes()
{
    return {
        PROBE(parseTitleOpenReply),
        PROBE(parseTitleCloseReply),
        PROBE(parseTitleBackOpenReply),
        PROBE(parseTitleBackCloseReply),
        PROBE(parseTitleLeftReply),
        PROBE(parseTitleRightReply),
        PROBE(parseTitleSpeedReply),
        PROBE(parseTitlePosHReply),
        PROBE(parseTitlePosVReply),
        PROBE(parseTitleWideReply),
        PROBE(parseTitleColorReply),
        PROBE(parseTitleBackColorReply),
        PROBE(parseScreenMarginReply),
        PROBE(parseChildScreenSizeReply),
        PROBE(parseRowAndColumnReply),
        PROBE(parseScreenMapReply),
        PROBE(parseOpenWindowReply),
        PROBE(parseJointPlanStatusReply),
        PROBE(parseZLKModelReply),
        PROBE(parseQVRModelReply),
        PROBE(parseColorReply),
        PROBE(parseCharPosReply),
        PROBE(parseCharSizeReply),
        PROBE(parseResolutionReply),
        PROBE(parseTemperatureReply),
        PROBE(parseAudioStatusReply),
        PROBE(parseNetHardwareMacReply),
        PROBE(parseLocalHardwareMacReply),
        PROBE(parseSwitchVReply),
        PROBE(parseSwitchRSReply),
        PROBE(parseSwitchTSReply),
        PROBE(parseSwitchTSReply2),
        PROBE(parseSwitchTRReply),
        PROBE(parseSwitchTReply),
        PROBE(parsePortReply),
    };
}

} // namespace

// Uses the same build-once static as replyProbes, but this list is kept separate from that one.
const QVector<ReplyProbe> &stateReplyProbes()
{
    static const QVector<ReplyProbe> probes = makeProbes();
    return probes;
}
