// Moving, resizing and zooming a window with the pointer and two fingers, on
// a wall of 4 × 4 screens of 1280 × 720 pixels (320 × 180 scene units): the
// snaps onto screen boundaries, the one command the device hears at the end,
// the layer-limit refusal that puts the window back, and the user level that
// every gesture needs.

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallneighbours.h"

#include <QApplication>
#include <QPointer>
#include <QTouchDevice>
#include <QtTest>

#include <memory>

namespace {

// Item points of the title strip (a window at least 200 wide).
const QPointF kTitle(20, 10);

QRectF geometry(const CItemOpenWindow *w)
{
    return QRectF(w->pos(), QSizeF(w->m_dWidth, w->m_dHeight));
}

} // namespace

class TestWindowGestures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void titleDragSnaps_data();
    void titleDragSnaps();
    void edgeDrags_data();
    void edgeDrags();
    void cornerDragStopsAtWall();
    void releaseSnapsSize();
    void titleButtons();
    void refusedMoveRestoresPress();
    void clickOnTitleSendsNothing();
    void quickFlickCloses();
    void levelOneCannotEdit();
    void doubleClickZoomsAndRestores();
    void doubleClickRefused();
    void twoFingerResize();

private:
    QPoint at(const CItemOpenWindow *w, const QPointF &itemPoint) const;
    void hover(const QPoint &p);
    void press(const QPoint &p);
    void moveHeld(const QPoint &p);
    void release(const QPoint &p);
    // Hover, press, a pause past the quick-flick time, moves, release.
    void drag(CItemOpenWindow *w, const QPointF &itemPoint, const QList<QPoint> &to);
    void doubleClick(CItemOpenWindow *w, const QPointF &itemPoint);

    std::unique_ptr<WallFixture> m_wall;
};

void TestWindowGestures::init()
{
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
    g_pProjectModified->clear();
}

void TestWindowGestures::cleanup()
{
    m_wall.reset();
}

QPoint TestWindowGestures::at(const CItemOpenWindow *w, const QPointF &itemPoint) const
{
    return m_wall->view->mapFromScene(w->mapToScene(itemPoint));
}

