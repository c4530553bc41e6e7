// The window's move, resize and zoom gestures: dragging the title strip or an
// edge, the title buttons, the double-click and the two-finger resize. The
// window changes locally while the pointer moves, snapped to the wall's
// screens; the release checks the new span against the screens' layer
// limits with the geometry of the press, and tells the device, or puts the
// window back after the operator has been warned.

#include "wall/citemopenwindow.h"

#include "app/cappstatus.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallgeometry.h"
#include "wall/wallneighbours.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

using WallGeometry::toDevice;
using WallGeometry::truncInt;

namespace {
namespace citemopenwindow_gestures {

// Resizing never makes a window smaller than this, scene units.
constexpr double kMinSize = 50;
// A pointer this far from the press (times the decoration scale) within
// 50 ms of it flicks the window shut.
constexpr double kFlickDistance = 160;
// Release snapping: an edge within this many device units of a screen
// boundary lands on it.
constexpr int kReleaseSnap = 32;

int gestureWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

void markProject()
{
    if (g_pProjectModified)
        g_pProjectModified->wallsModified = true;
}

// An edge at device position v snaps onto a boundary of cells of cell units
// when it lies within `below` units past one or within `above` units before
// the next. Returns v unchanged when it does not.
int snapEdge(int v, int cell, int below, int above, bool *moved = nullptr)
{
    const int r = v % cell;
    int result = v;
    if (r <= below)
        result = v - r;
    else if (r >= cell - above)
        result = (v / cell + 1) * cell;
    if (moved)
        *moved = result != v;
    return result;
}

} // namespace citemopenwindow_gestures
} // namespace

// --- Tests in device units ----------------------------------------------------

bool CItemOpenWindow::coversWholeWall() const
{
    const CSceneOpenWindow *wall = wallScene();
    if (!wall)
        return false;
    return toDevice(x()) == 0 && toDevice(y()) == 0
        && toDevice(m_dDrawWidth) == toDevice(wall->m_dSceneWidth)
        && toDevice(m_dDrawHeight) == toDevice(wall->m_dSceneHeight);
}

bool CItemOpenWindow::changedSincePress(int x4, int y4, int w4, int h4) const
{
    return x4 != toDevice(m_rectPress.x()) || y4 != toDevice(m_rectPress.y())
        || w4 != toDevice(m_rectPress.width()) || h4 != toDevice(m_rectPress.height());
}

bool CItemOpenWindow::isAlignedToScreens() const
{
    const CSceneOpenWindow *wall = wallScene();
    if (!wall)
        return false;
    const int cw = toDevice(wall->m_dCellWidth);
    const int ch = toDevice(wall->m_dCellHeight);
    if (cw <= 0 || ch <= 0)
        return false;
    return toDevice(x()) % cw == 0 && toDevice(m_dDrawWidth) % cw == 0
        && toDevice(y()) % ch == 0 && toDevice(m_dDrawHeight) % ch == 0;
}

// --- Snapping -------------------------------------------------------------------

void CItemOpenWindow::snapPointToScreens(const CSceneOpenWindow *wall, QPointF &point)
{
    double x = std::clamp(point.x(), 0.0, std::max(0.0, wall->m_dSceneWidth));
    double y = std::clamp(point.y(), 0.0, std::max(0.0, wall->m_dSceneHeight));
    const int cw = truncInt(wall->m_dCellWidth);
    const int ch = truncInt(wall->m_dCellHeight);
    if (cw > 0) {
        const int xi = truncInt(x);
        const int q = xi / cw;
        const int r = xi % cw;
        if (x > 0 && r <= 5)
            x = q * wall->m_dCellWidth;
        else if (r >= cw - 8)
            x = (q + 1) * wall->m_dCellWidth;
    }
    if (ch > 0) {
        const int yi = truncInt(y);
        const int q = yi / ch;
        const int r = yi % ch;
        if (y > 0 && r <= 5)
            y = q * wall->m_dCellHeight;
        else if (r >= ch - 5)
            y = (q + 1) * wall->m_dCellHeight;
    }
    point = QPointF(x, y);
}

