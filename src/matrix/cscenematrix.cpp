/*
 * Builds, places and removes the matrix cells, each an item bound through g_pDataMatrixOutputMgr
 * to an output record, and handles selection, output groups and audio clicks. Cells go on a grid
 * chosen by gridSizeForCount at a cursor (m_dNextX, m_dNextY) that advanceCursor moves one cell
 * right, wrapping to a new row after the last column. Only removal resets the cursor, so new cells
 * continue after the existing ones. Selection helpers rebuild m_listSelectedPort from the scene
 * and compare it with g_pSaveOutputGroup's groups.
 */
#include "matrix/cscenematrix.h"

#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "matrix/citemmatrix.h"
#include "matrix/csaveoutputgroup.h"

#include "link/cbasehost.h"

#include <QGraphicsSceneMouseEvent>
#include <QSet>
#include <algorithm>

namespace {
namespace cscenematrix {

// Grid shapes for small cell counts: up to this many cells, rows x columns.
struct GridShape {
    int upTo;
    int rows;
    int columns;
};
// Searched in order, and the first entry whose upTo is at least n wins: 5 cells give 2 x 3, and 8
// cells give 4 x 4.
constexpr GridShape kGridShapes[] = {
    {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2}, {6, 2, 3}, {7, 2, 4},
    {16, 4, 4}, {25, 5, 5}, {36, 6, 6}, {49, 7, 7}, {64, 8, 8}};

void markOutputsModified()
{
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = true;
}

} // namespace cscenematrix
} // namespace

CSceneMatrix::CSceneMatrix(QObject *parent) : CArrangeScene(parent) {}

CSceneMatrix::~CSceneMatrix() = default;

bool CSceneMatrix::gridSizeForCount(int n, int &rows, int &columns)
{
    rows = columns = 0;
    if (n <= 0)
        return false;
    for (const cscenematrix::GridShape &shape : cscenematrix::kGridShapes) {
        if (n <= shape.upTo) {
            rows = shape.rows;
            columns = shape.columns;
            return true;
        }
    }
    // Past 64 cells: 70 cells give (70+7)/8 = 9 rows of 8, with the last row holding 6.
    rows = (n + 7) / 8;
    columns = 8;
    return true;
}

QList<int> CSceneMatrix::sortPorts(QList<int> ports)
{
    std::sort(ports.begin(), ports.end());
    return ports;
}

void CSceneMatrix::advanceCursor(int column, int columns)
{
    // With 3 columns, cells land at x 0, 245 and 490, then the cursor returns to x 0 one cell
    // height (139) lower.
    m_dNextX += m_dCellWidth;
    if (column == columns - 1) {
        m_dNextX = 0;
        m_dNextY += m_dCellHeight;
    }
}

CItemMatrix *CSceneMatrix::placeNewCell(int port, CDataMatrixOutput *output, int column, int columns)
{
    // The cell is added to the scene but not to the registry; callers append it to
    // g_pDataMatrixOutputMgr->items.
    auto *cell = new CItemMatrix;
    cell->m_nOutPort = port;
    cell->setPos(m_dNextX, m_dNextY);
    g_pDataMatrixOutputMgr->setOutput(cell, output);
    addItem(cell);
    advanceCursor(column, columns);
    return cell;
}

void CSceneMatrix::layoutOutputItems()
{
    const QList<CItemMatrix *> cells = g_pDataMatrixOutputMgr->items;
    int rows = 0;
    int columns = 0;
    // Positions continue from the current cursor, which this method does not reset.
    if (!gridSizeForCount(cells.size(), rows, columns))
        return;
    int index = 0;
    for (int row = 0; row < rows && index < cells.size(); ++row) {
        for (int column = 0; column < columns && index < cells.size(); ++column) {
            CItemMatrix *cell = cells.at(index++);
            CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
            // A cell without a record uses up an index but does not advance the cursor, so the
            // next cell takes this position.
            if (!output)
                continue;
            if (cell->scene() != this)
                addItem(cell);
            cell->setPos(m_dNextX, m_dNextY);
            // The port shown is taken again from the record.
            cell->m_nOutPort = output->outputPort;
            advanceCursor(column, columns);
        }
    }
}

void CSceneMatrix::createOutputItems(const QList<int> &listedPorts)
{
    // Marked before any early return, so even an empty list marks the outputs modified.
    cscenematrix::markOutputsModified();
    // One cell per port, even where the list names a port twice: each cell
    // is bound to a record of its own.
    QList<int> ports;
    // Keeps the first-seen order while dropping repeats: [3,1,3] becomes [3,1].
    for (int port : listedPorts) {
        if (!ports.contains(port))
            ports.append(port);
    }
    int rows = 0;
    int columns = 0;
    if (!gridSizeForCount(ports.size(), rows, columns))
        return;
    // New cells are appended after the registry's existing ones.
    QList<CItemMatrix *> cells = g_pDataMatrixOutputMgr->items;
    int index = 0;
    for (int row = 0; row < rows && index < ports.size(); ++row) {
        for (int column = 0; column < columns && index < ports.size(); ++column) {
            const int port = ports.at(index++);
            CDataMatrixOutput *output = g_pUsablePortMgr ? g_pUsablePortMgr->getOutputPort(port) : nullptr;
            if (!output)
                continue;   // the scan registered no record: no cell for it
            // Example: port 7 with an empty name becomes tr("Output") followed by "7".
            if (output->name.isEmpty())
                output->name = tr("Output") + QString::number(port);
            output->outputPort = port;
            cells.append(placeNewCell(port, output, column, columns));
        }
    }
    g_pDataMatrixOutputMgr->items = cells;
    // Gives the new cells the enabled state of the stored limit.
    applyOutputLimit();
    cscenematrix::markOutputsModified();
}

