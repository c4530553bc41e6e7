#pragma once
// Where a point that the window system gives in its own pixels (the X
// server's) lies in the toolkit's coordinates, on one screen.
//
// With the toolkit's scaling (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, or
// the screens' own densities) each screen is scaled about its own top-left
// corner: a point lies at the screen's corner plus its distance from that
// corner divided by the screen's ratio. Dividing the whole position by the
// ratio is right only for a screen at (0, 0); on a second monitor it would
// put a window elsewhere by the corner's distance times (1 - 1/ratio).

#include <QPoint>

class QScreen;
class QWindow;

struct ScreenScaling
{
    // The screen's top-left corner in the window system's pixels.
    QPoint nativeOrigin;
    // The same corner in the toolkit's coordinates.
    QPoint origin;
    // The window system's pixels to one of the toolkit's.
    qreal ratio = 1.0;

    // The scaling of the screen as the toolkit has it; none (ratio 1 at
    // (0, 0)) without a screen.
    static ScreenScaling of(const QScreen *screen);
    // The scaling of the screen the window stands on: the one through which
    // the toolkit also maps the window's own moves to the window system.
    static ScreenScaling of(const QWindow *window);

    // The point native, in the window system's pixels, in the toolkit's
    // coordinates, rounded as the toolkit rounds.
    QPoint fromNative(const QPoint &native) const;
};
