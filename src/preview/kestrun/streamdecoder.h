#pragma once
// Reads one stream with FFmpeg and hands every decoded picture to a callback.
// RTSP goes over TCP with a socket time-out; a file is played at its own pace
// (so a recorded clip behaves like a live stream).

#include <QByteArray>

#include <atomic>
#include <functional>

extern "C" {
#include <libavutil/frame.h>
}

struct AVFormatContext;
struct AVCodecContext;

class StreamDecoder
{
public:
    // stop is polled during every blocking read; setting it ends run() soon.
    StreamDecoder(const QByteArray &url, const std::atomic<bool> &stop);
    ~StreamDecoder();

    StreamDecoder(const StreamDecoder &) = delete;
    StreamDecoder &operator=(const StreamDecoder &) = delete;

    // Opens the stream and its video decoder; false when either fails.
    bool open();
    // Decodes until the stream ends or fails or stop is set; calls onFrame
    // with every picture. Returns the number of pictures decoded.
    long run(const std::function<void(const AVFrame *)> &onFrame);
    void close();

    static constexpr int kSocketTimeoutUs = 5000000;

private:
    static int interruptCallback(void *opaque);
    void waitForPresentation(const AVFrame *frame);

    QByteArray m_url;
    const std::atomic<bool> &m_stop;
    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_codec = nullptr;
    int m_videoStream = -1;
    bool m_paced = false;
    int64_t m_paceStartUs = 0;
    int64_t m_paceFirstPts = AV_NOPTS_VALUE;
};
