// The wall view's rows in the project file, read back with the sqlite3
// program: the wall step of a save with its progress, windows placed again on
// load (moved onto the wall, cut at its edges), zoom values by wall number,
// and a save and reload that keeps margins, display modes and power states.

#include "helper_wall.h"

#include "app/cdatabaseproject.h"
#include "app/cdatadirectconnect.h"
#include "app/cdatadirectconnectmgr.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/cwallstore.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "sqlite3tool.h"
#include "wall/carrangeview.h"
#include "wall/cdatadirectconnecttotalmgr.h"
#include "wall/citemdirectconnect.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/cscenedirectconnect.h"
#include "wall/csceneopenwindow.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestWallStoreView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveWritesWindowsAndReports();
    void loadPlacesWindowsOnTheWall_data();
    void loadPlacesWindowsOnTheWall();
    void loadSkipsWindowOverLayerLimit();
    void zoomValues_data();
    void zoomValues();
    void saveAndReloadKeepsWalls();
    void failingStatementKeepsTables();

private:
    // The arrange view of the fixture's main widget. Every save and load step in these tests goes
    // through it.
    CArrangeView *view() const { return m_wall->widget->getJointView(); }
    // The power state of each cell of one wall's grid, joined by spaces, so whole grids compare as
    // strings.
    QString powerStates(int wall) const;
    QString dump() const;

    QTemporaryDir m_dir;
    std::unique_ptr<WallFixture> m_wall;
};

void TestWallStoreView::initTestCase()
{
    // The global grid manager is created once for the whole run and kept between tests.
    // powerStates and the grid scenes read it.
    if (!g_pDataDirectConnectTotalMgr)
        g_pDataDirectConnectTotalMgr = new CDataDirectConnectTotalMgr;
}

void TestWallStoreView::init()
{
    static int n = 0;
    // The view saves to and loads from the global g_strProjectFile, so each test points it at its
    // own new file before the fixture is built.
    g_strProjectFile = m_dir.filePath(QStringLiteral("project%1.QXW").arg(++n));
    {
        CDataBaseProject db(g_strProjectFile);
        QVERIFY(db.openSucceeded());
        db.close();
    }
    m_wall = std::make_unique<WallFixture>();
    QVERIFY(m_wall->ok);
}

void TestWallStoreView::cleanup()
{
    // The global window manager outlives each fixture, so the windows of walls 2 and up are
    // removed before the next test loads its own.
    for (int wall = 2; wall <= CArrangeView::kWallCount; ++wall)
        g_pItemOpenWindowTotalMgr->removeWallWindows(wall);
    m_wall.reset();
    g_strProjectFile.clear();
}

QString TestWallStoreView::powerStates(int wall) const
{
    QStringList states;
    // A wall's grid manager sits at index wall + 5, so walls 1 to 5 use 6 to 10, the same numbers
    // as getDirectConnectScene below.
    const CDataDirectConnectMgr *mgr = g_pDataDirectConnectTotalMgr->getMgr(wall + 5);
    if (!mgr)
        return QStringLiteral("<no grid>");
    for (CItemDirectConnect *cell : mgr->items)
        states << QString::number(mgr->getData(cell)->m_nState);
    return states.join(QLatin1Char(' '));
}

QString TestWallStoreView::dump() const
{
    return sqlite3Text(g_strProjectFile, QStringLiteral(
        "SELECT * FROM CScreenParameters; SELECT * FROM CCurOpenWindowItemProperty; "
        "SELECT * FROM CScreenDirectConnection;"));
}

