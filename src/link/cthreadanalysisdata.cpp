#include "link/cthreadanalysisdata.h"

#include "app/writelog.h"
#include "link/linkgeneration.h"

#include <QMutexLocker>
#include <QWaitCondition>
#include <QtDebug>

#include <algorithm>
#include <memory>
#include <cstring>

CThreadAnalysisData::CThreadAnalysisData()
    : QThread(nullptr)
    , m_takenLink(LinkGeneration::current())
    , m_readLink(m_takenLink)
{
}

CThreadAnalysisData::~CThreadAnalysisData()
{
    requestInterruption();
    {
        QMutexLocker locker(&ringMutex);
        m_passDue.wakeAll();
    }
    wait();
}

void CThreadAnalysisData::run()
{
    while (!isInterruptionRequested()) {
        parseReceivedData();
        // A pass takes at most one ring's worth. While a backlog waits, or
        // when half the ring has filled during the pass, the next pass
        // follows at once, so that a flood drains at the speed of matching;
        // otherwise the thread waits for the pause or for an append that
        // makes a pass due.
        QMutexLocker locker(&ringMutex);
        if (!passIsDue() && !isInterruptionRequested())
            m_passDue.wait(&ringMutex, kPassIntervalMs);
    }
}

quint32 CThreadAnalysisData::unread() const
{
    return (writeIndex + kRingSize - readIndex) % kRingSize;
}

bool CThreadAnalysisData::passIsDue() const
{
    return !m_pending.isEmpty() || unread() >= kWakeUnreadBytes;
}

quint32 CThreadAnalysisData::unreadCount()
{
    QMutexLocker locker(&ringMutex);
    return unread();
}

int CThreadAnalysisData::pendingCount()
{
    QMutexLocker locker(&ringMutex);
    return m_pending.size();
}

quint32 CThreadAnalysisData::freeRoom() const
{
    return kRingSize - 1 - unread();
}

quint32 CThreadAnalysisData::storeInRing(const char *bytes, quint32 n)
{
    n = std::min(n, freeRoom());
    if (n == 0)
        return 0;
    // Split where the copy runs over the ring's end.
    const quint32 first = std::min(n, kRingSize - writeIndex);
    std::memcpy(ring + writeIndex, bytes, first);
    std::memcpy(ring, bytes + first, n - first);
    writeIndex = (writeIndex + n) % kRingSize;
    m_storedBytes += n;

    // The free part (from writeIndex forward to readIndex) reads as zeros.
    if (writeIndex >= readIndex) {
        std::memset(ring, 0, readIndex);
        std::memset(ring + writeIndex, 0, kRingSize - writeIndex);
    } else {
        std::memset(ring + writeIndex, 0, readIndex - writeIndex);
    }
    return n;
}

void CThreadAnalysisData::movePendingIntoRing()
{
    if (m_pending.isEmpty())
        return;
    const quint32 taken = storeInRing(m_pending.constData(), quint32(m_pending.size()));
    m_pending.remove(0, int(taken));
}

void CThreadAnalysisData::sl_copyIn(unsigned char *buf, uint nRevLen)
{
    if (!buf || nRevLen == 0)
        return;
    const char *bytes = reinterpret_cast<const char *>(buf);

    // The log takes the chunk as text: up to its first zero byte. It is
    // written before the ring is locked, so a pass never waits for the file;
    // the clients hand their reads over on one thread, so the log keeps the
    // order in which the chunks enter the ring.
    const QByteArray logged(bytes, int(qstrnlen(bytes, nRevLen)));
    writeLog(logged.constData());

    QMutexLocker locker(&ringMutex);
    appendLocked(bytes, nRevLen);
    if (passIsDue())
        m_passDue.wakeOne();
}

