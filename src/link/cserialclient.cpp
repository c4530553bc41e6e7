#include "link/cserialclient.h"

#include "link/cbasehost.h"

#include <QSerialPort>
#include <QTimer>

CSerialClient::CSerialClient(QObject *parent)
    : QObject(parent)
    , heartbeatTimer(new QTimer(this))
{
    connect(heartbeatTimer, &QTimer::timeout, this, &CSerialClient::sl_timerOut);
}

CSerialClient::~CSerialClient() = default;

void CSerialClient::bindReceive()
{
    if (!serialPort)
        return;
    connect(serialPort, &QSerialPort::readyRead, this, &CSerialClient::sl_ComRecvMessage,
            Qt::UniqueConnection);
}

void CSerialClient::sl_ComRecvMessage() {}

void CSerialClient::startHeartbeat()
{
    heartbeatTimer->start(kHeartbeatIntervalMs);
}

void CSerialClient::stopHeartbeat()
{
    heartbeatTimer->stop();
}

bool CSerialClient::isHeartbeatRunning() const
{
    return heartbeatTimer->isActive();
}

void CSerialClient::sl_timerOut()
{
    if (g_pBaseHost)
        g_pBaseHost->sendHeartBeat();
}