void TestWallStoreView::saveWritesWindowsAndReports()
{
    CItemOpenWindow *window = openWindow(m_wall->mgr, m_wall->scene, 1, QRectF(12.5, 40, 100, 60));
    QVERIFY(window);
    // The input port is changed after the window is opened, and the saved row shows 6, so the save
    // reads the window's current value.
    window->m_nInputPort = 6;
    CDlgSavePjtProgress dialog;
    QSignalSpy range(&dialog, &CDlgSavePjtProgress::si_OneProgressRange);
    QSignalSpy values(&dialog, &CDlgSavePjtProgress::si_OneProgressValue);
    QVERIFY(view()->saveWallStep(&dialog));
    // One range signal announces 8 steps. The values that follow are 0 to 5 in order.
    QCOMPARE(range.size(), 1);
    QCOMPARE(range.first().first().toInt(), 8);
    QList<int> reported;
    for (const QList<QVariant> &args : values)
        reported << args.first().toInt();
    QCOMPARE(reported, (QList<int>{0, 1, 2, 3, 4, 5}));
    // The window goes into the float columns, x into fTop and y into fLeft, and the integer
    // columns stay NULL.
    QCOMPARE(sqlite3Text(g_strProjectFile,
                         "SELECT cowp_SceneID, cowp_wID, cowp_InputID, cowp_Level, cowp_fTop, cowp_fLeft, "
                         "cowp_fWidth, cowp_fHeight, cowp_Top IS NULL AND cowp_Left IS NULL AND "
                         "cowp_Width IS NULL AND cowp_Height IS NULL FROM CCurOpenWindowItemProperty"),
             QStringLiteral("1|1|6|1|12.5|40.0|100.0|60.0|1"));
    // All five walls get a row even though only wall 1 has a window.
    QCOMPARE(sqlite3Text(g_strProjectFile, "SELECT group_concat(SP_ScreenWallNum) FROM CScreenParameters"),
             QStringLiteral("1,2,3,4,5"));
    // Without a dialog nothing is written, and the step says so.
    QVERIFY(!view()->saveWallStep(nullptr));
}

void TestWallStoreView::loadPlacesWindowsOnTheWall_data()
{
    QTest::addColumn<QRectF>("stored");
    QTest::addColumn<QRectF>("loaded");
    // Wall 2 is one screen of 1280 × 720 pixels: 320 × 180 scene units.
    QTest::newRow("x -10 moves to 0, width kept") << QRectF(-10, 5, 100, 50) << QRectF(0, 5, 100, 50);
    // 300 + 100 = 400 passes the screen's 320, so the width is cut to 320 − 300 = 20.
    QTest::newRow("x 300, width 100: cut to 20") << QRectF(300, 0, 100, 50) << QRectF(300, 0, 20, 50);
    // 150 + 100 = 250 passes 180, so the height is cut to 180 − 150 = 30.
    QTest::newRow("y 150, height 100: cut to 30") << QRectF(10, 150, 50, 100) << QRectF(10, 150, 50, 30);
    QTest::newRow("inside: as stored") << QRectF(12.5, 40.25, 100, 60) << QRectF(12.5, 40.25, 100, 60);
}

void TestWallStoreView::loadPlacesWindowsOnTheWall()
{
    QFETCH(QRectF, stored);
    QFETCH(QRectF, loaded);
    CItemOpenWindowMgr *mgr = setUpWall(view()->getOpenWindowScene(2), 2, 1, 1);
    // The stored rect goes in through the column order the store uses: x into cowp_fTop and y into
    // cowp_fLeft.
    QCOMPARE(sqlite3(g_strProjectFile,
                     QStringLiteral("INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID, cowp_wID, "
                                    "cowp_InputID, cowp_Level, cowp_fTop, cowp_fLeft, cowp_fWidth, "
                                    "cowp_fHeight, cowp_IsVideo, cowp_IsLock) VALUES "
                                    "(2, 4, 9, 1, %1, %2, %3, %4, 1, 1);")
                         .arg(stored.x())
                         .arg(stored.y())
                         .arg(stored.width())
                         .arg(stored.height()))
                 .errors,
             QString());
    QVERIFY(view()->loadOpenWindowsFromDB());
    QCOMPARE(mgr->m_listWindow.size(), 1);
    const CItemOpenWindow *window = mgr->m_listWindow.first();
    QCOMPARE(window->windowRect(), loaded);
    QCOMPARE(window->m_nWindowId, 4);
    QCOMPARE(window->m_nInputPort, 9);
    QCOMPARE(window->m_bLatched, true);
    // The child record at (2, 1) counts the loaded window.
    QCOMPARE(COpenWindowChildMgr::getInstance()->getChild(2, 1)->m_nItemCount, 1);
}

