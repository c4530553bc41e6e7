#include "link/ctcpclient.h"

#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdevicestatusexport.h"
#include "link/clinknotifier.h"
#include "link/linkgeneration.h"
#include "link/linkhandover.h"

#include <QTcpSocket>
#include <QTimer>

CTcpClient::CTcpClient(QObject *parent)
    : QObject(parent)
    , socket(new QTcpSocket(this))
    , linkTimer(new QTimer(this))
{
    linkTimer->setInterval(kLinkTimerIntervalMs);
    connect(linkTimer, &QTimer::timeout, this, &CTcpClient::sl_timerOut);
    connect(socket, &QTcpSocket::readyRead, this, &CTcpClient::sl_TcpRecvMessage);
    connect(socket, &QTcpSocket::connected, this, &CTcpClient::sl_netConnected);
    connect(socket, &QTcpSocket::disconnected, this, &CTcpClient::sl_netDisconnected);
}

CTcpClient::~CTcpClient() = default;

void CTcpClient::connectToDevice()
{
    socket->abort();
    const quint16 port16 = (port >= 0 && port <= 0xFFFF) ? quint16(port) : quint16(0);
    // Nothing waits for the outcome: it arrives through sl_netConnected, and a
    // host name is looked up without holding the GUI thread. Commands written
    // meanwhile are sent once the connection stands.
    socket->connectToHost(host, port16, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    restartLinkTimer();
}

void CTcpClient::stopTimer()
{
    linkTimer->stop();
}

void CTcpClient::bindReceive() {}

void CTcpClient::restartLinkTimer()
{
    linkTimer->stop();
    linkTimer->start();
}

void CTcpClient::sl_TcpRecvMessage()
{
    if (socket->bytesAvailable() <= 0)
        return;
    restartLinkTimer();

    LinkHandOver::deliverRead(
        socket,
        [this] {
            CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Information"),
                                   tr("Export Succeed!"), QString());
            box.exec();
        },
        [this](unsigned char *buf, uint n) { emit si_copyDataToThread(buf, n); });
}

void CTcpClient::sl_netConnected()
{
    showLinkState(true);
}

void CTcpClient::sl_netDisconnected()
{
    // The card type is cleared: a reply of the lost connection still on its
    // way does not set it again.
    LinkGeneration::advance();
    showLinkState(false);
    // An export over this link cannot end any more.
    if (g_pBaseHost && g_pBaseHost->m_pTcpClient == this)
        CDeviceStatusExport::instance()->linkLost();
}

void CTcpClient::sl_receiveHeartBeat()
{
    showLinkState(true);
}

void CTcpClient::sl_timerOut() {}

void CTcpClient::showLinkState(bool connected)
{
    CLinkNotifier *notifier = CLinkNotifier::instance();
    notifier->showLinkState({"CTcpClient", connected ? QT_TRANSLATE_NOOP("CTcpClient", "(Connected)")
                                                     : QT_TRANSLATE_NOOP("CTcpClient", "(Disconnect)")});
    if (connected) {
        g_bConnected = true;
        // A preview card stays what it is; anything else is taken as the
        // control card. Every store of the card type runs on this (the GUI)
        // thread, a card-type reply's in its effect, so none comes between
        // the test and the store.
        if (g_nLinkCardType.load() != 2) {
            g_nLinkCardType = 1;
            emit notifier->si_updateLinkCardType(1);
        }
    } else {
        g_bConnected = false;
        notifier->clearLinkCardType();
    }
    emit notifier->si_setConnectedButtons(connected);
}
