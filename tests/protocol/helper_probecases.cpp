/*
 * Expands each reply-parser case into three rows, one per placement of its bytes in a TestRing,
 * and runs a row by finding the named probe, placing the bytes and calling the probe with the
 * ring's indices. A row compares the parse result, how far the read index moved from the placement
 * offset, and the rendered output. A matched row then re-runs every shorter prefix of the consumed
 * bytes and requires each one to be incomplete, with nothing written and the read index unmoved.
 * addProbeCaseColumns must set up the table before addProbeCase fills it, and checkProbeCase reads
 * the current row with QFETCH, so it runs inside a data-driven test function.
 */
#include "helper_probecases.h"

#include "helper_ring.h"

#include "protocol/cprotocolcodec.h"

#include <QtTest>

namespace {

struct Placement
{
    const char *name;
    quint32 offset;
    char freeFill;
};

// The third placement fills the free part with '>' rather than zero, so a row passes on all three
// placements only if the parser's answer does not depend on what lies past the write index.
const Placement kPlacements[] = {
    {"at 0", 0, '\0'},
    {"across the end", TestRing::kWrapOffset, '\0'},
    {"free part not cleared", TestRing::kWrapOffset, '>'},
};

} // namespace

QByteArray repeated(char c, int n)
{
    return QByteArray(n, c);
}

void addProbeCaseColumns()
{
    QTest::addColumn<QString>("parser");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("advance");
    QTest::addColumn<QString>("output");
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<char>("freeFill");
}

void addProbeCase(const QString &tag, const char *parser, const QByteArray &bytes,
                  PARSERESULT result, int advance, const QString &output)
{
    for (const Placement &p : kPlacements) {
        // QTest needs distinct row tags, and the bracketed placement name makes them distinct
        // within one case, e.g. "reply [across the end]".
        QTest::newRow(qPrintable(tag + QStringLiteral(" [") + QLatin1String(p.name)
                                 + QStringLiteral("]")))
            << QString::fromLatin1(parser) << bytes << int(result) << advance << output
            << p.offset << p.freeFill;
    }
}

void checkProbeCase(const QVector<ReplyProbe> &probes, TestRing &ring)
{
    QFETCH(QString, parser);
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(int, advance);
    QFETCH(QString, output);
    QFETCH(quint32, offset);
    QFETCH(char, freeFill);

    const ReplyProbe *probe = findProbe(probes, parser);
    // A parser name that is not among the probes fails the row with that name as the message,
    // before the null probe would be used.
    QVERIFY2(probe, qPrintable(parser));
    CProtocolCodec codec;

    ring.placeAt(offset, bytes, freeFill);
    const ProbeResult r = probe->parse(codec, ring.bytes, ring.readIndex, ring.writeIndex);
    QCOMPARE(int(r.result), result);
    QCOMPARE(ring.advanceFrom(offset), quint32(advance));
    // The output is always compared on a match; on a non-match it is compared only when the row
    // gave a non-null string, so QString() skips the comparison.
    if (result == PARSE_MATCHED || !output.isNull())
        QCOMPARE(r.output, output);
    if (result != PARSE_MATCHED)
        QVERIFY2(!r.written, "an output was written without a match");

    // Any strict prefix of what a match consumes cannot be decided yet.
    if (result == PARSE_MATCHED) {
        // length runs from 0 to advance-1. For advance 5, prefixes of 0, 1, 2, 3 and 4 bytes are
        // each placed at the same offset with the same fill, and length 0 repeats the empty-ring
        // case at this row's placement.
        for (int length = 0; length < advance; ++length) {
            ring.placeAt(offset, bytes.left(length), freeFill);
            const ProbeResult cut = probe->parse(codec, ring.bytes, ring.readIndex,
                                                 ring.writeIndex);
            QVERIFY2(cut.result == PARSE_INCOMPLETE && !cut.written && ring.readIndex == offset,
                     qPrintable(QStringLiteral("first %1 bytes").arg(length)));
        }
    }
}

void checkNullRingIsMismatch(const QVector<ReplyProbe> &probes)
{
    CProtocolCodec codec;
    for (const ReplyProbe &probe : probes) {
        quint32 readIndex = 5;
        // The read index 5 and write index 40 are only nonzero values. The check is that a null
        // ring gives a mismatch and leaves readIndex at 5.
        const ProbeResult r = probe.parse(codec, nullptr, readIndex, 40);
        QVERIFY2(r.result == PARSE_MISMATCH && !r.written && readIndex == 5,
                 qPrintable(probe.name));
    }
}

void checkEmptyRingIsIncomplete(const QVector<ReplyProbe> &probes, TestRing &ring,
                                quint32 offset)
{
    CProtocolCodec codec;
    // The empty placement sets both indices to offset and fills everything with '>', so the probe
    // sees no unread bytes but a nonzero free part.
    ring.placeAt(offset, QByteArray(), '>');
    for (const ReplyProbe &probe : probes) {
        const ProbeResult r = probe.parse(codec, ring.bytes, ring.readIndex, ring.writeIndex);
        QVERIFY2(r.result == PARSE_INCOMPLETE && !r.written && ring.readIndex == offset,
                 qPrintable(probe.name));
    }
}
