#pragma once
// Shared by the firmware dialog's tests: a catcher for the dialog's message
// boxes, the device script's byte log, and firmware files.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QTemporaryDir;

// Answers every message box that opens and records its title and text.
class BoxCatcher : public QObject
{
public:
    BoxCatcher();
    QStringList boxes;

private:
    QTimer m_timer;
};

struct Chunk {
    double t;
    QByteArray bytes;
};

// The device script's log: one "<seconds> <hex>" line per chunk received.
QList<Chunk> readLog(const QString &path);
QByteArray allBytes(const QList<Chunk> &chunks);
// Time at which the byte at offset of the whole stream arrived; -1 past the end.
double arrivalOf(const QList<Chunk> &chunks, int offset);

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);
QByteArray randomBytes(int size);
