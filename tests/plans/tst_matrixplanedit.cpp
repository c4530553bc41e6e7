// Editing the matrix plans through the plan tree, with the rows read back by
// the sqlite3 program: a new plan from the live matrix (inputs by plan
// preview mode, picture values by card type, the user's right), overwrite,
// delete and rename in one transaction each (a refused statement changes
// nothing anywhere), the refusal while a poll runs, the poll table's rows,
// and copy and paste with the naming rule.

#include "helper_matrixplans.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cdlgprogress.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/csaveoutputgroupitemdata.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "matrix/cplancameratable.h"
#include "matrix/csaveoutputgroup.h"
#include "matrix/cscenematrix.h"
#include "modalanswerer.h"
#include "plans/cdlgpoll.h"
#include "plans/ctreewidgetplan.h"
#include "programfolder.h"
#include "sqlite3tool.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// The five tables of a stored plan "A" with a description, selection, cycle
// time, outputs 1 and 2, a group "Old" and a camera row; "B" beside it.
const QString kStoredPlans = QStringLiteral(
    "INSERT INTO CPlanOutMatrixName (cpomn_PlanName,cpomn_PlanDescribe,cpomn_PlanSelect,cpomn_PlanDelayTime) "
    "VALUES ('A','hall',1,8),('B',NULL,0,5);"
    "INSERT INTO CPlanOutMatrix (cpom_PlanName,cpom_PortIn,cpom_PlanPortIn,cpom_PortOut,cpom_Name,cpom_CardType,"
    "cpom_Bright) VALUES ('A',1,1,1,'a1',4,20),('A',1,1,2,'a2',4,21),('B',2,2,1,'b1',4,22);"
    "INSERT INTO CMatrixPlanGroupItem (cmpgi_PlanName,cmpgi_Name,cmpgi_CurColor,cmpgi_PreColor) "
    "VALUES ('A','Old','#111111','#222222'),('B','Old','#111111','#222222');"
    "INSERT INTO CMatrixPlanGroupItemData (cmpgid_PlanName,cmpgid_Name,cmpgid_OutPort) "
    "VALUES ('A','Old',1),('B','Old',2);"
    "INSERT INTO CPlanIPInputCard (cpii_PlanName,cpii_Channel,cpii_IP) VALUES ('A',6,'10.1.1.6'),('B',6,'10.2.2.6');");

// Tests that create, overwrite, delete, rename, copy and paste matrix plans by driving the plan
// tree's slots, then check both the in-memory plans and the rows that the sqlite3 tool reads back
// from the project file. Each test starts with init, which gives it a fresh program folder and
// application status. It then calls build, which creates the project database, applies any seed
// SQL, constructs the main widget and sets up outputs 1 and 2. cleanup undoes everything the test
// added and checks that no plan items outlive the widget. Modal dialogs are answered by
// ModalAnswerer objects, which a test arms before the call that opens them. refusal makes a
// trigger that aborts one kind of statement on one table, so a test can make that single step of
// an edit fail.
QString refusal(const QString &event, const QString &table)
{
    return QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
        .arg(event, table);
}

} // namespace

class TestMatrixPlanEdit : public QObject
{
    Q_OBJECT
private slots:
    // Runs once: loads the resources and creates the global managers that every test shares.
    void initTestCase();
    // Runs before each test, so that files, paths and status flags never carry over from one test
    // to the next.
    void init();
    void cleanup();

