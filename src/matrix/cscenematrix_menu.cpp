// The context menu of the output cells and its commands: rename, close,
// factory setting, properties, picture adjustment, font and background
// colour, output groups, preview inputs, card settings, EDID copy and audio.
//
// The dialogs opened here run modal loops in which device replies are
// handled and a port scan may rebuild the cells; a command therefore reads
// the records it starts from before its dialog runs and walks the selection
// again afterwards, never holding a cell or a record across the dialog.

#include "matrix/cscenematrix.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlginputormessage.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "inputs/cdlgedidcopy.h"
#include "inputs/cdlghdbasetsetting.h"
#include "inputs/cdlgipcardsetting.h"
#include "inputs/cdlgoutputsignaladjust.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "matrix/cdlgcloseoutput.h"
#include "matrix/cdlgmultioutputproperty.h"
#include "matrix/cdlgoutputproperty.h"
#include "matrix/cdlgsavegroup.h"
#include "matrix/cdlgsavemergegroup.h"
#include "matrix/cdlgsetcolor.h"
#include "matrix/cdlgsettext.h"
#include "matrix/citemmatrix.h"
#include "matrix/csaveoutputgroup.h"
#include "matrix/ctreewidgetgroup.h"
#include "plans/cdlgoutputrename.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTime>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {
namespace cscenematrix_menu {

// What the menu's rules read when it opens.
struct MenuState
{
    // Counts every selected graphics item, not only matrix cells, because contextMenuEvent fills
    // it from selectedItems().size().
    int count = 0;          // selected cells
    // Read from the record of the first item in selection order. The card rules below look only at
    // this value, so each of them also asks for count == 1.
    int cardType = 0;       // of the first selected output
    // Also picks which of the two checkable audio rows is checked; 0 hides both rows and the
    // separator above them.
    int audioState = 0;     // of the first selected output: 0 none, 1 on, 2 off
    bool previewMode = false;
    bool connected = false;
    // Set from selectionTouchesGroup(). With insideOneGroup it decides whether New Group and Group
    // Linkage are enabled.
    bool touchesGroup = false;
    bool insideOneGroup = false;
};

using Rule = bool (*)(const MenuState &);

// Used as the shown rule of rows that are always listed, and as the enabled rule of rows gated
// only by the user level.
bool always(const MenuState &) { return true; }
bool inPreviewMode(const MenuState &s) { return s.previewMode; }
bool isConnected(const MenuState &s) { return s.connected; }
bool hasAudio(const MenuState &s) { return s.audioState != 0; }
bool outsideGroups(const MenuState &s) { return !s.touchesGroup; }
// One selected cell, or a selection with no grouped output, leaves Group Linkage disabled. So does
// a selection lying within a single group. Two cells with at least one output in a group enable it
// when insideOneGroup is false.
bool mayMergeGroups(const MenuState &s) { return s.count >= 2 && s.touchesGroup && !s.insideOneGroup; }
bool oneAdjustableCard(const MenuState &s)
{
    // The cards whose picture the device adjusts: VGA, YUV, CV, the
    // multi-format cards and two more.
    static const int kCards[] = {4, 9, 11, 18, 19, 20, 21, 22, 25, 27};
    // Linear search over the ten values. A multi-selection never enables Signal Adjust, even when
    // every selected card matches.
    return s.count == 1 && std::find(std::begin(kCards), std::end(kCards), s.cardType) != std::end(kCards);
}
// Used as the shown rule of the IP card row, so the entry is absent, not greyed, for any other
// card or selection size.
bool oneIpCard(const MenuState &s) { return s.count == 1 && s.cardType == 16; }
bool oneHdbasetCard(const MenuState &s) { return s.count == 1 && s.cardType == 8; }
// The separator row and the Copy EDID row share this shown rule, so the separator appears only
// together with that entry.
bool oneEdidCard(const MenuState &s) { return s.count == 1 && (s.cardType == 5 || s.cardType == 6 || s.cardType == 8); }

// One row of the menu; a row without text is a separator.
struct MenuRow
{
    // Null marks a separator. The text is translated only when the menu is built, under the
    // context "CSceneMatrix", which must match the context in contextMenuEvent's translate call.
    const char *text;
    // Member slot connected to the action's triggered signal. It is null only on separators, which
    // never reach the connect call.
    void (CSceneMatrix::*slot)();
    Rule shown;
    Rule enabled;
    // Applied on top of the enabled rule, so a row enabled by its rule is still greyed for a user
    // below kLevelToEdit.
    bool needsLevel2;     // disabled below user level 2, whatever enabled gives
    // 1 or 2 compared with MenuState::audioState. Only the two audio rows are checkable.
    int checkedAudio;     // checkable, checked at this audio state; 0 not checkable
};

// Shared by the menu's enabling and by mayEdit(), so a slot reached without the menu still refuses
// users below this level.
constexpr int kLevelToEdit = 2;

// Rows are listed in menu order. Separators carry their own shown rule so they disappear with the
// entries they frame.
const MenuRow kMenuRows[] = {
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Switch Preview Signal"), &CSceneMatrix::sl_SetChangePreviewSignal,
     always, inPreviewMode, true, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Cancel Preview Signal"), &CSceneMatrix::sl_SetCancelPreviewSignal,
     always, inPreviewMode, true, 0},
    {nullptr, nullptr, always, always, false, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Rename"), &CSceneMatrix::sl_RenameAndFont, always, always, true, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Close Port"), &CSceneMatrix::sl_ClosePort, always, always, true, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Property"), &CSceneMatrix::sl_SetAttribute, always, always, false, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Signal Adjust"), &CSceneMatrix::sl_SetSignalAdjust, always,
     oneAdjustableCard, true, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Font Setting"), &CSceneMatrix::sl_SetFont, always, always, true, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Background Color Setting"), &CSceneMatrix::sl_SetBackgroundColor,
     always, always, true, 0},
    {nullptr, nullptr, always, always, false, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "New Group"), &CSceneMatrix::sl_SetNewGroupName, always,
     outsideGroups, true, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Group Linkage"), &CSceneMatrix::sl_SetMergeGroupName, always,
     mayMergeGroups, true, 0},
    {nullptr, nullptr, always, always, false, 0},
    // The device entries change the device's cards: level 2 as well as a link.
    {QT_TRANSLATE_NOOP("CSceneMatrix", "IP Card Setting"), &CSceneMatrix::sl_IPCardSetting, oneIpCard,
     isConnected, true, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "HDBaset setting"), &CSceneMatrix::sl_HDBasetSet, oneHdbasetCard,
     isConnected, true, 0},
    {nullptr, nullptr, oneEdidCard, always, false, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Copy EDID To..."), &CSceneMatrix::sl_CopyEDIDTo, oneEdidCard,
     isConnected, true, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Factory Setting"), &CSceneMatrix::sl_DefaultOut, always, isConnected,
     true, 0},
    {nullptr, nullptr, hasAudio, always, false, 0},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Audio On"), &CSceneMatrix::sl_audioOn, hasAudio, always, false, 1},
    {QT_TRANSLATE_NOOP("CSceneMatrix", "Audio Off"), &CSceneMatrix::sl_audioOff, hasAudio, always, false, 2},
};

