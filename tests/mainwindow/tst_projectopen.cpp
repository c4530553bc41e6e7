// Opening a project and the loaders of start-up: the same-file warning, the
// refusal of files that are not readable projects (nothing changes), what an
// open takes over from the file (walls by number, caption, path), the Open
// dialog's start folder, and the default walls of a first start.

#include "helper_mainwindow.h"
#include "helper_projectfiles.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "mainwindow/clabelscoll.h"
#include "mainwindow/widget.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/csceneopenwindow.h"

#include "sqlite3tool.h"
#include "wallproject.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Rows x columns @ width*height +margin of walls 1 to 5 as the wall view shows them.
QStringList shownWalls(const Widget &w)
{
    QStringList walls;
    // Wall numbers run from 1 to kWallCount inclusive, matching getOpenWindowScene's numbering.
    for (int wall = 1; wall <= Widget::kWallCount; ++wall) {
        const CSceneOpenWindow *scene = w.getJointView()->getOpenWindowScene(wall);
        // For example, 2 rows, 3 columns, 800 by 600 and margin 4 read "2x3@800*600+4".
        walls << QStringLiteral("%1x%2@%3*%4+%5")
                     .arg(scene->m_nRow)
                     .arg(scene->m_nColumn)
                     .arg(scene->m_dScreenWidth)
                     .arg(scene->m_dScreenHeight)
                     .arg(scene->m_nMarginPix);
    }
    return walls;
}

} // namespace

// m_dir is one folder shared by the whole test case, so files from earlier tests stay in it.
// newProject removes a same-named file first, and init numbers the current project files.
class TestProjectOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingTheCurrentProjectWarns_data();
    void openingTheCurrentProjectWarns();
    void refusesWhatIsNotAProject_data();
    void refusesWhatIsNotAProject();
    void openTakesOverTheFile();
    void openKeepsAStoredCaption();
    void openDialogStartsAtTheLastFile();
    void firstStartWritesTheDefaultWalls();
    void openPlacesTheStoredWindows();

private:
    QString newProject(const QString &name, const QString &sql = QString());
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_current;
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestProjectOpen::initTestCase()
{
    // Checked once, since every test writes into this one folder.
    QVERIFY(m_dir.isValid());
}

QString TestProjectOpen::newProject(const QString &name, const QString &sql)
{
    // Unlike the other tests' helpers, the seed's result is ignored here, so a failing seed shows
    // up only in later comparisons.
    const QString file = path(name);
    // Removed first, so CDataBaseProject builds the schema from nothing instead of opening a
    // leftover from an earlier test in the shared folder.
    QFile::remove(file);
    {
        CDataBaseProject db(file);
        db.close();
    }
    if (!sql.isEmpty())
        sqlite3(file, sql);
    return file;
}

void TestProjectOpen::init()
{
    // The counter lives across tests and data rows, giving each its own current1.QXW, current2.QXW
    // and so on in the shared folder.
    static int count = 0;
    m_current = newProject(QStringLiteral("current%1.QXW").arg(++count));
    g_strProjectFile = m_current;
    m_fixture = std::make_unique<MainWindowFixture>();
    g_pProjectModified->clear();
}

void TestProjectOpen::cleanup()
{
    m_fixture.reset();
    // The shared folder is not removed here; it lasts until the test object is destroyed.
    g_pProjectModified->clear();
}

void TestProjectOpen::openingTheCurrentProjectWarns_data()
{
    QTest::addColumn<bool>("throughLink");
    // The refusal must hold both for the exact path and for a symbolic link that resolves to the
    // same file.
    QTest::newRow("the same path") << false;
    QTest::newRow("a symbolic link to it") << true;
}

void TestProjectOpen::openingTheCurrentProjectWarns()
{
    QFETCH(bool, throughLink);
    QString chosen = m_current;
    if (throughLink) {
        chosen = path(QStringLiteral("link.QXW"));
        // QFile::link does not replace an existing name, so any earlier link.QXW is removed first.
        QFile::remove(chosen);
        QVERIFY(QFile::link(m_current, chosen));
    }
    const QByteArray before = fileBytes(m_current);
    MessageCatcher catcher;
    QVERIFY(!m_fixture->widget().openProjectFile(chosen));
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Warning"));
    QVERIFY(catcher.lastText().contains(QStringLiteral("Have opened the project, please do not open again!")));
    QCOMPARE(g_strProjectFile, m_current);
    // A refused open writes no ProjectPath/Path entry, leaves the last open path empty and changes
    // no byte of the current file.
    QVERIFY(!m_fixture->folder().hasConfig(QStringLiteral("ProjectPath/Path")));
    QVERIFY(m_fixture->widget().lastOpenPath().isEmpty());
    QCOMPARE(fileBytes(m_current), before);
}

