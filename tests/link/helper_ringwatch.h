#pragma once
// Drives a reply-analysis thread by hand (chunks to sl_copyIn, passes called
// directly, no thread running) and checks after every step what its receive
// ring promises:
// - the indexes stay inside the ring;
// - nothing is lost or invented: every byte handed over is either consumed,
//   unread in the ring or waiting in the backlog, and the unread bytes are
//   exactly the next bytes of the stream, in order, wherever the ring wraps;
// - the free part of the ring reads as zeros after an append;
// - no pass stalls: a pass never leaves as many bytes unread as the stated
//   bound on undecided replies (1024 bytes: the longest reply the device
//   sends fits well within it), so matching always resumes.
// The bound is written out here on purpose, not taken from the code under
// test, so that raising the code's bound is caught too.
//
// Header only: shared by the robustness test and the fuzz target.

#include "link/cthreadanalysisdata.h"

#include <QByteArray>
#include <QString>

class RingWatch
{
public:
    static constexpr quint32 kStatedBound = 1024;

    explicit RingWatch(CThreadAnalysisData &thread) : m_thread(thread) {}

    // Hands one chunk to sl_copyIn; false once a promise is broken.
    bool copyIn(const char *bytes, int n, bool checkFreePart)
    {
        if (n <= 0 || !m_failure.isEmpty())
            return m_failure.isEmpty();
        const quint32 unreadBefore = m_thread.unreadCount();
        const quint32 writeBefore = m_thread.writeIndex;
        QByteArray chunk(bytes, n);   // sl_copyIn takes a writable buffer
        m_thread.sl_copyIn(reinterpret_cast<unsigned char *>(chunk.data()), uint(n));
        m_stream.append(bytes, n);
        m_fed += quint64(n);
        if (!checkCounts("append"))
            return false;
        // The bytes this append stored lie behind the previous write index.
        const quint32 stored = (m_thread.writeIndex + kRing - writeBefore) % kRing;
        if (stored > 0 && m_thread.writeIndex < writeBefore + stored)
            ++m_wraps;
        if (m_thread.pendingCount() > 0)
            ++m_backlogAppends;
        if (!checkUnread(unreadBefore, unreadBefore + stored, "append"))
            return false;
        return !checkFreePart || checkFreeIsZero();
    }

    // One pass; false once a promise is broken.
    bool pass()
    {
        if (!m_failure.isEmpty())
            return false;
        const quint32 readBefore = m_thread.readIndex;
        m_thread.parseReceivedData();
        const quint32 consumed = (m_thread.readIndex + kRing - readBefore) % kRing;
        m_consumed += consumed;
        m_head += int(consumed);
        if (m_head > (1 << 20)) {
            m_stream.remove(0, m_head);
            m_head = 0;
        }
        ++m_passes;
        if (!checkCounts("pass"))
            return false;
        const quint32 unread = m_thread.unreadCount();
        if (unread >= kStatedBound) {
            return fail(QStringLiteral("stall: pass %1 consumed %2 bytes and left %3 unread "
                                       "(no reply may stay undecided at %4); unread bytes begin %5")
                            .arg(m_passes)
                            .arg(consumed)
                            .arg(unread)
                            .arg(kStatedBound)
                            .arg(QString::fromLatin1(outstanding(48).toHex(' '))));
        }
        return checkUnread(0, unread, "pass");
    }

    // Passes until the backlog has gone into the ring and the ring holds only
    // what may still be undecided.
    bool drain()
    {
        do {
            if (!pass())
                return false;
        } while (m_thread.pendingCount() > 0);
        return true;
    }

    // The first n unread bytes and waiting bytes, in stream order.
    QByteArray outstanding(int n) const { return m_stream.mid(m_head, n); }
    quint64 fed() const { return m_fed; }
    // Appends that ran over the ring's end, and appends that left bytes
    // waiting in the backlog.
    quint64 wraps() const { return m_wraps; }
    quint64 backlogAppends() const { return m_backlogAppends; }
    quint64 consumed() const { return m_consumed; }
    const QString &failure() const { return m_failure; }

    bool fail(const QString &what)
    {
        if (m_failure.isEmpty())
            m_failure = what;
        return false;
    }

private:
    static constexpr quint32 kRing = CThreadAnalysisData::kRingSize;

    bool checkCounts(const char *step)
    {
        const quint32 read = m_thread.readIndex;
        const quint32 write = m_thread.writeIndex;
        if (read >= kRing || write >= kRing) {
            return fail(QStringLiteral("%1: index outside the ring (read %2, write %3)")
                            .arg(QLatin1String(step))
                            .arg(read)
                            .arg(write));
        }
        const quint64 held = quint64(m_thread.unreadCount()) + quint64(m_thread.pendingCount());
        if (m_consumed + held != m_fed) {
            return fail(QStringLiteral("%1: %2 bytes handed over, but %3 consumed + %4 held")
                            .arg(QLatin1String(step))
                            .arg(m_fed)
                            .arg(m_consumed)
                            .arg(held));
        }
        return true;
    }

    // The unread bytes at offsets [from, to) from the read index are the
    // stream's bytes at the same offsets of what is outstanding.
    bool checkUnread(quint32 from, quint32 to, const char *step)
    {
        const quint32 read = m_thread.readIndex;
        for (quint32 i = from; i < to; ++i) {
            const unsigned char inRing = m_thread.ring[(read + i) % kRing];
            const unsigned char sent = static_cast<unsigned char>(m_stream.at(m_head + int(i)));
            if (inRing != sent) {
                return fail(QStringLiteral("%1: unread byte %2 (ring position %3) is %4, the "
                                           "stream has %5 there")
                                .arg(QLatin1String(step))
                                .arg(i)
                                .arg((read + i) % kRing)
                                .arg(inRing)
                                .arg(sent));
            }
        }
        return true;
    }

    bool checkFreeIsZero()
    {
        // From the write index forward up to the read index.
        const quint32 write = m_thread.writeIndex;
        const quint32 free = kRing - m_thread.unreadCount();
        for (quint32 i = 0; i < free; ++i) {
            const quint32 at = (write + i) % kRing;
            if (m_thread.ring[at] != 0)
                return fail(QStringLiteral("append: free ring position %1 is not zero").arg(at));
        }
        return true;
    }

    CThreadAnalysisData &m_thread;
    QByteArray m_stream;   // what was handed over and not yet dropped
    int m_head = 0;        // where the unconsumed part of m_stream begins
    quint64 m_fed = 0;
    quint64 m_consumed = 0;
    quint64 m_passes = 0;
    quint64 m_wraps = 0;
    quint64 m_backlogAppends = 0;
    QString m_failure;
};
