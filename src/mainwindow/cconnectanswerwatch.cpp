#include "mainwindow/cconnectanswerwatch.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cthreadanalysisdata.h"

#include <QAbstractSocket>
#include <QIODevice>
#include <QTimer>

namespace {
namespace cconnectanswerwatch {

// Looks in a row that find the reply path idle before the answer counts as
// missing: the first may come before a read that was due with it.
constexpr int kIdleChecksToJudge = 2;

} // namespace cconnectanswerwatch
} // namespace

CConnectAnswerWatch::CConnectAnswerWatch(int answerMs, QIODevice *link, CThreadAnalysisData *replies,
                                         QObject *parent)
    : QObject(parent)
    , m_answerMs(answerMs)
    , m_link(link)
    , m_replies(replies)
    , m_timeUp(new QTimer(this))
    , m_checks(new QTimer(this))
{
    m_timeUp->setSingleShot(true);
    m_timeUp->setTimerType(Qt::PreciseTimer);
    connect(m_timeUp, &QTimer::timeout, this, &CConnectAnswerWatch::sl_timeIsUp);
    m_checks->setInterval(kCheckIntervalMs);
    connect(m_checks, &QTimer::timeout, this, &CConnectAnswerWatch::sl_check);
}

void CConnectAnswerWatch::start()
{
    m_unwritten = m_link ? m_link->bytesToWrite() : 0;
    if (m_unwritten <= 0) {
        // Nothing waits: the query has left, or no link took it.
        waitFromTheQuery();
        return;
    }
    connect(m_link.data(), &QIODevice::bytesWritten, this, &CConnectAnswerWatch::sl_bytesWritten);
    // Until the query leaves, the click's own answer time bounds the wait.
    m_timeUp->start(m_answerMs);
}

void CConnectAnswerWatch::supersede()
{
    m_superseded = true;
    if (m_link)
        disconnect(m_link.data(), &QIODevice::bytesWritten, this, &CConnectAnswerWatch::sl_bytesWritten);
    if (timeIsUp())
        end();
}

void CConnectAnswerWatch::sl_bytesWritten(qint64 bytes)
{
    if (m_written || m_superseded)
        return;
    m_unwritten -= bytes;
    if (m_unwritten <= 0)
        waitFromTheQuery();
}

void CConnectAnswerWatch::waitFromTheQuery()
{
    m_written = true;
    if (m_link)
        disconnect(m_link.data(), &QIODevice::bytesWritten, this, &CConnectAnswerWatch::sl_bytesWritten);
    m_checks->stop();
    m_timeUp->start(m_answerMs);
}

void CConnectAnswerWatch::sl_timeIsUp()
{
    if (answered()) {
        finish(true);
        return;
    }
    m_passesAtTimeUp = m_replies ? m_replies->passesDone() : 0;
    m_judging.invalidate();
    m_idleChecks = 0;
    m_checks->start();
}

void CConnectAnswerWatch::sl_check()
{
    if (answered()) {
        finish(true);
        return;
    }
    if (!queryStillLeaving() && replyPathIdle())
        ++m_idleChecks;
    else
        m_idleChecks = 0;
    if (!m_judging.isValid() && passedOverWhatCameInTime())
        m_judging.start();
    if (m_idleChecks >= cconnectanswerwatch::kIdleChecksToJudge
        || (m_judging.isValid() && m_judging.elapsed() >= kJudgeBoundMs))
        finish(false);
}

bool CConnectAnswerWatch::answered() const
{
    return g_pAppStatus && g_pAppStatus->deviceAnswered.load();
}

bool CConnectAnswerWatch::queryStillLeaving() const
{
    if (m_written || m_superseded || !m_link || !m_link->isOpen() || m_link->bytesToWrite() <= 0)
        return false;
    // A socket sends once its connection stands; one still being made when
    // the click's time is up is dropped, as a device that cannot be reached.
    if (const auto *socket = qobject_cast<const QAbstractSocket *>(m_link.data()))
        return socket->state() == QAbstractSocket::ConnectedState;
    return true;
}

bool CConnectAnswerWatch::replyPathIdle() const
{
    if (m_link && m_link->isOpen() && m_link->bytesAvailable() > 0)
        return false;
    if (!m_replies)
        return true;
    // Received bytes enter the ring only on this thread: once nothing is
    // unread, every match of them has counted its effects, so none on the
    // way means every one has been carried out.
    return m_replies->pendingCount() == 0 && m_replies->unreadCount() == 0
           && m_replies->effectsOnTheWay() == 0;
}

bool CConnectAnswerWatch::passedOverWhatCameInTime() const
{
    // The pass that ran at the time-up counts as one: the next one began
    // after it.
    return !m_replies || m_replies->passesDone() >= m_passesAtTimeUp + 2;
}

bool CConnectAnswerWatch::timeIsUp() const
{
    // Judging, or the time-out is due but the event loop has not run it yet.
    return m_checks->isActive() || (m_timeUp->isActive() && m_timeUp->remainingTime() == 0);
}

void CConnectAnswerWatch::finish(bool answered)
{
    end();
    if (!answered)
        emit si_noAnswer();
}

void CConnectAnswerWatch::end()
{
    if (m_link)
        disconnect(m_link.data(), nullptr, this, nullptr);
    m_timeUp->stop();
    m_checks->stop();
    deleteLater();
}
