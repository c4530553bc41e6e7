#include "preview/kestrun/framewriter.h"

#include "preview/kestrun/framelayout.h"

#include <QDebug>

#include <cstring>

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

// Larger pictures are written at this size at most: the tiles and wall
// windows never show more, and the conversion is the decoder's main cost
// after decoding.
constexpr int kMaxWidth = 1920;
constexpr int kMaxHeight = 1080;
// The longest wait for the frame lock.
constexpr int kLockWaitMs = 200;
// A segment that could not be made is tried again at this pace at most, not
// at every frame: each attempt may reserve what is left of the file system.
constexpr int kRetryMs = 1000;

void putInt(uchar *base, int offset, qint32 value)
{
    std::memcpy(base + offset, &value, sizeof value);
}

} // namespace

FrameWriter::FrameWriter(const QString &key) : m_segment(key)
{
}

FrameWriter::~FrameWriter()
{
    release();
}

FrameWriter::Size FrameWriter::fitSize(int width, int height, int maxWidth, int maxHeight,
                                       qint64 segmentSize)
{
    Size size;
    if (width <= 0 || height <= 0)
        return size;
    qint64 w = width;
    qint64 h = height;
    if (w > maxWidth) {
        h = qMax<qint64>(1, h * maxWidth / w);
        w = maxWidth;
    }
    if (h > maxHeight) {
        w = qMax<qint64>(1, w * maxHeight / h);
        h = maxHeight;
    }
    const qint64 fullW = w;
    const qint64 fullH = h;
    while (h > 0 && !FrameLayout::fitsSegment(w, h, segmentSize)) {
        --h;
        w = qMax<qint64>(1, fullW * h / fullH);
    }
    if (h <= 0)
        return size;
    size.width = int(w);
    size.height = int(h);
    return size;
}

bool FrameWriter::openSegment(int width, int height)
{
    const Size wanted = fitSize(width, height, kMaxWidth, kMaxHeight,
                                FrameLayout::segmentBytes(kMaxWidth, kMaxHeight));
    const qint64 bytes = FrameLayout::segmentBytes(wanted.width, wanted.height);
    if (bytes <= 0)
        return false;
    if (m_segmentFailing && !m_lastAttempt.hasExpired(kRetryMs))
        return false;
    m_lastAttempt.start();
    if (!m_segment.create(bytes)) {
        // Told once until it works.
        if (!m_segmentFailing)
            qWarning().noquote() << "frame segment:" << m_segment.errorString();
        m_segmentFailing = true;
        return false;
    }
    if (m_segmentFailing)
        qInfo().noquote() << "frame segment: made";
    m_segmentFailing = false;
    m_width = wanted.width;
    m_height = wanted.height;
    return true;
}

bool FrameWriter::write(const AVFrame *frame)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return false;
    if (!m_segment.isAttached() && !openSegment(frame->width, frame->height))
        return false;

    m_sws = sws_getCachedContext(m_sws, frame->width, frame->height,
                                 static_cast<AVPixelFormat>(frame->format), m_width, m_height,
                                 AV_PIX_FMT_RGB24, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_sws)
        return false;

    // A reader holds the lock for one frame's scaling; one that stopped
    // inside costs this frame, not the decoder.
    if (!m_segment.lock(kLockWaitMs))
        return false;
    uchar *base = m_segment.frame();
    uint8_t *dst[4] = {base + FrameLayout::kPixelOffset, nullptr, nullptr, nullptr};
    int dstStride[4] = {int(FrameLayout::frameStride(m_width)), 0, 0, 0};
    sws_scale(m_sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    putInt(base, FrameLayout::kWidthOffset, m_width);
    putInt(base, FrameLayout::kHeightOffset, m_height);
    putInt(base, FrameLayout::kCounterOffset, ++m_counter);
    m_segment.unlock();
    return true;
}

void FrameWriter::release()
{
    m_segment.remove();
    sws_freeContext(m_sws);
    m_sws = nullptr;
}
