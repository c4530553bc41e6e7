#include "app/cdatamatrixoutputmgr.h"

#include "app/cdatamatrixoutput.h"

#include <QSet>

CDataMatrixOutputMgr::CDataMatrixOutputMgr(QObject *parent)
    : QObject(parent)
{
}

CDataMatrixOutputMgr::~CDataMatrixOutputMgr()
{
    // The registry owns what is still bound; a record bound twice is freed once.
    const QList<CDataMatrixOutput *> records = outputByItem.values();
    const QSet<CDataMatrixOutput *> owned(records.cbegin(), records.cend());
    qDeleteAll(owned);
}

CDataMatrixOutput *CDataMatrixOutputMgr::getOutput(CItemMatrix *item) const
{
    if (!item)
        return nullptr;
    return outputByItem.value(item, nullptr);
}

CDataMatrixOutput *CDataMatrixOutputMgr::setOutput(CItemMatrix *item, CDataMatrixOutput *output)
{
    if (!item || !output)
        return nullptr;
    CDataMatrixOutput *previous = outputByItem.value(item, nullptr);
    outputByItem.insert(item, output);
    return previous;
}

void CDataMatrixOutputMgr::removeOutput(CItemMatrix *item)
{
    if (!item)
        return;
    const auto it = outputByItem.find(item);
    if (it == outputByItem.end())
        return;
    CDataMatrixOutput *output = it.value();
    outputByItem.erase(it);
    delete output;
}

void CDataMatrixOutputMgr::removeItem(CItemMatrix *item)
{
    if (item)
        items.removeAll(item);
}

CItemMatrix *CDataMatrixOutputMgr::getItemByPort(int port) const
{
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
    if (CDataMatrixOutput *output = getOutput(getItemByPort(port)))
        output->temperature = temperature;
}

void CDataMatrixOutputMgr::setResolutionByPort(int port, const QString &resolution)
{
    if (CDataMatrixOutput *output = getOutput(getItemByPort(port)))
        output->resolution = resolution;
}
