// The input tree's context menu and the commands behind it: rename, property,
// picture adjustment, text colour, character text, the no-signal filter, the
// HDMI, HDBaseT and IP card settings, the camera-list entries and the
// factory setting.
//
// The dialogs run modal loops in which device replies are handled and a port
// scan may rebuild the tree; a command therefore reads what it needs before
// its dialog runs and walks the selection again afterwards.

#include "inputs/ctreewidgetsignal.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "inputs/cameralistitems.h"
#include "inputs/cdlghdbasetsetting.h"
#include "inputs/cdlghdmisetting.h"
#include "inputs/cdlginputsignalcharinfo.h"
#include "inputs/cdlgipcardsetting.h"
#include "inputs/cdlgsignaladjust.h"
#include "inputs/cdlgsignaltailor.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "matrix/cdlginpropery.h"
#include "matrix/cdlgsetcolor.h"
#include "plans/cdlginputrename.h"
#include "preview/cvideopreviewwidget.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace {
namespace ctreewidgetsignal_menu {

constexpr int kHdmiCard = 5;
constexpr int kHdbasetCard = 8;

// What the menu's rules read when it opens.
struct MenuState
{
    bool allHidden = false;   // every registered input is hidden
    bool hasRecord = false;   // the current item is an input
    int cardType = 0;         // of the current input
};

using Rule = bool (*)(const MenuState &);

bool always(const MenuState &) { return true; }
bool someShown(const MenuState &s) { return !s.allHidden; }
// Without an input record under the current item the entry stays enabled whenever some input is
// shown; with a record, only the card types in kCards enable it. Example: cardType 9 with one
// input shown gives true, cardType 5 gives false, and all inputs hidden gives false whatever the
// card.
bool adjustable(const MenuState &s)
{
    // The cards whose picture the device adjusts.
    static const int kCards[] = {4, 9, 11, 18, 19, 20, 21, 22, 24, 27};
    return someShown(s)
        && (!s.hasRecord || std::find(std::begin(kCards), std::end(kCards), s.cardType) != std::end(kCards));
}
// The card rules need a record, so a current item without an input never shows the HDMI, HDBaseT
// or IP rows, even though cardType then stays 0.
bool hdmiCard(const MenuState &s) { return s.hasRecord && s.cardType == kHdmiCard; }
bool hdbasetCard(const MenuState &s) { return s.hasRecord && s.cardType == kHdbasetCard; }
bool ipCard(const MenuState &s) { return s.hasRecord && s.cardType == CTreeWidgetSignal::kIpCardType; }

// One row of a menu; a row without text is a separator, a row without slot
// the no-signal filter.
struct MenuRow
{
    // Source text marked with QT_TRANSLATE_NOOP under the CTreeWidgetSignal context, so the tr()
    // call in contextMenuEvent finds its translation; null makes the row a separator.
    const char *text;
    // Connected to the action's triggered signal; a row with text but a null slot becomes the
    // checkable filter entry wired to sl_ForbiddenAllNoVideo instead.
    void (CTreeWidgetSignal::*slot)();
    // Decides whether the row or separator appears at all; a row it rejects adds nothing to the
    // menu, and enabled is then not asked.
    Rule shown;
    Rule enabled;
    bool needsEditLevel;   // disabled below the edit level, whatever enabled gives
};

// Shown under the always rule, so this separator appears even when the rows around it are hidden.
const MenuRow kSeparator = {nullptr, nullptr, always, always, false};

// Used for an input item, and for empty space while every input is hidden; rows appear in table
// order. The text-less row with the ipCard rule is a separator that appears only with the IP card
// rows, just before Factory setting.
const MenuRow kFullMenu[] = {
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Rename"), &CTreeWidgetSignal::sl_ReName, always, someShown, true},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Property"), &CTreeWidgetSignal::sl_Property, always, someShown, false},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Signal adjust"), &CTreeWidgetSignal::sl_SignalAdjust, always,
     adjustable, true},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Color setting"), &CTreeWidgetSignal::sl_SetTextColor, always,
     someShown, true},
    kSeparator,
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Input signal charactor setting"),
     &CTreeWidgetSignal::sl_InputSignalSetTextInfo, always, always, true},
    kSeparator,
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Hide all no-video input"), nullptr, always, always, false},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "HDMI setting"), &CTreeWidgetSignal::sl_HDMISetting, hdmiCard,
     always, true},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "HDBaset setting"), &CTreeWidgetSignal::sl_HDBasetSetting,
     hdbasetCard, always, true},
    kSeparator,
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "IP card setting"), &CTreeWidgetSignal::sl_IpCardSetting, ipCard,
     always, true},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Add group"), &CTreeWidgetSignal::sl_addGroup, ipCard, always, true},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Add camera"), &CTreeWidgetSignal::sl_addCamera, ipCard, always,
     true},
    {nullptr, nullptr, ipCard, always, false},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Factory setting"), &CTreeWidgetSignal::sl_DefaultIn, always, always,
     true},
};

