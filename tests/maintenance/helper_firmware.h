#pragma once
// Shared by the firmware dialog's tests: a catcher for the dialog's message
// boxes, the device script's byte log, and firmware files.

#include "helperprocess.h"
#include "ptypair.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

// Answers every message box that opens (the toolkit's and the program's own)
// and records its title and text.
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

// The device script (firmware_device.py) on the far end of a pseudo-terminal
// pair, in one of its modes; in mode "rx" the file rx receives is out.
struct ScriptDevice {
    PtyPair pty;
    QTemporaryDir dir;
    HelperProcess device;
    QString log;
    QString out;

    // The script of the source tree.
    static QString script();
    // Generous time-outs: a loaded machine starts processes slowly.
    bool start(const QString &mode);
    QByteArray bytes() const { return allBytes(readLog(log)); }
    ~ScriptDevice();
};
