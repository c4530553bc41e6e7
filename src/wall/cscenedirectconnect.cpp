/*
 * Shows one wall's screens as a grid of power cells. Each cell is a CItemDirectConnect paired in a
 * registry with a CDataDirectConnect whose m_nState is 1 for on and 2 for off. loadGridFromDB
 * reads the wall's rows from the project through CDirectConnectStore, builds the cells and
 * installs the registry in the global total manager under m_nSceneNum; later calls reach it
 * through registry(). Mouse presses and drags set m_bMarked on cells. The power actions write the
 * new state to the project first, and change the cells in memory only after that write succeeds.
 */
#include "wall/cscenedirectconnect.h"

#include "app/cdatadirectconnect.h"
#include "app/cdatadirectconnectmgr.h"
#include "app/cdirectconnectstore.h"
#include "app/cdlginputormessage.h"
#include "app/globals.h"
#include "wall/cdatadirectconnecttotalmgr.h"
#include "wall/citemdirectconnect.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QtMath>

#include <algorithm>

namespace {
namespace cscenedirectconnect {

// The grid's actions, in order; a text "Separator" stands for a separator.
struct GridAction
{
    const char *text;
    // Member slot run on this scene when the action triggers.
    void (CSceneDirectConnect::*slot)();
};

const GridAction kGridActions[] = {
    {QT_TRANSLATE_NOOP("CSceneDirectConnect", "PowerOn"), &CSceneDirectConnect::sl_mode_PowerOn},
    {QT_TRANSLATE_NOOP("CSceneDirectConnect", "PowerOff"), &CSceneDirectConnect::sl_mode_PowerOff},
};

const char kMenuStyle[] =
    "QMenu {background-color: white;padding: 1px;}QMenu::item{background-color: transparent;}"
    "QMenu::item:selected{background-color: rgb(234, 243, 253);color: black;}";

// The nearest whole unit, halves upwards.
int roundedUnit(qreal value)
{
    // Adding 0.5 before flooring rounds halves upwards on both signs: 2.5 gives 3, and -2.5 gives
    // -2.
    return qFloor(value + 0.5);
}

} // namespace cscenedirectconnect
} // namespace

CSceneDirectConnect::CSceneDirectConnect(QObject *parent)
    : CArrangeScene(parent)
{
    // Builds one scene-owned action per table entry and keeps it in m_listAction; contextMenuEvent
    // builds its own actions from the same table.
    for (const cscenedirectconnect::GridAction &entry : cscenedirectconnect::kGridActions) {
        auto *action = new QAction(tr(entry.text), this);
        if (qstrcmp(entry.text, "Separator") == 0)
            action->setSeparator(true);
        else
            connect(action, &QAction::triggered, this, entry.slot);
        m_listAction.append(action);
    }
}

CSceneDirectConnect::~CSceneDirectConnect() = default;

CDataDirectConnectMgr *CSceneDirectConnect::registry() const
{
    // Null when the total manager does not exist; otherwise whatever that manager holds for this
    // scene's number, which loadGridFromDB installs.
    return g_pDataDirectConnectTotalMgr ? g_pDataDirectConnectTotalMgr->getMgr(m_nSceneNum) : nullptr;
}

QList<CItemDirectConnect *> CSceneDirectConnect::cells() const
{
    // Ascending stacking order: cells of one height come in the order they
    // were added, which is the grid's load order.
    QList<CItemDirectConnect *> found;
    for (QGraphicsItem *item : items(Qt::AscendingOrder)) {
        if (auto *cell = dynamic_cast<CItemDirectConnect *>(item))
            found.append(cell);
    }
    return found;
}

CItemDirectConnect *CSceneDirectConnect::cellAt(const QPointF &point) const
{
    // Takes the topmost grid cell among the items at the point, or null when the point lies on no
    // cell.
    for (QGraphicsItem *item : items(point)) {
        if (auto *cell = dynamic_cast<CItemDirectConnect *>(item))
            return cell;
    }
    return nullptr;
}

void CSceneDirectConnect::clearMarks()
{
    for (CItemDirectConnect *cell : cells())
        cell->m_bMarked = false;
}

void CSceneDirectConnect::clearItems()
{
    // Without a registry nothing is deleted, not even the scene items.
    CDataDirectConnectMgr *mgr = registry();
    if (!mgr)
        return;
    const QList<CItemDirectConnect *> all = cells();
    // Walks a snapshot from the last loaded cell to the first, so deleting cells does not disturb
    // the loop; each cell's data goes first, then its list entry, then the cell itself.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        CItemDirectConnect *cell = *it;
        mgr->deleteData(cell);
        // The registry's list must not keep a cell that no longer exists.
        mgr->items.removeAll(cell);
        delete cell;
    }
}