// Chosen by the kind of the item under the cursor, not by the current item; its rules are all
// always, so only the edit level can disable its entries.
const MenuRow kFolderMenu[] = {
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Add group"), &CTreeWidgetSignal::sl_addGroup, always, always, true},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Add camera"), &CTreeWidgetSignal::sl_addCamera, always, always,
     true},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Delete camera"), &CTreeWidgetSignal::sl_deleteCamera, always,
     always, true},
};

// Like the folder menu, picked by the kind of the item under the cursor; the edit level alone
// decides whether its entries are enabled.
const MenuRow kCameraMenu[] = {
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Active camera"), &CTreeWidgetSignal::sl_activeCamera, always,
     always, true},
    {QT_TRANSLATE_NOOP("CTreeWidgetSignal", "Delete camera"), &CTreeWidgetSignal::sl_deleteCamera, always,
     always, true},
};

// Returns null without a manager, and otherwise whatever getInput gives for the item; every
// command checks the result before reading a record.
CDataInput *inputOf(QTreeWidgetItem *item)
{
    return g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->getInput(item) : nullptr;
}

// The main window parents the dialogs; without one, the tree does.
QWidget *dialogParent(QWidget *tree)
{
    return g_pWidget ? static_cast<QWidget *>(g_pWidget) : tree;
}

void setInputsModified()
{
    // Without a project-modified object the change is not recorded anywhere.
    if (g_pProjectModified)
        g_pProjectModified->inputsModified = true;
}

} // namespace ctreewidgetsignal_menu
} // namespace

void CTreeWidgetSignal::keyPressEvent(QKeyEvent *event)
{
    // F2 runs the same rename as the menu's Rename row; the key is still passed on to QTreeWidget
    // afterwards, so its own key handling is kept.
    if (event->key() == Qt::Key_F2)
        sl_ReName();
    QTreeWidget::keyPressEvent(event);
}

void CTreeWidgetSignal::contextMenuEvent(QContextMenuEvent *event)
{
    // No manager or no registered inputs: no menu opens at all.
    if (!g_pTreeWidgetSignalMgr || g_pTreeWidgetSignalMgr->items.isEmpty())
        return;
    const QList<QTreeWidgetItem *> &items = g_pTreeWidgetSignalMgr->items;
    ctreewidgetsignal_menu::MenuState state;
    // Only the registered items are checked; a single shown input makes allHidden false.
    state.allHidden = std::all_of(items.cbegin(), items.cend(), [](QTreeWidgetItem *i) { return i->isHidden(); });
    QTreeWidgetItem *under = itemAt(event->pos());
    // On empty space the menu only serves to show hidden inputs again.
    if (!under && !state.allHidden)
        return;
    // The record comes from the current item, which can differ from the item under the cursor: the
    // rules describe the current input, while the table chosen below follows the item under the
    // cursor.
    if (const CDataInput *input = ctreewidgetsignal_menu::inputOf(currentItem())) {
        state.hasRecord = true;
        state.cardType = input->cardType;
    }

    const ctreewidgetsignal_menu::MenuRow *begin = std::begin(ctreewidgetsignal_menu::kFullMenu);
    const ctreewidgetsignal_menu::MenuRow *end = std::end(ctreewidgetsignal_menu::kFullMenu);
    // Asked even when under is null on empty space; a kind matching neither tag keeps the full
    // menu.
    const QString kind = CameraListItems::kindOf(under);
    if (kind == CameraListItems::kFolderTag) {
        begin = std::begin(ctreewidgetsignal_menu::kFolderMenu);
        end = std::end(ctreewidgetsignal_menu::kFolderMenu);
    } else if (kind == CameraListItems::kCameraTag) {
        begin = std::begin(ctreewidgetsignal_menu::kCameraMenu);
        end = std::end(ctreewidgetsignal_menu::kCameraMenu);
    }

    QMenu menu(this);
    // Read once, so every row is judged against the same edit level.
    const bool editing = mayEdit();
    for (const ctreewidgetsignal_menu::MenuRow *row = begin; row != end; ++row) {
        if (!row->shown(state))
            continue;
        if (!row->text) {
            menu.addSeparator();
            continue;
        }
        QAction *action = menu.addAction(tr(row->text));
        // Rows marked needsEditLevel are disabled below the edit level even when their rule
        // enables them. Example: Rename with some input shown but editing false gives true &&
        // (false || false), so it is disabled; Property, with needsEditLevel false, stays enabled.
        action->setEnabled(row->enabled(state) && (editing || !row->needsEditLevel));
        // The shortcut here only labels the entry; the key itself is handled in keyPressEvent.
        if (row->slot == &CTreeWidgetSignal::sl_ReName)
            action->setShortcut(QKeySequence(Qt::Key_F2));
        if (row->slot) {
            connect(action, &QAction::triggered, this, row->slot);
        } else {
            action->setCheckable(true);
            // The check mark shows hideNoVideoInputs as it is when the menu opens; without an app
            // status it starts unchecked.
            action->setChecked(g_pAppStatus && g_pAppStatus->hideNoVideoInputs);
            connect(action, &QAction::triggered, this, &CTreeWidgetSignal::sl_ForbiddenAllNoVideo);
        }
    }
    // exec blocks until the menu closes; a triggered slot, connected directly here, runs inside
    // this call while the menu still exists.
    menu.exec(event->globalPos());
    QTreeWidget::contextMenuEvent(event);
}

