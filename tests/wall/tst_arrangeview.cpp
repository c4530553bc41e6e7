// The wall view: the wall grids and resolutions it tells the device, its
// scale (steps, wheel, slider, fit), which scene it shows, and the screen
// cells it rebuilds on every new size without losing a screen's counts or
// layer limit.

#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/cscenedirectconnect.h"
#include "wall/csceneopenwindow.h"

#include <QPointer>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {

// Rows per wall, in order 1 to 5. The tests pass the same array as the columns, so wall n is a
// square of kRows[n-1] screens on each side: 16, 9, 4, 4 and 1 cells.
const int kRows[5] = {4, 3, 2, 2, 1};

// The function returns five texts, one per wall, and only wall 1's can be chosen.
QStringList resolutions(const QString &first = QStringLiteral("1280*720"))
{
    return {first, QStringLiteral("1280*720"), QStringLiteral("1280*720"),
            QStringLiteral("1280*720"), QStringLiteral("1280*720")};
}

CItemOpenWindowMgr *wallMgr(int wall)
{
    return g_pItemOpenWindowTotalMgr->getMgr(wall);
}

// Cell indices start at 1 and run row by row: on a 4 × 4 wall, cell 16 is the bottom-right screen.
COpenWindowChild *cell(int wall, int index)
{
    return COpenWindowChildMgr::getInstance()->getChild(wall, index);
}

} // namespace

class TestArrangeView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void initWallsSendsEveryGrid_data();
    void initWallsSendsEveryGrid();
    void changedGridTouchesOnlyFlaggedWalls();
    void resolutionsSendSize();
    void badResolutionLeavesWall_data();
    void badResolutionLeavesWall();

    void scaleSteps_data();
    void scaleSteps();
    void sliderValueGivesScale_data();
    void sliderValueGivesScale();
    void fitChoosesSmallerRatio();
    void changeSceneByNumber_data();
    void changeSceneByNumber();
    void switchDisplayMode();

    void zoomStepKeepsLayerLimits();
    void resolutionChangeKeepsLayerLimits();
    void changedGridStartsAtLimitFour();
    void delAllItem();
    void currentWallEmpty();
    void clearAllScenesReports();
    void margins();

private:
    // Lets the commands sent so far arrive, then forgets them.
    void settle();

    std::unique_ptr<SpliceDevice> m_device;
    std::unique_ptr<CArrangeView> m_view;
};

void TestArrangeView::init()
{
    m_device = std::make_unique<SpliceDevice>();
    // If the connection fails, the QVERIFY aborts the test. The SpliceDevice constructor already
    // made g_pProjectModified, so the clear() below has an object to act on.
    QVERIFY(m_device->connect());
    m_view = std::make_unique<CArrangeView>();
    g_pAppStatus->currentWall = 1;
    g_pProjectModified->clear();
}

void TestArrangeView::cleanup()
{
    // Every wall is torn down before the view is deleted, because the windows live on the view's
    // scenes; the device goes last.
    for (int wall = 1; wall <= CArrangeView::kWallCount; ++wall)
        tearDownWall(wall);
    m_view.reset();
    m_device.reset();
}

void TestArrangeView::settle()
{
    m_device->receivedAfter();
    m_device->peer.clearReceived();
}

// Start-up and project open give every wall its grid; the device hears each
// one (only while a splice card is present) and wall 1 becomes current.
void TestArrangeView::initWallsSendsEveryGrid_data()
{
    // Without a splice card, nothing is sent at all, yet the loop below expects the cells,
    // managers and grid scenes to be built just the same.
    QTest::addColumn<bool>("spliceCard");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("splice card") << true
                                 << QByteArray("<#VIR1,4,4><#VIR2,3,3><#VIR3,2,2><#VIR4,2,2><#VIR5,1,1>");
    QTest::newRow("no splice card") << false << QByteArray();
}

