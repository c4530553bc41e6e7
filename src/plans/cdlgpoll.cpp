// The poll dialog's form, its plan table and what the table stores; the run
// itself is in cdlgpoll_run.cpp.

#include "plans/cdlgpoll.h"

#include "ui_cdlgpoll.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "plans/cpolltablestore.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidgetItem>
#include <QTimer>
#include <QTreeWidgetItem>

#include <algorithm>
#include <iterator>

namespace {
namespace cdlgpoll {

// Minimum widths in pixels of the status, name, description and cycle columns; setHeaderLabels
// widens a column when its header text needs more room.
constexpr int kColumnWidths[] = {30, 150, 120, 125};
// Room added to a header text's width before it is compared with the minimum.
constexpr int kHeaderPadding = 16;
// Cycle times in seconds of a plan row; a splice plan keeps none and shows 10.
constexpr int kCycleMinimum = 5;
// Ten hours. A stored matrix cycle outside 5 to 36000 seconds is shown as the default instead.
constexpr int kCycleMaximum = 36000;
constexpr int kMatrixCycleDefault = 5;
constexpr int kJointCycleDefault = 10;
// The spin box's own range, which a row added by the plan tree keeps.
constexpr int kAddedRowCycleMaximum = 99;
// How long the slide box's tip stays.
constexpr int kSlideTipMs = 2000;

// Falls back to wall 1 when there is no app status.
int currentWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

// Null without a plan manager; otherwise the list that the manager keeps for the current wall.
CPlanJointMgr *currentWallPlans()
{
    return g_pPlanMgr ? g_pPlanMgr->jointPlanMgrByWall.value(currentWall()) : nullptr;
}

} // namespace cdlgpoll
} // namespace

CDlgPoll::CDlgPoll(QWidget *parent) : CFramelessDialog(parent), ui(new Ui::CDlgPoll)
{
    ui->setupUi(this);
    // A tool window. The title bar's close button gets its look from applyCloseButtonLook rather
    // than from applyDialogLook.
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, nullptr);
    applyCloseButtonLook(ui->btnCloseDialog);
    applyButtonLook({ui->btnClose, ui->m_pBtnBeginOrStop});
    // Only the seconds field is shown; the minute label and box stay hidden.
    ui->lblMinute->hide();
    ui->m_pSpinMinute->hide();
    ui->m_pLblSlideTips->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    setFocusPolicy(Qt::NoFocus);
    ui->m_pBtnBeginOrStop->setFocusPolicy(Qt::NoFocus);

    QTableWidget *table = ui->tblPoll;
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAlternatingRowColors(true);
    // Only a double click starts editing, and on_tblPoll_doubleClicked arms the storing of that
    // edit.
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->verticalHeader()->setHidden(true);
    // The table's events pass through this dialog's eventFilter; the destructor removes the filter
    // again.
    table->installEventFilter(this);
    setHeaderLabels();

    m_pPollTimer = new QTimer(this);
    // Each step starts the timer again; a coarse timer may come 5 % early.
    m_pPollTimer->setSingleShot(true);
    m_pPollTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pPollTimer, &QTimer::timeout, this, &CDlgPoll::sl_RegularRoundTour);

    // Code outside the dialog emits these signals to change the table. With the default
    // connection, an emit from another thread is queued to the dialog's thread.
    connect(this, &CDlgPoll::si_AddTabWidgetRow, this, &CDlgPoll::sl_AddTabWidgetRow);
    connect(this, &CDlgPoll::si_DelTabWidgetRow, this, &CDlgPoll::sl_DelTabWidgetRow);
    connect(this, &CDlgPoll::si_UpdateTabWidgetRowName, this, &CDlgPoll::sl_UpdateTabWidgetRowName);
    connect(this, &CDlgPoll::si_sliderRegularRoundTour, this, &CDlgPoll::sl_sliderRegularRoundTour);

    // The boxes' handlers are connected by name already: a stored true value
    // runs them now, writing the key back.
    const auto config = openConfig();
    const bool slide = config->value(ConfigKey::PlanPollIsSlice, false).toBool();
    const bool sendCode = config->value(ConfigKey::PlanPollIsSendCode, false).toBool();
    // The slide box's handler waits two seconds with events running, and the dialog may be deleted
    // during that wait. The guard stops the constructor from touching the dialog afterwards.
    QPointer<CDlgPoll> self(this);
    ui->m_pChkBxSlide->setChecked(slide);
    if (!self)
        return;
    ui->m_pChkBxSendCode->setChecked(sendCode);
    // Set here as well, because setChecked emits nothing when the box already has the stored
    // state, so the handler would not run.
    if (g_pAppStatus)
        g_pAppStatus->pollSendCode = sendCode;
}

