#include "plans/ctreewidgetjointplan.h"

#include "app/cappstatus.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/globals.h"

CTreeWidgetJointPlan::CTreeWidgetJointPlan(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void CTreeWidgetJointPlan::rebuildItems()
{
    clear();
    if (g_pPlanMgr) {
        for (auto it = g_pPlanMgr->jointPlanMgrByWall.cbegin();
             it != g_pPlanMgr->jointPlanMgrByWall.cend(); ++it) {
            if (!it.value())
                continue;
            for (const QString &name : qAsConst(it.value()->names)) {
                if (name.isEmpty())
                    continue;
                auto *item = new QTreeWidgetItem(this, QStringList(name));
                item->setData(0, Qt::UserRole, it.key());
            }
        }
    }
    filterByCurrentWall();
}

void CTreeWidgetJointPlan::filterByCurrentWall()
{
    const int wall = g_pAppStatus ? g_pAppStatus->currentWall : 1;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        item->setHidden(item->data(0, Qt::UserRole).toInt() != wall);
    }
}
