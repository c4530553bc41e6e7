/*
 * Starts the Python RTSP server script from the source tree and reads its standard output until it
 * prints a PORT line, whose port url() then uses; stop ends the script and clears the port, and
 * the destructor calls it. grabReferenceFrame runs ffmpeg once to write one frame to a PNG and
 * loads that file.
 */
#include "rtspserverprocess.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QStringList>

RtspServerProcess::~RtspServerProcess()
{
    stop();
}

bool RtspServerProcess::start(const QSize &size, int rate, int bitrateKbps, int port)
{
    const QString script = qEnvironmentVariable("CORVEXA_SOURCE_DIR") + QStringLiteral("/tests/support/rtspserver.py");
    QStringList args{script, QStringLiteral("--port"), QString::number(port), QStringLiteral("--size"),
                     QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                     QStringLiteral("--rate"), QString::number(rate)};
    // A bitrate of 0 or less passes no --bitrate, leaving the choice to the script.
    if (bitrateKbps > 0)
        args << QStringLiteral("--bitrate") << QString::number(bitrateKbps);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    // Bounds are generous: on a loaded machine Python and GStreamer can take
    // many seconds to start.
    if (!m_process.waitForStarted(30000)) {
        m_error = m_process.errorString();
        return false;
    }
    QDeadlineTimer deadline(60000);
    QByteArray out;
    // Output may arrive in pieces, so it is gathered in out and searched again after each read; a
    // PORT line that has no newline yet waits for the next read.
    while (!deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        out += m_process.readAllStandardOutput();
        const int at = out.indexOf("PORT ");
        const int end = out.indexOf('\n', at);
        if (at >= 0 && end > at) {
            // For "PORT 8554\n" at 0, the port starts at 5 and is end - at - 5 = 4 bytes long,
            // giving 8554; text that does not parse gives 0, and so false.
            m_port = out.mid(at + 5, end - at - 5).trimmed().toInt();
            return m_port > 0;
        }
    }
    // Reached when the deadline passes or the script ends or stays silent; what it printed is kept
    // for errorText.
    m_error = QStringLiteral("the RTSP server did not report its port: ") + QString::fromLocal8Bit(out);
    stop();
    return false;
}

void RtspServerProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    m_port = 0;
}

QString RtspServerProcess::url(int stream) const
{
    return QStringLiteral("rtsp://127.0.0.1:%1/stream%2").arg(m_port).arg(stream);
}

QImage grabReferenceFrame(const QString &url, const QString &pngPath)
{
    HelperProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-y"), QStringLiteral("-rtsp_transport"), QStringLiteral("tcp"),
                  QStringLiteral("-i"), url, QStringLiteral("-frames:v"), QStringLiteral("1"), pngPath});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QImage();
    return QImage(pngPath);
}
