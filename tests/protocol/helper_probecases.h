#pragma once
// Tables of reply-parser cases for any set of probes, and the checks every
// row gets: a case stands at ring offset 0, across the ring's end (from
// TestRing::kWrapOffset on) and across the end with a free part that was not
// cleared, and must give the same result, read-index movement and output in
// all three; every strict prefix of what a match consumes must be incomplete.
// Also the checks every probe of a set must pass on a null and an empty ring.

#include "helper_replyprobes.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class TestRing;

// n bytes c, for cases that fill a parser's window.
QByteArray repeated(char c, int n);

// The columns of a table of cases (parser, bytes, result, advance, output,
// offset, freeFill).
void addProbeCaseColumns();

// Adds one case once per placement, tagged "<tag> [at 0]", "<tag> [across
// the end]" and "<tag> [free part not cleared]". On a row that is no match a
// null output (QString()) is not compared: the row checks only that no output
// was written.
void addProbeCase(const QString &tag, const char *parser, const QByteArray &bytes,
                  PARSERESULT result, int advance, const QString &output);

// Runs the current row of such a table with the probe of its parser among
// `probes`, in `ring`.
void checkProbeCase(const QVector<ReplyProbe> &probes, TestRing &ring);

// Every probe refuses a null ring: a mismatch, read index unmoved, no output.
void checkNullRingIsMismatch(const QVector<ReplyProbe> &probes);

// Every probe finds an empty ring whose read index is at `offset` incomplete,
// moves nothing and writes no output (the free part is not cleared).
void checkEmptyRingIsIncomplete(const QVector<ReplyProbe> &probes, TestRing &ring,
                                quint32 offset);
