#include "app/cdatadirectconnectmgr.h"

#include "app/cdatadirectconnect.h"
#include "app/recordbinding.h"

CDataDirectConnectMgr::CDataDirectConnectMgr(QObject *parent)
    : QObject(parent)
{
}

CDataDirectConnectMgr::~CDataDirectConnectMgr()
{
    // The wall view replaces a wall's manager when it reloads the grid; the data
    // objects still bound are the manager's own.
    RecordBinding::deleteEachOnce(dataByItem.values());
}

CDataDirectConnect *CDataDirectConnectMgr::getData(CItemDirectConnect *item) const
{
    return RecordBinding::find(dataByItem, item);
}

CDataDirectConnect *CDataDirectConnectMgr::setData(CItemDirectConnect *item, CDataDirectConnect *data)
{
    return RecordBinding::bind(dataByItem, item, data);
}

void CDataDirectConnectMgr::deleteData(CItemDirectConnect *item)
{
    RecordBinding::unbindAndDelete(dataByItem, item);
}
