/*
 * Test helpers that watch the decoder from outside. They read /proc for its processes, their state
 * and their arguments. They copy the header and rows out of a frame segment under its lock. They
 * build one-frame raw RGB clips with ffmpeg for the decoder to play. DecoderRun starts the decoder
 * and gathers its standard error across calls. ForgedSegment and TestFrames::write stand in for a
 * decoder, writing the header and rows that readSegmentFrame reads back.
 */
#include "helper_decoders.h"

#include "preview/kestrun/framesegment.h"
#include "helperprocess.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// (state, ppid, comm) of a process from /proc/<pid>/stat.
bool readStat(qint64 pid, char *state, qint64 *ppid, QByteArray *comm)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces or parentheses, so it is taken from the first '(' to the
    // last ')'. For "123 (a b) S 45 ..." comm is "a b", state 'S' and ppid 45.
    const int open = line.indexOf('(');
    const int close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    *comm = line.mid(open + 1, close - open - 1);
    // Skipping ") " makes field 0 the state and field 1 the parent pid.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 2)
        return false;
    *state = fields.at(0).isEmpty() ? '?' : fields.at(0).at(0);
    *ppid = fields.at(1).toLongLong();
    return true;
}

} // namespace

QList<qint64> decoderChildren(qint64 parentPid)
{
    QList<qint64> found;
    // Names that are not numbers fail toLongLong and are skipped. A process that ends between the
    // listing and the read fails readStat and is skipped too.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        char state = 0;
        qint64 ppid = 0;
        QByteArray comm;
        if (isPid && readStat(pid, &state, &ppid, &comm) && ppid == parentPid && comm == "Kestrun"
            && state != 'Z')
            found << pid;
    }
    return found;
}

bool processGone(qint64 pid)
{
    char state = 0;
    qint64 ppid = 0;
    QByteArray comm;
    // A stat file that cannot be read means the process has been reaped, so it counts as gone, as
    // do 'Z' and 'X'.
    return !readStat(pid, &state, &ppid, &comm) || state == 'Z' || state == 'X';
}

QStringList processArguments(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.readAll();
    // Each argument ends with a NUL, so the last NUL is dropped to keep split from adding an empty
    // final argument.
    if (data.endsWith('\0'))
        data.chop(1);
    QStringList args;
    for (const QByteArray &part : data.split('\0'))
        args << QString::fromLocal8Bit(part);
    return args;
}

bool segmentExists(const QString &key)
{
    FrameSegment probe(key);
    return probe.attach();
}

QString makeRgbClip(const QString &folder, const QSize &size, const QByteArray &pixels)
{
    const QString raw = folder + QStringLiteral("/frame.rgb");
    // Putting the size in the clip's name keeps clips of different sizes in one folder apart,
    // while frame.rgb is overwritten by each call.
    const QString clip = folder + QStringLiteral("/clip_%1x%2.nut").arg(size.width()).arg(size.height());
    QFile out(raw);
    if (!out.open(QIODevice::WriteOnly) || out.write(pixels) != pixels.size())
        return QString();
    out.close();
    HelperProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // ffmpeg reads the bytes as rgb24 rawvideo of the given size at 25 frames a second and writes
    // them, still uncompressed rgb24, to the clip path.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"),
                  QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                  QStringLiteral("-r"), QStringLiteral("25"), QStringLiteral("-i"), raw,
                  QStringLiteral("-c:v"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"),
                  clip});
    // A failed start, a run longer than 20 seconds or a non-zero exit gives the empty path.
    if (!ffmpeg.waitForFinished(20000) || ffmpeg.exitCode() != 0)
        return QString();
    return clip;
}

QString builtDecoder()
{
    return qEnvironmentVariable("CORVEXA_BUILD_DIR") + QStringLiteral("/Kestrun");
}

QByteArray DecoderRun::noSpace()
{
    // Gives the C library's text for ENOSPC in the current locale, as bytes to search the
    // decoder's standard error for.
    return QString::fromLocal8Bit(std::strerror(ENOSPC)).toLocal8Bit();
}

bool DecoderRun::start(const QString &url)
{
    setReadChannel(QProcess::StandardError);
    QProcess::start(builtDecoder(), {url, QStringLiteral("0")});
    return waitForStarted(5000);
}

