// The wall rows of the project file as the store writes and reads them,
// checked with the sqlite3 program: window geometry columns, zoom values by
// wall number, display modes and power states, and a failed wall step that
// leaves the three tables as they were.

#include "app/cdatabaseproject.h"
#include "app/cwallstore.h"
#include "sqlite3tool.h"

#include <QTemporaryDir>
#include <QtTest>

class TestWallStore : public QObject
{
    Q_OBJECT
private slots:
    // Each test gets a fresh project file. The counter keeps the names apart inside the one
    // temporary directory, so no test sees another's rows. Opening through CDataBaseProject leaves
    // the three wall tables ready for the sqlite3 inserts below.
    void init();

    void windowGeometryColumns();
    void loadZoomsByWallNumber_data();
    void loadZoomsByWallNumber();
    void saveZoomsPerWall();
    void wallStepReplacesTables();
    void failingStatementKeepsTables_data();
    void failingStatementKeepsTables();
    void loadWindowsInStoredOrder();
    void unreadableProjectIsRefused();

private:
    // All rows of the three wall tables as text. A failed save must leave this string unchanged.
    QString dump() const;
    // A 2 × 3 wall of 1920 × 1080 with zoom 300 + number, so each stored zoom shows which wall it
    // came from.
    static WallRecord wall(int number, bool openWindowMode = true, int margin = 0);

    // Holds every project file of the run and is removed with them when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_file;
};

void TestWallStore::init()
{
    static int n = 0;
    m_file = m_dir.filePath(QStringLiteral("walls%1.QXW").arg(++n));
    CDataBaseProject db(m_file);
    QVERIFY(db.openSucceeded());
    db.close();
}

QString TestWallStore::dump() const
{
    return sqlite3Text(m_file, QStringLiteral(
        "SELECT * FROM CScreenParameters; SELECT * FROM CCurOpenWindowItemProperty; "
        "SELECT * FROM CScreenDirectConnection;"));
}

WallRecord TestWallStore::wall(int number, bool openWindowMode, int margin)
{
    WallRecord record;
    record.nWall = number;
    record.nRows = 2;
    record.nColumns = 3;
    record.nResolutionWidth = 1920;
    record.nResolutionHeight = 1080;
    record.bOpenWindowMode = openWindowMode;
    record.nZoom = 300 + number;
    record.nMarginPix = margin;
    return record;
}

void TestWallStore::windowGeometryColumns()
{
    WallRecord one = wall(1);
    one.bHasWindowMgr = true;
    WallWindowRecord window;
    window.nWindowId = 7;
    window.nInputPort = 12;
    window.nLayer = 2;
    window.dX = 12.5;
    window.dY = 40;
    window.dWidth = 100.25;
    window.dHeight = 60;
    window.nNoLiveVideo = 0;
    window.bLatched = true;
    one.windows << window;
    // A wall with a window manager writes its windows under its wall number as scene ID. The
    // fractional values 12.5 and 100.25 come back unrounded in the float columns.
    QVERIFY(CWallStore::saveWalls(m_file, {one}, {}, true));
    // x goes into the column named top, y into the one named left; the
    // integer geometry stays NULL.
    QCOMPARE(sqlite3Text(m_file, "SELECT cowp_SceneID, cowp_wID, cowp_InputID, cowp_Level, cowp_fTop, "
                                 "cowp_fLeft, cowp_fWidth, cowp_fHeight, cowp_IsVideo, cowp_IsLock, "
                                 "cowp_Top IS NULL AND cowp_Left IS NULL AND cowp_Width IS NULL "
                                 "AND cowp_Height IS NULL FROM CCurOpenWindowItemProperty"),
             QStringLiteral("1|7|12|2|12.5|40.0|100.25|60.0|0|1|1"));
}

void TestWallStore::loadZoomsByWallNumber_data()
{
    QTest::addColumn<QString>("rows");     // SP_ScreenWallNum, open zoom, direct zoom
    QTest::addColumn<QList<int>>("zooms");  // open zooms of walls 1-5, then direct zooms
    // 145 is the value for every wall that has no row.
    const QList<int> defaults{145, 145, 145, 145, 145, 145, 145, 145, 145, 145};
    QTest::newRow("no rows: all 145") << QString() << defaults;
    // Rows are matched by wall number, not by order. Wall 4's 400 lands at index 3 and wall 2's
    // 200 at index 1, and their direct zooms land at indices 8 and 6.
    QTest::newRow("walls 2 and 4 only")
        << "(4, 400, 440), (2, 200, 220)"
        << QList<int>{145, 200, 145, 400, 145, 145, 220, 145, 440, 145};
    // Only walls 1 to 5 have slots, so the row for wall 6 is read into nothing.
    QTest::newRow("a sixth row is not used")
        << "(1,101,111),(2,102,112),(3,103,113),(4,104,114),(5,105,115),(6,106,116)"
        << QList<int>{101, 102, 103, 104, 105, 111, 112, 113, 114, 115};
    // For a wall with two rows, the first row's values are kept.
    QTest::newRow("a second row of a wall is not used")
        << "(1, 101, 111), (1, 999, 999)" << QList<int>{101, 145, 145, 145, 145, 111, 145, 145, 145, 145};
    // Wall number 0 fills no slot, while wall 3 beside it still loads.
    QTest::newRow("wall 0 is no wall") << "(0, 999, 999), (3, 103, 113)"
                                       << QList<int>{145, 145, 103, 145, 145, 145, 145, 113, 145, 145};
}