    // Data rows: whether plan preview mode is on, and the expected input and plan-input pair for
    // output 1.
    void newPlanCapturesTheMatrix_data();
    void newPlanCapturesTheMatrix();
    void newPlanWithRefusedNameRow();
    void newPlanNeedsTheRight_data();
    void newPlanNeedsTheRight();
    void overwriteTakesTheGlobalGroups_data();
    void overwriteTakesTheGlobalGroups();
    void overwriteOfAnEmptyPlanDoesNothing();
    void deleteRemovesEveryRow();
    void renameRenamesEveryRow();
    void refusedStatementChangesNothing_data();
    void refusedStatementChangesNothing();
    void refusedWhilePolling_data();
    void refusedWhilePolling();
    void pasteNames();
    void pastedPlanContent();

private:
    // Must be called at the start of each test; sql is seed data written into the file before the
    // widget loads it.
    void build(const QString &sql = QString());
    void login(const QString &type, const QString &rights = QString());
    // The plan item whose column-0 text is name, or null.
    QTreeWidgetItem *item(const QString &name) const;
    // Adds a global output group to g_pSaveOutputGroup and records it so cleanup can remove it.
    void addGlobalGroup(const QString &name, const QList<int> &members);
    CTreeWidgetPlan *tree() const { return m_widget->getMatrixPlanTree(); }
    CDlgPoll *poll() const { return m_widget->getPollDialog(); }
    // Saves the matrix as a new plan named name; the texts of the box that
    // follows, if any, go to told.
    void saveNewPlan(const QString &name, QString *told = nullptr);
    // Runs action and answers the one box it shows (its texts to told).
    void answerBox(const std::function<void()> &action, QString *told);

    // A throwaway program folder; resetting it in cleanup comes after the widget is gone.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Widget> m_widget;
    QString m_file;
    // Global group items made by addGlobalGroup, owned here until cleanup deletes them.
    QList<QTreeWidgetItem *> m_groupItems;
    // Input items added by a test, handed to removeInputItems in cleanup.
    QList<QTreeWidgetItem *> m_inputItems;
};

void TestMatrixPlanEdit::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

void TestMatrixPlanEdit::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    // Points the global paths into the throwaway folder, so the widget opens this test's project
    // file.
    g_strAppDir = m_folder->path();
    m_file = m_folder->projectFolder() + QStringLiteral("edit.qxw");
    g_strProjectFile = m_file;
    // A new CAppStatus per test, so a planPreviewMode set by one test does not leak into the next.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    g_pProjectModified->clear();
}

void TestMatrixPlanEdit::build(const QString &sql)
{
    {
        // Opening the project database and closing it again creates the file before sqlite3 writes
        // seed rows into it; the inner scope destroys the handle before the widget opens the file.
        CDataBaseProject db(m_file);
        QVERIFY(db.isOpen());
        db.close();
    }
    if (!sql.isEmpty())
        QVERIFY(sqlite3(m_file, sql).ok);
    // The widget is built after the seed SQL, so it loads any stored plans: after
    // build(kStoredPlans), item("A") finds the plan without further steps.
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
    m_widget->getMainView()->initScene();
    // Tests start as an administrator; newPlanNeedsTheRight logs in again with other users
    // afterwards.
    login(QStringLiteral("Administrators"));
    // The scene's 16 default outputs; output 1: a VGA card on input 3 with
    // input 7 staged; output 2: card 11.
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), 16);
    // Output 1 has input 3 live and input 7 staged, so the two preview modes store different
    // inputs; card type 4 makes its bright value count as a picture value.
    CDataMatrixOutput *one = g_pDataMatrixOutputMgr->getOutputByPort(1);
    one->inputPort = 3;
    one->previewInputPort = 7;
    one->cardType = 4;
    one->bright = 11;
    one->name = QStringLiteral("Lobby");
    // Output 2 has the same live and staged input, and card type 11, whose bright of 12 the saved
    // plans never take.
    CDataMatrixOutput *two = g_pDataMatrixOutputMgr->getOutputByPort(2);
    two->inputPort = 4;
    two->previewInputPort = 4;
    two->cardType = 11;
    two->bright = 12;
}

