/*
 * Edits each wall's grid (rows and columns) and screen margin for walls 1 to 5, plus an advanced
 * panel for the preview card's output resolution and the window-ID increment mode. The rows,
 * columns and margins arrays are filled through si_setRowColumn and si_setScreenMarginPix. On each
 * non-spontaneous show they are copied into the spin boxes with signals blocked. Edits raise
 * per-wall flags. OK copies the boxes back, hands the grids to the screen-mapping dialog, applies
 * them to the main window, sends changed margins to the device and writes the walls to the project
 * file.
 */
#include "splice/cdlgsplice.h"

#include "ui_cdlgsplice.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdlginputormessage.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/walltabs.h"
#include "wall/citemopenwindowmgr.h"

#include <QDebug>
#include <QEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace {
namespace cdlgsplice {

// The grid a refused wall takes: 288 screens.
constexpr int kRefusedRows = 18;
// Height of the dialog with the advanced panel hidden, and with it shown.
constexpr int kRefusedColumns = 16;
constexpr int kCollapsedHeight = 261;
constexpr int kExpandedHeight = 500;

// The preview card's output resolutions, in the order a reply is searched.
struct PreviewResolution
{
    const char *text;
    // Pointer to the Ui member holding the radio button, so one table serves every dialog
    // instance.
    QRadioButton *Ui::CDlgSplice::*button;
};

const PreviewResolution kPreviewResolutions[] = {
    {"1280*720", &Ui::CDlgSplice::rdo720},
    {"800*600", &Ui::CDlgSplice::rdo600},
    {"640*480", &Ui::CDlgSplice::rdo480},
    {"352*288", &Ui::CDlgSplice::rdo288},
};

} // namespace cdlgsplice
} // namespace

CDlgSplice::CDlgSplice(QWidget *parent) : CFramelessDialog(parent), ui(new Ui::CDlgSplice)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags() | Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    applyButtonLook({ui->btnAdvancedSetting, ui->btnOK, ui->btnCancel, ui->btnAdvancedOK, ui->btnApply});

    // Per wall: margin box, rows box, columns box and notice label, with wall 1 at index 0.
    m_boxes = {{{ui->spinBoxMargin_1, ui->spinPhyicalMonitor1_1, ui->spinPhyicalMonitor1_2, ui->lblNotice},
                {ui->spinBoxMargin_2, ui->spinPhyicalMonitor2_1, ui->spinPhyicalMonitor2_2, ui->lblNotice_2},
                {ui->spinBoxMargin_3, ui->spinPhyicalMonitor3_1, ui->spinPhyicalMonitor3_2, ui->lblNotice_3},
                {ui->spinBoxMargin_4, ui->spinPhyicalMonitor4_1, ui->spinPhyicalMonitor4_2, ui->lblNotice_4},
                {ui->spinBoxMargin_5, ui->spinPhyicalMonitor5_1, ui->spinPhyicalMonitor5_2, ui->lblNotice_5}}};
    for (int wall = 1; wall <= kWallCount; ++wall) {
        const WallBoxes &boxes = m_boxes[size_t(wall - 1)];
        // The wall number is captured by value, so each box pair reports its own wall.
        const auto gridEdited = [this, wall] { checkRowColumn(wall); };
        connect(boxes.rows, QOverload<int>::of(&QSpinBox::valueChanged), this, gridEdited);
        connect(boxes.columns, QOverload<int>::of(&QSpinBox::valueChanged), this, gridEdited);
        connect(boxes.margin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, wall] { marginEdited(wall); });
    }

    // One changed-flag of each kind per wall, indexed wall - 1.
    for (int i = 0; i < kWallCount; ++i) {
        rowColumnChanged.append(false);
        marginChanged.append(false);
    }
    m_pNoticeTimer = new QTimer(this);
    // Single shot: each new notice restarts the countdown, so the last notice stays for the full
    // kNoticeMs.
    m_pNoticeTimer->setSingleShot(true);
    m_pNoticeTimer->setInterval(kNoticeMs);
    connect(m_pNoticeTimer, &QTimer::timeout, this, &CDlgSplice::clearNotices);

    connect(this, &CDlgSplice::si_setRowColumn, this, &CDlgSplice::sl_setRowColumn);
    connect(this, &CDlgSplice::si_setScreenMarginPix, this, &CDlgSplice::sl_setScreenMarginPix);
    setAdvancedShown(false);
    ui->btnAdvancedSetting->setText(tr("Advance seting>>"));

    // What widens with the dialog and what keeps to its right edge, as the
    // form places them.
    WallTabs::keepAllVisible(ui->tabWidget);
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->widget, ui->frame, ui->tabWidget, ui->grpPreview, ui->lblAdvanecdNotice, ui->groupWindowID,
             ui->grpCombination, ui->grpCombination_2, ui->grpCombination_3, ui->grpCombination_4,
             ui->grpCombination_5})
        m_formWidths.append({w, w->width()});
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnCloseDialog, ui->btnOK, ui->btnCancel,
                                                       ui->btnAdvancedOK, ui->btnApply})
        m_formLefts.append({w, w->x()});
    m_formTabWidth = ui->tabWidget->width();
}

