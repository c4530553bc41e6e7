#include "link/cserialclient.h"

#include <QSerialPort>

CSerialClient::CSerialClient(QObject *parent)
    : QObject(parent)
{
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
