// The splice plans in the project file, read back with sqlite3: a capture of
// a wall and the rows it writes, the loads at start-up and on project open
// (header row against window rows, name rows without wall), the order of a
// wall's plans after a capture again, and the name rows of a project save,
// all or nothing.

#include "helper_jointplans.h"
#include "helper_projectfiles.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplan.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/csceneopenwindow.h"

#include "sqlite3tool.h"

#include <QAbstractButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Gives one line per plan row in insertion order, with fields split by '|' and NULL input, level
// and zoom printed as '-'. Top comes before left, so a window at x 30.5, y 12.25 reads
// "12.25|30.5".
const QString kPlanRows = QStringLiteral(
    "SELECT cpjow_PlanJointName, cpjow_SceneID, cpjow_wID, ifnull(cpjow_InputID,'-'), ifnull(cpjow_Level,'-'), "
    "cpjow_fTop, cpjow_fLeft, cpjow_fWidth, cpjow_fHeight, ifnull(cpjow_Zoom,'-') "
    "FROM CPlanJointOpenWindow ORDER BY cpjow_ID");
// Gives one line per name row in insertion order: plan name, wall name and wall index, then the
// description and the selection, with NULL shown as '-'.
const QString kNameRows = QStringLiteral(
    "SELECT cpjn_PlanJointName, cpjn_SceneName, cpjn_SceneIndex, ifnull(cpjn_PlanDescribe,'-'), "
    "ifnull(cpjn_PlanSelect,'-') FROM CPlanJointName ORDER BY cpjn_ID");

// The plan rows of a project as the program writes them: "P" on wall 2 with
// its header row between its two window rows (the loader must tell them by
// window ID, not by place), "Q" on wall 2 without header row, "P" on wall 5.
const char *const kStoredPlans =
    "INSERT INTO CPlanJointName (cpjn_PlanJointName, cpjn_SceneName, cpjn_SceneIndex, cpjn_PlanDescribe, "
    "cpjn_PlanSelect, cpjn_PlanDelayTime) VALUES ('P','Left',2,'first',1,7),('Q','Right',2,NULL,NULL,NULL),"
    "('P','Fifth',5,'other',0,3);"
    "INSERT INTO CPlanJointOpenWindow (cpjow_PlanJointName, cpjow_SceneID, cpjow_wID, cpjow_InputID, "
    "cpjow_Level, cpjow_fTop, cpjow_fLeft, cpjow_fWidth, cpjow_fHeight, cpjow_Zoom) VALUES "
    "('P',2,7,11,2,40.5,10.25,80,45,NULL),"
    "('P',2,0,NULL,NULL,3,4,1920,1080,150),"
    "('P',2,8,12,1,0,0,160,90,NULL),"
    "('Q',2,3,5,1,1,2,3,4,NULL),"
    "('P',5,0,NULL,NULL,1,1,1280,720,145);"
    "UPDATE CScreenParameters SET SP_MarginPix = 6 WHERE SP_ScreenWallNum = 2;";

QString windowText(const WallWindowRecord &w)
{
    return QStringLiteral("%1,%2,%3 %4,%5 %6x%7")
        .arg(w.nWindowId)
        .arg(w.nInputPort)
        .arg(w.nLayer)
        .arg(w.dX)
        .arg(w.dY)
        .arg(w.dWidth)
        .arg(w.dHeight);
}

} // namespace

class TestJointPlanStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captureWritesHeaderWindowAndNameRows();
    void captureWithoutWallManagerFails();
    void loadTellsHeaderFromWindows_data();
    void loadTellsHeaderFromWindows();
    void walllessNameRowsLoadOnEveryWall();
    void openReplacesPlansAndItems();
    void captureAgainMovesNameToTheEnd();
    void saveWritesNameRowsInWallOrder();
    void saveOfAWallWithoutNameKeepsItsPlans();
    void failedSaveKeepsRowsAndFlag();