void CSceneDirectConnect::loadGridFromDB()
{
    if (!g_pDataDirectConnectTotalMgr)
        return;
    // The grid size comes from m_nRow and m_nColumn: at 245 by 139 units, a wall of 3 rows and 4
    // columns gives a scene of 980 by 417.
    const int rows = m_nRow;
    const int columns = m_nColumn;
    setSceneRect(0, 0, columns * kCellWidth, rows * kCellHeight);
    // The new registry is filled before it replaces the old one, so the old registry stays in use
    // until setMgr.
    auto *mgr = new CDataDirectConnectMgr;

    QList<DirectConnectCell> stored;
    CDirectConnectStore::readWall(g_strProjectFile, wall(), stored);
    // An empty table for a wall of at least one row and one column is filled with a fresh grid and
    // read again; if that insert fails, the scene stays empty.
    if (stored.isEmpty() && rows >= 1 && columns >= 1
        && CDirectConnectStore::insertGrid(g_strProjectFile, wall(), rows, columns))
        CDirectConnectStore::readWall(g_strProjectFile, wall(), stored);

    QList<CItemDirectConnect *> made;
    for (const DirectConnectCell &row : stored) {
        // Rows outside the current grid are skipped, so a wall that has shrunk shows no stray
        // cells.
        if (row.nRow < 0 || row.nColumn < 0 || row.nRow >= rows || row.nColumn >= columns)
            continue;
        auto *cell = new CItemDirectConnect;
        cell->m_nWidth = kCellWidth;
        cell->m_nHeight = kCellHeight;
        cell->m_nRow = row.nRow;
        cell->m_nColumn = row.nColumn;
        // Numbers run from 1 along the rows: with 4 columns, row 1 column 2 gets 2 + 1 + 4 × 1 =
        // 7.
        cell->m_nNumber = row.nColumn + 1 + columns * row.nRow;
        // Every cell sits at its own place, also when the table lacks some
        // cells of the wall: marking by dragging finds cells by their place.
        cell->setPos(row.nColumn * kCellWidth, row.nRow * kCellHeight);
        addItem(cell);
        auto *data = new CDataDirectConnect;
        // A stored on gives state 1; anything else gives state 2.
        data->m_nState = row.bOn ? 1 : 2;
        mgr->setData(cell, data);
        made.append(cell);
    }
    mgr->items = made;

    // setMgr hands back the registry it replaced; which of the two is freed depends on whether the
    // new one was kept.
    CDataDirectConnectMgr *previous = g_pDataDirectConnectTotalMgr->setMgr(m_nSceneNum, mgr);
    if (g_pDataDirectConnectTotalMgr->getMgr(m_nSceneNum) != mgr)
        delete mgr;   // a scene without a number keeps no registry
    else
        delete previous;
}

QList<CItemDirectConnect *> CSceneDirectConnect::markedCells()
{
    QList<CItemDirectConnect *> marked;
    for (CItemDirectConnect *cell : cells()) {
        if (!cell->m_bMarked)
            continue;
        // Row and column are taken again from the position, truncating: a cell at (490, 139) is
        // row 1, column 2.
        cell->m_nRow = int(cell->y() / kCellHeight);
        cell->m_nColumn = int(cell->x() / kCellWidth);
        marked.append(cell);
    }
    return marked;
}

void CSceneDirectConnect::setAllPowerOn()
{
    switchAllCells(true);
}

void CSceneDirectConnect::setAllPowerOff()
{
    switchAllCells(false);
}

void CSceneDirectConnect::sl_mode_AVI() {}
void CSceneDirectConnect::sl_mode_S_VIDEO() {}
void CSceneDirectConnect::sl_mode_YPBPR() {}
void CSceneDirectConnect::sl_mode_VGA() {}

void CSceneDirectConnect::sl_mode_PowerOn()
{
    switchMarkedCells(true);
}

void CSceneDirectConnect::sl_mode_PowerOff()
{
    switchMarkedCells(false);
}

void CSceneDirectConnect::switchMarkedCells(bool on)
{
    // Cells without data in the registry are left out of both the project write and the state
    // change.
    const QList<CItemDirectConnect *> marked = markedCells();
    CDataDirectConnectMgr *mgr = registry();
    if (marked.isEmpty() || !mgr)
        return;
    QList<CDataDirectConnect *> states;
    QList<DirectConnectCell> rows;
    for (CItemDirectConnect *cell : marked) {
        if (CDataDirectConnect *data = mgr->getData(cell)) {
            states.append(data);
            rows.append({cell->m_nRow, cell->m_nColumn, on});
        }
    }
    if (states.isEmpty())
        return;
    // The cells show the new states only once the project holds them.
    if (!CDirectConnectStore::setCellStates(g_strProjectFile, wall(), rows, on)) {
        tellSwitchFailed();
        return;
    }
    for (CDataDirectConnect *data : states)
        data->m_nState = on ? 1 : 2;
    update();
}

void CSceneDirectConnect::switchAllCells(bool on)
{
    // The whole wall is written in one call; on failure no cell changes state.
    if (!CDirectConnectStore::setWallState(g_strProjectFile, wall(), on)) {
        tellSwitchFailed();
        return;
    }
    if (CDataDirectConnectMgr *mgr = registry()) {
        // Every cell that has data takes the new state, whether or not it is marked.
        for (CItemDirectConnect *cell : cells()) {
            if (CDataDirectConnect *data = mgr->getData(cell))
                data->m_nState = on ? 1 : 2;
        }
    }
    update();
}

