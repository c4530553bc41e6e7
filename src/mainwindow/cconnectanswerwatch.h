#pragma once
// The answer time-out of one Connect. The device that has not answered the
// model query ("/*Type;") within the answer time of the query leaving for the
// link is to be dropped.
//
// The time counts from the moment the query has been written to the link,
// not from the click: the device cannot answer before it is asked, and the
// query leaves only once the event loop has made the connection and written
// it, late when the window's thread is held (a loaded machine, the widgets'
// first polish). Until the query has left, the click's own answer time is
// the bound: a connection that never stands is dropped then.
//
// When the time is up the watch does not judge at once: what the link has
// delivered by then may still wait for the event loop to read it and for the
// reply-analysis thread to match it. The watch lets both take it up, and
// reports the missing answer only once the reply path holds nothing more
// (no received byte unread, no effect on its way, twice in a row, so a read
// that was due with the time-out has been taken) without having reported
// the answer. A path that never becomes idle (noise, half a reply) is
// judged kJudgeBoundMs after the reply-analysis thread has been over what
// the link had delivered by the time-out: that thread may itself be held
// for seconds on a loaded machine, and an answer it has not looked at yet
// is not missing.
//
// Each Connect has its own watch, so each click keeps its own time-out. A
// later connect drops the connection of an earlier one with the query it
// still held: the earlier watch then stops following the link's writes. An
// earlier watch whose time is up when the later connect comes (it may still
// be judging a reply path that was not idle) ends without a word: the link
// it judged went with that connect, and the later watch judges the new one.
// One whose time is not up yet keeps it, and drops the new link then unless
// the device has answered by that time.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class CThreadAnalysisData;
class QIODevice;
class QTimer;

class CConnectAnswerWatch : public QObject
{
    Q_OBJECT
public:
    // Between two looks at the reply path while the watch judges.
    static constexpr int kCheckIntervalMs = 10;
    // Longest judgement once the analysis thread has been over what came in
    // time: far more than the hand-over of its effects to this thread takes
    // on a loaded machine.
    static constexpr int kJudgeBoundMs = 1000;

    // link: where the connect wrote the model query (the TCP socket or the
    // serial port), null where no link took it; replies: the analysis
    // thread of that link. Call start() right after the connect has written
    // the query.
    CConnectAnswerWatch(int answerMs, QIODevice *link, CThreadAnalysisData *replies,
                        QObject *parent = nullptr);

    void start();
    // A later connect has taken the link; the query, if still queued, is
    // gone. A watch whose time is up ends here, reporting nothing.
    void supersede();

signals:
    // The device has not answered in time: the link is to be dropped. The
    // watch deletes itself after this, as after an answer.
    void si_noAnswer();

private:
    void sl_bytesWritten(qint64 bytes);
    void sl_timeIsUp();
    void sl_check();

    bool answered() const;
    // The query still waits in the link, which can still send it.
    bool queryStillLeaving() const;
    // Nothing the link has delivered waits to be read or matched, and no
    // effect of a match waits to be carried out.
    bool replyPathIdle() const;
    // A pass of the analysis thread that began after the time-up has ended.
    bool passedOverWhatCameInTime() const;
    void waitFromTheQuery();
    // The answer time is over (the watch may be judging the reply path).
    bool timeIsUp() const;
    void finish(bool answered);
    // Stops and deletes the watch without a report.
    void end();

    const int m_answerMs;
    QPointer<QIODevice> m_link;
    QPointer<CThreadAnalysisData> m_replies;
    QTimer *m_timeUp = nullptr;
    QTimer *m_checks = nullptr;
    // Bytes to be written up to and including the query.
    qint64 m_unwritten = 0;
    bool m_written = false;
    bool m_superseded = false;
    // Passes of the analysis thread done when the time was up.
    quint64 m_passesAtTimeUp = 0;
    // Runs once the analysis thread has been over what came in time.
    QElapsedTimer m_judging;
    int m_idleChecks = 0;
};
