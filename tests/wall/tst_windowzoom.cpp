// The zoom operations of a wall's window manager on the wall the operator
// works on (reached through the main window's wall view): one screen, the
// covered screens, the whole wall, all windows; their "<#RESIZE...>" at a
// device on this machine and their layer-limit checks. Wall 3 of 4 × 4
// screens of 1280 × 720 pixels (320 × 180 scene units).

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QtTest>

#include <memory>

namespace {

// The wall under test; the helpers below read its screen cells.
const int kWall = 3;

COpenWindowChildMgr *cells()
{
    return COpenWindowChildMgr::getInstance();
}

// Returns the number of windows counted on one screen of wall 3; screens are numbered from 1, four
// to a row.
int countOn(int index)
{
    return cells()->getChild(kWall, index)->m_nItemCount;
}

} // namespace

class TestWindowZoom : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openWindowSceneByWall_data();
    void openWindowSceneByWall();
    void zoomIntoAScreen_data();
    void zoomIntoAScreen();
    void zoomIntoAScreenRefusedKeepsWindow();
    void allWindowsStopAtFirstRefusal();
    void nothingWrittenWithoutSpliceCard();
    void zoomToScreen_data();
    void zoomToScreen();
    void zoomToScreenCountsTheScreensItGrowsInto();
    void fillWall_data();
    void fillWall();
    void withoutMainWindowNothingChanges();

private:
    // Opens a window on wall 3 through the shared helper, using this test's manager and scene.
    CItemOpenWindow *open(const QRectF &rect)
    {
        return openWindow(m_mgr, m_scene, kWall, rect);
    }

    std::unique_ptr<Widget> m_widget;
    std::unique_ptr<SpliceDevice> m_device;
    // Owned by the main window's wall view; reached through getJointView in init.
    CSceneOpenWindow *m_scene = nullptr;
    CItemOpenWindowMgr *m_mgr = nullptr;
};

void TestWindowZoom::init()
{
    // The device connects before the main window exists, so the grid messages the window sends
    // when it is created reach the device and can be drained below.
    m_device = std::make_unique<SpliceDevice>();
    QVERIFY(m_device->connect());
    m_widget = std::make_unique<Widget>();
    // The manager reaches the wall view through g_pWidget; withoutMainWindowNothingChanges shows
    // that with null here nothing is zoomed.
    g_pWidget = m_widget.get();
    g_pAppStatus->currentWall = kWall;
    m_scene = m_widget->getJointView()->getOpenWindowScene(kWall);
    m_mgr = setUpWall(m_scene, kWall);
    // The main window tells the device the grids of its first walls.
    m_device->receivedAfter();
    // Clears the record of what arrived, so each test's receivedAfter() returns only its own
    // commands.
    m_device->peer.clearReceived();
}

void TestWindowZoom::cleanup()
{
    // The wall is torn down and g_pWidget cleared before the main window is deleted, then the
    // device goes last.
    tearDownWall(kWall);
    g_pWidget = nullptr;
    m_widget.reset();
    m_device.reset();
}

void TestWindowZoom::openWindowSceneByWall_data()
{
    QTest::addColumn<int>("wall");
    QTest::addColumn<int>("index");   // of the scene among the five
    // Walls 1 to 5 map to scenes 0 to 4; 0 and 6 both fall back to wall 1's scene.
    QTest::newRow("wall 1") << 1 << 0;
    QTest::newRow("wall 2") << 2 << 1;
    QTest::newRow("wall 5") << 5 << 4;
    QTest::newRow("0 falls back to wall 1") << 0 << 0;
    QTest::newRow("6 falls back to wall 1") << 6 << 0;
}

void TestWindowZoom::openWindowSceneByWall()
{
    QFETCH(int, wall);
    QFETCH(int, index);
    const CArrangeView *view = m_widget->getJointView();
    QList<CSceneOpenWindow *> scenes;
    for (int n = 1; n <= 5; ++n)
        scenes << view->getOpenWindowScene(n);
    // The five walls have five distinct scenes.
    QCOMPARE(QSet<CSceneOpenWindow *>(scenes.begin(), scenes.end()).size(), 5);
    QCOMPARE(view->getOpenWindowScene(wall), scenes.at(index));
    QCOMPARE(scenes.at(index)->m_nZoom, 145);
    // The scene-number check skips the fallback rows and wall 3, the wall that init prepared.
    if (wall >= 1 && wall <= 5 && wall != kWall)
        QCOMPARE(scenes.at(index)->m_nSceneNum, wall);
}

