#include "plans/ctreewidgetplan.h"

CTreeWidgetPlan::CTreeWidgetPlan(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}
