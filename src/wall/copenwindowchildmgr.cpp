/*
 * Holds each wall's screen cells and counts how many windows cover each one. A window's screens
 * are found from the screen under its top-left corner: screenSpan gives the rows and columns it
 * reaches, and one probe point per row and column picks the cell. addWindow and moveWindow change
 * counts all or nothing, rolling back on refusal, and refusal codes come from refusal so a limit
 * of 0 cannot read as kCounted.
 */
#include "wall/copenwindowchildmgr.h"

#include "wall/copenwindowchild.h"
#include "wall/wallgeometry.h"

#include <algorithm>

using namespace WallGeometry;

namespace {
namespace copenwindowchildmgr {

// Example: a full screen with limit 4 gives 4; a limit of 0 or below gives kNoLayerAllowed.
int refusal(int limit)
{
    return limit > 0 ? limit : COpenWindowChildMgr::kNoLayerAllowed;
}

} // namespace copenwindowchildmgr
} // namespace

COpenWindowChildMgr *COpenWindowChildMgr::getInstance()
{
    // Function-local static: built on the first call and destroyed at program exit together with
    // the cells it owns.
    static COpenWindowChildMgr instance;
    return &instance;
}

COpenWindowChildMgr::COpenWindowChildMgr(QObject *parent)
    : QObject(parent)
{
}

COpenWindowChildMgr::~COpenWindowChildMgr()
{
    // Each wall's list holds owned pointers; qDeleteAll frees the cells, the map then drops the
    // lists.
    for (const QList<COpenWindowChild *> &cells : qAsConst(m_mapChildren))
        qDeleteAll(cells);
}

void COpenWindowChildMgr::addChild(int wall, COpenWindowChild *cell)
{
    if (cell)
        m_mapChildren[wall].append(cell);
}

void COpenWindowChildMgr::removeWall(int wall)
{
    // take removes the wall's entry and returns its list, empty for an unknown wall, so the cells
    // are deleted once and no pointer to them stays in the map.
    qDeleteAll(m_mapChildren.take(wall));
}

const QList<COpenWindowChild *> *COpenWindowChildMgr::childList(int wall) const
{
    const auto it = m_mapChildren.constFind(wall);
    // The pointer refers into the map and holds only while the wall's entry is not changed.
    return it == m_mapChildren.constEnd() ? nullptr : &it.value();
}

int COpenWindowChildMgr::childCount(int wall) const
{
    const QList<COpenWindowChild *> *cells = childList(wall);
    return cells ? cells->size() : 0;
}

COpenWindowChild *COpenWindowChildMgr::childAt(int wall, const QPointF &point) const
{
    if (const QList<COpenWindowChild *> *cells = childList(wall)) {
        for (COpenWindowChild *cell : *cells) {
            if (WallGeometry::containsPoint(cell->m_rect, point))
                return cell;
        }
    }
    return nullptr;
}

bool COpenWindowChildMgr::containsPoint(int wall, const QPointF &point) const
{
    return childAt(wall, point) != nullptr;
}

int COpenWindowChildMgr::indexAt(int wall, const QPointF &point) const
{
    const COpenWindowChild *cell = childAt(wall, point);
    return cell ? cell->m_nIndex : 0;
}

COpenWindowChild *COpenWindowChildMgr::getChild(int wall, int index) const
{
    if (const QList<COpenWindowChild *> *cells = childList(wall)) {
        for (COpenWindowChild *cell : *cells) {
            if (cell->m_nIndex == index)
                return cell;
        }
    }
    return nullptr;
}

QRectF COpenWindowChildMgr::childRect(int wall, int index) const
{
    const COpenWindowChild *cell = getChild(wall, index);
    return cell ? cell->m_rect : QRectF();
}

QRectF COpenWindowChildMgr::labelRect(int wall, int position) const
{
    const QList<COpenWindowChild *> *cells = childList(wall);
    // position counts list places, not screen indexes.
    if (!cells || position < 0 || position >= cells->size())
        return QRectF();
    const QRectF r = cells->at(position)->m_rect;
    return QRectF(r.x(), r.y(), r.width() / 2, r.height());
}

int COpenWindowChildMgr::addItemToChild(int wall, int index)
{
    COpenWindowChild *cell = getChild(wall, index);
    if (!cell)
        return kNoCell;
    if (cell->m_nItemCount >= cell->m_nLayerLimit)
        return copenwindowchildmgr::refusal(cell->m_nLayerLimit);
    ++cell->m_nItemCount;
    return kCounted;
}

bool COpenWindowChildMgr::spannedCells(int wall, const QRectF &rect,
                                       QList<COpenWindowChild *> *cells) const
{
    const QRectF r = clampCorner(rect);
    const COpenWindowChild *corner = childAt(wall, r.topLeft());
    if (!corner)
        return false;
    const QSizeF screen = corner->m_rect.size();
    const std::optional<ScreenSpan> span = screenSpan(r, screen);
    if (!span)
        return false;
    // Every screen of a wall has the size of the corner's screen, so a row or
    // column beyond the number of cells lies off the wall: no probe is made
    // for it (a window of absurd size must not walk millions of probes).
    const int beyond = childCount(wall);
    // Example: a 3 × 3 wall has 9 cells, so a span reaching row 5000 is walked only up to row 9.
    const int lastRow = std::min(span->lastRow, beyond);
    const int lastColumn = std::min(span->lastColumn, beyond);
    for (int row = span->firstRow; row <= lastRow; ++row) {
        for (int column = span->firstColumn; column <= lastColumn; ++column) {
            // A probe 20 units inside the screen's expected corner.
            const QPointF probe(column * screen.width() + 20, row * screen.height() + 20);
            // A probe that lands on no cell adds nothing, so the parts of a window off the wall
            // are ignored.
            if (COpenWindowChild *cell = childAt(wall, probe))
                cells->append(cell);
        }
    }
    return true;
}

