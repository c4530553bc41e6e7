// Wall geometry on screens of 1280 × 720 pixels (320 × 180 scene units): the
// screens a window spans, the screen that holds a point, the block of whole
// screens around a window and the whole-wall test.

#include "wall/wallgeometry.h"

#include <QtTest>

using namespace WallGeometry;

// Registers ScreenSpan with Qt's meta-type system. Without it, addColumn<ScreenSpan> and QFETCH of
// a ScreenSpan will not compile.
Q_DECLARE_METATYPE(WallGeometry::ScreenSpan)

namespace {

// The size of one screen in scene units. At 1280 × 720 pixels this is 4 pixels per unit in each
// direction, and that factor is the one the device-pixel cases below use.
const QSizeF kScreen(320, 180);

// Builds a ScreenSpan from rows and columns that are both inclusive, so a single screen is span(0,
// 0, 0, 0). The arguments take the row before the column, the opposite of the x, y order of
// QRectF.
ScreenSpan span(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    ScreenSpan s;
    s.firstRow = firstRow;
    s.firstColumn = firstColumn;
    s.lastRow = lastRow;
    s.lastColumn = lastColumn;
    return s;
}

} // namespace

class TestWallGeometry : public QObject
{
    Q_OBJECT
private slots:
    void screenSpanOf_data();
    void screenSpanOf();
    void noSpanOnScreensBelowOnePixel();
    void screenOriginOf_data();
    void screenOriginOf();
    void coveredScreensOf_data();
    void coveredScreensOf();
    void coversWallTest_data();
    void coversWallTest();
    void truncation_data();
    void truncation();
    void snapping_data();
    void snapping();
};

void TestWallGeometry::screenSpanOf_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<ScreenSpan>("expected");
    // The rect runs from 10 to 110 on each axis, inside 0–320 and 0–180, so it is row 0, column 0
    // only.
    QTest::newRow("inside screen 1") << QRectF(10, 10, 100, 100) << span(0, 0, 0, 0);
    // The far edge 320.1 is truncated to 320 before it is scaled: a boundary.
    QTest::newRow("0.1 into column 1") << QRectF(319.9, 0, 0.2, 100) << span(0, 0, 0, 0);
    // A left edge exactly on 320 belongs to the screen on its right.
    QTest::newRow("from 320 starts in column 1") << QRectF(320, 0, 100, 100) << span(0, 1, 0, 1);
    // The far edge is exclusive: 0 + 320 ends on the boundary, so column 1 is not touched.
    QTest::newRow("right edge on a boundary") << QRectF(0, 0, 320, 180) << span(0, 0, 0, 0);
    // 321 units is 1284 pixels, 4 past the 1280 boundary, so the span reaches column 1.
    QTest::newRow("one unit wider") << QRectF(0, 0, 321, 180) << span(0, 0, 0, 1);
    // 360 is exactly two screen heights, so the last row is 1. One more unit in the next case
    // reaches row 2.
    QTest::newRow("bottom edge on a boundary") << QRectF(0, 0, 100, 360) << span(0, 0, 1, 0);
    QTest::newRow("one unit taller") << QRectF(0, 0, 100, 361) << span(0, 0, 2, 0);
    // The start is left of the wall, yet the first column is 0, not negative. The expected last
    // column 1 matches a start moved to 0 with its width kept, since 0 + 330 passes 320.
    QTest::newRow("left of the wall") << QRectF(-50, 10, 330, 100) << span(0, 0, 0, 1);
    QTest::newRow("above the wall") << QRectF(10, -90, 100, 185) << span(0, 0, 1, 0);
    // 300–400 crosses x = 320 and 170–270 crosses y = 180, so the span is two rows by two columns.
    QTest::newRow("2 x 2 block") << QRectF(300, 170, 100, 100) << span(0, 0, 1, 1);
    QTest::newRow("whole 4 x 4 wall") << QRectF(0, 0, 1280, 720) << span(0, 0, 3, 3);
    // Spans are not clamped to the 4 × 4 wall. 1000–1600 gives columns 3 to 4 because 1600 is an
    // exclusive edge, and 600–1000 gives rows 3 to 5.
    QTest::newRow("past the wall") << QRectF(1000, 600, 600, 400) << span(3, 3, 5, 4);
}

