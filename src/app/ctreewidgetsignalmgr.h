#pragma once
// The inputs shown in the input tree, each bound to the tree item that shows it.
// The registry owns the bound records, except that a record of the last port
// scan stays the usable-port registry's while that registry holds it
// (cusableportmgr.h). The tree items belong to the input tree.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class CDataInput;
class QTreeWidgetItem;

class CTreeWidgetSignalMgr : public QObject
{
    Q_OBJECT
public:
    explicit CTreeWidgetSignalMgr(QObject *parent = nullptr);
    ~CTreeWidgetSignalMgr() override;

    // Null for a null item and for an item without record.
    CDataInput *getInput(QTreeWidgetItem *item) const;
    // Binds input to item and returns the record bound before (not deleted:
    // the caller takes it back). A null argument changes nothing and gives null.
    CDataInput *setInput(QTreeWidgetItem *item, CDataInput *input);
    // Unbinds item and deletes its record (unless the usable-port registry
    // still holds it).
    void removeInput(QTreeWidgetItem *item);
    // Takes item out of items; nothing is deleted.
    void removeItem(QTreeWidgetItem *item);

    CDataInput *getInputByPort(int port) const;
    QTreeWidgetItem *getItemByPort(int port) const;
    // tr("Error, uninitialized") when no registered input has the port.
    QString getNameByPort(int port) const;
    void setTemperatureByPort(int port, float temperature);
    void setResolutionByPort(int port, const QString &resolution);

    QMap<QTreeWidgetItem *, CDataInput *> inputByItem;   // ordered by item address
    QList<QTreeWidgetItem *> items;                      // input items in tree order
};
