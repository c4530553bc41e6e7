// The power grid of wall 3 (scene 8): cells built from the project's table,
// marking with the mouse, switching from the context menu and all at once,
// read back with the sqlite3 program; a failed write keeps the old states.

#include "helper_wall.h"

#include "app/cdatabaseproject.h"
#include "app/cdatadirectconnect.h"
#include "app/cdatadirectconnectmgr.h"
#include "app/globals.h"
#include "contextmenu.h"
#include "sqlite3tool.h"
#include "wall/cdatadirectconnecttotalmgr.h"
#include "wall/citemdirectconnect.h"
#include "wall/cscenedirectconnect.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// Registers QList<QPointF> as a meta-type so the "path" column of dragMarksRectangle_data can hold
// a list of mouse positions.
Q_DECLARE_METATYPE(QList<QPointF>)

namespace {

// The wall whose rows the tests read through SDC_ScreenWallNum; walls 2 and 4 are seeded next to
// it only to show that their rows stay untouched.
const int kWall = 3;
// The scene number, 8 here, under which the grid is loaded and its manager is kept in
// g_pDataDirectConnectTotalMgr; the tests expect this scene to read and write wall 3's rows.
const int kScene = kWall + 5;

// The centre of the cell of row r, column c in scene units.
QPointF centreOf(int row, int column)
{
    // Cells are 245 wide and 139 high, the same sizes loadBuildsGrid checks against sceneRect, so
    // the centre is the cell's corner plus half of each rounded down: row 1, column 2 gives (612,
    // 208).
    return QPointF(column * 245 + 122, row * 139 + 69);
}

} // namespace

// Each slot runs against a newly created project file, device, scene and view from init, and
// cleanup tears them down, so marks, rows and registry entries do not carry over between data
// rows.
class TestPowerGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadBuildsGrid_data();
    void loadBuildsGrid();
    void clearItemsNeedsRegistry();
    void dragMarksRectangle_data();
    void dragMarksRectangle();
    void clickMarks_data();
    void clickMarks();
    void contextMenuSwitchesMarked_data();
    void contextMenuSwitchesMarked();
    void allCellsOfOneWall_data();
    void allCellsOfOneWall();
    void failedWriteKeepsStates_data();
    void failedWriteKeepsStates();
    void paintShowsMarks();

private:
    void loadGrid(int rows, int columns, const QString &seed = QString());
    QString tableOf(int wall) const;
    // The cells of the grid as "number@x,y:ON" in row-major order.
    QStringList shownCells() const;
    // The numbers of the marked cells, ascending.
    QList<int> markedNumbers() const;
    CItemDirectConnect *cellNumbered(int number) const;
    void mark(const QList<int> &numbers);
    // Relies on the top-left alignment and absent scroll bars set in init, so a scene point maps
    // to the viewport without any scroll offset.
    QPoint viewPoint(const QPointF &scenePoint) const { return m_view->mapFromScene(scenePoint); }

    // The directory lives for the whole run and holds every project file; the three pointers are
    // rebuilt for each test.
    QTemporaryDir m_dir;
    std::unique_ptr<SpliceDevice> m_device;
    std::unique_ptr<CSceneDirectConnect> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
};

// The registry of managers is created only if none exists yet, because the scenes and the tests
// look up each wall's manager through it.
void TestPowerGrid::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (!g_pDataDirectConnectTotalMgr)
        g_pDataDirectConnectTotalMgr = new CDataDirectConnectTotalMgr;
}

