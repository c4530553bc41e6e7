#pragma once
// The receive ring as the reply parsers see it: a caller-owned array of
// kRingSize bytes, the read index (first byte not yet consumed) and the write
// index (where the next received byte goes). The unread bytes run from the
// read index forward to the write index, wrapping after the last position;
// equal indexes mean nothing is unread. Every position is taken modulo
// kRingSize, so a reply stored across the ring's end reads like any other.

#include <QByteArray>
#include <QtGlobal>

constexpr quint32 kRingSize = 20480;

// What a parser answers about the bytes at the read index.
enum PARSERESULT {
    PARSE_MATCHED = 1,     // recognised and consumed; outputs written
    PARSE_MISMATCH = 2,    // not this reply; nothing written
    PARSE_INCOMPLETE = 3,  // everything so far agrees, but more bytes are needed
};

// No parser keeps the analysis pass waiting once this many bytes are unread
// at its read index: a reply that is still undecided then can never be
// decided and is a mismatch, so that matching resumes. Large enough for the
// longest reply the device sends (an EDID block of 256 bytes written as
// text, with its frame).
constexpr quint32 kMaxUndecidedReplyBytes = 1024;

// A read-only cursor over the unread bytes. It only ever reads bytes before
// the write index, so it does not depend on how the free part of the ring is
// filled.
class RingView
{
public:
    RingView(const unsigned char *ring, quint32 readIndex, quint32 writeIndex)
        : m_ring(ring), m_read(readIndex % kRingSize), m_write(writeIndex % kRingSize)
    {
    }

    bool isNull() const { return m_ring == nullptr; }

    // Number of unread bytes (0 to kRingSize - 1).
    quint32 available() const { return (m_write + kRingSize - m_read) % kRingSize; }

    // True when the byte at this offset from the read index has arrived.
    bool has(quint32 offset) const { return offset < available(); }

    // The byte at this offset from the read index; the caller checks has().
    unsigned char byteAt(quint32 offset) const
    {
        return m_ring[(m_read + offset % kRingSize) % kRingSize];
    }

    // n bytes from the offset `from` on, as far as they have arrived.
    QByteArray copy(quint32 from, quint32 n) const
    {
        QByteArray bytes;
        const quint32 avail = available();
        if (from >= avail)
            return bytes;
        if (n > avail - from)
            n = avail - from;
        bytes.reserve(int(n));
        for (quint32 i = 0; i < n; ++i)
            bytes.append(char(byteAt(from + i)));
        return bytes;
    }

    // The ring position n bytes after the read index.
    quint32 positionAfter(quint32 n) const { return (m_read + n % kRingSize) % kRingSize; }

private:
    const unsigned char *m_ring;
    quint32 m_read;
    quint32 m_write;
};