void TestMatrixPlanEdit::cleanup()
{
    // Output items leave the scene while the widget still exists.
    if (m_widget)
        m_widget->getMainView()->getScene()->removeAllOutputItems();
    for (QTreeWidgetItem *groupItem : qAsConst(m_groupItems)) {
        // Detaches the group data before deleting the item.
        g_pSaveOutputGroup->removeItemData(groupItem);
        delete groupItem;
    }
    m_groupItems.clear();
    g_pSaveOutputGroup->m_listGroupItem.clear();
    removeInputItems(m_inputItems);
    g_pWidget = nullptr;
    m_widget.reset();
    // Destroying the widget must also have emptied the plan manager's item list.
    QVERIFY(g_pPlanMgr->planItems.isEmpty());
    m_folder.reset();
}

void TestMatrixPlanEdit::login(const QString &type, const QString &rights)
{
    m_widget->setCurrentUser(7, QStringLiteral("operator"), type, rights.split(QLatin1Char(',')), {}, {});
}

QTreeWidgetItem *TestMatrixPlanEdit::item(const QString &name) const
{
    // Takes the first plan whose column-0 text matches, so when names are duplicated only the
    // first one is found.
    for (QTreeWidgetItem *planItem : qAsConst(g_pPlanMgr->planItems)) {
        if (planItem->text(0) == name)
            return planItem;
    }
    return nullptr;
}

void TestMatrixPlanEdit::addGlobalGroup(const QString &name, const QList<int> &members)
{
    auto *groupItem = new QTreeWidgetItem(QStringList(name));
    auto *data = new CSaveOutputGroupItemData;
    data->m_strName = name;
    data->m_listOutPort = members;
    data->m_colorCurrent = QColor(0, 128, 0);
    data->m_colorPreview = QColor(0, 0, 128);
    // The item and its data are registered together, which is how overwrites and new plans see a
    // global group.
    g_pSaveOutputGroup->setItemData(groupItem, data);
    g_pSaveOutputGroup->m_listGroupItem.append(groupItem);
    m_groupItems.append(groupItem);
}

void TestMatrixPlanEdit::saveNewPlan(const QString &name, QString *told)
{
    ModalAnswerer nameDialog;
    ModalAnswerer box;
    // The follow-up box is armed from inside the name-dialog callback, so it cannot answer the
    // name dialog itself; it waits up to 1500 ms because a successful save may show no box.
    nameDialog.answerWith([&](QWidget *dialog) {
        box.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")), 1500);
        ModalAnswerer::typeAndClick(QString(), name, QStringLiteral("Yes"))(dialog);
    });
    tree()->saveNewPlan();
    // The name dialog must appear; QVERIFY returns from this helper, but the caller carries on.
    QVERIFY(nameDialog.answered());
    // Waits until the box has been answered or its 1500 ms have run out, so told is empty when no
    // box came.
    QTRY_VERIFY(box.answered() || box.timedOut());
    if (told)
        *told = box.answered() ? box.seenText() : QString();
}

void TestMatrixPlanEdit::answerBox(const std::function<void()> &action, QString *told)
{
    ModalAnswerer box;
    // Armed before action, because the box opens while action runs.
    box.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")), 1500);
    action();
    QTRY_VERIFY(box.answered() || box.timedOut());
    *told = box.answered() ? box.seenText() : QString();
}

void TestMatrixPlanEdit::newPlanCapturesTheMatrix_data()
{
    QTest::addColumn<bool>("previewMode");
    QTest::addColumn<QString>("savedInputs");
    // With preview mode off, output 1's plan input is its current input 3; with it on, it is the
    // staged input 7.
    QTest::newRow("plan preview mode off: the current input") << false << "3|3";
    QTest::newRow("plan preview mode on: the staged input") << true << "3|7";
}