void CTreeWidgetSignal::sl_ReName()
{
    QTreeWidgetItem *current = currentItem();
    // Nothing happens below the edit level, without a selection, without a current item, or when
    // its text is empty.
    if (!mayEdit() || selectedItems().isEmpty() || !current || current->text(0).isEmpty())
        return;
    if (current->childCount() == 0 && current->parent())
        return;   // camera-list entries are renamed in place
    const QString text = current->text(0);
    // The text up to the first ']' is the port prefix written below; only the part after it goes
    // to the dialog. Example: "[12]Camera A" gives bracket 3 and the name "Camera A"; a text
    // without ']' gives bracket -1 and is passed whole.
    const int bracket = text.indexOf(QLatin1Char(']'));
    CDlgInputReName dialog(ctreewidgetsignal_menu::dialogParent(this));
    dialog.setName(bracket < 0 ? text : text.mid(bracket + 1));
    dialog.exec();
    const QString name = dialog.newName();
    // An empty name leaves every input and the modified flag as they were.
    if (name.isEmpty())
        return;
    CVideoPreviewWidget *preview = g_pWidget ? g_pWidget->getVideoPreviewWidget() : nullptr;
    // The selection is taken again after the dialog, and every selected input gets the same name;
    // items without a record are skipped. Example: port 7 and name "Lobby" give the text
    // "[7]Lobby".
    const QList<QTreeWidgetItem *> selected = selectedItems();
    for (QTreeWidgetItem *item : selected) {
        CDataInput *input = ctreewidgetsignal_menu::inputOf(item);
        if (!input)
            continue;
        input->name = name;
        item->setText(0, QStringLiteral("[%1]").arg(input->port) + name);
        if (preview)
            emit preview->si_ReName(uint(input->port));
    }
    // Set even when no selected item had an input record.
    ctreewidgetsignal_menu::setInputsModified();
}

void CTreeWidgetSignal::sl_Property()
{
    QTreeWidgetItem *current = currentItem();
    // No edit-level check, matching the Property row; a childless item with a parent is a
    // camera-list entry and opens nothing.
    if (!current || (current->childCount() == 0 && current->parent()))
        return;
    const CDataInput *input = ctreewidgetsignal_menu::inputOf(current);
    if (!input)
        return;
    CDlgInPropery dialog(input->port, ctreewidgetsignal_menu::dialogParent(this));
    dialog.exec();
}

void CTreeWidgetSignal::sl_SignalAdjust()
{
    const CDataInput *input = ctreewidgetsignal_menu::inputOf(currentItem());
    if (!mayEdit() || !input)
        return;
    CDlgSignalAdjust::openForPort(input->port, this);
}