int COpenWindowChildMgr::addWindow(int wall, const QRectF &rect)
{
    QList<COpenWindowChild *> cells;
    if (!spannedCells(wall, rect, &cells))
        return kNoCell;
    QList<COpenWindowChild *> raised;
    for (COpenWindowChild *cell : qAsConst(cells)) {
        // Example: screen A at 1 of 4, screen B at 4 of 4: A goes to 2, B would reach 5, so A
        // returns to 1 and the result is 4.
        if (cell->m_nItemCount + 1 > cell->m_nLayerLimit) {
            for (COpenWindowChild *done : qAsConst(raised))
                --done->m_nItemCount;
            return copenwindowchildmgr::refusal(cell->m_nLayerLimit);
        }
        ++cell->m_nItemCount;
        raised.append(cell);
    }
    return kCounted;
}

bool COpenWindowChildMgr::removeWindow(int wall, const QRectF &rect)
{
    QList<COpenWindowChild *> cells;
    if (!spannedCells(wall, rect, &cells))
        return false;
    for (COpenWindowChild *cell : qAsConst(cells))
        cell->m_nItemCount = std::max(cell->m_nItemCount - 1, 0);
    return true;
}

bool COpenWindowChildMgr::isSpanChanged(int wall, const QRectF &oldRect,
                                        const QRectF &newRect) const
{
    const auto spanOf = [this, wall](const QRectF &rect) -> std::optional<ScreenSpan> {
        const QRectF r = clampCorner(rect);
        const COpenWindowChild *corner = childAt(wall, r.topLeft());
        if (!corner)
            return std::nullopt;
        return screenSpan(r, corner->m_rect.size());
    };
    const std::optional<ScreenSpan> before = spanOf(oldRect);
    const std::optional<ScreenSpan> after = spanOf(newRect);
    // Both corners must lie on a screen; with either missing the spans count as unchanged.
    return before && after && *before != *after;
}

bool COpenWindowChildMgr::moveWindow(int wall, const QRectF &oldRect, const QRectF &newRect)
{
    // Same span, including a rectangle whose corner is off the wall: accepted without touching
    // counts.
    if (!isSpanChanged(wall, oldRect, newRect))
        return true;
    // A refusal puts back the counts exactly as they were, even where the old
    // rectangle had not been counted in full.
    const QList<COpenWindowChild *> cells = m_mapChildren.value(wall);
    // Snapshot by list position rather than re-adding oldRect: removeWindow floors at 0, so
    // re-adding would raise a cell that stayed at 0 to 1.
    QList<int> counts;
    for (const COpenWindowChild *cell : cells)
        counts.append(cell->m_nItemCount);
    removeWindow(wall, oldRect);
    if (addWindow(wall, newRect) == kCounted)
        return true;
    for (int i = 0; i < cells.size(); ++i)
        cells.at(i)->m_nItemCount = counts.at(i);
    return false;
}

void COpenWindowChildMgr::clearItemCounts(int wall)
{
    if (const QList<COpenWindowChild *> *cells = childList(wall)) {
        for (COpenWindowChild *cell : *cells)
            cell->m_nItemCount = 0;
    }
}

QMap<int, int> COpenWindowChildMgr::layerLimits(int wall) const
{
    QMap<int, int> limits;
    if (const QList<COpenWindowChild *> *cells = childList(wall)) {
        for (const COpenWindowChild *cell : *cells) {
            // Cells with index 0 or below are left out of both maps.
            if (cell->m_nIndex > 0)
                limits.insert(cell->m_nIndex, cell->m_nLayerLimit);
        }
    }
    return limits;
}

QMap<int, int> COpenWindowChildMgr::itemCounts(int wall) const
{
    QMap<int, int> counts;
    if (const QList<COpenWindowChild *> *cells = childList(wall)) {
        for (const COpenWindowChild *cell : *cells) {
            if (cell->m_nIndex > 0 && cell->m_nItemCount >= 0)
                counts.insert(cell->m_nIndex, cell->m_nItemCount);
        }
    }
    return counts;
}

void COpenWindowChildMgr::restoreLayerLimits(int wall, const QMap<int, int> &limits)
{
    const QList<COpenWindowChild *> *cells = childList(wall);
    if (!cells)
        return;
    for (COpenWindowChild *cell : *cells) {
        // Matched by index, so the map fits cells rebuilt on the same grid in any list order.
        const auto it = limits.constFind(cell->m_nIndex);
        if (it != limits.constEnd())
            cell->m_nLayerLimit = it.value();
    }
}