void TestMatrixPlanEdit::newPlanCapturesTheMatrix()
{
    QFETCH(bool, previewMode);
    QFETCH(QString, savedInputs);
    build();
    g_pAppStatus->planPreviewMode = previewMode;
    // An input item on channel 60 gives the new plan one camera row with that channel and address.
    m_inputItems << addInputItem(60, 16, QStringLiteral("10.0.0.6"));
    addGlobalGroup(QStringLiteral("Front"), {2, 1});
    QSignalSpy added(poll(), &CDlgPoll::si_AddTabWidgetRow);

    QString told;
    saveNewPlan(QStringLiteral("A"), &told);
    QCOMPARE(told, QString());
    // Saving a new plan announces exactly one row to the poll dialog, carrying the plan's name.
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().first().toString(), QStringLiteral("A"));
    // Row counts for A in the order name, outputs, group rows, group members and camera rows: all
    // 16 outputs, and group Front with its 2 members.
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), QStringLiteral("1,16,1,2,1"));
    const QString outputs = QStringLiteral("SELECT group_concat(cpom_PortIn||'|'||cpom_PlanPortIn||'|'||cpom_Bright, ';') "
                                           "FROM (SELECT * FROM CPlanOutMatrix WHERE cpom_PortOut <= 2 ORDER BY cpom_ID)");
    // Picture values come along for VGA (4) and YUV (9) cards only.
    QCOMPARE(sqlite3Text(m_file, outputs), savedInputs + QStringLiteral("|11;4|4|50"));
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT cpii_Channel||'|'||cpii_IP FROM CPlanIPInputCard")),
             QStringLiteral("60|10.0.0.6"));
    QTreeWidgetItem *a = item(QStringLiteral("A"));
    QVERIFY(a);
    // The plan item is drawn blue exactly when it was made in preview mode.
    QCOMPARE(a->foreground(0).color() == QColor(Qt::blue), previewMode);
    const CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(a);
    // A new plan gets a delay time of 5 and keeps the group's member order, 2 then 1.
    QCOMPARE(plan->delayTime, 5);
    QCOMPARE(plan->groupItems.size(), 1);
    QCOMPARE(plan->getGroup(plan->groupItems.first())->m_listOutPort, QList<int>({2, 1}));

    // Overwriting stores the staged input whatever the mode.
    tree()->setCurrentItem(a);
    tree()->sl_SaveProject();
    // Even with preview mode off, the overwrite replaces 3|3 with 3|7 and marks the matrix plans
    // as modified.
    QCOMPARE(sqlite3Text(m_file, outputs), QStringLiteral("3|7|11;4|4|50"));
    QCOMPARE(plan->getOutput(1)->previewInputPort, 7);
    QVERIFY(g_pProjectModified->matrixPlansModified);
}

void TestMatrixPlanEdit::newPlanWithRefusedNameRow()
{
    // The trigger aborts the insert of the name row, which is the first row a new plan needs.
    build(refusal(QStringLiteral("INSERT"), QStringLiteral("CPlanOutMatrixName")));
    m_inputItems << addInputItem(60, 16, QStringLiteral("10.0.0.6"));
    QSignalSpy added(poll(), &CDlgPoll::si_AddTabWidgetRow);
    QString told;
    saveNewPlan(QStringLiteral("A"), &told);
    QVERIFY(told.contains(QStringLiteral("Error")));
    QVERIFY(told.contains(QStringLiteral("Matrix plan name: A save failed!0x10")));
    // Made in memory and announced, stored nowhere (no camera row either).
    QVERIFY(item(QStringLiteral("A")));
    QCOMPARE(added.size(), 1);
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), QStringLiteral("0,0,0,0,0"));
}

void TestMatrixPlanEdit::newPlanNeedsTheRight_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("saved");
    // A "Guest" type counts as level 0 and is refused even with right 13; a "User" needs right 13.
    QTest::newRow("administrator") << "Administrators" << "" << true;
    QTest::newRow("user with the matrix-plan right") << "User" << "13" << true;
    QTest::newRow("user without it") << "User" << "14" << false;
    QTest::newRow("unknown user type (level 0)") << "Guest" << "13" << false;
}

