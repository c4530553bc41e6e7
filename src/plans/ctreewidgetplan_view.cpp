// The matrix-plan tree as a widget: its settings, the context menu and keys
// of the plan operations, the recall by double click, the reordering by drag
// and drop, the plan preview mode and the colours of a running poll.

#include "plans/ctreewidgetplan.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "matrix/ctreewidgetgroup.h"
#include "plans/cdlgpoll.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDataStream>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>

namespace {
namespace ctreewidgetplan_view {

// Only drags started by this tree carry this format, because mimeData writes it and dragMoveEvent
// requires it. Drags from anywhere else are refused.
const QString kPlanMimeType = QStringLiteral("QString/CTreeWidgetPlan-name");
// The look of the plan the running poll showed last (the matrix view paints it).
const QColor kRecalledPlanColor(5, 91, 235);

// The resting colour of a plan item: blue in plan preview mode, black otherwise, and black when
// there is no application state.
QColor previewModeColour()
{
    return g_pAppStatus && g_pAppStatus->planPreviewMode ? QColor(Qt::blue) : QColor(Qt::black);
}

// A default font with normal weight, so an item whose poll mark changes is drawn in the plain font
// again.
QFont normalItemFont()
{
    QFont font;
    font.setWeight(QFont::Normal);
    return font;
}

bool pollRunning()
{
    // False when there is no main widget or no poll dialog.
    const CDlgPoll *poll = g_pWidget ? g_pWidget->getPollDialog() : nullptr;
    return poll && poll->isRunning();
}

// Steps a running poll: 1 and 3 forward, 2 back. True when
// the poll took the step.
bool stepPoll(int code)
{
    if (!pollRunning())
        return false;
    // The code goes to the poll dialog's signal unchanged. Without a running poll the function
    // returns false, so the key event is not accepted here.
    emit g_pWidget->getPollDialog()->si_sliderRegularRoundTour(code);
    return true;
}

} // namespace ctreewidgetplan_view
} // namespace

void CTreeWidgetPlan::initTree()
{
    // The plan preview mode of the last run.
    if (g_pAppStatus)
        g_pAppStatus->planPreviewMode = openConfig()->value(ConfigKey::MatrixPlanMode, false).toBool();

    setDragEnabled(true);
    setAcceptDrops(true);
    // InternalMove lets Qt start drags inside the tree. dropEvent keeps the rows where they are
    // and moves only names and plans.
    setDragDropMode(QAbstractItemView::InternalMove);
    setHeaderHidden(true);
    setIconSize(QSize(67, 13));
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setAutoScroll(true);
    setStyleSheet(QStringLiteral("QTreeWidget::item{ margin: 2px 0px; padding: 0px; height: 20px;}"));
    connect(this, &CTreeWidgetPlan::si_CenterTreeItem, this, &CTreeWidgetPlan::sl_CenterTreeItem);
    // The Delete key emits this signal, which leads to the same slot as the menu's Delete entry.
    connect(this, &CTreeWidgetPlan::si_DelTreeWidgetSeclctItem, this, &CTreeWidgetPlan::sl_DelProject);
}

bool CTreeWidgetPlan::mayEditPlans()
{
    // Editing needs a user level of 2 or more and the matrix-plan right, and is refused when
    // either global is missing. The menu, the edit keys, the double click and the start of a drag
    // all check this.
    return g_pWidget && g_pWidget->getUserLevel() >= 2 && g_pAppStatus && g_pAppStatus->matrixPlanRight;
}

// ---- Menu and keys ------------------------------------------------------------------

void CTreeWidgetPlan::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click on empty space shows no menu at all.
    if (!itemAt(event->pos()))
        return;
    QMenu menu;
    QList<QAction *> entries;
    entries << menu.addAction(tr("Rename(F2)"), this, &CTreeWidgetPlan::sl_ReName);
    entries << menu.addAction(tr("Save plan"), this, &CTreeWidgetPlan::sl_SaveProject);
    entries << menu.addAction(tr("Delete(D)"), this, &CTreeWidgetPlan::sl_DelProject);
    // The check mark shows the current mode, and toggled passes the new state to sl_PlanPreview.
    QAction *preview = menu.addAction(tr("Open signal preSwitch"));
    preview->setCheckable(true);
    preview->setChecked(g_pAppStatus && g_pAppStatus->planPreviewMode);
    connect(preview, &QAction::toggled, this, &CTreeWidgetPlan::sl_PlanPreview);
    entries << preview;
    menu.addSeparator();
    entries << menu.addAction(tr("Copy(C)"), this, &CTreeWidgetPlan::sl_Copy);
    entries << menu.addAction(tr("Paste(P)"), this, &CTreeWidgetPlan::sl_Past);
    // Without the right the menu still opens, but every entry, the preview toggle included, is
    // disabled.
    const bool enabled = mayEditPlans();
    for (QAction *entry : qAsConst(entries))
        entry->setEnabled(enabled);
    menu.exec(QCursor::pos());
    QTreeWidget::contextMenuEvent(event);
}

