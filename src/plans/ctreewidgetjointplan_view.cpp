// The splice-plan tree as the operator uses it: the items of the current
// wall, the menu and keys, recall by double click, reordering by drag and
// drop, saving the wall as a new plan and exporting a plan's instructions.

#include "plans/ctreewidgetjointplan.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "app/startfolder.h"
#include "mainwindow/widget.h"
#include "plans/cdlgsavejointplan.h"
#include "wall/carrangeview.h"

#include <QContextMenuEvent>
#include <QDataStream>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QSqlQuery>

namespace {
namespace ctreewidgetjointplan_view {

// Without application status, wall 1 is taken, the same rule the store file uses, so the tree and
// the plans it shows agree on the wall.
int currentWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

// Opaque black text and weight 50, the normal weight in Qt 5; findPlanItem puts every item back to
// these, undoing any colour or weight set on it before.
const QColor kPlainText(0, 0, 0, 255);
constexpr int kPlainWeight = 50;

} // namespace ctreewidgetjointplan_view
} // namespace

// ---- Items -----------------------------------------------------------------------

void CTreeWidgetJointPlan::rebuildItems()
{
    // Items are made for every wall's plans and those of other walls are only hidden, so a change
    // of wall needs just filterByCurrentWall, not a rebuild.
    clear();
    if (g_pPlanMgr) {
        for (auto it = g_pPlanMgr->jointPlanMgrByWall.cbegin(); it != g_pPlanMgr->jointPlanMgrByWall.cend();
             ++it) {
            // A wall with a null manager, and any empty name, gives no item.
            if (!it.value())
                continue;
            for (const QString &name : qAsConst(it.value()->names)) {
                if (!name.isEmpty())
                    newPlanItem(name, it.key());
            }
        }
    }
    filterByCurrentWall();
}

void CTreeWidgetJointPlan::filterByCurrentWall()
{
    const int wall = ctreewidgetjointplan_view::currentWall();
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = topLevelItem(i);
        // The item's wall is read from its UserRole data; an item without that data reads 0 and so
        // is hidden on walls 1 and up.
        item->setHidden(item->data(0, Qt::UserRole).toInt() != wall);
    }
}

QTreeWidgetItem *CTreeWidgetJointPlan::getCurrentItem() const
{
    return currentItem();
}

QTreeWidgetItem *CTreeWidgetJointPlan::findPlanItem(const QString &name)
{
    // Every item is reset to plain text first, whether or not it matches.
    QFont plain = font();
    plain.setWeight(ctreewidgetjointplan_view::kPlainWeight);
    QTreeWidgetItem *first = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        item->setForeground(0, ctreewidgetjointplan_view::kPlainText);
        item->setFont(0, plain);
        if (!first && item->text(0) == name)
            first = item;
    }
    // The current wall's item with that name wins; otherwise the first item in tree order with
    // that name, on any wall. For example, with "A" on walls 1 and 2 and wall 2 current, wall 2's
    // item is returned.
    QTreeWidgetItem *own = wallItem(ctreewidgetjointplan_view::currentWall(), name);
    return own ? own : first;
}

// ---- Menu, keys and recall ------------------------------------------------------

void CTreeWidgetJointPlan::contextMenuEvent(QContextMenuEvent *event)
{
    if (itemAt(event->pos())) {
        QMenu menu(this);
        // Without the right, the entries are still shown but all are disabled.
        const bool allowed = mayEditPlans();
        const struct
        {
            const char *text;
            void (CTreeWidgetJointPlan::*slot)();
            bool separatorBefore;
        } entries[] = {
            {QT_TR_NOOP("Rename(F2)"), &CTreeWidgetJointPlan::sl_ReName, false},
            {QT_TR_NOOP("Save Plan"), &CTreeWidgetJointPlan::sl_SaveProject, false},
            {QT_TR_NOOP("Delete"), &CTreeWidgetJointPlan::sl_DelProject, false},
            {QT_TR_NOOP("Export Plan Command"), &CTreeWidgetJointPlan::sl_ExportPlanOrder, true},
        };
        for (const auto &entry : entries) {
            if (entry.separatorBefore)
                menu.addSeparator();
            // The texts are marked with QT_TR_NOOP and translated only here, when the menu is
            // built.
            QAction *action = menu.addAction(tr(entry.text));
            action->setEnabled(allowed);
            connect(action, &QAction::triggered, this, entry.slot);
        }
        menu.exec(event->globalPos());
    }
    // The event is passed on whether or not a menu was shown.
    QAbstractScrollArea::contextMenuEvent(event);
}

void CTreeWidgetJointPlan::keyPressEvent(QKeyEvent *event)
{
    if (mayEditPlans()) {
        // Delete only emits the signal, and whoever receives it does the deleting; either key
        // still reaches the base handler, so navigation keeps working.
        if (event->key() == Qt::Key_Delete)
            emit si_DelTreeWidgetSeclctItem();
        else if (event->key() == Qt::Key_F2)
            sl_ReName();
    }
    QTreeWidget::keyPressEvent(event);
}

void CTreeWidgetJointPlan::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on empty space, or without the right, does nothing, not even the base
    // handling.
    if (!itemAt(event->pos()) || !mayEditPlans())
        return;
    // The recall acts on the selected plan, which the first click of the double click has made
    // current.
    if (g_pWidget)
        g_pWidget->getJointView()->recallSelectedJointPlan();
    if (g_pProjectModified)
        g_pProjectModified->wallsModified = true;
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CTreeWidgetJointPlan::mouseMoveEvent(QMouseEvent *event)
{
    QTreeWidget::mouseMoveEvent(event);
}

