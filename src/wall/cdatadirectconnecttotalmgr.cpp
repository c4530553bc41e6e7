#include "wall/cdatadirectconnecttotalmgr.h"

#include "app/cdatadirectconnectmgr.h"

#include <QSet>

CDataDirectConnectTotalMgr *g_pDataDirectConnectTotalMgr = nullptr;

CDataDirectConnectTotalMgr::CDataDirectConnectTotalMgr(QObject *parent)
    : QObject(parent)
{
}

CDataDirectConnectTotalMgr::~CDataDirectConnectTotalMgr()
{
    const QList<CDataDirectConnectMgr *> managers = m_mapMgr.values();
    const QSet<CDataDirectConnectMgr *> owned(managers.cbegin(), managers.cend());
    qDeleteAll(owned);
}

CDataDirectConnectMgr *CDataDirectConnectTotalMgr::getMgr(int number) const
{
    if (number < 1)
        return nullptr;
    return m_mapMgr.value(number, nullptr);
}

CDataDirectConnectMgr *CDataDirectConnectTotalMgr::setMgr(int number, CDataDirectConnectMgr *mgr)
{
    if (number < 1 || !mgr)
        return nullptr;
    CDataDirectConnectMgr *previous = m_mapMgr.value(number, nullptr);
    m_mapMgr.insert(number, mgr);
    return previous;
}
