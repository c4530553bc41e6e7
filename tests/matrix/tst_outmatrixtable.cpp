// The project's output table COutMatrix, read and written with the sqlite3
// program: the zoom row and the cells' rows of a save (one transaction), the
// load of matrix-card rows with the zoom, the cells at login, the project
// save and open of the main window, and the device's port reports.

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/cprojectmodified.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/coutmatrixportvalues.h"
#include "matrix/cscenematrix.h"
#include "programfolder.h"
#include "protocol/ccodecnotifier.h"
#include "sqlite3tool.h"

#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// Row template for an output: %1 is the input port, %2 the output port and also the name suffix,
// %3 the card type and %4 the temperature. %3 and %4 go in unquoted, so a card type of "NULL"
// stores SQL NULL and "5" stores an integer. com_PlanPortIn is always 0, and the colours, font and
// resolution are fixed.
const QString kInsertRow = QStringLiteral(
    "INSERT INTO COutMatrix (com_PortIn,com_PlanPortIn,com_PortOut,com_Name,com_CurColor,"
    "com_PreColor,com_Font,com_CardType,com_Resolution,com_Temperature) VALUES "
    "(%1,0,%2,'Out%2','#102030','#405060','Arial,11,-1,5,75,0,0,0,0,0',%3,'1920x1080',%4);");

// The zoom row is told apart by com_PortIn = -1. Its com_PortOut carries the zoom value and every
// other column is left NULL, which the save and port-report tests check.
QString zoomRow(int zoom)
{
    return QStringLiteral("INSERT INTO COutMatrix (com_PortIn,com_PortOut) VALUES (-1,%1);").arg(zoom);
}

// The arg calls fill placeholders in order: arg(input) takes %1, arg(port) then takes both %2, and
// the two-string arg fills %3 and %4. For example, outputRow(4, "67") yields the values
// (0,0,4,'Out4',...,67,'1920x1080',20).
QString outputRow(int port, const QString &cardType, int input = 0, const QString &temperature = "20")
{
    return kInsertRow.arg(input).arg(port).arg(cardType, temperature);
}

// A project file with every table, as the program creates it.
void makeProject(const QString &file)
{
    // The constructor creates the tables. A QVERIFY failure here returns only from this helper, so
    // the caller goes on after the failure is recorded.
    CDataBaseProject db(file);
    QVERIFY(db.isOpen());
    db.close();
}

// Reads the ports in the order of the shared manager's item list, so a comparison against it
// checks order as well as which ports are present.
QList<int> cellPorts()
{
    QList<int> ports;
    for (CItemMatrix *cell : qAsConst(g_pDataMatrixOutputMgr->items))
        ports << g_pDataMatrixOutputMgr->getOutput(cell)->outputPort;
    return ports;
}

} // namespace

// Each test runs against its own program folder and a fresh project file made in init, while the
// managers created once in initTestCase are shared, so cleanup must empty them. A test drives
// either a bare CMainView (m_view) or the whole main window (m_widget).
class TestOutMatrixTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveWritesZoomRowFirst();
    void saveReportsProgress();
    void failedSaveKeepsPreviousRows();
    void saveAndLoadEveryColumn();
    void load_data();
    void load();
    void unconvertibleTextsGiveDefaults();
    void textsComeBackAsStored_data();
    void textsComeBackAsStored();
    void loginBuildsCells_data();
    void loginBuildsCells();
    void portReportsSkipTheZoomRow();

    void projectSaveAndOpenThroughTheWindow();
    void loadedZoomMovesTheSlider();
    void resolutionReplyReachesTheTable();

private:
    // Output cells 1..count as a port scan makes them.
    void scan(int count);
    void freshView();
    void buildWindow();

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<CMainView> m_view;
    std::unique_ptr<Widget> m_widget;
};

