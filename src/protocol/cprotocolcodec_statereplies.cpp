// The device's state reports: the model (and with it the port count), the
// character overlay of an input, the resolution, temperature and audio state
// of ports, the MAC addresses of the control card and of an IP card, and the
// echoes the device prints after a switch.

#include "protocol/cprotocolcodec.h"

#include "protocol/replyconversion.h"
#include "protocol/replyfields.h"
#include "protocol/replyrows.h"
#include "protocol/replytechniques.h"

#include <cstring>

namespace {
namespace cprotocolcodec_statereplies {

using namespace ReplyTechniques;
using ReplyConversion::number;

// Matches the reply pattern that prefixTextReply(id) gives at readIndex and hands back its text.
// The result, and any move of readIndex, are those of matchPrefixText.
PARSERESULT prefixText(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                       PrefixTextReplyId id, QString &text)
{
    return matchPrefixText(ring, readIndex, writeIndex, prefixTextReply(id), text);
}

// Same match as prefixText, but the text comes back as raw ReplyBytes rather than a QString. The
// temperature and echo replies use it so their commonest forms can be read straight from the
// bytes.
PARSERESULT prefixBytes(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                        PrefixTextReplyId id, ReplyTechniques::ReplyBytes &bytes)
{
    return ReplyTechniques::matchPrefixBytes(ring, readIndex, writeIndex, prefixTextReply(id),
                                             bytes);
}

// The first "->" in [begin, end), or null.
const char *findArrow(const char *begin, const char *end)
{
    // Each pass jumps to the next '-' and checks the byte after it. A '-' without a following '>'
    // sends the loop on from the byte after it. For "a-b->c", the '-' at 1 is skipped and the one
    // at 3 is returned.
    for (const char *c = begin; c + 1 < end; ++c) {
        // The length searched is end - 1 - c, so a '-' that is found is never the last byte, and
        // c[1] stays inside the range.
        c = static_cast<const char *>(std::memchr(c, '-', size_t(end - 1 - c)));
        if (!c)
            return nullptr;
        if (c[1] == '>')
            return c;
    }
    return nullptr;
}

// The commonest shape of a temperature report, "[" first "," last "]/" "In"
// or "Out" "/" degrees, with plain numbers, read from its bytes; false for
// any other shape, which the text form reads.
bool plainTemperature(const ReplyTechniques::ReplyBytes &bytes, int &firstPort, int &lastPort,
                      int &direction, float &temperature)
{
    const char *c = bytes.constData();
    const char *const end = c + bytes.size();
    // Reads decimal digits up to the stop character and then steps past it. It fails on no digits,
    // on running out of bytes, or on any other character after the digits. On failure c may be
    // left part way, which is harmless because every caller then returns false.
    const auto digitsUpTo = [&c, end](char stop, int &value) {
        const char *start = c;
        int v = 0;
        // At most nine digits are read, so v stays below 10^9 and fits in an int. A tenth digit
        // ends the loop, is not the stop character, and so fails the match.
        while (c != end && *c >= '0' && *c <= '9' && c - start < 9)
            v = v * 10 + (*c++ - '0');
        if (c == start || c == end || *c != stop)
            return false;
        ++c;
        value = v;
        return true;
    };
    int first = 0;
    int last = 0;
    // Traced on "[1,4]/In/35.5": '[' is read, then 1 up to ',', 4 up to ']', then '/'. The kind is
    // "In" and the degrees are the rest. Any space or sign in the range fails here, and the caller
    // falls back to the text form.
    if (c == end || *c++ != '[' || !digitsUpTo(',', first) || !digitsUpTo(']', last)
        || c == end || *c++ != '/')
        return false;
    // The kind runs from here to the next '/'. With no second '/' the shape is not plain.
    const char *slash = static_cast<const char *>(std::memchr(c, '/', size_t(end - c)));
    if (!slash)
        return false;
    const QLatin1String kind(c, int(slash - c));
    if (kind != QLatin1String("In") && kind != QLatin1String("Out"))
        return false;
    float degrees = 0.0f;
    // Everything after the second '/' must be a plain decimal for plainDecimal. Whatever it
    // refuses goes to the text form.
    if (!ReplyConversion::plainDecimal(slash + 1, end, degrees))
        return false;
    // The outputs are written only after every check has passed, so a false return leaves them as
    // they were for the text form to fill.
    firstPort = first;
    lastPort = last;
    direction = kind == QLatin1String("In") ? 1 : 2;
    temperature = degrees;
    return true;
}

// ---------------------------------------------------------------------------
// Models
// ---------------------------------------------------------------------------

// Port counts a model reply gives without the model table.
constexpr int kZLKUnknownModelPorts = 8;
// Also used by the QVR model reply for keys whose length lies outside its lookup range.
constexpr int kOtherModelLengthPorts = 16;

// QMap::value returns 0 for an absent key, so 0 means "not in the table". A table entry of 0 would
// read the same way.
int tablePortCount(const QMap<QString, int> &table, const QString &key)
{
    return table.value(key, 0);
}

// "<ZLK": the key is the model text without any '-'. A key of 3 or 4
// characters is looked up (8 when the table does not know it); any other
// length gives 16, even a model number the table holds.
int zlkPortCount(const QMap<QString, int> &table, const QString &modelText)
{
    // Dashes are removed before the length test. "A-12" becomes "A12", 3 characters, and is looked
    // up. "ABCDEF", 6 characters, gives 16 without a lookup.
    QString key = modelText;
    key.remove(QLatin1Char('-'));
    if (key.size() == 3 || key.size() == 4) {
        const int ports = tablePortCount(table, key);
        return ports != 0 ? ports : kZLKUnknownModelPorts;
    }
    return kOtherModelLengthPorts;
}

// ---------------------------------------------------------------------------
// Character overlay
// ---------------------------------------------------------------------------

// The window value split at ',' into exactly `count` numbers; another count
// refuses the reply with the read index where it was.
PARSERESULT overlayNumbers(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                           WindowReplyId id, int count, QList<int> &numbers)
{
    // Kept so a value with the wrong number of fields can put readIndex back. The bytes then stay
    // for another parser.
    const quint32 start = readIndex;
    QString value;
    // Only a matched window is split. Any other result is passed on with readIndex as matchWindow
    // left it.
    const PARSERESULT result = matchWindow(ring, readIndex, writeIndex, windowReply(id), value);
    if (result != PARSE_MATCHED)
        return result;
    QStringList parts;
    // For the colour reply (count 3), a value "255,0" splits into 2 parts and is refused.
    if (!ReplyFields::splitExactly(value, QStringLiteral(","), count, parts)) {
        readIndex = start;
        return PARSE_MISMATCH;
    }
    // Callers pass an empty list, so after a match the list holds exactly count values in reply
    // order.
    for (const QString &part : parts)
        numbers.append(number(part));
    return PARSE_MATCHED;
}

// ---------------------------------------------------------------------------
// Switch echoes
// ---------------------------------------------------------------------------

// Which number of "a->b" goes to the first output.
enum class EchoOrder { AThenB, BThenA };

// Reads an "a->b" echo into first and second. The text must hold exactly one "->". Otherwise the
// reply still counts as matched and is consumed, but first and second are left unchanged.
PARSERESULT switchEcho(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                       PrefixTextReplyId id, EchoOrder order, int &first, int &second)
{
    ReplyTechniques::ReplyBytes text;
    const PARSERESULT result = prefixBytes(ring, readIndex, writeIndex, id, text);
    if (result != PARSE_MATCHED)
        return result;
    // The text split at "->" into exactly two parts: "->" cannot overlap
    // itself, so that is exactly one "->" in the text. Echoes are the
    // device's most frequent reply; the parts are read from the bytes.
    const char *begin = text.constData();
    const char *end = begin + text.size();
    const char *at = findArrow(begin, end);
    if (at && !findArrow(at + 2, end)) {
        const int a = ReplyConversion::trimmedNumber(begin, at);
        const int b = ReplyConversion::trimmedNumber(at + 2, end);
        // Traced on "3->5": AThenB gives first 3 and second 5, while BThenA gives first 5 and
        // second 3.
        first = order == EchoOrder::AThenB ? a : b;
        second = order == EchoOrder::AThenB ? b : a;
    }
    return result;
}

} // namespace cprotocolcodec_statereplies
} // namespace

