/*
 * Opens a stream address with libavformat, picks its best video stream and decodes it with
 * libavcodec, handing each picture to a callback. open must succeed before run. run feeds only
 * video packets to the decoder, drains every ready frame and holds file inputs back to their time
 * stamps. A read error or end of stream flushes the decoder and returns the frame count. The
 * shared stop flag ends waits, loops and blocking I/O through the interrupt callback.
 */
#include "preview/kestrun/streamdecoder.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/time.h>
}

namespace {

// av_err2str is a compound literal, which C++ does not have.
QByteArray errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QByteArray(text);
}

} // namespace

StreamDecoder::StreamDecoder(const QByteArray &url, const std::atomic<bool> &stop)
    : m_url(url), m_stop(stop)
{
}

StreamDecoder::~StreamDecoder()
{
    close();
}

int StreamDecoder::interruptCallback(void *opaque)
{
    // A nonzero return makes libavformat abandon a blocking call with AVERROR_EXIT, so a stalled
    // network read cannot hold up a stop.
    return static_cast<StreamDecoder *>(opaque)->m_stop.load() ? 1 : 0;
}

bool StreamDecoder::open()
{
    // The previous contexts are released first, so the same object can be opened again after a
    // failure or end of stream.
    close();
    m_format = avformat_alloc_context();
    if (!m_format)
        return false;
    m_format->interrupt_callback.callback = &StreamDecoder::interruptCallback;
    m_format->interrupt_callback.opaque = this;

    AVDictionary *options = nullptr;
    av_dict_set(&options, "rtsp_transport", "tcp", 0);
    av_dict_set_int(&options, "timeout", kSocketTimeoutUs, 0);
    int rc = avformat_open_input(&m_format, m_url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        qWarning().noquote() << "open" << m_url << "failed:" << errorText(rc);
        m_format = nullptr;   // freed by avformat_open_input
        return false;
    }
    rc = avformat_find_stream_info(m_format, nullptr);
    if (rc < 0) {
        qWarning().noquote() << "no stream information in" << m_url << ":" << errorText(rc);
        close();
        return false;
    }
    const AVCodec *codec = nullptr;
    m_videoStream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_videoStream < 0 || !codec) {
        qWarning().noquote() << "no video stream in" << m_url;
        close();
        return false;
    }
    m_codec = avcodec_alloc_context3(codec);
    if (!m_codec
        || avcodec_parameters_to_context(m_codec, m_format->streams[m_videoStream]->codecpar) < 0) {
        close();
        return false;
    }
    // One thread decodes a preview stream in real time with no frame of
    // delay, and spends less CPU than several that wait on each other.
    m_codec->thread_count = 1;
    rc = avcodec_open2(m_codec, codec, nullptr);
    if (rc < 0) {
        qWarning().noquote() << "video decoder failed:" << errorText(rc);
        close();
        return false;
    }
    // Network inputs arrive at their own pace; a file is read as fast as the
    // disk allows and must be held back to its time stamps.
    m_paced = !(m_format->iformat->flags & AVFMT_NOFILE);
    m_paceFirstPts = AV_NOPTS_VALUE;
    return true;
}

void StreamDecoder::waitForPresentation(const AVFrame *frame)
{
    const int64_t pts = frame->best_effort_timestamp;
    if (!m_paced || pts == AV_NOPTS_VALUE)
        return;
    const AVRational base = m_format->streams[m_videoStream]->time_base;
    // The first frame, or a time stamp that went back, becomes the new anchor and is passed on at
    // once.
    if (m_paceFirstPts == AV_NOPTS_VALUE || pts < m_paceFirstPts) {
        m_paceFirstPts = pts;
        m_paceStartUs = av_gettime_relative();
        return;
    }
    // With a time base of 1/90000, a frame 9000 ticks after the anchor is due 100000 µs after the
    // anchor time.
    const int64_t dueUs = m_paceStartUs + av_rescale_q(pts - m_paceFirstPts, base, AVRational{1, 1000000});
    for (;;) {
        const int64_t left = dueUs - av_gettime_relative();
        if (left <= 0 || m_stop.load())
            return;
        // Sleeping in slices of at most 20 ms lets a stop request end the wait quickly.
        av_usleep(unsigned(qMin<int64_t>(left, 20000)));
    }
}

long StreamDecoder::run(const std::function<void(const AVFrame *)> &onFrame)
{
    if (!m_format || !m_codec)
        return 0;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    long frames = 0;
    bool draining = false;
    while (packet && frame && !m_stop.load()) {
        if (!draining) {
            const int rc = av_read_frame(m_format, packet);
            if (rc < 0) {
                // AVERROR_EXIT comes from the interrupt callback and EOF is a normal end, so only
                // other errors are logged.
                if (rc != AVERROR_EXIT && rc != AVERROR_EOF)
                    qWarning().noquote() << "read" << m_url << "ended:" << errorText(rc);
                draining = true;
                // A null packet puts the decoder into draining, so the inner loop yields the
                // frames it still holds.
                avcodec_send_packet(m_codec, nullptr);
            } else {
                const bool video = packet->stream_index == m_videoStream;
                if (video)
                    avcodec_send_packet(m_codec, packet);
                av_packet_unref(packet);
                // Packets from other streams skip the receive loop, because only video packets can
                // produce new frames.
                if (!video)
                    continue;
            }
        }
        int rc = 0;
        // Frames are taken until the decoder needs more input or, while draining, reports its end.
        while ((rc = avcodec_receive_frame(m_codec, frame)) == 0) {
            waitForPresentation(frame);
            onFrame(frame);
            ++frames;
            av_frame_unref(frame);
        }
        if (draining)
            break;
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return frames;
}

void StreamDecoder::close()
{
    avcodec_free_context(&m_codec);
    if (m_format)
        avformat_close_input(&m_format);
    m_videoStream = -1;
}