private:
    Widget &widget() const { return m_f->widget(); }
    CTreeWidgetJointPlan *tree() const { return m_f->tree(); }
    CSceneOpenWindow *scene(int wall) const { return m_f->scene(wall); }
    void setWallName(int wall, const QString &name) { m_f->setWallName(wall, name); }
    void prepareWall(int wall, int rows, int columns) { m_f->prepareWall(wall, rows, columns); }
    void openWindow(int wall, const QString &record) { m_f->openWindow(wall, record); }
    bool saveNew(const QString &name) { return m_f->saveNew(name); }
    QStringList treeTexts(bool visibleOnly) const { return m_f->treeTexts(visibleOnly); }
    void rebuildWindow() { m_f->rebuildWindow(); }

    std::unique_ptr<JointPlanFixture> m_f;
    QString m_project;
};

void TestJointPlanStore::init()
{
    // Each case gets its own fixture and project file; m_project keeps that file's path for the
    // sqlite3 reads.
    m_f = std::make_unique<JointPlanFixture>();
    QVERIFY(m_f->ok);
    m_project = m_f->project;
}

void TestJointPlanStore::cleanup()
{
    m_f.reset();
}

void TestJointPlanStore::captureWritesHeaderWindowAndNameRows()
{
    prepareWall(4, 2, 5);
    setWallName(4, QStringLiteral("Hall"));
    // The zoom of wall 4's scene is the value the header row stores in cpjow_Zoom (120).
    scene(4)->m_nZoom = 120;
    // window ID, input, layer, x, y, width, height, no live video, locked
    openWindow(4, QStringLiteral("2,9,1,30.5,12.25,64,36,1,0"));

    QVERIFY(saveNew(QStringLiteral("Plan A")));

    // Two rows are written: first the header, with window ID 0, no input or level, and the zoom;
    // then the window, with no zoom.
    QCOMPARE(sqlite3Text(m_project, kPlanRows),
             QStringLiteral("Plan A|4|0|-|-|2.0|5.0|1280.0|720.0|120\n"
                            "Plan A|4|2|9|1|12.25|30.5|64.0|36.0|-"));
    // The name row takes the wall name set above and index 4; its description is NULL and its
    // selection is 0.
    QCOMPARE(sqlite3Text(m_project, kNameRows), QStringLiteral("Plan A|Hall|4|-|0"));
    // The plan in memory is a copy: the live window may go.
    const CPlanJoint *plan = wallPlans(4)->getPlan(QStringLiteral("Plan A"));
    QVERIFY(plan);
    QCOMPARE(plan->wallName, QStringLiteral("Hall"));
    g_pItemOpenWindowTotalMgr->removeWallWindows(4);
    QCOMPARE(copiesOf(plan).size(), 1);
    // The copy keeps every field of the record opened above, even though the wall's windows were
    // removed.
    QCOMPARE(windowText(copiesOf(plan).first()), QStringLiteral("2,9,1 30.5,12.25 64x36"));
    QCOMPARE(treeTexts(true), QStringList{QStringLiteral("Plan A")});
}

void TestJointPlanStore::captureWithoutWallManagerFails()
{
    prepareWall(3, 1, 1);
    // An empty name is refused before any item is added.
    QVERIFY(!tree()->buildNewPlan(QString()));
    QCOMPARE(tree()->topLevelItemCount(), 0);
    // The wall's live manager gone: the item stays, nothing is captured.
    delete g_pItemOpenWindowTotalMgr->setMgr(3, nullptr);
    QVERIFY(!tree()->buildNewPlan(QStringLiteral("X")));
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QVERIFY(!wallPlans(3)->getPlan(QStringLiteral("X")));
    // The failed capture wrote no window rows to the file either.
    QCOMPARE(sqlite3Text(m_project, QStringLiteral("SELECT COUNT(*) FROM CPlanJointOpenWindow")), QStringLiteral("0"));
}

void TestJointPlanStore::loadTellsHeaderFromWindows_data()
{
    QTest::addColumn<bool>("projectOpen");
    QTest::newRow("start-up") << false;
    QTest::newRow("project open") << true;
}