// ---------------------------------------------------------------------------
// Models
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseZLKModelReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex, int &portCount)
{
    // The model text becomes a port count through zlkPortCount. An unknown model still matches,
    // with 8 or 16 ports.
    QString model;
    const PARSERESULT result =
        cprotocolcodec_statereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::ZLKModel, model);
    if (result == PARSE_MATCHED)
        portCount = cprotocolcodec_statereplies::zlkPortCount(m_mapModelPortCount, model);
    return result;
}

// Unlike the ZLK reply, the key keeps any '-'. Lengths 3 to 5 are looked up, and other lengths
// match with 16 ports.
PARSERESULT CProtocolCodec::parseQVRModelReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex, int &portCount)
{
    // Kept so an unknown model number can be handed back unconsumed.
    const quint32 start = readIndex;
    QString key;
    const PARSERESULT result =
        cprotocolcodec_statereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::QVRModel, key);
    if (result != PARSE_MATCHED)
        return result;
    // A key of 2 or 6 characters is accepted without the table and given 16 ports.
    if (key.size() < 3 || key.size() > 5) {
        portCount = cprotocolcodec_statereplies::kOtherModelLengthPorts;
        return PARSE_MATCHED;
    }
    // A model number of table length that the table does not know is not
    // this reply; the bytes stay for the caller.
    const int ports = cprotocolcodec_statereplies::tablePortCount(m_mapModelPortCount, key);
    if (ports == 0) {
        readIndex = start;
        return PARSE_MISMATCH;
    }
    portCount = ports;
    return PARSE_MATCHED;
}

