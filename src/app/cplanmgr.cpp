/*
 * Keeps matrix plans by tree item and splice-plan managers by wall, and tears them down. Deleting
 * a matrix plan first unbinds it from every item, then deletes its output records, its group data
 * and its group items. Each delete-all or clear call shares one private body, which reports to the
 * project-open dialog only when it is given one.
 */
#include "app/cplanmgr.h"

#include "app/cdlgopenpjtprogress.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmatrix.h"
#include "app/recordbinding.h"

#include <QSet>
#include <QTreeWidgetItem>

CPlanMgr::CPlanMgr(QObject *parent)
    : QObject(parent)
{
}

QString CPlanMgr::defaultWallName(int wall)
{
    return tr("Wall%1").arg(wall);
}

CPlanMatrix *CPlanMgr::getPlanMatrix(QTreeWidgetItem *item) const
{
    return RecordBinding::find(planByItem, item);
}

CPlanMatrix *CPlanMgr::setPlanMatrix(QTreeWidgetItem *item, CPlanMatrix *plan)
{
    return RecordBinding::bind(planByItem, item, plan);
}

void CPlanMgr::copyPlanMatrix(QTreeWidgetItem *target, QTreeWidgetItem *source)
{
    if (!target || !source)
        return;
    // A source without a plan binds target to null, so getPlanMatrix(target) gives null
    // afterwards.
    planByItem.insert(target, planByItem.value(source, nullptr));
}

void CPlanMgr::removeMatrixPlanItem(QTreeWidgetItem *item)
{
    if (item)
        planItems.removeAll(item);
}

void CPlanMgr::deleteMatrixPlan(QTreeWidgetItem *item)
{
    if (!item)
        return;
    CPlanMatrix *plan = planByItem.take(item);
    if (!plan)
        return;
    // While the plan tree moves plans, two items may briefly share one plan:
    // no item may keep a plan that is deleted here.
    for (auto it = planByItem.begin(); it != planByItem.end();) {
        if (it.value() == plan)
            it = planByItem.erase(it);
        else
            ++it;
    }

    // Only ports listed in ports lose their record here; a record bound to an unlisted port is
    // left for the plan's destructor.
    for (int port : qAsConst(plan->ports))
        plan->deleteOutput(port);
    plan->ports.clear();

    const QList<QTreeWidgetItem *> groupItems = plan->groupItems;
    plan->groupItems.clear();
    QSet<QTreeWidgetItem *> deletedGroupItems;
    for (QTreeWidgetItem *groupItem : groupItems) {
        // A repeated or null group item is skipped; its data goes through deleteGroup before the
        // item itself is deleted.
        if (!groupItem || deletedGroupItems.contains(groupItem))
            continue;
        deletedGroupItems.insert(groupItem);
        plan->deleteGroup(groupItem);
        delete groupItem;
    }

    delete plan;
}

void CPlanMgr::deleteAllMatrixPlans()
{
    deleteAllMatrixPlans(nullptr);
}

void CPlanMgr::deleteAllMatrixPlansWithProgress(CDlgOpenPjtProgress *dialog)
{
    deleteAllMatrixPlans(dialog);
}

void CPlanMgr::deleteAllMatrixPlans(CDlgOpenPjtProgress *dialog)
{
    // Works on a copy, since planItems loses each item as it goes.
    const QList<QTreeWidgetItem *> items = planItems;
    if (dialog) {
        if (items.isEmpty()) {
            emit dialog->si_OneProgressRange(1);
            emit dialog->si_OneProgressValue(1);
        } else {
            emit dialog->si_OneProgressRange(items.size());
            emit dialog->si_OneProgressValue(0);
        }
    }
    // An item listed twice is deleted once.
    QSet<QTreeWidgetItem *> deletedItems;
    int deleted = 0;
    for (QTreeWidgetItem *item : items) {
        if (item && !deletedItems.contains(item)) {
            deletedItems.insert(item);
            deleteMatrixPlan(item);
            planItems.removeAll(item);
            delete item;
        }
        // Every entry, including nulls and repeats, advances the bar, so the last value equals the
        // range.
        if (dialog)
            emit dialog->si_OneProgressValue(++deleted);
    }
}

void CPlanMgr::deleteJointPlanMgr(int wall)
{
    CPlanJointMgr *mgr = jointPlanMgrByWall.take(wall);
    if (!mgr)
        return;
    mgr->deleteAllPlans();
    delete mgr;
}

void CPlanMgr::clearJointPlans()
{
    clearJointPlans(nullptr);
}

void CPlanMgr::clearJointPlansWithProgress(CDlgOpenPjtProgress *dialog)
{
    clearJointPlans(dialog);
}

void CPlanMgr::clearJointPlans(CDlgOpenPjtProgress *dialog)
{
    // Empty names are skipped and not counted: ["A", "", "B"] gives range 3 but a final value of
    // 2.
    const QStringList names = wallNames;
    if (dialog) {
        emit dialog->si_OneProgressRange(names.size());
        emit dialog->si_OneProgressValue(0);
    }
    int removed = 0;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        wallNames.removeAll(name);
        if (dialog)
            emit dialog->si_OneProgressValue(++removed);
    }

    // The managers leave the registry for good: project open loads new ones.
    const QList<CPlanJointMgr *> managers = jointPlanMgrByWall.values();
    jointPlanMgrByWall.clear();
    RecordBinding::deleteEachOnce(managers);
}