void TestWindowGestures::hover(const QPoint &p)
{
    QWidget *port = m_wall->view->viewport();
    QMouseEvent move(QEvent::MouseMove, p, port->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(port, &move);
}

void TestWindowGestures::press(const QPoint &p)
{
    QTest::mousePress(m_wall->view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

void TestWindowGestures::moveHeld(const QPoint &p)
{
    QWidget *port = m_wall->view->viewport();
    QMouseEvent move(QEvent::MouseMove, p, port->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(port, &move);
}

void TestWindowGestures::release(const QPoint &p)
{
    QTest::mouseRelease(m_wall->view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

void TestWindowGestures::drag(CItemOpenWindow *w, const QPointF &itemPoint, const QList<QPoint> &to)
{
    const QPoint from = at(w, itemPoint);
    hover(from);
    press(from);
    // Past the quick-flick time: a wait alone may end before its timer runs.
    QTRY_VERIFY_WITH_TIMEOUT(!w->m_bJustPressed, 5000);
    for (const QPoint &p : to)
        moveHeld(p);
    release(to.isEmpty() ? from : to.last());
}

void TestWindowGestures::doubleClick(CItemOpenWindow *w, const QPointF &itemPoint)
{
    QWidget *port = m_wall->view->viewport();
    const QPoint p = at(w, itemPoint);
    hover(p);
    const QPoint global = port->mapToGlobal(p);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, p, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }
}

// The left edge lands on a boundary within 8 units right of it or 5 left of
// it; the top edge snaps up within 5 units below one and never down.
void TestWindowGestures::titleDragSnaps_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("left 326 snaps to 320") << QPoint(326, 100) << QPoint(320, 100);
    QTest::newRow("left 329 stays") << QPoint(329, 100) << QPoint(329, 100);
    QTest::newRow("left 316 snaps to 320") << QPoint(316, 100) << QPoint(320, 100);
    QTest::newRow("left 314 stays") << QPoint(314, 100) << QPoint(314, 100);
    QTest::newRow("top 183 snaps to 180") << QPoint(100, 183) << QPoint(100, 180);
    QTest::newRow("top 177 stays") << QPoint(100, 177) << QPoint(100, 177);
}

void TestWindowGestures::titleDragSnaps()
{
    QFETCH(QPoint, target);
    QFETCH(QPoint, expected);
    CItemOpenWindow *w = m_wall->open(QRectF(50, 40, 200, 100));
    const QPoint offset = kTitle.toPoint();
    drag(w, kTitle, {at(w, kTitle) + QPoint(5, 5), target + offset});

    QCOMPARE(geometry(w), QRectF(expected, QSizeF(200, 100)));
    QCOMPARE(m_wall->takeCommands(), QStringList(QStringLiteral("MOVE1,1,%1,%2").arg(4 * expected.x()).arg(4 * expected.y())));
    QVERIFY(g_pProjectModified->wallsModified);
}

void TestWindowGestures::edgeDrags_data()
{
    QTest::addColumn<QPointF>("grip");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRectF>("expected");
    // Window (400, 200, 200, 100).
    QTest::newRow("right edge to 633 ends at 640") << QPointF(199, 50) << QPoint(633, 250)
                                                   << QRectF(400, 200, 240, 100);
    QTest::newRow("left edge past the right stops at 50")
        << QPointF(1, 50) << QPoint(700, 250) << QRectF(550, 200, 50, 100);
    QTest::newRow("bottom edge to 362 ends at 360") << QPointF(100, 99) << QPoint(500, 362)
                                                    << QRectF(400, 200, 200, 160);
    QTest::newRow("top-left corner") << QPointF(1, 1) << QPoint(322, 150)
                                     << QRectF(320, 150, 280, 150);
}

void TestWindowGestures::edgeDrags()
{
    QFETCH(QPointF, grip);
    QFETCH(QPoint, pointer);
    QFETCH(QRectF, expected);
    CItemOpenWindow *w = m_wall->open(QRectF(400, 200, 200, 100));
    drag(w, grip, {pointer});
    QCOMPARE(geometry(w), expected);
    QCOMPARE(m_wall->takeCommands(), QStringList(QStringLiteral("RESIZE1,1,%1,%2,%3,%4")
                                     .arg(int(4 * expected.x()))
                                     .arg(int(4 * expected.y()))
                                     .arg(int(4 * expected.width()))
                                     .arg(int(4 * expected.height()))));
}

// The corner stops at the wall's corner; a pointer beyond the wall changes
// nothing more.
void TestWindowGestures::cornerDragStopsAtWall()
{
    CItemOpenWindow *w = m_wall->open(QRectF(10, 10, 200, 100));
    const QPoint from = at(w, QPointF(199, 99));
    hover(from);
    press(from);
    QTRY_VERIFY_WITH_TIMEOUT(!w->m_bJustPressed, 5000);
    moveHeld(QPoint(1280, 720));
    QCOMPARE(geometry(w), QRectF(10, 10, 1270, 710));
    moveHeld(QPoint(2000, 900));
    QCOMPARE(geometry(w), QRectF(10, 10, 1270, 710));
    release(QPoint(2000, 900));
    QCOMPARE(geometry(w), QRectF(10, 10, 1270, 710));
    QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,40,40,5080,2840"));
}

// A title move whose right edge ends 20 device units short of a boundary
// widens the window onto it and is told as a resize.
void TestWindowGestures::releaseSnapsSize()
{
    CItemOpenWindow *w = m_wall->open(QRectF(50, 40, 155, 100));
    // Moved to x 160 its right edge lies at 315 units, 1260 device units.
    drag(w, kTitle, {QPoint(160, 40) + kTitle.toPoint()});
    QCOMPARE(geometry(w), QRectF(160, 40, 160, 100));
    QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,640,160,640,400"));
}

void TestWindowGestures::titleButtons()
{
    CItemOpenWindow *w = m_wall->open(QRectF(100, 50, 300, 200));
    const double b = 25 * w->decorationScale();
    // The buttons from the right edge: Close, Reducing down, MaximumSize, Apply.
    const auto click = [&](int fromRight) {
        drag(w, QPointF(w->m_dWidth - (fromRight + 0.5) * b, 10), {});
    };

    click(3);   // Apply
    QCOMPARE(geometry(w), QRectF(0, 0, 640, 360));
    QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,0,0,2560,1440"));
    click(3);   // Apply on an aligned window does nothing
    QCOMPARE(m_wall->takeCommands(), QStringList());

    click(1);   // Reducing down
    QCOMPARE(geometry(w), QRectF(100, 50, 300, 200));
    QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,400,200,1200,800"));

    click(2);   // MaximumSize
    QCOMPARE(geometry(w), QRectF(0, 0, 1280, 720));
    QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,0,0,5120,2880"));
    QVERIFY(g_pProjectModified->wallsModified);
}

// Screen 2 takes one window and holds one: a move onto it is refused, told
// to the operator, sent nowhere, and the window is back as at the press,
// size included (the release had snapped its width).
void TestWindowGestures::refusedMoveRestoresPress()
{
    COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 2)->m_nLayerLimit = 1;
    QVERIFY(m_wall->open(QRectF(500, 100, 100, 50)));
    CItemOpenWindow *w = m_wall->open(QRectF(10, 10, 303.75, 50));
    MessageBoxCounter boxes;

    drag(w, kTitle, {QPoint(330, 10) + kTitle.toPoint()});

    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.texts.first().contains(
        "No more than two layers of each entity screen video window. Click ok button to "
        "restore the original video window size!"));
    QCOMPARE(geometry(w), QRectF(10, 10, 303.75, 50));
    QCOMPARE(m_wall->takeCommands(), QStringList());
    QCOMPARE(m_wall->countOn(1), 1);
    QCOMPARE(m_wall->countOn(2), 1);
}

void TestWindowGestures::clickOnTitleSendsNothing()
{
    CItemOpenWindow *w = m_wall->open(QRectF(50, 40, 200, 100));
    drag(w, kTitle, {});
    QCOMPARE(geometry(w), QRectF(50, 40, 200, 100));
    QCOMPARE(m_wall->takeCommands(), QStringList());
    QVERIFY(g_pProjectModified->wallsModified);
}

// A pointer thrown more than 160 units (times the decoration scale) within
// 50 ms of the press closes the window.
void TestWindowGestures::quickFlickCloses()
{
    QPointer<CItemOpenWindow> w = m_wall->open(QRectF(50, 40, 200, 100));
    const QPoint from = at(w, kTitle);
    hover(from);
    press(from);
    moveHeld(from + QPoint(200, 0));
    release(from + QPoint(200, 0));
    QVERIFY(!w);
    QCOMPARE(m_wall->takeCommands(), QStringList("CLOSE1,1"));
}

void TestWindowGestures::levelOneCannotEdit()
{
    WallNeighbours::setUserLevelSource([] { return 1; });
    CItemOpenWindow *w = m_wall->open(QRectF(400, 200, 200, 100));
    drag(w, kTitle, {QPoint(700, 400)});
    drag(w, QPointF(199, 50), {QPoint(700, 250)});
    doubleClick(w, kTitle);
    const double b = 25 * w->decorationScale();
    drag(w, QPointF(200 - 2.5 * b, 10), {});   // MaximumSize
    QCOMPARE(geometry(w), QRectF(400, 200, 200, 100));
    QCOMPARE(m_wall->takeCommands(), QStringList());
}

void TestWindowGestures::doubleClickZoomsAndRestores()
{
    CItemOpenWindow *w = m_wall->open(QRectF(100, 50, 300, 200));
    doubleClick(w, kTitle);
    QCOMPARE(geometry(w), QRectF(0, 0, 640, 360));
    QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,0,0,2560,1440"));
    QVERIFY(g_pProjectModified->wallsModified);
    QCOMPARE(m_wall->countOn(6), 1);

    doubleClick(w, kTitle);
    QCOMPARE(geometry(w), QRectF(100, 50, 300, 200));
    QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,400,200,1200,800"));

    // Among the title buttons (here between two of them) a double-click does nothing.
    doubleClick(w, QPointF(273, 10));
    QCOMPARE(geometry(w), QRectF(100, 50, 300, 200));
    QCOMPARE(m_wall->takeCommands(), QStringList());
}

// The double-click zoom is counted like any other resize: into a full
// screen it is refused and the window stays.
void TestWindowGestures::doubleClickRefused()
{
    COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 2)->m_nLayerLimit = 1;
    QVERIFY(m_wall->open(QRectF(500, 100, 100, 50)));
    // Half a unit into screen 2: not counted there, but zoomed onto it.
    CItemOpenWindow *w = m_wall->open(QRectF(100, 50, 220.5, 100));
    QVERIFY(w);
    MessageBoxCounter boxes;
    doubleClick(w, kTitle);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(geometry(w), QRectF(100, 50, 220.5, 100));
    QCOMPARE(m_wall->takeCommands(), QStringList());
    QCOMPARE(m_wall->countOn(1), 1);
    QCOMPARE(m_wall->countOn(2), 1);
}

// Two fingers spread 40 units apart horizontally and 20 vertically: the
// window grows around its centre and, at the end, is snapped, counted and
// told once.
void TestWindowGestures::twoFingerResize()
{
    m_wall->view->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    QTouchDevice *device = QTest::createTouchDevice();
    CItemOpenWindow *w = m_wall->open(QRectF(400, 200, 200, 100));
    QWidget *port = m_wall->view->viewport();
    const QPoint a = at(w, QPointF(60, 40));
    const QPoint b = at(w, QPointF(140, 60));
    QTest::touchEvent(port, device).press(0, a, port);
    // The toolkit's test sequence gives a stationary point no position: the
    // first finger is reported where it is.
    QTest::touchEvent(port, device).move(0, a, port).press(1, b, port);
    QTest::touchEvent(port, device).move(0, a - QPoint(20, 10), port).move(1, b + QPoint(20, 10), port);
    QCOMPARE(w->m_dDrawWidth, 240.0);
    QCOMPARE(w->m_dDrawHeight, 120.0);
    QCOMPARE(w->pos(), QPointF(380, 190));
    QTest::touchEvent(port, device).release(0, a - QPoint(20, 10), port).release(1, b + QPoint(20, 10), port);
    QCOMPARE(geometry(w), QRectF(380, 190, 240, 120));
    QCOMPARE(m_wall->takeCommands(), QStringList("RESIZE1,1,1520,760,960,480"));
    QVERIFY(g_pProjectModified->wallsModified);
}

QTEST_MAIN(TestWindowGestures)
#include "tst_windowgestures.moc"