// Without the main widget the level is 0, so every level-2 row is disabled and mayEdit() is false.
int userLevel()
{
    return g_pWidget ? g_pWidget->getUserLevel() : 0;
}

bool mayEdit()
{
    return userLevel() >= kLevelToEdit;
}

// False when no application status object exists.
bool planPreviewMode()
{
    return g_pAppStatus && g_pAppStatus->planPreviewMode;
}

// Only raises the outputs flag. It does nothing when g_pProjectModified is null.
void markOutputsModified()
{
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = true;
}

// A question with Yes and Cancel; true when Yes closed it.
bool askYes(const QString &title, const QString &text)
{
    // Parented to the main widget. exec() runs a modal loop, and okPressed is read only after it
    // returns.
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, title, text, QString(), g_pWidget);
    box.exec();
    return box.okPressed;
}

// The seed of a group colour: milliseconds and seconds of the time of day.
uint timeOfDaySeed()
{
    // At 12:34:56.789 the seed is 789 + 1000 * 56 = 56789. The range is 0 to 59999, so the same
    // seed comes back every minute.
    const QTime now = QTime::currentTime();
    return uint(now.msec() + 1000 * now.second());
}

// The cell and record of port, both or neither.
struct PortCell
{
    CItemMatrix *cell = nullptr;
    CDataMatrixOutput *output = nullptr;
};