void TestArrangeView::initWallsSendsEveryGrid()
{
    QFETCH(bool, spliceCard);
    QFETCH(QByteArray, expected);
    g_pAppStatus->spliceCardPresent = spliceCard;
    // The current wall starts at 3 so the test shows that initWalls resets it to 1.
    g_pAppStatus->currentWall = 3;

    m_view->initWalls(kRows, kRows);

    QCOMPARE(m_device->receivedAfter(), expected);
    QCOMPARE(g_pAppStatus->currentWall, 1);
    for (int wall = 1; wall <= 5; ++wall) {
        const int n = kRows[wall - 1];
        QCOMPARE(COpenWindowChildMgr::getInstance()->childCount(wall), n * n);
        QVERIFY(wallMgr(wall));
        QVERIFY(wallMgr(wall)->m_listWindow.isEmpty());
        // Direct-connect scenes are numbered wall + 5, so wall 1's grid is scene 6.
        const CSceneDirectConnect *grid = m_view->getDirectConnectScene(wall + 5);
        QCOMPARE(grid->m_nSceneNum, wall + 5);
        QCOMPARE(grid->m_nRow, n);
        QCOMPARE(grid->m_nColumn, n);
    }
}

void TestArrangeView::changedGridTouchesOnlyFlaggedWalls()
{
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    QPointer<CItemOpenWindow> onWall1 =
        openWindow(wallMgr(1), m_view->getOpenWindowScene(1), 1, QRectF(0, 0, 100, 50));
    QPointer<CItemOpenWindow> onWall3 =
        openWindow(wallMgr(3), m_view->getOpenWindowScene(3), 3, QRectF(0, 0, 100, 50));
    QVERIFY(onWall1 && onWall3);
    settle();

    const int rows[5] = {4, 3, 2, 2, 1};
    const int columns[5] = {4, 3, 3, 2, 1};
    // Only wall 3's flag is set. That wall goes from 2 × 2 screens to 2 rows of 3 columns.
    m_view->setChangedWallRowsColumns(rows, columns, {false, false, true, false, false});

    // Only wall 3 is heard: its new grid as 3,2,3, then a TitleRight command.
    QCOMPARE(m_device->receivedAfter(), QByteArray("<#VIR3,2,3><#TitleRight3,3>"));
    QVERIFY(onWall1);
    QCOMPARE(wallMgr(1)->m_listWindow.size(), 1);
    // A QPointer turns null when its window is deleted. Rebuilding wall 3 deleted its window,
    // while the window on wall 1 survives.
    QVERIFY(!onWall3);
    QVERIFY(wallMgr(3)->m_listWindow.isEmpty());
    QCOMPARE(COpenWindowChildMgr::getInstance()->childCount(3), 6);
    // A screen of 1280 × 720 pixels is 320 × 180 units, so 3 columns and 2 rows give 960 × 360.
    QCOMPARE(m_view->getOpenWindowScene(3)->sceneRect(), QRectF(0, 0, 960, 360));
    for (int wall = 1; wall <= 5; ++wall) {
        QCOMPARE(m_view->getDirectConnectScene(wall + 5)->m_nRow, rows[wall - 1]);
        QCOMPARE(m_view->getDirectConnectScene(wall + 5)->m_nColumn, columns[wall - 1]);
    }
}

void TestArrangeView::resolutionsSendSize()
{
    m_view->initWalls(kRows, kRows);
    settle();

    QStringList texts = resolutions(QStringLiteral("1920*1080"));
    texts[2] = QStringLiteral("3840*2160");
    // Only walls 1 and 3 are flagged, so wall 2's unchanged 1280*720 is not sent.
    m_view->setChangedWallResolutions(texts, {true, false, true, false, false});
    QCOMPARE(m_device->receivedAfter(), QByteArray("<#SIZE1,1920,1080><#SIZE3,3840,2160>"));
    // A scene unit is 4 pixels: 1920 × 1080 gives 480 × 270 units per screen, and 4 of them on
    // each side give 1920 × 1080.
    QCOMPARE(m_view->getOpenWindowScene(1)->sceneRect(), QRectF(0, 0, 4 * 480, 4 * 270));
    QCOMPARE(m_view->getOpenWindowScene(2)->m_dScreenWidth, 1280.0);
    // Wall 3 is 2 × 2 screens of 960 × 540 units, and cell 4 is its bottom-right screen.
    QCOMPARE(cell(3, 4)->m_rect, QRectF(960, 540, 960, 540));

    settle();
    // Unlike the flagged call, this call sends a SIZE command for all five walls.
    m_view->setWallResolutions(resolutions());
    QCOMPARE(m_device->receivedAfter(),
             QByteArray("<#SIZE1,1280,720><#SIZE2,1280,720><#SIZE3,1280,720>"
                        "<#SIZE4,1280,720><#SIZE5,1280,720>"));
    QCOMPARE(cell(1, 16)->m_rect, QRectF(960, 540, 320, 180));
}