// ---- Reordering -----------------------------------------------------------------

QMimeData *CTreeWidgetJointPlan::mimeData(const QList<QTreeWidgetItem *> items) const
{
    Q_UNUSED(items)
    const int level = g_pWidget ? g_pWidget->getUserLevel() : 0;
    // The items passed in are ignored and only the current item's name travels. Below user level 2
    // null is returned, and no drag starts.
    if (level < 2 || !currentItem())
        return nullptr;
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << currentItem()->text(0);
    auto *data = new QMimeData;
    data->setData(QLatin1String(kNameFormat), payload);
    return data;
}

void CTreeWidgetJointPlan::dragEnterEvent(QDragEnterEvent *event)
{
    if (itemAt(event->pos()))
        event->accept();
    else
        event->ignore();
}

void CTreeWidgetJointPlan::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->pos());
    // A drop is only offered over another item, and only for this widget's name format.
    if (target && target != currentItem() && event->mimeData()->hasFormat(QLatin1String(kNameFormat)))
        event->accept();
    else
        event->ignore();
}

void CTreeWidgetJointPlan::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->pos());
    if (!target) {
        event->ignore();
        return;
    }
    // A drop with another format is still accepted, but nothing changes.
    if (event->mimeData()->hasFormat(QLatin1String(kNameFormat)))
        reorderOnto(target);
    // Items never move: the drag's source must not remove the dragged item
    // as it would after a move.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void CTreeWidgetJointPlan::reorderOnto(QTreeWidgetItem *target)
{
    CPlanJointMgr *plans = currentWallPlans();
    QTreeWidgetItem *dragged = currentItem();
    if (!plans || plans->names.isEmpty() || !dragged || target == dragged)
        return;
    QStringList names = plans->names;
    const QString moved = dragged->text(0);
    const int from = names.indexOf(moved);
    const int to = names.indexOf(target->text(0));
    if (from < 0 || to < 0 || !plans->getPlan(moved))
        return;
    // Only the current wall's name order changes. With names A, B, C, D and A dropped on C, from
    // is 0 and to is 2, giving B, C, A, D.
    names.move(from, to);
    plans->names = names;
    if (g_pProjectModified)
        g_pProjectModified->jointPlansModified = true;
    // The wall's items read the names in their new order; items do not move.
    const QList<QTreeWidgetItem *> items = currentWallItems();
    QStringList shown;
    for (const QString &name : names) {
        if (!name.isEmpty())
            shown << name;
    }
    // Item i takes the i-th non-empty name; empty names in the list are skipped, so indices in
    // names and in shown can differ.
    for (int i = 0; i < items.size() && i < shown.size(); ++i)
        items.at(i)->setText(0, shown.at(i));
    // value() gives null for an index out of range, and then the current item stays as it is.
    if (QTreeWidgetItem *now = items.value(shown.indexOf(moved)))
        setCurrentItem(now);
}

// ---- Saving a new plan ----------------------------------------------------------

void CTreeWidgetJointPlan::saveNewPlan()
{
    if (!mayEditPlans()) {
        tell(tr("Warning"), tr("Saving splice plans needs an advanced user or an administrator with the "
                               "splice plan right."));
        return;
    }
    CDlgSaveJointPlan dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.planName();
    // The write is tried even when the capture failed; writeNewPlanRows then finds no plan and
    // returns false.
    const bool captured = buildNewPlan(name);
    const bool written = runProjectTransaction(
        g_strProjectFile, [&](QSqlQuery &query) { return writeNewPlanRows(query, name); });
    if (captured && written) {
        // The name joins the project-wide list only when both steps succeed.
        if (g_pPlanMgr)
            g_pPlanMgr->jointPlanNames << name;
        return;
    }
    // Nothing of the plan stays: the file has none of its rows.
    const int wall = ctreewidgetjointplan_view::currentWall();
    // On failure the name, the plan and the item are all removed again. deleting a null item does
    // nothing.
    if (CPlanJointMgr *plans = currentWallPlans()) {
        plans->names.removeAll(name);
        plans->deletePlan(name);
    }
    delete wallItem(wall, name);
    // The digits after 0x are the capture result, then the write result. A capture that worked
    // with a write that failed shows 0x10.
    tell(tr("Error"), tr("Profile Name: %1 Save failed!0x%2%3").arg(name).arg(int(captured)).arg(int(written)));
}

void CTreeWidgetJointPlan::tell(const QString &title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), this);
    box.exec();
}

// ---- Export ----------------------------------------------------------------------

void CTreeWidgetJointPlan::sl_ExportPlanOrder()
{
    if (!mayEditPlans())
        return;
    // The path is kept between exports, so the dialog opens where the last one was chosen. A
    // cancel empties it, and the next export starts from the default on the desktop or home
    // folder.
    if (exportPath.isEmpty())
        exportPath = StartFolder::desktopOrHome() + tr("/JointPlanOrder");
    exportPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The file is appended to, never replaced: no question about an existing one.
    exportPath = QFileDialog::getSaveFileName(this, tr("Export splice plan instruction"), exportPath,
                                              tr("TXT(*.txt)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (exportPath.isEmpty())
        return;
    // With no main widget nothing is written, and the warning is shown.
    const bool written = g_pWidget && g_pWidget->getJointView()->exportJointPlanCommands(exportPath);
    if (written)
        tell(tr("Information"), tr("Splice plan instruction export succeed!"));
    else
        tell(tr("Warning"), tr("Splice plan instruction export failure!"));
}