// Finds the cell of the port, then its record. A cell without a record is dropped, so callers need
// only test output.
PortCell portCell(int port)
{
    PortCell found;
    // A port with no cell gives null here, and then both fields stay null.
    found.cell = g_pDataMatrixOutputMgr->getItemByPort(port);
    found.output = found.cell ? g_pDataMatrixOutputMgr->getOutput(found.cell) : nullptr;
    if (!found.output)
        found.cell = nullptr;
    return found;
}

} // namespace cscenematrix_menu
} // namespace

// ---- Menu ----------------------------------------------------------------

void CSceneMatrix::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // A right-click on empty scene gives no menu, even with cells selected.
    if (!itemAt(event->scenePos(), QTransform()) || selectedItems().isEmpty())
        return;
    const CDataMatrixOutput *first = firstSelectedOutput();
    // If the first selected item is not a cell, or has no record, no menu opens at all.
    if (!first)
        return;

    cscenematrix_menu::MenuState state;
    state.count = selectedItems().size();
    state.cardType = first->cardType;
    state.audioState = first->audioState;
    state.previewMode = cscenematrix_menu::planPreviewMode();
    state.connected = g_bConnected;
    // Both also leave the selected ports in m_listSelectedPort, which the
    // EDID copy reads.
    state.touchesGroup = selectionTouchesGroup();
    state.insideOneGroup = selectionInsideOneGroup();
    // Read once, so the level cannot change while the rows are built.
    const bool mayEditNow = cscenematrix_menu::userLevel() >= cscenematrix_menu::kLevelToEdit;

    QMenu menu;
    for (const cscenematrix_menu::MenuRow &row : cscenematrix_menu::kMenuRows) {
        // Rows hidden by their rule are skipped, separators included.
        if (!row.shown(state))
            continue;
        if (!row.text) {
            menu.addSeparator();
            continue;
        }
        QAction *action = menu.addAction(QCoreApplication::translate("CSceneMatrix", row.text));
        // The action belongs to the local menu, so the connection ends when the menu is destroyed
        // at the end of this function.
        connect(action, &QAction::triggered, this, row.slot);
        // Example: Rename with the user at level 1 gives true && (false || false), so the row is
        // disabled.
        action->setEnabled(row.enabled(state) && (!row.needsLevel2 || mayEditNow));
        if (row.checkedAudio) {
            action->setCheckable(true);
            action->setChecked(state.audioState == row.checkedAudio);
        }
    }
    // Blocks until the menu closes. The chosen slot runs before exec returns.
    menu.exec(QCursor::pos());
    // The base handler runs after the menu has closed.
    CArrangeScene::contextMenuEvent(event);
}

QList<CItemMatrix *> CSceneMatrix::selectedCells() const
{
    // Non-cell items are dropped. Order follows selectedItems().
    QList<CItemMatrix *> cells;
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *item : selected) {
        if (auto *cell = dynamic_cast<CItemMatrix *>(item))
            cells.append(cell);
    }
    return cells;
}

CDataMatrixOutput *CSceneMatrix::firstSelectedOutput() const
{
    // Looks only at the first selected item: a non-cell there gives null even if later items are
    // cells.
    const QList<QGraphicsItem *> selected = selectedItems();
    if (selected.isEmpty())
        return nullptr;
    auto *cell = dynamic_cast<CItemMatrix *>(selected.first());
    return cell ? g_pDataMatrixOutputMgr->getOutput(cell) : nullptr;
}

bool CSceneMatrix::allCellsSelected() const
{
    // An empty manager list gives false, so close and factory setting fall back to their per-port
    // paths.
    const QList<CItemMatrix *> &cells = g_pDataMatrixOutputMgr->items;
    return !cells.isEmpty()
           && std::all_of(cells.cbegin(), cells.cend(), [](const CItemMatrix *cell) { return cell->isSelected(); });
}

// ---- Preview inputs --------------------------------------------------------