void TestMatrixPlanEdit::newPlanNeedsTheRight()
{
    QFETCH(QString, type);
    QFETCH(QString, rights);
    QFETCH(bool, saved);
    build();
    login(type, rights);
    if (saved) {
        saveNewPlan(QStringLiteral("A"));
    } else {
        QString told;
        // A refused user sees one box containing "no right" and no name dialog.
        answerBox([this] { tree()->saveNewPlan(); }, &told);
        QVERIFY(told.contains(QStringLiteral("no right")));
    }
    QCOMPARE(item(QStringLiteral("A")) != nullptr, saved);
    // With no global group and no input item, the saved plan has only the name row and 16 output
    // rows.
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), saved ? QStringLiteral("1,16,0,0,0") : QStringLiteral("0,0,0,0,0"));
}

void TestMatrixPlanEdit::overwriteTakesTheGlobalGroups_data()
{
    QTest::addColumn<bool>("withGroup");
    QTest::newRow("one global group") << true;
    QTest::newRow("no global group") << false;
}

void TestMatrixPlanEdit::overwriteTakesTheGlobalGroups()
{
    QFETCH(bool, withGroup);
    // The seeded plan A has outputs 1 and 2, group Old with member 1, and one camera row.
    build(kStoredPlans);
    if (withGroup)
        addGlobalGroup(QStringLiteral("New"), {2});
    tree()->setCurrentItem(item(QStringLiteral("A")));
    tree()->sl_SaveProject();

    const CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(item(QStringLiteral("A")));
    // The overwrite replaces A's groups with the global ones: New with member 2, or none at all,
    // and Old is gone either way.
    QCOMPARE(plan->groupItems.size(), withGroup ? 1 : 0);
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT group_concat(cmpgi_Name||':'||cmpgid_OutPort) FROM "
                                                "CMatrixPlanGroupItem JOIN CMatrixPlanGroupItemData ON "
                                                "cmpgid_PlanName = cmpgi_PlanName AND cmpgid_Name = cmpgi_Name "
                                                "WHERE cmpgi_PlanName = 'A'")),
             withGroup ? QStringLiteral("New:2") : QString());
    // Only A's two stored ports are rewritten, not all 16 live outputs; the camera row stays in
    // both cases.
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), withGroup ? QStringLiteral("1,2,1,1,1") : QStringLiteral("1,2,0,0,1"));
    // The live outputs' values over the stored ones; picture values stay.
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT group_concat(cpom_Name||'|'||cpom_PortIn||'|'||cpom_Bright, ';') "
                                                "FROM CPlanOutMatrix WHERE cpom_PlanName = 'A'")),
             QStringLiteral("Lobby|3|20;Output2|4|21"));
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT cpomn_PlanDescribe||'|'||cpomn_PlanSelect||'|'||"
                                                "cpomn_PlanDelayTime FROM CPlanOutMatrixName WHERE cpomn_PlanName = 'A'")),
             QStringLiteral("hall|1|8"));
    // B keeps its rows.
    QCOMPARE(planRowCounts(m_file, QStringLiteral("B")), QStringLiteral("1,1,1,1,1"));
}

void TestMatrixPlanEdit::overwriteOfAnEmptyPlanDoesNothing()
{
    // Empty has a name row and one group row, but no output rows.
    build(QStringLiteral("INSERT INTO CPlanOutMatrixName (cpomn_PlanName) VALUES ('Empty');"
                         "INSERT INTO CMatrixPlanGroupItem (cmpgi_PlanName,cmpgi_Name) VALUES ('Empty','G');"));
    addGlobalGroup(QStringLiteral("New"), {2});
    tree()->setCurrentItem(item(QStringLiteral("Empty")));
    bool progressShown = false;
    // A timer firing every millisecond looks for a visible CDlgProgress among the top-level
    // widgets while the overwrite runs and for 20 ms afterwards.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            progressShown |= qobject_cast<CDlgProgress *>(w) && w->isVisible();
    });
    watch.start(1);
    tree()->sl_SaveProject();
    QTest::qWait(20);
    QVERIFY(!progressShown);
    // With no outputs, nothing changes at all: the global group New is not taken and G remains.
    QCOMPARE(planRowCounts(m_file, QStringLiteral("Empty")), QStringLiteral("1,0,1,0,0"));
    QCOMPARE(g_pPlanMgr->getPlanMatrix(item(QStringLiteral("Empty")))->groupItems.first()->text(0), QStringLiteral("G"));
}