void CTreeWidgetPlan::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The modifiers must be exactly Control, so Ctrl+Shift+C neither copies nor pastes.
    const bool ctrlOnly = event->modifiers() == Qt::ControlModifier;
    bool stepped = false;
    if (key == Qt::Key_Delete) {
        if (mayEditPlans())
            emit si_DelTreeWidgetSeclctItem();
    } else if (key == Qt::Key_C && ctrlOnly) {
        if (mayEditPlans())
            sl_Copy();
    } else if (key == Qt::Key_V && ctrlOnly) {
        // Ctrl+V calls pastePlan, not the menu's sl_Past.
        if (mayEditPlans())
            pastePlan();
    } else if (key == Qt::Key_F2) {
        if (mayEditPlans())
            sl_ReName();
    } else if (key == Qt::Key_Space) {
        // Space and the right and down arrows step forward (codes 3 and 1); the left and up arrows
        // step back (code 2).
        stepped = ctreewidgetplan_view::stepPoll(3);
    } else if (key == Qt::Key_Left || key == Qt::Key_Up) {
        stepped = ctreewidgetplan_view::stepPoll(2);
    } else if (key == Qt::Key_Right || key == Qt::Key_Down) {
        stepped = ctreewidgetplan_view::stepPoll(1);
    }
    // The arrows also move the current item.
    QTreeWidget::keyPressEvent(event);
    // An arrow that moves no item is passed on to the main window, which
    // would step the poll a second time.
    if (stepped)
        event->accept();
}

// ---- Recall -------------------------------------------------------------------------

// Also while a poll runs.
void CTreeWidgetPlan::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->pos());
    // Without an item under the cursor or without the right, the event is dropped, including the
    // base handling.
    if (!item || !mayEditPlans())
        return;
    // The clicked item becomes current, and in single selection it is also selected, before the
    // scene recalls the selected plan.
    setCurrentItem(item);
    if (CMainView *view = g_pWidget->getMainView()) {
        if (CSceneMatrix *scene = view->getScene())
            scene->recallSelectedMatrixPlan();
    }
    if (CTreeWidgetGroup *groups = g_pWidget->getGroupTree()) {
        // With global groups in use, the group colours are applied to the matrix; otherwise the
        // group tree loads the groups of the plan just recalled.
        if (g_pAppStatus->globalGroupUse)
            groups->applyGroupColorsToMatrix();
        else
            groups->loadGroupsOfCurrentPlan();
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

// ---- Reordering ---------------------------------------------------------------------

// The payload is never read back: the drop works on the current item.
QMimeData *CTreeWidgetPlan::mimeData(const QList<QTreeWidgetItem *> items) const
{
    Q_UNUSED(items)
    if (!mayEditPlans())
        return nullptr;
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // With no current item the payload stays empty but still carries the format, so the drag can
    // go ahead.
    if (const QTreeWidgetItem *item = currentItem())
        stream << item->text(0);
    auto *data = new QMimeData;
    data->setData(ctreewidgetplan_view::kPlanMimeType, payload);
    return data;
}

void CTreeWidgetPlan::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is accepted only over an item, so moves over empty space get no drop indicator.
    if (itemAt(event->pos()))
        event->accept();
    else
        event->ignore();
}

void CTreeWidgetPlan::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->pos());
    // The dragged plan itself is refused as a target, as is data without the tree's format.
    if (target && target != currentItem() && event->mimeData()->hasFormat(ctreewidgetplan_view::kPlanMimeType))
        event->accept();
    else
        event->ignore();
}

