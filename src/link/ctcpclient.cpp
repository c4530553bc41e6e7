#include "link/ctcpclient.h"

#include <QTcpSocket>

CTcpClient::CTcpClient(QObject *parent)
    : QObject(parent)
    , socket(new QTcpSocket(this))
{
}

CTcpClient::~CTcpClient() = default;

void CTcpClient::bindReceive() {}