// A resolution without a positive width and height would give screens of no
// size (and a division by zero in the span count): the wall stays as it was.
void TestArrangeView::badResolutionLeavesWall_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("zero width") << QStringLiteral("0*720");
    QTest::newRow("zero height") << QStringLiteral("1280*0");
    QTest::newRow("negative") << QStringLiteral("-1280*720");
    QTest::newRow("not a number") << QStringLiteral("abc*720");
    QTest::newRow("no star") << QStringLiteral("1280");
    QTest::newRow("empty") << QString();
}

void TestArrangeView::badResolutionLeavesWall()
{
    QFETCH(QString, text);
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    QPointer<CItemOpenWindow> window =
        openWindow(wallMgr(1), m_view->getOpenWindowScene(1), 1, QRectF(0, 0, 100, 50));
    settle();

    // Wall 1 gets the bad text, and wall 2 is flagged with a good one, so wall 2's command comes
    // from both calls.
    m_view->setChangedWallResolutions(resolutions(text), {true, true, false, false, false});
    m_view->setWallResolutions(resolutions(text));

    const QByteArray sent = m_device->receivedAfter();
    QVERIFY2(!sent.contains("SIZE1,"), sent.constData());
    QVERIFY2(sent.startsWith("<#SIZE2,1280,720><#SIZE2,1280,720>"), sent.constData());
    QVERIFY(window);
    // The window's count on cell 1 survives, which shows the cells were not rebuilt.
    QCOMPARE(cell(1, 1)->m_nItemCount, 1);
    QCOMPARE(m_view->getOpenWindowScene(1)->m_dScreenWidth, 1280.0);
    QCOMPARE(COpenWindowChildMgr::getInstance()->childCount(1), 16);
}

// Steps from a scene's own zoom value: the scale stays within 0.2 to 1.2 and
// every step marks the walls modified.
void TestArrangeView::scaleSteps_data()
{
    QTest::addColumn<int>("sceneZoom");
    QTest::addColumn<QString>("step");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("zoom");
    // The scale is zoom / 1000, and each step adds or removes 0.01 within 0.2 to 1.2. A zoom below
    // the floor, 0.145, snaps up to 0.2 on a step out. A wheel delta above 0 zooms in; a delta of
    // 0 or less zooms out.
    QTest::newRow("in at 1.2") << 1200 << "in" << 1.2 << 1200;
    QTest::newRow("out at 0.2") << 200 << "out" << 0.2 << 200;
    QTest::newRow("out from default 145") << 145 << "out" << 0.2 << 200;
    QTest::newRow("in from 0.2") << 200 << "in" << 0.21 << 210;
    QTest::newRow("wheel up") << 500 << "wheel 120" << 0.51 << 510;
    QTest::newRow("wheel delta 0") << 500 << "wheel 0" << 0.49 << 490;
    QTest::newRow("wheel down") << 500 << "wheel -120" << 0.49 << 490;
}

void TestArrangeView::scaleSteps()
{
    QFETCH(int, sceneZoom);
    QFETCH(QString, step);
    QFETCH(double, scale);
    QFETCH(int, zoom);
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    // changeSceneByNumber applies the scene's own zoom as the scale, so this sets the starting
    // point of the step.
    m_view->getOpenWindowScene(2)->m_nZoom = sceneZoom;
    m_view->changeSceneByNumber(2);
    // The flag is cleared after the switch, so only the step itself can set it.
    g_pProjectModified->clear();

    if (step == QLatin1String("in")) {
        m_view->zoomIn();
    } else if (step == QLatin1String("out")) {
        m_view->zoomOut();
    } else {
        // The text after the space is the vertical angle delta: "wheel -120" gives -120.
        const int delta = step.section(QLatin1Char(' '), 1).toInt();
        const QPointF at(10, 10);
        QWheelEvent wheel(at, m_view->viewport()->mapToGlobal(at.toPoint()), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view->viewport(), &wheel);
    }

    QVERIFY(qFuzzyCompare(m_view->currentScale(), scale));
    QVERIFY(qFuzzyCompare(m_view->transform().m11(), scale));
    QCOMPARE(m_view->getOpenWindowScene(2)->m_nZoom, zoom);
    // For the size check below, scale 0.51 gives int(960·0.51+2) × int(540·0.51+2) = 491 × 277.
    QVERIFY(g_pProjectModified->wallsModified);
    // Wall 2: 3 × 3 screens of 320 × 180 units.
    QCOMPARE(m_view->size(), QSize(int(960 * m_view->currentScale() + 2),
                                   int(540 * m_view->currentScale() + 2)));
}

