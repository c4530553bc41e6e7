/*
 * Keeps named link records in a map of raw pointers backed by a vector that owns every record.
 * store appends a fresh record and points the name at it. addTcp and addCom refuse empty links and
 * then create the registry through instance(). The replace functions act only on names already
 * registered. contains and linkKindOf never create the registry.
 */
#include "link/cconnectmgr.h"

#include <QtDebug>

CConnectMgr *g_pConnectMgr = nullptr;

CConnectMgr::CConnectMgr() = default;

// The registry is created on first call and never deleted. Nothing guards it against threads.
CConnectMgr *CConnectMgr::instance()
{
    if (!g_pConnectMgr)
        g_pConnectMgr = new CConnectMgr;
    return g_pConnectMgr;
}

// QMap::insert overwrites the name's entry, but the old record stays in m_records. Memory grows by
// one record per registration.
void CConnectMgr::store(const QString &name, const CConnectInfo &info)
{
    m_records.push_back(std::make_unique<CConnectInfo>(info));
    m_links.insert(name, m_records.back().get());
}

void CConnectMgr::addTcp(const QString &name, CTcpClient *tcpClient)
{
    Q_ASSERT_X(tcpClient != nullptr, "CConnectMgr", "!\"tcp cannot Is Empty.\"");
    if (!tcpClient) {
        qWarning() << "-- connection registry: no TCP client for" << name << "--";
        return;
    }
    instance()->store(name, CConnectInfo{tcpClient, 0, CConnectInfo::Tcp});
}

void CConnectMgr::addCom(const QString &name, int comPort)
{
    Q_ASSERT_X(comPort != 0, "CConnectMgr", "!\"com cannot Is Empty.\"");
    if (comPort == 0) {
        qWarning() << "-- connection registry: no serial port number for" << name << "--";
        return;
    }
    instance()->store(name, CConnectInfo{nullptr, comPort, CConnectInfo::Com});
}

// With a null client, addTcp refuses. The name then keeps its old record and false is returned.
bool CConnectMgr::replaceTcp(const QString &name, CTcpClient *tcpClient)
{
    if (!contains(name))
        return false;
    addTcp(name, tcpClient);
    return tcpClient != nullptr;
}

bool CConnectMgr::replaceCom(const QString &name, int comPort)
{
    if (!contains(name))
        return false;
    addCom(name, comPort);
    return comPort != 0;
}

CConnectInfo *CConnectMgr::find(const QString &name)
{
    return instance()->m_links.value(name, nullptr);
}

bool CConnectMgr::contains(const QString &name)
{
    return g_pConnectMgr && g_pConnectMgr->m_links.contains(name);
}

int CConnectMgr::linkKindOf(const QString &name)
{
    if (!g_pConnectMgr)
        return CConnectInfo::None;
    const CConnectInfo *info = g_pConnectMgr->m_links.value(name, nullptr);
    return info ? info->linkKind : int(CConnectInfo::None);
}
