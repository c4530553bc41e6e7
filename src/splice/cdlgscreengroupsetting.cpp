/*
 * Keeps the mapping of output ports to the screens of walls 1 to 5 and shows it as one table per
 * wall beside a tree of the ports still free. The grids come in through setRowColumn or
 * sl_setRowColumn, and the device's replies come through sl_setOutputNumber. Each table holds its
 * cells' ports, while m_outputUsed marks which ports are taken, so a port drives at most one
 * screen. Each non-spontaneous show rebuilds the tables, the free-port tree and the dialog size
 * from this record. Closing goes through reject, which writes the whole mapping to the project
 * file.
 */
#include "splice/cdlgscreengroupsetting.h"

#include "ui_cdlgscreengroupsetting.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdlginputormessage.h"
#include "app/cscreengroupstore.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "splice/ctablewidgetscreengroup.h"
#include "splice/ctreewidgetscreengroupoutputsignal.h"
#include "splice/walltabs.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"

#include <QDebug>
#include <QEvent>
#include <QShowEvent>

#include <algorithm>

namespace {
namespace cdlgscreengroupsetting {

// The form's room: walls up to this size fit without growing the dialog.
constexpr int kFormWidth = 580;
// Dialog and tab sizes in pixels; resizeForWalls adds per-cell room on top of these for the widest
// and tallest wall.
constexpr int kFormHeight = 410;
constexpr int kCellWidth = 65;
constexpr int kFormTabWidth = 350;
constexpr int kMostExtraColumns = 11;   // the room of 16 columns
constexpr int kCellHeight = 50;
constexpr int kVisibleRows = 10;        // more rows scroll
constexpr int kScrollBarWidth = 17;
constexpr int kDefaultLayerLimit = 4;   // a screen without port

// Null when the port manager does not exist yet or has no record for the port;
// applyOutputLayerLimit then leaves the screen alone.
CDataMatrixOutput *outputRecord(int port)
{
    return g_pUsablePortMgr ? g_pUsablePortMgr->getOutputPort(port) : nullptr;
}

// Zero array handed out by outputNumbers for an index with no table, so callers always get a valid
// reference.
const std::array<int, CDlgScreenGroupSetting::kScreenCount> kNoOutputs{};

} // namespace cdlgscreengroupsetting
} // namespace

CDlgScreenGroupSetting::CDlgScreenGroupSetting(QWidget *parent)
    : CFramelessDialog(parent), ui(new Ui::CDlgScreenGroupSetting)
{
    ui->setupUi(this);
    applyFramelessWindow(windowFlags());
    applyDialogLook(ui->widget, ui->frame, ui->btnCloseDialog);
    applyButtonLook({ui->btnReset, ui->btnOK, ui->btnCancel});

    WallTabs::keepAllVisible(ui->tabWidget);
    ui->treeWidget->setOwner(this);
    ui->treeWidget->topItem()->setExpanded(true);
    // Each table learns its wall number (1 to 5) so its own edits can reach back to this dialog.
    for (int wall = 1; wall <= kWallCount; ++wall)
        table(wall)->setOwner(this, wall);

    // Queued through the dialog's own signals so other objects can emit them without calling the
    // slots directly.
    connect(this, &CDlgScreenGroupSetting::si_BtnReset_Clicked, this,
            &CDlgScreenGroupSetting::sl_BtnReset_Clicked);
    connect(this, &CDlgScreenGroupSetting::si_setOutputNumber, this,
            &CDlgScreenGroupSetting::sl_setOutputNumber);
    connect(this, &CDlgScreenGroupSetting::si_setRowColumn, this,
            &CDlgScreenGroupSetting::sl_setRowColumn);

    // Starts with no port mapped and no port marked used; the device or the project fills the
    // record later.
    clearOutputNumbers();
    ui->btnOK->hide();
    ui->btnCancel->setText(tr("Close"));
}

CDlgScreenGroupSetting::~CDlgScreenGroupSetting()
{
    delete ui;
}

// ---- Accessors ----------------------------------------------------------------

CTreeWidgetScreenGroupOutputSignal *CDlgScreenGroupSetting::outputTree() const
{
    return ui->treeWidget;
}

