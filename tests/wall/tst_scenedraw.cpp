// Drawing windows with the mouse on wall 1 (4 × 4 screens of 1280 × 720
// pixels): the smallest window, snapping to screen boundaries, a window
// shifted back inside the wall, refusals and the user level.

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallneighbours.h"

#include <QtTest>

#include <memory>

// Each test draws with drawRect on a fresh WallFixture. Scene units are a quarter of the wall's
// pixels, so a 320 × 180 unit screen is 1280 × 720 pixels and each OPEN field is four times the
// shown rect: (100, 100, 50, 100) is sent as 400,400,200,400.
class TestSceneDraw : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void drawOpensWindow_data();
    void drawOpensWindow();
    void userBelowEditLevelCannotDraw_data();
    void userBelowEditLevelCannotDraw();
    void pressOnTitleStripDrawsNothing();
    void drawnWindowRefusedByFullScreen_data();
    void drawnWindowRefusedByFullScreen();

private:
    // Reads the window commands the fixture's device has received, through receivedAfter(150). A
    // test that clears the peer's received list first sees only what came after.
    QStringList sent() { return windowCommands(m_wall->device->receivedAfter(150)); }
    std::unique_ptr<WallFixture> m_wall;
};

void TestSceneDraw::init()
{
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
    // Every drawn window takes port 7 from this source, which is why each expected OPEN carries 7
    // as its third field and drawOpensWindow checks m_nInputPort against 7.
    WallNeighbours::setCurrentInputSource([] { return 7; });
}

void TestSceneDraw::cleanup()
{
    // Dropping the fixture between tests keeps windows, screen counts and sent commands from
    // reaching the next row.
    m_wall.reset();
}

void TestSceneDraw::drawOpensWindow_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<QRectF>("shown");
    // A drag of 49 units in either direction opens nothing, while 50 opens a window. A press below
    // and right of the release is refused too, and neither shows a message box.
    QTest::newRow("49 wide: nothing") << QPointF(100, 100) << QPointF(149, 200) << QStringList()
                                      << QRectF();
    QTest::newRow("49 high: nothing") << QPointF(100, 100) << QPointF(200, 149) << QStringList()
                                      << QRectF();
    QTest::newRow("backwards: nothing") << QPointF(300, 300) << QPointF(100, 100)
                                        << QStringList() << QRectF();
    QTest::newRow("50 wide opens") << QPointF(100, 100) << QPointF(150, 200)
                                   << QStringList{"OPEN1,1,7,1,400,400,200,400"}
                                   << QRectF(100, 100, 50, 100);
    // 317 lies 3 units left of the column boundary at 320, so the corner moves onto it while the
    // width 400 − 317 = 83 is kept, sent as 1280 and 332 pixels. A press at 300, 20 units away, is
    // left where it is.
    QTest::newRow("press at 317 snaps to 320")
        << QPointF(317, 100) << QPointF(400, 200) << QStringList{"OPEN1,1,7,1,1280,400,332,400"}
        << QRectF(320, 100, 83, 100);
    QTest::newRow("press at 300 stays") << QPointF(300, 100) << QPointF(400, 200)
                                        << QStringList{"OPEN1,1,7,1,1200,400,400,400"}
                                        << QRectF(300, 100, 100, 100);
    // The release at (315, 176) lies 5 and 4 units from the corner (320, 180), so the far edge
    // moves onto it: width 320 − 100 = 220 and height 180 − 100 = 80, sent as 880 and 320.
    QTest::newRow("far edge snaps onto the boundary")
        << QPointF(100, 100) << QPointF(315, 176) << QStringList{"OPEN1,1,7,1,400,400,880,320"}
        << QRectF(100, 100, 220, 80);
    // The corner snaps right by 3 units while the width is kept: the window
    // is shifted back inside the wall, and counted and sent as shown.
    QTest::newRow("shifted back inside the wall")
        << QPointF(957, 100) << QPointF(1280, 200)
        << QStringList{"OPEN1,1,7,1,3828,400,1292,400"} << QRectF(957, 100, 323, 100);
}