void TestPowerGrid::init()
{
    // The counter gives every test its own file, grid1.QXW, grid2.QXW and so on, so each one
    // starts with a newly created project and no rows left over from the one before.
    static int file = 0;
    g_strProjectFile = m_dir.filePath(QStringLiteral("grid%1.QXW").arg(++file));
    {
        // Opening a CDataBaseProject on the new path is what creates the tables, and the scope
        // closes it again before the scene and the sqlite3 tool use the file.
        CDataBaseProject db(g_strProjectFile);   // the project's tables
        QVERIFY(db.openSucceeded());
        db.close();
    }
    // The device is connected here so that cleanup can check what, if anything, reached it while
    // the test ran.
    m_device = std::make_unique<SpliceDevice>();
    QVERIFY(m_device->connect());
    m_scene = std::make_unique<CSceneDirectConnect>();
    m_scene->m_nSceneNum = kScene;
    // With no frame, no scroll bars and top-left alignment, scene and viewport coordinates line
    // up. A size of 1000 x 600 holds the largest grid used here, 3 x 4 cells, which is 980 x 417.
    m_view = std::make_unique<QGraphicsView>(m_scene.get());
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->resize(1000, 600);
    m_view->show();
    // Mouse events and coordinate mapping are only used once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestPowerGrid::cleanup()
{
    // Switching the power of screens is the program's own business: the
    // device hears nothing of it.
    const QByteArray sent = m_device->receivedAfter(50);
    QVERIFY2(sent.isEmpty(), sent.constData());
    // The view goes first because it still points at the scene. clearItems runs while scene 8's
    // manager is still registered, so the cells also leave that registry.
    m_view.reset();
    m_scene->clearItems();
    m_scene.reset();
    // Installs an empty manager for scene 8 and deletes the one setMgr hands back, so the next
    // test never sees this test's cells.
    delete g_pDataDirectConnectTotalMgr->setMgr(kScene, new CDataDirectConnectMgr);
    m_device.reset();
}

void TestPowerGrid::loadGrid(int rows, int columns, const QString &seed)
{
    // The seed runs as SQL through the sqlite3 program before loading, so loadGridFromDB sees its
    // rows. Any error text from sqlite3 fails the comparison.
    if (!seed.isEmpty())
        QCOMPARE(sqlite3(g_strProjectFile, seed).errors, QString());
    m_scene->m_nRow = rows;
    m_scene->m_nColumn = columns;
    // Clearing first makes a reload replace the cells instead of adding a second set.
    m_scene->clearItems();
    m_scene->loadGridFromDB();
}

QString TestPowerGrid::tableOf(int wall) const
{
    // Lists the wall's rows in ID order as "row,column:state" joined by spaces, for example "0,0:0
    // 0,1:1". group_concat over no rows gives NULL, and the empty grid case expects an empty
    // string for that.
    return sqlite3Text(g_strProjectFile,
                       QStringLiteral("SELECT group_concat(SDC_ItemRow || ',' || SDC_ItemColumn || ':' "
                                      "|| SDC_ItemState, ' ') FROM (SELECT * FROM "
                                      "CScreenDirectConnection WHERE SDC_ScreenWallNum = %1 ORDER BY ID)")
                           .arg(wall));
}

QStringList TestPowerGrid::shownCells() const
{
    QList<CItemDirectConnect *> cells;
    for (QGraphicsItem *item : m_scene->items())
        if (auto *cell = dynamic_cast<CItemDirectConnect *>(item))
            cells << cell;
    // items() returns the cells in no particular numeric order, so they are sorted by m_nNumber
    // before formatting.
    std::sort(cells.begin(), cells.end(),
              [](CItemDirectConnect *a, CItemDirectConnect *b) { return a->m_nNumber < b->m_nNumber; });
    QStringList shown;
    for (CItemDirectConnect *cell : cells)
        shown << QStringLiteral("%1@%2,%3:%4")
                     .arg(cell->m_nNumber)
                     .arg(cell->x())
                     .arg(cell->y())
                     .arg(cell->statusText().section(QLatin1Char('['), 1).chopped(1));
    return shown;
}

QList<int> TestPowerGrid::markedNumbers() const
{
    QList<int> numbers;
    for (QGraphicsItem *item : m_scene->items())
        if (auto *cell = dynamic_cast<CItemDirectConnect *>(item))
            if (cell->m_bMarked)
                numbers << cell->m_nNumber;
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

CItemDirectConnect *TestPowerGrid::cellNumbered(int number) const
{
    for (QGraphicsItem *item : m_scene->items())
        if (auto *cell = dynamic_cast<CItemDirectConnect *>(item))
            if (cell->m_nNumber == number)
                return cell;
    // Returns null when no cell has that number. mark dereferences the result directly, so it may
    // only be given numbers that exist.
    return nullptr;
}

void TestPowerGrid::mark(const QList<int> &numbers)
{
    // Sets the flag directly, without going through mouse handling, to prepare earlier marks.
    for (int number : numbers)
        cellNumbered(number)->m_bMarked = true;
}

void TestPowerGrid::loadBuildsGrid_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("table");   // wall 3's rows afterwards

    // Without any rows for wall 3, the cells are numbered row by row from 1 at (column*245,
    // row*139), all OFF, and one row is inserted per cell with state 0.
    QTest::newRow("2 x 3 without rows: six rows inserted")
        << 2 << 3 << QString()
        << QStringList{"1@0,0:OFF", "2@245,0:OFF", "3@490,0:OFF",
                       "4@0,139:OFF", "5@245,139:OFF", "6@490,139:OFF"}
        << "0,0:0 0,1:0 0,2:0 1,0:0 1,1:0 1,2:0";
    // The seeded rows of walls 2 and 4 (state 1) leave wall 3 with no rows, so it gets its own two
    // rows with state 0 and the cells stay OFF.
    QTest::newRow("rows of other walls do not count")
        << 1 << 2 << "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemRow, "
                     "SDC_ItemColumn, SDC_ItemState) VALUES (2, 0, 0, 1), (4, 0, 0, 1);"
        << QStringList{"1@0,0:OFF", "2@245,0:OFF"} << "0,0:0 0,1:0";
    // Only rows (0,0), (0,1), (1,0) and (1,1) fall inside a 2 x 2 wall, giving states 0, 1, 1, 0,
    // that is OFF, ON, ON, OFF. All nine rows remain in the table.
    QTest::newRow("3 x 3 table on a 2 x 2 wall: four cells")
        << 2 << 2
        << "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemRow, SDC_ItemColumn, "
           "SDC_ItemState) VALUES (3,0,0,0),(3,0,1,1),(3,0,2,1),(3,1,0,1),(3,1,1,0),(3,1,2,0),"
           "(3,2,0,1),(3,2,1,1),(3,2,2,1);"
        << QStringList{"1@0,0:OFF", "2@245,0:ON", "3@0,139:ON", "4@245,139:OFF"}
        << "0,0:0 0,1:1 0,2:1 1,0:1 1,1:0 1,2:0 2,0:1 2,1:1 2,2:1";
    // A table holding some cells of the wall: each cell at its own place,
    // nothing inserted.
    QTest::newRow("incomplete grid")
        << 2 << 2
        << "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemRow, SDC_ItemColumn, "
           "SDC_ItemState) VALUES (3,1,0,0),(3,0,1,1);"
        << QStringList{"2@245,0:ON", "3@0,139:OFF"} << "1,0:0 0,1:1";
    QTest::newRow("no columns: empty grid, nothing inserted")
        << 3 << 0 << QString() << QStringList() << QString();
}

void TestPowerGrid::loadBuildsGrid()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, seed);
    QFETCH(QStringList, cells);
    QFETCH(QString, table);
    loadGrid(rows, columns, seed);
    QCOMPARE(shownCells(), cells);
    QCOMPARE(tableOf(kWall), table);
    // The scene rectangle spans the whole wall even when some cells are missing; for example, 2 x
    // 3 gives 735 x 278.
    QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, columns * 245, rows * 139));
    // The wall's registry lists the cells in load order, each with its data.
    CDataDirectConnectMgr *mgr = g_pDataDirectConnectTotalMgr->getMgr(kScene);
    QVERIFY(mgr);
    QCOMPARE(mgr->items.size(), cells.size());
    for (CItemDirectConnect *cell : mgr->items)
        QVERIFY(mgr->getData(cell));
    if (!cells.isEmpty())
        QCOMPARE(cellNumbered(cells.first().section('@', 0, 0).toInt())->statusText(),
                 QStringLiteral("Screen Status:[%1]").arg(cells.first().section(':', 1)));
}

