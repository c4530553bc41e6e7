// The port scan: one report per port between "<Port/StartScanning>" and
// "<Port/StopScanning>", collected in the usable-port registry and, at the
// end, merged with the inputs of the input tree and the outputs of the
// matrix view.

#include "protocol/cprotocolcodec.h"

#include "protocol/replyconversion.h"
#include "protocol/replyfields.h"
#include "protocol/replyrows.h"
#include "protocol/replytechniques.h"

namespace {

constexpr int kPortReportParts = 5;

} // namespace

PARSERESULT CProtocolCodec::parsePortReply(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex, int &port, int &direction,
                                           int &cardType, QString &mcuVersion,
                                           QString &fpgaVersion)
{
    QString text;
    const PARSERESULT result = ReplyTechniques::matchPrefixText(
        ring, readIndex, writeIndex, prefixTextReply(PrefixTextReplyId::Port), text);
    QStringList parts;
    if (result != PARSE_MATCHED
        || !ReplyFields::splitExactly(text, QStringLiteral("/"), kPortReportParts, parts))
        return result;
    for (QString &part : parts)
        part = part.trimmed();
    port = ReplyConversion::number(parts.at(0));
    direction = ReplyFields::direction(parts.at(1));
    cardType = cardTypeCode(parts.at(2));
    mcuVersion = parts.at(3);
    fpgaVersion = parts.at(4);
    return result;
}
