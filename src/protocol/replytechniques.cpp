#include "protocol/replytechniques.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ReplyTechniques {

namespace {
namespace replytechniques {

quint32 textLength(const char *text)
{
    return quint32(std::strlen(text));
}

} // namespace replytechniques
} // namespace

PARSERESULT comparePrefix(const RingView &view, const char *text)
{
    const quint32 available = view.available();
    for (quint32 i = 0; text[i] != '\0'; ++i) {
        if (i >= available)
            return PARSE_INCOMPLETE;
        if (view.byteAt(i) != static_cast<unsigned char>(text[i]))
            return PARSE_MISMATCH;
    }
    return PARSE_MATCHED;
}

bool resyncOnCut(const RingView &view, quint32 &readIndex, quint32 from, quint32 to)
{
    // A short stretch (free bytes, a window): looked at byte by byte, as it
    // stands in the ring.
    quint32 length = 0;
    for (quint32 offset = std::max(from, quint32(1));
         const unsigned char *bytes = view.run(offset, to, length); offset += length) {
        for (quint32 i = 0; i < length; ++i) {
            if (cutsReply(bytes[i])) {
                readIndex = view.positionAfter(offset + i);
                return true;
            }
        }
    }
    return false;
}

PARSERESULT matchFixed(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                       const char *text)
{
    const RingView view(ring, readIndex, writeIndex);
    if (view.isNull())
        return PARSE_MISMATCH;
    const PARSERESULT result = comparePrefix(view, text);
    if (result == PARSE_MATCHED)
        readIndex = view.positionAfter(replytechniques::textLength(text));
    return result;
}

namespace {
namespace replytechniques {

// The bytes that may stand in a switch echo's text: digits, signs and
// blanks (line breaks end the line the echo stands on). A '>' only as the
// end of "->", which is checked apart.
constexpr std::array<bool, 256> echoBytes()
{
    std::array<bool, 256> may = {};
    for (unsigned char c = '0'; c <= '9'; ++c)
        may[c] = true;
    for (const unsigned char c : {'-', '+', ' ', '\t', '\v', '\f', '\x85', '\xa0'})
        may[c] = true;
    return may;
}
constexpr std::array<bool, 256> kEchoBytes = echoBytes();

// Where a technique-B text stops among its arrived bytes at [from, to): at
// its terminator, at a byte that cuts it short (a '<' or a line break), or,
// in a switch echo, at a byte that cannot stand in one (those two among
// them); `to` when none of them has arrived. One scan over the bytes, as
// they stand in the ring.
quint32 textStop(const RingView &view, const PrefixTextReply &row, quint32 from, quint32 to)
{
    const auto terminator = static_cast<unsigned char>(row.terminator);
    quint32 length = 0;
    if (row.text == TextKind::SwitchEcho) {
        unsigned char previous = from > 0 && view.has(from - 1) ? view.byteAt(from - 1) : 0;
        for (quint32 offset = from; const unsigned char *bytes = view.run(offset, to, length);
             offset += length) {
            for (quint32 i = 0; i < length; ++i) {
                const unsigned char c = bytes[i];
                if (c == terminator || (!kEchoBytes[c] && !(c == '>' && previous == '-')))
                    return offset + i;
                previous = c;
            }
        }
        return to;
    }
    for (quint32 offset = from; const unsigned char *bytes = view.run(offset, to, length);
         offset += length) {
        for (quint32 i = 0; i < length; ++i) {
            if (bytes[i] == terminator || cutsReply(bytes[i]))
                return offset + i;
        }
    }
    return to;
}

// Technique B up to the decision; on a match, the text's offset and length
// and the read index's new position.
PARSERESULT decidePrefixText(const RingView &view, quint32 &readIndex, const PrefixTextReply &row,
                             quint32 &textStart, quint32 &textLength_)
{
    if (view.isNull())
        return PARSE_MISMATCH;
    const PARSERESULT prefix = comparePrefix(view, row.prefix);
    if (prefix != PARSE_MATCHED)
        return prefix;

    textStart = textLength(row.prefix);
    const quint32 firstTested = textStart + row.freeBytes;
    quint32 lastTested = kMaxUndecidedReplyBytes - 1;
    if (row.lastTerminator != 0)
        lastTested = std::min(lastTested, row.lastTerminator);

    // The free bytes belong to the text without a test for the terminator,
    // but a '<' or a line break among them cuts the reply short.
    if (resyncOnCut(view, readIndex, textStart, firstTested))
        return PARSE_MISMATCH;
    // The first terminator among the offsets that may hold one, unless the
    // text breaks off in front of it; at a '<' or a line break, matching
    // goes on there.
    const quint32 stop = textStop(view, row, firstTested, lastTested + 1);
    if (stop <= lastTested) {
        const unsigned char c = view.byteAt(stop);
        if (c != static_cast<unsigned char>(row.terminator)) {
            if (cutsReply(c))
                readIndex = view.positionAfter(stop);
            return PARSE_MISMATCH;
        }
        textLength_ = stop - textStart;
        readIndex = view.positionAfter(row.placement == Placement::OntoTerminator ? stop
                                                                                  : stop + 1);
        return PARSE_MATCHED;
    }
    // The free bytes are passed over, but they have to be there; then, until
    // the last offset that may hold the terminator has arrived, one may
    // still come.
    if (firstTested > textStart && !view.has(firstTested - 1))
        return PARSE_INCOMPLETE;
    if (firstTested <= lastTested && !view.has(lastTested))
        return PARSE_INCOMPLETE;

    // No terminator where the reply may have one: it can never match.
    if (row.dropPrefixAt != 0) {
        if (!view.has(row.dropPrefixAt))
            return PARSE_INCOMPLETE;
        readIndex = view.positionAfter(textStart);
    }
    return PARSE_MISMATCH;
}

} // namespace replytechniques
} // namespace

