/*
 * Refuses an empty name, and a name already in the current wall's splice plan list, with a message
 * for each. Without a plan manager, an app status or a list for the wall, OK does nothing and the
 * dialog stays open.
 */
#include "plans/cdlgjointplanrename.h"

#include "app/cappstatus.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/globals.h"

void CDlgJointPlanReName::sl_Ok()
{
    const QString name = typedName();
    if (name.isEmpty()) {
        inform(tr("Information"), tr("The name cannot be empty!"));
        return;
    }
    if (!g_pPlanMgr || !g_pAppStatus)
        return;
    // Without a plan list for the current wall there is nothing to rename.
    const CPlanJointMgr *plans = g_pPlanMgr->jointPlanMgrByWall.value(g_pAppStatus->currentWall);
    if (!plans)
        return;
    if (plans->names.contains(name)) {
        inform(tr("Information"), tr("The name is a duplication name, please rename again!"));
        return;
    }
    acceptName(name);
}