CDlgPoll::~CDlgPoll()
{
    // The table is deleted later by its parent, after this body, so the filter is removed while
    // the dialog is still whole. Deleting ui frees only the form's pointer holder.
    ui->tblPoll->removeEventFilter(this);
    delete ui;
}

void CDlgPoll::setPollTitle(const QString &kind)
{
    // The label and the window title show the same text: the translation of "Poll plan - "
    // followed by kind.
    const QString title = tr("Poll plan - ") + kind;
    ui->lblTitle->setText(title);
    setWindowTitle(title);
}

void CDlgPoll::setHeaderLabels()
{
    QTableWidget *table = ui->tblPoll;
    const QStringList labels{tr("Status"), tr("Name"), tr("Description"), tr("Cycles time(S)")};
    table->setHorizontalHeaderLabels(labels);
    // The narrow columns grow to their header's text, so no label is cut.
    const QFontMetrics metrics(table->horizontalHeader()->font());
    // Example: if the cycle header measures 130 pixels, 130 + 16 = 146 exceeds 125, and the column
    // becomes 146 wide.
    for (int column = 0; column < int(std::size(cdlgpoll::kColumnWidths)); ++column)
        table->setColumnWidth(column, std::max(cdlgpoll::kColumnWidths[column],
                                               metrics.horizontalAdvance(labels.at(column)) + cdlgpoll::kHeaderPadding));
}

// ---- Rows -------------------------------------------------------------------

QCheckBox *CDlgPoll::statusBox(int row) const
{
    // Null for a row that was left empty, as for a plan without a record.
    return qobject_cast<QCheckBox *>(ui->tblPoll->cellWidget(row, StatusColumn));
}

QSpinBox *CDlgPoll::cycleBox(int row) const
{
    return qobject_cast<QSpinBox *>(ui->tblPoll->cellWidget(row, CycleColumn));
}

QString CDlgPoll::rowName(int row) const
{
    const QTableWidgetItem *item = ui->tblPoll->item(row, NameColumn);
    return item ? item->text() : QString();
}

// Returns the first row whose name matches exactly, or -1 when none does.
int CDlgPoll::findRow(const QString &name) const
{
    for (int row = 0; row < ui->tblPoll->rowCount(); ++row) {
        const QTableWidgetItem *item = ui->tblPoll->item(row, NameColumn);
        if (item && item->text() == name)
            return row;
    }
    return -1;
}

// The row must already exist, through setRowCount or insertRow. Once set, the two cell widgets are
// owned by the table.
void CDlgPoll::addPlanRow(int row, const QString &name, bool selected, const QString &describe,
                          int cycle, int cycleMinimum, int cycleMaximum)
{
    QTableWidget *table = ui->tblPoll;
    auto *status = new QCheckBox;
    status->setChecked(selected);
    status->setEnabled(!m_bRunning);
    table->setCellWidget(row, StatusColumn, status);

    auto *nameItem = new QTableWidgetItem(name);
    nameItem->setTextAlignment(Qt::AlignCenter);
    // There is no ItemIsEditable flag, so a double click edits only the description.
    nameItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    table->setItem(row, NameColumn, nameItem);
    auto *describeItem = new QTableWidgetItem(describe);
    if (m_bRunning)   // a refill during a run keeps the rows locked
        describeItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    table->setItem(row, DescriptionColumn, describeItem);

    auto *box = new QSpinBox;
    box->setRange(cycleMinimum, cycleMaximum);
    box->setValue(cycle);
    box->setEnabled(!m_bRunning);
    table->setCellWidget(row, CycleColumn, box);
}