CTableWidgetScreenGroup *CDlgScreenGroupSetting::table(int wall) const
{
    switch (wall) {
    case 1: return ui->tblGroup1;
    case 2: return ui->tblGroup2;
    case 3: return ui->tblGroup3;
    case 4: return ui->tblGroup4;
    case 5: return ui->tblGroup5;
    default: return nullptr;
    }
}

CTableWidgetScreenGroup *CDlgScreenGroupSetting::currentTable() const
{
    return table(currentWallIndex() + 1);
}

int CDlgScreenGroupSetting::currentWallIndex() const
{
    return ui->tabWidget->currentIndex();
}

int CDlgScreenGroupSetting::rows(int index) const
{
    return index >= 0 && index < kWallCount ? m_rows[size_t(index)] : 0;
}

int CDlgScreenGroupSetting::columns(int index) const
{
    return index >= 0 && index < kWallCount ? m_columns[size_t(index)] : 0;
}

void CDlgScreenGroupSetting::setRowColumn(int index, int rows, int columns)
{
    // A grid of more than kScreenCount screens would index past each table's cell array, so it is
    // dropped whole and the previous grid stays.
    if (index < 0 || index >= kWallCount || rows < 0 || columns < 0 || rows * columns > kScreenCount)
        return;
    m_rows[size_t(index)] = rows;
    m_columns[size_t(index)] = columns;
}

void CDlgScreenGroupSetting::keepPreviousRowColumn()
{
    m_prevRows = m_rows;
    m_prevColumns = m_columns;
}

int CDlgScreenGroupSetting::outputNumber(int wall, int cell) const
{
    const CTableWidgetScreenGroup *t = table(wall);
    return t ? t->cellOutput(cell) : 0;
}

const std::array<int, CDlgScreenGroupSetting::kScreenCount> &CDlgScreenGroupSetting::outputNumbers(int index) const
{
    const CTableWidgetScreenGroup *t = table(index + 1);
    return t ? t->cellOutputs() : cdlgscreengroupsetting::kNoOutputs;
}

bool CDlgScreenGroupSetting::isOutputUsed(int port) const
{
    // Port 0 means "no port" and is never marked used, so clearing a cell needs no special case.
    return port > 0 && port < kPortCount && m_outputUsed[size_t(port)];
}

void CDlgScreenGroupSetting::setOutputUsed(int port, bool used)
{
    if (port > 0 && port < kPortCount)
        m_outputUsed[size_t(port)] = used;
}

bool CDlgScreenGroupSetting::isSettingUser()
{
    return g_pWidget && g_pWidget->getUserLevel() >= 2 && g_pWidget->userType() != QLatin1String("User");
}

// ---- Layer limits ---------------------------------------------------------------

void CDlgScreenGroupSetting::applyOutputLayerLimit(int wall, int cell, int output)
{
    const CDataMatrixOutput *record = cdlgscreengroupsetting::outputRecord(output);
    if (!record || !g_pUsablePortMgr)
        return;
    if (COpenWindowChild *screen = COpenWindowChildMgr::getInstance()->getChild(wall, cell))
        screen->m_nLayerLimit = g_pUsablePortMgr->getLayerCount(record->cardType);
}

void CDlgScreenGroupSetting::resetLayerLimit(int wall, int cell)
{
    if (COpenWindowChild *screen = COpenWindowChildMgr::getInstance()->getChild(wall, cell))
        screen->m_nLayerLimit = cdlgscreengroupsetting::kDefaultLayerLimit;
}

// ---- Opening --------------------------------------------------------------------

void CDlgScreenGroupSetting::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example when a minimized window is
    // restored; only application-driven shows rebuild, so restoring does not reset the user's
    // view.
    if (!event->spontaneous()) {
        initTables();
        applyUserLevel();
        initWallTabs();
    }
    CFramelessDialog::showEvent(event);
}

