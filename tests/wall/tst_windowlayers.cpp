// Window IDs and layers of the walls: the first free ID and layer, IDs per
// wall or across walls, layers closing up when a window closes, the top and
// bottom windows, and the four layer moves with the one "<#LAYER...>" they
// send for the moved window (checked at a device on this machine).

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/csceneopenwindow.h"

#include <QtTest>

namespace {

enum Move { SetTop, SetBottom, MoveUp, MoveDown };

// Closes a window as its close action does: ID and layer first, while it is
// still in the list, then out of the list.
void closeWindow(CItemOpenWindowMgr *mgr, CItemOpenWindow *window)
{
    mgr->releaseWindowId(window->m_nWindowId);
    mgr->removeLayer(window->m_nLayer);
    mgr->m_listWindow.removeOne(window);
    delete window;
}

QRectF screenRect(int i)
{
    return QRectF(10 + 320 * (i % 4), 10 + 180 * (i / 4 % 4), 100, 100);
}

} // namespace

class TestWindowLayers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstWindowIsTopAndBottom();
    void closingClosesUpLayers_data();
    void closingClosesUpLayers();
    void idsPerWallOrAcrossWalls_data();
    void idsPerWallOrAcrossWalls();
    void emptyingOneWallKeepsTheOthersIds();
    void idHeldByAnotherWallStaysInUse_data();
    void idHeldByAnotherWallStaysInUse();
    void idsAndLayersRunOutAtZero_data();
    void idsAndLayersRunOutAtZero();
    void loadedLayersSetTopAndBottom_data();
    void loadedLayersSetTopAndBottom();
    void layerMoves_data();
    void layerMoves();
    void windowWithoutIdIsNotAnnounced();

private:
    CItemOpenWindow *open(int wall = 1);

    CSceneOpenWindow m_scene1;
    CSceneOpenWindow m_scene2;
    CSceneOpenWindow m_scene3;   // set up by the tests that need a third wall
    CItemOpenWindowMgr *m_wall1 = nullptr;
    CItemOpenWindowMgr *m_wall2 = nullptr;
    int m_opened = 0;
};

void TestWindowLayers::init()
{
    m_wall1 = setUpWall(&m_scene1, 1);
    m_wall2 = setUpWall(&m_scene2, 2);
    g_bSingleAutoIncrement = true;
    g_pAppStatus->currentWall = 1;
    m_opened = 0;
}

void TestWindowLayers::cleanup()
{
    tearDownWall(1);
    tearDownWall(2);
    tearDownWall(3);
    g_bSingleAutoIncrement = true;
}

CItemOpenWindow *TestWindowLayers::open(int wall)
{
    if (wall == 1)
        return openWindow(m_wall1, &m_scene1, 1, screenRect(m_opened++));
    return openWindow(m_wall2, &m_scene2, 2, screenRect(m_opened++));
}

void TestWindowLayers::firstWindowIsTopAndBottom()
{
    CItemOpenWindow *window = open();
    QVERIFY(window);
    QCOMPARE(window->m_nWindowId, 1);
    QCOMPARE(window->m_nLayer, 1);
    QCOMPARE(window->zValue(), 1.0);
    QCOMPARE(m_wall1->m_pTopWindow, window);
    QCOMPARE(m_wall1->m_pBottomWindow, window);
}

void TestWindowLayers::closingClosesUpLayers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("closed");             // position in the list
    QTest::addColumn<QList<int>>("layers");      // of the remaining windows, in list order
    QTest::addColumn<int>("top");                // position among the remaining, -1 none
    QTest::addColumn<int>("bottom");
    QTest::newRow("middle of three") << 3 << 1 << QList<int>{1, 2} << 1 << 0;
    QTest::newRow("bottom of three") << 3 << 0 << QList<int>{1, 2} << 1 << 0;
    QTest::newRow("top of two") << 2 << 1 << QList<int>{1} << 0 << 0;
    QTest::newRow("the only window") << 1 << 0 << QList<int>{} << -1 << -1;
}

void TestWindowLayers::closingClosesUpLayers()
{
    QFETCH(int, count);
    QFETCH(int, closed);
    QFETCH(QList<int>, layers);
    QFETCH(int, top);
    QFETCH(int, bottom);
    for (int i = 0; i < count; ++i)
        QVERIFY(open());

    closeWindow(m_wall1, m_wall1->m_listWindow.at(closed));

    QList<int> left;
    for (const CItemOpenWindow *window : qAsConst(m_wall1->m_listWindow))
        left << window->m_nLayer;
    QCOMPARE(left, layers);
    QCOMPARE(m_wall1->m_pTopWindow, top < 0 ? nullptr : m_wall1->m_listWindow.at(top));
    QCOMPARE(m_wall1->m_pBottomWindow, bottom < 0 ? nullptr : m_wall1->m_listWindow.at(bottom));

    // The next window lands on top.
    CItemOpenWindow *next = open();
    QCOMPARE(next->m_nLayer, count);
    QCOMPARE(m_wall1->m_pTopWindow, next);
    if (count == 1)
        QCOMPARE(m_wall1->m_pBottomWindow, next);
}

