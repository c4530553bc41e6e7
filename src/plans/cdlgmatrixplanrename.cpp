/*
 * Compares the typed name with the first-column text of every matrix plan tree item. Without a
 * plan manager, only the empty check applies.
 */
#include "plans/cdlgmatrixplanrename.h"

#include "app/cplanmgr.h"
#include "app/globals.h"

#include <QTreeWidgetItem>

void CDlgMatrixPlanReName::sl_Ok()
{
    const QString name = typedName();
    if (name.isEmpty()) {
        inform(tr("Information"), tr("The name cannot be empty!"));
        return;
    }
    if (g_pPlanMgr) {
        for (const QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
            if (item && item->text(0) == name) {
                inform(tr("Information"), tr("The name is a duplication name, please rename again!"));
                return;
            }
        }
    }
    acceptName(name);
}