void CDlgPoll::initMatrixPlanTable()
{
    if (!g_pPlanMgr || g_pPlanMgr->planItems.isEmpty())
        return;
    const QList<QTreeWidgetItem *> items = g_pPlanMgr->planItems;
    // All rows are made up front. A plan without a record leaves an empty row, for which statusBox
    // and cycleBox return null.
    ui->tblPoll->setRowCount(items.size());
    for (int row = 0; row < items.size(); ++row) {
        QTreeWidgetItem *item = items.at(row);
        const CPlanMatrix *plan = item ? g_pPlanMgr->getPlanMatrix(item) : nullptr;
        if (!plan)
            continue;   // the row stays empty
        // The close writes every box back: the box shows the stored time.
        const bool valid = plan->delayTime >= cdlgpoll::kCycleMinimum && plan->delayTime <= cdlgpoll::kCycleMaximum;
        addPlanRow(row, item->text(0), plan->selected, plan->describe,
                   valid ? plan->delayTime : cdlgpoll::kMatrixCycleDefault, cdlgpoll::kCycleMinimum, cdlgpoll::kCycleMaximum);
    }
    ui->m_pBtnBeginOrStop->setFocusPolicy(Qt::NoFocus);
    ui->btnClose->setFocusPolicy(Qt::NoFocus);
    ui->btnCloseDialog->setFocusPolicy(Qt::NoFocus);
}

void CDlgPoll::initJointPlanTable()
{
    const CPlanJointMgr *mgr = cdlgpoll::currentWallPlans();
    if (!mgr || mgr->names.isEmpty())
        return;
    const QStringList names = mgr->names;
    ui->tblPoll->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row) {
        const CPlanJoint *plan = mgr->getPlan(names.at(row));
        if (!plan)
            continue;
        addPlanRow(row, names.at(row), plan->selected, plan->describe, cdlgpoll::kJointCycleDefault,
                   cdlgpoll::kCycleMinimum, cdlgpoll::kCycleMaximum);
    }
    ui->m_pBtnBeginOrStop->setFocusPolicy(Qt::NoFocus);
    ui->btnClose->setFocusPolicy(Qt::NoFocus);
    ui->btnCloseDialog->setFocusPolicy(Qt::NoFocus);
}

void CDlgPoll::reloadPlanTable()
{
    // Rows are removed from the last back, so each index stays valid; the table deletes the rows'
    // items and cell widgets.
    for (int row = ui->tblPoll->rowCount() - 1; row >= 0; --row)
        ui->tblPoll->removeRow(row);
    fillPlanTable();
}

void CDlgPoll::fillPlanTable()
{
    // The send-code box applies to matrix plans only.
    if (m_nPollMode == MatrixPlans) {
        initMatrixPlanTable();
        ui->m_pChkBxSendCode->show();
    } else {
        initJointPlanTable();
        ui->m_pChkBxSendCode->hide();
    }
}

void CDlgPoll::sl_AddTabWidgetRow(QString strPlanName)
{
    const int row = ui->tblPoll->rowCount();
    ui->tblPoll->insertRow(row);
    // A new row gets an unticked box, no description and a cycle of 0 within the range 0 to 99.
    addPlanRow(row, strPlanName, false, QString(), 0, 0, cdlgpoll::kAddedRowCycleMaximum);
    // Until the next opening fills the table, the new plan's row is shown
    // but cannot be chosen.
    ui->tblPoll->item(row, NameColumn)->setFlags(Qt::NoItemFlags);
}

void CDlgPoll::sl_DelTabWidgetRow(QString strPlanName)
{
    const int row = findRow(strPlanName);
    // A name that is not in the table changes nothing.
    if (row >= 0)
        ui->tblPoll->removeRow(row);
}

void CDlgPoll::sl_UpdateTabWidgetRowName(QString strPlanOldName, QString strPlanNewName)
{
    const int row = findRow(strPlanOldName);
    // The item exists, since findRow matched its text.
    if (row >= 0)
        ui->tblPoll->item(row, NameColumn)->setText(strPlanNewName);
}

