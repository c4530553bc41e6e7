#pragma once
// Tells when a process ends, also one that is no child of this program (a
// program started detached belongs to the system once it runs). The system
// tells it through a descriptor of the process where it has them (Linux
// 5.3 and later); elsewhere the process is looked for a few times a second.

#include <QObject>

class QSocketNotifier;
class QTimer;

class ProcessEndWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLookIntervalMs = 200;

    // How the end is learnt: from the system where it can tell, else by
    // looking; or by looking only, as where the system cannot tell.
    enum class Way { Told, Looking };

    // Watches the process `pid` from now on; a process that has already
    // ended is told of at the next turn of the event loop.
    explicit ProcessEndWatch(qint64 pid, QObject *parent = nullptr, Way way = Way::Told);
    ~ProcessEndWatch() override;

    qint64 pid() const { return m_pid; }
    bool hasEnded() const { return m_ended; }

signals:
    // Once, when the process has ended.
    void ended(qint64 pid);

private:
    void look();
    void end();

    qint64 m_pid;
    int m_descriptor = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_timer = nullptr;
    bool m_ended = false;
};
