/*
 * Supports the firmware dialog's tests. A timer polls for whichever modal box is active, records
 * its title and text, and dismisses it. The device script's log is parsed into timed byte chunks
 * that can be joined or searched by stream offset. A script device sets up a pseudo-terminal pair,
 * then starts the script on its device side and waits for the script's log file to appear.
 */
#include "helper_firmware.h"

#include "app/cdlginputormessage.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

BoxCatcher::BoxCatcher()
{
    // Polling lets the catcher reach boxes shown through a blocking exec, because the timer still
    // fires inside the box's own event loop.
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << box->windowTitle() + QLatin1String(" / ") + box->text();
            // The first button is clicked whatever its role, so the recorded answer does not
            // depend on the box's kind.
            box->buttons().first()->click();
        } else if (auto *own = qobject_cast<CDlgInputOrMessage *>(modal)) {
            const auto *title = own->findChild<QLabel *>(QStringLiteral("labelTitle"));
            boxes << (title ? title->text().trimmed() : QString()) + QLatin1String(" / ")
                         + own->messageLabel()->text();
            // The program's own dialog is rejected rather than accepted, so it always ends as
            // cancelled.
            own->reject();
        }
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
        // Only lines of exactly two space-separated fields count. The empty piece after a final
        // newline has one field and is dropped. The "rx-exit" line is skipped even when it has two
        // fields.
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
        // Example: with chunks of 3 and 2 bytes, offset 4 fails 4 < 3, at becomes 3, then 4 < 5
        // returns the second chunk's time.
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
    // A failed open or a short write yields an empty path, which callers can test with isEmpty.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // bounded(256) gives 0 to 255, so every byte value can occur.
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QString ScriptDevice::script()
{
    return qEnvironmentVariable("CORVEXA_SOURCE_DIR")
           + QStringLiteral("/tests/maintenance/firmware_device.py");
}

bool ScriptDevice::start(const QString &mode)
{
    if (!pty.start(60000)) {
        qWarning("socat did not set up the pseudo-terminal pair");
        return false;
    }
    log = dir.filePath(QStringLiteral("device.log"));
    // In modes other than rx, out is empty but is still passed as the script's last argument.
    out = mode == QLatin1String("rx") ? dir.filePath(QStringLiteral("out.bin")) : QString();
    device.start(QStringLiteral("python3"), {script(), pty.deviceSide(), mode, log, out});
    if (!device.waitForStarted(60000)
        || !QTest::qWaitFor([this] { return QFile::exists(log); }, 60000)) {
        qWarning("the device script did not start: %s", device.readAllStandardError().constData());
        return false;
    }
    return true;
}

ScriptDevice::~ScriptDevice()
{
    // Killing and then waiting means the script never outlives the test that started it.
    device.kill();
    device.waitForFinished();
}