void TestWallStoreView::loadSkipsWindowOverLayerLimit()
{
    CItemOpenWindowMgr *mgr = setUpWall(view()->getOpenWindowScene(2), 2, 1, 1);
    // A limit of 1 leaves room for the first stored window only.
    COpenWindowChildMgr::getInstance()->getChild(2, 1)->m_nLayerLimit = 1;
    QCOMPARE(sqlite3(g_strProjectFile,
                     "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID, cowp_wID, cowp_InputID, "
                     "cowp_Level, cowp_fTop, cowp_fLeft, cowp_fWidth, cowp_fHeight, cowp_IsVideo, "
                     "cowp_IsLock) VALUES (2, 1, 3, 1, 0, 0, 50, 50, 1, 0), "
                     "(2, 2, 4, 2, 10, 10, 50, 50, 1, 0);")
                 .errors,
             QString());
    // Counts message boxes while it lives. The skipped window must not raise one.
    MessageBoxCounter boxes;
    QVERIFY(view()->loadOpenWindowsFromDB());
    QCOMPARE(mgr->m_listWindow.size(), 1);
    // The window kept is the first stored row, wID 1. The second row is the one dropped.
    QCOMPARE(mgr->m_listWindow.first()->m_nWindowId, 1);
    QCOMPARE(boxes.count(), 0);
}

void TestWallStoreView::zoomValues_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<int>>("zooms");
    // Ten slots: open-window zooms for walls 1 to 5, then direct zooms for walls 1 to 5.
    QTest::newRow("no rows: all 145") << QString() << QVector<int>(10, 145).toList();
    QTest::newRow("six rows: the sixth unused")
        << "(6,106,116),(5,105,115),(4,104,114),(3,103,113),(2,102,112),(1,101,111)"
        << QList<int>{101, 102, 103, 104, 105, 111, 112, 113, 114, 115};
    QTest::newRow("walls 3 and 5: by number")
        << "(5,205,215),(3,203,213)" << QList<int>{145, 145, 203, 145, 205, 145, 145, 213, 145, 215};
}

void TestWallStoreView::zoomValues()
{
    QFETCH(QString, rows);
    QFETCH(QList<int>, zooms);
    // The table is cleared first, so only the rows of the case decide the result.
    QCOMPARE(sqlite3(g_strProjectFile, "DELETE FROM CScreenParameters;").errors, QString());
    if (!rows.isEmpty())
        QCOMPARE(sqlite3(g_strProjectFile, "INSERT INTO CScreenParameters (SP_ScreenWallNum, "
                                           "SP_OpenWindowZoom, SP_DirectConnectZoom) VALUES " + rows + ";")
                     .errors,
                 QString());
    view()->loadZoomsFromDB();
    QList<int> loaded;
    for (int i = 0; i < 10; ++i)
        loaded << view()->storedZoom(i);
    QCOMPARE(loaded, zooms);
    // Loading also sets the scenes. Wall 3's open scene takes index 2, and its direct scene,
    // number 8, takes index 7.
    QCOMPARE(view()->getOpenWindowScene(3)->m_nZoom, zooms.at(2));
    QCOMPARE(view()->getDirectConnectScene(8)->m_nZoom, zooms.at(7));
}