void CThreadAnalysisData::appendLocked(const char *bytes, quint32 nRevLen)
{
    // The chunk is of the link as it stands now; the first bytes after a
    // change of link begin its generation.
    const quint32 link = LinkGeneration::current();
    if (link != m_takenLink) {
        m_linkStarts.push_back({m_takenBytes, link});
        m_takenLink = link;
    }
    // Bytes that are still waiting go first, so the order is kept.
    movePendingIntoRing();
    quint32 taken = 0;
    if (m_pending.isEmpty())
        taken = storeInRing(bytes, nRevLen);
    m_takenBytes += taken;
    const quint32 rest = nRevLen - taken;
    if (rest == 0)
        return;
    if (qint64(m_pending.size()) + rest > kMaxPendingBytes) {
        qWarning("-- reply analysis: receive backlog full, %u received bytes refused --", rest);
        return;
    }
    m_pending.append(bytes + taken, int(rest));
    m_takenBytes += rest;
}

quint32 CThreadAnalysisData::linkAtReadIndex()
{
    if (!m_linkStarts.empty()) {
        // Every byte taken reaches the ring in order: the byte at readIndex
        // is the stream's byte number m_storedBytes - unread().
        const quint64 at = m_storedBytes - unread();
        while (!m_linkStarts.empty() && m_linkStarts.front().at <= at) {
            m_readLink = m_linkStarts.front().link;
            m_linkStarts.pop_front();
        }
    }
    return m_readLink;
}

void CThreadAnalysisData::parseReceivedData()
{
    QMutexLocker locker(&ringMutex);
    movePendingIntoRing();
    ReplyPass pass(*this, ring, readIndex, writeIndex);
    for (;;) {
        bool passEnded = false;
        {
            // A corrective command that a parser raises joins the effects.
            const CollectEffects collecting(pass);
            passEnded = matchReplies(pass);
        }
        ReplyEffects effects = pass.takeEffects();
        m_effectsOnTheWay += int(effects.size());
        locker.unlock();
        deliverEffects(std::move(effects));
        if (passEnded) {
            ++m_passesDone;
            return;
        }
        // The pass goes on where it stopped, with its values; bytes that
        // arrived meanwhile are read too.
        locker.relock();
    }
}

bool CThreadAnalysisData::matchReplies(ReplyPass &pass)
{
    while (readIndex != writeIndex) {
        // Line breaks between replies are skipped.
        while (ring[readIndex] == '\n' || ring[readIndex] == '\r') {
            readIndex = (readIndex + 1) % kRingSize;
            if (readIndex == writeIndex)
                return true;
        }
        const quint32 replyStart = readIndex;
        switch (pass.offer(linkAtReadIndex())) {
        case PARSE_MATCHED:
            // Every reply consumes at least its first byte; a match that
            // consumed nothing would hold the pass here for ever.
            if (readIndex == replyStart) {
                qWarning("-- reply analysis: a match consumed nothing --");
                readIndex = (readIndex + 1) % kRingSize;
            }
            if (pass.effectCount() >= kMaxEffectsPerBatch)
                return false;
            // The next reply is offered to the first row again.
            continue;
        case PARSE_INCOMPLETE:
            // The bytes stay until more have arrived.
            return true;
        case PARSE_MISMATCH:
            // No row knows this byte: drop it and go on. When a row has
            // skipped a broken reply instead, the byte it stopped on (the
            // '<' of the reply that cut it short, or the line break that
            // ended it, which the loop then skips) is kept.
            if (readIndex == replyStart)
                readIndex = (readIndex + 1) % kRingSize;
            break;
        }
    }
    return true;
}

void CThreadAnalysisData::deliverEffects(ReplyEffects effects)
{
    if (effects.empty())
        return;
    // This object lives in the GUI thread.
    const int count = int(effects.size());
    if (QThread::currentThread() == thread()) {
        ReplyPass::carryOut(*this, effects);
        m_effectsOnTheWay -= count;
        return;
    }
    // While the GUI thread still holds kMaxBatchesInFlight batches, the pass
    // waits for it; a stop request ends the wait.
    bool slotTaken = false;
    while (!(slotTaken = m_batchSlots.tryAcquire(1, kPassIntervalMs))) {
        if (isInterruptionRequested())
            break;
    }
    auto batch = std::make_shared<const ReplyEffects>(std::move(effects));
    QMetaObject::invokeMethod(
        this,
        [this, batch, slotTaken, count] {
            ReplyPass::carryOut(*this, *batch);
            m_effectsOnTheWay -= count;
            if (slotTaken)
                m_batchSlots.release();
        },
        Qt::QueuedConnection);
}