void TestArrangeView::sliderValueGivesScale_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("zoom");
    // The scale is value × 0.004. Values below 60 count as 60, and the scale stops at 1.2 for
    // values above 300.
    QTest::newRow("300, the largest") << 300 << 1.2 << 1200;
    QTest::newRow("150, the start") << 150 << 0.6 << 600;
    QTest::newRow("60") << 60 << 0.24 << 240;
    QTest::newRow("10 counts as 60") << 10 << 0.24 << 240;
    QTest::newRow("400 clamped") << 400 << 1.2 << 1200;
}

// The scale depends on the slider's value alone, not on its previous position.
void TestArrangeView::sliderValueGivesScale()
{
    QFETCH(int, value);
    QFETCH(double, scale);
    QFETCH(int, zoom);
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    m_view->changeSceneByNumber(1);
    // Each value is checked after both a high and a low previous position.
    for (int previous : {300, 10}) {
        m_view->setZoomSliderValue(previous);
        g_pProjectModified->clear();
        m_view->setZoomSliderValue(value);
        QVERIFY(qFuzzyCompare(m_view->currentScale(), scale));
        QCOMPARE(m_view->getOpenWindowScene(1)->m_nZoom, zoom);
        // currentZoom keeps the value raised to 60 but not capped, so 400 stays 400 while the
        // scale is capped at 1.2.
        QCOMPARE(m_view->currentZoom(), std::max(value, 60));
        QVERIFY(g_pProjectModified->wallsModified);
    }
}

void TestArrangeView::fitChoosesSmallerRatio()
{
    CSceneOpenWindow *scene = m_view->getOpenWindowScene(1);
    scene->m_nRow = 1;
    scene->m_nColumn = 5;
    scene->setScreenResolution(1600, 1600);   // 5 × 1 screens of 400 units: 2000 × 400
    m_view->changeSceneByNumber(1);
    // The width ratio is 1000 / 2000 = 0.5 and the height ratio is 400 / 400 = 1, so fitting takes
    // 0.5.
    m_view->setFixedSize(1000, 400);
    g_pProjectModified->clear();

    m_view->fitScaleToView();

    QVERIFY(qFuzzyCompare(m_view->currentScale(), 0.5));
    QCOMPARE(scene->m_nZoom, 500);
    // The view is resized to the scaled scene plus 2 pixels: 2000·0.5+2 = 1002 and 400·0.5+2 =
    // 202.
    QCOMPARE(m_view->size(), QSize(1002, 202));
    // Unlike steps and the slider, fitting does not mark the walls modified.
    QVERIFY(!g_pProjectModified->wallsModified);
}

void TestArrangeView::changeSceneByNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("shown");
    QTest::addColumn<double>("scale");
    // Numbers outside 1..10 show scene 1. Scene n takes its own zoom as the scale: wall scenes use
    // 300 + 10n, and grid scene n uses 350 + 10(n − 5), so scene 8 gives 0.38.
    QTest::newRow("0 shows scene 1") << 0 << 1 << 0.31;
    QTest::newRow("11 shows scene 1") << 11 << 1 << 0.31;
    QTest::newRow("-1 shows scene 1") << -1 << 1 << 0.31;
    QTest::newRow("5") << 5 << 5 << 0.35;
    QTest::newRow("6, power grid of wall 1") << 6 << 6 << 0.36;
    QTest::newRow("8, power grid of wall 3") << 8 << 8 << 0.38;
    QTest::newRow("10") << 10 << 10 << 0.4;
}