void CSceneMatrix::sl_SetChangePreviewSignal()
{
    if (!cscenematrix_menu::mayEdit())
        return;
    // Cells without a record are dropped first, so the sort comparator below never dereferences a
    // null record.
    QList<CItemMatrix *> cells;
    for (CItemMatrix *cell : selectedCells()) {
        if (g_pDataMatrixOutputMgr->getOutput(cell))
            cells.append(cell);
    }
    // Ascending by output port, e.g. selected ports 7, 3, 5 become 3, 5, 7. Stable, so cells
    // sharing a port keep their selection order.
    std::stable_sort(cells.begin(), cells.end(), [](CItemMatrix *a, CItemMatrix *b) {
        return g_pDataMatrixOutputMgr->getOutput(a)->outputPort < g_pDataMatrixOutputMgr->getOutput(b)->outputPort;
    });
    switchPreviewSignalsOf(cells);
}

void CSceneMatrix::sl_SetCancelPreviewSignal()
{
    if (!cscenematrix_menu::mayEdit())
        return;
    for (CItemMatrix *cell : selectedCells()) {
        if (CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell)) {
            // 0 clears the staged preview input. The modified flag is raised for each cell that
            // had a record.
            output->previewInputPort = 0;
            cell->update();
            cscenematrix_menu::markOutputsModified();
        }
    }
}

// ---- Name, font and colours -------------------------------------------------

void CSceneMatrix::sl_RenameAndFont()
{
    const CDataMatrixOutput *first = firstSelectedOutput();
    if (!cscenematrix_menu::mayEdit() || !first)
        return;
    // Prefilled with the first output's name, yet the new name is applied to every selected cell.
    CDlgOutputReName dialog(g_pWidget);
    dialog.setName(first->name);
    dialog.exec();
    // Read however the dialog was closed. Only an empty name stops the rename.
    const QString name = dialog.newName();
    if (name.isEmpty())
        return;
    // The selection is walked again after the modal dialog, as the file header requires.
    for (CItemMatrix *cell : selectedCells()) {
        if (CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell)) {
            output->name = name;
            cell->update();
            cscenematrix_menu::markOutputsModified();
        }
    }
}

void CSceneMatrix::sl_SetFont()
{
    const CDataMatrixOutput *first = firstSelectedOutput();
    if (!cscenematrix_menu::mayEdit() || !first)
        return;
    // Starts from the first output's format and name.
    CDlgSetText dialog(first->textFormat.data(), first->name, g_pWidget);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QSharedPointer<QTextCharFormat> result = dialog.getFormat();
    // Walks m_listSelectedPort as extendSelectionToGroups leaves it, not selectedCells, so outputs
    // reached through their groups get the font too.
    extendSelectionToGroups();
    for (int port : qAsConst(m_listSelectedPort)) {
        const cscenematrix_menu::PortCell found = cscenematrix_menu::portCell(port);
        if (!found.output)
            continue;
        // Each output its own format: a later change of one leaves the others.
        found.output->textFormat = QSharedPointer<QTextCharFormat>::create(*result);
        // Keeps the plain font field in step with the copied format.
        found.output->font = found.output->textFormat->font();
        // Group members added to the list show as selected afterwards.
        found.cell->setSelected(true);
        found.cell->update();
        cscenematrix_menu::markOutputsModified();
    }
}

// Adds the members of every group that shares a port with the list. Example: list {3}, group A
// {3,4}, group B {4,5}. A adds 4, then B meets {3,4}, is touched, and adds 5. Touched items are
// returned in m_listGroupItem order.
QList<QTreeWidgetItem *> CSceneMatrix::extendSelectedPortsByGroups(bool onlyUsable, QStringList *noted)
{
    QList<QTreeWidgetItem *> touchedGroups;
    // Without a group store nothing is touched and an empty list is returned. The loop body, and
    // so getItemData, runs only when the store exists.
    const QList<QTreeWidgetItem *> groups =
        g_pSaveOutputGroup ? g_pSaveOutputGroup->m_listGroupItem : QList<QTreeWidgetItem *>();
    for (QTreeWidgetItem *item : groups) {
        const CSaveOutputGroupItemData *group = g_pSaveOutputGroup->getItemData(item);
        if (!group)
            continue;
        // Taken anew for each group, so ports added by earlier groups let later groups join in a
        // chain.
        const QList<int> before = m_listSelectedPort;
        const bool touched = std::any_of(before.cbegin(), before.cend(),
                                         [group](int port) { return group->m_listOutPort.contains(port); });
        if (!touched)
            continue;
        touchedGroups.append(item);
        bool added = false;
        for (int port : group->m_listOutPort) {
            // With onlyUsable, members isOutputUsable rejects are left out. Ports already listed
            // are never added twice.
            if (!m_listSelectedPort.contains(port) && (!onlyUsable || isOutputUsable(port))) {
                m_listSelectedPort.append(port);
                added = true;
            }
        }
        // A group selected whole added nothing, yet all its members take
        // what the list's outputs take: it is noted as well.
        const bool whole = std::all_of(group->m_listOutPort.cbegin(), group->m_listOutPort.cend(),
                                       [this](int port) { return m_listSelectedPort.contains(port); });
        // A group name is noted at most once.
        if (noted && (added || whole) && !noted->contains(group->m_strName))
            noted->append(group->m_strName);
    }
    return touchedGroups;
}