void CTreeWidgetPlan::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->pos());
    if (!target) {
        event->ignore();
        return;
    }
    // Dropping on the current item changes nothing.
    if (target != currentItem())
        movePlanTo(target);
    // The rows stay where they are: the drag's source must not remove the
    // dragged row as it would after a move.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void CTreeWidgetPlan::movePlanTo(QTreeWidgetItem *target)
{
    // Items are never moved. Names and plans are shifted along the registry list, and the dragged
    // name and plan land on the target slot.
    QTreeWidgetItem *dragged = currentItem();
    if (!g_pPlanMgr || !dragged)
        return;
    QList<QTreeWidgetItem *> &items = g_pPlanMgr->planItems;
    const int from = items.indexOf(dragged);
    const int to = items.indexOf(target);
    CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(dragged);
    // An item missing from the registry, or one without a plan, leaves everything as it was.
    if (from < 0 || to < 0 || !plan)
        return;
    const QString name = dragged->text(0);
    // From A,B,C,D with from 0 and to 2, the names become B,C,A,D. Ascending k reads items[k+1]
    // before it is overwritten, and the plans are shifted by a second pass over the same range.
    if (from < to) {
        for (int k = from; k < to; ++k)
            items[k]->setText(0, items[k + 1]->text(0));
        for (int k = from + 1; k <= to; ++k)
            g_pPlanMgr->copyPlanMatrix(items[k - 1], items[k]);
    } else {
        // Backward example: from A,B,C,D with from 3 and to 1 the names become A,D,B,C. Descending
        // k reads items[k-1] before it is overwritten, and each name and plan move together.
        for (int k = from; k > to; --k) {
            items[k]->setText(0, items[k - 1]->text(0));
            g_pPlanMgr->copyPlanMatrix(items[k], items[k - 1]);
        }
    }
    items[to]->setText(0, name);
    // The plan taken before the shift is bound to the target slot, which now carries the dragged
    // name.
    g_pPlanMgr->setPlanMatrix(items[to], plan);
    // The name table is rewritten in the new order by the next project save.
    if (g_pProjectModified)
        g_pProjectModified->matrixPlansModified = true;
}

// ---- Plan preview mode and colours --------------------------------------------------

void CTreeWidgetPlan::sl_PlanPreview(bool flag)
{
    // The new mode is stored first, so the label, the scene repaint and the item colours that
    // follow all read it.
    if (g_pAppStatus)
        g_pAppStatus->planPreviewMode = flag;
    if (g_pWidget) {
        g_pWidget->updatePlanPreviewLabel();
        if (CMainView *view = g_pWidget->getMainView()) {
            if (CSceneMatrix *scene = view->getScene())
                scene->update();
        }
    }
    refreshPlanColours();
    const auto ini = openConfig();
    ini->setValue(ConfigKey::MatrixPlanMode, flag);
    // The config is written at once, so the mode survives a crash before exit.
    ini->sync();
}

void CTreeWidgetPlan::refreshPlanColours()
{
    if (!g_pPlanMgr)
        return;
    const QBrush colour(ctreewidgetplan_view::previewModeColour());
    // Every registry item is recoloured, so red poll marks and the recalled-plan colour are
    // replaced too.
    for (QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
        if (item)
            item->setForeground(0, colour);
    }
}

void CTreeWidgetPlan::markNextPolledPlan(const QString &previous, const QString &picked)
{
    if (!g_pPlanMgr)
        return;
    // Only the first item with each name is changed, and the loop stops once both have been
    // handled.
    bool previousMarked = false;
    bool pickedMarked = false;
    for (QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
        if (previousMarked && pickedMarked)
            break;
        if (!item)
            continue;
        // When previous and picked are the same name, the first such item takes the previous
        // branch, and picked is marked only if a second item has that name.
        if (!previousMarked && item->text(0) == previous) {
            // The plan the poll showed last keeps its mark.
            if (item->foreground(0).color() != ctreewidgetplan_view::kRecalledPlanColor) {
                item->setForeground(0, QBrush(ctreewidgetplan_view::previewModeColour()));
                item->setFont(0, ctreewidgetplan_view::normalItemFont());
            }
            previousMarked = true;
        } else if (!pickedMarked && item->text(0) == picked) {
            // The picked plan turns red and is scrolled to the middle of the view.
            item->setForeground(0, QBrush(Qt::red));
            item->setFont(0, ctreewidgetplan_view::normalItemFont());
            sl_CenterTreeItem(item);
            pickedMarked = true;
        }
    }
}

void CTreeWidgetPlan::sl_CenterTreeItem(QTreeWidgetItem *pItem)
{
    // Items of other trees, and null, are ignored.
    if (pItem && pItem->treeWidget() == this)
        scrollToItem(pItem, QAbstractItemView::PositionAtCenter);
}
