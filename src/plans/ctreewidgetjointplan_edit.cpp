// Editing a splice plan from the tree: overwriting it with the current wall,
// deleting it and giving it a new name, and the wall name of its name rows.
//
// Each edit writes the project file in one transaction and changes the plans
// in memory and the tree only once the file took the change, so a failure
// leaves memory and file as they were. A plan's rows are found by its name
// and its wall number.

#include "plans/ctreewidgetjointplan.h"

#include "app/cappstatus.h"
#include "app/cdlgprogress.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "mainwindow/widget.h"
#include "plans/cdlgjointplanrename.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

namespace {
namespace ctreewidgetjointplan_edit {

constexpr int kWallCount = 5;
constexpr int kOverwriteSteps = 8;

int currentWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

QString wallDisplayName(int wall)
{
    return g_pWidget ? g_pWidget->getScreenWallName(wall) : QString();
}

// Runs statement with the bound values; false (with a trace) when it fails.
bool run(QSqlQuery &query, const char *statement, const QVariantList &values)
{
    if (query.prepare(QLatin1String(statement))) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
    }
    qWarning() << "Splice plan edit:" << statement << query.lastError().text();
    return false;
}

const char *const kDeletePlanRows =
    "DELETE FROM CPlanJointOpenWindow WHERE cpjow_PlanJointName = ? AND cpjow_SceneID = ?";
const char *const kDeleteDirectConnect = "DELETE FROM CPlanDirectConnect WHERE pdc_PlanJointName = ?";
const char *const kDeleteDirectConnectProperty =
    "DELETE FROM CPlanDirectConnectProperty WHERE pdcp_PlanJointName = ?";
const char *const kDeleteNameRow =
    "DELETE FROM CPlanJointName WHERE cpjn_PlanJointName = ? AND cpjn_SceneIndex = ?";
const char *const kRenameNameRow =
    "UPDATE CPlanJointName SET cpjn_PlanJointName = ? WHERE cpjn_PlanJointName = ? AND cpjn_SceneIndex = ?";
const char *const kRenamePlanRows =
    "UPDATE CPlanJointOpenWindow SET cpjow_PlanJointName = ? WHERE cpjow_PlanJointName = ? AND cpjow_SceneID = ?";
const char *const kRenameWall = "UPDATE CPlanJointName SET cpjn_SceneName = ? WHERE cpjn_SceneIndex = ?";

} // namespace ctreewidgetjointplan_edit
} // namespace

// ---- Overwrite ----------------------------------------------------------------

void CTreeWidgetJointPlan::sl_SaveProject()
{
    QTreeWidgetItem *item = currentItem();
    if (!mayEditPlans() || !item || item->text(0).isEmpty())
        return;
    const QString name = item->text(0);
    const int wall = ctreewidgetjointplan_edit::currentWall();
    CPlanJointMgr *plans = currentWallPlans();
    if (ctreewidgetjointplan_edit::wallDisplayName(wall).isEmpty() || !plans || !plans->getPlan(name))
        return;

    // The wall is captured and the bar run before the transaction opens: the
    // bar lets events run, and a device report that writes the project
    // meanwhile would end a transaction left open around it. The new capture
    // stays out of the registry until the file holds it.
    std::unique_ptr<CPlanJoint> plan(captureCurrentWall());
    auto *progress = new CDlgProgress(this);
    progress->setModal(true);
    progress->show();
    emit progress->si_SetTotalProgressValue(ctreewidgetjointplan_edit::kOverwriteSteps);
    for (int step = 0; step < ctreewidgetjointplan_edit::kOverwriteSteps - 1; ++step)
        emit progress->si_SetProgressValue(step);

    // The plan may have gone while the bar ran.
    const bool planKept = currentWallPlans() == plans && plans->getPlan(name);
    const QString error = planKept ? replacePlanRows(name, wall, plan.get()) : QString();
    if (planKept && error.isEmpty())
        emit progress->si_SetProgressValue(ctreewidgetjointplan_edit::kOverwriteSteps - 1);
    progress->close();
    delete progress;
    if (!planKept || !error.isEmpty()) {
        if (plan)
            plan->removeAllWindows();
        if (!error.isEmpty())
            tell(tr("Warning"), error);
        return;
    }
    putPlan(plans, name, plan.release());
}