void CDlgScreenGroupSetting::initTables()
{
    int tallest = 0;
    int widest = 0;
    for (int i = 0; i < kWallCount; ++i) {
        tallest = std::max(tallest, m_rows[size_t(i)]);
        widest = std::max(widest, m_columns[size_t(i)]);
    }
    // A grid of at most 4 columns still gets the room of 6.
    const int extraColumns = widest >= 5 ? widest - 5 : 1;
    // Rows up to 5 fit the form, and beyond 10 the table scrolls. For example, tallest 12 clamps
    // to 10 and gives 5 extra rows, while tallest 3 gives 0.
    const int extraRows = std::clamp(tallest, 5, cdlgscreengroupsetting::kVisibleRows) - 5;

    for (int wall = 1; wall <= kWallCount; ++wall) {
        CTableWidgetScreenGroup *t = table(wall);
        const int rows = m_rows[size_t(wall - 1)];
        const int columns = m_columns[size_t(wall - 1)];
        // The table's items are rebuilt, but the cell ports read below are kept in the table's own
        // record.
        t->clear();
        t->setRowCount(rows);
        t->setColumnCount(columns);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // Cells are numbered row by row from 1. In a 3-column grid, row 1 column 2 is cell
                // 1*3+2+1 = 6.
                const int port = t->cellOutput(r * columns + c + 1);
                QString text;
                if (port != 0) {
                    // A port the device has not reported yet is still mapped.
                    text = CTreeWidgetScreenGroupOutputSignal::portText(port);
                    // Marks the port used again so the tree built next leaves out ports that are
                    // already mapped.
                    setOutputUsed(port, true);
                }
                auto *item = new QTableWidgetItem(text);
                item->setTextAlignment(Qt::AlignCenter);
                t->setItem(r, c, item);
            }
        }
    }
    // Resizing comes after the tables are filled, and the free-port tree is built last, once every
    // mapped port has been marked.
    resizeForWalls(extraColumns, extraRows);
    rebuildOutputTree();
}

void CDlgScreenGroupSetting::rebuildOutputTree()
{
    QList<int> ports;
    if (g_pUsablePortMgr)
        ports = g_pUsablePortMgr->outputPorts + g_pUsablePortMgr->spliceOutputPorts;
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    QList<int> free;
    for (int port : ports) {
        if (!isOutputUsed(port))
            free.append(port);
    }
    ui->treeWidget->setPorts(free);
}

void CDlgScreenGroupSetting::resizeForWalls(int extraColumns, int extraRows)
{
    m_extraColumns = extraColumns;
    m_extraRows = extraRows;
    // Wider still when the wall tabs need it to show the wall names whole.
    const int x = std::clamp(WallTabs::neededWidth(ui->tabWidget) - cdlgscreengroupsetting::kFormTabWidth, cdlgscreengroupsetting::kCellWidth * extraColumns,
                             cdlgscreengroupsetting::kCellWidth * std::max(extraColumns, cdlgscreengroupsetting::kMostExtraColumns));
    const int y = cdlgscreengroupsetting::kCellHeight * extraRows;
    setFixedSize(x + cdlgscreengroupsetting::kFormWidth, y + cdlgscreengroupsetting::kFormHeight);
    ui->widget->setFixedSize(x + cdlgscreengroupsetting::kFormWidth, y + cdlgscreengroupsetting::kFormHeight);
    ui->frame->setFixedWidth(x + cdlgscreengroupsetting::kFormWidth);
    // The title moves by the count of extra columns, not by their width.
    ui->label->move(extraColumns + 20, 1);
    ui->label->resize(x + 400, ui->label->height());
    ui->treeWidget->setFixedHeight(y + 321);
    ui->treeWidget->move(extraColumns + 25, 55);
    ui->tabWidget->setFixedSize(x + cdlgscreengroupsetting::kFormTabWidth, y + 290);
    for (int wall = 1; wall <= kWallCount; ++wall) {
        const int rows = m_rows[size_t(wall - 1)];
        // Past 10 rows the table shows 10 rows and adds room for the vertical scroll bar. For
        // example, 12 rows by 4 columns gives 277 x 500.
        const int scroll = rows > cdlgscreengroupsetting::kVisibleRows ? cdlgscreengroupsetting::kScrollBarWidth : 0;
        table(wall)->setFixedSize(cdlgscreengroupsetting::kCellWidth * m_columns[size_t(wall - 1)] + scroll,
                                  cdlgscreengroupsetting::kCellHeight * std::min(rows, cdlgscreengroupsetting::kVisibleRows));
    }
    ui->btnCloseDialog->move(int(x * 0.98 + 540), 0);
    ui->btnReset->move(x + 380, y + 360);
    ui->btnOK->move(x + 390, y + 360);
    ui->btnCancel->move(x + 470, y + 360);
}

