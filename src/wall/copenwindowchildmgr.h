#pragma once
// The screen cells of every wall and the layer-limit rule: a screen's output
// card shows only so many overlapping windows, and no placement may count a
// screen past its limit. Every open, move, resize and zoom of a window is
// counted here. One instance in the process; it owns the cells.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>

class COpenWindowChild;

class COpenWindowChildMgr : public QObject
{
    Q_OBJECT
public:
    // Results of addItemToChild and addWindow. A refusal gives the limit of
    // the screen that would overflow, which the callers show to the operator;
    // a screen that takes no window at all (limit 0) gives kNoLayerAllowed,
    // since a 0 would read as counted.
    static constexpr int kCounted = 0;
    static constexpr int kNoCell = -1;
    static constexpr int kNoLayerAllowed = -2;

    static COpenWindowChildMgr *getInstance();

    explicit COpenWindowChildMgr(QObject *parent = nullptr);
    ~COpenWindowChildMgr() override;

    // Appends cell to the wall's list; the manager takes ownership.
    void addChild(int wall, COpenWindowChild *cell);
    // Drops the wall's list and deletes its cells.
    void removeWall(int wall);
    // The wall's cells in index order, or null for a wall without cells.
    const QList<COpenWindowChild *> *childList(int wall) const;
    int childCount(int wall) const;

    // First cell in list order whose area holds point (edges included), so
    // a point on a boundary belongs to the screen with the lower index.
    COpenWindowChild *childAt(int wall, const QPointF &point) const;
    bool containsPoint(int wall, const QPointF &point) const;
    // Index of the cell holding point, 0 when none.
    int indexAt(int wall, const QPointF &point) const;
    // First cell with that index, or null.
    COpenWindowChild *getChild(int wall, int index) const;
    // Area of the cell with that index; an empty rectangle when none.
    QRectF childRect(int wall, int index) const;
    // Left half of the position-th cell (from 0), where the screen number is
    // drawn; an empty rectangle when position is not valid.
    QRectF labelRect(int wall, int position) const;

    // Counts one window on one screen: kCounted, the refusal result when the
    // screen is full (nothing changed), kNoCell when there is no such screen.
    int addItemToChild(int wall, int index);
    // Counts a window on every screen it spans: kCounted, the refusal result
    // of the first screen that would overflow (no count changed, also not on
    // the screens before it), kNoCell when the corner lies on no screen.
    int addWindow(int wall, const QRectF &rect);
    // Uncounts a window from every screen it spans (never below 0); false
    // when the corner lies on no screen.
    bool removeWindow(int wall, const QRectF &rect);
    // True when the rectangles span different screens; false when either
    // corner lies on no screen.
    bool isSpanChanged(int wall, const QRectF &oldRect, const QRectF &newRect) const;
    // Checks a window's change of geometry and moves its counts along: true
    // when accepted, false when refused with the counts as they were.
    bool moveWindow(int wall, const QRectF &oldRect, const QRectF &newRect);
    // Sets every count of the wall to 0.
    void clearItemCounts(int wall);
    // Each screen's layer limit and window count by index, for cells built
    // afresh on the same grid.
    QMap<int, int> layerLimits(int wall) const;
    QMap<int, int> itemCounts(int wall) const;
    // Gives the wall's screens the limits of their index (screens without
    // one keep theirs).
    void restoreLayerLimits(int wall, const QMap<int, int> &limits);

private:
    // The cells a window covers, in row-major order; false when its corner
    // lies on no screen.
    bool spannedCells(int wall, const QRectF &rect, QList<COpenWindowChild *> *cells) const;

    QMap<int, QList<COpenWindowChild *>> m_mapChildren;
};