void TestWallStore::loadZoomsByWallNumber()
{
    QFETCH(QString, rows);
    QFETCH(QList<int>, zooms);
    // An empty case inserts nothing and leaves the table as init created it. An empty errors
    // string means sqlite3 reported no error.
    if (!rows.isEmpty())
        QCOMPARE(sqlite3(m_file, "INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_OpenWindowZoom, "
                                 "SP_DirectConnectZoom) VALUES " + rows + ";").errors,
                 QString());
    // Five slots each, for walls 1 to 5, filled by loadZooms.
    int open[5];
    int direct[5];
    QVERIFY(CWallStore::loadZooms(m_file, open, direct));
    QList<int> loaded;
    for (int z : open)
        loaded << z;
    for (int z : direct)
        loaded << z;
    QCOMPARE(loaded, zooms);
}

void TestWallStore::saveZoomsPerWall()
{
    // Only walls 3 and 1 get rows, and they are written out of order.
    QVERIFY(CWallStore::saveWalls(m_file, {wall(3), wall(1)}, {}, true));
    const int open[5] = {201, 202, 203, 204, 205};
    const int direct[5] = {301, 302, 303, 304, 305};
    QVERIFY(CWallStore::saveZooms(m_file, open, direct));
    // saveZooms writes only into rows that exist. Indices 0 and 2 reach walls 1 and 3, while 202,
    // 204 and 205 are written nowhere and no rows are added.
    QCOMPARE(sqlite3Text(m_file, "SELECT SP_ScreenWallNum, SP_OpenWindowZoom, SP_DirectConnectZoom "
                                 "FROM CScreenParameters ORDER BY SP_ScreenWallNum"),
             QStringLiteral("1|201|301\n3|203|303"));
}

void TestWallStore::wallStepReplacesTables()
{
    // These old rows, including wall 2's and wall 4's, must all be gone after the step, which
    // shows that it replaces the tables instead of adding to them.
    QCOMPARE(sqlite3(m_file, "INSERT INTO CScreenParameters (SP_ScreenWallNum) VALUES (1), (2);"
                             "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID) VALUES (1);"
                             "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum) VALUES (4);")
                 .errors,
             QString());
    // Wall 1 is in direct mode with a margin of 6 pixels, so both show in its row.
    WallRecord one = wall(1, false, 6);
    one.bHasWindowMgr = true;
    one.windows << WallWindowRecord();
    WallRecord two = wall(2, true, 0);   // no window manager: no progress
    WallRecord three = wall(3, true, 2);
    three.bHasWindowMgr = true;          // no windows: its row only
    QMap<int, QList<DirectConnectCell>> grids;
    // Cell tuples are row, column and power on. They are stored in this order, with true as 1 and
    // false as 0.
    grids[1] = {{0, 0, true}, {0, 1, false}};
    grids[3] = {{1, 2, true}};
    QList<int> progress;
    QVERIFY(CWallStore::saveWalls(m_file, {one, two, three}, grids, true,
                                  [&](int n) { progress << n; }));
    // Only walls with a window manager report progress, by wall number: 1 and 3.
    QCOMPARE(progress, (QList<int>{1, 3}));
    // Every wall gets a row, including wall 2 without a manager. SP_OpenWindowZoom takes each
    // record's nZoom, 301 to 303, while the direct zoom column reads 140 in every row.
    QCOMPARE(sqlite3Text(m_file, "SELECT SP_ScreenWallNum, SP_Row, SP_Column, SP_ResolutionWidth, "
                                 "SP_ResolutionHeight, SP_IsOpenWindowModel, SP_OpenWindowZoom, "
                                 "SP_DirectConnectZoom, SP_MarginPix FROM CScreenParameters ORDER BY ID"),
             QStringLiteral("1|2|3|1920|1080|0|301|140|6\n"
                            "2|2|3|1920|1080|1|302|140|0\n"
                            "3|2|3|1920|1080|1|303|140|2"));
    // Wall 1's one window is the only window row. Wall 3 has a manager but no windows, and the old
    // row is gone.
    QCOMPARE(sqlite3Text(m_file, "SELECT cowp_SceneID FROM CCurOpenWindowItemProperty"),
             QStringLiteral("1"));
    // No grid was given for wall 2, so it has no cells, and the old wall 4 row is gone.
    QCOMPARE(sqlite3Text(m_file, "SELECT SDC_ScreenWallNum, SDC_ItemRow, SDC_ItemColumn, SDC_ItemState "
                                 "FROM CScreenDirectConnection ORDER BY ID"),
             QStringLiteral("1|0|0|1\n1|0|1|0\n3|1|2|1"));
}

