/*
 * Maps input-tree items to their input records and looks records up by port. Ownership is shared
 * with the usable-port registry: deletion on unbind or on destruction skips any record that
 * CUsablePortMgr::scanHoldsInput reports as held by the last scan.
 */
#include "app/ctreewidgetsignalmgr.h"

#include "app/cdatainput.h"
#include "app/cusableportmgr.h"
#include "app/recordbinding.h"

CTreeWidgetSignalMgr::CTreeWidgetSignalMgr(QObject *parent)
    : QObject(parent)
{
}

CTreeWidgetSignalMgr::~CTreeWidgetSignalMgr()
{
    // The registry owns what is still bound, except the records of the last
    // scan; a record bound twice is freed once.
    RecordBinding::deleteEachOnceUnless(inputByItem.values(), CUsablePortMgr::scanHoldsInput);
}

CDataInput *CTreeWidgetSignalMgr::getInput(QTreeWidgetItem *item) const
{
    return RecordBinding::find(inputByItem, item);
}

CDataInput *CTreeWidgetSignalMgr::setInput(QTreeWidgetItem *item, CDataInput *input)
{
    return RecordBinding::bind(inputByItem, item, input);
}

void CTreeWidgetSignalMgr::removeInput(QTreeWidgetItem *item)
{
    RecordBinding::unbindAndDeleteUnless(inputByItem, item, CUsablePortMgr::scanHoldsInput);
}

void CTreeWidgetSignalMgr::removeItem(QTreeWidgetItem *item)
{
    // Only the item list changes; the item's record stays bound in inputByItem.
    if (item)
        items.removeAll(item);
}

// This is a linear walk in item-address order that skips null entries. When two records share a
// port, the one bound to the lowest item address is returned.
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
    // A port with no record gives a null item, which getInput turns into null.
    return getInput(getItemByPort(port));
}

QString CTreeWidgetSignalMgr::getNameByPort(int port) const
{
    if (const CDataInput *input = getInputByPort(port))
        return input->name;
    return tr("Error, uninitialized");
}

// A port without a record is ignored silently, and the same holds for the resolution setter below.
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
