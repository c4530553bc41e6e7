// The matrix-plan tree's edits of the plans: a new plan from the matrix,
// overwrite, delete and rename of the current plan, and copy and paste.
// (Not yet: each edit does nothing.)

#include "plans/ctreewidgetplan.h"

void CTreeWidgetPlan::saveNewPlan() {}
bool CTreeWidgetPlan::createPlanFromMatrix(const QString &) { return false; }
bool CTreeWidgetPlan::copyPlan(QTreeWidgetItem *) { return false; }
bool CTreeWidgetPlan::pastePlan() { return false; }
bool CTreeWidgetPlan::addPlanFromCopyBuffer(const QString &) { return false; }
void CTreeWidgetPlan::sl_ReName() {}
void CTreeWidgetPlan::sl_SaveProject() {}
void CTreeWidgetPlan::sl_DelProject() {}
void CTreeWidgetPlan::sl_Copy() {}
void CTreeWidgetPlan::sl_Past() {}
bool CTreeWidgetPlan::refusedWhilePolling() { return false; }
void CTreeWidgetPlan::tell(const QString &, const QString &) {}
