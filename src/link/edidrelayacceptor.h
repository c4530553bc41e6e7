#pragma once
// The EDID relay's own thread: it waits on the relay's listening socket and
// takes each connection as soon as the system completes it, whatever the
// window's thread is doing, and asks at once who made it
// (loopbackPeerOwner): a tool that writes its bytes and closes while the
// window is busy is still known as the user's own. A connection of the
// program's user waits, accepted, until the window's thread takes it
// (takeAccepted()); any other (another user's, or one whose maker has
// already gone, so that nobody can be named) is closed unread here, and the
// program log hears of it within bounds (RefusalLog).

#include "link/refusallog.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <optional>

struct pollfd;
struct sockaddr_storage;

class EdidRelayAcceptor : public QThread
{
    Q_OBJECT
public:
    explicit EdidRelayAcceptor(QObject *parent = nullptr);
    // Stops the thread and closes the connections nobody took.
    ~EdidRelayAcceptor() override;

    // Takes the connections of the listening socket `listening` from now on.
    // False, with the reason, where the thread could not be woken later (no
    // descriptor left).
    bool startTaking(qintptr listening, QString *error);
    // Returns once the thread takes no more connections; the listening
    // socket stays open for its owner to close. The counts of refusals not
    // yet written come with logLine() now.
    void stopTaking();
    // The connections taken since the last call, in the order taken; the
    // caller owns their descriptors from now on.
    QList<qintptr> takeAccepted();

signals:
    // Connections wait in takeAccepted() (emitted from the relay's thread
    // when the first of them comes; connect it queued).
    void accepted();
    // A line for the program log.
    void logLine(const QString &line);

protected:
    void run() override;
    // Waits for the watched descriptors as poll() does (the relay's thread
    // waits here and nowhere else).
    virtual int waitForEvents(pollfd *watched, int count, int timeoutMs);

private:
    void takeConnections();
    // The wait failed: one line while it lasts, and a rest before the next.
    void restAfterFailedWait(int error);
    // farEnd: the far end's address as the connection was taken.
    void refuse(int descriptor, const sockaddr_storage &farEnd, std::optional<uint> owner, const QString &why);
    void writeDueLines();

    qintptr m_listening = -1;
    int m_wake = -1;
    std::atomic<bool> m_stop{false};
    QMutex m_mutex;
    QList<qintptr> m_accepted;   // guarded by m_mutex
    // Used on the relay's thread only while it runs.
    RefusalLog m_refusals;
    QElapsedTimer m_clock;
    // Until when no connection is taken, after the system had no
    // descriptor or memory for one (-1: none).
    qint64 m_restUntilMs = -1;
    bool m_restTold = false;
    bool m_waitFailureTold = false;
};
