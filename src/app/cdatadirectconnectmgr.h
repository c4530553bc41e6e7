#pragma once
// One wall's power grid: its cells in load order and the data of each cell.
// The manager owns the data objects; the cells belong to the grid's scene.

#include <QList>
#include <QMap>
#include <QObject>

class CDataDirectConnect;
class CItemDirectConnect;

class CDataDirectConnectMgr : public QObject
{
    Q_OBJECT
public:
    explicit CDataDirectConnectMgr(QObject *parent = nullptr);
    ~CDataDirectConnectMgr() override;

    // Null for a null cell and for a cell without data.
    CDataDirectConnect *getData(CItemDirectConnect *item) const;
    // Binds data to item and returns the data bound before (not deleted).
    // A null argument changes nothing and gives null.
    CDataDirectConnect *setData(CItemDirectConnect *item, CDataDirectConnect *data);
    // Unbinds item and deletes its data.
    void deleteData(CItemDirectConnect *item);

    QList<CItemDirectConnect *> items;                          // by row, then column
    QMap<CItemDirectConnect *, CDataDirectConnect *> dataByItem;
};
