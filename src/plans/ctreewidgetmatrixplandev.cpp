/*
 * Ties the device's matrix plan slots to the host link: save, clear and recall send the slot's
 * row, and the matrix-plan right in the app status gates them. The constructor builds kSlotCount
 * slots, and initItems rebuilds them as kSlotCount288 slots in a narrower tree.
 */
#include "plans/ctreewidgetmatrixplandev.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"

CTreeWidgetMatrixPlanDev::CTreeWidgetMatrixPlanDev(QWidget *parent)
    : CTreeWidgetPlanDevBase(parent)
{
    applySlotTreeSettings(QSize(16, 16));
    fillSlots(tr("Profile Name %1"), kSlotCount);
}

void CTreeWidgetMatrixPlanDev::initItems()
{
    setMinimumWidth(180);
    setMaximumWidth(220);
    applySlotTreeSettings(QSize(67, 13));
    fillSlots(tr("Matrix plan%1"), kSlotCount288);
}

qint64 CTreeWidgetMatrixPlanDev::sendSave(int row)
{
    return g_pBaseHost->sendSaveMatrixPlan(row);
}

qint64 CTreeWidgetMatrixPlanDev::sendClear(int row)
{
    return g_pBaseHost->sendClearMatrixPlan(row);
}

void CTreeWidgetMatrixPlanDev::recallSlot(QTreeWidgetItem *, int row)
{
    g_pBaseHost->sendRecallMatrixPlan(row);
}

bool CTreeWidgetMatrixPlanDev::hasRight() const
{
    // Without an app status, no right is granted.
    return g_pAppStatus && g_pAppStatus->matrixPlanRight;
}

QString CTreeWidgetMatrixPlanDev::retranslatedSlotText() const
{
    return tr("Matrix plan(device)%1");
}
