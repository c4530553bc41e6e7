#pragma once
// One matrix plan: a stored state of the matrix view. It owns one output record
// per stored output, the stored output groups' items (free-standing tree items
// whose text is the group name) and their data. The plan's name is the text of
// its item in the matrix-plan tree.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class CDataMatrixOutput;
class CSaveOutputGroupItemData;
class QTreeWidgetItem;

class CPlanMatrix : public QObject
{
    Q_OBJECT
public:
    explicit CPlanMatrix(QObject *parent = nullptr);
    ~CPlanMatrix() override;

    // Null for a port of 0 or less and for a port without record.
    CDataMatrixOutput *getOutput(int port) const;
    // Binds output to port and returns the record bound before (not deleted);
    // ports is not changed. A port of 0 or less or a null record changes nothing.
    CDataMatrixOutput *setOutput(int port, CDataMatrixOutput *output);
    // Unbinds port and deletes its record; ports is not changed.
    void deleteOutput(int port);

    CSaveOutputGroupItemData *getGroup(QTreeWidgetItem *item) const;
    // Binds data to item and returns the data bound before (not deleted).
    // A null argument changes nothing and gives null.
    CSaveOutputGroupItemData *setGroup(QTreeWidgetItem *item, CSaveOutputGroupItemData *data);
    // Unbinds item and deletes its data; the item itself stays.
    void deleteGroup(QTreeWidgetItem *item);

    QMap<int, CDataMatrixOutput *> outputByPort;
    QList<int> ports;                    // output ports in the plan's order
    QString describe;
    bool selected = false;               // selected for polling
    int delayTime = 5;                   // dwell time in polling, seconds
    QList<QTreeWidgetItem *> groupItems;
    QMap<QTreeWidgetItem *, CSaveOutputGroupItemData *> groupByItem;
};