void TestOutMatrixTable::initTestCase()
{
    // Runs once for the whole run: the resource data and the global managers stay alive across all
    // tests.
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

void TestOutMatrixTable::init()
{
    // A new folder per test keeps table contents from one test out of the next; the globals are
    // pointed at it before anything reads them.
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    g_strProjectFile = m_folder->projectFolder() + QStringLiteral("outputs.qxw");
    // The previous test's status object is replaced rather than reused.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    g_pProjectModified->clear();
    // The file must exist before a view is built, because building the scene already reads the
    // output rows (see loginBuildsCells).
    makeProject(g_strProjectFile);
}

void TestOutMatrixTable::cleanup()
{
    // Cells are taken out while their scene still exists, so the shared output manager no longer
    // lists items of a destroyed scene; the same is done for the window's scene below.
    if (m_view && m_view->getScene())
        m_view->getScene()->removeAllOutputItems();
    m_view.reset();
    if (m_widget) {
        if (CSceneMatrix *scene = m_widget->getMainView()->getScene())
            scene->removeAllOutputItems();
        // The global is cleared before the window is destroyed, so it never points at a deleted
        // widget.
        g_pWidget = nullptr;
        m_widget.reset();
    }
    g_pUsablePortMgr->clear();   // frees the scanned records
    // The folder goes last, after every object that may still use the project file.
    m_folder.reset();
}

// Builds a new view whose initScene loads the cells from the current project file. The old view's
// cells are removed first because the output manager is shared.
void TestOutMatrixTable::freshView()
{
    if (m_view && m_view->getScene())
        m_view->getScene()->removeAllOutputItems();
    m_view = std::make_unique<CMainView>();
    m_view->initScene();
}

// Mimics a port scan. Records are registered only for ports that have none, so a second scan in
// one test keeps records already edited, and the cells are then rebuilt for ports 1..count.
void TestOutMatrixTable::scan(int count)
{
    CSceneMatrix *scene = m_view->getScene();
    QList<int> ports;
    for (int port = 1; port <= count; ++port) {
        ports.append(port);
        if (!g_pUsablePortMgr->getOutputPort(port))
            g_pUsablePortMgr->setOutputPort(port, new CDataMatrixOutput);
    }
    scene->removeAllOutputItems();
    scene->createOutputItems(ports);
}

// The window is made the global one before its scene is built; cleanup clears the global before
// deleting the window.
void TestOutMatrixTable::buildWindow()
{
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
    m_widget->getMainView()->initScene();
}

// Five scanned cells plus the zoom row give six rows, with the zoom row first by com_ID. An
// untouched cell keeps the default colours #c7ddeb and #ebf5fb, a name with apostrophes must come
// back verbatim, and 45.123456 is stored as 45.1235, six significant digits.
void TestOutMatrixTable::saveWritesZoomRowFirst()
{
    freshView();
    scan(5);
    g_pDataMatrixOutputMgr->getOutputByPort(2)->temperature = 45.123456f;
    g_pDataMatrixOutputMgr->getOutputByPort(3)->name = QStringLiteral("O'Brien's wall");
    m_view->m_nZoomValue = 212;
    CDlgSavePjtProgress dialog;
    QVERIFY(m_view->getScene()->saveAllToDB(&dialog));

    const QString file = g_strProjectFile;
    // 6 = one zoom row + five output rows.
    QCOMPARE(sqlite3Text(file, "select count(*) from COutMatrix;"), QStringLiteral("6"));
    QCOMPARE(sqlite3Text(file, "select com_PortIn,com_PortOut,com_Name is null,com_CardType is null "
                               "from COutMatrix order by com_ID limit 1;"),
             QStringLiteral("-1|212|1|1"));
    QCOMPARE(sqlite3Text(file, "select group_concat(com_PortOut) from COutMatrix where com_PortIn >= 0;"),
             QStringLiteral("1,2,3,4,5"));
    QCOMPARE(sqlite3Text(file, "select com_CurColor,com_PreColor from COutMatrix where com_PortOut = 1 "
                               "and com_PortIn = 0;"),
             QStringLiteral("#c7ddeb|#ebf5fb"));
    QCOMPARE(sqlite3Text(file, "select com_Temperature from COutMatrix where com_PortOut = 2 and com_PortIn = 0;"),
             QStringLiteral("45.1235"));
    QCOMPARE(sqlite3Text(file, "select com_Name from COutMatrix where com_PortOut = 3 and com_PortIn = 0;"),
             QStringLiteral("O'Brien's wall"));
}

// The range is sent once with the number of cells, and the value once before the first cell and
// once after each: with three cells that is 0, 1, 2, 3.
void TestOutMatrixTable::saveReportsProgress()
{
    freshView();
    scan(3);
    CDlgSavePjtProgress dialog;
    QSignalSpy range(&dialog, &CDlgSavePjtProgress::si_OneProgressRange);
    QSignalSpy values(&dialog, &CDlgSavePjtProgress::si_OneProgressValue);
    QVERIFY(m_view->getScene()->saveAllToDB(&dialog));
    QCOMPARE(range.count(), 1);
    QCOMPARE(range.first().first().toInt(), 3);
    QList<int> seen;
    for (const QList<QVariant> &args : qAsConst(values))
        seen << args.first().toInt();
    QCOMPARE(seen, QList<int>({0, 1, 2, 3}));

    // Without a dialog nothing is written.
    QVERIFY(sqlite3(g_strProjectFile, "delete from COutMatrix;").ok);
    QVERIFY(!m_view->getScene()->saveAllToDB(nullptr));
    QCOMPARE(sqlite3Text(g_strProjectFile, "select count(*) from COutMatrix;"), QStringLiteral("0"));
}

// The delete and the inserts are one transaction: a refused insert leaves
// the previous rows in the file.
void TestOutMatrixTable::failedSaveKeepsPreviousRows()
{
    // Trace: the file holds the zoom row 150 and output 9, and the trigger aborts only the insert
    // for output port 3. The save returns false and group_concat shows just -1:150 and 0:9, so
    // ports 1 and 2, inserted before port 3, are gone as well.
    freshView();
    QVERIFY(sqlite3(g_strProjectFile, zoomRow(150) + outputRow(9, "5") +
                                          "CREATE TRIGGER refuse BEFORE INSERT ON COutMatrix "
                                          "WHEN NEW.com_PortOut = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                .ok);
    scan(4);
    CDlgSavePjtProgress dialog;
    QVERIFY(!m_view->getScene()->saveAllToDB(&dialog));
    QCOMPARE(sqlite3Text(g_strProjectFile, "select group_concat(com_PortIn||':'||com_PortOut) from COutMatrix;"),
             QStringLiteral("-1:150,0:9"));
}

// Every stored field of port 2 is set away from its default, saved, and read back by a fresh view,
// so a column missed by either the save or the load shows as a mismatch.
void TestOutMatrixTable::saveAndLoadEveryColumn()
{
    freshView();
    scan(2);
    CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(2);
    output->inputPort = 7;
    output->previewInputPort = 4;
    output->name = QStringLiteral("Lobby's screen");
    output->currentColor = QColor(1, 2, 3);
    output->previewColor = QColor(250, 251, 252);
    QFont font(QStringLiteral("DejaVu Sans"), 15, QFont::Bold, true);
    output->textFormat->setFont(font);
    output->cardType = 50;
    output->resolution = QStringLiteral("1280x720");
    output->temperature = 45.5f;
    output->mcuVersion = QStringLiteral("M1.2");
    output->fpgaVersion = QStringLiteral("F3.4");
    output->bright = 11;
    output->contrast = 22;
    output->saturation = 33;
    output->sharp = 44;
    output->red = 200;
    output->green = 100;
    output->blue = 50;
    output->audioState = 2;
    CDlgSavePjtProgress dialog;
    QVERIFY(m_view->getScene()->saveAllToDB(&dialog));

    // The new view's login already built cells from the file; removing them leaves only what
    // loadFromDB itself creates.
    freshView();
    m_view->getScene()->removeAllOutputItems();
    QVERIFY(m_view->getScene()->loadFromDB(g_strProjectFile));
    QCOMPARE(cellPorts(), QList<int>({1, 2}));
    const CDataMatrixOutput *read = g_pDataMatrixOutputMgr->getOutputByPort(2);
    QCOMPARE(read->inputPort, 7);
    QCOMPARE(read->previewInputPort, 4);
    QCOMPARE(read->name, QStringLiteral("Lobby's screen"));
    QCOMPARE(read->currentColor, QColor(1, 2, 3));
    QCOMPARE(read->previewColor, QColor(250, 251, 252));
    // The loaded font is checked both in the record's font field and in its text format.
    QCOMPARE(read->font.toString(), font.toString());
    QCOMPARE(read->textFormat->font().toString(), font.toString());
    QCOMPARE(read->cardType, 50);
    QCOMPARE(read->resolution, QStringLiteral("1280x720"));
    QCOMPARE(read->temperature, 45.5f);
    QCOMPARE(read->mcuVersion, QStringLiteral("M1.2"));
    QCOMPARE(read->fpgaVersion, QStringLiteral("F3.4"));
    QCOMPARE(QList<int>({read->bright, read->contrast, read->saturation, read->sharp}),
             QList<int>({11, 22, 33, 44}));
    QCOMPARE(QList<int>({read->red, read->green, read->blue}), QList<int>({200, 100, 50}));
    // The table keeps no audio state: a loaded output has audio on.
    QCOMPARE(read->audioState, 1);
    // Laid out as the grid places two cells.
    QCOMPARE(g_pDataMatrixOutputMgr->getItemByPort(2)->pos(), QPointF(245, 0));
}

// In these rows loadFromDB returns true exactly when an output row is kept. Rows with card types
// 51 and 67 are dropped, while 50 and NULL are kept. The last zoom row read wins, and with no zoom
// row the view keeps 150. A stored zoom is clamped: 100000 becomes 600 and -4 becomes 10.
void TestOutMatrixTable::load_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<int>("zoom");
    QTest::newRow("a lone zoom row") << zoomRow(212) << false << QList<int>() << 212;
    QTest::newRow("splice cards skipped, 50 and NULL read")
        << zoomRow(160) + outputRow(1, "51") + outputRow(2, "50") + outputRow(3, "NULL") + outputRow(4, "67")
        << true << QList<int>({2, 3}) << 160;
    QTest::newRow("the later zoom row decides") << zoomRow(100) + outputRow(5, "5") + zoomRow(250) << true
                                                << QList<int>({5}) << 250;
    QTest::newRow("no zoom row keeps the view's zoom") << outputRow(6, "5") << true << QList<int>({6}) << 150;
    QTest::newRow("a zoom above the wheel's end") << zoomRow(100000) << false << QList<int>() << 600;
    QTest::newRow("a zoom below the slider's start") << zoomRow(-4) << false << QList<int>() << 10;
    QTest::newRow("an empty table") << QString() << false << QList<int>() << 150;
}

void TestOutMatrixTable::load()
{
    QFETCH(QString, rows);
    QFETCH(bool, loaded);
    QFETCH(QList<int>, ports);
    QFETCH(int, zoom);
    freshView();
    // Clears the login cells so cellPorts shows only the loaded ones.
    m_view->getScene()->removeAllOutputItems();
    if (!rows.isEmpty())
        QVERIFY(sqlite3(g_strProjectFile, rows).ok);
    QCOMPARE(m_view->getScene()->loadFromDB(g_strProjectFile), loaded);
    QCOMPARE(cellPorts(), ports);
    QCOMPARE(m_view->m_nZoomValue, zoom);
    // The zoom must reach the view's transform, not only m_nZoomValue: the horizontal scale has to
    // equal scaleFactor().
    QCOMPARE(m_view->transform().m11(), m_view->scaleFactor());
}

// One hand-made row with no card type. An unparsable colour and a NULL preview colour both give an
// invalid QColor, an empty font text gives a default QFont, 'x' in com_Bright gives 0 and a NULL
// name a null QString. The row itself is still loaded, with input port 3.
void TestOutMatrixTable::unconvertibleTextsGiveDefaults()
{
    freshView();
    m_view->getScene()->removeAllOutputItems();
    QVERIFY(sqlite3(g_strProjectFile, "INSERT INTO COutMatrix (com_PortIn,com_PortOut,com_CurColor,com_Font,"
                                      "com_Bright,com_Name) VALUES (3,8,'not a colour','','x',NULL);")
                .ok);
    QVERIFY(m_view->getScene()->loadFromDB(g_strProjectFile));
    const CDataMatrixOutput *read = g_pDataMatrixOutputMgr->getOutputByPort(8);
    QVERIFY(read);
    QVERIFY(!read->currentColor.isValid());
    QVERIFY(!read->previewColor.isValid());
    QCOMPARE(read->font, QFont());
    QCOMPARE(read->bright, 0);
    QCOMPARE(read->name, QString());
    QCOMPARE(read->inputPort, 3);
}

void TestOutMatrixTable::textsComeBackAsStored_data()
{
    // SQL literals of the name column and of the other text columns.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("texts");
    // Each value is pasted into the SQL as is, so the apostrophe rows double it to keep one
    // literal.
    QTest::newRow("NULL stays NULL") << "NULL" << "NULL";
    QTest::newRow("empty stays empty") << "''" << "''";
    QTest::newRow("accents") << "'Ausgang ü'" << "'é'";
    QTest::newRow("Chinese") << "'输出七'" << "'宋体'";
    QTest::newRow("apostrophe") << "'Lobby''s screen'" << "'x''y'";
}

// Rows read and written back hold what they held, text for text: the load
// reads texts as their bytes, and a NULL must not come back as an empty text
// or an empty text as NULL.
void TestOutMatrixTable::textsComeBackAsStored()
{
    QFETCH(QString, name);
    QFETCH(QString, texts);
    freshView();
    m_view->getScene()->removeAllOutputItems();
    // Row 1 puts the texts into com_Resolution, com_MCUVersion and com_FPGAVersion; row 2 leaves
    // those NULL in every case, so each case also checks NULL beside a non-NULL name.
    QVERIFY(sqlite3(g_strProjectFile,
                    QStringLiteral("INSERT INTO COutMatrix (com_PortIn,com_PortOut,com_Name,com_CurColor,"
                                   "com_PreColor,com_Resolution,com_MCUVersion,com_FPGAVersion) "
                                   "VALUES (0,%1,%2,'#102030','#405060',%3,%3,%3);")
                        .arg(QString::number(1), name, texts)
                        + QStringLiteral("INSERT INTO COutMatrix (com_PortIn,com_PortOut,com_Name,com_CurColor,"
                                         "com_PreColor) VALUES (0,2,%1,'#102030','#405060');")
                              .arg(name))
                .ok);
    // quote() prints NULL as NULL and an empty text as '', so the query tells them apart; the zoom
    // row is left out.
    const QString query = QStringLiteral(
        "SELECT com_PortOut,quote(com_Name),quote(com_Resolution),quote(com_MCUVersion),"
        "quote(com_FPGAVersion) FROM COutMatrix WHERE com_PortIn <> -1 ORDER BY com_PortOut;");
    // The values are captured before the load and compared after the save, so a change made
    // anywhere in the round trip shows.
    const QString stored = sqlite3(g_strProjectFile, query).output;
    QVERIFY(m_view->getScene()->loadFromDB(g_strProjectFile));
    QCOMPARE(cellPorts(), QList<int>({1, 2}));
    CDlgSavePjtProgress dialog;
    QVERIFY(m_view->getScene()->saveAllToDB(&dialog));
    QCOMPARE(sqlite3(g_strProjectFile, query).output, stored);
}

void TestOutMatrixTable::loginBuildsCells_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QPointF>("lastPos");
    // With no output rows the login builds 16 default cells. The last, index 15, sits at
    // (735,417): column 3 and row 3 with a step of 245 by 139.
    QTest::newRow("no outputs: 4 x 4 default cells") << QString() << 16 << QPointF(735, 417);
    QTest::newRow("only the zoom row: default cells") << zoomRow(170) << 16 << QPointF(735, 417);
    // With five stored outputs the fifth cell lands at (245,139), column 1 of row 1, which fits
    // three cells to a row.
    QTest::newRow("stored outputs in their grid")
        << zoomRow(170) + outputRow(1, "5") + outputRow(2, "5") + outputRow(3, "5") + outputRow(4, "5")
               + outputRow(5, "5")
        << 5 << QPointF(245, 139);
}

void TestOutMatrixTable::loginBuildsCells()
{
    QFETCH(QString, rows);
    QFETCH(int, cells);
    QFETCH(QPointF, lastPos);
    if (!rows.isEmpty())
        QVERIFY(sqlite3(g_strProjectFile, rows).ok);
    freshView();
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), cells);
    QCOMPARE(g_pDataMatrixOutputMgr->items.last()->pos(), lastPos);
    // The view shows the scene that getScene() returns.
    QCOMPARE(m_view->scene(), m_view->getScene());
    // Nothing is written at login.
    QCOMPARE(sqlite3Text(g_strProjectFile, "select count(*) from COutMatrix where com_PortIn <> -1;"),
             QString::number(cells == 16 ? 0 : cells));
}