void TestProjectOpen::refusesWhatIsNotAProject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a text file named .QXW") << "text";
    QTest::newRow("a truncated project") << "truncated";
    QTest::newRow("a missing file") << "missing";
}

void TestProjectOpen::refusesWhatIsNotAProject()
{
    QFETCH(QString, kind);
    const QString file = path(QStringLiteral("refused.QXW"));
    QFile::remove(file);
    if (kind == QLatin1String("text")) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // Plain text under the project suffix, which is not an SQLite database.
        text.write("walls: 5\nwindows: none\n");
    } else if (kind == QLatin1String("truncated")) {
        // The 2000 input rows push the file over 8192 bytes. Halving it then leaves over 4096
        // bytes that begin like a database but lack the later pages.
        newProject(QStringLiteral("refused.QXW"),
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                                  "INSERT INTO CInputItem(cii_Port,cii_Name) SELECT i, 'Input' || i FROM n;"));
        QFile project(file);
        QVERIFY(project.size() > 8192);
        QVERIFY(project.resize(project.size() / 2));
    }
    // For the missing file, the existence check below also shows that the refused open did not
    // create it.
    const QByteArray before = fileBytes(file);
    // Loads the current project's caption, so the label has a known text to compare after the
    // refused open.
    m_fixture->widget().initTitleMarqueeFromDB();
    const QString caption = m_fixture->widget().findChild<CLabelScoll *>()->getText();
    // A pending wall change that the refused open must neither save nor discard.
    g_pProjectModified->wallsModified = true;

    MessageCatcher catcher;
    QVERIFY(!m_fixture->widget().openProjectFile(file));
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Error"));
    // The same Error and wording for all three kinds: the text file, the truncated database and
    // the absent file.
    QVERIFY(catcher.lastText().contains(QStringLiteral("not a readable project")));
    QCOMPARE(g_strProjectFile, m_current);
    QVERIFY(!m_fixture->folder().hasConfig(QStringLiteral("ProjectPath/Path")));
    QVERIFY(m_fixture->widget().lastOpenPath().isEmpty());
    QCOMPARE(fileBytes(file), before);
    // The file is left in place for the text and truncated rows and stays absent for the missing
    // row.
    QCOMPARE(QFileInfo::exists(file), kind != QLatin1String("missing"));
    // The loaded project stays as it was, changes and all.
    QVERIFY(g_pProjectModified->wallsModified);
    QCOMPARE(m_fixture->widget().findChild<CLabelScoll *>()->getText(), caption);
}