void TestWindowLayers::idsPerWallOrAcrossWalls_data()
{
    QTest::addColumn<bool>("perWall");
    QTest::addColumn<int>("wall2Id");
    QTest::newRow("per wall") << true << 1;
    QTest::newRow("across walls") << false << 2;
}

void TestWindowLayers::idsPerWallOrAcrossWalls()
{
    QFETCH(bool, perWall);
    g_bSingleAutoIncrement = perWall;
    QCOMPARE(open(1)->m_nWindowId, 1);
    QTEST(open(2)->m_nWindowId, "wall2Id");
    QCOMPARE(open(2)->m_nLayer, 2);   // layers are counted per wall
}

void TestWindowLayers::emptyingOneWallKeepsTheOthersIds()
{
    g_bSingleAutoIncrement = false;
    QCOMPARE(open(1)->m_nWindowId, 1);
    QCOMPARE(open(2)->m_nWindowId, 2);

    g_pItemOpenWindowTotalMgr->removeWallWindows(1);

    QVERIFY(m_wall1->m_listWindow.isEmpty());
    QCOMPARE(open(1)->m_nWindowId, 1);
    QCOMPARE(open(1)->m_nWindowId, 3);   // 2 is still wall 2's
    QCOMPARE(m_wall2->m_listWindow.first()->m_nWindowId, 2);
}

void TestWindowLayers::idHeldByAnotherWallStaysInUse_data()
{
    QTest::addColumn<bool>("emptyWall");     // wall 1 emptied instead of its window closed
    QTest::addColumn<bool>("switchFirst");   // IDs made unique across walls before that
    QTest::newRow("closed, then across walls") << false << false;
    QTest::newRow("across walls, then closed") << false << true;
    QTest::newRow("wall emptied, then across walls") << true << false;
}

// Counted per wall, walls 1 and 2 both number their window 1. Wall 1 gives
// its window up and IDs become unique across walls ("Increment in all
// screen"): wall 2 still holds 1, so a new window on wall 3 must not get it.
void TestWindowLayers::idHeldByAnotherWallStaysInUse()
{
    QFETCH(bool, emptyWall);
    QFETCH(bool, switchFirst);
    CItemOpenWindowMgr *wall3 = setUpWall(&m_scene3, 3);
    CItemOpenWindow *onWall1 = open(1);
    CItemOpenWindow *onWall2 = open(2);
    QCOMPARE(onWall1->m_nWindowId, 1);
    QCOMPARE(onWall2->m_nWindowId, 1);

    if (switchFirst)
        g_bSingleAutoIncrement = false;
    if (emptyWall)
        g_pItemOpenWindowTotalMgr->removeWallWindows(1);
    else
        closeWindow(m_wall1, onWall1);
    g_bSingleAutoIncrement = false;

    CItemOpenWindow *onWall3 = openWindow(wall3, &m_scene3, 3, screenRect(5));
    QVERIFY(onWall3);
    QCOMPARE(onWall3->m_nWindowId, 2);
    QCOMPARE(m_wall1->m_nWindowIds[1] + m_wall2->m_nWindowIds[1], 0);
    QCOMPARE(g_pItemOpenWindowTotalMgr->m_nWindowIds[0], 1);

    // Once no wall holds ID 1 it is free again.
    closeWindow(m_wall2, onWall2);
    QCOMPARE(g_pItemOpenWindowTotalMgr->m_nWindowIds[0], 0);
    CItemOpenWindow *next = openWindow(wall3, &m_scene3, 3, screenRect(6));
    QVERIFY(next);
    QCOMPARE(next->m_nWindowId, 1);
}

void TestWindowLayers::idsAndLayersRunOutAtZero_data()
{
    QTest::addColumn<bool>("perWall");
    QTest::newRow("per wall") << true;
    QTest::newRow("across walls") << false;
}

void TestWindowLayers::idsAndLayersRunOutAtZero()
{
    QFETCH(bool, perWall);
    g_bSingleAutoIncrement = perWall;
    for (int expected = 1; expected <= 288; ++expected) {
        QCOMPARE(m_wall1->takeWindowId(), expected);
        QCOMPARE(m_wall1->takeLayer(), expected);
    }
    QCOMPARE(m_wall1->takeWindowId(), 0);
    QCOMPARE(m_wall1->takeLayer(), 0);

    m_wall1->releaseWindowId(17);
    QCOMPARE(g_pItemOpenWindowTotalMgr->m_nWindowIds[16], 0);
    QCOMPARE(m_wall1->takeWindowId(), 17);
}

void TestWindowLayers::loadedLayersSetTopAndBottom_data()
{
    QTest::addColumn<QList<int>>("layers");   // in loading order
    QTest::newRow("ascending") << QList<int>{1, 2, 3};
    QTest::newRow("descending") << QList<int>{3, 2, 1};
    QTest::newRow("mixed with gaps") << QList<int>{5, 1, 9, 3};
    QTest::newRow("highest in the middle") << QList<int>{2, 7, 4};
}