void CSceneMatrix::sl_SetBackgroundColor()
{
    const CDataMatrixOutput *first = firstSelectedOutput();
    if (!cscenematrix_menu::mayEdit() || !first)
        return;
    // Copied before the dialog runs, so no record is held across its loop.
    const QColor current = first->currentColor;
    const QColor preview = first->previewColor;
    CDlgSetColor dialog(g_pWidget);
    dialog.initUi(cscenematrix_menu::planPreviewMode() ? 2 : 1, 2);
    dialog.setColor(current.red(), current.green(), current.blue());
    dialog.setPreColor(preview.red(), preview.green(), preview.blue());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor newCurrent = dialog.getColor();
    const QColor newPreview = dialog.getPreColor();
    // As extendSelectionToGroups, noting the groups that added an output or
    // were selected whole: their stored colours follow their members'.
    collectSelectedPorts();
    QStringList groups;
    extendSelectedPortsByGroups(true, &groups);
    // Outputs are coloured in ascending port order.
    m_listSelectedPort = sortPorts(m_listSelectedPort);
    for (int port : qAsConst(m_listSelectedPort)) {
        const cscenematrix_menu::PortCell found = cscenematrix_menu::portCell(port);
        if (!found.output)
            continue;
        found.output->currentColor = newCurrent;
        found.output->previewColor = newPreview;
        found.cell->setSelected(true);
        cscenematrix_menu::markOutputsModified();
        found.cell->update();
    }
    // Stored group colours follow only when the group tree exists. The outputs are already
    // recoloured either way.
    if (CTreeWidgetGroup *tree = g_pWidget ? g_pWidget->getGroupTree() : nullptr)
        tree->updateGroupColorsInDB(groups, newCurrent, newPreview);
}

// ---- Outputs ----------------------------------------------------------------

void CSceneMatrix::sl_ClosePort()
{
    if (!cscenematrix_menu::mayEdit() || selectedItems().isEmpty())
        return;
    // Every cell selected sends one close-all command instead of opening the per-port dialog.
    if (allCellsSelected()) {
        if (!cscenematrix_menu::askYes(tr("Information"), tr("Do yout want to close all channel？")))
            return;
        if (g_pBaseHost)
            g_pBaseHost->sendCloseAllOutputs();
        cscenematrix_menu::markOutputsModified();
        if (g_pAppStatus && g_pAppStatus->currentView == 0) {
            for (CItemMatrix *cell : selectedCells()) {
                if (CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell)) {
                    output->previewInputPort = 0;
                    cell->update();
                }
            }
        }
        return;
    }
    // Output ports keep selection order. Inputs are deduplicated, e.g. three cells on inputs 2, 2,
    // 5 give inputs {2, 5}.
    QList<int> outputs;
    QList<int> inputs;
    for (CItemMatrix *cell : selectedCells()) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
        if (!output)
            continue;
        outputs.append(output->outputPort);
        if (!inputs.contains(output->inputPort))
            inputs.append(output->inputPort);
    }
    CDlgCloseOutput dialog(outputs, inputs, g_pWidget);
    dialog.exec();
}