void TestPowerGrid::clearItemsNeedsRegistry()
{
    loadGrid(2, 2);
    QCOMPARE(shownCells().size(), 4);
    // Reloading the same wall replaces its cells and its registry.
    loadGrid(2, 2);
    QCOMPARE(shownCells().size(), 4);
    // The manager is fetched after the second load, so the checks below concern the registry that
    // the reload put in place.
    CDataDirectConnectMgr *mgr = g_pDataDirectConnectTotalMgr->getMgr(kScene);
    m_scene->clearItems();
    QVERIFY(m_scene->items().isEmpty());
    QVERIFY(mgr->items.isEmpty());
    QVERIFY(mgr->dataByItem.isEmpty());

    // A scene whose number has no registry keeps its cells.
    CSceneDirectConnect orphan;
    // A scene number other than 8, with its own empty manager, keeps the orphan's cell out of
    // scene 8's registry.
    orphan.m_nSceneNum = 10;
    delete g_pDataDirectConnectTotalMgr->setMgr(10, new CDataDirectConnectMgr);
    orphan.m_nRow = 1;
    orphan.m_nColumn = 1;
    orphan.loadGridFromDB();
    // No manager is set for number 0 in this test, so this clearItems call runs without a
    // registry. The test expects the single cell to remain until the number is set back to 10.
    orphan.m_nSceneNum = 0;
    orphan.clearItems();
    QCOMPARE(orphan.items().size(), 1);
    orphan.m_nSceneNum = 10;
    orphan.clearItems();
    QVERIFY(orphan.items().isEmpty());
}