void CDlgScreenGroupSetting::applyUserLevel()
{
    if (!isSettingUser())
        ui->label->setText(tr("Screen Mapping Setting(The normal user cannot set"));
}

void CDlgScreenGroupSetting::initWallTabs()
{
    WallTabs::showWalls(ui->tabWidget, QStringLiteral("Group%1"));
    // Renaming the tabs can change the width they need, so the dialog is resized again with the
    // counts kept by initTables.
    resizeForWalls(m_extraColumns, m_extraRows);   // the new names may need more room
}

// ---- The mapping record ---------------------------------------------------------

void CDlgScreenGroupSetting::clearOutputNumbers()
{
    for (int wall = 1; wall <= kWallCount; ++wall)
        table(wall)->clearCellOutputs();
    // Clearing the table records alone would leave their ports marked used and missing from the
    // free list.
    m_outputUsed.fill(false);
}

void CDlgScreenGroupSetting::sl_setOutputNumber(int nScreenNum, int nIndex, int nOutputNumber)
{
    if (!isWall(nScreenNum))
        return;
    const int screens = m_rows[size_t(nScreenNum - 1)] * m_columns[size_t(nScreenNum - 1)];
    const int portLimit = g_pAppStatus ? g_pAppStatus->portLimit.load() : kPortCount;
    // Index 1..rows*columns of that wall, and port 0 (clear) up to the device's port limit and
    // below kPortCount. Anything else is dropped before it touches the record.
    if (nIndex < 1 || nIndex > screens || nOutputNumber < 0 || nOutputNumber > portLimit
        || nOutputNumber >= kPortCount)
        return;
    // The layer limit follows the port's card even when the mapping change below is refused.
    applyOutputLayerLimit(nScreenNum, nIndex, nOutputNumber);
    if (nOutputNumber > 0 && isOutputUsed(nOutputNumber))
        return;   // mapped elsewhere: only the screen's layers follow the card
    CTableWidgetScreenGroup *t = table(nScreenNum);
    const int previous = t->cellOutput(nIndex);
    // The old port is freed only when it differs; re-sending the same port keeps it marked.
    // Freeing port 0 does nothing.
    if (previous != nOutputNumber)
        setOutputUsed(previous, false);
    t->setCellOutput(nIndex, nOutputNumber);
    setOutputUsed(nOutputNumber, true);
}

void CDlgScreenGroupSetting::sl_setRowColumn(int nScreenNum, int nRow, int nColumn)
{
    if (nScreenNum < 0 || nScreenNum >= kWallCount || nRow < 0 || nColumn < 0
        || nRow * nColumn > kScreenCount)
        return;
    m_rows[size_t(nScreenNum)] = nRow;
    m_columns[size_t(nScreenNum)] = nColumn;
    // The previous grid is set too, so a later sl_BtnReset_Clicked frees nothing for this wall.
    m_prevRows[size_t(nScreenNum)] = nRow;
    m_prevColumns[size_t(nScreenNum)] = nColumn;
}

void CDlgScreenGroupSetting::sl_BtnReset_Clicked()
{
    // Needs keepPreviousRowColumn before the new grids are set. Example: 4x4 shrunk to 3x3 frees
    // the ports of cells 10 to 16 and zeroes them; a grown grid frees nothing.
    for (int wall = 1; wall <= kWallCount; ++wall) {
        const int now = m_rows[size_t(wall - 1)] * m_columns[size_t(wall - 1)];
        const int before = m_prevRows[size_t(wall - 1)] * m_prevColumns[size_t(wall - 1)];
        CTableWidgetScreenGroup *t = table(wall);
        for (int cell = now + 1; cell <= before; ++cell) {
            setOutputUsed(t->cellOutput(cell), false);
            t->setCellOutput(cell, 0);
        }
    }
}

