#include "app/ctreewidgetsignalmgr.h"

#include "app/cdatainput.h"

#include <QSet>

CTreeWidgetSignalMgr::CTreeWidgetSignalMgr(QObject *parent)
    : QObject(parent)
{
}

CTreeWidgetSignalMgr::~CTreeWidgetSignalMgr()
{
    // The registry owns what is still bound; a record bound twice is freed once.
    const QList<CDataInput *> records = inputByItem.values();
    const QSet<CDataInput *> owned(records.cbegin(), records.cend());
    qDeleteAll(owned);
}

CDataInput *CTreeWidgetSignalMgr::getInput(QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    return inputByItem.value(item, nullptr);
}

CDataInput *CTreeWidgetSignalMgr::setInput(QTreeWidgetItem *item, CDataInput *input)
{
    if (!item || !input)
        return nullptr;
    CDataInput *previous = inputByItem.value(item, nullptr);
    inputByItem.insert(item, input);
    return previous;
}

void CTreeWidgetSignalMgr::removeInput(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const auto it = inputByItem.find(item);
    if (it == inputByItem.end())
        return;
    CDataInput *input = it.value();
    inputByItem.erase(it);
    delete input;
}

void CTreeWidgetSignalMgr::removeItem(QTreeWidgetItem *item)
{
    if (item)
        items.removeAll(item);
}

QTreeWidgetItem *CTreeWidgetSignalMgr::getItemByPort(int port) const
{
    for (auto it = inputByItem.cbegin(); it != inputByItem.cend(); ++it) {
        if (it.value() && it.value()->port == port)
            return it.key();
    }
    return nullptr;
}

CDataInput *CTreeWidgetSignalMgr::getInputByPort(int port) const
{
    return getInput(getItemByPort(port));
}

QString CTreeWidgetSignalMgr::getNameByPort(int port) const
{
    if (const CDataInput *input = getInputByPort(port))
        return input->name;
    return tr("Error, uninitialized");
}

void CTreeWidgetSignalMgr::setTemperatureByPort(int port, float temperature)
{
    if (CDataInput *input = getInput(getItemByPort(port)))
        input->temperature = temperature;
}

void CTreeWidgetSignalMgr::setResolutionByPort(int port, const QString &resolution)
{
    if (CDataInput *input = getInput(getItemByPort(port)))
        input->resolution = resolution;
}