// A port report names the rows of its port; the zoom row, whose com_PortOut
// holds the zoom, keeps its NULL columns.
void TestOutMatrixTable::portReportsSkipTheZoomRow()
{
    // The zoom row holds 212 in com_PortOut and an output also has port 212, so a report keyed on
    // com_PortOut alone would also hit the zoom row.
    QVERIFY(sqlite3(g_strProjectFile, zoomRow(212) + outputRow(212, "5") + outputRow(7, "5")).ok);
    COutMatrixPortValues writer;
    writer.queueResolution(212, QStringLiteral("3840x2160"));
    writer.queueTemperature(200, 215, 51.25f);
    writer.queueResolution(0, QStringLiteral("ignored"));
    // Queued reports are held, not written at once.
    QVERIFY(writer.hasPending());
    // Written together after the gathering time.
    QTRY_VERIFY_WITH_TIMEOUT(!writer.hasPending(), 2000);
    // Only the 0|212 row takes 3840x2160 and 51.25. The port-0 report changes no row, and port 7
    // keeps its template values.
    QCOMPARE(sqlite3Text(g_strProjectFile,
                         "select com_PortIn,com_PortOut,ifnull(com_Resolution,'null'),ifnull(com_Temperature,'null') "
                         "from COutMatrix order by com_ID;"),
             QStringLiteral("-1|212|null|null\n0|212|3840x2160|51.25\n0|7|1920x1080|20.0"));
}