void TestWallStoreView::saveAndReloadKeepsWalls()
{
    const int margins[5] = {0, 6, 0, 12, 3};
    view()->setScreenMargins(margins);
    // The expected rows show wall 3, index 2, as the only wall not in open-window mode.
    m_wall->widget->setWallDisplayMode(3, 2);
    // Wall 2's grid all on, then one cell of wall 1 off again.
    view()->getDirectConnectScene(7)->setAllPowerOn();
    view()->getDirectConnectScene(6)->setAllPowerOn();
    CSceneDirectConnect *grid1 = view()->getDirectConnectScene(6);
    CDataDirectConnectMgr *mgr1 = g_pDataDirectConnectTotalMgr->getMgr(6);
    // Only the marked cell, index 5, is switched off by sl_mode_PowerOff. In the states that cell
    // reads 2 and the others read 1.
    mgr1->items.at(5)->m_bMarked = true;
    grid1->sl_mode_PowerOff();
    QStringList before;
    for (int wall = 1; wall <= 5; ++wall)
        before << powerStates(wall);
    // Every cell of wall 1 on but the sixth, whatever the wall's grid.
    QStringList wall1;
    for (int i = 0; i < grid1->m_nRow * grid1->m_nColumn; ++i)
        wall1 << (i == 5 ? QStringLiteral("2") : QStringLiteral("1"));
    QCOMPARE(before.at(0), wall1.join(QLatin1Char(' ')));
    // Wall 4's open scene and its direct scene 9 should come back in slot 3 of each zoom array.
    view()->getOpenWindowScene(4)->m_nZoom = 480;
    view()->getDirectConnectScene(9)->m_nZoom = 510;

    // The states are written again by the save, whatever the table held.
    QCOMPARE(sqlite3(g_strProjectFile, "UPDATE CScreenDirectConnection SET SDC_ItemState = 0;").errors,
             QString());
    CDlgSavePjtProgress dialog;
    // With the wall step run first, all five wall rows exist when the zooms are saved.
    QVERIFY(view()->saveWallStep(&dialog));
    QVERIFY(view()->saveZoomsToDB());

    QList<WallRecord> walls;
    QVERIFY(CWallStore::loadWalls(g_strProjectFile, walls));
    QCOMPARE(walls.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(walls.at(i).nWall, i + 1);
        QCOMPARE(walls.at(i).nMarginPix, margins[i]);
        QCOMPARE(walls.at(i).bOpenWindowMode, i != 2);
        QCOMPARE(walls.at(i).nRows, view()->getOpenWindowScene(i + 1)->m_nRow);
    }
    for (int wall = 1; wall <= 5; ++wall) {
        CSceneDirectConnect *grid = view()->getDirectConnectScene(wall + 5);
        // The cells are cleared and read again from the file, so the states compared come from the
        // table. The table was set to 0 before the save, so equal states show the save wrote them
        // again.
        grid->clearItems();
        grid->loadGridFromDB();
    }
    QStringList after;
    for (int wall = 1; wall <= 5; ++wall)
        after << powerStates(wall);
    QCOMPARE(after, before);
    int open[5];
    int direct[5];
    QVERIFY(CWallStore::loadZooms(g_strProjectFile, open, direct));
    QCOMPARE(open[3], 480);
    QCOMPARE(direct[3], 510);
}

void TestWallStoreView::failingStatementKeepsTables()
{
    // A first save that succeeds gives the tables rows to keep.
    QVERIFY(openWindow(m_wall->mgr, m_wall->scene, 1, QRectF(0, 0, 100, 60)));
    CDlgSavePjtProgress dialog;
    QVERIFY(view()->saveWallStep(&dialog));
    // A second window gives the next save a new row to insert, the one the trigger refuses.
    QVERIFY(openWindow(m_wall->mgr, m_wall->scene, 1, QRectF(300, 0, 100, 60)));
    QCOMPARE(sqlite3(g_strProjectFile, "CREATE TRIGGER refuse BEFORE INSERT ON CCurOpenWindowItemProperty "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                 .errors,
             QString());
    const QString before = dump();
    // The refused insert makes the whole step return false, and the dump shows the first save's
    // rows still in place.
    QVERIFY(!view()->saveWallStep(&dialog));
    QCOMPARE(dump(), before);
}

QTEST_MAIN(TestWallStoreView)
#include "tst_wallstoreview.moc"
