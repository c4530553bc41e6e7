#include "link/cbasehost.h"

#include "app/cappstatus.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "link/cserialclient.h"
#include "link/ctcpclient.h"
#include "link/writesplicelog.h"
#include "protocol/ccodecnotifier.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QtDebug>

// Made when the program is loaded, before main runs; never deleted.
CBaseHost *g_pBaseHost = new CBaseHost(nullptr);

CBaseHost::CBaseHost(QObject *parent)
    : QObject(parent)
{
    CCodecNotifier *notifier = CCodecNotifier::instance();
    // The one command that sends itself must be on the link before its
    // builder echoes it and returns.
    connect(notifier, &CCodecNotifier::si_sendStringRequested, this, &CBaseHost::sendString,
            Qt::DirectConnection);
    // The reply-analysis thread asks for these two corrections; the links and
    // the splice log belong to the GUI thread, so the request is queued there.
    connect(notifier, &CCodecNotifier::si_requestSetRowAndColumn, this,
            &CBaseHost::sendSetRowAndColumn);
    connect(notifier, &CCodecNotifier::si_requestSetScreenMargin, this,
            &CBaseHost::sendSetScreenMargin);
}

CBaseHost::~CBaseHost() = default;

void CBaseHost::setTcpClient(CTcpClient *client) { m_pTcpClient = client; }

CSerialClient *CBaseHost::setSerialClient(CSerialClient *client)
{
    m_pSerialClient = client;
    return client;
}

void CBaseHost::attachReceivers()
{
    if (m_pTcpClient)
        m_pTcpClient->bindReceive();
    if (m_pSerialClient)
        m_pSerialClient->bindReceive();
}

CBaseHost::Link CBaseHost::currentLink() const
{
    if (m_pTcpClient)
        return Link::Tcp;
    if (m_pSerialClient)
        return Link::Serial;
    return Link::None;
}

qint64 CBaseHost::writeToLink(const char *data, qint64 n, Flush flush)
{
    // A refused command (0 bytes) writes nothing.
    if (n <= 0)
        return -1;
    switch (currentLink()) {
    case Link::Tcp: {
        QTcpSocket *socket = m_pTcpClient->socket;
        if (!socket)
            return -1;
        const qint64 written = socket->write(data, n);
        // While the connection is still being made the bytes wait in the
        // socket and go out once it stands; a flush then would drop the
        // connection attempt.
        if (flush == FlushTcp && socket->state() == QAbstractSocket::ConnectedState)
            socket->flush();
        return written;
    }
    case Link::Serial: {
        // A serial client that was never opened has no port yet; a port
        // that failed or could not be opened takes nothing.
        QSerialPort *port = m_pSerialClient->serialPort;
        return port && port->isOpen() ? port->write(data, n) : -1;
    }
    case Link::None:
        break;
    }
    return -1;
}

void CBaseHost::sendString(const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray bytes = text.toLatin1();
    writeToLink(bytes.constData(), bytes.size(), NoFlush);
}

bool CBaseHost::trySendString(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QByteArray bytes = text.toLatin1();
    return writeToLink(bytes.constData(), bytes.size(), NoFlush) == bytes.size();
}

void CBaseHost::sendScanPortAudio()
{
    sendString(QStringLiteral("/:ScanPortAudio;"));
}

void CBaseHost::sendHeartBeat()
{
    sendBuilt(FlushTcp, &CProtocolCodec::buildHeartBeat);
    if (currentLink() == Link::None)
        qDebug("-- write data failed! --");
}

void CBaseHost::sendRawCommand(const QString &text)
{
    sendBuilt(NoFlush, &CProtocolCodec::buildRawCommand, text);
}

void CBaseHost::delayMsec(int ms)
{
    waitKeepingEvents(ms);
}

bool CBaseHost::spliceCardPresent()
{
    return g_pAppStatus && g_pAppStatus->spliceCardPresent.load();
}

void CBaseHost::writeSpliceCommand(const char *buf, int n)
{
    if (n <= 0)
        return;
    const char *route = nullptr;
    switch (currentLink()) {
    case Link::Tcp:
        route = "Net Send";
        break;
    case Link::Serial:
        route = "Serial Send";
        break;
    case Link::None:
        // Built and echoed, but neither written nor logged.
        return;
    }
    // Logged whatever the write's outcome. The buffer was zeroed before the
    // builder wrote, so it reads as the command text.
    writeToLink(buf, n, NoFlush);
    writeSpliceLog(buf);
    writeSpliceLog(route);
}
