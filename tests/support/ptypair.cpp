/*
 * Runs socat as a child that joins two raw pseudo-terminals with echo off, each reached through a
 * symlink in a temporary folder; start waits until socat has made both links, and killFarEnd or
 * the destructor ends socat so that both ends hang up.
 */
#include "ptypair.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

PtyPair::PtyPair() = default;

PtyPair::~PtyPair()
{
    // Asks socat to end first, and kills it only where it has not ended within two seconds.
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        if (!m_socat.waitForFinished(2000)) {
            m_socat.kill();
            m_socat.waitForFinished(2000);
        }
    }
}

bool PtyPair::start(int timeoutMs)
{
    if (!m_dir.isValid())
        return false;
    const QString opts = QStringLiteral(",raw,echo=0,link=");
    m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_socat.start(QStringLiteral("socat"),
                  {QStringLiteral("pty") + opts + programSide(),
                   QStringLiteral("pty") + opts + deviceSide()});
    if (!m_socat.waitForStarted(timeoutMs))
        return false;
    QDeadlineTimer deadline(timeoutMs);
    // Polls every 10 ms until both links exist, because socat makes them only after it has
    // started; gives up at the deadline or once socat has ended.
    while (!(QFileInfo::exists(programSide()) && QFileInfo::exists(deviceSide()))) {
        if (deadline.hasExpired() || m_socat.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(10);
    }
    return true;
}

QString PtyPair::programSide() const { return m_dir.filePath(QStringLiteral("program")); }
QString PtyPair::deviceSide() const { return m_dir.filePath(QStringLiteral("device")); }

QString PtyPair::programSideTarget() const
{
    return QFileInfo(programSide()).symLinkTarget();
}

void PtyPair::killFarEnd()
{
    if (m_socat.state() == QProcess::NotRunning)
        return;
    m_socat.kill();
    m_socat.waitForFinished(2000);
}