// No event runs while the transaction is open.
QString CTreeWidgetJointPlan::replacePlanRows(const QString &name, int wall, const CPlanJoint *plan)
{
    QString error;
    const auto fail = [&error](const char *code) {
        error = QLatin1String(code);
        return false;
    };
    const bool committed = runProjectTransaction(g_strProjectFile, [&](QSqlQuery &query) {
        if (!ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kDeletePlanRows, {name, wall}))
            return fail("ERROR:0x0001");
        if (!ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kDeleteDirectConnect, {name}))
            return fail("ERROR:0x0002");
        if (!ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kDeleteDirectConnectProperty, {name}))
            return fail("ERROR:0x0003");
        if (!plan)
            return fail("ERROR:0x0004");
        if (!insertPlanRows(query, name, *plan))
            return fail("ERROR:0x0005");
        return true;
    });
    if (!committed && error.isEmpty())
        error = QStringLiteral("ERROR:0x0005");   // the commit itself failed
    return error;
}

// ---- Delete --------------------------------------------------------------------

void CTreeWidgetJointPlan::sl_DelProject()
{
    QTreeWidgetItem *current = currentItem();
    if (!mayEditPlans() || !current || current->text(0).isEmpty() || !g_pPlanMgr)
        return;
    const QString name = current->text(0);
    // The wall shown when it has the plan, else the first wall that has it.
    int wall = 0;
    const CPlanJointMgr *shown = currentWallPlans();
    if (shown && shown->names.contains(name)) {
        wall = ctreewidgetjointplan_edit::currentWall();
    } else {
        for (int w = 1; w <= ctreewidgetjointplan_edit::kWallCount && !wall; ++w) {
            const CPlanJointMgr *plans = g_pPlanMgr->jointPlanMgrByWall.value(w);
            if (plans && plans->names.contains(name))
                wall = w;
        }
    }
    if (!wall || ctreewidgetjointplan_edit::wallDisplayName(wall).isEmpty())
        return;

    const bool committed = runProjectTransaction(g_strProjectFile, [&](QSqlQuery &query) {
        return ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kDeleteNameRow, {name, wall}) && ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kDeletePlanRows, {name, wall})
               && ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kDeleteDirectConnect, {name}) && ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kDeleteDirectConnectProperty, {name});
    });
    if (!committed)
        return;
    CPlanJointMgr *plans = g_pPlanMgr->jointPlanMgrByWall.value(wall);
    plans->names.removeAll(name);
    g_pPlanMgr->jointPlanNames.removeOne(name);
    plans->deletePlan(name);
    // The item of that wall's plan: the current one when it is that wall's.
    QTreeWidgetItem *item = current->data(0, Qt::UserRole).toInt() == wall ? current : wallItem(wall, name);
    delete item;
}

// ---- Rename --------------------------------------------------------------------

void CTreeWidgetJointPlan::sl_ReName()
{
    QTreeWidgetItem *item = currentItem();
    if (!mayEditPlans() || !item || !g_pPlanMgr)
        return;
    const QString oldName = item->text(0);
    QString newName;
    {
        CDlgJointPlanReName dialog(this);
        dialog.setName(oldName);
        dialog.exec();
        newName = dialog.newName();
    }
    if (newName.isEmpty())
        return;
    const int wall = ctreewidgetjointplan_edit::currentWall();
    CPlanJointMgr *plans = currentWallPlans();
    CPlanJoint *plan = plans ? plans->getPlan(oldName) : nullptr;
    if (!plan)
        return;

    const bool committed = runProjectTransaction(g_strProjectFile, [&](QSqlQuery &query) {
        return ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kRenameNameRow, {newName, oldName, wall})
               && ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kRenamePlanRows, {newName, oldName, wall});
    });
    if (!committed) {
        tell(tr("Error"), tr("Profile Name: %1 Rename failed!").arg(oldName));
        return;
    }
    plans->removePlan(oldName);
    plans->setPlan(newName, plan);
    const int at = plans->names.indexOf(oldName);
    if (at >= 0)
        plans->names[at] = newName;
    const int listed = g_pPlanMgr->jointPlanNames.indexOf(oldName);
    if (listed >= 0)
        g_pPlanMgr->jointPlanNames[listed] = newName;
    if (QTreeWidgetItem *own = item->data(0, Qt::UserRole).toInt() == wall ? item : wallItem(wall, oldName))
        own->setText(0, newName);
}

// ---- Wall name -------------------------------------------------------------------

void CTreeWidgetJointPlan::renameWall(int wall, const QString &name)
{
    if (wall <= 0 || name.isEmpty() || !g_pPlanMgr || wall > g_pPlanMgr->wallNames.size())
        return;
    if (g_pPlanMgr->wallNames.at(wall - 1).isEmpty() || !g_pPlanMgr->jointPlanMgrByWall.value(wall))
        return;
    const bool committed = runProjectTransaction(
        g_strProjectFile, [&](QSqlQuery &query) { return ctreewidgetjointplan_edit::run(query, ctreewidgetjointplan_edit::kRenameWall, {name, wall}); });
    if (committed)
        g_pPlanMgr->wallNames[wall - 1] = name;
}
