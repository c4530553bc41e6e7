#include "link/cbasehost.h"

// Made when the program is loaded, before main runs; never deleted.
CBaseHost *g_pBaseHost = new CBaseHost(nullptr);

CBaseHost::CBaseHost(QObject *parent) : QObject(parent) {}
CBaseHost::~CBaseHost() = default;

void CBaseHost::setTcpClient(CTcpClient *client) { m_pTcpClient = client; }

CSerialClient *CBaseHost::setSerialClient(CSerialClient *client)
{
    m_pSerialClient = client;
    return client;
}