void TestWindowLayers::loadedLayersSetTopAndBottom()
{
    QFETCH(QList<int>, layers);
    // As a stored or reported window is loaded: appended, given its own ID
    // and layer, both marked.
    for (int i = 0; i < layers.size(); ++i) {
        auto *window = new CItemOpenWindow;
        m_scene1.addItem(window);
        m_wall1->m_listWindow.append(window);
        window->m_nWindowId = 10 + i;
        window->setLayer(layers.at(i));
        m_wall1->markWindowId(window->m_nWindowId);
        m_wall1->insertLayer(window->m_nLayer);
    }
    const int highest = *std::max_element(layers.begin(), layers.end());
    const int lowest = *std::min_element(layers.begin(), layers.end());
    QVERIFY(m_wall1->m_pTopWindow && m_wall1->m_pBottomWindow);
    QCOMPARE(m_wall1->m_pTopWindow->m_nLayer, highest);
    QCOMPARE(m_wall1->m_pBottomWindow->m_nLayer, lowest);
    QCOMPARE(m_wall1->m_nWindowIds[10], 11);
    QCOMPARE(g_pItemOpenWindowTotalMgr->m_nWindowIds[10], 11);

    // Out of range is ignored.
    m_wall1->markWindowId(289);
    m_wall1->insertLayer(0);
    m_wall1->insertLayer(289);
    QCOMPARE(m_wall1->m_pTopWindow->m_nLayer, highest);
}

void TestWindowLayers::layerMoves_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("moved");              // layer (and ID) of the moved window
    QTest::addColumn<QList<int>>("layers");      // afterwards, of the windows first at 1, 2, 3
    QTest::addColumn<int>("top");                // ID of the top window afterwards
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("to the top") << int(SetTop) << 1 << QList<int>{3, 1, 2} << 1 << 2
                                << QByteArray("<#LAYER2,1,3>");
    QTest::newRow("top to the top") << int(SetTop) << 3 << QList<int>{1, 2, 3} << 3 << 1
                                    << QByteArray();
    QTest::newRow("to the bottom") << int(SetBottom) << 3 << QList<int>{2, 3, 1} << 2 << 3
                                   << QByteArray("<#LAYER2,3,1>");
    QTest::newRow("bottom to the bottom") << int(SetBottom) << 1 << QList<int>{1, 2, 3} << 3 << 1
                                          << QByteArray();
    QTest::newRow("up from 2 of 3") << int(MoveUp) << 2 << QList<int>{1, 3, 2} << 2 << 1
                                    << QByteArray("<#LAYER2,2,3>");
    QTest::newRow("up from the bottom") << int(MoveUp) << 1 << QList<int>{2, 1, 3} << 3 << 2
                                        << QByteArray("<#LAYER2,1,2>");
    QTest::newRow("up from the top") << int(MoveUp) << 3 << QList<int>{1, 2, 3} << 3 << 1
                                     << QByteArray();
    QTest::newRow("down from 2 of 3") << int(MoveDown) << 2 << QList<int>{2, 1, 3} << 3 << 2
                                      << QByteArray("<#LAYER2,2,1>");
    QTest::newRow("down from the top") << int(MoveDown) << 3 << QList<int>{1, 3, 2} << 2 << 1
                                       << QByteArray("<#LAYER2,3,2>");
    QTest::newRow("down from the bottom") << int(MoveDown) << 1 << QList<int>{1, 2, 3} << 3 << 1
                                          << QByteArray();
}

void TestWindowLayers::layerMoves()
{
    QFETCH(int, move);
    QFETCH(int, moved);
    QFETCH(QList<int>, layers);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QByteArray, sent);
    SpliceDevice device;
    QVERIFY(device.connect());
    g_pAppStatus->currentWall = 2;
    QList<CItemOpenWindow *> windows;
    for (int i = 0; i < 3; ++i)
        windows << open(2);
    CItemOpenWindow *window = windows.at(moved - 1);

    switch (move) {
    case SetTop: m_wall2->setTop(window); break;
    case SetBottom: m_wall2->setBottom(window); break;
    case MoveUp: m_wall2->moveUp(window); break;
    case MoveDown: m_wall2->moveDown(window); break;
    }

    QList<int> after;
    for (const CItemOpenWindow *w : qAsConst(windows)) {
        after << w->m_nLayer;
        QCOMPARE(w->zValue(), double(w->m_nLayer));
    }
    QCOMPARE(after, layers);
    QCOMPARE(m_wall2->m_pTopWindow->m_nWindowId, top);
    QCOMPARE(m_wall2->m_pBottomWindow->m_nWindowId, bottom);
    QCOMPARE(device.receivedAfter(), sent);
}

void TestWindowLayers::windowWithoutIdIsNotAnnounced()
{
    SpliceDevice device;
    QVERIFY(device.connect());
    open();
    CItemOpenWindow *second = open();
    second->m_nWindowId = 0;   // a window the IDs ran out for

    m_wall1->setBottom(second);
    QCOMPARE(second->m_nLayer, 1);
    m_wall1->sendLayer(second);
    QCOMPARE(device.receivedAfter(), QByteArray());
}

QTEST_MAIN(TestWindowLayers)
#include "tst_windowlayers.moc"