void TestWindowZoom::zoomIntoAScreen_data()
{
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<QRectF>("zoomed");
    QTest::addColumn<QByteArray>("sent");
    // Command fields: wall 3, window ID, then x, y, width and height in device pixels, four per
    // scene unit.
    QTest::newRow("already fits its screen") << QRectF(320, 180, 320, 180)
                                             << QRectF(320, 180, 320, 180) << QByteArray();
    // The window at (330.5, 190) lies inside screen 6, which starts at scene (320, 180); in device
    // pixels that is 1280, 720, 1280, 720.
    QTest::newRow("inside screen 6") << QRectF(330.5, 190, 100, 50) << QRectF(320, 180, 320, 180)
                                     << QByteArray("<#RESIZE3,1,1280,720,1280,720>");
    // A window across screens 1, 2, 5 and 6 zooms into screen 1 at (0, 0).
    QTest::newRow("across four screens") << QRectF(300, 170, 400, 300)
                                         << QRectF(0, 0, 320, 180)
                                         << QByteArray("<#RESIZE3,1,0,0,1280,720>");
}

void TestWindowZoom::zoomIntoAScreen()
{
    QFETCH(QRectF, window);
    QFETCH(QRectF, zoomed);
    QFETCH(QByteArray, sent);
    CItemOpenWindow *w = open(window);

    // The zoom succeeds even when the window already fills its screen and nothing is sent.
    QVERIFY(m_mgr->zoomIntoAScreen(w));

    QCOMPARE(w->windowRect(), zoomed);
    // The bounding rectangle starts at the origin, so the window's place on the wall is held by
    // its position alone.
    QCOMPARE(w->boundingRect(), QRectF(QPointF(0, 0), zoomed.size()));
    // The rectangle from before the zoom is kept even when nothing changed.
    QCOMPARE(w->m_rectPreZoom, window);
    QCOMPARE(m_device->receivedAfter(), sent);
    // The counts follow the window onto its one screen.
    int counted = 0;
    for (const COpenWindowChild *cell : *cells()->childList(kWall))
        counted += cell->m_nItemCount;
    // A total of 1 over all cells shows that the old counts were removed, not just a new one
    // added.
    QCOMPARE(counted, 1);
    // Screen 1 is at x 0; screen 6 at (320, 180) is one row down and one across, 1 + 4 + 1.
    QCOMPARE(cells()->indexAt(kWall, zoomed.center()), zoomed.x() == 0 ? 1 : 6);
    QCOMPARE(countOn(cells()->indexAt(kWall, zoomed.center())), 1);
}

void TestWindowZoom::zoomIntoAScreenRefusedKeepsWindow()
{
    // Two windows on screen 1, then screen 1's output gets a card of one layer.
    open(QRectF(10, 10, 100, 100));
    CItemOpenWindow *wide = open(QRectF(250, 100, 200, 50));   // screens 1 and 2
    // The wide window is counted on screens 1 and 2; with screen 1's limit lowered to 1 its zoom
    // is refused, leaving the geometry, counts and device untouched.
    cells()->getChild(kWall, 1)->m_nLayerLimit = 1;

    QVERIFY(!m_mgr->zoomIntoAScreen(wide));

    QCOMPARE(wide->windowRect(), QRectF(250, 100, 200, 50));
    QCOMPARE(wide->m_rectPreZoom, QRectF(250, 100, 200, 50));
    QCOMPARE(countOn(1), 2);
    QCOMPARE(countOn(2), 1);
    QCOMPARE(m_device->receivedAfter(), QByteArray());
}

void TestWindowZoom::allWindowsStopAtFirstRefusal()
{
    CItemOpenWindow *first = open(QRectF(330, 190, 100, 50));     // screen 6
    CItemOpenWindow *second = open(QRectF(10, 10, 100, 100));     // screen 1
    CItemOpenWindow *third = open(QRectF(250, 100, 200, 50));     // screens 1 and 2
    CItemOpenWindow *fourth = open(QRectF(650, 370, 100, 100));   // screen 11
    cells()->getChild(kWall, 1)->m_nLayerLimit = 1;

    // The windows go in the order they were opened: the first two zoom and are sent, the third is
    // refused, and the fourth is never reached.
    QVERIFY(!m_mgr->allWindowsIntoScreens());

    QCOMPARE(first->windowRect(), QRectF(320, 180, 320, 180));
    QCOMPARE(second->windowRect(), QRectF(0, 0, 320, 180));
    QCOMPARE(third->windowRect(), QRectF(250, 100, 200, 50));
    QCOMPARE(fourth->windowRect(), QRectF(650, 370, 100, 100));
    QCOMPARE(m_device->receivedAfter(),
             QByteArray("<#RESIZE3,1,1280,720,1280,720><#RESIZE3,2,0,0,1280,720>"));
}

void TestWindowZoom::nothingWrittenWithoutSpliceCard()
{
    CItemOpenWindow *w = open(QRectF(330, 190, 100, 50));
    CItemOpenWindow *other = open(QRectF(10, 10, 100, 100));
    // Without a splice card the geometry still changes here, but nothing reaches the device.
    g_pAppStatus->spliceCardPresent = false;

    QVERIFY(m_mgr->zoomIntoAScreen(w));
    QVERIFY(m_mgr->zoomToScreen(other));
    m_mgr->fillWall(w);
    m_mgr->setTop(other);

    QCOMPARE(w->windowRect(), QRectF(0, 0, 1280, 720));   // changed here all the same
    QCOMPARE(m_device->receivedAfter(), QByteArray());
}

