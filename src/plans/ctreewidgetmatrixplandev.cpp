#include "plans/ctreewidgetmatrixplandev.h"

CTreeWidgetMatrixPlanDev::CTreeWidgetMatrixPlanDev(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}