bool DecoderRun::waitTold(const QByteArray &text, int timeoutMs)
{
    // The wait also ends when the process stops. The second contains then decides, after told()
    // has drained what the process wrote before it ended.
    return QTest::qWaitFor([&] { return told().contains(text) || state() == QProcess::NotRunning; }, timeoutMs)
           && told().contains(text);
}

QByteArray DecoderRun::told()
{
    // readAllStandardError hands out each byte only once, so earlier output is kept in m_told.
    m_told += readAllStandardError();
    return m_told;
}

SegmentFrame readSegmentFrame(const QString &key)
{
    SegmentFrame frame;
    FrameSegment segment(key);
    // When nothing stands under key, every field stays zero, segmentSize included.
    if (!segment.attach())
        return frame;
    frame.segmentSize = int(segment.frameSize());
    if (segment.lock(5000)) {
        const char *base = reinterpret_cast<const char *>(segment.frame());
        // A frame area under 12 bytes leaves the header and rows at zero. A 5 × 2 frame of 44
        // bytes gives rows of 32 bytes, padding included.
        if (frame.segmentSize >= 12) {
            std::memcpy(&frame.width, base, 4);
            std::memcpy(&frame.height, base + 4, 4);
            std::memcpy(&frame.counter, base + 8, 4);
            frame.rows = QByteArray(base + 12, frame.segmentSize - 12);
        }
        segment.unlock();
    }
    return frame;
}

int colourDistance(QRgb a, QRgb b)
{
    // (10,20,30) against (13,25,29) differ by 3, 5 and 1, so the distance is 5.
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

ForgedSegment::ForgedSegment(const QString &key) : m_segment(std::make_unique<FrameSegment>(key))
{
}

ForgedSegment::~ForgedSegment()
{
    // Removes the name whether or not create succeeded.
    m_segment->remove();
}

bool ForgedSegment::create(int frameBytes)
{
    return m_segment->create(frameBytes);
}

// Leaves the counter at offset 8 as it is.
void ForgedSegment::writeHeader(qint32 width, qint32 height)
{
    if (!m_segment->lock(5000))
        return;
    uchar *base = m_segment->frame();
    std::memcpy(base, &width, 4);
    std::memcpy(base + 4, &height, 4);
    m_segment->unlock();
}

void ForgedSegment::writePixel(int x, int y, int stride, QRgb colour)
{
    if (!m_segment->lock(5000))
        return;
    // Rows start after the 12-byte header, with 3 bytes per pixel in red, green, blue order. Pixel
    // (2, 1) with stride 16 lands at 12 + 16 + 6 = 34.
    uchar *p = m_segment->frame() + 12 + y * stride + x * 3;
    p[0] = uchar(qRed(colour));
    p[1] = uchar(qGreen(colour));
    p[2] = uchar(qBlue(colour));
    m_segment->unlock();
}

int TestFrames::write(const QString &key, int frames)
{
    FrameSegment segment(key);
    if (!segment.create(kSegmentBytes))
        return 2;
    // With frames 0 or -1 the loop condition stays true, so only a positive count reaches remove
    // and the return of 0.
    const bool stopInside = frames < 0;
    for (qint32 n = 1; frames <= 0 || n <= frames; ++n) {
        // A lock not taken within a second skips that frame number.
        if (!segment.lock(1000))
            continue;
        uchar *area = segment.frame();
        const qint32 header[3] = {kWidth, kHeight, n};
        std::memcpy(area, header, sizeof header);
        for (int y = 0; y < kHeight; ++y) {
            // With -1, frame 1 is written whole. Half-way through frame 2 it prints "inside",
            // flushed so a pipe reader sees it at once, and pauses forever holding the lock.
            if (stopInside && n == 2 && y == kHeight / 2) {
                std::puts("inside");
                std::fflush(stdout);
                for (;;)
                    pause();
            }
            uchar *row = area + FrameLayout::kPixelOffset + y * kStride;
            for (int x = 0; x < kStride; ++x)
                row[x] = frameByte(n, y * kStride + x);
            // Sleeping every eight rows keeps the writer inside the lock longer.
            if (y % 8 == 7)
                usleep(50);
        }
        segment.unlock();
        usleep(40);
    }
    segment.remove();
    return 0;
}