void TestWallGeometry::screenSpanOf()
{
    QFETCH(QRectF, rect);
    QFETCH(ScreenSpan, expected);
    // A result is expected for every data row here. Only screens smaller than a pixel give no
    // span, as the next test checks.
    const std::optional<ScreenSpan> s = screenSpan(rect, kScreen);
    QVERIFY(s.has_value());
    QCOMPARE(s->firstRow, expected.firstRow);
    QCOMPARE(s->firstColumn, expected.firstColumn);
    QCOMPARE(s->lastRow, expected.lastRow);
    QCOMPARE(s->lastColumn, expected.lastColumn);
}

void TestWallGeometry::noSpanOnScreensBelowOnePixel()
{
    // A screen width of 0 yields no span. So does a height of 0.2 units, which is 0.8 pixels and
    // truncates to 0.
    QVERIFY(!screenSpan(QRectF(0, 0, 10, 10), QSizeF(0, 180)).has_value());
    QVERIFY(!screenSpan(QRectF(0, 0, 10, 10), QSizeF(320, 0.2)).has_value());
}

void TestWallGeometry::screenOriginOf_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("origin");
    // The origin is the point moved down to a multiple of one screen, 320 by 180 scene units. The
    // size arguments are in pixels.
    QTest::newRow("screen 1") << QPointF(10.5, 170) << QPointF(0, 0);
    QTest::newRow("on a boundary") << QPointF(320, 180) << QPointF(320, 180);
    // 639.9 and 359.9 are still inside the second screen on each axis, so they go down to 320 and
    // 180, not up to 640 and 360.
    QTest::newRow("just before a boundary") << QPointF(639.9, 359.9) << QPointF(320, 180);
    QTest::newRow("last screen") << QPointF(1279, 719) << QPointF(960, 540);
}

void TestWallGeometry::screenOriginOf()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, origin);
    QCOMPARE(screenOrigin(point, 1280, 720), origin);
}

void TestWallGeometry::coveredScreensOf_data()
{
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<QRectF>("covered");
    // Columns 0–1 and rows 0–1 are touched, so the covered block is two screens by two, 640 × 360.
    QTest::newRow("across two by two") << QRectF(100, 50, 300, 200) << QRectF(0, 0, 640, 360);
    QTest::newRow("already one screen") << QRectF(320, 180, 320, 180) << QRectF(320, 180, 320, 180);
    QTest::newRow("inside one screen") << QRectF(330, 190, 10, 10) << QRectF(320, 180, 320, 180);
    // The window runs from 10 to 640, ending on a boundary, so it covers two columns and not
    // three.
    QTest::newRow("right edge on a boundary")
        << QRectF(10, 10, 630, 100) << QRectF(0, 0, 640, 180);
    // 320.25 units is 1281 pixels, one past the boundary, so a second column is covered. Compare
    // 320.1 in screenSpanOf_data, which is 1280.4 pixels and truncates onto the boundary.
    QTest::newRow("a quarter unit past a boundary")
        << QRectF(0, 0, 320.25, 180) << QRectF(0, 0, 640, 180);
}

void TestWallGeometry::coveredScreensOf()
{
    QFETCH(QRectF, window);
    QFETCH(QRectF, covered);
    QCOMPARE(coveredScreens(window, 320, 180), covered);
}

