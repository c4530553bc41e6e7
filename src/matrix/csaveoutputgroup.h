#pragma once
// The project's output groups: each group's item of the output-group tree and
// its record. The store owns the records.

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

    QList<QTreeWidgetItem *> m_listGroupItem;                      // in tree order
    QMap<QTreeWidgetItem *, CSaveOutputGroupItemData *> m_mapItemData;
};

extern CSaveOutputGroup *g_pSaveOutputGroup;
