/*
 * Sets up the splice-plan tree and its wall-aware item helpers. Each top-level item carries its
 * wall number under Qt::UserRole. The helpers take the current wall from g_pAppStatus, or wall 1
 * without it, to decide which items show and which belong to a wall.
 */
#include "plans/ctreewidgetjointplan.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"

#include <QHeaderView>

const char *const CTreeWidgetJointPlan::kNameFormat = "QString/CTreeWidgetJointPlan-name";

CTreeWidgetJointPlan::CTreeWidgetJointPlan(QWidget *parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setHeaderHidden(true);
    setIconSize(QSize(67, 13));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setStyleSheet(QStringLiteral("QTreeWidget::item{ margin: 2px 0px; padding: 0px; height: 20px;}"));
    setupTree();
    // Emitting the signal runs sl_DelProject with its permission and wall checks.
    connect(this, &CTreeWidgetJointPlan::si_DelTreeWidgetSeclctItem, this, &CTreeWidgetJointPlan::sl_DelProject);
}

bool CTreeWidgetJointPlan::mayEditPlans() const
{
    // Without the main widget the level counts as 0, so editing is refused.
    const int level = g_pWidget ? g_pWidget->getUserLevel() : 0;
    return level >= 2 && g_pAppStatus && g_pAppStatus->jointPlanRight;
}

QTreeWidgetItem *CTreeWidgetJointPlan::newPlanItem(const QString &name, int wall)
{
    auto *item = new QTreeWidgetItem(this, QStringList(name));
    item->setData(0, Qt::UserRole, wall);
    // For example, with wall 3 current, an item for wall 1 is created hidden.
    item->setHidden(wall != (g_pAppStatus ? g_pAppStatus->currentWall : 1));
    return item;
}

QTreeWidgetItem *CTreeWidgetJointPlan::wallItem(int wall, const QString &name) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        // The first item matching both wall and name wins; the same name on another wall does not
        // match.
        if (item->data(0, Qt::UserRole).toInt() == wall && item->text(0) == name)
            return item;
    }
    return nullptr;
}

QList<QTreeWidgetItem *> CTreeWidgetJointPlan::currentWallItems() const
{
    const int wall = g_pAppStatus ? g_pAppStatus->currentWall : 1;
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->data(0, Qt::UserRole).toInt() == wall)
            items << topLevelItem(i);
    }
    return items;
}
