// The poll run: start and stop, the timed and the slide steps, clicks on the
// table during a run and the poll keys. Everything runs on the GUI thread; a
// matrix recall waits between its switch commands with the event loop
// running, so the stop button, keys and clicks can be handled inside a step.

#include "plans/cdlgpoll.h"

#include "ui_cdlgpoll.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "plans/ctreewidgetjointplan.h"
#include "plans/ctreewidgetplan.h"
#include "wall/carrangeview.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidgetItem>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {
namespace cdlgpoll_run {

// The slide steps a key stands for; 0 for other keys.
int slideStepOfKey(int key)
{
    // Space gives 3, Right and Down 1, Left and Up 2; isForward treats 1 and 3 alike, so Space and
    // Right both move forward.
    switch (key) {
    case Qt::Key_Space:
        return 3;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return 2;
    default:
        return 0;
    }
}

bool isForward(int nMsgType)
{
    return nMsgType == 1 || nMsgType == 3;
}

// Only column 0 changes: the colour is set and the weight goes back to normal, while the font's
// other properties are kept.
void setNormalLook(QTreeWidgetItem *item, const QColor &color)
{
    item->setForeground(0, QBrush(color));
    QFont font = item->font(0);
    font.setWeight(QFont::Normal);
    item->setFont(0, font);
}

} // namespace cdlgpoll_run
} // namespace

// Any position outside the list, such as the -1 a fresh run starts at, gives row -1, and nameAt
// then gives an empty name.
int CDlgPoll::rowAt(int position) const
{
    return position >= 0 && position < m_listSelectedRows.size() ? m_listSelectedRows.at(position) : -1;
}

QString CDlgPoll::nameAt(int position) const
{
    const int row = rowAt(position);
    return row >= 0 ? rowName(row) : QString();
}

void CDlgPoll::tell(const QString &title, const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, title, text, QString(), this);
    box.exec();
}

// ---- Start and stop ---------------------------------------------------------------

void CDlgPoll::on_m_pBtnBeginOrStop_clicked()
{
    // Stopping is checked before the connection, so a run can be ended after the device has gone.
    if (m_bRunning) {
        // A stop needs no device.
        if (m_nPollMode == MatrixPlans)
            stopMatrixPlanPoll();
        else
            stopJointPlanPoll();
        return;
    }
    if (!g_bConnected) {
        tell(tr("Warning"), tr("Device is not connected, cannot polled, please connect device."));
        return;
    }
    if (m_nPollMode == MatrixPlans)
        beginMatrixPlanPoll();
    else
        beginJointPlanPoll();
}

void CDlgPoll::beginMatrixPlanPoll()
{
    beginPoll();
}

void CDlgPoll::beginJointPlanPoll()
{
    beginPoll();
}

void CDlgPoll::beginPoll()
{
    // In preview mode with code sending off, any answer other than 0 ticks the send-code box. The
    // QPointer catches the dialog being deleted while exec runs its nested event loop.
    if (g_pAppStatus && g_pAppStatus->planPreviewMode && !ui->m_pChkBxSendCode->isChecked()) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("Information"),
                               tr("Do not open pre-cut sending options, determine not open is not "
                                  "hair pre-cut pre-cut mode instruction?"),
                               QString(), this);
        const QPointer<CDlgPoll> self(this);
        const bool yes = box.exec() == 0;
        if (!self)
            return;
        if (!yes)
            ui->m_pChkBxSendCode->setChecked(true);
    }

    // The list is rebuilt from the ticked rows in table order, and every position in the run
    // indexes this list.
    m_listSelectedRows.clear();
    for (int row = 0; row < ui->tblPoll->rowCount(); ++row) {
        const QCheckBox *status = statusBox(row);
        if (status && status->isChecked())
            m_listSelectedRows.append(row);
    }
    // With fewer than two ticked rows nothing starts; the flag, the timer and the positions stay
    // as they were.
    if (m_listSelectedRows.size() < 2) {
        tell(tr("Information"),
             tr("Please select a need round tour plan!In the state options selected wheel box said "
                "tour plan.\nChoose plan number must be greater than 1!"));
        return;
    }

    // At -1 the first timed step lands on position 0 and takes the last position as the plan
    // before it.
    m_nCurrentPos = -1;
    if (m_nPollMode == MatrixPlans)
        restoreMatrixPlanLook(nameAt(m_nLastSteppedPos));
    // A step still waiting inside a recall compares this serial with the one it saved, so it
    // cannot restart the timer of this new run.
    ++m_nRunSerial;
    setRunning(true);
    // The table is disabled only in timed mode. Slide mode starts no timer, and steps come only
    // from the keys.
    if (!ui->m_pChkBxSlide->isChecked()) {
        ui->tblPoll->setEnabled(false);
        m_pPollTimer->start(kFirstStepMs);
    }
}

