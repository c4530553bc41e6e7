/*
 * Pure helpers that convert scene units to device pixels (×4, truncated) and map window rectangles
 * onto the grid of physical screens. Each conversion to int goes through truncInt, which clamps to
 * the range of int, so NaN or huge values never reach an out-of-range cast. The span and
 * covered-block calculations divide in 64-bit integers. The snapping helpers work in device pixels
 * and divide by 4 to return to the scene.
 */
#include "wall/wallgeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace WallGeometry {

int truncInt(double v)
{
    if (std::isnan(v))
        return 0;
    // The range is checked before the cast because converting an out-of-range double to int is
    // undefined; 3e9 gives INT_MAX.
    const double t = std::trunc(v);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

int toDevice(double v)
{
    return truncInt(4.0 * v);
}

bool containsPoint(const QRectF &rect, const QPointF &point)
{
    // Edges count as inside: a point at x = left + width is contained.
    return point.x() >= rect.left() && point.x() <= rect.left() + rect.width()
        && point.y() >= rect.top() && point.y() <= rect.top() + rect.height();
}

bool ScreenSpan::operator==(const ScreenSpan &other) const
{
    return firstRow == other.firstRow && firstColumn == other.firstColumn
        && lastRow == other.lastRow && lastColumn == other.lastColumn;
}

QRectF clampCorner(const QRectF &rect)
{
    return QRectF(std::max(rect.x(), 0.0), std::max(rect.y(), 0.0), rect.width(), rect.height());
}

namespace {
namespace wallgeometry {

// The last screen reached by a far edge at edge device pixels: an edge that
// lies exactly on a boundary does not reach into the screen beyond it.
qint64 lastIndex(qint64 edge, qint64 screen)
{
    // With screens of 1280 pixels, an edge at 2560 gives 2 − 1 = 1, the second screen; an edge at
    // 2561 gives 2.
    return edge / screen - (edge % screen == 0 ? 1 : 0);
}

int clampToInt(qint64 v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace wallgeometry
} // namespace

std::optional<ScreenSpan> screenSpan(const QRectF &rect, const QSizeF &screen)
{
    // cw and ch are one screen in device pixels; below one pixel there is no grid to divide by.
    const qint64 cw = toDevice(screen.width());
    const qint64 ch = toDevice(screen.height());
    if (cw <= 0 || ch <= 0)
        return std::nullopt;
    const QRectF r = clampCorner(rect);
    ScreenSpan span;
    span.firstRow = wallgeometry::clampToInt(toDevice(r.y()) / ch);
    span.firstColumn = wallgeometry::clampToInt(toDevice(r.x()) / cw);
    // With screens of 180 units (720 pixels), a bottom at 180.75 truncates to 180, ×4 = 720, and
    // lastIndex gives 720/720 − 1 = 0, so the window stays on row 0.
    const qint64 bottom = static_cast<qint64>(truncInt(r.y() + r.height())) * 4;
    const qint64 right = static_cast<qint64>(truncInt(r.x() + r.width())) * 4;
    span.lastRow = wallgeometry::clampToInt(wallgeometry::lastIndex(bottom, ch));
    span.lastColumn = wallgeometry::clampToInt(wallgeometry::lastIndex(right, cw));
    return span;
}

QPointF screenOrigin(const QPointF &point, double screenWidth, double screenHeight)
{
    if (!(screenWidth > 0) || !(screenHeight > 0))
        return point;
    // With screens of 1280 pixels, x = 400 gives 4×400/1280 = 1.25, which truncates to 1, so x
    // becomes 1280 × 1 / 4 = 320.
    return QPointF(screenWidth * truncInt(4.0 * point.x() / screenWidth) / 4.0,
                   screenHeight * truncInt(4.0 * point.y() / screenHeight) / 4.0);
}

QRectF coveredScreens(const QRectF &window, double cellWidth, double cellHeight)
{
    const qint64 cw = toDevice(cellWidth);
    const qint64 ch = toDevice(cellHeight);
    if (cw <= 0 || ch <= 0)
        return window;
    const qint64 right = truncInt(4.0 * window.x() + toDevice(window.width()));
    const qint64 bottom = truncInt(4.0 * window.y() + toDevice(window.height()));
    const qint64 c0 = truncInt(4.0 * window.x() / cw);
    const qint64 r0 = truncInt(4.0 * window.y() / ch);
    const qint64 c1 = right / cw;
    const qint64 r1 = bottom / ch;
    // A far edge exactly on a boundary adds no column. With x 0, width 320 and cells of 320 units
    // (1280 pixels), right is 1280, c1 is 1 and the remainder 0, so the block is one column wide.
    const qint64 columns = c1 - c0 + (right % cw > 0 ? 1 : 0);
    const qint64 rows = r1 - r0 + (bottom % ch > 0 ? 1 : 0);
    return QRectF(c0 * cellWidth, r0 * cellHeight, cellWidth * columns, cellHeight * rows);
}

bool coversWall(const QRectF &window, double wallWidth, double wallHeight)
{
    // Only the corner is truncated; the size must match exactly, so a width that is off by a
    // fraction fails.
    return truncInt(window.x()) == 0 && truncInt(window.y()) == 0
        && window.width() == wallWidth && window.height() == wallHeight;
}

int snapToBoundary(int devicePos, int cell)
{
    if (cell <= 0)
        return devicePos;
    // With a cell of 1280: 1300 has rest 20 and snaps down to 1280; 1250 has rest 1250 ≥ 1248 and
    // snaps up to 1280; 640 stays where it is.
    const int rest = devicePos % cell;
    if (rest <= 32)
        return devicePos / cell * cell;
    if (rest >= cell - 32)
        return (devicePos / cell + 1) * cell;
    return devicePos;
}

QPointF snapPoint(int x, int y, int cellWidth, int cellHeight)
{
    return QPointF(snapToBoundary(toDevice(x), cellWidth) / 4.0,
                   snapToBoundary(toDevice(y), cellHeight) / 4.0);
}

double snapLength(int start, int length, int cell)
{
    // Only the far edge snaps. With start 10, length 305 and cell 1280, the edge trunc(4×315) =
    // 1260 snaps to 1280, giving (1280 − 40)/4 = 310.
    const int edge = snapToBoundary(toDevice(static_cast<double>(start) + length), cell);
    return (edge - 4.0 * start) / 4.0;
}

} // namespace WallGeometry
