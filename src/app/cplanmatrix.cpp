/*
 * Binds a matrix plan's output records by port and its group data by tree item through
 * RecordBinding. The destructor deletes whatever is still bound, then the group items.
 */
#include "app/cplanmatrix.h"

#include "app/cdatamatrixoutput.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/recordbinding.h"

#include <QTreeWidgetItem>

using RecordBinding::deleteEachOnce;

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
    // The group items go last, after the data bound to them; an item listed twice in groupItems is
    // deleted once.
    deleteEachOnce(groupItems);
}

CDataMatrixOutput *CPlanMatrix::getOutput(int port) const
{
    return RecordBinding::find(outputByPort, port);
}

CDataMatrixOutput *CPlanMatrix::setOutput(int port, CDataMatrixOutput *output)
{
    return RecordBinding::bind(outputByPort, port, output);
}

void CPlanMatrix::deleteOutput(int port)
{
    // ports keeps the port, so callers that delete every output clear ports themselves, as
    // CPlanMgr::deleteMatrixPlan does.
    RecordBinding::unbindAndDelete(outputByPort, port);
}

CSaveOutputGroupItemData *CPlanMatrix::getGroup(QTreeWidgetItem *item) const
{
    return RecordBinding::find(groupByItem, item);
}

CSaveOutputGroupItemData *CPlanMatrix::setGroup(QTreeWidgetItem *item, CSaveOutputGroupItemData *data)
{
    return RecordBinding::bind(groupByItem, item, data);
}

void CPlanMatrix::deleteGroup(QTreeWidgetItem *item)
{
    RecordBinding::unbindAndDelete(groupByItem, item);
}
