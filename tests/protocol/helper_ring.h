#pragma once
// A receive ring for reply-parser tests: bytes placed at any offset (also
// across the ring's end) and chunks appended the way the ring's owner does.

#include "protocol/receivering.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

class TestRing
{
public:
    // The first position of a reply stored across the ring's end.
    static constexpr quint32 kWrapOffset = 20475;

    TestRing() { std::memset(bytes, 0, sizeof bytes); }

    // Empties the ring, fills it with `fill` and stores `data` from `offset`
    // on; the read index is at `offset`, the write index behind the data.
    // A fill other than zero shows a parser that reads beyond the write index.
    void placeAt(quint32 offset, const QByteArray &data, char fill = '\0')
    {
        std::memset(bytes, static_cast<unsigned char>(fill), sizeof bytes);
        readIndex = writeIndex = offset % kRingSize;
        copyIn(data);
    }

    // Appends one received chunk behind the unread bytes and clears the free
    // part of the ring, as the ring's owner does after each append.
    void append(const QByteArray &data)
    {
        Q_ASSERT(quint32(data.size()) + unread() < kRingSize);
        copyIn(data);
        for (quint32 p = writeIndex; p != readIndex; p = (p + 1) % kRingSize)
            bytes[p] = 0;
    }

    quint32 unread() const { return (writeIndex + kRingSize - readIndex) % kRingSize; }

    // How far the read index has moved from `from`, across the ring's end.
    quint32 advanceFrom(quint32 from) const
    {
        return (readIndex + kRingSize - from) % kRingSize;
    }

    // Moves the read index on by n bytes (a caller skipping bytes).
    void skip(quint32 n) { readIndex = (readIndex + n) % kRingSize; }

    unsigned char byteAtRead() const { return bytes[readIndex]; }

    unsigned char bytes[kRingSize];
    quint32 readIndex = 0;
    quint32 writeIndex = 0;

private:
    void copyIn(const QByteArray &data)
    {
        for (char c : data) {
            bytes[writeIndex] = static_cast<unsigned char>(c);
            writeIndex = (writeIndex + 1) % kRingSize;
        }
    }
};
