#pragma once
// Looking at decoder processes and frame segments from a test.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "helperprocess.h"
#include "preview/kestrun/framelayout.h"

#include <memory>

class FrameSegment;

// Running (not zombie) decoder processes whose parent is parentPid.
QList<qint64> decoderChildren(qint64 parentPid);
// True when pid has ended (gone, or a zombie waiting to be reaped).
bool processGone(qint64 pid);
// The program and arguments of a running process.
QStringList processArguments(qint64 pid);

// True when a ready frame segment stands under key (a probe: it lets go at once).
bool segmentExists(const QString &key);

// Writes a one-frame raw RGB clip of the given pixels (size.width × 3 bytes
// per row, no padding) with the ffmpeg program; empty path on failure.
QString makeRgbClip(const QString &folder, const QSize &size, const QByteArray &pixels);

// The decoder program as the build leaves it.
QString builtDecoder();

// The decoder program started by a test on one stream (instance number 0),
// with what it says on its standard error to read.
class DecoderRun : public HelperProcess
{
public:
    // What the decoder says when the file system has no room for its segment.
    static QByteArray noSpace();

    bool start(const QString &url);
    // True once it has said text; false when it ended or timeoutMs passed first.
    bool waitTold(const QByteArray &text, int timeoutMs);
    // What it said so far.
    QByteArray told();

private:
    QByteArray m_told;
};

// The frame a segment holds: header size, counter and the picture (copied),
// read under the segment's lock; segmentSize is the size of its frame area.
struct SegmentFrame {
    int width = 0;
    int height = 0;
    int counter = 0;
    int segmentSize = 0;
    QByteArray rows;   // frame-area bytes after the header, as they are
};
SegmentFrame readSegmentFrame(const QString &key);

// A frame segment written by a test in place of a decoder; removed when it goes.
class ForgedSegment
{
public:
    explicit ForgedSegment(const QString &key);
    ~ForgedSegment();
    ForgedSegment(const ForgedSegment &) = delete;
    ForgedSegment &operator=(const ForgedSegment &) = delete;

    // A zeroed frame area of frameBytes bytes.
    bool create(int frameBytes);
    void writeHeader(qint32 width, qint32 height);
    // Pixel (x, y) of a frame with rows of stride bytes.
    void writePixel(int x, int y, int stride, QRgb colour);
    FrameSegment &segment() { return *m_segment; }

private:
    std::unique_ptr<FrameSegment> m_segment;
};

// Distance of two colours: the largest difference of one channel.
int colourDistance(QRgb a, QRgb b);

// Numbered test frames of a stand-in writer, whose bytes follow from their
// number, so a reader can tell a whole frame from a torn one.
namespace TestFrames {

constexpr int kWidth = 64;
constexpr int kHeight = 32;
constexpr int kStride = int(FrameLayout::frameStride(kWidth));
constexpr qint64 kSegmentBytes = FrameLayout::segmentBytes(kWidth, kHeight);

// Byte i of the pixel rows of frame number n.
inline uchar frameByte(qint32 n, int i)
{
    return uchar((n * 131 + i * 7 + (i >> 8)) & 0xff);
}

// A stand-in writer that spends most of its time inside the lock, row by
// row, so a kill often lands in the middle of a frame. Writes that many
// frames (0: until it is killed), removes the segment and returns 0; with -1
// it writes one frame, prints "inside" half-way through the second and
// stops there for good, holding the lock. 2 when it cannot make the segment.
int write(const QString &key, int frames);

} // namespace TestFrames