void TestJointPlanStore::loadTellsHeaderFromWindows()
{
    QFETCH(bool, projectOpen);
    // Fills the file from outside the program, so the load below reads rows the program never
    // wrote.
    QVERIFY(sqlite3(m_project, QLatin1String(kStoredPlans)).ok);
    if (projectOpen) {
        CDlgOpenPjtProgress dialog;
        QSignalSpy range(&dialog, &CDlgOpenPjtProgress::si_OneProgressRange);
        QSignalSpy value(&dialog, &CDlgOpenPjtProgress::si_OneProgressValue);
        // The plans in memory are cleared first, so everything that follows comes only from the
        // file.
        tree()->clearPlans(&dialog);
        QVERIFY(tree()->loadFromDB(m_project, &dialog));
        // The dialog's last range and last value are both 10, so its progress ends full.
        QCOMPARE(range.last().first().toInt(), 10);
        QCOMPARE(value.last().first().toInt(), 10);
    } else {
        // The "start-up" row loads through rebuildWindow instead of through loadFromDB.
        rebuildWindow();
    }
    // The items are rebuilt from the loaded plans before the tree's texts are compared.
    tree()->rebuildItems();

    // The wall's name: its first name row's on project open, its last's at start-up.
    const QString wallName = projectOpen ? QStringLiteral("Left") : QStringLiteral("Right");
    const CPlanJoint *p = wallPlans(2)->getPlan(QStringLiteral("P"));
    QVERIFY(p);
    // The margin comes from SP_MarginPix (6, set in kStoredPlans). The resolution and zoom come
    // from the header row (1920, 1080, 150), and the description, selection and delay come from
    // the name row ('first', 1, 7).
    QCOMPARE(QStringList({QString::number(p->wall), QString::number(p->rows), QString::number(p->columns),
                          QString::number(p->resolutionWidth), QString::number(p->resolutionHeight),
                          QString::number(p->zoom), QString::number(p->margin), p->wallName, p->describe,
                          QString::number(p->selected), QString::number(p->delayTime)}),
             QStringList({"2", "3", "4", "1920", "1080", "150", "6", wallName, "first", "1", "7"}));
    QStringList windows;
    for (const WallWindowRecord &w : copiesOf(p))
        windows << windowText(w);
    // Only the two rows with a nonzero window ID become copies, in file order, even though the
    // header row sits between them.
    QCOMPARE(windows, QStringList({"7,11,2 10.25,40.5 80x45", "8,12,1 0,0 160x90"}));

    // No header row: the plan keeps wall 0 (never recalled) and its defaults.
    const CPlanJoint *q = wallPlans(2)->getPlan(QStringLiteral("Q"));
    QVERIFY(q);
    QCOMPARE(q->wall, 0);
    // The name row's NULL delay leaves the default of 5.
    QCOMPARE(q->delayTime, 5);
    QCOMPARE(copiesOf(q).size(), 1);
    // The same name on wall 5 is a plan of its own.
    const CPlanJoint *p5 = wallPlans(5)->getPlan(QStringLiteral("P"));
    QVERIFY(p5 && p5 != p);
    QCOMPARE(p5->wall, 5);
    // Wall 5's P has only a header row, so it gets a wall but no windows.
    QCOMPARE(copiesOf(p5).size(), 0);

    // Wall 2's names follow the order of the name rows, while the manager's list keeps one entry
    // per name row, duplicates included.
    QCOMPARE(wallPlans(2)->names, QStringList({"P", "Q"}));
    QCOMPARE(g_pPlanMgr->jointPlanNames, QStringList({"P", "Q", "P"}));
    // wallNames is indexed from 0 for wall 1; wall 1, which has no name row, keeps "Wall1".
    QCOMPARE(g_pPlanMgr->wallNames.at(1), wallName);
    QCOMPARE(g_pPlanMgr->wallNames.at(0), QStringLiteral("Wall1"));
    // A load of well-formed rows leaves the project unmodified, unlike the load in
    // walllessNameRowsLoadOnEveryWall.
    QVERIFY(!g_pProjectModified->jointPlansModified);
    QCOMPARE(treeTexts(false), QStringList({"P", "Q", "P"}));
}

