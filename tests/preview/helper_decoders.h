#pragma once
// Looking at decoder processes and frame segments from a test.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Running (not zombie) decoder processes whose parent is parentPid.
QList<qint64> decoderChildren(qint64 parentPid);
// True when pid has ended (gone, or a zombie waiting to be reaped).
bool processGone(qint64 pid);
// The program and arguments of a running process.
QStringList processArguments(qint64 pid);

// True when a frame segment keyed by key can be attached (a probe: it lets
// go at once, which removes a segment no one else holds).
bool segmentExists(const QString &key);

// Writes a one-frame raw RGB clip of the given pixels (size.width × 3 bytes
// per row, no padding) with the ffmpeg program; empty path on failure.
QString makeRgbClip(const QString &folder, const QSize &size, const QByteArray &pixels);

// The decoder program as the build leaves it.
QString builtDecoder();

// The frame a segment holds: header size, counter and the picture (copied),
// read under the segment's lock. Null picture while no frame fits.
struct SegmentFrame {
    int width = 0;
    int height = 0;
    int counter = 0;
    int segmentSize = 0;
    QByteArray rows;   // segment bytes after the header, as they are
};
SegmentFrame readSegmentFrame(const QString &key);

// Distance of two colours: the largest difference of one channel.
int colourDistance(QRgb a, QRgb b);