void TestMatrixPlanEdit::deleteRemovesEveryRow()
{
    build(kStoredPlans);
    QSignalSpy deleted(poll(), &CDlgPoll::si_DelTabWidgetRow);
    tree()->setCurrentItem(item(QStringLiteral("A")));
    ModalAnswerer noQuestion;
    // Delete asks no question: this answerer must time out after 200 ms without having seen a
    // dialog.
    noQuestion.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")), 200);
    tree()->sl_DelProject();
    QTRY_VERIFY(noQuestion.timedOut());
    QVERIFY(!item(QStringLiteral("A")));
    // Only B is left in the tree, and the poll dialog is told to drop the row for A.
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().first().toString(), QStringLiteral("A"));
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), QStringLiteral("0,0,0,0,0"));
    QCOMPARE(planRowCounts(m_file, QStringLiteral("B")), QStringLiteral("1,1,1,1,1"));
}

void TestMatrixPlanEdit::renameRenamesEveryRow()
{
    build(kStoredPlans);
    QSignalSpy renamed(poll(), &CDlgPoll::si_UpdateTabWidgetRowName);
    QTreeWidgetItem *a = item(QStringLiteral("A"));
    tree()->setCurrentItem(a);
    ModalAnswerer dialog;
    // The rename dialog gets "Hall" typed into it and is then accepted.
    dialog.answerWith(ModalAnswerer::typeAndClick(QString(), QStringLiteral("Hall"), QStringLiteral("Yes")));
    tree()->sl_ReName();
    QVERIFY(dialog.answered());
    QCOMPARE(a->text(0), QStringLiteral("Hall"));
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.first(), QVariantList({QStringLiteral("A"), QStringLiteral("Hall")}));
    // Every one of A's rows moves to Hall, including the camera row, whose address is read back
    // under the new name.
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), QStringLiteral("0,0,0,0,0"));
    QCOMPARE(planRowCounts(m_file, QStringLiteral("Hall")), QStringLiteral("1,2,1,1,1"));
    QCOMPARE(CPlanCameraTable::addresses(m_file, QStringLiteral("Hall"), {6}).value(6), QStringLiteral("10.1.1.6"));
}

void TestMatrixPlanEdit::refusedStatementChangesNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("trigger");
    // Each row refuses one statement that a later step of the edit needs, so that step fails after
    // earlier steps have already run.
    QTest::newRow("delete, camera rows refused") << "delete" << refusal("DELETE", "CPlanIPInputCard");
    QTest::newRow("rename, camera rows refused") << "rename" << refusal("UPDATE", "CPlanIPInputCard");
    QTest::newRow("rename, group members refused") << "rename" << refusal("UPDATE", "CMatrixPlanGroupItemData");
    QTest::newRow("overwrite, group rows refused") << "overwrite" << refusal("INSERT", "CMatrixPlanGroupItem");
}

