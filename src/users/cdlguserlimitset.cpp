/*
 * Shows and edits one user's rights. The constructor builds a check box for each right code and a
 * tile for each registered input and output. The setters then mark the stored lists on these
 * widgets, and the same public lists hold the result. The select-all buttons toggle flags and
 * change boxes or tiles in one go; the port buttons also edit the port lists directly. sl_OK sets
 * limitsAccepted and rebuilds all three lists from the widgets. sl_Close only clears the flag;
 * both slots mark the project's outputs as modified and close.
 */
#include "users/cdlguserlimitset.h"

#include "ui_cdlguserlimitset.h"

#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "app/rightcodes.h"
#include "users/cwdtinput.h"
#include "users/cwdtoutput.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QTreeWidgetItem>

namespace {
namespace cdlguserlimitset {

// Each tile's list item gets this size, so the icon-mode grid spaces the tiles evenly.
const QSize kTileItemSize(95, 101);
const int kBoxColumns = 5;

void setUpTileList(QListWidget *list)
{
    list->setIconSize(QSize(100, 80));
    // Adjust re-lays the items when the list is resized; IconMode with Static movement gives a
    // wrapping grid whose tiles cannot be dragged.
    list->setResizeMode(QListView::Adjust);
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setSpacing(16);
}

template <typename Tile>
void addTile(QListWidget *list, Tile *tile)
{
    auto *item = new QListWidgetItem;
    item->setSizeHint(kTileItemSize);
    // The item is placed in the list before setItemWidget puts the tile on it.
    list->insertItem(list->count(), item);
    list->setItemWidget(item, tile);
}

// Selects the tiles whose port (above 0) is an entry of the list.
template <typename Tile>
void selectListed(const QList<Tile *> &tiles, const QStringList &list)
{
    for (Tile *tile : tiles) {
        // Ports are compared as decimal text, so the entry "3" matches port 3; a tile with port 0
        // or below is never selected.
        if (tile->port > 0 && list.contains(QString::number(tile->port)))
            tile->setSelected(true);
    }
}

template <typename Tile>
QStringList selectedPorts(const QList<Tile *> &tiles)
{
    QStringList ports;
    for (const Tile *tile : tiles) {
        // Every selected tile is listed, whatever its port.
        if (tile->selected)
            ports.append(QString::number(tile->port));
    }
    return ports;
}

// The select-all buttons of the port lists: all tiles selected and listed,
// or none.
template <typename Tile>
void selectAllTiles(const QList<Tile *> &tiles, bool select, QStringList *list)
{
    // Deselecting empties the whole list, including ports that no tile has. Selecting adds each
    // tile's port once and keeps the entries already there. For example, list {2, 9} with tiles 1
    // and 2 becomes {2, 9, 1} on select and {} on deselect.
    if (!select)
        list->clear();
    for (Tile *tile : tiles) {
        tile->setSelected(select);
        const QString port = QString::number(tile->port);
        if (select && !list->contains(port))
            list->append(port);
    }
}

void followTile(QObject *sender, bool flag, QStringList *list)
{
    // Signals from anything other than a port tile, or from a tile with no positive port, are
    // ignored.
    const auto *tile = qobject_cast<const CWdtPortTile *>(sender);
    if (!tile || tile->port <= 0)
        return;
    const QString port = QString::number(tile->port);
    // A port is added only once, and removeOne drops a single occurrence.
    if (flag && !list->contains(port))
        list->append(port);
    if (!flag)
        list->removeOne(port);
}

} // namespace cdlguserlimitset
} // namespace

CDlgUserLimitSet::CDlgUserLimitSet(QWidget *parent) : CFramelessDialog(parent), ui(new Ui::CDlgUserLimitSet)
{
    ui->setupUi(this);
    applyFramelessWindow(Qt::Tool);
    applyDialogLook(ui->widget, ui->frame, nullptr);
    keepFromDragging({ui->btnCloseDialog});
    ui->btnCloseDialog->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/images/communication_close.png);}"
        "QPushButton:hover{border-image: url(:/images/communication_closeHover.png);}"));
    cdlguserlimitset::setUpTileList(ui->ListWdt_Input);
    cdlguserlimitset::setUpTileList(ui->ListWdt_Output);

    createCheckBoxes();
    createInputTiles();
    createOutputTiles();

    connect(ui->btnCloseDialog, &QPushButton::clicked, this, &CDlgUserLimitSet::sl_Close);
    connect(ui->btnCancel, &QPushButton::clicked, this, &CDlgUserLimitSet::sl_Close);
    connect(ui->btnOK, &QPushButton::clicked, this, &CDlgUserLimitSet::sl_OK);
    connect(ui->btnSelectAll, &QPushButton::clicked, this, &CDlgUserLimitSet::sl_SelectAll);
    connect(ui->btnSelectAllInputSignal, &QPushButton::clicked, this, &CDlgUserLimitSet::sl_SelectAllInputSignal);
    connect(ui->btnSelectAllOutputSignal, &QPushButton::clicked, this, &CDlgUserLimitSet::sl_SelectAllOutputSignal);
}

CDlgUserLimitSet::~CDlgUserLimitSet()
{
    delete ui;
}

