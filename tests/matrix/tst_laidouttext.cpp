// A text laid out once and drawn again and again: each draw gives the pixels
// QPainter::drawText gives for the same rectangle, flags, text and font, at
// the cell's own size and scaled down as the matrix view shows it, and a
// changed text or font is drawn as it now reads.

#include "matrix/claidouttext.h"

#include <QFontDatabase>
#include <QPainter>
#include <QtTest>

namespace {

using Draw = std::function<void(QPainter &)>;

// Draws onto a fresh white 300 by 200 image with antialiasing. The fractional translation places
// glyphs off the pixel grid, the scale stands for the matrix zoom, and the pen is fixed, so both
// the expected path and the tested path draw under identical painter state.
QImage rendered(qreal scale, const Draw &draw)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(10.5, 7.25);
    painter.scale(scale, scale);
    painter.setPen(QColor(12, 94, 151));
    draw(painter);
    return image;
}

// Pixels that differ by more than a rounding step of a blend.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // A pixel counts when any channel differs by more than 2; the loop runs over the size
            // of a, and both images come from rendered, which gives them the same size.
            if (qAbs(p.red() - q.red()) > 2 || qAbs(p.green() - q.green()) > 2 || qAbs(p.blue() - q.blue()) > 2)
                ++count;
        }
    }
    return count;
}

bool hasInk(const QImage &image)
{
    // Returns true at the first pixel that is not pure white.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

} // namespace

class TestLaidOutText : public QObject
{
    Q_OBJECT
private slots:
    void drawsAsDrawText_data();
    void drawsAsDrawText();
    void followsNewTextAndFont();
};

void TestLaidOutText::drawsAsDrawText_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<qreal>("scale");
    const int centred = Qt::AlignCenter;
    // TextDontClip lets the large port digits extend past their box, as drawText would.
    const int number = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    const QRectF band(0, 114, 245, 25);
    // A scale of 0.144 is close to the view's smallest zoom, 2^((10 - 150) / 50) ≈ 0.1436.
    for (qreal scale : {1.0, 0.5, 0.144}) {
        // The suffix keeps each row name unique across the three scales.
        const QByteArray at = " at scale " + QByteArray::number(scale);
        QTest::newRow("band title" + at) << band << centred << QStringLiteral("Output7(HDMI)") << 12 << scale;
        QTest::newRow("input name" + at) << QRectF(0, 0, 245, 114) << centred << QStringLiteral("Camera 9") << 12
                                         << scale;
        QTest::newRow("port number" + at) << QRectF(50, 12, 144, 70) << number << QStringLiteral("123") << 60
                                          << scale;
        // The centred text is wider than its 60-pixel rectangle and has no TextDontClip flag, so
        // drawText clips it, and the laid-out text must clip it the same way.
        QTest::newRow("too long: clipped" + at)
            << QRectF(20, 20, 60, 25) << centred << QStringLiteral("A name far wider than its band") << 12 << scale;
        QTest::newRow("two lines" + at) << QRectF(0, 0, 245, 114) << centred << QStringLiteral("upper\nlower")
                                        << 12 << scale;
        QTest::newRow("right and bottom" + at) << QRectF(0, 0, 245, 114) << int(Qt::AlignRight | Qt::AlignBottom)
                                               << QStringLiteral("Preview：7") << 12 << scale;
    }
}

void TestLaidOutText::drawsAsDrawText()
{
    QFETCH(QRectF, rect);
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(qreal, scale);
    // Both paths get this same QFont, so they draw with whatever family it resolves to.
    const QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    const QImage expected = rendered(scale, [&](QPainter &p) {
        p.setFont(font);
        p.drawText(rect, flags, text);
    });
    // A blank expected image would let a blank laid-out draw pass, so the expected image must show
    // some ink.
    QVERIFY(hasInk(expected));
    CLaidOutText laidOut;
    // The first draw lays the text out, the second draws the kept layout.
    for (int round = 0; round < 2; ++round) {
        const QImage image = rendered(scale, [&](QPainter &p) { laidOut.draw(&p, rect, flags, text, font); });
        QCOMPARE(differingPixels(image, expected), 0);
    }
}

void TestLaidOutText::followsNewTextAndFont()
{
    const QRectF band(0, 114, 245, 25);
    const QFont small(QStringLiteral("DejaVu Sans"), 12);
    const QFont bold(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    CLaidOutText laidOut;
    // The result is thrown away; this draw only leaves a kept layout of "Output1" that each later
    // change must replace.
    rendered(1, [&](QPainter &p) { laidOut.draw(&p, band, Qt::AlignCenter, QStringLiteral("Output1"), small); });
    const struct {
        QString text;
        QFont font;
    } changes[] = {{QStringLiteral("Lobby"), small}, {QStringLiteral("Lobby"), bold}, {QString(), bold}};
    for (const auto &change : changes) {
        const QImage expected = rendered(1, [&](QPainter &p) {
            p.setFont(change.font);
            p.drawText(band, Qt::AlignCenter, change.text);
        });
        const QImage image = rendered(
            1, [&](QPainter &p) { laidOut.draw(&p, band, Qt::AlignCenter, change.text, change.font); });
        QCOMPARE(differingPixels(image, expected), 0);
    }
}

QTEST_MAIN(TestLaidOutText)
#include "tst_laidouttext.moc"