void TestMatrixPlanEdit::refusedStatementChangesNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, trigger);
    build(kStoredPlans + trigger);
    addGlobalGroup(QStringLiteral("New"), {2});
    // A dump of all five tables before the edit; afterwards it must match exactly, which shows
    // that the earlier steps were rolled back too.
    const QString before = sqlite3Text(m_file, QStringLiteral("SELECT * FROM CPlanOutMatrixName; SELECT * FROM CPlanOutMatrix;"
                                                              "SELECT * FROM CMatrixPlanGroupItem; SELECT * FROM "
                                                              "CMatrixPlanGroupItemData; SELECT * FROM CPlanIPInputCard;"));
    QTreeWidgetItem *a = item(QStringLiteral("A"));
    CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(a);
    QSignalSpy deleted(poll(), &CDlgPoll::si_DelTabWidgetRow);
    QSignalSpy renamed(poll(), &CDlgPoll::si_UpdateTabWidgetRowName);
    tree()->setCurrentItem(a);

    ModalAnswerer renameDialog;
    ModalAnswerer box;
    // The error box, after the overwrite's progress dialog.
    ModalAnswerer::Action answerError;
    // An overwrite first shows a progress dialog; when that dialog is met, the answerer re-arms
    // itself for the next dialog, and it clicks Yes on the error box that follows.
    answerError = [&](QWidget *dialog) {
        if (qobject_cast<CDlgProgress *>(dialog))
            box.answerWith(answerError);
        else
            ModalAnswerer::clickButton(QStringLiteral("Yes"))(dialog);
    };
    if (operation == QLatin1String("rename")) {
        // As in saveNewPlan, the box is armed only after the rename dialog has been reached, so it
        // cannot take that dialog.
        renameDialog.answerWith([&](QWidget *dialog) {
            box.answerWith(answerError);
            ModalAnswerer::typeAndClick(QString(), QStringLiteral("Hall"), QStringLiteral("Yes"))(dialog);
        });
        tree()->sl_ReName();
    } else {
        box.answerWith(answerError);
        if (operation == QLatin1String("delete"))
            tree()->sl_DelProject();
        else
            tree()->sl_SaveProject();
    }
    QTRY_VERIFY(box.answered());
    QVERIFY(box.seenText().contains(QStringLiteral("Error")));

    // The tree item, the plan object, its output name and its group all stay as they were, and
    // nothing is sent to the poll dialog.
    QCOMPARE(item(QStringLiteral("A")), a);
    QCOMPARE(g_pPlanMgr->getPlanMatrix(a), plan);
    QCOMPARE(plan->getOutput(1)->name, QStringLiteral("a1"));
    QCOMPARE(plan->groupItems.first()->text(0), QStringLiteral("Old"));
    QCOMPARE(deleted.size(), 0);
    QCOMPARE(renamed.size(), 0);
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT * FROM CPlanOutMatrixName; SELECT * FROM CPlanOutMatrix;"
                                                "SELECT * FROM CMatrixPlanGroupItem; SELECT * FROM "
                                                "CMatrixPlanGroupItemData; SELECT * FROM CPlanIPInputCard;")),
             before);
    // A failed edit does not mark the project as modified.
    QVERIFY(!g_pProjectModified->matrixPlansModified);
}

void TestMatrixPlanEdit::refusedWhilePolling_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("overwrite") << "overwrite";
    QTest::newRow("delete") << "delete";
    QTest::newRow("rename") << "rename";
}

void TestMatrixPlanEdit::refusedWhilePolling()
{
    QFETCH(QString, operation);
    build(kStoredPlans);
    addGlobalGroup(QStringLiteral("New"), {2});
    const QString before = planRowCounts(m_file, QStringLiteral("A"));
    tree()->setCurrentItem(item(QStringLiteral("A")));
    // Simulates a running poll, which must block all three edits.
    poll()->setRunning(true);
    QString told;
    answerBox([&] {
        if (operation == QLatin1String("overwrite"))
            tree()->sl_SaveProject();
        else if (operation == QLatin1String("delete"))
            tree()->sl_DelProject();
        else
            tree()->sl_ReName();
    }, &told);
    // Poll is reset before any check, so a failing QVERIFY does not leave it running.
    poll()->setRunning(false);
    QVERIFY(told.contains(QStringLiteral("Information")));
    QVERIFY(told.contains(QStringLiteral("Matrix plan is under a state of round tour, can't do this!")));
    QVERIFY(item(QStringLiteral("A")));
    // The plan keeps its group Old even though the global group New exists, and its row counts are
    // unchanged.
    QCOMPARE(g_pPlanMgr->getPlanMatrix(item(QStringLiteral("A")))->groupItems.first()->text(0), QStringLiteral("Old"));
    QCOMPARE(planRowCounts(m_file, QStringLiteral("A")), before);
}

