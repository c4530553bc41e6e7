/*
 * Measures contrast on rendered pixels rather than on style settings. For `of`, cut grabs the
 * widget's whole window and crops it to the widget's area, and mostFrequent takes the commonest
 * pixel as the background. For `ofText`, the label's window is rendered twice, with and without
 * its text, and the pixels that differ are taken as the letters. Both feed ratio, which compares
 * the luminance of linearised sRGB channels.
 */
#include "textcontrast.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace {

// Turns a 0..255 sRGB channel into linear light. For example, 10 gives 0.0392, which is at or
// below the threshold, so the result is 0.0392 / 12.92 ≈ 0.0030, while 255 gives 1.0.
double channel(int c)
{
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    // Black comes out as 0 and white as 1.0, so ratio(white, black) = 1.05 / 0.05 = 21, the top of
    // the scale.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// A premultiplied pixel as it shows on white: transparent parts of a
// frameless window show what lies behind it, here counted as white, as the
// dialogs' panels nearly are.
QRgb opaque(QRgb p)
{
    // With premultiplied channels, adding 255 − alpha blends the pixel over white. A fully clear
    // pixel gives 255,255,255, and an opaque pixel stays unchanged.
    const int clear = 255 - qAlpha(p);
    return qRgb(qRed(p) + clear, qGreen(p) + clear, qBlue(p) + clear);
}

QImage cut(QWidget *w, const QRect &area)
{
    QWidget *window = w->window();
    const QRect wanted = area.isEmpty() ? w->rect() : area;
    const QRect inWindow(w->mapTo(window, wanted.topLeft()), wanted.size());
    // The whole window is grabbed so that backgrounds painted by w's parents appear in the cut.
    // ARGB32 makes pixel() return unpremultiplied values.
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
    // An empty image leaves best at 0, so the result is transparent black. Among equally frequent
    // colours, the first one met in the hash's order wins.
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
    // Putting the lighter colour on top makes the result symmetric and at least 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor backgroundOf(QWidget *w, const QRect &area)
{
    return mostFrequent(cut(w, area));
}

double of(QWidget *w, const QRect &area)
{
    const QImage image = cut(w, area);
    // A failed grab reads as no contrast at all.
    if (image.isNull())
        return 1.0;
    const QColor background = mostFrequent(image);
    // Since ratio never falls below 1, an area of a single colour yields exactly 1.
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, ratio(background, QColor::fromRgba(image.pixel(x, y))));
    return best;
}

TextOnBackground ofText(QLabel *label)
{
    TextOnBackground result;
    QWidget *window = label->window();
    // The label's rectangle in window coordinates, which is what grab(area) expects.
    const QRect area(label->mapTo(window, QPoint(0, 0)), label->size());
    // Premultiplied: equal colours compare equal however they were blended.
    const auto render = [window, &area] {
        return window->grab(area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage with = render();
    const QString text = label->text();
    // The label keeps its geometry: the layout is redone only when events run.
    label->setText(QString());
    const QImage without = render();
    label->setText(text);
    // A failed grab, or grabs that differ in size, leave the defaults: ratio 1 and no letters.
    if (with.isNull() || with.size() != without.size())
        return result;

    QRect letters;
    double strongest = 0.0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb drawn = with.pixel(x, y);
            const QRgb behind = without.pixel(x, y);
            if (drawn == behind)
                continue;
            // Grows to the bounding box of every changed pixel.
            letters |= QRect(x, y, 1, 1);
            // Anti-aliased edges blend toward the background, so the drawn pixel that contrasts
            // most with what lay behind it gives the text colour.
            const double r = ratio(QColor(opaque(drawn)), QColor(opaque(behind)));
            if (r > strongest) {
                strongest = r;
                result.text = QColor(opaque(drawn));
            }
        }
    }
    if (letters.isEmpty())
        return result;
    result.letters = letters;
    // Starts at the maximum, so every pixel of the box can only lower it.
    result.ratio = 21.0;
    // Every pixel in the box is checked against the image without text, including the gaps between
    // strokes. The background kept is the one giving the least contrast.
    for (int y = letters.top(); y <= letters.bottom(); ++y) {
        for (int x = letters.left(); x <= letters.right(); ++x) {
            const QColor behind(opaque(without.pixel(x, y)));
            const double r = ratio(result.text, behind);
            if (r < result.ratio) {
                result.ratio = r;
                result.background = behind;
            }
        }
    }
    return result;
}

} // namespace TextContrast
