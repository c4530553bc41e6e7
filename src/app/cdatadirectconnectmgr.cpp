#include "app/cdatadirectconnectmgr.h"

#include "app/cdatadirectconnect.h"

#include <QSet>

CDataDirectConnectMgr::CDataDirectConnectMgr(QObject *parent)
    : QObject(parent)
{
}

CDataDirectConnectMgr::~CDataDirectConnectMgr()
{
    // The wall view replaces a wall's manager when it reloads the grid; the data
    // objects still bound are the manager's own.
    const QList<CDataDirectConnect *> data = dataByItem.values();
    const QSet<CDataDirectConnect *> owned(data.cbegin(), data.cend());
    qDeleteAll(owned);
}

CDataDirectConnect *CDataDirectConnectMgr::getData(CItemDirectConnect *item) const
{
    if (!item)
        return nullptr;
    return dataByItem.value(item, nullptr);
}

CDataDirectConnect *CDataDirectConnectMgr::setData(CItemDirectConnect *item, CDataDirectConnect *data)
{
    if (!item || !data)
        return nullptr;
    CDataDirectConnect *previous = dataByItem.value(item, nullptr);
    dataByItem.insert(item, data);
    return previous;
}

void CDataDirectConnectMgr::deleteData(CItemDirectConnect *item)
{
    if (!item)
        return;
    const auto it = dataByItem.find(item);
    if (it == dataByItem.end())
        return;
    CDataDirectConnect *data = it.value();
    dataByItem.erase(it);
    delete data;
}