CDlgSplice::~CDlgSplice()
{
    delete ui;
}

// ---- The record ---------------------------------------------------------------

void CDlgSplice::sl_setRowColumn(int index, int row, int column)
{
    // Index is wall - 1. Zero or negative grids are ignored; the 288-screen bound is applied only
    // to the boxes.
    if (row <= 0 || column <= 0 || index < 0 || index >= kWallCount)
        return;
    rows[size_t(index)] = row;
    columns[size_t(index)] = column;
}

// The margin box takes 0 to 255 pixels: a report outside it would reach the
// wall scene and the project on the next OK, so it is not kept.
void CDlgSplice::sl_setScreenMarginPix(int index, int nPix)
{
    // Here the index is the wall number 1 to 5, unlike sl_setRowColumn.
    if (!isWall(index))
        return;
    if (nPix < kMinMargin || nPix > kMaxMargin) {
        qWarning() << "Margin of wall" << index << "ignored:" << nPix << "pixels is outside"
                   << kMinMargin << "to" << kMaxMargin;
        return;
    }
    margins[size_t(index - 1)] = nPix;
}

// ---- Opening --------------------------------------------------------------------

void CDlgSplice::setRowColumnModified(bool modified)
{
    for (bool &flag : rowColumnChanged)
        flag = modified;
}

// The boxes are filled without their edit handlers: a stored wall is shown
// as it is (288 x 1 stays, it does not pass through 288 x 288).
void CDlgSplice::initMarginValues()
{
    for (int i = 0; i < kWallCount; ++i) {
        const QSignalBlocker quiet(m_boxes[size_t(i)].margin);
        m_boxes[size_t(i)].margin->setValue(margins[size_t(i)]);
    }
    for (bool &flag : marginChanged)
        flag = false;
}

void CDlgSplice::initRowColumnValues()
{
    for (int i = 0; i < kWallCount; ++i) {
        const WallBoxes &boxes = m_boxes[size_t(i)];
        const QSignalBlocker quietRows(boxes.rows);
        const QSignalBlocker quietColumns(boxes.columns);
        boxes.rows->setValue(rows[size_t(i)]);
        boxes.columns->setValue(columns[size_t(i)]);
    }
    // Filling the boxes does not count as an edit.
    setRowColumnModified(false);
}

void CDlgSplice::initSpinBoxValues()
{
    initRowColumnValues();
    initMarginValues();
}

void CDlgSplice::initWallTabs()
{
    WallTabs::showWalls(ui->tabWidget, tr("splice setting%1"));
    const int extra = WallTabs::neededWidth(ui->tabWidget) - m_formTabWidth;
    // Extra width is never negative and never takes the dialog past kMaxWidth.
    widenBy(qBound(0, extra, kMaxWidth - kFormWidth));
}

void CDlgSplice::widenBy(int dx)
{
    // Each kept widget is resized or moved from its form value by dx.
    setFixedWidth(kFormWidth + dx);
    for (const auto &form : qAsConst(m_formWidths))
        form.first->resize(form.second + dx, form.first->height());
    for (const auto &form : qAsConst(m_formLefts))
        form.first->move(form.second + dx, form.first->y());
}

void CDlgSplice::setPreviewCardResolution(const QString &text)
{
    // First entry whose text the reply contains wins; a reply matching none leaves the buttons as
    // they are.
    for (const cdlgsplice::PreviewResolution &row : cdlgsplice::kPreviewResolutions) {
        if (text.contains(QLatin1String(row.text))) {
            (ui->*row.button)->setChecked(true);
            return;
        }
    }
}

void CDlgSplice::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        setRowColumnModified(false);
        // The margins are filled before the grids; initRowColumnValues clears the grid flags again
        // after filling.
        initMarginValues();
        initRowColumnValues();
        initWallTabs();
    }
    CFramelessDialog::showEvent(event);
}