// The timer is never touched here, and the table is only ever re-enabled here; disabling it for a
// timed run is left to beginPoll.
void CDlgPoll::setRunning(bool running)
{
    m_bRunning = running;
    ui->m_pBtnBeginOrStop->setText(running ? tr("Stop") : tr("Start"));
    setRowsLocked(running);
    setOptionsEnabled(!running);
    if (!running)
        ui->tblPoll->setEnabled(true);
}

void CDlgPoll::setRowsLocked(bool locked)
{
    for (int row = 0; row < ui->tblPoll->rowCount(); ++row) {
        QCheckBox *status = statusBox(row);
        QTableWidgetItem *describe = ui->tblPoll->item(row, DescriptionColumn);
        QSpinBox *box = cycleBox(row);
        // A row missing its check box, description item or spin box is skipped and stays as it is.
        if (!status || !describe || !box)
            continue;
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        if (!locked)
            flags |= Qt::ItemIsEditable;
        describe->setFlags(flags);
        status->setEnabled(!locked);
        box->setEnabled(!locked);
    }
}

void CDlgPoll::setOptionsEnabled(bool enabled)
{
    ui->checkBox->setEnabled(enabled);
    ui->m_pSpinMinute->setEnabled(enabled);
    ui->m_pSpinSecond->setEnabled(enabled);
    ui->m_pChkBxSlide->setEnabled(enabled);
    ui->m_pChkBxSendCode->setEnabled(enabled);
}

void CDlgPoll::stopMatrixPlanPoll()
{
    // The look is restored before stopPoll, because stopPoll clears the recalled name.
    restoreMatrixPlanLook(m_strLastRecalled);
    stopPoll();
}

void CDlgPoll::stopJointPlanPoll()
{
    restoreJointPlanLook(m_strLastRecalled);
    stopPoll();
}

void CDlgPoll::stopPoll()
{
    // The flag goes off first, so a step that comes back from a recall's waits sees no run and
    // does not restart the timer.
    setRunning(false);
    m_pPollTimer->stop();
    m_strLastRecalled.clear();
}

void CDlgPoll::resetPollState()
{
    // The run flag and the timer are left alone, so this resets the positions without ending a
    // run.
    m_nCurrentPos = 0;
    m_nLastSteppedPos = 0;
    m_nLastClickedPos = 0;
    m_bSwallowClick = false;
    m_listSelectedRows.clear();
}

void CDlgPoll::restoreMatrixPlanLook(const QString &name)
{
    if (QTreeWidgetItem *item = findMatrixPlanItem(name)) {
        // A plan item's normal look is blue in preview mode and black otherwise.
        const bool preview = g_pAppStatus && g_pAppStatus->planPreviewMode;
        cdlgpoll_run::setNormalLook(item, preview ? QColor(Qt::blue) : QColor(Qt::black));
    }
}

void CDlgPoll::restoreJointPlanLook(const QString &name)
{
    CTreeWidgetJointPlan *tree = g_pWidget ? g_pWidget->getJointPlanTree() : nullptr;
    if (!tree || name.isEmpty())
        return;
    // One name may exist on several walls: the item of the wall the poll ran on.
    const int wall = g_pAppStatus ? g_pAppStatus->currentWall : 1;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        // Top-level items hold their wall number in UserRole; the first item with a matching name
        // and wall is restored.
        if (item->text(0) == name && item->data(0, Qt::UserRole).toInt() == wall) {
            cdlgpoll_run::setNormalLook(item, QColor(Qt::black));
            return;
        }
    }
}

// ---- Steps ------------------------------------------------------------------------

void CDlgPoll::recallPlan(const QString &prevName, const QString &name)
{
    if (!g_pWidget)
        return;
    // The name is stored before the recall so that a stop handled during the recall's waits
    // restores this plan.
    m_strLastRecalled = name;
    if (m_nPollMode == MatrixPlans) {
        // Only a matrix recall is given the previous plan; a splice recall gets just the new name.
        if (CSceneMatrix *scene = g_pWidget->getMainView()->getScene())
            scene->recallMatrixPlan(prevName, name);
    } else if (CArrangeView *view = g_pWidget->getJointView()) {
        view->recallJointPlan(name);
    }
}

void CDlgPoll::sl_RegularRoundTour()
{
    // The timer is stopped first so it cannot fire again while the recall waits with events
    // running.
    m_pPollTimer->stop();
    const int n = m_listSelectedRows.size();
    if (!m_bRunning || n == 0)
        return;
    // With three rows: old -1 gives position 0 and previous 2, old 0 gives 1 and previous 0, and
    // old 2 gives 3, which wraps to 0 with previous 2.
    const int old = m_nCurrentPos;
    m_nCurrentPos = old + 1;
    int previous = old == -1 ? n - 1 : old;
    if (m_nCurrentPos >= n) {
        m_nCurrentPos = 0;
        previous = n - 1;
    }
    const QSpinBox *box = cycleBox(rowAt(m_nCurrentPos));
    if (!box)
        return;   // the timed stepping ends; the run stays on until stopped
    // The spin box holds seconds, so a value of 5 gives 5000 ms, and the next step comes after the
    // cycle of the plan just recalled.
    const int cycleMs = box->value() * 1000;
    const int row = rowAt(m_nCurrentPos);
    // The row and the run serial are saved before the recall, because clicks and a stop and start
    // may change the list and the positions while it waits.
    const quint64 run = m_nRunSerial;
    const QPointer<CDlgPoll> self(this);
    recallPlan(nameAt(previous), nameAt(m_nCurrentPos));
    // The recall waits between its commands: a stop handled meanwhile ends
    // the run, and a new start has its own first step.
    if (!self || !m_bRunning || run != m_nRunSerial)
        return;
    ui->tblPoll->selectRow(row);
    m_pPollTimer->start(cycleMs);
}