void CSceneMatrix::createDefaultOutputItems()
{
    cscenematrix::markOutputsModified();
    QList<CItemMatrix *> cells = g_pDataMatrixOutputMgr->items;
    for (int row = 0; row < m_nRows; ++row) {
        for (int column = 0; column < m_nColumns; ++column) {
            // Ports are numbered row by row from 1: in a 4 x 4 grid, row 1, column 2 is port 7.
            const int port = row * m_nColumns + column + 1;
            auto *output = new CDataMatrixOutput;
            output->name = tr("Output") + QString::number(port);
            output->outputPort = port;
            output->resolution = tr("unknow");
            cells.append(placeNewCell(port, output, column, m_nColumns));
        }
    }
    g_pDataMatrixOutputMgr->items = cells;
}

void CSceneMatrix::deleteCell(CItemMatrix *cell)
{
    // A record of the last scan stays the usable-port registry's.
    g_pDataMatrixOutputMgr->removeOutput(cell);
    g_pDataMatrixOutputMgr->removeItem(cell);
    delete cell;
}

void CSceneMatrix::removeAllOutputItems()
{
    // Cleared first, so lastInputOf gives 0 for any output that has no cell now.
    m_arrLastInPort.fill(0);
    cscenematrix::markOutputsModified();
    // The item list is taken before deletion starts, so deleting cells does not change what is
    // iterated.
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *graphicsItem : all) {
        auto *cell = dynamic_cast<CItemMatrix *>(graphicsItem);
        if (!cell)
            continue;
        if (CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell)) {
            // The range 0..288 matches the array's 289 slots; other ports are not remembered.
            if (output->outputPort >= 0 && output->outputPort <= kMaxOutputPort)
                m_arrLastInPort[size_t(output->outputPort)] = output->inputPort;
        }
        deleteCell(cell);
    }
    // The cursor is reset only when the scene held items.
    if (!all.isEmpty()) {
        m_dNextX = 0;
        m_dNextY = 0;
    }
}

void CSceneMatrix::removeAllOutputItemsWithProgress(CDlgOpenPjtProgress *dialog)
{
    const QList<QGraphicsItem *> all = items();
    // Without a dialog or with an empty scene, nothing is deleted and the cursor is kept.
    if (!dialog || all.isEmpty())
        return;
    // The range is the item count plus one, while the value only steps for each cell; the last
    // emit reports the removed count again.
    emit dialog->si_OneProgressRange(all.size() + 1);
    emit dialog->si_OneProgressValue(0);
    int removed = 0;
    for (QGraphicsItem *graphicsItem : all) {
        auto *cell = dynamic_cast<CItemMatrix *>(graphicsItem);
        if (!cell)
            continue;
        deleteCell(cell);
        emit dialog->si_OneProgressValue(++removed);
    }
    m_dNextX = 0;
    m_dNextY = 0;
    emit dialog->si_OneProgressValue(removed);
}

int CSceneMatrix::lastInputOf(int output) const
{
    // A port outside 0..288 gives 0, the same as unknown.
    if (output < 0 || output > kMaxOutputPort)
        return 0;
    return m_arrLastInPort[size_t(output)];
}

void CSceneMatrix::setOutputLimit(const QStringList &outputs)
{
    m_listLimitPort = outputs;
    for (CItemMatrix *cell : g_pDataMatrixOutputMgr->items) {
        // Ports are matched as text, so entries must read like "12"; "012" or " 12" match nothing.
        const bool allowed = outputs.contains(QString::number(cell->m_nOutPort));
        cell->setEnabled(allowed);
        cell->setToolTip(allowed ? tr("Item Is Enabled") : tr("Item Is Disabled"));
    }
}

void CSceneMatrix::applyOutputLimit()
{
    // An empty stored list means no limit is applied, whereas setOutputLimit with an empty list
    // would disable every cell.
    if (!m_listLimitPort.isEmpty())
        setOutputLimit(m_listLimitPort);
}

void CSceneMatrix::updateOutputInput(int input, int output)
{
    if (input < 0 || output < 0)
        return;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *graphicsItem : all) {
        auto *cell = dynamic_cast<CItemMatrix *>(graphicsItem);
        // Only the first cell whose record has that output port is changed.
        CDataMatrixOutput *record = cell ? g_pDataMatrixOutputMgr->getOutput(cell) : nullptr;
        if (record && record->outputPort == output) {
            record->inputPort = input;
            break;
        }
    }
    // Repaints and marks modified whenever the scene has items, even if no cell matched.
    if (!all.isEmpty()) {
        update();
        cscenematrix::markOutputsModified();
    }
}

