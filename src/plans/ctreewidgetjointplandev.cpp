#include "plans/ctreewidgetjointplandev.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "wall/carrangeview.h"

namespace {
namespace ctreewidgetjointplandev {

int currentWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

} // namespace ctreewidgetjointplandev
} // namespace

CTreeWidgetJointPlanDev::CTreeWidgetJointPlanDev(int wall, QWidget *parent)
    : CTreeWidgetPlanDevBase(parent), m_nWall(wall)
{
    applySlotTreeSettings(QSize(16, 16));
    fillSlots(tr("Profile Name %1"), kSlotCount);
}

qint64 CTreeWidgetJointPlanDev::sendSave(int row)
{
    return g_pBaseHost->sendSaveJointPlan(ctreewidgetjointplandev::currentWall(), row);
}

qint64 CTreeWidgetJointPlanDev::sendClear(int row)
{
    return g_pBaseHost->sendClearJointPlan(ctreewidgetjointplandev::currentWall(), row);
}

void CTreeWidgetJointPlanDev::recallSlot(QTreeWidgetItem *item, int row)
{
    if (!isSlotSaved(item))
        return;
    const int wall = ctreewidgetjointplandev::currentWall();
    // Version 0 devices answer "<^JOINT>" for every wall, version 1 the
    // query of one wall; others are not asked at all.
    const int version = g_pAppStatus ? g_pAppStatus->protocolVersion : 0;
    if (version != 0 && version != 1)
        return;
    if (g_pWidget)
        g_pWidget->getJointView()->removeWallWindows(wall);
    g_pBaseHost->sendRecallJointPlan(wall, row);
    // Replies and other slots run during the wait; only the wall and the
    // version are used after it.
    delayMsec(kRecallWaitMs);
    if (version == 0)
        g_pBaseHost->sendQueryJoint();
    else
        g_pBaseHost->sendQueryJointOf(uint(wall));
}

bool CTreeWidgetJointPlanDev::hasRight() const
{
    return g_pAppStatus && g_pAppStatus->jointPlanRight;
}

QString CTreeWidgetJointPlanDev::retranslatedSlotText() const
{
    return tr("Splice plan(device)%1");
}
