#include "matrix/csaveoutputgroup.h"

#include "app/csaveoutputgroupitemdata.h"
#include "app/recordbinding.h"

CSaveOutputGroup *g_pSaveOutputGroup = nullptr;

CSaveOutputGroup::CSaveOutputGroup(QObject *parent)
    : QObject(parent)
{
}

CSaveOutputGroup::~CSaveOutputGroup()
{
    RecordBinding::deleteEachOnce(m_mapItemData.values());
}

CSaveOutputGroupItemData *CSaveOutputGroup::getItemData(QTreeWidgetItem *item) const
{
    return RecordBinding::find(m_mapItemData, item);
}

void CSaveOutputGroup::setItemData(QTreeWidgetItem *item, CSaveOutputGroupItemData *data)
{
    RecordBinding::bind(m_mapItemData, item, data);
}

void CSaveOutputGroup::removeItemData(QTreeWidgetItem *item)
{
    RecordBinding::unbindAndDelete(m_mapItemData, item);
}
