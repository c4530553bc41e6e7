// The splice-plan tree as the operator uses it, with the project file read
// back by sqlite3: the current wall's items, reordering by drag and drop,
// the gates of level and right, saving a new plan, the instruction export,
// and overwriting, deleting and renaming a plan whose name also stands on
// another wall.

#include "helper_jointplans.h"
#include "helper_projectfiles.h"

#include "app/cappstatus.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplan.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"

#include "contextmenu.h"
#include "modalanswerer.h"
#include "ordinaryusercopy.h"
#include "requiredcase.h"
#include "sqlite3tool.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// Name rows as "name@wall index", separated by spaces, in insertion order.
const QString kNameRows = QStringLiteral(
    "SELECT group_concat(cpjn_PlanJointName || '@' || cpjn_SceneIndex, ' ') FROM "
    "(SELECT * FROM CPlanJointName ORDER BY cpjn_ID)");
// Plan-row counts as "name@wall:count", one per plan and wall, sorted as text. A plan with one
// window counts 2, its header plus its window.
const QString kPlanRowCounts = QStringLiteral(
    "SELECT group_concat(n, ' ') FROM (SELECT cpjow_PlanJointName || '@' || cpjow_SceneID || ':' || COUNT(*) AS n "
    "FROM CPlanJointOpenWindow GROUP BY cpjow_PlanJointName, cpjow_SceneID ORDER BY n)");

// The one window that most cases open; each plan captured over it holds one copy and two rows.
const QString kWindow = QStringLiteral("1,3,1,0,0,100,50,1,0");

} // namespace

class TestJointPlanTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wallsShowTheirOwnItems();
    void dragReorders_data();
    void dragReorders();
    void gates_data();
    void gates();
    void saveNewPlanWithNameRowAborted();
    void saveNewPlanBelowTheGateSaysWhy();
    void exportAppendsAndFails();
    void overwriteWithWindowDeleteAborted();
    void overwriteOnAnEmptyWall();
    void editsOnOneWallLeaveTheOther();
    void editsAfterTheWallWasRenamed();

private:
    CTreeWidgetJointPlan *tree() const { return m_f->tree(); }
    // Three plans A, B, C on wall 1, one window each.
    void threePlans();
    // "N" on walls 1 and 3 (one window each), direct-connect rows for "N".
    void nameOnTwoWalls();
    QTreeWidgetItem *item(int wall, const QString &name) const;
    // Drags the wall's item of from onto the item of to.
    void drag(const QString &from, const QString &to);
    void selectItem(int wall, const QString &name) { tree()->setCurrentItem(item(wall, name)); }
    // Runs sl_ReName answering the rename dialog with name.
    void rename(const QString &name);

    std::unique_ptr<JointPlanFixture> m_f;
};

void TestJointPlanTree::init()
{
    m_f = std::make_unique<JointPlanFixture>();
    QVERIFY(m_f->ok);
    // A fixed size gives every item a place on the viewport, so visualItemRect works for the
    // clicks and drops.
    tree()->resize(200, 300);
}

void TestJointPlanTree::cleanup()
{
    m_f.reset();
}

void TestJointPlanTree::threePlans()
{
    // Wall 1 is prepared 2 by 2 with one window, and A, B and C each capture it, so each plan has
    // two rows.
    m_f->prepareWall(1, 2, 2);
    m_f->openWindow(1, kWindow);
    for (const char *name : {"A", "B", "C"})
        QVERIFY(m_f->saveNew(QLatin1String(name)));
}

void TestJointPlanTree::nameOnTwoWalls()
{
    m_f->prepareWall(1, 2, 2);
    m_f->openWindow(1, kWindow);
    // This window opens on wall 3 while wall 1 is current, so both walls hold a window for the two
    // captures of N.
    m_f->openWindow(3, QStringLiteral("2,4,1,0,0,100,50,1,0"));
    QVERIFY(m_f->saveNew(QStringLiteral("N")));
    // The second "N" is a plan of wall 3, not an overwrite of wall 1's.
    m_f->showWall(3);
    QVERIFY(m_f->saveNew(QStringLiteral("N")));
    // Direct-connect rows that carry only the plan name N and no wall.
    QVERIFY(sqlite3(m_f->project, QStringLiteral("INSERT INTO CPlanDirectConnect (pdc_PlanJointName) VALUES ('N');"
                                                 "INSERT INTO CPlanDirectConnectProperty (pdcp_PlanJointName) "
                                                 "VALUES ('N');"))
                .ok);
}

