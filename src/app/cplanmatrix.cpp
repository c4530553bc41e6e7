#include "app/cplanmatrix.h"

#include "app/cdatamatrixoutput.h"
#include "app/csaveoutputgroupitemdata.h"

#include <QSet>
#include <QTreeWidgetItem>

namespace {

template <typename T>
void deleteEachOnce(const QList<T *> &objects)
{
    const QSet<T *> distinct(objects.cbegin(), objects.cend());
    qDeleteAll(distinct);
}

} // namespace

CPlanMatrix::CPlanMatrix(QObject *parent)
    : QObject(parent)
{
}

CPlanMatrix::~CPlanMatrix()
{
    // Deleting a plan through the plan registry empties it first; whatever is
    // still bound here belongs to the plan alone.
    deleteEachOnce(outputByPort.values());
    deleteEachOnce(groupByItem.values());
    deleteEachOnce(groupItems);
}

CDataMatrixOutput *CPlanMatrix::getOutput(int port) const
{
    if (port <= 0)
        return nullptr;
    return outputByPort.value(port, nullptr);
}

CDataMatrixOutput *CPlanMatrix::setOutput(int port, CDataMatrixOutput *output)
{
    if (port <= 0 || !output)
        return nullptr;
    CDataMatrixOutput *previous = outputByPort.value(port, nullptr);
    outputByPort.insert(port, output);
    return previous;
}

void CPlanMatrix::deleteOutput(int port)
{
    if (port <= 0)
        return;
    const auto it = outputByPort.find(port);
    if (it == outputByPort.end())
        return;
    CDataMatrixOutput *output = it.value();
    outputByPort.erase(it);
    delete output;
}

CSaveOutputGroupItemData *CPlanMatrix::getGroup(QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    return groupByItem.value(item, nullptr);
}

CSaveOutputGroupItemData *CPlanMatrix::setGroup(QTreeWidgetItem *item, CSaveOutputGroupItemData *data)
{
    if (!item || !data)
        return nullptr;
    CSaveOutputGroupItemData *previous = groupByItem.value(item, nullptr);
    groupByItem.insert(item, data);
    return previous;
}

void CPlanMatrix::deleteGroup(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const auto it = groupByItem.find(item);
    if (it == groupByItem.end())
        return;
    CSaveOutputGroupItemData *data = it.value();
    groupByItem.erase(it);
    delete data;
}
