#pragma once
// Every reply parser of the identity, acknowledgement, network value,
// heartbeat, card type, EDID, protocol version, IP-card and firmware-loader
// replies behind one call shape, so that tables of cases and the stream
// driver can name a parser and read its outputs as text.

#include "protocol/receivering.h"

#include <QString>
#include <QVector>

#include <functional>

class CProtocolCodec;

struct ProbeResult
{
    PARSERESULT result = PARSE_MISMATCH;
    bool written = false;   // the parser changed its output
    QString output;         // the output as text ("" for replies without one)
};

struct ReplyProbe
{
    QString name;   // the parser's name, e.g. "parseSetSucceedReply"
    std::function<ProbeResult(CProtocolCodec &, const unsigned char *, quint32 &, quint32)> parse;
};

// The parsers in a fixed offering order: heartbeat first, longer fixed texts
// before texts they begin with, the single-byte matchers last.
const QVector<ReplyProbe> &replyProbes();

// The probe of one parser among `probes`; null when there is none of that name.
const ReplyProbe *findProbe(const QVector<ReplyProbe> &probes, const QString &name);
