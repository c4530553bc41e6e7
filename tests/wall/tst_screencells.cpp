// The screen cells of a wall of 4 × 4 screens of 1280 × 720 pixels (320 × 180
// scene units) and the layer-limit rule: which screens a window counts on,
// refusals that leave every count as it was, moves within a screen, lookups.

#include "helper_wall.h"

#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QtTest>

namespace {

// The wall whose cells init builds. Walls 2 and 3 are used as walls with no cells.
const int kWall = 1;

COpenWindowChildMgr *cells()
{
    return COpenWindowChildMgr::getInstance();
}

// The counts of the 16 screens, index order.
QList<int> counts()
{
    QList<int> list;
    for (const COpenWindowChild *cell : *cells()->childList(kWall))
        list << cell->m_nItemCount;
    return list;
}

// 16 counts, the listed screens (by index) holding 1.
QList<int> countsOn(const QList<int> &indexes)
{
    QList<int> list;
    for (int i = 1; i <= 16; ++i)
        list << (indexes.contains(i) ? 1 : 0);
    return list;
}

// Changes only the limit and leaves m_nItemCount as it is, so tests raise counts through
// addWindow.
void setLimit(int index, int limit)
{
    cells()->getChild(kWall, index)->m_nLayerLimit = limit;
}

} // namespace

// Each test works on the cells of wall 1 through the COpenWindowChildMgr singleton. A cell is 320
// × 180 scene units with index row × 4 + column + 1. addWindow returns 0 when it counted, the
// refusing screen's limit when a screen is full, and −1 when no cell is found.
class TestScreenCells : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cellsOfTheWall();
    void windowCountsOnItsScreens_data();
    void windowCountsOnItsScreens();
    void limitRefusesAndRestores_data();
    void limitRefusesAndRestores();
    void refusalKeepsScreensVisitedBefore();
    void screenWithLimitZeroRefusesEveryWindow();
    void addWindowWithoutCell_data();
    void addWindowWithoutCell();
    void addItemToChild();
    void removeWindowNeverBelowZero();
    void moveWithinOneScreenNeverRefuses();
    void moveAcrossScreens();
    void refusedMoveKeepsCounts();
    void lookupsTakeTheLowerIndex();
    void labelAndChildRects();
    void rebuildKeepsCountsAndResetsLimits();

private:
    // Lives as long as the test object. init builds wall 1's cells on it and cleanup tears them
    // down, so each test starts with counts of 0 and limits of 4.
    CSceneOpenWindow m_scene;
};

void TestScreenCells::init()
{
    setUpWall(&m_scene, kWall);
}

void TestScreenCells::cleanup()
{
    tearDownWall(kWall);
}

void TestScreenCells::cellsOfTheWall()
{
    QCOMPARE(cells()->childCount(kWall), 16);
    // Row 1, column 2: x = 2 × 320 = 640, y = 180.
    const COpenWindowChild *cell = cells()->getChild(kWall, 7);   // row 1, column 2
    QVERIFY(cell);
    QCOMPARE(cell->m_rect, QRectF(640, 180, 320, 180));
    QCOMPARE(cell->m_nLayerLimit, 4);
    QCOMPARE(cell->m_nItemCount, 0);
    // The scene covers the wall: 4 × 320 by 4 × 180.
    QCOMPARE(m_scene.sceneRect(), QRectF(0, 0, 1280, 720));
}

void TestScreenCells::windowCountsOnItsScreens_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QList<int>>("screens");
    // Going 0.1 unit past 320 does not yet count screen 2, unlike the full unit in the rows below.
    QTest::newRow("0.1 unit into column 1 counts column 0 only")
        << QRectF(319.9, 10, 0.2, 100) << QList<int>{1};
    QTest::newRow("right edge on a boundary") << QRectF(0, 0, 320, 100) << QList<int>{1};
    QTest::newRow("one unit wider") << QRectF(0, 0, 321, 100) << QList<int>{1, 2};
    QTest::newRow("bottom edge on a boundary") << QRectF(0, 0, 100, 180) << QList<int>{1};
    QTest::newRow("one unit taller") << QRectF(0, 0, 100, 181) << QList<int>{1, 5};
    // The rect is moved to start at x = 0 with its width of 330 kept, so it reaches 330 and
    // crosses the boundary at 320. The next row does the same with y, from 0 to 190.
    QTest::newRow("left of the wall, as if from 0") << QRectF(-100, 10, 330, 50)
                                                     << QList<int>{1, 2};
    QTest::newRow("above the wall, as if from 0") << QRectF(10, -100, 50, 190)
                                                   << QList<int>{1, 5};
    // x 600–700 covers columns 1 and 2 and y 300–400 covers rows 1 and 2: indexes 6, 7, 10 and 11.
    QTest::newRow("2 x 2 block") << QRectF(600, 300, 100, 100) << QList<int>{6, 7, 10, 11};
    // The part beyond 1280 × 720 adds no screens.
    QTest::newRow("past the last row and column") << QRectF(1200, 700, 500, 500)
                                                   << QList<int>{16};
}