QTreeWidgetItem *TestJointPlanTree::item(int wall, const QString &name) const
{
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = tree()->topLevelItem(i);
        // Matches on both the wall in UserRole and the text, since one name can stand on two
        // walls; returns nullptr when no item matches.
        if (it->data(0, Qt::UserRole).toInt() == wall && it->text(0) == name)
            return it;
    }
    return nullptr;
}

void TestJointPlanTree::drag(const QString &from, const QString &to)
{
    // Only items of the current wall are used.
    const int wall = g_pAppStatus->currentWall;
    tree()->setCurrentItem(item(wall, from));
    const QPoint at = tree()->visualItemRect(item(wall, to)).center();
    // Builds the drag data from the current index, then sends enter, move and drop events to the
    // viewport at the centre of the target item.
    std::unique_ptr<QMimeData> data(tree()->model()->mimeData({tree()->currentIndex()}));
    QVERIFY(data);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree()->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree()->viewport(), &move);
    // A move onto the item itself is refused, while a move onto another item is accepted.
    QCOMPARE(move.isAccepted(), from != to);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree()->viewport(), &drop);
    // The caller checks the resulting order in the plan list and in the tree.
    QVERIFY(drop.dropAction() != Qt::MoveAction);
}

void TestJointPlanTree::rename(const QString &name)
{
    ModalAnswerer answerer;
    // Types the name into m_pLineEditName and clicks "Yes" once the rename dialog opens;
    // answered() then proves that the dialog opened.
    answerer.answerWith(ModalAnswerer::typeAndClick(QStringLiteral("m_pLineEditName"), name, QStringLiteral("Yes")));
    tree()->sl_ReName();
    QVERIFY(answerer.answered());
}

void TestJointPlanTree::wallsShowTheirOwnItems()
{
    threePlans();
    m_f->prepareWall(2, 2, 2);
    m_f->openWindow(2, kWindow);
    // Saving D on wall 2 leaves only D visible, so the tree shows only the current wall's items.
    QVERIFY(m_f->saveNew(QStringLiteral("D")));
    QCOMPARE(m_f->treeTexts(true), QStringList{QStringLiteral("D")});
    // Switching to wall 1 through its button brings back A, B and C.
    m_f->window->button(QStringLiteral("screenWall1Button"))->click();
    QCOMPARE(m_f->treeTexts(true), QStringList({"A", "B", "C"}));
    QCOMPARE(tree()->findPlanItem(QStringLiteral("B")), item(1, QStringLiteral("B")));
}

void TestJointPlanTree::dragReorders_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("order");
    // The dragged plan takes the target's place and the others close up: A onto C gives B, C, A; C
    // onto A gives C, A, B; and onto itself nothing moves.
    QTest::newRow("first onto third") << "A" << "C" << QStringList({"B", "C", "A"});
    QTest::newRow("third onto first") << "C" << "A" << QStringList({"C", "A", "B"});
    QTest::newRow("onto itself") << "B" << "B" << QStringList({"A", "B", "C"});
}

void TestJointPlanTree::dragReorders()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, order);
    threePlans();
    drag(from, to);
    QCOMPARE(wallPlans(1)->names, order);
    QCOMPARE(m_f->treeTexts(true), order);
    // Only a real move marks the plans as modified.
    QCOMPARE(g_pProjectModified->jointPlansModified, from != to);
    if (from == to)
        return;
    QVERIFY(m_f->widget().saveModifiedProject());
    // The save writes the name rows in the new order, for example "B@1 C@1 A@1" for the first data
    // row.
    QCOMPARE(sqlite3Text(m_f->project, kNameRows), order.join(QStringLiteral("@1 ")) + QStringLiteral("@1"));
}

void TestJointPlanTree::gates_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("drags");
    // Administrators pass with no rights listed, other types need right "14" ("13" is not enough),
    // and an empty type allows nothing, not even a drag.
    QTest::newRow("administrator") << "Administrators" << "" << true << true;
    QTest::newRow("user with the right") << "User" << "14" << true << true;
    QTest::newRow("user without the right") << "Advanced User" << "13" << false << true;
    QTest::newRow("level 0") << "" << "14" << false << false;
}

