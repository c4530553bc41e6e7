#include "protocol/replytechniques.h"

#include <algorithm>
#include <cstring>

namespace ReplyTechniques {

namespace {

quint32 textLength(const char *text)
{
    return quint32(std::strlen(text));
}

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

PARSERESULT matchFixed(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                       const char *text)
{
    const RingView view(ring, readIndex, writeIndex);
    if (view.isNull())
        return PARSE_MISMATCH;
    const PARSERESULT result = comparePrefix(view, text);
    if (result == PARSE_MATCHED)
        readIndex = view.positionAfter(textLength(text));
    return result;
}

namespace {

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

    // The free bytes are passed over, but they have to be there.
    if (firstTested > textStart && !view.has(firstTested - 1))
        return PARSE_INCOMPLETE;

    // The first terminator among the offsets that may hold one; until the
    // last of them has arrived, one may still come.
    const quint32 offset =
        view.find(static_cast<unsigned char>(row.terminator), firstTested, lastTested + 1);
    if (offset <= lastTested) {
        textLength_ = offset - textStart;
        readIndex = view.positionAfter(row.placement == Placement::OntoTerminator ? offset
                                                                                  : offset + 1);
        return PARSE_MATCHED;
    }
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

} // namespace

PARSERESULT matchPrefixText(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                            const PrefixTextReply &row, QString &text)
{
    const RingView view(ring, readIndex, writeIndex);
    quint32 start = 0;
    quint32 length = 0;
    const PARSERESULT result = decidePrefixText(view, readIndex, row, start, length);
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
    const PARSERESULT result = decidePrefixText(view, readIndex, row, start, length);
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

    if (!view.has(row.lastFree + 1))
        return PARSE_INCOMPLETE;

    // The window must be able to hold a '>' at the last accepted offset.
    const quint32 windowSize = std::max(row.window, row.lastAccepted + 1);
    const quint32 seen = std::min(view.available(), windowSize);

    for (quint32 offset = row.searchStart; offset < seen; ++offset) {
        if (view.byteAt(offset) != '>')
            continue;
        if (offset < row.firstAccepted || offset > row.lastAccepted)
            return PARSE_MISMATCH;
        const quint32 valueStart = std::min(row.valueStart, offset);
        value = ReplyConversion::text(view.copy(valueStart, offset - valueStart), row.encoding);
        readIndex = view.positionAfter(offset + 1);
        return PARSE_MATCHED;
    }

    if (seen < windowSize)
        return PARSE_INCOMPLETE;

    // A full window without '>' is malformed.
    if (row.skip != 0) {
        quint32 advance = row.skip;
        for (quint32 offset = 1; offset < windowSize; ++offset) {
            if (view.byteAt(offset) == '<') {
                advance = offset + 1;
                break;
            }
        }
        // A skip may reach one byte past the window. The read index never
        // passes what has arrived (the pass would take the free part of the
        // ring for bytes and go round it for ever), so the skip waits for
        // its last byte.
        if (!view.has(advance - 1))
            return PARSE_INCOMPLETE;
        readIndex = view.positionAfter(advance);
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

    const quint32 endingLength = textLength(ending);
    for (quint32 start = textLength(prefix) + freeBytes;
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