bool CDlgScreenGroupSetting::loadFromDB()
{
    QList<ScreenGroupRow> rows;
    if (!CScreenGroupStore::load(g_strProjectFile, rows))
        return false;
    for (const ScreenGroupRow &row : rows) {
        // Rows with a cell or port outside the arrays are skipped. The stored indexes are 0-based
        // and are turned into 1-based wall and cell numbers.
        if (row.cellIndex < 0 || row.cellIndex >= kScreenCount || row.output < 0 || row.output >= kPortCount)
            continue;
        const int wall = row.wallIndex + 1;
        const int cell = row.cellIndex + 1;
        CTableWidgetScreenGroup *t = table(wall);
        // The cell's old port is freed first, so a cell listed twice ends with only its last port
        // marked used.
        setOutputUsed(t->cellOutput(cell), false);
        t->setCellOutput(cell, row.output);
        setOutputUsed(row.output, true);
        applyOutputLayerLimit(wall, cell, row.output);
    }
    // True whenever the file gave rows, even if every row was skipped.
    return !rows.isEmpty();
}

bool CDlgScreenGroupSetting::saveToDB()
{
    QList<ScreenGroupRow> rows;
    for (int wall = 1; wall <= kWallCount; ++wall) {
        const int screens = m_rows[size_t(wall - 1)] * m_columns[size_t(wall - 1)];
        // Every screen inside the current grid is written, an unmapped one with port 0; cells
        // beyond the grid are not stored.
        for (int cell = 1; cell <= screens; ++cell)
            rows.append({wall - 1, cell - 1, table(wall)->cellOutput(cell)});
    }
    return CScreenGroupStore::save(g_strProjectFile, rows);
}

void CDlgScreenGroupSetting::saveAndNotify()
{
    if (!saveToDB()) {
        qWarning() << "Screen mapping not stored in" << g_strProjectFile;
        CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Error"),
                               tr("The screen mapping could not be saved to the project file. "
                                  "The device keeps the mapping; the file keeps its previous one."),
                               QString(), this);
        box.exec();
    }
    // The device is asked for each wall's caption status whether or not the save succeeded.
    if (g_pBaseHost) {
        for (int wall = 1; wall <= kWallCount; ++wall)
            g_pBaseHost->sendTitleStatus(wall);
    }
}

// ---- Buttons ----------------------------------------------------------------------

void CDlgScreenGroupSetting::on_btnOK_clicked()
{
    // Saves without closing; the later close saves again through reject.
    saveAndNotify();
}

void CDlgScreenGroupSetting::on_btnCancel_clicked()
{
    // Closing a visible dialog goes through reject, so Close also saves.
    close();
}

void CDlgScreenGroupSetting::reject()
{
    // Only a visible dialog saves, so a reject while hidden writes nothing.
    if (isVisible())
        saveAndNotify();
    CFramelessDialog::reject();
}

void CDlgScreenGroupSetting::on_btnReset_clicked()
{
    // Users who are not setting users cannot clear the mapping; the button does nothing for them.
    if (!isSettingUser())
        return;
    const int wall = currentWallIndex() + 1;
    CTableWidgetScreenGroup *t = table(wall);
    if (!t)
        return;
    const int rows = m_rows[size_t(wall - 1)];
    const int columns = m_columns[size_t(wall - 1)];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            t->clearCell(t->item(r, c));
            auto *item = new QTableWidgetItem(QString());
            item->setTextAlignment(Qt::AlignCenter);
            t->setItem(r, c, item);
            if (g_pBaseHost)
                g_pBaseHost->sendSetScreenMap(uint(wall), uint(r * columns + c + 1), 0);
        }
    }
}

void CDlgScreenGroupSetting::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->label->setText(tr("Screen mapping setting"));
        ui->btnReset->setText(tr("Reset"));
        ui->btnOK->setText(tr("Apply"));
        ui->btnCancel->setText(tr("Close"));
        if (ui->treeWidget->topLevelItemCount() > 0)
            ui->treeWidget->topLevelItem(0)->setText(0, tr("Output channel list"));
        // Re-applies the read-only notice, because the label text set just above would otherwise
        // replace it.
        applyUserLevel();
    }
    CFramelessDialog::changeEvent(event);
}