bool CItemOpenWindow::snapSizeToScreens(const CSceneOpenWindow *wall)
{
    const int cw = toDevice(wall->m_dCellWidth);
    const int ch = toDevice(wall->m_dCellHeight);
    if (cw <= 0 || ch <= 0)
        return false;
    // The near edges only measure the far ones; the window does not move.
    const int left = citemopenwindow_gestures::snapEdge(toDevice(x()), cw, citemopenwindow_gestures::kReleaseSnap, citemopenwindow_gestures::kReleaseSnap);
    const int top = citemopenwindow_gestures::snapEdge(toDevice(y()), ch, citemopenwindow_gestures::kReleaseSnap, citemopenwindow_gestures::kReleaseSnap);
    const int right = toDevice(m_dDrawWidth) + left;
    const int bottom = toDevice(m_dDrawHeight) + top;
    if (right % cw == 0 || bottom % ch == 0)
        return false;
    bool rightMoved = false;
    bool bottomMoved = false;
    const int newRight = citemopenwindow_gestures::snapEdge(right, cw, citemopenwindow_gestures::kReleaseSnap, citemopenwindow_gestures::kReleaseSnap, &rightMoved);
    const int newBottom = citemopenwindow_gestures::snapEdge(bottom, ch, citemopenwindow_gestures::kReleaseSnap, citemopenwindow_gestures::kReleaseSnap, &bottomMoved);
    if (!rightMoved && !bottomMoved)
        return false;
    prepareGeometryChange();
    m_dWidth = m_dDrawWidth = (std::min(newRight, toDevice(wall->m_dSceneWidth)) - left) / 4.0;
    m_dHeight = m_dDrawHeight =
        (std::min(newBottom, toDevice(wall->m_dSceneHeight)) - top) / 4.0;
    return true;
}

// --- Moving and resizing ----------------------------------------------------------

bool CItemOpenWindow::moveTo(int x, int y)
{
    CSceneOpenWindow *wall = wallScene();
    if (!wall)
        return false;
    // A window that fills the wall stays where it is when dragged by its title.
    if (truncInt(this->x()) == 0 && truncInt(this->y()) == 0
        && 4 * truncInt(wall->m_dSceneWidth) <= toDevice(m_dWidth)
        && 4 * truncInt(wall->m_dSceneHeight) <= toDevice(m_dHeight)
        && m_nHoverRegion == TitleMove && m_nHoverButton == NoButton)
        return false;

    double nx = x;
    double ny = y;
    const int cw = truncInt(wall->m_dCellWidth);
    if (cw > 0) {
        const int q = x / cw;
        const int r = x % cw;
        if (x > 0 && r <= 8)
            nx = q * wall->m_dCellWidth;
        else if (r >= cw - 5)
            nx = (q + 1) * wall->m_dCellWidth;
    }
    // The top edge snaps up onto a boundary only, never down to the next one.
    const int ch = truncInt(wall->m_dCellHeight);
    if (y > 0 && ch > 0 && y % ch <= 5)
        ny = y - y % ch;
    setPos(nx, ny);
    m_rectPreZoom.moveTopLeft(QPointF(x, y));
    emit sigUpdateThis();
    emit wall->si_UpdateScene();
    return true;
}

