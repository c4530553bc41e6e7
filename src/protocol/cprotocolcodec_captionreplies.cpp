// The caption replies of a wall: flags (shown, background shown, scroll
// direction), numbers (speed, position, width) and colours. Every reply
// begins with "<^Title" and a setting word; one or two bytes that the caption
// dialog does not use stand between the keyword and the value.

#include "protocol/cprotocolcodec.h"

#include "protocol/replyconversion.h"
#include "protocol/replyfields.h"
#include "protocol/replyrows.h"
#include "protocol/replytechniques.h"

#include <cstring>

namespace {
namespace cprotocolcodec_captionreplies {

using namespace ReplyTechniques;

// Bytes after a flag's keyword that belong to the reply without being
// examined (not even for '>').
constexpr quint32 kFlagTailBytes = 2;

// The keyword, then kFlagTailBytes bytes: the reply is complete as soon as
// they have arrived, unless a '<' or a line break among them cuts it short.
PARSERESULT captionFlag(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                        const char *keyword, bool &flag)
{
    const RingView view(ring, readIndex, writeIndex);
    if (view.isNull())
        return PARSE_MISMATCH;
    const PARSERESULT result = comparePrefix(view, keyword);
    if (result != PARSE_MATCHED)
        return result;
    const quint32 length = quint32(std::strlen(keyword)) + kFlagTailBytes;
    if (resyncOnCut(view, readIndex, length - kFlagTailBytes, length))
        return PARSE_MISMATCH;
    if (!view.has(length - 1))
        return PARSE_INCOMPLETE;
    flag = true;
    readIndex = view.positionAfter(length);
    return PARSE_MATCHED;
}

// The value text of a caption reply: the reply's text without the `skipped`
// bytes in front of it. A '>' among those bytes leaves no value, and the
// reply is refused with the read index where it was.
PARSERESULT captionValue(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                         PrefixTextReplyId id, int skipped, QString &value)
{
    const quint32 start = readIndex;
    QString text;
    const PARSERESULT result =
        matchPrefixText(ring, readIndex, writeIndex, prefixTextReply(id), text);
    if (result != PARSE_MATCHED)
        return result;
    if (text.size() < skipped) {
        readIndex = start;
        return PARSE_MISMATCH;
    }
    value = text.mid(skipped);
    return PARSE_MATCHED;
}

PARSERESULT captionNumber(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                          PrefixTextReplyId id, int skipped, int &number)
{
    QString value;
    const PARSERESULT result = captionValue(ring, readIndex, writeIndex, id, skipped, value);
    if (result == PARSE_MATCHED)
        number = ReplyConversion::number(value);
    return result;
}

// r "," g "," b; another number of parts is consumed and changes nothing.
PARSERESULT captionColour(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                          PrefixTextReplyId id, int skipped, int &red, int &green, int &blue)
{
    QString value;
    const PARSERESULT result = captionValue(ring, readIndex, writeIndex, id, skipped, value);
    QStringList parts;
    if (result == PARSE_MATCHED
        && ReplyFields::splitExactly(value, QStringLiteral(","), 3, parts)) {
        red = ReplyConversion::number(parts.at(0));
        green = ReplyConversion::number(parts.at(1));
        blue = ReplyConversion::number(parts.at(2));
    }
    return result;
}

} // namespace cprotocolcodec_captionreplies
} // namespace

PARSERESULT CProtocolCodec::parseTitleOpenReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, bool &flag)
{
    return cprotocolcodec_captionreplies::captionFlag(ring, readIndex, writeIndex, "<^TitleOpen", flag);
}

PARSERESULT CProtocolCodec::parseTitleCloseReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex, bool &flag)
{
    return cprotocolcodec_captionreplies::captionFlag(ring, readIndex, writeIndex, "<^TitleClose", flag);
}

PARSERESULT CProtocolCodec::parseTitleBackOpenReply(const unsigned char *ring,
                                                    quint32 &readIndex, quint32 writeIndex,
                                                    bool &flag)
{
    return cprotocolcodec_captionreplies::captionFlag(ring, readIndex, writeIndex, "<^TitleBackOpen", flag);
}

PARSERESULT CProtocolCodec::parseTitleBackCloseReply(const unsigned char *ring,
                                                     quint32 &readIndex, quint32 writeIndex,
                                                     bool &flag)
{
    return cprotocolcodec_captionreplies::captionFlag(ring, readIndex, writeIndex, "<^TitleBackClose", flag);
}

PARSERESULT CProtocolCodec::parseTitleLeftReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, bool &flag)
{
    return cprotocolcodec_captionreplies::captionFlag(ring, readIndex, writeIndex, "<^TitleLeft", flag);
}

PARSERESULT CProtocolCodec::parseTitleRightReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex, bool &flag)
{
    return cprotocolcodec_captionreplies::captionFlag(ring, readIndex, writeIndex, "<^TitleRight", flag);
}

PARSERESULT CProtocolCodec::parseTitleSpeedReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex, int &speed)
{
    return cprotocolcodec_captionreplies::captionNumber(ring, readIndex, writeIndex, PrefixTextReplyId::TitleSpeed, 2, speed);
}

PARSERESULT CProtocolCodec::parseTitlePosHReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, int &posH)
{
    return cprotocolcodec_captionreplies::captionNumber(ring, readIndex, writeIndex, PrefixTextReplyId::TitlePosH, 2, posH);
}

PARSERESULT CProtocolCodec::parseTitlePosVReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, int &posV)
{
    return cprotocolcodec_captionreplies::captionNumber(ring, readIndex, writeIndex, PrefixTextReplyId::TitlePosV, 2, posV);
}

PARSERESULT CProtocolCodec::parseTitleWideReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, int &wide)
{
    return cprotocolcodec_captionreplies::captionNumber(ring, readIndex, writeIndex, PrefixTextReplyId::TitleWide, 1, wide);
}

PARSERESULT CProtocolCodec::parseTitleColorReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex, int &red, int &green,
                                                 int &blue)
{
    return cprotocolcodec_captionreplies::captionColour(ring, readIndex, writeIndex, PrefixTextReplyId::TitleColor, 2, red,
                         green, blue);
}

PARSERESULT CProtocolCodec::parseTitleBackColorReply(const unsigned char *ring,
                                                     quint32 &readIndex, quint32 writeIndex,
                                                     int &red, int &green, int &blue)
{
    return cprotocolcodec_captionreplies::captionColour(ring, readIndex, writeIndex, PrefixTextReplyId::TitleBackColor, 1, red,
                         green, blue);
}
