#pragma once
// The reply-analysis thread: the one worker that turns the device's byte
// stream into effects. Both clients hand every read to sl_copyIn (on the GUI
// thread), which logs it and appends it to the receive ring; at least every
// 50 ms the thread runs one pass that offers the unread bytes to the reply
// parsers in a fixed order (cthreadanalysisdata_pass.cpp) and acts on each
// match.
//
// The ring never overwrites unread bytes: what does not fit waits, in arrival
// order, in a backlog that the thread owns and moves into the ring as soon as
// the passes have made room. Since every pass consumes all but at most
// kMaxUndecidedReplyBytes of what it finds, each pass frees most of the ring;
// while a backlog waits, the passes follow one another without the pause, and
// an append that leaves half the ring unread or a backlog waiting wakes the
// thread at once.
//
// Every effect carries the link generation (linkgeneration.h) of the bytes
// its reply began with, so that the effects that set what is known of the
// linked device can tell a reply of the link before.

#include "link/cthreadanalysisdata_pass.h"
#include "protocol/receivering.h"

#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <deque>

class CThreadAnalysisData : public QThread
{
    Q_OBJECT
public:
    // The receive ring holds at most kRingSize - 1 unread bytes (equal
    // indexes mean nothing is unread).
    static constexpr quint32 kRingSize = ::kRingSize;
    // Longest time the thread waits between two passes (none while a
    // backlog waits).
    static constexpr int kPassIntervalMs = 50;
    // Unread bytes at which an append wakes the waiting thread.
    static constexpr quint32 kWakeUnreadBytes = kRingSize / 2;
    // Effects carried out on the GUI thread in one queued call: small
    // enough that the GUI thread stays responsive while it runs them.
    static constexpr size_t kMaxEffectsPerBatch = 256;
    // Batches handed to the GUI thread and not yet carried out: while this
    // many wait, the pass waits (a flood is held in the ring and the backlog
    // rather than in the GUI thread's event queue).
    static constexpr int kMaxBatchesInFlight = 4;
    // Capacity of the backlog of bytes that have arrived while the ring was
    // full: far more than a device sends while one pass runs (each pass frees
    // at least kRingSize - kMaxUndecidedReplyBytes bytes). Bytes that would
    // overflow it are refused with a warning (and were logged on arrival);
    // nothing already taken is ever dropped or overwritten.
    static constexpr int kMaxPendingBytes = 4 * 1024 * 1024;

    CThreadAnalysisData();
    // Asks run() to end and waits for it (at exit; the program never stops
    // the thread while it runs).
    ~CThreadAnalysisData() override;

    // One pass over the unread bytes (normally called by run()). The effects
    // of its matches are carried out on the GUI thread, in match order, in
    // batches of at most kMaxEffectsPerBatch, each handed over after the
    // ring is unlocked; called on the GUI thread, the pass carries each batch
    // out before it goes on.
    void parseReceivedData();

    // Bytes in the ring not yet consumed, and bytes still waiting for room.
    quint32 unreadCount();
    int pendingCount();
    // Effects of matched replies not yet carried out on the GUI thread. A
    // pass counts its effects before it unlocks the ring, so once nothing is
    // unread, nothing waits and this is 0, every reply received so far has
    // had its effects.
    int effectsOnTheWay() const { return m_effectsOnTheWay.load(); }
    // Passes completed so far. A pass offers every byte that was in the ring
    // when it began and has counted the effects of its matches when it
    // ends, so once a pass that began after a moment has ended, every reply
    // received up to then has been matched or waits for more bytes.
    quint64 passesDone() const { return m_passesDone.load(); }

    // Guards readIndex, writeIndex, ring and the backlog; held while the
    // append stores a chunk and while a pass matches. Not recursive.
    QMutex ringMutex;
    quint32 readIndex = 0;    // first unread byte
    quint32 writeIndex = 0;   // where the next received byte goes
    unsigned char ring[kRingSize] = {};

signals:
    // One per heartbeat reply matched.
    void si_receiveHeartBeat();

public slots:
    // One received chunk: buf holds nRevLen bytes and is valid only during
    // the call.
    void sl_copyIn(unsigned char *buf, uint nRevLen);

protected:
    void run() override;

private:
    quint32 unread() const;
    // A pass should follow at once: a backlog waits or half the ring is unread.
    bool passIsDue() const;
    quint32 freeRoom() const;
    // Copies as many of the n bytes as fit behind writeIndex, zeroes the free
    // part and returns how many were taken.
    quint32 storeInRing(const char *bytes, quint32 n);
    // Moves waiting bytes into the room that the passes have made.
    void movePendingIntoRing();
    // Stores one chunk behind what is waiting (ringMutex held).
    void appendLocked(const char *bytes, quint32 n);
    // Offers replies until the pass ends (true) or a batch of effects is
    // full (false); ringMutex held.
    bool matchReplies(ReplyPass &pass);
    // Has the GUI thread carry out a batch of effects (ringMutex not held).
    void deliverEffects(ReplyEffects effects);
    // The link generation of the bytes at readIndex (ringMutex held).
    quint32 linkAtReadIndex();

    // Where in the stream of received bytes a link generation begins.
    struct LinkStart
    {
        quint64 at;
        quint32 link;
    };

    QByteArray m_pending;   // bytes that arrived while the ring was full, in order
    QWaitCondition m_passDue;   // with ringMutex: wakes the thread between passes
    QSemaphore m_batchSlots{kMaxBatchesInFlight};   // one per batch the GUI thread may hold
    std::atomic<int> m_effectsOnTheWay{0};
    std::atomic<quint64> m_passesDone{0};

    // The stream of received bytes, counted from the thread's start: bytes
    // taken (into the ring or the backlog) and bytes moved into the ring.
    quint64 m_takenBytes = 0;
    quint64 m_storedBytes = 0;
    // The generations the passes have not reached yet, in stream order; the
    // generation of the last bytes taken and of the bytes at readIndex.
    std::deque<LinkStart> m_linkStarts;
    quint32 m_takenLink;
    quint32 m_readLink;
};