void TestArrangeView::changeSceneByNumber()
{
    QFETCH(int, number);
    QFETCH(int, shown);
    QFETCH(double, scale);
    for (int n = 1; n <= 5; ++n) {
        m_view->getOpenWindowScene(n)->m_nZoom = 300 + 10 * n;
        m_view->getDirectConnectScene(n + 5)->m_nZoom = 350 + 10 * n;
    }
    m_view->changeSceneByNumber(number);
    QCOMPARE(m_view->currentScene()->m_nSceneNum, shown);
    QVERIFY(qFuzzyCompare(m_view->currentScale(), scale));
    // The scene's zoom equals the scale × 1000, rounded.
    QCOMPARE(m_view->currentScene()->m_nZoom, int(scale * 1000 + 0.5));
}

void TestArrangeView::switchDisplayMode()
{
    m_view->setStoredZoom(5, 140);   // the power grid of wall 1
    m_view->setStoredZoom(2, 700);
    g_pAppStatus->currentWall = 3;
    m_view->changeSceneByNumber(4);
    const QTransform before = m_view->transform();

    // With false, the call returns the stored zoom at index 5 and shows scene 6 while the
    // transform stays as it was.
    QCOMPARE(m_view->switchDisplayMode(false), 140);
    QCOMPARE(m_view->currentScene()->m_nSceneNum, 6);
    QCOMPARE(m_view->transform(), before);

    m_view->getOpenWindowScene(3)->m_nZoom = 400;
    // With true, the call shows the current wall's scene 3 and applies that scene's zoom of 400 as
    // scale 0.4.
    QCOMPARE(m_view->switchDisplayMode(true), 400);
    QCOMPARE(m_view->currentScene()->m_nSceneNum, 3);
    QVERIFY(qFuzzyCompare(m_view->currentScale(), 0.4));
    // Every stored zoom, including 140 and 700, is back at the default afterwards.
    for (int i = 0; i < CArrangeView::kSceneCount; ++i)
        QCOMPARE(m_view->storedZoom(i), CArrangeView::kDefaultZoom);
}

// Every scale change gives the view a new size, which rebuilds the current
// wall's screen cells: a screen that takes one window must still refuse a
// second after that.
void TestArrangeView::zoomStepKeepsLayerLimits()
{
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    m_view->changeSceneByNumber(1);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // Cell 3 is not touched, so it shows the default limit of 4 after the rebuild.
    cell(1, 1)->m_nLayerLimit = 1;
    cell(1, 2)->m_nLayerLimit = 2;
    // The rect lies inside cell 1, which spans 0..320 × 0..180, so it is counted there.
    QVERIFY(openWindow(wallMgr(1), m_view->getOpenWindowScene(1), 1, QRectF(10, 10, 100, 50)));
    // This address is only compared after the rebuild and never dereferenced.
    const COpenWindowChild *before = cell(1, 1);

    m_view->zoomIn();

    QVERIFY(cell(1, 1) != before);   // rebuilt
    QCOMPARE(cell(1, 1)->m_nItemCount, 1);
    QCOMPARE(cell(1, 1)->m_nLayerLimit, 1);
    QCOMPARE(cell(1, 2)->m_nLayerLimit, 2);
    QCOMPARE(cell(1, 3)->m_nLayerLimit, 4);
    // A nonzero result means the second window is refused, and the count stays at 1.
    QVERIFY(COpenWindowChildMgr::getInstance()->addWindow(1, QRectF(20, 20, 100, 50)) != 0);
    QCOMPARE(cell(1, 1)->m_nItemCount, 1);
}

void TestArrangeView::resolutionChangeKeepsLayerLimits()
{
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    cell(1, 5)->m_nLayerLimit = 1;
    cell(2, 9)->m_nLayerLimit = 2;

    // Only wall 1 is flagged. Its limit must survive both this call and the full
    // setWallResolutions that follows, and so must wall 2's.
    m_view->setChangedWallResolutions(resolutions(QStringLiteral("1920*1080")),
                                      {true, false, false, false, false});
    QCOMPARE(cell(1, 5)->m_nLayerLimit, 1);
    m_view->setWallResolutions(resolutions());
    QCOMPARE(cell(1, 5)->m_nLayerLimit, 1);
    QCOMPARE(cell(2, 9)->m_nLayerLimit, 2);
    QCOMPARE(cell(1, 5)->m_nItemCount, 0);
}