void TestJointPlanTree::gates()
{
    QFETCH(QString, type);
    QFETCH(QString, rights);
    QFETCH(bool, allowed);
    QFETCH(bool, drags);
    threePlans();
    m_f->window->login(type, rights);
    selectItem(1, QStringLiteral("A"));
    // Cleared after the setup, so wallsModified below reflects only the gated actions.
    g_pProjectModified->clear();

    const QRect rect = tree()->visualItemRect(item(1, QStringLiteral("A")));
    // The entries are read without choosing any; the empty entry stands before the export entry.
    const ContextMenuRun run = chooseFromContextMenu(tree(), QString(), rect.center());
    QVERIFY(run.menuSeen);
    QCOMPARE(run.entries, QStringList({"Rename(F2)", "Save Plan", "Delete", "", "Export Plan Command"}));
    // The entries' enabled state, read from a second run.
    bool enabled = false;
    // A timer 50 ms out reads whether the first entry, Rename, is enabled on the open popup and
    // then closes it, so that the sendEvent below returns.
    QTimer::singleShot(50, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            enabled = menu->actions().first()->isEnabled();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, rect.center(), tree()->viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(tree()->viewport(), &event);
    QCOMPARE(enabled, allowed);

    // Delete and F2 (answered with Escape when a dialog opens), double click.
    ModalAnswerer answerer;
    // Escape answers a dialog if one opens, so answered() is true only when F2 opened the rename
    // dialog.
    answerer.answerWith(ModalAnswerer::pressKey(Qt::Key_Escape), 500);
    QTest::keyClick(tree(), Qt::Key_F2);
    QCOMPARE(answerer.answered(), allowed);
    // Below the gate, Delete leaves the plan list alone and a double click leaves the walls
    // unmodified.
    if (!allowed) {
        QTest::keyClick(tree(), Qt::Key_Delete);
        QCOMPARE(wallPlans(1)->names, QStringList({"A", "B", "C"}));
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QVERIFY(!g_pProjectModified->wallsModified);
    }
    const QModelIndex index = tree()->currentIndex();
    // mimeData yields data only where dragging is allowed, and a null pointer at level 0.
    std::unique_ptr<QMimeData> data(tree()->model()->mimeData({index}));
    QCOMPARE(bool(data), drags);
}

void TestJointPlanTree::saveNewPlanWithNameRowAborted()
{
    m_f->prepareWall(1, 2, 2);
    m_f->openWindow(1, kWindow);
    // Every insert into CPlanJointName is aborted, so the new plan's name row can never be
    // written.
    QVERIFY(sqlite3(m_f->project, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CPlanJointName "
                                                 "BEGIN SELECT RAISE(ABORT, 'full'); END;"))
                .ok);
    MessageCatcher catcher;
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::typeAndClick(QStringLiteral("m_pLineEditName"), QStringLiteral("P"),
                                                    QStringLiteral("YES")));
    // Invoked by name through the meta-object; the name dialog it opens is answered with "P" and
    // "YES".
    QMetaObject::invokeMethod(&m_f->widget(), "sl_SaveJointPlan");
    QVERIFY(answerer.answered());
    QTRY_COMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Error"));
    // The message names the plan and the code; on failure the check prints the actual text.
    QVERIFY2(catcher.lastText().contains(QStringLiteral("Profile Name: P Save failed!0x10")),
             qPrintable(catcher.lastText()));
    // The window rows go with the refused name row: none are left, no item is shown and no plan
    // exists in memory.
    QCOMPARE(sqlite3Text(m_f->project, QStringLiteral("SELECT COUNT(*) FROM CPlanJointOpenWindow")), QStringLiteral("0"));
    QCOMPARE(m_f->treeTexts(false), QStringList());
    QVERIFY(!wallPlans(1)->getPlan(QStringLiteral("P")));

    // Without the trigger the same save stores the plan.
    QVERIFY(sqlite3(m_f->project, QStringLiteral("DROP TRIGGER refuse;")).ok);
    answerer.answerWith(ModalAnswerer::typeAndClick(QStringLiteral("m_pLineEditName"), QStringLiteral("P"),
                                                    QStringLiteral("YES")));
    QMetaObject::invokeMethod(&m_f->widget(), "sl_SaveJointPlan");
    // The same steps now store one name row for wall 1 and list P in both the tree and the
    // manager.
    QCOMPARE(sqlite3Text(m_f->project, kNameRows), QStringLiteral("P@1"));
    QCOMPARE(m_f->treeTexts(true), QStringList{QStringLiteral("P")});
    QCOMPARE(g_pPlanMgr->jointPlanNames, QStringList{QStringLiteral("P")});
}