// ---- Plan records -------------------------------------------------------------

QTreeWidgetItem *CDlgPoll::findMatrixPlanItem(const QString &name)
{
    // An empty name finds nothing, even if an item's text is empty.
    if (!g_pPlanMgr || name.isEmpty())
        return nullptr;
    for (QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
        if (item && item->text(0) == name)
            return item;
    }
    return nullptr;
}

CPlanMatrix *CDlgPoll::findMatrixPlan(const QString &name)
{
    QTreeWidgetItem *item = findMatrixPlanItem(name);
    // A found item implies a plan manager, so the manager is not null here.
    return item ? g_pPlanMgr->getPlanMatrix(item) : nullptr;
}

CPlanJoint *CDlgPoll::findJointPlan(const QString &name)
{
    const CPlanJointMgr *mgr = cdlgpoll::currentWallPlans();
    return mgr ? mgr->getPlan(name) : nullptr;
}

// ---- Idle clicks, All/None, descriptions, close ----------------------------

void CDlgPoll::on_tblPoll_clicked(const QModelIndex &index)
{
    // During a run, a click goes to clickWhileRunning instead of toggling a selection.
    if (m_bRunning)
        clickWhileRunning(index.row());
    else
        clickWhileIdle(index.row(), index.column());
}

void CDlgPoll::on_tblPoll_doubleClicked(const QModelIndex &index)
{
    if (m_bRunning)
        doubleClickWhileRunning(index.row());
    else
        m_bEditArmed = true;   // only an edit begun here is stored
}

void CDlgPoll::clickWhileIdle(int row, int column)
{
    // Only the name and description cells toggle a row. A click on the status check box is handled
    // by the box itself and reaches the records through saveMatrixPlanSelection when a close
    // button is used (matrix plans only).
    if (column != NameColumn && column != DescriptionColumn)
        return;
    QCheckBox *status = statusBox(row);
    if (!status)
        return;
    // The box flips first; then the project file and the plan record take the new state.
    const bool selected = !status->isChecked();
    status->setChecked(selected);
    const QString name = rowName(row);
    if (m_nPollMode == MatrixPlans) {
        CPollTableStore::storeMatrixSelection(g_strProjectFile, name, selected);
        if (CPlanMatrix *plan = findMatrixPlan(name))
            plan->selected = selected;
    } else {
        // Splice selections are stored per wall.
        CPollTableStore::storeJointSelection(g_strProjectFile, cdlgpoll::currentWall(), name, selected);
        if (CPlanJoint *plan = findJointPlan(name))
            plan->selected = selected;
    }
}

void CDlgPoll::on_checkBox_clicked(bool checked)
{
    const int rows = ui->tblPoll->rowCount();
    // Nothing happens on an empty table or when the current mode has no plans.
    if (rows == 0)
        return;
    if (m_nPollMode == MatrixPlans) {
        if (!g_pPlanMgr || g_pPlanMgr->planItems.isEmpty())
            return;
    } else {
        const CPlanJointMgr *mgr = cdlgpoll::currentWallPlans();
        if (!mgr || mgr->names.isEmpty())
            return;
    }
    for (int row = 0; row < rows; ++row) {
        if (QCheckBox *status = statusBox(row))
            status->setChecked(checked);
    }
    // The records take the table's state when the dialog is closed.
    if (m_nPollMode == MatrixPlans)
        CPollTableStore::storeAllMatrixSelections(g_strProjectFile, checked);
}

void CDlgPoll::on_tblPoll_cellChanged(int row, int column)
{
    // Fills set cells too: only an edit the operator began is stored.
    const bool armed = m_bEditArmed;
    // Any change clears the flag, so one double click lets through at most one stored edit.
    m_bEditArmed = false;
    if (!armed || column != DescriptionColumn)
        return;
    const QString name = rowName(row);
    const QTableWidgetItem *cell = ui->tblPoll->item(row, column);
    // A missing cell stores an empty description.
    const QString text = cell ? cell->text() : QString();
    if (m_nPollMode == MatrixPlans) {
        CPollTableStore::storeMatrixDescription(g_strProjectFile, name, text);
        if (CPlanMatrix *plan = findMatrixPlan(name))
            plan->describe = text;
    } else {
        CPollTableStore::storeJointDescription(g_strProjectFile, cdlgpoll::currentWall(), name, text);
        if (CPlanJoint *plan = findJointPlan(name))
            plan->describe = text;
    }
}

