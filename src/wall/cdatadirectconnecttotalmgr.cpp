/*
 * Keeps the power-grid data managers in a map keyed by number, reached through the global pointer;
 * lookup and binding go through RecordBinding, and the destructor passes every stored manager to
 * RecordBinding::deleteEachOnce.
 */
#include "wall/cdatadirectconnecttotalmgr.h"

#include "app/cdatadirectconnectmgr.h"
#include "app/recordbinding.h"

CDataDirectConnectTotalMgr *g_pDataDirectConnectTotalMgr = nullptr;

CDataDirectConnectTotalMgr::CDataDirectConnectTotalMgr(QObject *parent)
    : QObject(parent)
{
}

CDataDirectConnectTotalMgr::~CDataDirectConnectTotalMgr()
{
    RecordBinding::deleteEachOnce(m_mapMgr.values());
}

CDataDirectConnectMgr *CDataDirectConnectTotalMgr::getMgr(int number) const
{
    return RecordBinding::find(m_mapMgr, number);
}

CDataDirectConnectMgr *CDataDirectConnectTotalMgr::setMgr(int number, CDataDirectConnectMgr *mgr)
{
    return RecordBinding::bind(m_mapMgr, number, mgr);
}