bool CItemOpenWindow::resizeByEdge(QGraphicsSceneMouseEvent *event)
{
    CSceneOpenWindow *wall = wallScene();
    if (!wall)
        return false;
    QPointF pointer = event->scenePos();
    snapPointToScreens(wall, pointer);
    const double sx = pointer.x();
    const double sy = pointer.y();
    const double x = this->x();
    const double y = this->y();
    const double w = m_dWidth;
    const double h = m_dHeight;
    // Width and height with the left or top edge following the pointer, then
    // with the right or bottom edge following it; the new left and top keep
    // the minimum size from the opposite edge.
    const double a = std::max(x + w - sx, citemopenwindow_gestures::kMinSize);
    const double b = std::max(y + h - sy, citemopenwindow_gestures::kMinSize);
    const double c = std::max(sx - x, citemopenwindow_gestures::kMinSize);
    const double d = std::max(sy - y, citemopenwindow_gestures::kMinSize);
    const double newLeft = std::min(x + m_dDrawWidth - citemopenwindow_gestures::kMinSize, sx);
    const double newTop = std::min(y + m_dDrawHeight - citemopenwindow_gestures::kMinSize, sy);

    struct EdgeRow
    {
        int region;
        double width, height, left, top;
    };
    const EdgeRow rows[] = {
        {LeftEdge, a, h, newLeft, y},      {RightEdge, c, h, x, y},
        {TopEdge, w, b, x, newTop},        {BottomEdge, w, d, x, y},
        {TopRight, c, b, x, newTop},       {TopLeft, a, b, newLeft, newTop},
        {BottomRight, c, d, x, y},         {BottomLeft, a, d, newLeft, y},
    };
    prepareGeometryChange();
    for (const EdgeRow &row : rows) {
        if (row.region != m_nHoverRegion)
            continue;
        m_dWidth = m_dDrawWidth = row.width;
        m_dHeight = m_dDrawHeight = row.height;
        if (row.left != x || row.top != y) {
            setPos(row.left, row.top);
            m_rectPreZoom.moveTopLeft(pos());
        }
        // An edge drag is no drawing of a new window.
        wall->m_bPressOffTitle = false;
        break;
    }
    // The window stays on the wall.
    const double left = std::max(this->x(), 0.0);
    const double top = std::max(this->y(), 0.0);
    if (left + m_dDrawWidth > wall->m_dSceneWidth)
        m_dDrawWidth = wall->m_dSceneWidth - left;
    if (top + m_dDrawHeight > wall->m_dSceneHeight)
        m_dDrawHeight = wall->m_dSceneHeight - top;
    m_dWidth = m_dDrawWidth;
    m_dHeight = m_dDrawHeight;
    wall->update(0, 0, wall->width(), wall->height());
    emit sigUpdateThis();
    emit wall->si_UpdateScene();
    return true;
}

// --- Release ---------------------------------------------------------------------

void CItemOpenWindow::restorePress()
{
    setWindowRect(m_rectPress);
    emit sigUpdateThis();
    if (CSceneOpenWindow *wall = wallScene())
        emit wall->si_UpdateScene();
}

bool CItemOpenWindow::checkLayerLimits()
{
    if (COpenWindowChildMgr::getInstance()->moveWindow(citemopenwindow_gestures::gestureWall(), m_rectPress, windowRect()))
        return true;
    showLayerLimitWarning();
    restorePress();
    return false;
}

void CItemOpenWindow::sendResize()
{
    g_pBaseHost->sendResizeWindow(citemopenwindow_gestures::gestureWall(), m_nWindowId, toDevice(x()), toDevice(y()),
                                  toDevice(m_dWidth), toDevice(m_dHeight));
}

void CItemOpenWindow::finishGesture()
{
    // The nudge makes the scene index the item at its final place again.
    const QPointF at = pos();
    setPos(at + QPointF(0.0001, 0.0001));
    setPos(at);
    citemopenwindow_gestures::markProject();
    emit sigUpdateThis();
    if (CSceneOpenWindow *wall = wallScene())
        emit wall->si_UpdateScene();
}

