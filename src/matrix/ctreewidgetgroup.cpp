/*
 * Shows the output groups as top-level items of a tree, each registered in g_pSaveOutputGroup with
 * a record that holds its name, output ports and two colours. Outputs are found by port through
 * g_pDataMatrixOutputMgr, so a group can name ports that have no cell; a click selects and colours
 * the group's cells and offers to remove the group if any are missing. Removing a group resets its
 * outputs' colours, takes the item out of the store and then deletes it, and raises the project's
 * modified flags. The group tables of g_strProjectFile are read and written through
 * CGroupTableStore. Modal dialogs run the event loop, so after each one the item is looked up in
 * the store's list again before use.
 */
#include "matrix/ctreewidgetgroup.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlginputormessage.h"
#include "app/configkeys.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "matrix/cdlgglobalgroupsetting.h"
#include "matrix/cdlggrouprename.h"
#include "matrix/cgrouptablestore.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/csaveoutputgroup.h"
#include "matrix/cscenematrix.h"
#include "plans/ctreewidgetplan.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

const QColor CTreeWidgetGroup::kDefaultCurrentColor(199, 221, 235);
const QColor CTreeWidgetGroup::kDefaultPreviewColor(235, 245, 251);

namespace {
namespace ctreewidgetgroup {

// The cell and record of an output, when the matrix has both.
struct OutputCell
{
    CItemMatrix *cell = nullptr;
    CDataMatrixOutput *output = nullptr;
};

// Either pointer may be null independently of the other, so callers test the one they need.
OutputCell outputCell(int port)
{
    if (!g_pDataMatrixOutputMgr)
        return {};
    return {g_pDataMatrixOutputMgr->getItemByPort(port), g_pDataMatrixOutputMgr->getOutputByPort(port)};
}

// Neither colour is checked; callers pass a record that is known to exist.
void setColors(CDataMatrixOutput *output, const QColor &current, const QColor &preview)
{
    output->currentColor = current;
    output->previewColor = preview;
}

// "1,2,...": every 20th port is followed by a line break instead of ",".
QString portListText(const QList<int> &ports)
{
    // Every port gets a separator, so the text always ends with one: {3, 5} gives "3,5,", and 25
    // ports break the line after the 20th and end with ",".
    QString text;
    for (int i = 0; i < ports.size(); ++i)
        text += QString::number(ports.at(i)) + ((i + 1) % 20 == 0 ? QStringLiteral("\n") : QStringLiteral(","));
    return text;
}

CSceneMatrix *matrixScene()
{
    // Null without a main widget or a main view; the scene itself may still be null.
    if (!g_pWidget || !g_pWidget->getMainView())
        return nullptr;
    return g_pWidget->getMainView()->getScene();
}

} // namespace ctreewidgetgroup
} // namespace

CTreeWidgetGroup::CTreeWidgetGroup(QWidget *parent) : QTreeWidget(parent)
{
    // The groups are read from the current project file before the global-use setting, while the
    // tree is being built.
    initTree();
    // Without an app status the setting is not read at all; a missing key reads as false.
    if (g_pAppStatus)
        g_pAppStatus->globalGroupUse =
            openConfig()->value(ConfigKey::MatrixPlanGroupGlobalUse, false).toBool();
}

void CTreeWidgetGroup::initTree()
{
    setDragEnabled(true);
    setHeaderHidden(true);
    setIconSize(QSize(67, 13));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setStyleSheet(QStringLiteral("QTreeWidget::item{ margin: 2px 0px; padding: 0px; height: 20px;}"));
    loadFromDB();
}

int CTreeWidgetGroup::userLevel()
{
    // 0 without a main widget, which puts every level-2 action out of reach.
    return g_pWidget ? g_pWidget->getUserLevel() : 0;
}

void CTreeWidgetGroup::setGroupsModified()
{
    if (!g_pProjectModified)
        return;
    // Both flags are raised, so the next save writes the outputs as well as the groups.
    g_pProjectModified->groupsModified = true;
    g_pProjectModified->outputsModified = true;
}

void CTreeWidgetGroup::addGroup(const QString &name, const QList<int> &ports, const QColor &current,
                                const QColor &preview)
{
    // Without a store nothing is added, but the tree is still expanded and repainted.
    if (QTreeWidgetItem *item = makeGroup(name, ports, current, preview))
        addTopLevelItem(item);
    expandAll();
    viewport()->update();
}

