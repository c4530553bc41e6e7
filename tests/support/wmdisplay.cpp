#include "wmdisplay.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace {

// How long one X client (xprop, xwininfo) may take on a loaded machine.
constexpr int kClientMs = 30000;

void endHelper(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

int field(const QByteArray &text, const char *label)
{
    const QRegularExpression line(QStringLiteral("^\\s*%1:\\s*(-?\\d+)\\s*$").arg(QLatin1String(label)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(text));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

WindowManagerDisplay::WindowManagerDisplay() = default;

WindowManagerDisplay::~WindowManagerDisplay()
{
    stop();
}

void WindowManagerDisplay::stop()
{
    endHelper(m_manager);
    endHelper(m_server);
}

bool WindowManagerDisplay::start(const QSize &screen, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    if (!m_home.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // Xvfb takes the first display number that is free and writes it to
    // the descriptor named, here its standard output. What it says besides
    // (the keyboard compiler's warnings) is not read: it could fill the pipe
    // and stop the server.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    QByteArray number;
    while (!number.endsWith('\n')) {
        if (deadline.hasExpired() || m_server.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("Xvfb gave no display: %1").arg(m_server.errorString());
            return false;
        }
        m_server.waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 1000)));
        number += m_server.readAllStandardOutput();
    }
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    // The manager keeps its settings and cache away from the user's.
    m_manager.setProcessEnvironment(environment());
    m_manager.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray said;
    for (;;) {
        // A server started alongside others can refuse its first clients
        // for a moment: a manager that could not open the display is
        // started again.
        if (m_manager.state() == QProcess::NotRunning) {
            if (m_manager.isOpen())
                said += m_manager.readAll();
            m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (!m_manager.waitForStarted(int(qBound<qint64>(1, deadline.remainingTime(), kClientMs)))) {
                m_error = QStringLiteral("openbox did not start: %1").arg(m_manager.errorString());
                return false;
            }
        }
        // A running manager names its check window on the root window.
        const QByteArray check = run(QStringLiteral("xprop"), {QStringLiteral("-root"),
                                                               QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (check.contains("window id #"))
            return true;
        if (deadline.hasExpired()) {
            said += m_manager.readAll();
            m_error = QStringLiteral("openbox did not take the display %1 (root: %2): %3")
                          .arg(m_name, QString::fromLocal8Bit(check.trimmed()), QString::fromLocal8Bit(said));
            return false;
        }
        // Waits a moment, and learns meanwhile whether the manager ended.
        m_manager.waitForFinished(50);
    }
}

QProcessEnvironment WindowManagerDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    environment.remove(QStringLiteral("XAUTHORITY"));
    return environment;
}

QByteArray WindowManagerDisplay::run(const QString &program, const QStringList &arguments) const
{
    HelperProcess client;
    client.setProcessEnvironment(environment());
    client.start(program, arguments);
    if (!client.waitForFinished(kClientMs) || client.exitStatus() != QProcess::NormalExit
        || client.exitCode() != 0)
        return QByteArray();
    return client.readAllStandardOutput();
}

WindowManagerDisplay::Window WindowManagerDisplay::window(quint64 id) const
{
    const QByteArray info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    Window w;
    w.known = info.contains("Absolute upper-left X:");
    if (!w.known)
        return w;
    w.area = QRect(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"),
                   field(info, "Width"), field(info, "Height"));
    w.viewable = info.contains("Map State: IsViewable");
    return w;
}