void TestJointPlanStore::walllessNameRowsLoadOnEveryWall()
{
    // Inserts three name rows without a wall index, the third with an empty name, plus a header
    // row for B on wall 3 only.
    QVERIFY(sqlite3(m_project, QStringLiteral("INSERT INTO CPlanJointName (cpjn_PlanJointName) VALUES ('A'),('B'),('');"
                                              "INSERT INTO CPlanJointOpenWindow (cpjow_PlanJointName, cpjow_SceneID, "
                                              "cpjow_wID, cpjow_fTop, cpjow_fLeft, cpjow_fWidth, cpjow_fHeight, "
                                              "cpjow_Zoom) VALUES ('B',3,0,2,2,1280,720,100);"))
                .ok);
    CDlgOpenPjtProgress dialog;
    tree()->clearPlans(&dialog);
    QVERIFY(tree()->loadFromDB(m_project, &dialog));
    for (int wall = 1; wall <= 5; ++wall) {
        QVERIFY(wallPlans(wall));
        // Each of walls 1 to 5 gets A and B; the empty name is loaded nowhere.
        QCOMPARE(wallPlans(wall)->names, QStringList({"A", "B"}));
    }
    QCOMPARE(wallPlans(3)->getPlan(QStringLiteral("B"))->wall, 3);
    // Only wall 3 has B's header row, so on the other walls B keeps wall 0.
    QCOMPARE(wallPlans(1)->getPlan(QStringLiteral("B"))->wall, 0);
    QCOMPARE(g_pPlanMgr->jointPlanNames, QStringList({"A", "B"}));
    // Unlike the load of kStoredPlans, this load marks the joint plans as modified.
    QVERIFY(g_pProjectModified->jointPlansModified);
}

void TestJointPlanStore::openReplacesPlansAndItems()
{
    prepareWall(1, 2, 2);
    openWindow(1, QStringLiteral("1,3,1,0,0,100,50,1,0"));
    QVERIFY(saveNew(QStringLiteral("Old")));
    QCOMPARE(treeTexts(false), QStringList{QStringLiteral("Old")});

    const QString other = m_f->dir->filePath(QStringLiteral("other.qxw"));
    // Builds a second project holding kStoredPlans, which is then opened in place of the fixture's
    // project.
    JointPlanFixture::makeProject(other);
    QVERIFY(sqlite3(other, QLatin1String(kStoredPlans)).ok);
    QVERIFY(widget().openProjectFile(other));

    // Wall 1 had only "Old"; after the open it has no plan list at all.
    QVERIFY(!wallPlans(1));
    QCOMPARE(treeTexts(false), QStringList({"P", "Q", "P"}));
    // The first item now belongs to wall 2, the wall of the first name row.
    QCOMPARE(widget().getJointPlanTree()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 2);
    QCOMPARE(wallPlans(2)->getPlan(QStringLiteral("P"))->zoom, 150);
}

void TestJointPlanStore::captureAgainMovesNameToTheEnd()
{
    prepareWall(1, 2, 2);
    openWindow(1, QStringLiteral("1,3,1,0,0,100,50,1,0"));
    for (const char *name : {"A", "B", "C"})
        QVERIFY(saveNew(QLatin1String(name)));
    const CPlanJoint *before = wallPlans(1)->getPlan(QStringLiteral("A"));
    openWindow(1, QStringLiteral("2,4,2,200,100,100,50,1,0"));

    // A is the first item. Capturing it again after a second window was opened rebuilds it from
    // both of the wall's windows.
    QTreeWidgetItem *itemA = tree()->topLevelItem(0);
    QVERIFY(tree()->rebuildPlan(itemA));
    // The recapture moves the name to the end in memory, while the tree keeps the item in place as
    // the same pointer.
    QCOMPARE(wallPlans(1)->names, QStringList({"B", "C", "A"}));
    QCOMPARE(treeTexts(true), QStringList({"A", "B", "C"}));
    QCOMPARE(tree()->topLevelItem(0), itemA);
    const CPlanJoint *after = wallPlans(1)->getPlan(QStringLiteral("A"));
    // The plan object is replaced, not updated in place.
    QVERIFY(after != before);
    QCOMPARE(copiesOf(after).size(), 2);

    // writePlanRows: the header and window rows, no name row.
    QVERIFY(runProjectTransaction(m_project, [&](QSqlQuery &query) { return tree()->writePlanRows(query, itemA); }));
    // There is still exactly one name row for A.
    QCOMPARE(sqlite3Text(m_project, QStringLiteral("SELECT COUNT(*) FROM CPlanJointName WHERE cpjn_PlanJointName='A'")),
             QStringLiteral("1"));
    // The result holds the first capture's header and window (0,1), then the new header and both
    // windows (0,1,2).
    QCOMPARE(sqlite3Text(m_project, QStringLiteral("SELECT group_concat(cpjow_wID) FROM CPlanJointOpenWindow "
                                                   "WHERE cpjow_PlanJointName='A'")),
             QStringLiteral("0,1,0,1,2"));
}