void TestArrangeView::changedGridStartsAtLimitFour()
{
    m_view->initWalls(kRows, kRows);
    cell(2, 1)->m_nLayerLimit = 1;
    const int columns[5] = {4, 2, 2, 2, 1};
    // Unlike a zoom or resolution change, a new grid (wall 2 becomes 3 × 2) builds cells with
    // limit 4 and drops the 1 set before.
    m_view->setChangedWallRowsColumns(kRows, columns, {false, true, false, false, false});
    QCOMPARE(cell(2, 1)->m_nLayerLimit, 4);
}

void TestArrangeView::delAllItem()
{
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    QPointer<CItemOpenWindow> window =
        openWindow(wallMgr(2), m_view->getOpenWindowScene(2), 2, QRectF(0, 0, 400, 100));
    QVERIFY(window);
    settle();

    // 7 is not a wall number, so nothing is sent and the window stays.
    m_view->sl_DelAllItem(7);
    QCOMPARE(m_device->receivedAfter(), QByteArray());
    QVERIFY(window);

    m_view->sl_DelAllItem(2);
    // Clearing wall 2 resends its grid and rebuilds its 9 cells empty.
    QCOMPARE(m_device->receivedAfter(), QByteArray("<#VIR2,3,3>"));
    QVERIFY(!window);
    QVERIFY(wallMgr(2)->m_listWindow.isEmpty());
    QCOMPARE(COpenWindowChildMgr::getInstance()->childCount(2), 9);
    QCOMPARE(cell(2, 1)->m_nItemCount, 0);
    QCOMPARE(cell(2, 2)->m_nItemCount, 0);
}

void TestArrangeView::currentWallEmpty()
{
    g_pAppStatus->currentWall = 4;
    // Before initWalls, wall 4 has no manager, and the view counts that as empty.
    QVERIFY(!wallMgr(4));
    QVERIFY(m_view->isCurrentWallEmpty());
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    // The current wall is set again because initWalls resets it to 1.
    g_pAppStatus->currentWall = 4;
    QVERIFY(m_view->isCurrentWallEmpty());
    QVERIFY(openWindow(wallMgr(4), m_view->getOpenWindowScene(4), 4, QRectF(0, 0, 100, 50)));
    QVERIFY(!m_view->isCurrentWallEmpty());
}

void TestArrangeView::clearAllScenesReports()
{
    m_view->initWalls(kRows, kRows);
    m_view->setWallResolutions(resolutions());
    QPointer<CItemOpenWindow> window =
        openWindow(wallMgr(5), m_view->getOpenWindowScene(5), 5, QRectF(0, 0, 100, 50));
    // With a null progress dialog, nothing is cleared and the window survives.
    m_view->clearAllScenes(nullptr);
    QVERIFY(window);

    CDlgOpenPjtProgress progress;
    QSignalSpy ranges(&progress, &CDlgOpenPjtProgress::si_OneProgressRange);
    QSignalSpy values(&progress, &CDlgOpenPjtProgress::si_OneProgressValue);
    m_view->clearAllScenes(&progress);

    QCOMPARE(ranges.size(), 1);
    // The range is reported once, as 8, while the values run from 0 to 10.
    QCOMPARE(ranges.at(0).at(0).toInt(), 8);
    QList<int> reported;
    for (const QList<QVariant> &call : values)
        reported << call.at(0).toInt();
    QCOMPARE(reported, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QVERIFY(!window);
    for (int wall = 1; wall <= 5; ++wall)
        QCOMPARE(COpenWindowChildMgr::getInstance()->childCount(wall), 0);
}

void TestArrangeView::margins()
{
    const int pixels[5] = {0, 5, 10, 15, 20};
    // The pixel values are stored per wall as given.
    m_view->setScreenMargins(pixels);
    for (int wall = 1; wall <= 5; ++wall)
        QCOMPARE(m_view->getOpenWindowScene(wall)->m_nMarginPix, pixels[wall - 1]);
}

QTEST_MAIN(TestArrangeView)
#include "tst_arrangeview.moc"