void TestJointPlanTree::saveNewPlanBelowTheGateSaysWhy()
{
    m_f->prepareWall(1, 2, 2);
    m_f->openWindow(1, kWindow);
    // User with right "13" is below the gate, as the gates() data shows.
    m_f->window->login(QStringLiteral("User"), QStringLiteral("13"));
    MessageCatcher catcher;
    // The save stops at the gate with a Warning, before any item or name row exists.
    tree()->saveNewPlan();
    QTRY_COMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Warning"));
    QCOMPARE(m_f->treeTexts(false), QStringList());
    QCOMPARE(sqlite3Text(m_f->project, QStringLiteral("SELECT COUNT(*) FROM CPlanJointName")), QStringLiteral("0"));
}

// Root writes through file modes, and not every machine lets it set the
// immutable attribute: the case runs as an ordinary user.
void TestJointPlanTree::exportAppendsAndFails()
{
    RUN_AS_ORDINARY_USER();
    threePlans();
    const QString file = m_f->dir->filePath(QStringLiteral("order.txt"));
    MessageCatcher catcher;

    // No selected plan.
    tree()->setCurrentItem(nullptr);
    answerFileDialog(file);
    // With no current item, the export fails with a Warning.
    tree()->sl_ExportPlanOrder();
    QTRY_COMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Warning"));
    QVERIFY(catcher.lastText().contains(QStringLiteral("Splice plan instruction export failure!")));

    selectItem(1, QStringLiteral("B"));
    // Cleared so that the file dialog has no remembered start; startedIn records where the dialog
    // opened.
    tree()->exportPath.clear();
    QString startedIn;
    answerFileDialog(file, &startedIn);
    tree()->sl_ExportPlanOrder();
    QTRY_COMPARE(catcher.count(), 2);
    // The dialog starts at the desktop, or where a file dialog goes without one.
    QVERIFY(!startedIn.isEmpty());
    // A successful export remembers the chosen file as the next starting place.
    QCOMPARE(tree()->exportPath, file);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Information"));
    QVERIFY(catcher.lastText().contains(QStringLiteral("Splice plan instruction export succeed!")));
    answerFileDialog(file);
    tree()->sl_ExportPlanOrder();
    QTRY_COMPARE(catcher.count(), 3);
    // One export of B gives these two CRLF-ended lines, and the second export appends them instead
    // of replacing the file.
    const QByteArray once = "<#VIR1,2,2>\r\n<#OPEN1,1,3,1,0,0,400,200>\r\n";
    QCOMPARE(fileBytes(file), once + once);

    // A file that cannot be written keeps what it holds.
    if (!setReadOnly(file, true))
        SKIP_UNLESS_REQUIRED(kRequireOtherUser, QStringLiteral("files cannot be made unwritable here"));
    answerFileDialog(file);
    tree()->sl_ExportPlanOrder();
    QTRY_COMPARE(catcher.count(), 4);
    // Made writable again before the checks, so a failing check below does not leave the file
    // read-only.
    setReadOnly(file, false);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Warning"));
    // The failed export leaves the two earlier exports in place.
    QCOMPARE(fileBytes(file), once + once);
}

void TestJointPlanTree::overwriteWithWindowDeleteAborted()
{
    threePlans();
    const CPlanJoint *before = wallPlans(1)->getPlan(QStringLiteral("A"));
    // Opens a second window on wall 1, so overwriting A would give it two copies.
    m_f->openWindow(1, QStringLiteral("2,4,2,200,100,100,50,1,0"));
    const QString rows = sqlite3Text(m_f->project, kPlanRowCounts);
    // Every delete of window rows is aborted, so the overwrite cannot remove A's old rows.
    QVERIFY(sqlite3(m_f->project, QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON CPlanJointOpenWindow "
                                                 "BEGIN SELECT RAISE(ABORT, 'locked'); END;"))
                .ok);
    selectItem(1, QStringLiteral("A"));
    MessageCatcher catcher;
    tree()->sl_SaveProject();
    QTRY_COMPARE(catcher.count(), 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Warning"));
    // The Warning carries "ERROR:0x0001", and the rows, the plan object, its single copy and the
    // order are all unchanged.
    QVERIFY(catcher.lastText().contains(QStringLiteral("ERROR:0x0001")));
    QCOMPARE(sqlite3Text(m_f->project, kPlanRowCounts), rows);
    QCOMPARE(wallPlans(1)->getPlan(QStringLiteral("A")), before);
    QCOMPARE(copiesOf(before).size(), 1);
    QCOMPARE(wallPlans(1)->names, QStringList({"A", "B", "C"}));

    // Once the file takes it, the plan holds both windows and goes last.
    QVERIFY(sqlite3(m_f->project, QStringLiteral("DROP TRIGGER refuse;")).ok);
    // The same overwrite now succeeds without any further message.
    tree()->sl_SaveProject();
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(copiesOf(wallPlans(1)->getPlan(QStringLiteral("A"))).size(), 2);
    QCOMPARE(wallPlans(1)->names, QStringList({"B", "C", "A"}));
    QCOMPARE(m_f->treeTexts(true), QStringList({"A", "B", "C"}));
    // A now has a header and two windows, 3 rows, while B and C keep 2 each.
    QCOMPARE(sqlite3Text(m_f->project, kPlanRowCounts), QStringLiteral("A@1:3 B@1:2 C@1:2"));
}