// ---------------------------------------------------------------------------
// Character overlay
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseColorReply(const unsigned char *ring, quint32 &readIndex,
                                            quint32 writeIndex, int &red, int &green, int &blue)
{
    // overlayNumbers only matches with exactly 3 values, so indices 0 to 2 are valid here. They
    // are red, green and blue in reply order.
    QList<int> n;
    const PARSERESULT result =
        cprotocolcodec_statereplies::overlayNumbers(ring, readIndex, writeIndex, WindowReplyId::Color, 3, n);
    if (result == PARSE_MATCHED) {
        red = n.at(0);
        green = n.at(1);
        blue = n.at(2);
    }
    return result;
}

// The position reply must hold exactly two comma-separated numbers, x then y. Any other count is
// refused with readIndex restored.
PARSERESULT CProtocolCodec::parseCharPosReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, int &x, int &y)
{
    QList<int> n;
    const PARSERESULT result =
        cprotocolcodec_statereplies::overlayNumbers(ring, readIndex, writeIndex, WindowReplyId::CharPos, 2, n);
    if (result == PARSE_MATCHED) {
        x = n.at(0);
        y = n.at(1);
    }
    return result;
}

// The size reply must hold exactly two comma-separated numbers, width then height, with the same
// refusal as the position reply.
PARSERESULT CProtocolCodec::parseCharSizeReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex, int &width, int &height)
{
    QList<int> n;
    const PARSERESULT result =
        cprotocolcodec_statereplies::overlayNumbers(ring, readIndex, writeIndex, WindowReplyId::CharSize, 2, n);
    if (result == PARSE_MATCHED) {
        width = n.at(0);
        height = n.at(1);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Resolution, temperature and audio of ports
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseResolutionReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex, int &port, int &direction,
                                                 int &resolutionCode, QString &resolution)
{
    // The reply reads port / direction / value. A text that does not split into exactly three
    // parts at '/' is still consumed as matched, with every output left unchanged.
    QString text;
    const PARSERESULT result =
        cprotocolcodec_statereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::Resolution, text);
    QStringList parts;
    if (result == PARSE_MATCHED && ReplyFields::splitExactly(text, QStringLiteral("/"), 3, parts)) {
        QString value = parts.at(2).trimmed();
        // '!' is removed anywhere in the value before the value is compared with the resolution
        // table.
        value.remove(QLatin1Char('!'));
        port = ReplyConversion::number(parts.at(0).trimmed());
        direction = ReplyFields::direction(parts.at(1));
        // normalizeResolutionText rewrites value in place, to the program form or a plain marker.
        // Because resolution is assigned afterwards, callers get the rewritten text; swapping
        // these two lines would hand on the device's form.
        resolutionCode = normalizeResolutionText(value);
        resolution = value;
    }
    return result;
}

// The common plain shape is read from the bytes. Anything else is rebuilt as Latin-1 text and read
// with trimming, so spaces around the fields are allowed there.
PARSERESULT CProtocolCodec::parseTemperatureReply(const unsigned char *ring, quint32 &readIndex,
                                                  quint32 writeIndex, int &firstPort,
                                                  int &lastPort, int &direction,
                                                  float &temperature)
{
    ReplyTechniques::ReplyBytes bytes;
    const PARSERESULT result =
        cprotocolcodec_statereplies::prefixBytes(ring, readIndex, writeIndex, PrefixTextReplyId::Temperature, bytes);
    // Leaves early either when nothing matched or when the byte path has already filled every
    // output.
    if (result != PARSE_MATCHED
        || cprotocolcodec_statereplies::plainTemperature(bytes, firstPort, lastPort, direction, temperature))
        return result;
    const QString text = QString::fromLatin1(bytes.constData(), bytes.size());
    QStringList parts;
    // If the text does not split into exactly three '/' parts, the reply is still consumed as
    // matched, and the outputs keep the values they had.
    if (!ReplyFields::splitExactly(text, QStringLiteral("/"), 3, parts))
        return result;
    QString range = parts.at(0).trimmed();
    // The brackets are removed wherever they stand. " [ 2 , 7 ] / Out / 40 " fails the byte path
    // on its spaces; here the range becomes " 2 , 7 ", which splits into ports 2 and 7.
    range.remove(QLatin1Char('['));
    range.remove(QLatin1Char(']'));
    QStringList ends;
    if (!ReplyFields::splitExactly(range, QStringLiteral(","), 2, ends))
        return result;
    firstPort = ReplyConversion::number(ends.at(0).trimmed());
    lastPort = ReplyConversion::number(ends.at(1).trimmed());
    direction = ReplyFields::direction(parts.at(1));
    temperature = ReplyConversion::decimal(parts.at(2).trimmed());
    return result;
}