void TestWallGeometry::coversWallTest_data()
{
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<bool>("covers");
    QTest::newRow("the wall") << QRectF(0, 0, 1280, 720) << true;
    QTest::newRow("corner truncates to 0") << QRectF(0.7, 0.2, 1280, 720) << true;
    // 1279 units is 5116 pixels, 4 short of the 5120 the wall needs.
    QTest::newRow("one unit short") << QRectF(0, 0, 1279, 720) << false;
    QTest::newRow("moved by one") << QRectF(1, 0, 1280, 720) << false;
}

void TestWallGeometry::coversWallTest()
{
    QFETCH(QRectF, window);
    QFETCH(bool, covers);
    QCOMPARE(coversWall(window, 1280, 720), covers);
}

void TestWallGeometry::truncation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("device");
    // The value is multiplied by 4 and truncated toward zero: 80.3 × 4 = 321.2 gives 321.
    QTest::newRow("toward zero") << 80.3 << 321;
    // -10.1 × 4 = -40.4 truncates toward zero to -40, not down to -41.
    QTest::newRow("negative toward zero") << -10.1 << -40;
    // An out-of-range value is held at the int maximum instead of overflowing.
    QTest::newRow("huge is held") << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TestWallGeometry::truncation()
{
    QFETCH(double, value);
    QFETCH(int, device);
    QCOMPARE(toDevice(value), device);
}

void TestWallGeometry::snapping_data()
{
    // Screens of 1280 × 720 pixels; press (x, y) and drag (w, h) in scene units.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("cell");
    QTest::addColumn<double>("snappedX");
    QTest::addColumn<double>("snappedW");
    // 317 units is 1268 pixels, 12 before the 1280 boundary, so it snaps to 320.
    QTest::newRow("12 pixels before a boundary") << 317 << 100 << 1280 << 320.0 << 100.0;
    // 312 units is 1248 pixels, 32 before 1280. A distance of exactly 32 pixels still snaps, and
    // 36 in the next row does not.
    QTest::newRow("32 pixels before: snaps") << 312 << 100 << 1280 << 320.0 << 100.0;
    QTest::newRow("36 pixels before: stays") << 311 << 100 << 1280 << 311.0 << 100.0;
    // 328 units is 1312 pixels, 32 past 1280, so it snaps back to the boundary.
    QTest::newRow("32 pixels after: snaps back") << 328 << 100 << 1280 << 320.0 << 100.0;
    QTest::newRow("36 pixels after: stays") << 329 << 100 << 1280 << 329.0 << 100.0;
    QTest::newRow("mid screen stays") << 300 << 100 << 1280 << 300.0 << 100.0;
    // The far edge 100 + 215 = 315 units is 1260 pixels, 20 before 1280, so the width grows to 220
    // and the edge lands on 320.
    QTest::newRow("far edge onto the boundary") << 100 << 215 << 1280 << 100.0 << 220.0;
    // 5 units is 20 pixels past the boundary at 0, so the start snaps to the wall's origin.
    QTest::newRow("origin at 0") << 5 << 100 << 1280 << 0.0 << 100.0;
    // 340 units is 1360 pixels, 6 before 1366, so it snaps to 1366 / 4 = 341.5 units and the
    // fraction is kept.
    QTest::newRow("uneven screen keeps the quarter pixel") << 340 << 100 << 1366 << 341.5 << 100.0;
    // A cell size of 0 leaves every position as given.
    QTest::newRow("no screen size snaps nothing") << 317 << 100 << 0 << 317.0 << 100.0;
}

void TestWallGeometry::snapping()
{
    QFETCH(int, x);
    QFETCH(int, w);
    QFETCH(int, cell);
    QFETCH(double, snappedX);
    QFETCH(double, snappedW);
    // x is passed for both coordinates and cell for both sizes, so only the x result is checked.
    QCOMPARE(WallGeometry::snapPoint(x, x, cell, cell).x(), snappedX);
    // snapLength moves the far edge x + w onto a boundary and returns the new length.
    QCOMPARE(WallGeometry::snapLength(x, w, cell), snappedW);
}

QTEST_MAIN(TestWallGeometry)
#include "tst_wallgeometry.moc"