void CSceneDirectConnect::tellSwitchFailed()
{
    // Modal message parented to the scene's first view, or with no parent when the scene has no
    // view.
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Error"),
                           tr("The screens' power states could not be written to the project. "
                              "The screens keep their previous states."),
                           QString(), views().value(0));
    box.exec();
}

void CSceneDirectConnect::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // A fresh menu is built for each event and is destroyed on return, together with the actions
    // it adds.
    QMenu menu(views().value(0));
    menu.setStyleSheet(QLatin1String(cscenedirectconnect::kMenuStyle));
    for (const cscenedirectconnect::GridAction &entry : cscenedirectconnect::kGridActions) {
        QAction *action = menu.addAction(tr(entry.text));
        connect(action, &QAction::triggered, this, entry.slot);
    }
    // Runs modally at the cursor; the chosen slot acts on the cells marked by the press that came
    // before this menu.
    menu.exec(QCursor::pos());
    CArrangeScene::contextMenuEvent(event);
}

void CSceneDirectConnect::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // An empty scene, or a press off every cell, leaves the marks and the drag state untouched.
    if (items().isEmpty())
        return;
    // Taken before any mark changes, so it holds the marks as they stood before this press.
    const QList<CItemDirectConnect *> markedBefore = markedCells();
    const QPointF at = event->scenePos();
    CItemDirectConnect *cell = cellAt(at);
    if (!cell)
        return;

    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool right = event->button() == Qt::RightButton;
    const bool wasMarked = markedBefore.contains(cell);
    // For example, a right click on one of three marked cells keeps all three. A right click on
    // the only marked cell, or on an unmarked one, clears the marks and marks just that cell. Ctrl
    // never clears.
    if (right || ctrl) {
        // A right click on one of several marked cells keeps them for the menu.
        const bool keep = wasMarked && (markedBefore.size() > 1 || !right);
        if (!keep && !ctrl)
            clearMarks();
    } else {
        // A plain press lets the base scene handle it first, then leaves only the pressed cell
        // marked.
        CArrangeScene::mousePressEvent(event);
        clearMarks();
    }

    cell->m_bMarked = true;
    // Only the left button starts a drag; Ctrl with the left button on a cell that was marked
    // unmarks it, so Ctrl toggles.
    if (event->button() == Qt::LeftButton) {
        if (ctrl && wasMarked)
            cell->m_bMarked = false;
        m_bPressed = true;
        // The rounded press point is both the drag's anchor and the last cell seen by
        // mouseMoveEvent.
        m_nPressX = m_nLastX = cscenedirectconnect::roundedUnit(at.x());
        m_nPressY = m_nLastY = cscenedirectconnect::roundedUnit(at.y());
    }
    // The grid has taken the press: it goes to no widget below the view.
    event->accept();
    update();
}

void CSceneDirectConnect::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_bPressed) {
        if (items().isEmpty())
            return;
        const qreal x = event->scenePos().x();
        const qreal y = event->scenePos().y();
        // Integer division turns the spanned rectangle into row and column ranges: a press at
        // (100, 50) and the pointer at (600, 300) give rows 0 to 2 and columns 0 to 2.
        const int r0 = int(std::min<qreal>(m_nPressY, y)) / kCellHeight;
        const int r1 = int(std::max<qreal>(m_nPressY, y)) / kCellHeight;
        const int c0 = int(std::min<qreal>(m_nPressX, x)) / kCellWidth;
        const int c1 = int(std::max<qreal>(m_nPressX, x)) / kCellWidth;
        // Marks are recomputed only when the pointer has entered a different cell from the one at
        // the last recompute.
        const bool sameCell = int(x) / kCellWidth == m_nLastX / kCellWidth
            && int(y) / kCellHeight == m_nLastY / kCellHeight;
        if (!sameCell) {
            clearMarks();
            // Cells inside the range are marked; the rest, cleared just above, stay unmarked.
            for (int i = 0; i < m_nRow; ++i) {
                for (int j = 0; j < m_nColumn; ++j) {
                    // A place without a cell (a grid the table holds only in
                    // part) is passed over; the other cells are still marked.
                    CItemDirectConnect *cell = cellAt(QPointF(1 + kCellWidth * j, 1 + kCellHeight * i));
                    if (cell)
                        cell->m_bMarked = r0 <= i && i <= r1 && c0 <= j && j <= c1;
                }
            }
            m_nLastX = cscenedirectconnect::roundedUnit(x);
            m_nLastY = cscenedirectconnect::roundedUnit(y);
        }
    }
    // Repaints on every move, pressed or not, and passes the move on to the base scene.
    update();
    CArrangeScene::mouseMoveEvent(event);
}

void CSceneDirectConnect::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        update();
        // Only the left button ends the drag; the marks stay as they are for the menu's actions.
        m_bPressed = false;
    }
    CArrangeScene::mouseReleaseEvent(event);
}