// ---- Edits ------------------------------------------------------------------------

void CDlgSplice::checkRowColumn(int wall)
{
    const WallBoxes &boxes = m_boxes[size_t(wall - 1)];
    // Example: 20 x 15 = 300 is refused, and the boxes are set to 18 x 16 with signals blocked so
    // this handler does not run again. The wall still counts as edited.
    if (boxes.rows->value() * boxes.columns->value() > kMaxScreens) {
        boxes.notice->setText(tr("Physics Screen counts cannot greater than 288！"));
        {
            const QSignalBlocker quietRows(boxes.rows);
            const QSignalBlocker quietColumns(boxes.columns);
            boxes.rows->setValue(cdlgsplice::kRefusedRows);
            boxes.columns->setValue(cdlgsplice::kRefusedColumns);
        }
        clearNoticesAfterDelay();
    }
    rowColumnChanged[wall - 1] = true;
}

// A new margin rebuilds the wall as a new grid does.
void CDlgSplice::marginEdited(int wall)
{
    marginChanged[wall - 1] = true;
    // The grid flag is raised as well, so applyWallGrids rebuilds the wall and OK queries the
    // screen map.
    rowColumnChanged[wall - 1] = true;
}

void CDlgSplice::clearNoticesAfterDelay()
{
    m_pNoticeTimer->start();
}

void CDlgSplice::clearNotices()
{
    for (const WallBoxes &boxes : m_boxes)
        boxes.notice->clear();
    ui->lblAdvanecdNotice->clear();
    // Re-enables the advanced OK button, which on_btnAdvancedOK_clicked left disabled.
    ui->btnAdvancedOK->setEnabled(true);
}

// ---- Buttons ------------------------------------------------------------------------

void CDlgSplice::on_btnCancel_clicked()
{
    close();
}

void CDlgSplice::on_btnOK_clicked()
{
    // Users below level 2 only close; nothing from the boxes is applied.
    if (!g_pWidget || g_pWidget->getUserLevel() < 2) {
        close();
        return;
    }
    for (int i = 0; i < kWallCount; ++i) {
        rows[size_t(i)] = m_boxes[size_t(i)].rows->value();
        columns[size_t(i)] = m_boxes[size_t(i)].columns->value();
    }
    CDlgScreenGroupSetting *mapping = g_pWidget->getScreenGroupDialog();
    if (mapping) {
        // The old grids are kept before the new ones are set, so si_BtnReset_Clicked below can
        // free the ports of screens the new grids drop.
        mapping->keepPreviousRowColumn();
        for (int i = 0; i < kWallCount; ++i)
            mapping->setRowColumn(i, rows[size_t(i)], columns[size_t(i)]);
    }
    g_pWidget->switchWallDisplayMode(true);
    g_pWidget->applyWallGrids(rows.data(), columns.data(), rowColumnChanged);
    for (int wall = 1; wall <= kWallCount; ++wall) {
        // Only a wall whose margin box was edited reads its box and sends the margin to the
        // device; the others keep their recorded margin.
        if (!marginChanged[wall - 1])
            continue;
        margins[size_t(wall - 1)] = m_boxes[size_t(wall - 1)].margin->value();
        if (g_pBaseHost)
            g_pBaseHost->sendSetScreenMargin(uint(wall), uint(margins[size_t(wall - 1)]));
    }
    g_pWidget->setWallMargins(margins.data());
    // The stored open windows are dropped with the new power grids, while
    // the unchanged walls keep theirs open: the next save writes them back.
    if (g_pProjectModified)
        g_pProjectModified->wallsModified = true;
    // A failed write is reported, but the walls stay applied and the steps below still run.
    if (!storeWalls()) {
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Error"),
                               tr("The walls could not be written to the project file. The walls are "
                                  "set as shown; save the project to write them."),
                               QString(), this);
        box.exec();
    }
    if (mapping)
        emit mapping->si_BtnReset_Clicked();
    // Margin edits raise the grid flag too, so they also trigger a new screen-map query.
    if (rowColumnChanged.contains(true) && g_pBaseHost)
        g_pBaseHost->sendQueryScreenMap();
    close();
}

