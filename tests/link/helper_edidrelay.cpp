#include "helper_edidrelay.h"

#include "link/cbasehost.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QtTest>

bool EdidRelayBench::setUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    if (!m_dir->isValid() || !QDir::setCurrent(m_dir->path())) {
        qWarning("no working folder of the test's own");
        return false;
    }
    setUpSenderGlobals();
    link = std::make_unique<SerialLink>();
    if (!link->open()) {
        qWarning("no socat pseudo-terminals");
        return false;
    }
    g_pBaseHost->setSerialClient(&link->client);
    relay = std::make_unique<CTcpEDIDServer>(nullptr, 0);
    relay->startListen();
    if (!relay->isListening()) {
        qWarning("the relay does not listen: %s", qPrintable(relay->errorString()));
        return false;
    }
    return true;
}

EdidRelayBench::~EdidRelayBench()
{
    relay.reset();
    tearDownSenderGlobals();
    link.reset();
    if (!m_previousDir.isEmpty())
        QDir::setCurrent(m_previousDir);
}

QByteArray EdidRelayBench::readDeviceUntil(int size, int timeoutMs)
{
    QByteArray bytes;
    QDeadlineTimer deadline(timeoutMs);
    while (bytes.size() < size && !deadline.hasExpired()) {
        DevicePeer::pump(5);
        // Bytes may already have been buffered while the relay waited.
        link->device.waitForReadyRead(5);
        bytes += link->device.readAll();
    }
    return bytes;
}

QList<QByteArray> EdidRelayBench::logEntries(const QByteArray &text)
{
    QList<QByteArray> found;
    for (const QFileInfo &log : QDir::current().entryInfoList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile file(log.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &entry : file.readAll().split('\n')) {
            if (!entry.trimmed().isEmpty() && entry.contains(text))
                found.append(entry.trimmed());
        }
    }
    return found;
}