QList<int> CSceneMatrix::collectSelectedPorts()
{
    // Rebuilt on each call, in the order selectedItems returns, unsorted.
    m_listSelectedPort.clear();
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *graphicsItem : selected) {
        auto *cell = dynamic_cast<CItemMatrix *>(graphicsItem);
        if (CDataMatrixOutput *record = cell ? g_pDataMatrixOutputMgr->getOutput(cell) : nullptr)
            m_listSelectedPort.append(record->outputPort);
    }
    return m_listSelectedPort;
}

QList<QList<int>> CSceneMatrix::groupMembers()
{
    return g_pSaveOutputGroup ? g_pSaveOutputGroup->groupMembers() : QList<QList<int>>();
}

bool CSceneMatrix::isOutputUsable(int port) const
{
    // A cell for the port decides by its enabled state; without a cell, the stored limit decides,
    // and an empty limit means usable.
    if (const CItemMatrix *cell = g_pDataMatrixOutputMgr->getItemByPort(port))
        return cell->isEnabled();
    return m_listLimitPort.isEmpty() || m_listLimitPort.contains(QString::number(port));
}

bool CSceneMatrix::selectionTouchesGroup()
{
    collectSelectedPorts();
    // True as soon as any member of any group is selected.
    for (const QList<int> &members : groupMembers()) {
        for (int port : members) {
            if (m_listSelectedPort.contains(port))
                return true;
        }
    }
    return false;
}

bool CSceneMatrix::selectionInsideOneGroup()
{
    collectSelectedPorts();
    if (m_listSelectedPort.isEmpty())
        return false;
    for (const QList<int> &members : groupMembers()) {
        // Example: with selection {2,3} and groups {1,2,3} and {4} the result is true; with
        // selection {2,4} it is false.
        const bool all = std::all_of(m_listSelectedPort.cbegin(), m_listSelectedPort.cend(),
                                     [&members](int port) { return members.contains(port); });
        if (all)
            return true;
    }
    return false;
}

void CSceneMatrix::extendSelectionToGroups()
{
    collectSelectedPorts();
    for (const QList<int> &members : groupMembers()) {
        // The snapshot makes each group test the list as earlier groups left it: with groups {1,2}
        // and {2,3} and selection {1}, the first adds 2 and the second then adds 3.
        const QList<int> before = m_listSelectedPort;
        const bool touched = std::any_of(before.cbegin(), before.cend(),
                                         [&members](int port) { return members.contains(port); });
        if (!touched)
            continue;
        // A member the user may not use joins no switching.
        for (int port : members) {
            if (!m_listSelectedPort.contains(port) && isOutputUsable(port))
                m_listSelectedPort.append(port);
        }
    }
    // The sorted ports are selected; cells already selected stay selected and nothing is
    // deselected.
    m_listSelectedPort = sortPorts(m_listSelectedPort);
    for (int port : qAsConst(m_listSelectedPort)) {
        CItemMatrix *cell = g_pDataMatrixOutputMgr->getItemByPort(port);
        if (cell && g_pDataMatrixOutputMgr->getOutput(cell)) {
            cell->setSelected(true);
            cell->update();
        }
    }
}

bool CSceneMatrix::toggleAudioAt(const QPointF &scenePos)
{
    auto *cell = dynamic_cast<CItemMatrix *>(itemAt(scenePos, QTransform()));
    // Only the topmost item is tested, and the press must fall inside its audio icon in cell
    // coordinates.
    if (!cell || !cell->audioIconRect().contains(cell->mapFromScene(scenePos)))
        return false;
    CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
    // A cell the user may not use takes no audio click.
    if (output && cell->isEnabled() && (output->audioState == 1 || output->audioState == 2))
        setOutputAudio(cell, output, output->audioState == 1 ? 2 : 1);
    else
        cell->update();
    return true;
}

void CSceneMatrix::setOutputAudio(CItemMatrix *cell, CDataMatrixOutput *output, int state)
{
    output->audioState = state;
    const int port = output->outputPort;
    // The scan registry's record is kept in step, so both records hold the same state.
    if (CDataMatrixOutput *scanned = g_pUsablePortMgr ? g_pUsablePortMgr->getOutputPort(port) : nullptr)
        scanned->audioState = state;
    cell->update();
    // Example: port 5 turning on gives "$5AudioOn!"; without g_pBaseHost the records change but
    // nothing is sent.
    const QString command = state == 1 ? QStringLiteral("$%1AudioOn!") : QStringLiteral("$%1AudioOff!");
    if (g_pBaseHost)
        g_pBaseHost->sendString(command.arg(port));
}

void CSceneMatrix::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A left press reaches the base handler only when it hit an audio icon; other left presses
        // and other non-right buttons never reach it.
        if (toggleAudioAt(event->scenePos()))
            CArrangeScene::mousePressEvent(event);
    } else if (event->button() == Qt::RightButton) {
        CArrangeScene::mousePressEvent(event);
    }
    update();
}