void CSceneMatrix::sl_DefaultOut()
{
    if (!cscenematrix_menu::mayEdit() || selectedItems().isEmpty())
        return;
    // The question comes before the host check, so without a host the answer sends nothing.
    if (!cscenematrix_menu::askYes(tr("Information"), tr("Will all output channels restore factory Settings?")))
        return;
    if (!g_pBaseHost)
        return;
    if (allCellsSelected()) {
        // One command covers the whole device instead of one per port.
        g_pBaseHost->sendAllDefaultOut();
        return;
    }
    // One factory command per collected port, in the list's order.
    const QList<int> ports = collectSelectedPorts();
    for (int port : ports)
        g_pBaseHost->sendDefaultOut(uint(port));
}

void CSceneMatrix::sl_SetAttribute()
{
    // No level check: Property is the one row open to every user level, matching its needsLevel2
    // of false.
    const QList<CItemMatrix *> cells = selectedCells();
    if (cells.isEmpty())
        return;
    // A single cell opens the per-port dialog. Several cells open the multi-output dialog with the
    // ports sorted.
    if (cells.size() == 1) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cells.first());
        if (!output)
            return;
        CDlgOutputProperty dialog(output->outputPort, g_pWidget);
        dialog.exec();
        return;
    }
    CDlgMultiOutputProperty dialog(sortPorts(collectSelectedPorts()));
    dialog.exec();
}

void CSceneMatrix::sl_SetSignalAdjust()
{
    const CDataMatrixOutput *first = firstSelectedOutput();
    if (!cscenematrix_menu::mayEdit() || !first)
        return;
    // Adjusts only the first selected output, matching oneAdjustableCard's single-selection rule.
    CDlgOutputSignalAdjust::openForPort(first->outputPort, g_pWidget);
}

// ---- Card settings ------------------------------------------------------------

void CSceneMatrix::sl_IPCardSetting()
{
    const QList<CItemMatrix *> cells = selectedCells();
    // Refuses anything but exactly one cell, as oneIpCard does for the menu row.
    if (!cscenematrix_menu::mayEdit() || cells.size() != 1)
        return;
    const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cells.first());
    // A dialog kept by the main widget and shown modeless, so it stays open after this slot
    // returns.
    CDlgIpCardSetting *dialog = g_pWidget ? g_pWidget->getIpCardSettingDialog() : nullptr;
    if (!output || !dialog)
        return;
    dialog->initForOutputPort(output->outputPort);
    // Set before updateEnabledControls, which reads the dialog's state. It is the same kind value
    // sl_HDBasetSet gives its dialog.
    dialog->m_nPortKind = 1;
    dialog->updateEnabledControls();
    dialog->show();
    dialog->raise();
}

void CSceneMatrix::sl_HDBasetSet()
{
    const CDataMatrixOutput *first = firstSelectedOutput();
    if (!cscenematrix_menu::mayEdit() || !first)
        return;
    CDlgHDBasetSetting dialog(g_pWidget);
    dialog.m_nPort = first->outputPort;
    // The "..." suffix appears only with several items selected, which the menu's single-card rule
    // never offers.
    dialog.setPortName(selectedItems().size() > 1 ? first->name + QStringLiteral("...") : first->name);
    dialog.m_nPortKind = 1;
    dialog.loadOutputType();
    dialog.exec();
}

void CSceneMatrix::sl_CopyEDIDTo()
{
    if (!cscenematrix_menu::mayEdit() || selectedItems().isEmpty())
        return;
    CDlgEDIDCopy dialog(g_pWidget);
    // Through the menu, this list is what the group checks in contextMenuEvent left behind. Only a
    // single port is preset as the output.
    if (m_listSelectedPort.size() == 1)
        dialog.setOutputPort(m_listSelectedPort.first());
    // An empty input list when no usable-port manager exists.
    dialog.setInputPorts(g_pUsablePortMgr ? g_pUsablePortMgr->inputPorts : QList<int>());
    dialog.exec();
}

// ---- Audio ----------------------------------------------------------------------

void CSceneMatrix::setFirstSelectedAudio(int state)
{
    // Only the first selected item is switched, even with a larger selection.
    const QList<QGraphicsItem *> selected = selectedItems();
    auto *cell = selected.isEmpty() ? nullptr : dynamic_cast<CItemMatrix *>(selected.first());
    CDataMatrixOutput *output = cell ? g_pDataMatrixOutputMgr->getOutput(cell) : nullptr;
    if (output)
        setOutputAudio(cell, output, state);
}

