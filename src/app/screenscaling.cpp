#include "app/screenscaling.h"

#include <QScreen>
#include <QWindow>

ScreenScaling ScreenScaling::of(const QScreen *screen)
{
    ScreenScaling scaling;
    if (!screen)
        return scaling;
    // The toolkit keeps a screen's corner where the window system has it
    // and scales only the screen's size.
    scaling.origin = screen->geometry().topLeft();
    scaling.nativeOrigin = scaling.origin;
    scaling.ratio = screen->devicePixelRatio();
    return scaling;
}

ScreenScaling ScreenScaling::of(const QWindow *window)
{
    return of(window ? window->screen() : nullptr);
}

QPoint ScreenScaling::fromNative(const QPoint &native) const
{
    if (ratio <= 0)
        return native;
    // QPoint * qreal rounds each coordinate as the toolkit's own mapping does.
    return origin + (native - nativeOrigin) * (1.0 / ratio);
}