void TestScreenCells::windowCountsOnItsScreens()
{
    QFETCH(QRectF, rect);
    QFETCH(QList<int>, screens);
    QCOMPARE(cells()->addWindow(kWall, rect), 0);
    QCOMPARE(counts(), countsOn(screens));
    // Removing the same rect takes back exactly the counts it added.
    QVERIFY(cells()->removeWindow(kWall, rect));
    QCOMPARE(counts(), countsOn({}));
}

void TestScreenCells::limitRefusesAndRestores_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("limit 1") << 1;
    QTest::newRow("limit 2") << 2;
    QTest::newRow("limit 4") << 4;
}

void TestScreenCells::limitRefusesAndRestores()
{
    QFETCH(int, limit);
    setLimit(1, limit);
    const QRectF rect(10, 10, 100, 100);
    for (int i = 0; i < limit; ++i)
        QCOMPARE(cells()->addWindow(kWall, rect), 0);
    // A refusal returns the limit of the screen that refused, here screen 1's own, and leaves its
    // count at the limit.
    QCOMPARE(cells()->addWindow(kWall, rect), limit);
    QCOMPARE(cells()->getChild(kWall, 1)->m_nItemCount, limit);
}

void TestScreenCells::refusalKeepsScreensVisitedBefore()
{
    // Screens 1, 2, 5 and 6 are visited in that order; screen 6 is full.
    setLimit(6, 1);
    // (400, 200) to (500, 300) lies in screen 6 only, and this window fills it.
    QCOMPARE(cells()->addWindow(kWall, QRectF(400, 200, 100, 100)), 0);
    const QList<int> before = counts();

    // x 200–500 and y 100–300 span screens 1, 2, 5 and 6. The counts added to 1, 2 and 5 are taken
    // back when 6 refuses with its limit of 1.
    QCOMPARE(cells()->addWindow(kWall, QRectF(200, 100, 300, 200)), 1);
    QCOMPARE(counts(), before);
}

void TestScreenCells::screenWithLimitZeroRefusesEveryWindow()
{
    setLimit(2, 0);
    // A 0 would read as counted: the refusal has its own result.
    QCOMPARE(cells()->addWindow(kWall, QRectF(330, 10, 100, 100)),
             COpenWindowChildMgr::kNoLayerAllowed);
    // This rect spans screens 1 and 2, and screen 1's count is taken back too.
    QCOMPARE(cells()->addWindow(kWall, QRectF(10, 10, 400, 100)),
             COpenWindowChildMgr::kNoLayerAllowed);
    QCOMPARE(cells()->addItemToChild(kWall, 2), COpenWindowChildMgr::kNoLayerAllowed);
    QCOMPARE(counts(), countsOn({}));
}

void TestScreenCells::addWindowWithoutCell_data()
{
    QTest::addColumn<int>("wall");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("wall without cells") << 3 << QRectF(10, 10, 100, 100);
    // A top-left corner past the right or bottom edge finds no cell. A corner left of or above the
    // wall is moved to 0 instead.
    QTest::newRow("corner right of the wall") << kWall << QRectF(1300, 10, 100, 100);
    QTest::newRow("corner below the wall") << kWall << QRectF(10, 800, 100, 100);
}

void TestScreenCells::addWindowWithoutCell()
{
    QFETCH(int, wall);
    QFETCH(QRectF, rect);
    QCOMPARE(cells()->addWindow(wall, rect), -1);
    QVERIFY(!cells()->removeWindow(wall, rect));
    QCOMPARE(counts(), countsOn({}));
}

void TestScreenCells::addItemToChild()
{
    setLimit(3, 2);
    QCOMPARE(cells()->addItemToChild(kWall, 3), 0);
    QCOMPARE(cells()->addItemToChild(kWall, 3), 0);
    QCOMPARE(cells()->addItemToChild(kWall, 3), 2);
    QCOMPARE(cells()->getChild(kWall, 3)->m_nItemCount, 2);
    // Index 17 has no cell, so the result is −1, as for a missing wall.
    QCOMPARE(cells()->addItemToChild(kWall, 17), -1);
}

void TestScreenCells::removeWindowNeverBelowZero()
{
    QCOMPARE(cells()->addWindow(kWall, QRectF(10, 10, 100, 100)), 0);
    // The wider rect also covers screen 2, which held 0 and stays at 0 rather than going to −1.
    // The result is still true.
    QVERIFY(cells()->removeWindow(kWall, QRectF(10, 10, 400, 100)));
    QCOMPARE(counts(), countsOn({}));
}