// One box per right code, named and captioned from the right-code table,
// laid out in the dialog's order.
void CDlgUserLimitSet::createCheckBoxes()
{
    m_boxes.reserve(kRightCodeCount);
    // checkBox and sl_OK index m_boxes by right code, so the order of this loop is what ties each
    // box to its code.
    for (const RightCode &row : kRightCodes) {
        auto *box = new QCheckBox(rightName(row.code), ui->groupBox);
        box->setObjectName(QLatin1String(row.box));
        m_boxes.append(box);
    }
    auto *grid = qobject_cast<QGridLayout *>(ui->groupBox->layout());
    // Only the layout position follows the dialog order: position p goes to row p / 5, column p %
    // 5. For example, position 7 lands in row 1, column 2.
    for (int position = 0; position < kRightCodeCount; ++position)
        grid->addWidget(m_boxes.at(kRightCodesInDialogOrder[size_t(position)]),
                        position / cdlguserlimitset::kBoxColumns, position % cdlguserlimitset::kBoxColumns);
}

QCheckBox *CDlgUserLimitSet::checkBox(int code) const
{
    // Codes outside the built boxes return null, so callers can pass unchecked codes.
    return code >= 0 && code < m_boxes.size() ? m_boxes.at(code) : nullptr;
}

// The name and the port of a tile come from the same registry item; an
// item without text or without input record gets no tile.
void CDlgUserLimitSet::createInputTiles()
{
    if (!g_pTreeWidgetSignalMgr)
        return;
    for (QTreeWidgetItem *item : g_pTreeWidgetSignalMgr->items) {
        const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
        // Registry items without text or without an input record get no tile.
        if (!item || item->text(0).isEmpty() || !input)
            continue;
        auto *tile = new CWdtInput(this);
        tile->setName(item->text(0));
        tile->port = input->port;
        inputTiles.append(tile);
        cdlguserlimitset::addTile(ui->ListWdt_Input, tile);
    }
}

void CDlgUserLimitSet::createOutputTiles()
{
    if (!g_pDataMatrixOutputMgr)
        return;
    for (CItemMatrix *cell : g_pDataMatrixOutputMgr->items) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
        if (!output)
            continue;
        auto *tile = new CWdtOutput(this);
        tile->setName(output->name);
        tile->port = output->outputPort;
        outputTiles.append(tile);
        cdlguserlimitset::addTile(ui->ListWdt_Output, tile);
    }
}

void CDlgUserLimitSet::setLimitList(const QStringList &list)
{
    // An empty list leaves both the stored list and the boxes untouched, so the defaults (nothing
    // checked) remain.
    if (list.isEmpty())
        return;
    limitList = list;
    // Codes that parseRightCodes returns but that have no box are skipped by checkBox.
    for (int code : parseRightCodes(list)) {
        if (QCheckBox *box = checkBox(code))
            box->setChecked(true);
    }
}

void CDlgUserLimitSet::setInputLimitList(const QStringList &list)
{
    if (list.isEmpty())
        return;
    inputLimitList = list;
    // The stored list is kept as handed in, including entries that match no tile.
    cdlguserlimitset::selectListed(inputTiles, list);
}

void CDlgUserLimitSet::setOutputLimitList(const QStringList &list)
{
    if (list.isEmpty())
        return;
    outputLimitList = list;
    cdlguserlimitset::selectListed(outputTiles, list);
}

void CDlgUserLimitSet::sl_OK()
{
    // The function list is rebuilt from the boxes alone as code numbers in ascending order; for
    // example, boxes 0, 4 and 12 checked give {"0","4","12"}.
    limitsAccepted = true;
    limitList.clear();
    for (int code = 0; code < kRightCodeCount; ++code) {
        if (m_boxes.at(code)->isChecked())
            limitList.append(QString::number(code));
    }
    // The port lists are read back from the tile selection, so edits made to the lists outside the
    // tiles are replaced here.
    inputLimitList = cdlguserlimitset::selectedPorts(inputTiles);
    outputLimitList = cdlguserlimitset::selectedPorts(outputTiles);
    // Both OK and close flag the project's outputs as modified.
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = true;
    close();
}

void CDlgUserLimitSet::sl_Close()
{
    limitsAccepted = false;
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = true;
    close();
}

void CDlgUserLimitSet::sl_SelectAll()
{
    // Toggles its own flag rather than reading the boxes, so the second click clears every box,
    // including any checked by hand in between.
    allLimitsSelected = !allLimitsSelected;
    ui->btnSelectAll->setText(allLimitsSelected ? tr("Cancel All") : tr("All(Limit list)"));
    for (QCheckBox *box : qAsConst(m_boxes))
        box->setChecked(allLimitsSelected);
}

void CDlgUserLimitSet::sl_SelectAllInputSignal()
{
    allInputsSelected = !allInputsSelected;
    ui->btnSelectAllInputSignal->setText(allInputsSelected ? tr("Cancel All(Input)") : tr("All(Input Signal)"));
    // The button caption and the tiles follow the new flag, and the input list is edited in place.
    cdlguserlimitset::selectAllTiles(inputTiles, allInputsSelected, &inputLimitList);
}

void CDlgUserLimitSet::sl_SelectAllOutputSignal()
{
    allOutputsSelected = !allOutputsSelected;
    ui->btnSelectAllOutputSignal->setText(allOutputsSelected ? tr("Cancel All(Output)") : tr("All(Output Signal)"));
    cdlguserlimitset::selectAllTiles(outputTiles, allOutputsSelected, &outputLimitList);
}

void CDlgUserLimitSet::sl_CheckBox(bool flag)
{
    // sender() is the tile that emitted the signal; followTile ignores anything else.
    cdlguserlimitset::followTile(sender(), flag, &inputLimitList);
}

void CDlgUserLimitSet::sl_CheckBoxOut(bool flag)
{
    cdlguserlimitset::followTile(sender(), flag, &outputLimitList);
}
