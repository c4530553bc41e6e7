#include "matrix/csaveoutputgroup.h"

#include "app/csaveoutputgroupitemdata.h"

#include <QSet>

CSaveOutputGroup *g_pSaveOutputGroup = nullptr;

CSaveOutputGroup::CSaveOutputGroup(QObject *parent)
    : QObject(parent)
{
}

CSaveOutputGroup::~CSaveOutputGroup()
{
    const QList<CSaveOutputGroupItemData *> records = m_mapItemData.values();
    const QSet<CSaveOutputGroupItemData *> owned(records.cbegin(), records.cend());
    qDeleteAll(owned);
}

CSaveOutputGroupItemData *CSaveOutputGroup::getItemData(QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    return m_mapItemData.value(item, nullptr);
}

void CSaveOutputGroup::setItemData(QTreeWidgetItem *item, CSaveOutputGroupItemData *data)
{
    if (!item || !data)
        return;
    m_mapItemData.insert(item, data);
}

void CSaveOutputGroup::removeItemData(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const auto it = m_mapItemData.find(item);
    if (it == m_mapItemData.end())
        return;
    CSaveOutputGroupItemData *data = it.value();
    m_mapItemData.erase(it);
    delete data;
}
