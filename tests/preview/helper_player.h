#pragma once
// What the in-process player's tests share: small media files made by the
// ffmpeg program, the player's log lines, standard output of this process,
// and the count of its threads.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs ffmpeg with args (inputs and settings) writing path; false on failure.
bool makeMedia(const QString &path, const QStringList &args);

// Collects every FFmpeg log line (all levels) while it lives.
class PlayerLog
{
public:
    PlayerLog();
    ~PlayerLog();
    QStringList lines() const;
    bool contains(const QString &text) const;
    int count(const QString &text) const;
};

// Standard output of the whole process goes into a file while it lives.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    // What was written so far.
    QByteArray text() const;

private:
    int m_saved = -1;
    QString m_path;
};

// Threads of this process.
int threadCount();