QTreeWidgetItem *CTreeWidgetGroup::makeGroup(const QString &name, const QList<int> &ports, const QColor &current,
                                             const QColor &preview)
{
    if (!g_pSaveOutputGroup)
        return nullptr;
    auto *item = new QTreeWidgetItem(QStringList(name));
    // Appending here gives m_listGroupItem the order in which groups were made, and groupRows and
    // applyGroupColorsToMatrix follow that order.
    g_pSaveOutputGroup->m_listGroupItem.append(item);
    auto *record = new CSaveOutputGroupItemData;
    record->m_listOutPort = ports;
    record->m_colorCurrent = current;
    record->m_colorPreview = preview;
    record->m_strName = name;
    g_pSaveOutputGroup->setItemData(item, record);
    return item;
}

void CTreeWidgetGroup::removeGroupItem(QTreeWidgetItem *item)
{
    // The record is dropped and the list entry removed while the pointer is still valid; after the
    // delete the item must not be used again. Callers have already checked g_pSaveOutputGroup.
    g_pSaveOutputGroup->removeItemData(item);
    g_pSaveOutputGroup->m_listGroupItem.removeAll(item);
    delete item;
}

void CTreeWidgetGroup::deleteGroup(QTreeWidgetItem *item)
{
    if (!g_pSaveOutputGroup)
        return;
    const CSaveOutputGroupItemData *record = g_pSaveOutputGroup->getItemData(item);
    if (!record)
        return;
    for (int port : record->m_listOutPort) {
        const ctreewidgetgroup::OutputCell out = ctreewidgetgroup::outputCell(port);
        // Only ports that have both a cell and a record are reset; the others are skipped.
        if (out.cell && out.output) {
            ctreewidgetgroup::setColors(out.output, kDefaultCurrentColor, kDefaultPreviewColor);
            out.cell->update();
        }
    }
    removeGroupItem(item);
    setGroupsModified();
}

void CTreeWidgetGroup::clearGroups()
{
    if (!g_pSaveOutputGroup)
        return;
    // This is a copy, because removeGroupItem shrinks the store's list during the loop.
    const QList<QTreeWidgetItem *> items = g_pSaveOutputGroup->m_listGroupItem;
    for (QTreeWidgetItem *item : items)
        removeGroupItem(item);
    setGroupsModified();
}

void CTreeWidgetGroup::applyGroupColorsToMatrix()
{
    if (!g_pDataMatrixOutputMgr || !g_pSaveOutputGroup)
        return;
    // Every output is reset first, so an output that no group names any more loses its old group
    // colours.
    for (CItemMatrix *cell : qAsConst(g_pDataMatrixOutputMgr->items)) {
        if (CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell)) {
            ctreewidgetgroup::setColors(output, kDefaultCurrentColor, kDefaultPreviewColor);
            cell->update();
        }
    }
    const QList<QTreeWidgetItem *> items = g_pSaveOutputGroup->m_listGroupItem;
    for (QTreeWidgetItem *item : items) {
        const CSaveOutputGroupItemData *record = g_pSaveOutputGroup->getItemData(item);
        if (!record)
            continue;
        for (int port : record->m_listOutPort) {
            const ctreewidgetgroup::OutputCell out = ctreewidgetgroup::outputCell(port);
            // The colours go on the record even when the port has no cell; only an existing cell
            // is repainted.
            if (!out.output)
                continue;
            ctreewidgetgroup::setColors(out.output, record->m_colorCurrent, record->m_colorPreview);
            if (out.cell)
                out.cell->update();
        }
    }
}

void CTreeWidgetGroup::loadGroupsOfCurrentPlan()
{
    // The old groups go in every case, so when there is no plan or plan tree the tree is left
    // empty with the flags raised.
    clearGroups();
    if (!g_pWidget || !g_pPlanMgr || !g_pWidget->getMatrixPlanTree())
        return;
    QTreeWidgetItem *planItem = g_pWidget->getMatrixPlanTree()->currentItem();
    const CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(planItem);
    if (!plan)
        return;
    for (QTreeWidgetItem *groupItem : plan->groupItems) {
        // addGroup expands and repaints the tree once for each group.
        if (const CSaveOutputGroupItemData *record = plan->getGroup(groupItem))
            addGroup(groupItem->text(0), record->m_listOutPort, record->m_colorCurrent,
                     record->m_colorPreview);
    }
}

// ---- Project tables ----------------------------------------------------------

QList<CGroupTableRow> CTreeWidgetGroup::groupRows()
{
    QList<CGroupTableRow> rows;
    if (!g_pSaveOutputGroup)
        return rows;
    // Rows follow the store's list, and items without a record are left out.
    const QList<QTreeWidgetItem *> items = g_pSaveOutputGroup->m_listGroupItem;
    for (QTreeWidgetItem *item : items) {
        const CSaveOutputGroupItemData *record = g_pSaveOutputGroup->getItemData(item);
        if (!item || !record)
            continue;
        rows.append({item->text(0), record->m_colorCurrent, record->m_colorPreview, record->m_listOutPort});
    }
    return rows;
}