void CTreeWidgetSignal::sl_SetTextColor()
{
    QTreeWidgetItem *current = currentItem();
    if (!mayEdit() || selectedItems().isEmpty())
        return;
    // Black is the preset when the current item has no foreground of its own, so an item drawn in
    // the default colour starts the dialog from black.
    QColor preset(0, 0, 0);
    if (current && current->data(0, Qt::ForegroundRole).isValid())
        preset = current->foreground(0).color();
    CDlgSetColor dialog(ctreewidgetsignal_menu::dialogParent(this));
    dialog.initUi(1, 1);
    dialog.setColor(preset.red(), preset.green(), preset.blue());
    // Any result but Accepted leaves the colours and the modified flag unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor color = dialog.getColor();
    // Every selected item is recoloured, even one without a record; saveAllToDB saves the item's
    // foreground, so the colour is kept either way.
    const QList<QTreeWidgetItem *> selected = selectedItems();
    for (QTreeWidgetItem *item : selected) {
        item->setForeground(0, color);
        if (CDataInput *input = ctreewidgetsignal_menu::inputOf(item))
            input->textColor = color;
    }
    ctreewidgetsignal_menu::setInputsModified();
}

void CTreeWidgetSignal::sl_InputSignalSetTextInfo()
{
    const CDataInput *input = ctreewidgetsignal_menu::inputOf(currentItem());
    if (!mayEdit() || !input)
        return;
    CDlgInputSignalCharInfo dialog(ctreewidgetsignal_menu::dialogParent(this));
    dialog.setInput(input->name, input->port);
    dialog.exec();
}

// None of the three menu tables names this slot; it is gated like the other edit commands.
void CTreeWidgetSignal::sl_SignalTailor()
{
    const CDataInput *input = ctreewidgetsignal_menu::inputOf(currentItem());
    if (!mayEdit() || !input)
        return;
    CDlgSignalTailor dialog(ctreewidgetsignal_menu::dialogParent(this));
    dialog.setInputPort(input->port);
    dialog.exec();
}

void CTreeWidgetSignal::sl_IpCardSetting()
{
    const CDataInput *input = ctreewidgetsignal_menu::inputOf(currentItem());
    // Unlike the other commands, this dialog belongs to the main window and is shown modeless;
    // with no main window nothing opens.
    CDlgIpCardSetting *dialog = g_pWidget ? g_pWidget->getIpCardSettingDialog() : nullptr;
    if (!mayEdit() || !input || !dialog)
        return;
    dialog->initForInputPort(input->port);
    dialog->m_nPortKind = 0;
    // Called after the port and m_nPortKind are set, so it sees this port's values.
    dialog->updateEnabledControls();
    dialog->show();
}

void CTreeWidgetSignal::sl_HDMISetting()
{
    QTreeWidgetItem *current = currentItem();
    const CDataInput *input = ctreewidgetsignal_menu::inputOf(current);
    if (!mayEdit() || !input)
        return;
    CDlgHDMISetting dialog(ctreewidgetsignal_menu::dialogParent(this));
    dialog.m_nPort = input->port;
    // The name passed is the item's full text, port prefix included.
    dialog.setPortName(current->text(0));
    // Runs after m_nPort and the port name are set, so it loads for this port.
    dialog.loadAudioType();
    dialog.exec();
}

void CTreeWidgetSignal::sl_HDBasetSetting()
{
    QTreeWidgetItem *current = currentItem();
    const CDataInput *input = ctreewidgetsignal_menu::inputOf(current);
    if (!mayEdit() || !input)
        return;
    CDlgHDBasetSetting dialog(ctreewidgetsignal_menu::dialogParent(this));
    dialog.m_nPort = input->port;
    dialog.setPortName(current->text(0));
    dialog.m_nPortKind = 0;
    // Runs after the port, its name and m_nPortKind are set.
    dialog.loadInputType();
    dialog.exec();
}

void CTreeWidgetSignal::sl_DefaultIn()
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (!mayEdit() || selected.isEmpty() || !currentItem() || !g_pBaseHost || !g_pTreeWidgetSignalMgr)
        return;
    // A selection as large as the manager's item list sends one command for all inputs instead of
    // one per port. Example: 8 registered and 8 selected calls sendAllDefaultIn once; 3 of 8
    // selected makes up to three sendDefaultIn calls.
    if (selected.size() == g_pTreeWidgetSignalMgr->items.size()) {
        g_pBaseHost->sendAllDefaultIn();
        return;
    }
    for (QTreeWidgetItem *item : selected) {
        const CDataInput *input = ctreewidgetsignal_menu::inputOf(item);
        // Items without a record and ports of 0 or below get no command.
        if (input && input->port > 0)
            g_pBaseHost->sendDefaultIn(uint(input->port));
    }
}