void CSceneMatrix::sl_audioOn()
{
    // 1 matches the checkedAudio of the Audio On row.
    setFirstSelectedAudio(1);
}

void CSceneMatrix::sl_audioOff()
{
    // 2 matches the checkedAudio of the Audio Off row.
    setFirstSelectedAudio(2);
}

// ---- Output groups ----------------------------------------------------------------

QColor CSceneMatrix::drawGroupColor(uint seed)
{
    // Seeded generator: the same seed always yields the same colour.
    QRandomGenerator generator(seed);
    int components[3];
    for (int &component : components) {
        component = int(generator.generate() % 256);
        // A component of 0 becomes 1, so each channel lies in 1 to 255. The alpha is always
        // opaque.
        if (component == 0)
            component = 1;
    }
    return QColor(components[0], components[1], components[2], 255);
}

void CSceneMatrix::addGroupOfSelectedPorts(CTreeWidgetGroup *tree, const QString &name)
{
    // Example: seed 56789 for the current colour and 56889 for the preview colour. The offset
    // keeps the two colours apart when both seeds come from the same millisecond.
    const QColor current = drawGroupColor(cscenematrix_menu::timeOfDaySeed());
    const QColor preview = drawGroupColor(cscenematrix_menu::timeOfDaySeed() + 100);
    // Sorted so the group is stored in ascending port order.
    m_listSelectedPort = sortPorts(m_listSelectedPort);
    for (int port : qAsConst(m_listSelectedPort)) {
        const cscenematrix_menu::PortCell found = cscenematrix_menu::portCell(port);
        if (!found.output)
            continue;
        found.output->currentColor = current;
        found.output->previewColor = preview;
        found.cell->setSelected(true);
        found.cell->update();
    }
    // The group receives the whole sorted list, including any port skipped above for lack of a
    // record.
    tree->addGroup(name, m_listSelectedPort, current, preview);
    cscenematrix_menu::markOutputsModified();
    if (g_pProjectModified)
        g_pProjectModified->groupsModified = true;
    if (QTabWidget *tabs = g_pWidget ? g_pWidget->getTabWidget() : nullptr)
        tabs->setCurrentIndex(1);
}

void CSceneMatrix::sl_SetNewGroupName()
{
    if (!cscenematrix_menu::mayEdit() || selectedItems().isEmpty())
        return;
    // One selected item gets only an information box. A group needs at least two.
    if (selectedItems().size() < 2) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Information"),
                               tr("New partition number must be greater than one, please choose again!"),
                               QString(), g_pWidget);
        box.exec();
        return;
    }
    CDlgSaveGroup dialog(g_pWidget);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CTreeWidgetGroup *tree = g_pWidget ? g_pWidget->getGroupTree() : nullptr;
    if (!tree)
        return;
    // Ports are collected only after the name was accepted and the tree found, so the selection is
    // read after the dialog.
    collectSelectedPorts();
    addGroupOfSelectedPorts(tree, dialog.m_strName);
}

void CSceneMatrix::sl_SetMergeGroupName()
{
    if (!cscenematrix_menu::mayEdit() || selectedItems().isEmpty())
        return;
    // Confirmation comes first, then the name. Both happen before any port is collected.
    if (!cscenematrix_menu::askYes(tr("GroupLinkage"), tr("Merge partitions, delete overlapping partitions")))
        return;
    CDlgSaveMergeGroup dialog(g_pWidget);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CTreeWidgetGroup *tree = g_pWidget ? g_pWidget->getGroupTree() : nullptr;
    if (!tree || !g_pSaveOutputGroup)
        return;
    collectSelectedPorts();
    // Every group that shares an output with the list joins it and goes; the
    // merged group takes fresh colours.
    const QList<QTreeWidgetItem *> merged = extendSelectedPortsByGroups(false);
    for (QTreeWidgetItem *item : merged) {
        // The item is taken out of the store's data and list before it is deleted, so the list
        // keeps no pointer to a freed item.
        g_pSaveOutputGroup->removeItemData(item);
        g_pSaveOutputGroup->m_listGroupItem.removeAll(item);
        delete item;
    }
    // The merged group gets fresh colours from addGroupOfSelectedPorts.
    addGroupOfSelectedPorts(tree, dialog.m_strName);
}