void TestProjectOpen::openTakesOverTheFile()
{
    // Wall 3's row comes first; wall 1 is stored in screen-power mode;
    // walls 2, 4 and 5 have no row.
    const QString other = newProject(
        QStringLiteral("other.QXW"),
        QStringLiteral("INSERT INTO CScreenParameters (SP_ScreenWallNum,SP_Row,SP_Column,SP_ResolutionWidth,"
                       "SP_ResolutionHeight,SP_IsOpenWindowModel,SP_MarginPix) VALUES "
                       "(3,1,6,1920,1080,1,7),(1,2,3,800,600,0,4),(9,8,8,640,480,1,0);"
                       "INSERT INTO CInputItem (cii_Port,cii_Name,cii_CardType) VALUES (4,'[4]Cam',1);"));
    // Raised before the open; the open must end with no flag raised at all.
    g_pProjectModified->inputsModified = true;
    g_pProjectModified->jointPlansModified = true;
    Widget &w = m_fixture->widget();
    const WallLayout before = w.wallLayout();

    MessageCatcher catcher;
    QVERIFY(w.openProjectFile(other));
    QCOMPARE(catcher.count(), 0);
    QCOMPARE(g_strProjectFile, other);
    // Success records the new path in the config, in the window's last open path and in
    // g_strProjectFile.
    QCOMPARE(m_fixture->folder().readConfig(QStringLiteral("ProjectPath/Path")).toString(), other);
    QCOMPARE(w.lastOpenPath(), other);
    QVERIFY(!g_pProjectModified->any());
    QCOMPARE(g_pAppStatus->currentView, 0);
    // The inputs of the file replace those of the previous project.
    QCOMPARE(g_pTreeWidgetSignalMgr->items.size(), 1);
    QCOMPARE(g_pTreeWidgetSignalMgr->getNameByPort(4), QStringLiteral("[4]Cam"));

    const WallLayout &walls = w.wallLayout();
    // Wall 1 takes its row (2, 3, 800, 600, margin 4) and wall 3 its row (1, 6, 1920, 1080, margin
    // 7), even though wall 3's row was stored first.
    QCOMPARE(walls.rows[0], 2);
    QCOMPARE(walls.columns[0], 3);
    QCOMPARE(walls.margins[0], 4);
    QCOMPARE(walls.rows[2], 1);
    QCOMPARE(walls.columns[2], 6);
    QCOMPARE(walls.margins[2], 7);
    // The walls without a row show 1280*720, the resolution the other wall listings in these tests
    // show for every unset wall.
    QCOMPARE(walls.resolutionTexts(),
             QStringList({"800*600", "1280*720", "1920*1080", "1280*720", "1280*720"}));
    // A wall without a row keeps its grid.
    QCOMPARE(walls.rows[1], before.rows[1]);
    QCOMPARE(walls.columns[4], before.columns[4]);
    // Here, stored SP_IsOpenWindowModel 0 for wall 1 gives display mode 2, and stored 1 for wall 3
    // gives mode 1.
    QCOMPARE(w.wallDisplayMode(1), 2);
    QCOMPARE(w.wallDisplayMode(3), 1);
    // Each wall without a row is expected as a square grid of its previous row count, with margin
    // 0. For example, if wall 2 had 3 rows, it reads "3x3@1280*720+0".
    QCOMPARE(shownWalls(w), QStringList({"2x3@800*600+4", QStringLiteral("%1x%1@1280*720+0").arg(before.rows[1]),
                                         "1x6@1920*1080+7", QStringLiteral("%1x%1@1280*720+0").arg(before.rows[3]),
                                         QStringLiteral("%1x%1@1280*720+0").arg(before.rows[4])}));

    // The file had no caption: it gets the default row and the caption shows it.
    QCOMPARE(sqlite3Text(other, QStringLiteral("SELECT ctm_Direct,ctm_Speed,ctm_FontColor,ctm_ShowTimeType,"
                                               "ctm_Text FROM CTitleMarquee")),
             QStringLiteral("0|30|#0000ff|1|   Bexlon   "));
    const CLabelScoll *label = w.findChild<CLabelScoll *>();
    QCOMPARE(label->getText(), QStringLiteral("   Bexlon   "));
    QVERIFY(label->isShowTime());
    // The label takes each field of the default row: direction 0, speed 30, text colour #0000ff,
    // and time shown, from ShowTimeType 1.
    QCOMPARE(label->getHorOrVer(), 0);
    QCOMPARE(label->getSpeed(), 30);
    QCOMPARE(label->getTextColor(), QColor(0, 0, 255));
    // The default gives a fully transparent background and a 16-point font.
    QCOMPARE(label->getBackgroundColor().alpha(), 0);
    QCOMPARE(label->getTextFormat()->font().pointSize(), 16);
}

void TestProjectOpen::openKeepsAStoredCaption()
{
    const QString other = newProject(
        QStringLiteral("caption.QXW"),
        QStringLiteral("INSERT INTO CTitleMarquee (ctm_Direct,ctm_Speed,ctm_Font,ctm_FontColor,"
                       "ctm_FontBackground,ctm_ShowTimeType,ctm_Text) VALUES "
                       "('2',75,'Sans Serif,20,-1,5,75,0,0,0,0,0','#ff0000','#00ff00',0,'Hall ''A''');"));
    Widget &w = m_fixture->widget();
    QVERIFY(w.openProjectFile(other));
    // Still one row, so an open that finds a caption adds no default row.
    QCOMPARE(sqlite3Text(other, QStringLiteral("SELECT COUNT(*) FROM CTitleMarquee")), QStringLiteral("1"));
    const CLabelScoll *label = w.findChild<CLabelScoll *>();
    QCOMPARE(label->getText(), QStringLiteral("Hall 'A'"));
    QVERIFY(!label->isShowTime());
    // The text '2' is read back as the number 2, and ShowTimeType 0 hides the time.
    QCOMPARE(label->getHorOrVer(), 2);
    QCOMPARE(label->getSpeed(), 75);
    QCOMPARE(label->getTextColor(), QColor(255, 0, 0));
    QCOMPARE(label->getBackgroundColor(), QColor(0, 255, 0));
    QCOMPARE(label->getTextFormat()->font().pointSize(), 20);
}