PARSERESULT matchPrefixText(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                            const PrefixTextReply &row, QString &text)
{
    const RingView view(ring, readIndex, writeIndex);
    quint32 start = 0;
    quint32 length = 0;
    const PARSERESULT result = replytechniques::decidePrefixText(view, readIndex, row, start, length);
    if (result == PARSE_MATCHED)
        text = view.latin1Text(start, length);
    return result;
}

PARSERESULT matchPrefixBytes(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                             const PrefixTextReply &row, ReplyBytes &bytes)
{
    const RingView view(ring, readIndex, writeIndex);
    quint32 start = 0;
    quint32 length = 0;
    const PARSERESULT result = replytechniques::decidePrefixText(view, readIndex, row, start, length);
    if (result == PARSE_MATCHED) {
        bytes.clear();
        view.copyText(start, length, bytes);
    }
    return result;
}

PARSERESULT matchWindow(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                        const WindowReply &row, QString &value)
{
    const RingView view(ring, readIndex, writeIndex);
    if (view.isNull())
        return PARSE_MISMATCH;
    const PARSERESULT prefix = comparePrefix(view, row.prefix);
    if (prefix != PARSE_MATCHED)
        return prefix;

    // The window must be able to hold a '>' at the last accepted offset; a
    // skip may reach one byte beyond it.
    const quint32 windowSize = std::max(row.window, row.lastAccepted + 1);
    const quint32 reach = std::max(windowSize, row.skip);

    // The first '>' at or after the search start decides, unless a '<' or
    // a line break has cut the reply short in front of it.
    const quint32 close = view.find('>', row.searchStart, windowSize);
    const bool closed = close < windowSize;
    if (resyncOnCut(view, readIndex, 1, closed ? close : reach))
        return PARSE_MISMATCH;

    if (!view.has(row.lastFree + 1))
        return PARSE_INCOMPLETE;

    if (closed) {
        if (close < row.firstAccepted || close > row.lastAccepted)
            return PARSE_MISMATCH;
        const quint32 valueStart = std::min(row.valueStart, close);
        value = ReplyConversion::text(view.copy(valueStart, close - valueStart), row.encoding);
        readIndex = view.positionAfter(close + 1);
        return PARSE_MATCHED;
    }

    if (!view.has(windowSize - 1))
        return PARSE_INCOMPLETE;

    // A full window without '>' is malformed.
    if (row.skip != 0) {
        // The read index never passes what has arrived (the pass would take
        // the free part of the ring for bytes and go round it for ever), and
        // never a '<' or a line break (checked above): the skip waits for its
        // last byte.
        if (!view.has(row.skip - 1))
            return PARSE_INCOMPLETE;
        readIndex = view.positionAfter(row.skip);
    }
    return PARSE_MISMATCH;
}

PARSERESULT matchDelimitedBlock(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                                const char *prefix, quint32 freeBytes, const char *ending,
                                QByteArray &block)
{
    const RingView view(ring, readIndex, writeIndex);
    if (view.isNull())
        return PARSE_MISMATCH;
    const PARSERESULT result = comparePrefix(view, prefix);
    if (result != PARSE_MATCHED)
        return result;

    const quint32 endingLength = replytechniques::textLength(ending);
    for (quint32 start = replytechniques::textLength(prefix) + freeBytes;
         start + endingLength <= kMaxUndecidedReplyBytes; ++start) {
        quint32 agreeing = 0;
        while (agreeing < endingLength) {
            if (!view.has(start + agreeing))
                return PARSE_INCOMPLETE;
            if (view.byteAt(start + agreeing) != static_cast<unsigned char>(ending[agreeing]))
                break;
            ++agreeing;
        }
        if (agreeing == endingLength) {
            block = view.copy(0, start + endingLength);
            readIndex = view.positionAfter(start + endingLength);
            return PARSE_MATCHED;
        }
    }
    return PARSE_MISMATCH;
}

} // namespace ReplyTechniques