void TestJointPlanStore::saveWritesNameRowsInWallOrder()
{
    // Wall 2 is named before it is prepared, so X and Y take wall 2's name "Left".
    setWallName(2, QStringLiteral("Left"));
    prepareWall(2, 2, 2);
    openWindow(2, QStringLiteral("1,3,1,0,0,100,50,1,0"));
    for (const char *name : {"X", "Y"})
        QVERIFY(saveNew(QLatin1String(name)));
    prepareWall(1, 2, 2);
    openWindow(1, QStringLiteral("1,3,1,0,0,100,50,1,0"));
    QVERIFY(saveNew(QStringLiteral("Z")));
    // Reorders wall 2's names and edits X directly in memory, then marks the plans as modified so
    // that the save writes name rows.
    wallPlans(2)->names = QStringList({"Y", "X"});
    wallPlans(2)->getPlan(QStringLiteral("X"))->describe = QStringLiteral("in the hall");
    wallPlans(2)->getPlan(QStringLiteral("X"))->selected = true;
    g_pProjectModified->jointPlansModified = true;

    QVERIFY(widget().saveModifiedProject());
    // Name rows come wall by wall, starting with wall 1, and within a wall in the order of names:
    // Z, then Y before X. Wall 1, never named, is written as "Screen Wall1", and X carries its
    // description and selection 1.
    QCOMPARE(sqlite3Text(m_project, kNameRows),
             QStringLiteral("Z|Screen Wall1|1|-|0\nY|Left|2|-|0\nX|Left|2|in the hall|1"));
    // A successful save clears the modified flag.
    QVERIFY(!g_pProjectModified->jointPlansModified);
}

void TestJointPlanStore::saveOfAWallWithoutNameKeepsItsPlans()
{
    prepareWall(3, 1, 1);
    openWindow(3, QStringLiteral("1,3,1,0,0,100,50,1,0"));
    QVERIFY(saveNew(QStringLiteral("Kept")));
    // An empty wall name is written as "Wall3", so the name row still carries a wall name along
    // with index 3.
    setWallName(3, QString());
    g_pProjectModified->jointPlansModified = true;
    QVERIFY(widget().saveModifiedProject());
    QCOMPARE(sqlite3Text(m_project, kNameRows), QStringLiteral("Kept|Wall3|3|-|0"));

    // Loaded again, the plan is wall 3's.
    rebuildWindow();
    QVERIFY(wallPlans(3));
    QCOMPARE(wallPlans(3)->names, QStringList{QStringLiteral("Kept")});
}

void TestJointPlanStore::failedSaveKeepsRowsAndFlag()
{
    prepareWall(1, 2, 2);
    openWindow(1, QStringLiteral("1,3,1,0,0,100,50,1,0"));
    for (const char *name : {"A", "B"})
        QVERIFY(saveNew(QLatin1String(name)));
    const QString before = sqlite3Text(m_project, kNameRows);
    // B now comes before A, so B's name row is inserted before the trigger refuses A's.
    wallPlans(1)->names = QStringList({"B", "A"});
    g_pProjectModified->jointPlansModified = true;
    QVERIFY(sqlite3(m_project, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CPlanJointName "
                                              "WHEN NEW.cpjn_PlanJointName = 'A' BEGIN SELECT RAISE(ABORT, 'full'); END;"))
                .ok);

    MessageCatcher catcher;
    // The save reports failure and shows one Error message that names the splice plans.
    QVERIFY(!widget().saveModifiedProject());
    QTRY_COMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Error"));
    QVERIFY(catcher.lastText().contains(QStringLiteral("splice plans")));
    // The name rows are as they were before, B's included, so the name rows are written all or
    // nothing.
    QCOMPARE(sqlite3Text(m_project, kNameRows), before);
    // The flag stays set, so the plans are still due to be saved.
    QVERIFY(g_pProjectModified->jointPlansModified);
}

QTEST_MAIN(TestJointPlanStore)
#include "tst_jointplanstore.moc"