void TestJointPlanTree::overwriteOnAnEmptyWall()
{
    threePlans();
    // Overwriting B on a wall with no windows leaves only B's header row (window ID 0) and no
    // copies.
    g_pItemOpenWindowTotalMgr->removeWallWindows(1);
    selectItem(1, QStringLiteral("B"));
    tree()->sl_SaveProject();
    QCOMPARE(sqlite3Text(m_f->project, QStringLiteral("SELECT group_concat(cpjow_wID) FROM CPlanJointOpenWindow "
                                                      "WHERE cpjow_PlanJointName = 'B'")),
             QStringLiteral("0"));
    QCOMPARE(copiesOf(wallPlans(1)->getPlan(QStringLiteral("B"))).size(), 0);
}

void TestJointPlanTree::editsOnOneWallLeaveTheOther()
{
    nameOnTwoWalls();
    const CPlanJoint *first = wallPlans(1)->getPlan(QStringLiteral("N"));
    selectItem(3, QStringLiteral("N"));
    // Overwrites wall 3's N, while wall 1's N stays the same object with its two rows.
    tree()->sl_SaveProject();
    QCOMPARE(wallPlans(1)->getPlan(QStringLiteral("N")), first);
    QCOMPARE(sqlite3Text(m_f->project, kPlanRowCounts), QStringLiteral("N@1:2 N@3:2"));
    // The overwrite removes N's direct-connect rows from both tables, though wall 1's N is
    // otherwise untouched.
    QCOMPARE(sqlite3Text(m_f->project, QStringLiteral("SELECT (SELECT COUNT(*) FROM CPlanDirectConnect) + "
                                                      "(SELECT COUNT(*) FROM CPlanDirectConnectProperty)")),
             QStringLiteral("0"));

    rename(QStringLiteral("M"));
    // The rename changes only wall 3's name and plan rows; wall 1 keeps N.
    QCOMPARE(sqlite3Text(m_f->project, kNameRows), QStringLiteral("N@1 M@3"));
    QCOMPARE(sqlite3Text(m_f->project, kPlanRowCounts), QStringLiteral("M@3:2 N@1:2"));
    QVERIFY(item(1, QStringLiteral("N")) && item(3, QStringLiteral("M")));
    QCOMPARE(wallPlans(3)->names, QStringList{QStringLiteral("M")});

    selectItem(3, QStringLiteral("M"));
    // Deleting M removes only wall 3's rows and item; wall 1's N keeps its rows and its object.
    tree()->sl_DelProject();
    QCOMPARE(sqlite3Text(m_f->project, kNameRows), QStringLiteral("N@1"));
    QCOMPARE(sqlite3Text(m_f->project, kPlanRowCounts), QStringLiteral("N@1:2"));
    QVERIFY(item(1, QStringLiteral("N")) && !item(3, QStringLiteral("M")));
    QCOMPARE(wallPlans(1)->getPlan(QStringLiteral("N")), first);
}

void TestJointPlanTree::editsAfterTheWallWasRenamed()
{
    nameOnTwoWalls();
    // After its wall is renamed, wall 3's plan N can still be renamed, which writes R@3.
    m_f->setWallName(3, QStringLiteral("Lobby"));
    selectItem(3, QStringLiteral("N"));
    rename(QStringLiteral("R"));
    QCOMPARE(sqlite3Text(m_f->project, kNameRows), QStringLiteral("N@1 R@3"));

    // The current wall is 1, which has no "R": delete finds wall 3's plan.
    m_f->showWall(1);
    selectItem(3, QStringLiteral("R"));
    tree()->sl_DelProject();
    QCOMPARE(sqlite3Text(m_f->project, kNameRows), QStringLiteral("N@1"));
    QCOMPARE(sqlite3Text(m_f->project, kPlanRowCounts), QStringLiteral("N@1:2"));
    QVERIFY(!item(3, QStringLiteral("R")));
}

QTEST_MAIN(TestJointPlanTree)
#include "tst_jointplantree.moc"