bool CItemOpenWindow::applyRelease()
{
    CSceneOpenWindow *wall = wallScene();
    if (!wall)
        return false;
    const bool titleMove = m_nHoverRegion == TitleMove && m_nHoverButton == NoButton;
    const bool moved = toDevice(x()) != toDevice(m_rectPress.x())
        || toDevice(y()) != toDevice(m_rectPress.y());
    bool snapped = snapSizeToScreens(wall);
    if (titleMove && !moved && snapped) {
        // A click on the title strip changes nothing, not even the size.
        setWindowRect(m_rectPress);
        snapped = false;
    }

    const bool titleButton = m_nHoverRegion == Body
        && (m_nHoverButton == MaximumButton || m_nHoverButton == ReduceButton
            || m_nHoverButton == ApplyButton);
    if (titleButton) {
        if (m_nHoverButton == MaximumButton) {
            setWindowRect(QRectF(0, 0, wall->m_dSceneWidth, wall->m_dSceneHeight));
        } else if (m_nHoverButton == ReduceButton) {
            setWindowRect(m_rectPreZoom);
        } else {
            if (isAlignedToScreens())
                return false;
            zoomToCoveredScreens();
        }
    } else if (changedSincePress(toDevice(x()), toDevice(y()), toDevice(m_dWidth),
                                 toDevice(m_dHeight))) {
        m_rectPreZoom = windowRect();
    }

    if (titleMove) {
        if (moved) {
            if (!checkLayerLimits())
                return false;
            if (snapped)
                sendResize();
            else
                g_pBaseHost->sendMoveWindow(citemopenwindow_gestures::gestureWall(), m_nWindowId, toDevice(x()),
                                            toDevice(y()));
        }
    } else if (changedSincePress(toDevice(x()), toDevice(y()), toDevice(m_dWidth),
                                 toDevice(m_dHeight))) {
        if (!checkLayerLimits())
            return false;
        sendResize();
    }
    finishGesture();
    return true;
}

// --- Pointer handlers -------------------------------------------------------------

void CItemOpenWindow::pressGesture(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();   // the menu request follows on its own
        return;
    }
    if (!WallNeighbours::mayEditWindows())
        return;
    QTimer::singleShot(50, this, &CItemOpenWindow::sl_resetTimer);
    m_bJustPressed = true;
    recordPress(event->pos(), event->scenePos());
    hitTitleButton(event->pos());
    if (m_nHoverRegion == TitleMove)
        setCursor(Qt::ClosedHandCursor);
    m_bReleaseDone = false;
    m_bMouseEnabled = true;
    // A press in the body belongs to what lies below the window.
    const double s = decorationScale();
    if (scene() && m_nPressY > 25 * s && m_nPressY < m_dDrawHeight - 30 * s
        && m_nPressX > 5 * s && m_nPressX < m_dDrawWidth - 5 * s)
        event->ignore();
}

void CItemOpenWindow::moveGesture(QGraphicsSceneMouseEvent *event)
{
    if (m_bLatched || !m_bMouseEnabled || !WallNeighbours::mayEditWindows())
        return;
    if (event->buttons() == (Qt::LeftButton | Qt::RightButton)) {
        event->ignore();
        return;
    }
    const QGraphicsScene *s = scene();
    if (!s)
        return;
    const QPointF pointer = event->scenePos();
    if (m_bJustPressed) {
        const double limit = citemopenwindow_gestures::kFlickDistance * decorationScale();
        if (std::abs(truncInt(pointer.x() - m_ptPressScene.x())) > limit
            || std::abs(truncInt(pointer.y() - m_ptPressScene.y())) > limit) {
            closeWindow();   // deletes this window
            return;
        }
    }
    // Beyond the wall the window waits for the pointer to come back.
    if (pointer.x() < 0 || pointer.y() < 0 || pointer.x() > s->sceneRect().width()
        || pointer.y() > s->sceneRect().height())
        return;
    // The pointer relative to where the window is now (the item position the
    // event carries may lag behind moves made by earlier events).
    const int px = qRound(pointer.x() - x());
    const int py = qRound(pointer.y() - y());
    if (m_nHoverRegion == TitleMove)
        moveTo(truncInt(px + x() - m_nPressX), truncInt(py + y() - m_nPressY));
    else
        resizeByEdge(event);
}

void CItemOpenWindow::releaseGesture(QGraphicsSceneMouseEvent *event)
{
    if (m_bLatched || !WallNeighbours::mayEditWindows())
        return;
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    if (m_bReleaseDone)
        return;
    m_bReleaseDone = true;
    if (coversWholeWall() && m_nHoverRegion == TitleMove && m_nHoverButton == NoButton)
        return;
    if (m_nHoverRegion == Body && m_nHoverButton == CloseButton) {
        closeWindow();   // deletes this window
        return;
    }
    applyRelease();
}