void TestPowerGrid::dragMarksRectangle_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QList<QPointF>>("path");   // the moves, the last one is released
    QTest::addColumn<QList<int>>("marked");
    // On the 3 x 4 grid a cell's number is row*4+column+1, so rows 0 to 1 and columns 0 to 2 give
    // 1, 2, 3, 5, 6, 7.
    QTest::newRow("(0,0) into (1,2): six cells")
        << centreOf(0, 0) << QList<QPointF>{centreOf(1, 2)} << QList<int>{1, 2, 3, 5, 6, 7};
    QTest::newRow("(1,2) back into (0,0): the same six")
        << centreOf(1, 2) << QList<QPointF>{centreOf(0, 0)} << QList<int>{1, 2, 3, 5, 6, 7};
    QTest::newRow("(2,3) into (1,1)")
        << centreOf(2, 3) << QList<QPointF>{centreOf(1, 1)} << QList<int>{6, 7, 8, 10, 11, 12};
    // The rectangle is measured again from the pressed cell at each move rather than grown: ending
    // at (1,1) leaves rows 0 to 1 and columns 0 to 1, that is 1, 2, 5, 6.
    QTest::newRow("out to (2,3), back to (1,1): the smaller rectangle")
        << centreOf(0, 0) << QList<QPointF>{centreOf(2, 3), centreOf(1, 1)}
        << QList<int>{1, 2, 5, 6};
    // (10,10) and (200,120) both lie in cell (0,0), so only cell 1 is marked.
    QTest::newRow("within one cell") << QPointF(10, 10) << QList<QPointF>{QPointF(200, 120)}
                                     << QList<int>{1};
}

void TestPowerGrid::dragMarksRectangle()
{
    QFETCH(QPointF, from);
    QFETCH(QList<QPointF>, path);
    QFETCH(QList<int>, marked);
    loadGrid(3, 4);
    // Cell 4 lies outside every rectangle in the data, so its absence afterwards shows that
    // earlier marks are dropped. Cell 12 reappears only when the rectangle covers it.
    mark({4, 12});   // earlier marks go
    QWidget *port = m_view->viewport();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, viewPoint(from));
    for (const QPointF &p : path) {
        const QPoint b = viewPoint(p);
        // QTest::mouseMove offers no way to hold a button, so the move event is built by hand with
        // LeftButton held. This lets the scene see a drag.
        QMouseEvent move(QEvent::MouseMove, b, port->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(port, &move);
    }
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, viewPoint(path.last()));
    QCOMPARE(markedNumbers(), marked);
    // Marking alone stores nothing.
    QCOMPARE(tableOf(kWall), QStringLiteral("0,0:0 0,1:0 0,2:0 0,3:0 1,0:0 1,1:0 1,2:0 1,3:0 "
                                            "2,0:0 2,1:0 2,2:0 2,3:0"));
}

