#pragma once
// The project's output groups: each group's item of the output-group tree and
// its record. The store owns the records; the items belong to the tree.
// Readers walk m_listGroupItem (a copy of it) for the groups in tree order.

#include <QList>
#include <QMap>
#include <QObject>

class CSaveOutputGroupItemData;
class QTreeWidgetItem;

class CSaveOutputGroup : public QObject
{
    Q_OBJECT
public:
    explicit CSaveOutputGroup(QObject *parent = nullptr);
    ~CSaveOutputGroup() override;

    // Null for a null item and for an item without record.
    CSaveOutputGroupItemData *getItemData(QTreeWidgetItem *item) const;
    // Registers data for item; a record registered before is replaced, not deleted.
    void setItemData(QTreeWidgetItem *item, CSaveOutputGroupItemData *data);
    // Unregisters the item's record and deletes it; m_listGroupItem is not touched.
    void removeItemData(QTreeWidgetItem *item);
    // The first item (in map order) whose record is data; null when none.
    QTreeWidgetItem *findItem(const CSaveOutputGroupItemData *data) const;

    // The member ports of every group in tree order; a listed item without a
    // record gives no entry.
    QList<QList<int>> groupMembers() const;
    // The members of the first group (tree order) that has port as a member;
    // empty when no group has it.
    QList<int> firstGroupOf(int port) const;

    QList<QTreeWidgetItem *> m_listGroupItem;                      // in tree order
    QMap<QTreeWidgetItem *, CSaveOutputGroupItemData *> m_mapItemData;
};

extern CSaveOutputGroup *g_pSaveOutputGroup;