bool CDlgSplice::storeWalls()
{
    // Plain arrays for the project database calls.
    int r[kWallCount];
    int c[kWallCount];
    int m[kWallCount];
    for (int i = 0; i < kWallCount; ++i) {
        r[i] = rows[size_t(i)];
        c[i] = columns[size_t(i)];
        m[i] = margins[size_t(i)];
    }
    CDataBaseProject db(g_strProjectFile);
    // If rebuilding the direct-connection cells fails, the grids are not updated; the database is
    // closed either way.
    const bool ok = db.isOpen() && db.rebuildDirectConnectionCells(r, c) && db.updateWallGrids(r, c, m);
    db.close();
    if (!ok)
        qWarning() << "Walls not stored in" << g_strProjectFile;
    return ok;
}

void CDlgSplice::setAdvancedShown(bool shown)
{
    m_bAdvancedShown = shown;
    const int height = shown ? cdlgsplice::kExpandedHeight : cdlgsplice::kCollapsedHeight;
    setFixedHeight(height);
    ui->widget->setFixedHeight(height);
    ui->groupWindowID->setVisible(shown);
    ui->btnAdvancedSetting->setText(shown ? tr("<<Advanced Setting") : tr("Advanced Setting>>"));
}

void CDlgSplice::on_btnAdvancedSetting_clicked()
{
    setAdvancedShown(!m_bAdvancedShown);
}

// The answer is not awaited: the notice says the command went out.
void CDlgSplice::on_btnAdvancedOK_clicked()
{
    if (!CDlgScreenGroupSetting::isSettingUser()) {
        ui->lblAdvanecdNotice->setText(tr("The normal user cannot set, please use advance user account login!"));
    } else {
        // 1280*720 is sent when none of the other three buttons is checked.
        const char *resolution = "1280*720";
        if (ui->rdo288->isChecked())
            resolution = "352*288";
        else if (ui->rdo480->isChecked())
            resolution = "640*480";
        else if (ui->rdo600->isChecked())
            resolution = "800*600";
        if (g_pBaseHost)
            g_pBaseHost->sendRawCommand(QStringLiteral("<^HSResolution%1>").arg(QLatin1String(resolution)));
        ui->lblAdvanecdNotice->setText(tr("Set succeed!"));
    }
    // Greyed by the buttons' disabled look until the notice goes.
    ui->btnAdvancedOK->setEnabled(false);
    // The button comes back only when clearNotices runs after the timer.
    clearNoticesAfterDelay();
}

void CDlgSplice::on_btnApply_clicked()
{
    // True selects per-screen window-ID increment; false leaves the all-screen increment.
    g_bSingleAutoIncrement = ui->radioBtnSingleAutoIncrement->isChecked();
}

void CDlgSplice::changeEvent(QEvent *event)
{
    // Only a language change is handled here; every other event goes to the base class.
    if (event->type() != QEvent::LanguageChange) {
        CFramelessDialog::changeEvent(event);
        return;
    }
    ui->lblScreenCombSetting->setText(tr("Splice setting"));
    for (int n = 1; n <= kWallCount; ++n) {
        const QString suffix = QStringLiteral("_%1").arg(n);
        findChild<QGroupBox *>(QStringLiteral("grpMargin") + suffix)->setTitle(tr("Screen margin"));
        // Wall 1's row/column group has no suffix; every other named widget ends in _n.
        findChild<QGroupBox *>(n == 1 ? QStringLiteral("grpCombination") : QStringLiteral("grpCombination") + suffix)
            ->setTitle(tr("Screen row cloumn"));
        findChild<QLabel *>(QStringLiteral("labMargin") + suffix)->setText(tr("Margin："));
        findChild<QLabel *>(QStringLiteral("labPixel") + suffix)->setText(tr("Pixel"));
        findChild<QLabel *>(QStringLiteral("labRow") + suffix)->setText(tr("Row"));
        findChild<QLabel *>(QStringLiteral("labColumn") + suffix)->setText(tr("Column"));
    }
    ui->btnAdvancedSetting->setText(m_bAdvancedShown ? tr("<<Advanced Setting") : tr("Advanced Setting>>"));
    ui->btnOK->setText(tr("Ok"));
    ui->btnCancel->setText(tr("Cancel"));
    ui->groupWindowID->setTitle(tr("Window ID setting"));
    ui->radioBtnSingleAutoIncrement->setText(tr("Increment in one screen"));
    ui->radioBtnAllAutoIncrement->setText(tr("Increment in all screen"));
    ui->btnApply->setText(tr("Apply"));
    ui->grpPreview->setTitle(tr("Setting Pre-card Output Resolution Rate"));
    ui->btnAdvancedOK->setText(tr("Ok"));
}