void CDlgPoll::saveMatrixPlanSelection()
{
    // Only matrix plans are written back on closing.
    if (m_nPollMode != MatrixPlans)
        return;
    QList<CPollMatrixRow> rows;
    for (int row = 0; row < ui->tblPoll->rowCount(); ++row) {
        const QCheckBox *status = statusBox(row);
        const QSpinBox *box = cycleBox(row);
        // Empty rows are skipped, so a plan without a record is not written.
        if (!ui->tblPoll->item(row, NameColumn) || !status || !box)
            continue;
        // Example: a ticked row "A" with a cycle of 30 becomes the entry {"A", true, 30}.
        rows.append({rowName(row), status->isChecked(), box->value()});
    }
    CPollTableStore::storeMatrixRows(g_strProjectFile, rows);
    // The records follow the table even when the file could not take it.
    for (const CPollMatrixRow &row : qAsConst(rows)) {
        if (CPlanMatrix *plan = findMatrixPlan(row.name)) {
            plan->selected = row.selected;
            plan->delayTime = row.delayTime;
        }
    }
}

void CDlgPoll::on_btnClose_clicked()
{
    // Both close buttons save the matrix rows before closing.
    saveMatrixPlanSelection();
    close();
}

void CDlgPoll::on_btnCloseDialog_clicked()
{
    saveMatrixPlanSelection();
    close();
}

// ---- Option boxes ---------------------------------------------------------------

void CDlgPoll::on_m_pChkBxSlide_toggled(bool checked)
{
    // The seconds box is disabled while slide mode is on.
    ui->m_pSpinSecond->setEnabled(!checked);
    ui->m_pLblSlideTips->setText(
        checked ? tr("Slide mode round tour said user in the software main interface press\n"
                     "Spaces and then switch to the next selection matrix of the plan")
                : tr("Close slide polled mode"));
    // The choice is stored at once, before the tip's wait.
    openConfig()->setValue(ConfigKey::PlanPollIsSlice, checked);
    QPointer<CDlgPoll> self(this);
    // Events keep running for two seconds, so the dialog may be closed or deleted meanwhile; the
    // tip is cleared only if the dialog still exists.
    waitWithEvents(cdlgpoll::kSlideTipMs);
    if (self)
        ui->m_pLblSlideTips->setText(tr(" "));
}

void CDlgPoll::on_m_pChkBxSendCode_toggled(bool checked)
{
    if (g_pAppStatus)
        g_pAppStatus->pollSendCode = checked;
    // The app status and Config.ini both take the choice at once.
    openConfig()->setValue(ConfigKey::PlanPollIsSendCode, checked);
}

void CDlgPoll::waitWithEvents(int ms)
{
    waitKeepingEvents(ms);
}

// ---- Language ---------------------------------------------------------------------

void CDlgPoll::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        QDialog::changeEvent(event);
        return;
    }
    ui->lblTitle->setText(tr("Poll setting"));
    ui->checkBox->setText(tr("All/None"));
    ui->m_pChkBxSlide->setText(tr("Open slide mode"));
    ui->m_pChkBxSendCode->setText(tr("Open pre-switch send command"));
    ui->lblPollTime->setText(tr("Poll time interval："));
    ui->lblMinute->setText(tr("Minute："));
    ui->lblSecond->setText(tr("S"));
    // The start button's text follows the run state.
    ui->m_pBtnBeginOrStop->setText(m_bRunning ? tr("Stop") : tr("Start"));
    ui->btnClose->setText(tr("Close"));
    // Sets the translated headers and widens the columns again for their new lengths.
    setHeaderLabels();
}
