#include "plans/ctreewidgetplan.h"

CTreeWidgetPlan::CTreeWidgetPlan(QWidget *parent) : QTreeWidget(parent)
{
    initTree();
}

QTreeWidgetItem *CTreeWidgetPlan::getCurrentItem() const
{
    return currentItem();
}
