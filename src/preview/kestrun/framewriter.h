#pragma once
// The decoder's side of the frame segment: creates the segment keyed by the
// stream address (taking the name over from a segment left standing), fixes
// the frame size at the first frame, and converts every decoded picture
// straight into the segment under its lock. A segment that cannot be made
// (no room) is tried again about once a second, whatever the frame rate.

#include "preview/kestrun/framesegment.h"

#include <QElapsedTimer>
#include <QString>

extern "C" {
#include <libavutil/frame.h>
}

struct SwsContext;

class FrameWriter
{
public:
    explicit FrameWriter(const QString &key);
    ~FrameWriter();

    FrameWriter(const FrameWriter &) = delete;
    FrameWriter &operator=(const FrameWriter &) = delete;

    // Converts one decoded picture to RGB888 into the segment. The first call
    // fixes the frame size; later pictures of another size are scaled to it.
    bool write(const AVFrame *frame);

    // Retires the segment and removes its name; readers that still hold it
    // keep their view until they let go.
    void release();

    int frameWidth() const { return m_width; }
    int frameHeight() const { return m_height; }

    // The largest size of the same shape as width × height, at most
    // maxWidth × maxHeight, whose frame fits into a segment of segmentSize bytes.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static Size fitSize(int width, int height, int maxWidth, int maxHeight, qint64 segmentSize);

private:
    bool openSegment(int width, int height);

    FrameSegment m_segment;
    SwsContext *m_sws = nullptr;
    int m_width = 0;
    int m_height = 0;
    qint32 m_counter = 0;
    bool m_segmentFailing = false;   // the last attempt to make the segment failed
    QElapsedTimer m_lastAttempt;      // since the last attempt to make it
};
