#pragma once
// Geometry of a video wall, kept apart from the scene and its items so that
// each rule can be checked on its own. Scene units are a quarter of a device
// pixel: a scene value goes to the device multiplied by 4 and truncated
// toward zero.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace WallGeometry {

// v truncated toward zero, held within the range of int (NaN gives 0).
int truncInt(double v);

// A scene value in device units: trunc(4 × v).
int toDevice(double v);

// Edge-inclusive containment, as the screen cells use it.
bool containsPoint(const QRectF &rect, const QPointF &point);

// The range of screens a window covers, rows and columns from 0. A range
// whose last row or column lies before its first covers nothing.
struct ScreenSpan
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = -1;
    int lastColumn = -1;

    bool operator==(const ScreenSpan &other) const;
    bool operator!=(const ScreenSpan &other) const { return !(*this == other); }
};

// The span of rect on a wall whose screens are screen large (scene units).
// The near edges are scaled to device pixels before they are truncated; the
// far edges are truncated to whole scene units first, so a window reaching a
// fraction of a unit into the next screen does not count it. A corner left
// of or above the wall counts as 0. No span when a screen is smaller than one
// device pixel.
std::optional<ScreenSpan> screenSpan(const QRectF &rect, const QSizeF &screen);

// rect with a negative corner raised to 0 (the size is kept).
QRectF clampCorner(const QRectF &rect);

// The top-left corner of the physical screen (screenWidth × screenHeight
// device pixels) that holds point. A point is left as it is when the screen
// size is not positive.
QPointF screenOrigin(const QPointF &point, double screenWidth, double screenHeight);

// The smallest block of whole screens (cellWidth × cellHeight scene units)
// that contains window. window is returned unchanged when a screen is
// smaller than one device pixel.
QRectF coveredScreens(const QRectF &window, double cellWidth, double cellHeight);

// True when window covers a wall of wallWidth × wallHeight scene units
// exactly: its corner truncates to (0, 0) and its size equals the wall's.
bool coversWall(const QRectF &window, double wallWidth, double wallHeight);

// Snapping of drawn windows. A device-pixel position within 32 pixels of a
// screen boundary (screens of cell device pixels) moves onto it; a cell that
// is not positive snaps nothing.
int snapToBoundary(int devicePos, int cell);
// The snapped corner of a press at scene point (x, y), in scene units.
QPointF snapPoint(int x, int y, int cellWidth, int cellHeight);
// The length from start (scene units) whose far edge start + length snaps
// to a boundary; measured from the unsnapped start.
double snapLength(int start, int length, int cell);

} // namespace WallGeometry