void TestSceneDraw::drawOpensWindow()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QStringList, open);
    QFETCH(QRectF, shown);
    MessageBoxCounter boxes;
    m_wall->drawRect(from, to);
    QCOMPARE(sent(), open);
    // No row here shows a message box, whether it opens a window or not.
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(m_wall->windows().size(), open.size());
    if (open.isEmpty())
        return;
    const CItemOpenWindow *window = m_wall->windows().first();
    QCOMPARE(window->windowRect(), shown);
    QCOMPARE(window->m_nInputPort, 7);
    // Every screen the shown window covers counts it, and no other.
    int counted = 0;
    for (int index = 1; index <= 16; ++index) {
        const QRectF screen = COpenWindowChildMgr::getInstance()->childRect(WallFixture::kWall,
                                                                            index);
        // Both sides of the overlap must be positive, so a screen the window only touches along an
        // edge does not count it. The rect (100, 100, 220, 80) ends at x = 320 and y = 180, so
        // screens 2 and 5 stay at 0.
        const bool covers = screen.intersected(shown).width() > 0
            && screen.intersected(shown).height() > 0;
        QCOMPARE(m_wall->countOn(index), covers ? 1 : 0);
        counted += covers;
    }
    // Without this check, a shown rect lying off every screen would pass the per-screen checks
    // with all zeros.
    QVERIFY(counted >= 1);
}

void TestSceneDraw::userBelowEditLevelCannotDraw_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("windows");
    // Levels 0 and 1 draw nothing and levels 2 and 3 open one window, so 2 is the lowest level
    // that may draw.
    QTest::newRow("level 0") << 0 << 0;
    QTest::newRow("level 1") << 1 << 0;
    QTest::newRow("level 2") << 2 << 1;
    QTest::newRow("level 3") << 3 << 1;
}

void TestSceneDraw::userBelowEditLevelCannotDraw()
{
    QFETCH(int, level);
    QFETCH(int, windows);
    WallNeighbours::setUserLevelSource([level] { return level; });
    m_wall->drawRect(QPointF(100, 100), QPointF(300, 300));
    QCOMPARE(m_wall->windows().size(), windows);
    // One OPEN is sent per window opened, and none for a refused draw.
    QCOMPARE(sent().size(), windows);
}

void TestSceneDraw::pressOnTitleStripDrawsNothing()
{
    // The dropped window fills screen 1, (0, 0, 320, 180), so both later drags start on it.
    m_wall->drop(inputDrag(5), QPointF(100, 50));   // a window over screen 1
    QCOMPARE(m_wall->windows().size(), 1);
    QCOMPARE(sent().size(), 1);
    // Clears what the first drop sent, so that afterTitle holds only the commands of the title
    // drag.
    m_wall->device->peer.clearReceived();
    m_wall->drawRect(QPointF(100, 10), QPointF(250, 150));   // title strip: 25s ≈ 26.7 high
    QCOMPARE(m_wall->windows().size(), 1);
    // The drag moves the window by its title; it opens none.
    const QStringList afterTitle = sent();
    QVERIFY2(afterTitle.filter(QStringLiteral("OPEN")).isEmpty(), qPrintable(afterTitle.join(' ')));
    // y = 60 lies below the title strip, so this drag opens a second window over the first.
    m_wall->drawRect(QPointF(100, 60), QPointF(250, 170));   // the body: draws over the window
    QCOMPARE(m_wall->windows().size(), 2);
}

void TestSceneDraw::drawnWindowRefusedByFullScreen_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("message");
    // The message quotes the screen's limit, a limit of 0 included.
    QTest::newRow("limit 4") << 4 << "Each entity screen cannot exceed 4 layer Video Window.";
    QTest::newRow("limit 0") << 0 << "Each entity screen cannot exceed 0 layer Video Window.";
}

void TestSceneDraw::drawnWindowRefusedByFullScreen()
{
    QFETCH(int, limit);
    QFETCH(QString, message);
    COpenWindowChild *screen2 = COpenWindowChildMgr::getInstance()->getChild(WallFixture::kWall, 2);
    // With its count equal to its limit, screen 2 has no free layer before the draw.
    screen2->m_nLayerLimit = limit;
    screen2->m_nItemCount = limit;
    MessageBoxCounter boxes;
    // x 100–500 spans column 0 (0–320) and column 1 (320–640) of row 0. Screen 1 has room for the
    // window, but screen 2 refuses it.
    m_wall->drawRect(QPointF(100, 100), QPointF(500, 150));   // screens 1 and 2
    // Retried, since the message box need not be shown before drawRect returns.
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.texts.first().contains(message), qPrintable(boxes.texts.first()));
    QCOMPARE(sent(), QStringList());
    QVERIFY(m_wall->windows().isEmpty());
    // Screen 1 is back at 0, so the refusal takes back any count the draw added. Screen 2 keeps
    // exactly its limit.
    QCOMPARE(m_wall->countOn(1), 0);
    QCOMPARE(m_wall->countOn(2), limit);
}

QTEST_MAIN(TestSceneDraw)
#include "tst_scenedraw.moc"
