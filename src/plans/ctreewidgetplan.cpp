#include "plans/ctreewidgetplan.h"

CTreeWidgetPlan::CTreeWidgetPlan(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    connect(this, &CTreeWidgetPlan::si_CenterTreeItem, this, [this](QTreeWidgetItem *item) {
        if (item && item->treeWidget() == this)
            scrollToItem(item, QAbstractItemView::PositionAtCenter);
    });
    loadPlansOfCurrentProject();
}

QTreeWidgetItem *CTreeWidgetPlan::getCurrentItem() const
{
    return currentItem();
}