void TestWallStore::failingStatementKeepsTables_data()
{
    // Each trigger makes a different insert of the step fail with ABORT.
    QTest::addColumn<QString>("trigger");
    QTest::newRow("window insert aborts")
        << "CREATE TRIGGER refuse BEFORE INSERT ON CCurOpenWindowItemProperty "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    // The insert fails only for wall 2's row, after wall 1's rows could already have been written,
    // so equal dumps show none of those earlier inserts stayed.
    QTest::newRow("second wall row aborts")
        << "CREATE TRIGGER refuse BEFORE INSERT ON CScreenParameters WHEN NEW.SP_ScreenWallNum = 2 "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    QTest::newRow("power-grid insert aborts")
        << "CREATE TRIGGER refuse BEFORE INSERT ON CScreenDirectConnection "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;";
}

void TestWallStore::failingStatementKeepsTables()
{
    QFETCH(QString, trigger);
    // One row in each table, so the comparison also shows that no old row was deleted. The trigger
    // is created last so it cannot refuse these seed rows.
    QCOMPARE(sqlite3(m_file, "INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row) VALUES (1, 4);"
                             "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID, cowp_fTop) VALUES (1, 8);"
                             "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemState) "
                             "VALUES (1, 1);" + trigger)
                 .errors,
             QString());
    const QString before = dump();
    WallRecord one = wall(1);
    one.bHasWindowMgr = true;
    one.windows << WallWindowRecord();
    QMap<int, QList<DirectConnectCell>> grids;
    grids[1] = {{0, 0, false}};
    // The step reports failure by returning false.
    QVERIFY(!CWallStore::saveWalls(m_file, {one, wall(2)}, grids, true));
    QCOMPARE(dump(), before);
}

void TestWallStore::loadWindowsInStoredOrder()
{
    // The rows are inserted with wall 2's windows split around a wall 1 row and not ordered by ID
    // or level.
    QCOMPARE(sqlite3(m_file, "INSERT INTO CCurOpenWindowItemProperty (cowp_SceneID, cowp_wID, "
                             "cowp_InputID, cowp_Level, cowp_fTop, cowp_fLeft, cowp_fWidth, "
                             "cowp_fHeight, cowp_IsVideo, cowp_IsLock) VALUES "
                             "(2, 5, 9, 2, -10, 3.5, 80, 45, 1, 1), (1, 1, 1, 1, 0, 0, 1, 1, 0, 0), "
                             "(2, 3, 4, 1, 300, 0, 100, 20, 0, 0);")
                 .errors,
             QString());
    QMap<int, QList<WallWindowRecord>> windows;
    // Only walls 2 and 5 are asked for. A wall with no rows gets an empty list.
    QVERIFY(CWallStore::loadWindows(m_file, {2, 5}, windows));
    QCOMPARE(windows.value(5).size(), 0);
    const QList<WallWindowRecord> two = windows.value(2);
    QCOMPARE(two.size(), 2);
    // Windows come back in stored order, wID 5 before 3, even though 3 has the lower layer and ID.
    QCOMPARE(two.at(0).nWindowId, 5);
    QCOMPARE(two.at(0).nInputPort, 9);
    QCOMPARE(two.at(0).nLayer, 2);
    QCOMPARE(two.at(0).dX, -10.0);   // the store reads what is there; the view moves it
    QCOMPARE(two.at(0).dY, 3.5);
    QCOMPARE(two.at(0).dWidth, 80.0);
    QCOMPARE(two.at(0).dHeight, 45.0);
    // nNoLiveVideo is filled from the cowp_IsVideo column.
    QCOMPARE(two.at(0).nNoLiveVideo, 1);
    QCOMPARE(two.at(0).bLatched, true);
    QCOMPARE(two.at(1).nWindowId, 3);
}

void TestWallStore::unreadableProjectIsRefused()
{
    // A file that exists but is not an SQLite database.
    const QString text = m_dir.filePath(QStringLiteral("not-a-project.QXW"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text, not a database\n");
    file.close();
    int open[5];
    int direct[5];
    QVERIFY(!CWallStore::loadZooms(text, open, direct));
    // A failed load still leaves the default 145 in the slots.
    QCOMPARE(open[0], 145);
    QVERIFY(!CWallStore::saveWalls(text, {wall(1)}, {}, true));
    QMap<int, QList<WallWindowRecord>> windows;
    QVERIFY(!CWallStore::loadWindows(text, {1}, windows));
    QFile check(text);
    QVERIFY(check.open(QIODevice::ReadOnly));
    // The file still holds the same bytes after all three failed calls, so none of them wrote to
    // it.
    QCOMPARE(check.readAll(), QByteArray("plain text, not a database\n"));
}

QTEST_MAIN(TestWallStore)
#include "tst_wallstore.moc"
