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

    bool ok = m_segment.create(int(bytes));
    if (!ok && m_segment.error() == QSharedMemory::AlreadyExists) {
        // Left by a decoder that was killed, or still held by a reader.
        ok = m_segment.attach();
        if (ok && m_segment.size() < bytes) {
            // Too small: dropping it removes it when no one else holds it.
            m_segment.detach();
            ok = m_segment.create(int(bytes));
            if (!ok && m_segment.error() == QSharedMemory::AlreadyExists)
                ok = m_segment.attach();
        }
    }
    if (!ok) {
        qWarning().noquote() << "frame segment:" << m_segment.errorString();
        return false;
    }
    // A segment cannot grow: a smaller one that someone still holds gets
    // frames of the same shape that fit into it.
    const Size fitted = fitSize(wanted.width, wanted.height, kMaxWidth, kMaxHeight, m_segment.size());
    if (fitted.width <= 0) {
        m_segment.detach();
        return false;
    }
    m_width = fitted.width;
    m_height = fitted.height;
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

    if (!m_segment.lock())
        return false;
    uchar *base = static_cast<uchar *>(m_segment.data());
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
    if (m_segment.isAttached())
        m_segment.detach();
    sws_freeContext(m_sws);
    m_sws = nullptr;
}
