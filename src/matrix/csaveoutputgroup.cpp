/*
 * Keeps the map from output-group tree items to their records and derives group membership from
 * it. Lookups, binding and deletion go through RecordBinding helpers. groupMembers walks
 * m_listGroupItem in tree order and asks the map for each item's ports, so an item listed there
 * without a map entry drops out of every group query.
 */
#include "matrix/csaveoutputgroup.h"

#include "app/csaveoutputgroupitemdata.h"
#include "app/recordbinding.h"

// Global instance read by the matrix scene, which checks it for null before asking for groups.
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

QTreeWidgetItem *CSaveOutputGroup::findItem(const CSaveOutputGroupItemData *data) const
{
    if (!data)
        return nullptr;
    // Linear scan in map key order, so with several items sharing data the one with the lowest key
    // wins; cost grows with the number of groups.
    for (auto it = m_mapItemData.cbegin(); it != m_mapItemData.cend(); ++it) {
        if (it.value() == data)
            return it.key();
    }
    return nullptr;
}

QList<QList<int>> CSaveOutputGroup::groupMembers() const
{
    QList<QList<int>> groups;
    // Iterates a copy, so changes to m_listGroupItem during the walk do not affect it.
    const QList<QTreeWidgetItem *> items = m_listGroupItem;
    for (QTreeWidgetItem *item : items) {
        if (const CSaveOutputGroupItemData *data = getItemData(item))
            groups.append(data->m_listOutPort);
    }
    return groups;
}

// Example: with groups {1,2} and {2,3}, port 2 gives {1,2} and port 5 gives an empty list.
QList<int> CSaveOutputGroup::firstGroupOf(int port) const
{
    const QList<QList<int>> groups = groupMembers();
    for (const QList<int> &members : groups) {
        if (members.contains(port))
            return members;
    }
    return {};
}