bool CTreeWidgetGroup::loadFromDB()
{
    QList<CGroupTableRow> rows;
    // If loading fails, the tree and the store are left as they were.
    if (!CGroupTableStore::load(g_strProjectFile, rows))
        return false;
    // A group item has no children, so there is nothing to expand: the tree
    // lays the new items out once, when it is next painted, instead of
    // measuring every item's text now.
    QList<QTreeWidgetItem *> items;
    for (const CGroupTableRow &row : qAsConst(rows)) {
        // Without a store makeGroup gives null, so nothing is added.
        if (QTreeWidgetItem *item = makeGroup(row.name, row.ports, row.current, row.preview))
            items.append(item);
    }
    // The tree takes them in one step, not one change of its rows per group.
    addTopLevelItems(items);
    viewport()->update();
    return true;
}

bool CTreeWidgetGroup::saveAllToDB()
{
    // This only inserts rows; rewriteAllInDB also empties the tables first.
    return CGroupTableStore::insertAll(g_strProjectFile, groupRows());
}

bool CTreeWidgetGroup::deleteAllFromDB()
{
    return CGroupTableStore::deleteAll(g_strProjectFile);
}

bool CTreeWidgetGroup::rewriteAllInDB()
{
    return CGroupTableStore::rewrite(g_strProjectFile, groupRows());
}

void CTreeWidgetGroup::updateGroupColorsInDB(const QStringList &names, const QColor &current,
                                             const QColor &preview)
{
    if (names.isEmpty())
        return;
    // The store's records follow, or the next save would write the old colours back.
    if (g_pSaveOutputGroup) {
        const QList<QTreeWidgetItem *> items = g_pSaveOutputGroup->m_listGroupItem;
        for (QTreeWidgetItem *item : items) {
            CSaveOutputGroupItemData *record = g_pSaveOutputGroup->getItemData(item);
            // Groups are matched by their item text, so every group with a listed name takes the
            // colours.
            if (record && names.contains(item->text(0))) {
                record->m_colorCurrent = current;
                record->m_colorPreview = preview;
            }
        }
    }
    // The records have already changed when this fails; the failure is only logged.
    if (!CGroupTableStore::updateColors(g_strProjectFile, names, current, preview))
        qWarning() << "Group colours not stored in" << g_strProjectFile;
}

// ---- Slots -------------------------------------------------------------------

void CTreeWidgetGroup::sl_DelGroup()
{
    if (QTreeWidgetItem *item = currentItem())
        deleteGroup(item);
}

void CTreeWidgetGroup::sl_ReName()
{
    QTreeWidgetItem *item = currentItem();
    // Without a current item, a name or a store there is nothing to rename.
    if (!item || item->text(0).isEmpty() || !g_pSaveOutputGroup)
        return;
    const QString oldName = item->text(0);
    CDlgGroupReName dialog;
    dialog.setName(oldName);
    // exec runs the event loop, so the tree and the store can change before it returns.
    dialog.exec();
    const QString newName = dialog.newName();
    // The item may have gone while the dialog ran.
    if (newName.isEmpty() || !g_pSaveOutputGroup->m_listGroupItem.contains(item))
        return;
    item->setText(0, newName);
    if (CSaveOutputGroupItemData *record = g_pSaveOutputGroup->getItemData(item))
        record->m_strName = newName;
    // Only the groups flag is raised here; the outputs flag is left as it is.
    if (g_pProjectModified)
        g_pProjectModified->groupsModified = true;
    // The stored rows follow at once; the groups flag keeps the name for the
    // next save should this fail.
    if (!CGroupTableStore::rename(g_strProjectFile, oldName, newName))
        qWarning() << "Group rename not stored in" << g_strProjectFile;
}

