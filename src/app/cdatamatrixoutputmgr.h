#pragma once
// The outputs of the matrix view, each bound to the matrix cell that shows it.
// The registry owns the bound records, except that a record of the last port
// scan stays the usable-port registry's while that registry holds it
// (cusableportmgr.h). The cells belong to the matrix scene.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class CDataMatrixOutput;
class CItemMatrix;

class CDataMatrixOutputMgr : public QObject
{
    Q_OBJECT
public:
    explicit CDataMatrixOutputMgr(QObject *parent = nullptr);
    ~CDataMatrixOutputMgr() override;

    // Null for a null cell and for a cell without record.
    CDataMatrixOutput *getOutput(CItemMatrix *item) const;
    // Binds output to item and returns the record bound before (not deleted:
    // the caller takes it back). A null argument changes nothing and gives null.
    CDataMatrixOutput *setOutput(CItemMatrix *item, CDataMatrixOutput *output);
    // Unbinds item and deletes its record (unless the usable-port registry
    // still holds it).
    void removeOutput(CItemMatrix *item);
    // Takes item out of items; nothing is deleted.
    void removeItem(CItemMatrix *item);

    CDataMatrixOutput *getOutputByPort(int port) const;
    CItemMatrix *getItemByPort(int port) const;
    void setTemperatureByPort(int port, float temperature);
    void setResolutionByPort(int port, const QString &resolution);

    QMap<CItemMatrix *, CDataMatrixOutput *> outputByItem;   // ordered by cell address
    QList<CItemMatrix *> items;                              // cells in the order of the matrix view
};