void TestScreenCells::moveWithinOneScreenNeverRefuses()
{
    setLimit(1, 1);
    const QRectF first(10, 10, 100, 100);
    QCOMPARE(cells()->addWindow(kWall, first), 0);
    // Another window moves within the full screen: same span, no count.
    QVERIFY(cells()->moveWindow(kWall, QRectF(50, 50, 20, 20), QRectF(200, 60, 100, 110)));
    QCOMPARE(counts(), countsOn({1}));
}

void TestScreenCells::moveAcrossScreens()
{
    const QRectF from(10, 10, 100, 100);
    QCOMPARE(cells()->addWindow(kWall, from), 0);
    // From screen 1 to screen 2, the span differs.
    QVERIFY(cells()->isSpanChanged(kWall, from, QRectF(330, 10, 100, 100)));
    // The new rect, x 330–730, covers screens 2 and 3, and screen 1 loses the window.
    QVERIFY(cells()->moveWindow(kWall, from, QRectF(330, 10, 400, 100)));
    QCOMPARE(counts(), countsOn({2, 3}));
}

void TestScreenCells::refusedMoveKeepsCounts()
{
    setLimit(3, 1);
    QCOMPARE(cells()->addWindow(kWall, QRectF(700, 10, 100, 100)), 0);   // fills screen 3
    const QRectF from(10, 10, 100, 100);
    QCOMPARE(cells()->addWindow(kWall, from), 0);
    const QList<int> before = counts();

    // x 10–710 would add screens 2 and 3, and the full screen 3 refuses. moveWindow returns false
    // with screen 1 still counting the window.
    QVERIFY(!cells()->moveWindow(kWall, from, QRectF(10, 10, 700, 100)));
    QCOMPARE(counts(), before);
}

void TestScreenCells::lookupsTakeTheLowerIndex()
{
    // On a shared corner, the point goes to the lowest of the four indexes. Half a unit to the
    // right it falls in column 1, while y = 180 still takes row 0.
    QCOMPARE(cells()->indexAt(kWall, QPointF(320, 180)), 1);   // corner of screens 1, 2, 5, 6
    QCOMPARE(cells()->indexAt(kWall, QPointF(320.5, 180)), 2);
    // The wall's far corner belongs to screen 16; half a unit past the right edge gives index 0.
    QCOMPARE(cells()->indexAt(kWall, QPointF(1280, 720)), 16);
    QCOMPARE(cells()->indexAt(kWall, QPointF(1280.5, 10)), 0);
    QVERIFY(!cells()->containsPoint(kWall, QPointF(-1, 10)));
    // Wall 2 has no cells, so nothing is found there.
    QVERIFY(!cells()->childAt(2, QPointF(10, 10)));
    // Indexes start at 1, so 0 finds no cell.
    QVERIFY(!cells()->getChild(kWall, 0));
}

void TestScreenCells::labelAndChildRects()
{
    // labelRect takes indexes 0 to 15. Index 5 is row 1, column 1 at (320, 180), and the rect is
    // the left half of that screen, 160 wide. 16 and −1 give empty rects. childRect takes 1 to 16,
    // and 17 gives an empty rect.
    QCOMPARE(cells()->labelRect(kWall, 5), QRectF(320, 180, 160, 180));
    QCOMPARE(cells()->labelRect(kWall, 16), QRectF());
    QCOMPARE(cells()->labelRect(kWall, -1), QRectF());
    QCOMPARE(cells()->childRect(kWall, 16), QRectF(960, 540, 320, 180));
    QCOMPARE(cells()->childRect(kWall, 17), QRectF());
}

void TestScreenCells::rebuildKeepsCountsAndResetsLimits()
{
    setLimit(2, 1);
    QCOMPARE(cells()->addWindow(kWall, QRectF(330, 10, 100, 100)), 0);
    // Keeps each screen's count by index so that the rebuilt cells can start from them.
    QMap<int, int> kept;
    for (const COpenWindowChild *cell : *cells()->childList(kWall))
        kept.insert(cell->m_nIndex, cell->m_nItemCount);

    cells()->removeWall(kWall);
    // removeWall drops the wall's list entirely.
    QVERIFY(!cells()->childList(kWall));
    // Rebuilds wall 1's cells from the kept counts.
    m_scene.createScreenCells(kept, true);

    QCOMPARE(counts(), countsOn({2}));
    // The limit of 1 set earlier is not kept: the rebuilt screen is back at 4.
    QCOMPARE(cells()->getChild(kWall, 2)->m_nLayerLimit, 4);
}

QTEST_MAIN(TestScreenCells)
#include "tst_screencells.moc"