// The reply reads port/status. A text that does not split into exactly two '/' parts leaves both
// outputs unchanged but still returns the match.
PARSERESULT CProtocolCodec::parseAudioStatusReply(const unsigned char *ring, quint32 &readIndex,
                                                  quint32 writeIndex, int &port, int &status)
{
    QString text;
    const PARSERESULT result =
        cprotocolcodec_statereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::AudioStatus, text);
    QStringList parts;
    if (result == PARSE_MATCHED && ReplyFields::splitExactly(text, QStringLiteral("/"), 2, parts)) {
        port = ReplyConversion::number(parts.at(0).trimmed());
        status = ReplyConversion::number(parts.at(1).trimmed());
    }
    return result;
}

// ---------------------------------------------------------------------------
// MAC addresses
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseNetHardwareMacReply(const unsigned char *ring,
                                                     quint32 &readIndex, quint32 writeIndex,
                                                     MacRecord &mac)
{
    // This MAC arrives framed as a window reply with '.' between its parts. The local one below
    // arrives as prefixed text separated by ','.
    QString value;
    const PARSERESULT result = matchWindow(ring, readIndex, writeIndex,
                                           windowReply(WindowReplyId::NetHardwareMac), value);
    if (result == PARSE_MATCHED)
        ReplyFields::macRecord(value, QStringLiteral("."), mac);
    return result;
}

PARSERESULT CProtocolCodec::parseLocalHardwareMacReply(const unsigned char *ring,
                                                       quint32 &readIndex, quint32 writeIndex,
                                                       MacRecord &mac)
{
    QString value;
    const PARSERESULT result =
        cprotocolcodec_statereplies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::LocalHardwareMac, value);
    if (result == PARSE_MATCHED)
        ReplyFields::macRecord(value, QStringLiteral(","), mac);
    return result;
}

// Forms the text through ReplyFields::macText. Its layout, not either reply's separator, decides
// what is shown.
QString CProtocolCodec::macText(const MacRecord &mac)
{
    return ReplyFields::macText(mac);
}

// ---------------------------------------------------------------------------
// Switch echoes
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseSwitchVReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, int &first, int &second)
{
    // The number before "->" goes to first.
    return cprotocolcodec_statereplies::switchEcho(ring, readIndex, writeIndex, PrefixTextReplyId::SwitchV, cprotocolcodec_statereplies::EchoOrder::AThenB,
                      first, second);
}

PARSERESULT CProtocolCodec::parseSwitchRSReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex, int &first, int &second)
{
    return cprotocolcodec_statereplies::switchEcho(ring, readIndex, writeIndex, PrefixTextReplyId::SwitchRS,
                      cprotocolcodec_statereplies::EchoOrder::AThenB, first, second);
}

PARSERESULT CProtocolCodec::parseSwitchTSReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex, int &first, int &second)
{
    return cprotocolcodec_statereplies::switchEcho(ring, readIndex, writeIndex, PrefixTextReplyId::SwitchTS,
                      cprotocolcodec_statereplies::EchoOrder::AThenB, first, second);
}

// Same pattern and order as parseSwitchTSReply, so both give the same outputs on the same bytes.
PARSERESULT CProtocolCodec::parseSwitchTSReply2(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, int &first, int &second)
{
    return cprotocolcodec_statereplies::switchEcho(ring, readIndex, writeIndex, PrefixTextReplyId::SwitchTS,
                      cprotocolcodec_statereplies::EchoOrder::AThenB, first, second);
}

PARSERESULT CProtocolCodec::parseSwitchTRReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex, int &first, int &second)
{
    return cprotocolcodec_statereplies::switchEcho(ring, readIndex, writeIndex, PrefixTextReplyId::SwitchTR,
                      cprotocolcodec_statereplies::EchoOrder::AThenB, first, second);
}

// The only echo read in reverse: the number after "->" goes to first and the one before it to
// second.
PARSERESULT CProtocolCodec::parseSwitchTReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, int &first, int &second)
{
    return cprotocolcodec_statereplies::switchEcho(ring, readIndex, writeIndex, PrefixTextReplyId::SwitchT, cprotocolcodec_statereplies::EchoOrder::BThenA,
                      first, second);
}