void TestPowerGrid::clickMarks_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QList<int>>("after");
    // Buttons and modifiers are stored as int columns and cast back in clickMarks.
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    const int ctrl = Qt::ControlModifier;
    const int none = Qt::NoModifier;
    QTest::newRow("ctrl + left on a marked cell unmarks it")
        << QList<int>{1, 2} << left << ctrl << 1 << QList<int>{2};
    QTest::newRow("ctrl + left on an unmarked cell adds it")
        << QList<int>{1, 2} << left << ctrl << 5 << QList<int>{1, 2, 5};
    QTest::newRow("left on a cell marks it alone")
        << QList<int>{1, 2} << left << none << 5 << QList<int>{5};
    QTest::newRow("right on one of several marked keeps them")
        << QList<int>{1, 2} << right << none << 2 << QList<int>{1, 2};
    QTest::newRow("right on an unmarked cell marks it alone")
        << QList<int>{1, 2} << right << none << 5 << QList<int>{5};
    QTest::newRow("right on the one marked cell keeps it")
        << QList<int>{3} << right << none << 3 << QList<int>{3};
}

void TestPowerGrid::clickMarks()
{
    QFETCH(QList<int>, before);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(int, cell);
    QFETCH(QList<int>, after);
    loadGrid(2, 3);
    mark(before);
    // Turns a cell number on the 2 x 3 grid back into its place; for example, cell 5 gives row 1,
    // column 1.
    const int row = (cell - 1) / 3;
    const int column = (cell - 1) % 3;
    QTest::mouseClick(m_view->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                      viewPoint(centreOf(row, column)));
    QCOMPARE(markedNumbers(), after);
}

void TestPowerGrid::contextMenuSwitchesMarked_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("seedState");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("states");
    QTest::newRow("PowerOn on cells 2 and 6")
        << "PowerOn" << "0" << QList<int>{2, 6} << "0,0:0 0,1:1 0,2:0 1,0:0 1,1:0 1,2:1"
        << QStringList{"OFF", "ON", "OFF", "OFF", "OFF", "ON"};
    QTest::newRow("PowerOff on cells 1 and 5")
        << "PowerOff" << "1" << QList<int>{1, 5} << "0,0:0 0,1:1 0,2:1 1,0:1 1,1:0 1,2:1"
        << QStringList{"OFF", "ON", "ON", "ON", "OFF", "ON"};
    QTest::newRow("PowerOff without a marked cell: nothing")
        << "PowerOff" << "1" << QList<int>() << "0,0:1 0,1:1 0,2:1 1,0:1 1,1:1 1,2:1"
        << QStringList{"ON", "ON", "ON", "ON", "ON", "ON"};
}

void TestPowerGrid::contextMenuSwitchesMarked()
{
    QFETCH(QString, entry);
    QFETCH(QString, seedState);
    QFETCH(QList<int>, marked);
    QFETCH(QString, table);
    QFETCH(QStringList, states);
    loadGrid(2, 3);
    // Every row gets the seed state, and the grid is loaded again so the cells show it before the
    // marks are set.
    QCOMPARE(sqlite3(g_strProjectFile,
                     "UPDATE CScreenDirectConnection SET SDC_ItemState = " + seedState + ";").errors,
             QString());
    loadGrid(2, 3);
    mark(marked);
    // The menu opens over cell 6. In the last two data rows cell 6 is unmarked and stays ON, so
    // only the marked cells are switched, not the cell under the menu.
    const ContextMenuRun run = chooseFromContextMenu(m_view.get(), entry, viewPoint(centreOf(1, 2)));
    QCOMPARE(run.entries, (QStringList{"PowerOn", "PowerOff"}));
    QVERIFY(run.chosen);
    QCOMPARE(tableOf(kWall), table);
    QStringList shown;
    for (const QString &cell : shownCells())
        shown << cell.section(':', 1);
    QCOMPARE(shown, states);
    QCOMPARE(markedNumbers(), marked);   // the marks stay
}

void TestPowerGrid::allCellsOfOneWall_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("all on") << true;
    QTest::newRow("all off") << false;
}