void TestWindowZoom::zoomToScreen_data()
{
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<QRectF>("zoomed");
    QTest::addColumn<QByteArray>("sent");
    // Spanning x 100–400 and y 50–250 covers two columns and two rows of screens: 640 × 360 scene
    // units, 2560 × 1440 pixels.
    QTest::newRow("grows to two by two") << QRectF(100, 50, 300, 200) << QRectF(0, 0, 640, 360)
                                         << QByteArray("<#RESIZE3,1,0,0,2560,1440>");
    // A window already on screen boundaries, or covering the wall, keeps its rectangle and sends
    // nothing.
    QTest::newRow("aligned to its screens") << QRectF(320, 180, 640, 180)
                                            << QRectF(320, 180, 640, 180) << QByteArray();
    QTest::newRow("covers the wall") << QRectF(0, 0, 1280, 720) << QRectF(0, 0, 1280, 720)
                                     << QByteArray();
}

void TestWindowZoom::zoomToScreen()
{
    QFETCH(QRectF, window);
    QFETCH(QRectF, zoomed);
    QFETCH(QByteArray, sent);
    CItemOpenWindow *w = open(window);

    QVERIFY(m_mgr->zoomToScreen(w));

    QCOMPARE(w->windowRect(), zoomed);
    QCOMPARE(m_device->receivedAfter(), sent);
}

void TestWindowZoom::zoomToScreenCountsTheScreensItGrowsInto()
{
    open(QRectF(330, 10, 100, 100));   // screen 2
    // Its right edge lies 0.3 units into screen 2: counted on screen 1 only,
    // but it grows over both.
    CItemOpenWindow *w = open(QRectF(0, 0, 320.3, 100));
    // Screen 2 counts only the first window so far.
    QCOMPARE(countOn(2), 1);
    cells()->getChild(kWall, 2)->m_nLayerLimit = 1;

    // Growing over screen 2 would exceed its limit of 1, so the zoom is refused and nothing
    // changes.
    QVERIFY(!m_mgr->zoomToScreen(w));
    QCOMPARE(w->windowRect(), QRectF(0, 0, 320.3, 100));
    QCOMPARE(countOn(1), 1);
    QCOMPARE(countOn(2), 1);
    QCOMPARE(m_device->receivedAfter(), QByteArray());

    cells()->getChild(kWall, 2)->m_nLayerLimit = 2;
    QVERIFY(m_mgr->zoomToScreen(w));
    // With the limit at 2 the window grows over screens 1 and 2 to 640 × 180, screen 2's count
    // rises to 2, and one resize for window ID 2 is sent.
    QCOMPARE(w->windowRect(), QRectF(0, 0, 640, 180));
    QCOMPARE(w->m_rectPreZoom, QRectF(0, 0, 320.3, 100));
    QCOMPARE(countOn(2), 2);
    QCOMPARE(m_device->receivedAfter(), QByteArray("<#RESIZE3,2,0,0,2560,720>"));
}

void TestWindowZoom::fillWall_data()
{
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<QRectF>("preZoom");
    QTest::addColumn<QByteArray>("sent");
    // The rectangle before the fill is stored without fractions: (100.7, 50.2) becomes (100, 50);
    // the wall filled in pixels is 5120 × 2880.
    QTest::newRow("a window") << QRectF(100.7, 50.2, 300, 200) << QRectF(100, 50, 300, 200)
                              << QByteArray("<#RESIZE3,1,0,0,5120,2880>");
    // A window already covering the wall sends nothing, yet its pre-zoom rectangle is still set.
    QTest::newRow("already the wall") << QRectF(0, 0, 1280, 720) << QRectF(0, 0, 1280, 720)
                                      << QByteArray();
}

void TestWindowZoom::fillWall()
{
    QFETCH(QRectF, window);
    QFETCH(QRectF, preZoom);
    QFETCH(QByteArray, sent);
    CItemOpenWindow *w = open(window);

    m_mgr->fillWall(w);

    QCOMPARE(w->windowRect(), QRectF(0, 0, 1280, 720));
    QCOMPARE(w->m_rectPreZoom, preZoom);
    QCOMPARE(m_device->receivedAfter(), sent);
}

void TestWindowZoom::withoutMainWindowNothingChanges()
{
    CItemOpenWindow *w = open(QRectF(330, 190, 100, 50));
    // With no main window, both zooms return false, fillWall leaves the geometry as it is, and
    // nothing is sent.
    g_pWidget = nullptr;

    QVERIFY(!m_mgr->zoomIntoAScreen(w));
    QVERIFY(!m_mgr->allWindowsIntoScreens());
    m_mgr->fillWall(w);
    QCOMPARE(w->windowRect(), QRectF(330, 190, 100, 50));
    QCOMPARE(m_device->receivedAfter(), QByteArray());
}

QTEST_MAIN(TestWindowZoom)
#include "tst_windowzoom.moc"
