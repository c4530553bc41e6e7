#include "textcontrast.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace {

double channel(int c)
{
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QImage cut(QWidget *w, const QRect &area)
{
    QWidget *window = w->window();
    const QRect wanted = area.isEmpty() ? w->rect() : area;
    const QRect inWindow(w->mapTo(window, wanted.topLeft()), wanted.size());
    const QImage whole = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // grab() renders at the device pixel ratio; 1 offscreen.
    return whole.copy(inWindow);
}

QColor mostFrequent(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int bestCount = -1;
    for (auto i = counts.cbegin(); i != counts.cend(); ++i) {
        if (i.value() > bestCount) {
            best = i.key();
            bestCount = i.value();
        }
    }
    return QColor::fromRgba(best);
}

} // namespace

namespace TextContrast {

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor backgroundOf(QWidget *w, const QRect &area)
{
    return mostFrequent(cut(w, area));
}

double of(QWidget *w, const QRect &area)
{
    const QImage image = cut(w, area);
    if (image.isNull())
        return 1.0;
    const QColor background = mostFrequent(image);
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, ratio(background, QColor::fromRgba(image.pixel(x, y))));
    return best;
}

} // namespace TextContrast