void TestPowerGrid::allCellsOfOneWall()
{
    QFETCH(bool, on);
    const QString others = QStringLiteral(
        "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemRow, SDC_ItemColumn, "
        "SDC_ItemState) VALUES (2,0,0,0),(2,0,1,1),(4,0,0,1),(4,0,1,0);");
    loadGrid(2, 2, others);
    // Sets wall 3 to 0, 1, 0, 1, because the comparison yields 1 only in column 1. That way both
    // "all on" and "all off" must change some cells.
    QCOMPARE(sqlite3(g_strProjectFile, "UPDATE CScreenDirectConnection SET SDC_ItemState = "
                                       "(SDC_ItemColumn = 1) WHERE SDC_ScreenWallNum = 3;").errors,
             QString());
    // Loading again makes the cells show the mixed states before everything is switched.
    loadGrid(2, 2);
    on ? m_scene->setAllPowerOn() : m_scene->setAllPowerOff();
    const QString state = on ? "1" : "0";
    QCOMPARE(tableOf(kWall), QString("0,0:%1 0,1:%1 1,0:%1 1,1:%1").arg(state));
    // Switching everything touches only wall 3; the seeded rows of walls 2 and 4 keep their
    // states.
    QCOMPARE(tableOf(2), QStringLiteral("0,0:0 0,1:1"));
    QCOMPARE(tableOf(4), QStringLiteral("0,0:1 0,1:0"));
    const QString shown = on ? "ON" : "OFF";
    QCOMPARE(shownCells(), (QStringList{"1@0,0:" + shown, "2@245,0:" + shown, "3@0,139:" + shown,
                                        "4@245,139:" + shown}));
}

void TestPowerGrid::failedWriteKeepsStates_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("all cells on") << true;
    QTest::newRow("marked cells on") << false;
}

void TestPowerGrid::failedWriteKeepsStates()
{
    QFETCH(bool, all);
    loadGrid(2, 2);
    // The second cell's update fails after the first one has been written.
    QCOMPARE(sqlite3(g_strProjectFile,
                     "CREATE TRIGGER refuse BEFORE UPDATE ON CScreenDirectConnection "
                     "WHEN OLD.SDC_ItemRow = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                 .errors,
             QString());
    mark({1, 3});
    // Read below for how many message boxes appeared and what they said.
    MessageBoxCounter boxes;
    all ? m_scene->setAllPowerOn() : m_scene->sl_mode_PowerOn();
    // Exactly one box is expected, even with setAllPowerOn, where both row-1 cells, 3 and 4, are
    // refused.
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.texts.first().contains("Error"), qPrintable(boxes.texts.first()));
    QVERIFY2(boxes.texts.first().contains("could not be written"), qPrintable(boxes.texts.first()));
    QCOMPARE(tableOf(kWall), QStringLiteral("0,0:0 0,1:0 1,0:0 1,1:0"));
    QCOMPARE(shownCells(), (QStringList{"1@0,0:OFF", "2@245,0:OFF", "3@0,139:OFF", "4@245,139:OFF"}));
}

void TestPowerGrid::paintShowsMarks()
{
    loadGrid(1, 2);
    cellNumbered(2)->m_bMarked = true;
    // The image has the scene's exact size and the same source rectangle, so image pixels match
    // scene points one to one. Points at x below 245 fall in cell 1, and those from 245 to 489
    // fall in cell 2.
    QImage image(490, 139, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    m_scene->render(&painter, QRectF(0, 0, 490, 139), QRectF(0, 0, 490, 139));
    painter.end();
    // A point of each cell away from its number and status.
    QCOMPARE(QColor(image.pixel(200, 125)), QColor(100, 100, 100));
    QCOMPARE(QColor(image.pixel(445, 125)), QColor(150, 150, 150));

    // A cell without data in the wall's registry is not painted.
    g_pDataDirectConnectTotalMgr->getMgr(kScene)->deleteData(cellNumbered(2));
    image.fill(Qt::blue);
    painter.begin(&image);
    m_scene->render(&painter, QRectF(0, 0, 490, 139), QRectF(0, 0, 490, 139));
    painter.end();
    QCOMPARE(QColor(image.pixel(200, 125)), QColor(100, 100, 100));
    // With its data removed from the registry, cell 2 leaves the blue fill untouched, while cell 1
    // is painted as before.
    QCOMPARE(QColor(image.pixel(445, 125)), QColor(Qt::blue));
}

// QTEST_MAIN provides main with the application object that the view and the mouse events need.
QTEST_MAIN(TestPowerGrid)
#include "tst_powergrid.moc"
