// A point the X server gives in its own pixels lies in the toolkit's
// coordinates at its screen's corner plus its distance from that corner
// divided by the screen's ratio, rounded as the toolkit rounds: on a screen
// at (0, 0) with ratio 1.25 and on one at (1920, 0) with ratio 2 beside it, a
// window at the second screen's corner stays at that corner, and one
// elsewhere on it is not moved by the corner's distance times (1 - 1/ratio)
// (960 pixels here) as dividing the whole position would move it. The
// toolkit's own screens give the scaling they are shown with.

#include "app/screenscaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

ScreenScaling screenAt(const QPoint &corner, qreal ratio)
{
    ScreenScaling scaling;
    scaling.nativeOrigin = corner;
    // The toolkit keeps a screen's corner where the window system has it.
    scaling.origin = corner;
    scaling.ratio = ratio;
    return scaling;
}

} // namespace

class TestScreenScaling : public QObject
{
    Q_OBJECT
private slots:
    void fromNative_data();
    void fromNative();
    void ofTheToolkitsScreen();
};

void TestScreenScaling::fromNative_data()
{
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("native");
    QTest::addColumn<QPoint>("expected");

    // The two monitors of an operator's desk: 1920 x 1080 each, side by side.
    const QPoint left(0, 0);
    const QPoint right(1920, 0);
    QTest::newRow("left screen, its corner") << left << 1.25 << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("left screen, a dialog") << left << 1.25 << QPoint(500, 250) << QPoint(400, 200);
    QTest::newRow("left screen, its far corner") << left << 1.25 << QPoint(1919, 1079) << QPoint(1535, 863);
    QTest::newRow("right screen, its corner") << right << 2.0 << QPoint(1920, 0) << QPoint(1920, 0);
    QTest::newRow("right screen, a dialog") << right << 2.0 << QPoint(2420, 300) << QPoint(2170, 150);
    QTest::newRow("right screen, half pixels round up") << right << 2.0 << QPoint(1921, 1) << QPoint(1921, 1);
    QTest::newRow("right screen, its far corner") << right << 2.0 << QPoint(3839, 1079) << QPoint(2880, 540);
    // Unscaled, the server's place is the toolkit's.
    QTest::newRow("right screen unscaled") << right << 1.0 << QPoint(2420, 300) << QPoint(2420, 300);
    // Screens left of and below the first one.
    QTest::newRow("screen left of the first") << QPoint(-1280, 0) << 1.5 << QPoint(-980, 150) << QPoint(-1080, 100);
    QTest::newRow("screen below the first") << QPoint(0, 1080) << 2.0 << QPoint(100, 1280) << QPoint(50, 1180);
}

void TestScreenScaling::fromNative()
{
    QFETCH(QPoint, corner);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, native);
    QFETCH(QPoint, expected);
    QCOMPARE(screenAt(corner, ratio).fromNative(native), expected);
}

void TestScreenScaling::ofTheToolkitsScreen()
{
    // The test runs with the screen scaled by 1.25 (see main).
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QWindow window(screen);
    const ScreenScaling scaling = ScreenScaling::of(&window);
    QCOMPARE(scaling.ratio, 1.25);
    QCOMPARE(scaling.origin, screen->geometry().topLeft());
    QCOMPARE(scaling.nativeOrigin, screen->geometry().topLeft());
    // A point a whole screen's width in native pixels from the corner is the
    // screen's far edge in the toolkit's coordinates.
    const QPoint farEdge = scaling.origin + QPoint(qRound(screen->geometry().width() * 1.25), 0);
    QCOMPARE(scaling.fromNative(farEdge), screen->geometry().topLeft() + QPoint(screen->geometry().width(), 0));
    // Without a screen nothing is scaled.
    QCOMPARE(ScreenScaling::of(static_cast<const QScreen *>(nullptr)).fromNative(QPoint(2420, 300)),
             QPoint(2420, 300));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCREEN_SCALE_FACTORS", "1.25");
    QGuiApplication app(argc, argv);
    TestScreenScaling test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenscaling.moc"
