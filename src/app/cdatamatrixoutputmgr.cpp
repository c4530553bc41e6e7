/*
 * Keeps the matrix view's cells and binds each cell to its output record. Lookups by port walk the
 * bindings. Deletion passes over any record that the usable-port registry's last scan still holds.
 */
#include "app/cdatamatrixoutputmgr.h"

#include "app/cdatamatrixoutput.h"
#include "app/cusableportmgr.h"
#include "app/recordbinding.h"

CDataMatrixOutputMgr::CDataMatrixOutputMgr(QObject *parent)
    : QObject(parent)
{
}

CDataMatrixOutputMgr::~CDataMatrixOutputMgr()
{
    // The registry owns what is still bound, except the records of the last
    // scan; a record bound twice is freed once.
    RecordBinding::deleteEachOnceUnless(outputByItem.values(), CUsablePortMgr::scanHoldsOutput);
}

CDataMatrixOutput *CDataMatrixOutputMgr::getOutput(CItemMatrix *item) const
{
    return RecordBinding::find(outputByItem, item);
}

CDataMatrixOutput *CDataMatrixOutputMgr::setOutput(CItemMatrix *item, CDataMatrixOutput *output)
{
    return RecordBinding::bind(outputByItem, item, output);
}

void CDataMatrixOutputMgr::removeOutput(CItemMatrix *item)
{
    RecordBinding::unbindAndDeleteUnless(outputByItem, item, CUsablePortMgr::scanHoldsOutput);
}

void CDataMatrixOutputMgr::removeItem(CItemMatrix *item)
{
    // A null cell is ignored. removeAll drops every occurrence of the cell, and its binding in
    // outputByItem stays.
    if (item)
        items.removeAll(item);
}

CItemMatrix *CDataMatrixOutputMgr::getItemByPort(int port) const
{
    // The map iterates in cell-address order, so when two records share a port, the cell with the
    // lowest address wins. Null records are skipped.
    for (auto it = outputByItem.cbegin(); it != outputByItem.cend(); ++it) {
        if (it.value() && it.value()->outputPort == port)
            return it.key();
    }
    return nullptr;
}

CDataMatrixOutput *CDataMatrixOutputMgr::getOutputByPort(int port) const
{
    return getOutput(getItemByPort(port));
}

void CDataMatrixOutputMgr::setTemperatureByPort(int port, float temperature)
{
    // An unknown port gives a null cell, and getOutput returns null for it, so the value is
    // dropped silently.
    if (CDataMatrixOutput *output = getOutput(getItemByPort(port)))
        output->temperature = temperature;
}

void CDataMatrixOutputMgr::setResolutionByPort(int port, const QString &resolution)
{
    if (CDataMatrixOutput *output = getOutput(getItemByPort(port)))
        output->resolution = resolution;
}