// ---- Through the main window ---------------------------------------------

void TestOutMatrixTable::projectSaveAndOpenThroughTheWindow()
{
    // A window built on an empty project shows 16 default cells. With the outputs flag set, the
    // save writes them all plus the zoom row, 17 rows, and sets the outputs flag in saved.
    buildWindow();
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), 16);
    g_pDataMatrixOutputMgr->getOutputByPort(4)->name = QStringLiteral("Stage");
    m_widget->getMainView()->m_nZoomValue = 180;
    g_pProjectModified->clear();
    g_pProjectModified->outputsModified = true;
    CProjectModified saved;
    QVERIFY(m_widget->saveProject(&saved));
    QVERIFY(saved.outputsModified);
    QCOMPARE(sqlite3Text(g_strProjectFile, "select count(*) from COutMatrix;"), QStringLiteral("17"));
    QCOMPARE(sqlite3Text(g_strProjectFile, "select com_Name from COutMatrix where com_PortOut = 4 and com_PortIn = 0;"),
             QStringLiteral("Stage"));

    // Another project's outputs replace the cells on open.
    const QString other = m_folder->projectFolder() + QStringLiteral("other.qxw");
    makeProject(other);
    QVERIFY(sqlite3(other, zoomRow(230) + outputRow(21, "5", 3) + outputRow(22, "5")).ok);
    // Opening replaces the cells with the other file's ports 21 and 22, reads the input port 3
    // passed to outputRow, takes zoom 230 and clears the outputs flag.
    QVERIFY(m_widget->openProjectFile(other));
    QCOMPARE(cellPorts(), QList<int>({21, 22}));
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(21)->inputPort, 3);
    QCOMPARE(m_widget->getMainView()->m_nZoomValue, 230);
    QVERIFY(!g_pProjectModified->outputsModified);
}

