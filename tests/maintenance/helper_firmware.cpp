#include "helper_firmware.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

BoxCatcher::BoxCatcher()
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxes << box->windowTitle() + QLatin1String(" / ") + box->text();
        box->buttons().first()->click();
    });
    m_timer.start();
}

QList<Chunk> readLog(const QString &path)
{
    QList<Chunk> chunks;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return chunks;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2 && !line.startsWith("rx-exit"))
            chunks << Chunk{parts[0].toDouble(), QByteArray::fromHex(parts[1])};
    }
    return chunks;
}

QByteArray allBytes(const QList<Chunk> &chunks)
{
    QByteArray all;
    for (const Chunk &c : chunks)
        all += c.bytes;
    return all;
}

double arrivalOf(const QList<Chunk> &chunks, int offset)
{
    int at = 0;
    for (const Chunk &c : chunks) {
        if (offset < at + c.bytes.size())
            return c.t;
        at += c.bytes.size();
    }
    return -1;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}