void CDlgPoll::sl_sliderRegularRoundTour(int nMsgType)
{
    const int n = m_listSelectedRows.size();
    // Only slide mode steps here. Keys in timed mode still emit the signal, but it is ignored.
    if (!ui->m_pChkBxSlide->isChecked() || !m_bRunning || n == 0)
        return;
    if (cdlgpoll_run::isForward(nMsgType)) {
        // With three rows, a forward step from position 2 wraps to 0 and takes 2 as the previous
        // plan; a back step from 0 wraps to 2 and takes 0 as the previous plan.
        if (++m_nCurrentPos >= n) {
            m_nCurrentPos = 0;
            m_nLastSteppedPos = n - 1;
        }
    } else if (nMsgType == 2) {
        if (--m_nCurrentPos < 0) {
            m_nCurrentPos = n - 1;
            m_nLastSteppedPos = 0;
        }
    } else {
        // Step types other than 1, 2 and 3 do nothing.
        return;
    }
    const int position = m_nCurrentPos;
    const int row = rowAt(position);
    const QPointer<CDlgPoll> self(this);
    recallPlan(nameAt(m_nLastSteppedPos), nameAt(position));
    if (!self)
        return;
    if (QTableWidgetItem *item = ui->tblPoll->item(row, NameColumn))
        ui->tblPoll->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    ui->tblPoll->selectRow(row);
    // The shown position becomes the previous plan of the next slide step or double click.
    m_nLastSteppedPos = position;
}

void CDlgPoll::doubleClickWhileRunning(int row)
{
    // A double click on a row that is not in the run is ignored.
    const int position = row < 0 ? -1 : m_listSelectedRows.indexOf(row);
    if (position < 0)
        return;
    // The flag makes the next click on a listed row return early in clickWhileRunning, once.
    m_bSwallowClick = true;
    // The previous name is read before both positions move to the double-clicked one.
    const QString prevName = nameAt(m_nLastSteppedPos);
    m_nCurrentPos = position;
    m_nLastSteppedPos = position;
    recallPlan(prevName, rowName(row));
}

void CDlgPoll::clickWhileRunning(int row)
{
    const int position = row < 0 ? -1 : m_listSelectedRows.indexOf(row);
    if (position < 0)
        return;
    if (m_bSwallowClick) {
        m_bSwallowClick = false;
        return;
    }
    // Clicks keep their own last position, apart from the one the steps use.
    const QString prevName = nameAt(m_nLastClickedPos);
    m_nLastClickedPos = position;
    // Clicking position 2 sets 1, and the next step moves on to 2. Clicking position 0 sets -1,
    // which the timed step treats like a fresh start, with the last position as previous.
    m_nCurrentPos = position - 1;   // the next forward step shows this plan
    const QString name = rowName(row);
    // A click only marks the next plan in the matrix plan tree; it recalls nothing itself.
    if (m_nPollMode == MatrixPlans && prevName != name && g_pWidget) {
        if (CTreeWidgetPlan *tree = g_pWidget->getMatrixPlanTree())
            tree->markNextPolledPlan(prevName, name);
    }
}

// ---- Keys -------------------------------------------------------------------------

void CDlgPoll::keyPressEvent(QKeyEvent *event)
{
    // No key reaches the dialog's own handling: Escape and Return never
    // close it while a poll runs from it.
    if (!m_bRunning)
        return;
    // A key only emits a step signal; the slide slot decides whether that signal moves the poll.
    if (const int step = cdlgpoll_run::slideStepOfKey(event->key()))
        emit si_sliderRegularRoundTour(step);
}

bool CDlgPoll::eventFilter(QObject *watched, QEvent *event)
{
    // During a run every key press on the table is consumed, including non-step keys, so the keys
    // cannot move the table's own selection.
    if (watched == ui->tblPoll && event->type() == QEvent::KeyPress && m_bRunning) {
        if (const int step = cdlgpoll_run::slideStepOfKey(static_cast<QKeyEvent *>(event)->key()))
            emit si_sliderRegularRoundTour(step);
        return true;
    }
    return CFramelessDialog::eventFilter(watched, event);
}
