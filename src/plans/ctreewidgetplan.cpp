/*
 * Sets the tree up first, then fills it with the current project's plans.
 */
#include "plans/ctreewidgetplan.h"

CTreeWidgetPlan::CTreeWidgetPlan(QWidget *parent) : QTreeWidget(parent)
{
    initTree();
    loadPlansOfCurrentProject();
}

QTreeWidgetItem *CTreeWidgetPlan::getCurrentItem() const
{
    return currentItem();
}