void TestProjectOpen::openDialogStartsAtTheLastFile()
{
    // The file sits in a subfolder, so the dialog's next start folder differs from the current
    // project's folder.
    QDir(m_dir.path()).mkpath(QStringLiteral("elsewhere"));
    const QString other = newProject(QStringLiteral("elsewhere/chosen.QXW"));
    Widget &w = m_fixture->widget();
    m_fixture->login(QStringLiteral("Administrators"));
    QAbstractButton *open = m_fixture->button(QStringLiteral("openProjectButton"));
    QVERIFY(open);
    // The button is checked as enabled after the Administrators login, since a click on a disabled
    // button does nothing.
    QVERIFY(open->isEnabled());

    answerFileDialog(other);
    open->click();
    QCOMPARE(g_strProjectFile, other);
    QCOMPARE(w.lastOpenPath(), other);

    // The next dialog starts in the folder of that file; cancelling changes nothing.
    QString folder;
    // An empty answer cancels the dialog, and the folder argument records where the dialog
    // started.
    answerFileDialog(QString(), &folder);
    open->click();
    QCOMPARE(folder, QFileInfo(other).absolutePath());
    QCOMPARE(g_strProjectFile, other);
}

void TestProjectOpen::firstStartWritesTheDefaultWalls()
{
    // The old window is destroyed first, so the new one is built over the zero-byte file alone.
    m_fixture.reset();
    const QString empty = path(QStringLiteral("empty.QXW"));
    QFile::remove(empty);
    {
        // A zero-byte file: no tables at all, as on a first start.
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    g_strProjectFile = empty;
    m_fixture = std::make_unique<MainWindowFixture>();
    // The first build writes five wall rows: 4x4, 3x3, 2x2, 2x2 and 1x1, each 1280*720 with margin
    // 0.
    QCOMPARE(sqlite3Text(empty, QStringLiteral("SELECT group_concat(SP_ScreenWallNum||':'||SP_Row||'x'||SP_Column"
                                               "||'@'||SP_ResolutionWidth||'*'||SP_ResolutionHeight||'+'||"
                                               "SP_MarginPix, ' ') FROM CScreenParameters")),
             QStringLiteral("1:4x4@1280*720+0 2:3x3@1280*720+0 3:2x2@1280*720+0 4:2x2@1280*720+0 "
                            "5:1x1@1280*720+0"));
    // This first run shows the preset walls; the next start reads the stored ones.
    const WallLayout &walls = m_fixture->widget().wallLayout();
    QCOMPARE(QList<int>(walls.rows.begin(), walls.rows.end()), QList<int>({5, 4, 3, 2, 1}));
    QCOMPARE(QList<int>(walls.columns.begin(), walls.columns.end()), QList<int>({5, 4, 3, 2, 1}));
    QCOMPARE(shownWalls(m_fixture->widget()),
             QStringList({"5x5@1280*720+0", "4x4@1280*720+0", "3x3@1280*720+0", "2x2@1280*720+0",
                          "1x1@1280*720+0"}));

    m_fixture->rebuild();
    const WallLayout &stored = m_fixture->widget().wallLayout();
    QCOMPARE(QList<int>(stored.rows.begin(), stored.rows.end()), QList<int>({4, 3, 2, 2, 1}));
    QCOMPARE(shownWalls(m_fixture->widget()),
             QStringList({"4x4@1280*720+0", "3x3@1280*720+0", "2x2@1280*720+0", "2x2@1280*720+0",
                          "1x1@1280*720+0"}));
    // Still five rows after the rebuild, so the second start reads the walls without writing them
    // again.
    QCOMPARE(sqlite3Text(empty, QStringLiteral("SELECT COUNT(*) FROM CScreenParameters")), QStringLiteral("5"));
}

void TestProjectOpen::openPlacesTheStoredWindows()
{
    WallProjectShape shape;
    shape.rows = 2;
    shape.columns = 3;
    // A 2 by 3 shape with margin 6; the expected six windows per wall matches 2 × 3.
    shape.margin = 6;
    const QString other = newProject(QStringLiteral("windows.QXW"), wallProjectSql(shape));
    QVERIFY(m_fixture->widget().openProjectFile(other));
    for (int wall = 1; wall <= Widget::kWallCount; ++wall) {
        const CItemOpenWindowMgr *mgr = g_pItemOpenWindowTotalMgr->getMgr(wall);
        QVERIFY(mgr);
        // Each of the five wall managers must exist and hold the windows from the file.
        QCOMPARE(mgr->m_listWindow.size(), 6);
    }
    // Only wall 1's view is compared: the stored shape and margin at the 1280*720 resolution.
    QCOMPARE(shownWalls(m_fixture->widget()).first(), QStringLiteral("2x3@1280*720+6"));
}

QTEST_MAIN(TestProjectOpen)
#include "tst_projectopen.moc"
