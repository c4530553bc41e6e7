#pragma once
// The receive ring as the reply parsers see it: a caller-owned array of
// kRingSize bytes, the read index (first byte not yet consumed) and the write
// index (where the next received byte goes). The unread bytes run from the
// read index forward to the write index, wrapping after the last position;
// equal indexes mean nothing is unread. Every position is taken modulo
// kRingSize, so a reply stored across the ring's end reads like any other.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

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
        const quint32 avail = available();
        if (from >= avail)
            return QByteArray();
        if (n > avail - from)
            n = avail - from;
        QByteArray bytes(int(n), Qt::Uninitialized);
        // At most two runs: up to the ring's end, then from its start.
        const quint32 start = positionAfter(from);
        const quint32 first = std::min(n, kRingSize - start);
        std::memcpy(bytes.data(), m_ring + start, first);
        std::memcpy(bytes.data() + first, m_ring, n - first);
        return bytes;
    }

    // n bytes from the offset `from` on, as far as they have arrived, read as
    // Latin-1 text up to the first zero byte among them.
    QString latin1Text(quint32 from, quint32 n) const
    {
        const quint32 avail = available();
        if (from >= avail)
            return QString();
        n = std::min(n, avail - from);
        n = find(0, from, from + n) - from;
        const quint32 start = positionAfter(from);
        const quint32 first = std::min(n, kRingSize - start);
        QString text = QString::fromLatin1(reinterpret_cast<const char *>(m_ring + start),
                                           int(first));
        if (first < n)
            text += QString::fromLatin1(reinterpret_cast<const char *>(m_ring), int(n - first));
        return text;
    }

    // As latin1Text, the bytes themselves, appended to `bytes`.
    template <typename Bytes>
    void copyText(quint32 from, quint32 n, Bytes &bytes) const
    {
        const quint32 avail = available();
        if (from >= avail)
            return;
        n = std::min(n, avail - from);
        n = find(0, from, from + n) - from;
        const quint32 start = positionAfter(from);
        const quint32 first = std::min(n, kRingSize - start);
        bytes.append(reinterpret_cast<const char *>(m_ring + start), int(first));
        if (first < n)
            bytes.append(reinterpret_cast<const char *>(m_ring), int(n - first));
    }

    // The offset of the first byte equal to c among the arrived bytes at
    // offsets from `from` up to `to` (excluded), or `to` when there is none.
    quint32 find(unsigned char c, quint32 from, quint32 to) const
    {
        const quint32 end = std::min(to, available());
        for (quint32 offset = from; offset < end;) {
            // One contiguous run, up to the ring's end at most.
            const quint32 start = positionAfter(offset);
            const quint32 run = std::min(end - offset, kRingSize - start);
            const void *hit = std::memchr(m_ring + start, c, run);
            if (hit)
                return offset + quint32(static_cast<const unsigned char *>(hit) - (m_ring + start));
            offset += run;
        }
        return to;
    }

    // The arrived bytes from the offset `from` on, up to `to` at most, that
    // stand in one piece (up to the ring's end); `length` is their number.
    const unsigned char *run(quint32 from, quint32 to, quint32 &length) const
    {
        const quint32 end = std::min(to, available());
        if (from >= end) {
            length = 0;
            return nullptr;
        }
        const quint32 start = positionAfter(from);
        length = std::min(end - from, kRingSize - start);
        return m_ring + start;
    }

    // The ring position n bytes after the read index.
    quint32 positionAfter(quint32 n) const { return (m_read + n % kRingSize) % kRingSize; }

private:
    const unsigned char *m_ring;
    quint32 m_read;
    quint32 m_write;
};