void TestOutMatrixTable::loadedZoomMovesTheSlider()
{
    // The zoom row is written before the window exists, so the value reaches the slider while the
    // window is built.
    QVERIFY(sqlite3(g_strProjectFile, zoomRow(212)).ok);
    buildWindow();
    auto *slider = m_widget->findChild<QSlider *>(QStringLiteral("scaleSlider"));
    QVERIFY(slider);
    QCOMPARE(slider->value(), 212);
    QCOMPARE(m_widget->getMainView()->m_nZoomValue, 212);
    // Only the zoom row: the default cells.
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), 16);
}

void TestOutMatrixTable::resolutionReplyReachesTheTable()
{
    QVERIFY(sqlite3(g_strProjectFile, zoomRow(150) + outputRow(3, "5") + outputRow(4, "5")).ok);
    buildWindow();
    // The resolution report is applied to the record at once, since the next comparison runs
    // without waiting. The table is written later, hence the polling compare of up to 3 s. Port
    // 3's row gets 1024x768 and port 4's row the temperature 38.5.
    emit CCodecNotifier::instance()->si_updateInAndOutResolution(3, 2, 5, QStringLiteral("1024x768"));
    emit CCodecNotifier::instance()->si_updateOutputTemperature(4, 4, 38.5f);
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(3)->resolution, QStringLiteral("1024x768"));
    QTRY_COMPARE_WITH_TIMEOUT(sqlite3Text(g_strProjectFile, "select group_concat(com_Resolution||'/'||com_Temperature) "
                                                            "from COutMatrix where com_PortIn <> -1;"),
                              QStringLiteral("1024x768/20.0,1920x1080/38.5"), 3000);
}

// QTEST_MAIN creates the application object and runs the slots in declaration order; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestOutMatrixTable)
#include "tst_outmatrixtable.moc"
