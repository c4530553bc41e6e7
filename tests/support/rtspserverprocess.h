#pragma once
// A loopback RTSP peer for preview tests: runs rtspserver.py (Debian's python3
// with GStreamer's RTSP server) on 127.0.0.1, at a port the system chooses or a given one,
// serving "/stream1" to "/stream4" as live H.264 colour bars.

#include "helperprocess.h"

#include <QSize>
#include <QImage>
#include <QString>

class RtspServerProcess
{
public:
    RtspServerProcess() = default;
    ~RtspServerProcess();

    // Starts the server and waits until it listens, at port (0: one the
    // system chooses); false when it cannot.
    bool start(const QSize &size = QSize(640, 360), int rate = 25, int bitrateKbps = 0, int port = 0);
    void stop();

    int port() const { return m_port; }
    // "rtsp://127.0.0.1:<port>/stream<n>"
    QString url(int stream) const;
    QString errorText() const { return m_error; }

private:
    HelperProcess m_process;
    int m_port = 0;
    QString m_error;
};

// A still of the stream taken by the ffmpeg program (over TCP), as a reference
// picture; a null image when ffmpeg fails.
QImage grabReferenceFrame(const QString &url, const QString &pngPath);