void CTreeWidgetGroup::sl_DelAllGroup()
{
    // A current item is required, although every group is deleted.
    if (!currentItem() || !g_pSaveOutputGroup)
        return;
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("Delete all group"),
                           tr("Are you sure to delete all group?"), QString(), this);
    box.exec();
    if (!box.okPressed)
        return;
    // This is a copy, because removeGroupItem shrinks the store's list.
    const QList<QTreeWidgetItem *> items = g_pSaveOutputGroup->m_listGroupItem;
    for (QTreeWidgetItem *item : items) {
        if (const CSaveOutputGroupItemData *record = g_pSaveOutputGroup->getItemData(item)) {
            for (int port : record->m_listOutPort) {
                const ctreewidgetgroup::OutputCell out = ctreewidgetgroup::outputCell(port);
                if (!out.cell || !out.output)
                    continue;
                ctreewidgetgroup::setColors(out.output, kDefaultCurrentColor, kDefaultPreviewColor);
                // Each output gets its own new text format, set to a 12-point font whose family
                // name comes from the translation.
                auto format = QSharedPointer<QTextCharFormat>::create();
                format->setFont(QFont(tr("song typeface"), 12, QFont::Normal, false));
                out.output->textFormat = format;
                out.cell->update();
            }
        }
        // A group with no record is removed as well.
        removeGroupItem(item);
    }
    setGroupsModified();
}

void CTreeWidgetGroup::sl_GlobalUseGroup(bool flag)
{
    storeGlobalGroupUse(flag);
}

// ---- Events ------------------------------------------------------------------

void CTreeWidgetGroup::showGroupInMatrix(QTreeWidgetItem *item)
{
    const CSaveOutputGroupItemData *record = g_pSaveOutputGroup ? g_pSaveOutputGroup->getItemData(item) : nullptr;
    if (!item || !record)
        return;
    QList<int> missing;
    for (int port : record->m_listOutPort) {
        const ctreewidgetgroup::OutputCell out = ctreewidgetgroup::outputCell(port);
        // A port with no cell counts as missing, even when it has a record.
        if (!out.cell) {
            missing.append(port);
            continue;
        }
        // Selection is only added here; mouseReleaseEvent clears the scene's selection first.
        out.cell->setSelected(true);
        if (out.output) {
            ctreewidgetgroup::setColors(out.output, record->m_colorCurrent, record->m_colorPreview);
            out.cell->update();
        }
    }
    // Only users at level 2 or above are asked about missing outputs.
    if (missing.isEmpty() || userLevel() < 2)
        return;
    // For ports {1, 2, 3} with 3 missing, the text lists "1,2,3," and then "3," before the
    // question.
    const QString text = tr("All the output port of the partition:\n") + ctreewidgetgroup::portListText(record->m_listOutPort)
                         + tr("There does not exist the output port of:\n") + ctreewidgetgroup::portListText(missing)
                         + tr("Whether to remove the partition?");
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("Information"), text, QString(), this);
    box.exec();
    // The group may have gone while the question was open.
    if (box.okPressed && g_pSaveOutputGroup->m_listGroupItem.contains(item))
        deleteGroup(item);
}

void CTreeWidgetGroup::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside any item returns at once, and the base handler never sees it.
    if (!itemAt(event->pos()))
        return;
    if (CSceneMatrix *scene = ctreewidgetgroup::matrixScene())
        scene->clearSelection();
    // This acts on the current item, and the base handler runs after the matrix has been updated.
    showGroupInMatrix(currentItem());
    QTreeWidget::mouseReleaseEvent(event);
}

void CTreeWidgetGroup::keyPressEvent(QKeyEvent *event)
{
    // Below level 2 every key is swallowed, so the base handler's keys, such as arrow navigation,
    // do nothing either.
    if (userLevel() < 2)
        return;
    if (event->key() == Qt::Key_Delete)
        deleteGroup(currentItem());
    else if (event->key() == Qt::Key_F2)
        sl_ReName();
}

void CTreeWidgetGroup::contextMenuEvent(QContextMenuEvent *event)
{
    if (!itemAt(event->pos()))
        return;
    QMenu menu(this);
    menu.addAction(tr("Delete Group"), this, &CTreeWidgetGroup::sl_DelGroup);
    menu.addAction(tr("Rename(F2)"), this, &CTreeWidgetGroup::sl_ReName);
    menu.addAction(tr("Delete List"), this, &CTreeWidgetGroup::sl_DelAllGroup);
    QAction *global = menu.addAction(tr("The global partition management"));
    global->setCheckable(true);
    global->setChecked(g_pAppStatus && g_pAppStatus->globalGroupUse);
    // triggered carries the new checked state to the slot.
    connect(global, &QAction::triggered, this, &CTreeWidgetGroup::sl_GlobalUseGroup);
    // Below level 2 every action is disabled, the global switch included.
    if (userLevel() < 2) {
        for (QAction *action : menu.actions())
            action->setEnabled(false);
    }
    // The switch is the global-group button's setting, under the same right.
    if (!g_pWidget || !g_pWidget->mayUseGlobalGroups())
        global->setEnabled(false);
    menu.exec(event->globalPos());
    // The base handler runs only after the menu has closed.
    QTreeWidget::contextMenuEvent(event);
}
