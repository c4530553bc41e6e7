#pragma once
// Looking at decoder processes and frame segments from a test.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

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
