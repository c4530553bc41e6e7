#include "plans/ctreewidgetmatrixplandev.h"

CTreeWidgetMatrixPlanDev::CTreeWidgetMatrixPlanDev(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void CTreeWidgetMatrixPlanDev::initItems()
{
    clear();
    for (int row = 0; row < kSlotCount; ++row) {
        auto *item = new QTreeWidgetItem(this, QStringList(tr("Matrix plan") + QString::number(row)));
        item->setData(0, kSavedRole, false);
    }
}
