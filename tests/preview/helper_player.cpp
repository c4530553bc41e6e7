/*
 * Test helpers for the in-process player. ffmpeg runs to make media files. FFmpeg's log callback
 * fills a mutex-guarded list while a PlayerLog lives. Descriptor 1 goes to a temporary file while
 * a StdoutCapture lives. Threads are counted from /proc.
 */
#include "helper_player.h"
#include "helperprocess.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

namespace {

QMutex g_logMutex;
QStringList g_log;

void collect(void *ptr, int level, const char *fmt, va_list vl)
{
    char line[1024];
    int prefix = 0;
    // Messages longer than the buffer are cut to fit. The lock is taken because the callback may
    // run on any thread.
    av_log_format_line(ptr, level, fmt, vl, line, sizeof line, &prefix);
    QMutexLocker lock(&g_logMutex);
    g_log << QString::fromUtf8(line);
}

} // namespace

bool makeMedia(const QString &path, const QStringList &args)
{
    HelperProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-y", "-hide_banner", "-loglevel", "error"} + args + QStringList{path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit
           && ffmpeg.exitCode() == 0 && QFile::exists(path);
}

PlayerLog::PlayerLog()
{
    QMutexLocker lock(&g_logMutex);
    g_log.clear();
    // Clears lines left by an earlier PlayerLog. The destructor restores the default callback but
    // keeps the lines.
    av_log_set_callback(collect);
}

PlayerLog::~PlayerLog()
{
    av_log_set_callback(av_log_default_callback);
}

QStringList PlayerLog::lines() const
{
    QMutexLocker lock(&g_logMutex);
    return g_log;
}

bool PlayerLog::contains(const QString &text) const
{
    return count(text) > 0;
}

int PlayerLog::count(const QString &text) const
{
    QMutexLocker lock(&g_logMutex);
    int n = 0;
    // Counts occurrences, so a line holding text twice adds 2.
    for (const QString &line : qAsConst(g_log))
        n += line.count(text);
    return n;
}

StdoutCapture::StdoutCapture()
{
    // Flushing first sends output buffered before the redirect to the real standard output.
    std::fflush(stdout);
    m_path = QDir::temp().filePath(QStringLiteral("player-stdout-%1.txt").arg(::getpid()));
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    // The saved descriptor lets the destructor restore standard output. dup2 makes fd 1 the file
    // for stdio and for any code writing to fd 1.
    m_saved = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
}

StdoutCapture::~StdoutCapture()
{
    std::fflush(stdout);
    ::dup2(m_saved, STDOUT_FILENO);
    ::close(m_saved);
    QFile::remove(m_path);
}

QByteArray StdoutCapture::text() const
{
    // Flushes stdio so everything printed so far is in the file before reading.
    std::fflush(stdout);
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