void TestMatrixPlanEdit::pasteNames()
{
    build(kStoredPlans);
    QSignalSpy added(poll(), &CDlgPoll::si_AddTabWidgetRow);
    // Paste fails while nothing has been copied; copying twice is allowed.
    QVERIFY(!tree()->pastePlan());   // nothing copied yet
    QVERIFY(tree()->copyPlan(item(QStringLiteral("A"))));
    QVERIFY(tree()->copyPlan(item(QStringLiteral("A"))));
    QVERIFY(tree()->pastePlan());
    QVERIFY(tree()->pastePlan());
    // Each paste of A builds its name from the names already present: "Copy by A" first, then
    // "Copy by Copy by A".
    QVERIFY(item(QStringLiteral("Copy by A")));
    QVERIFY(item(QStringLiteral("Copy by Copy by A")));

    // With "Copy by A" and "Copy(2) to Copy by A" present.
    item(QStringLiteral("Copy by Copy by A"))->setText(0, QStringLiteral("Copy(2) to Copy by A"));
    QVERIFY(tree()->copyPlan(item(QStringLiteral("A"))));
    QVERIFY(tree()->pastePlan());
    QVERIFY(item(QStringLiteral("Copy(3) to Copy(2) to Copy by A")));
    // All three pastes announced a row, the last one carrying the newest name.
    QCOMPARE(added.size(), 3);
    QCOMPARE(added.last().first().toString(), QStringLiteral("Copy(3) to Copy(2) to Copy by A"));
}

void TestMatrixPlanEdit::pastedPlanContent()
{
    // Output 2 of A is changed to card 11 with bright 40, so the paste has to drop a non-picture
    // bright value.
    build(kStoredPlans + QStringLiteral("UPDATE CPlanOutMatrix SET cpom_CardType = 11, cpom_Bright = 40 "
                                        "WHERE cpom_PlanName = 'A' AND cpom_PortOut = 2;"));
    QVERIFY(tree()->copyPlan(item(QStringLiteral("A"))));
    // The buffer holds its own copy: the original may go.
    tree()->setCurrentItem(item(QStringLiteral("A")));
    // The copy is held in the buffer, so deleting A first does not stop the paste.
    tree()->sl_DelProject();
    QVERIFY(!item(QStringLiteral("A")));
    QVERIFY(tree()->pastePlan());

    const CPlanMatrix *plan = g_pPlanMgr->getPlanMatrix(item(QStringLiteral("Copy by A")));
    QVERIFY(plan);
    QCOMPARE(plan->ports, QList<int>({1, 2}));
    QCOMPARE(plan->getOutput(1)->name, QStringLiteral("a1"));
    QCOMPARE(plan->getOutput(1)->bright, 20);
    // Output 2's 40 becomes 50 because card 11 carries no picture values, while output 1's VGA
    // bright of 20 is kept.
    QCOMPARE(plan->getOutput(2)->bright, 50);
    // The description, selection and delay time of 8 are not copied; the paste has the new-plan
    // delay of 5.
    QCOMPARE(plan->describe, QString());
    QVERIFY(!plan->selected);
    QCOMPARE(plan->delayTime, 5);
    QCOMPARE(plan->groupItems.size(), 1);
    QCOMPARE(plan->getGroup(plan->groupItems.first())->m_listOutPort, QList<int>({1}));
    // The outputs and the group Old with member 1 are stored, but the camera row is not.
    QCOMPARE(planRowCounts(m_file, QStringLiteral("Copy by A")), QStringLiteral("1,2,1,1,0"));
    QCOMPARE(sqlite3Text(m_file, QStringLiteral("SELECT group_concat(cpom_Bright) FROM CPlanOutMatrix "
                                                "WHERE cpom_PlanName = 'Copy by A'")),
             QStringLiteral("20,50"));
}

QTEST_MAIN(TestMatrixPlanEdit)
#include "tst_matrixplanedit.moc"