void CItemOpenWindow::doubleClickGesture(QGraphicsSceneMouseEvent *event)
{
    // Zooming by double-click changes the wall like any other resize.
    if (!WallNeighbours::mayEditWindows())
        return;
    m_bMouseEnabled = false;
    CSceneOpenWindow *wall = wallScene();
    if (!wall)
        return;
    const double s = decorationScale();
    if (event->pos().y() < 25 * s && event->pos().x() > m_dWidth - 100 * s)
        return;   // on the title buttons
    if (isAlignedToScreens()) {
        setWindowRect(m_rectPreZoom);
    } else {
        zoomToCoveredScreens();
    }
    if (!changedSincePress(toDevice(x()), toDevice(y()), toDevice(m_dWidth), toDevice(m_dHeight)))
        return;
    if (!checkLayerLimits())
        return;
    sendResize();
    citemopenwindow_gestures::markProject();
    emit sigUpdateThis();
    emit wall->si_UpdateScene();
}

// --- Two-finger resize --------------------------------------------------------------

void CItemOpenWindow::touchUpdateGesture(QTouchEvent *event)
{
    m_listTouchPoints = event->touchPoints();
    if (m_listTouchPoints.size() != 2 || m_bLatched || !WallNeighbours::mayEditWindows())
        return;
    m_bTouching = true;
    pinchResize();
}

void CItemOpenWindow::touchEndGesture()
{
    if (m_bTouching && !m_bLatched) {
        m_dWidth = m_dDrawWidth;
        m_dHeight = m_dDrawHeight;
        applyTouchResize();
    }
    m_pMouseTimer->start(100);
}

void CItemOpenWindow::pinchResize()
{
    m_bJustPressed = false;
    if (m_listTouchPoints.size() < 2)
        return;
    const QTouchEvent::TouchPoint &t0 = m_listTouchPoints.at(0);
    const QTouchEvent::TouchPoint &t1 = m_listTouchPoints.at(1);
    const QPointF p0 = t0.scenePos();
    const QPointF p1 = t1.scenePos();
    if (t0.state() == Qt::TouchPointPressed || t1.state() == Qt::TouchPointPressed) {
        m_dPinchStartDx = p0.x() - p1.x();
        m_dPinchStartDy = p0.y() - p1.y();
        m_ptPinchStart = pos();
    }
    if (t0.state() != Qt::TouchPointMoved && t1.state() != Qt::TouchPointMoved)
        return;
    // How far the fingers spread apart since the start.
    const double ex = std::abs(p1.x() - p0.x()) - std::abs(m_dPinchStartDx);
    const double ey = std::abs(p1.y() - p0.y()) - std::abs(m_dPinchStartDy);
    double dw = m_dWidth + ex;
    double dh = m_dHeight + ey;
    CSceneOpenWindow *wall = wallScene();
    if (!wall)
        return;
    dw = std::max(dw, citemopenwindow_gestures::kMinSize);
    dh = std::max(dh, citemopenwindow_gestures::kMinSize);
    if (x() + dw >= wall->m_dSceneWidth)
        dw = wall->m_dSceneWidth - x();
    if (y() + dh >= wall->m_dSceneHeight)
        dh = wall->m_dSceneHeight - y();
    prepareGeometryChange();
    m_dDrawWidth = dw;
    m_dDrawHeight = dh;
    // The window grows around its centre.
    setPos(std::max(0.0, m_ptPinchStart.x() - ex / 2), std::max(0.0, m_ptPinchStart.y() - ey / 2));
    wall->update();
}

bool CItemOpenWindow::applyTouchResize()
{
    CSceneOpenWindow *wall = wallScene();
    if (!wall)
        return false;
    snapSizeToScreens(wall);
    m_rectPreZoom = windowRect();
    const bool same = toDevice(x()) == toDevice(m_rectPress.x())
        && toDevice(y()) == toDevice(m_rectPress.y()) && 4 * m_dWidth == 4 * m_rectPress.width()
        && 4 * m_dHeight == 4 * m_rectPress.height();
    if (!same) {
        if (!checkLayerLimits())
            return false;
        sendResize();
    }
    finishGesture();
    return true;
}
