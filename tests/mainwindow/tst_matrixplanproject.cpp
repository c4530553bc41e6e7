// The matrix plans in the project save and open: the save rewrites the name
// rows in tree order (all or nothing, the flag kept on a failure), the plans
// of the opened file replace the tree's, and the main window's plan tree
// loads the current project's plans when it is built.

#include "helper_mainwindow.h"
#include "helper_projectfiles.h"

#include "app/cdatabaseproject.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetplan.h"

#include "sqlite3tool.h"

#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// Joins each name row as name|describe|select|delay in cpomn_ID order, with '-' for a null
// description or delay and ';' between rows. For example, plan A with no description, not selected
// and delay 5 reads A|-|0|5.
const QString kNameRows = QStringLiteral(
    "SELECT group_concat(r, ';') FROM (SELECT cpomn_PlanName||'|'||ifnull(cpomn_PlanDescribe,'-')||'|'||"
    "cpomn_PlanSelect||'|'||ifnull(cpomn_PlanDelayTime,'-') AS r FROM CPlanOutMatrixName ORDER BY cpomn_ID)");

// Reads column 0 of g_pPlanMgr->planItems in list order, which is the order a save is expected to
// write.
QStringList itemTexts()
{
    QStringList texts;
    for (const QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems))
        texts << item->text(0);
    return texts;
}

} // namespace

class TestMatrixPlanProject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void treeLoadsTheProjectWhenBuilt();
    void saveWritesNamesInTreeOrder();
    void refusedNameRowKeepsFileAndFlag();
    void openReplacesThePlans();

private:
    QString newProject(const QString &name, const QString &sql);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_current;
    std::unique_ptr<MainWindowFixture> m_fixture;
};

// Creates the schema through CDataBaseProject and then runs the seed SQL. It returns an empty
// string when the seed fails, so a caller's isEmpty check catches a broken seed.
QString TestMatrixPlanProject::newProject(const QString &name, const QString &sql)
{
    const QString file = m_dir->filePath(name);
    {
        CDataBaseProject db(file);
        db.close();
    }
    if (!sql.isEmpty() && !sqlite3(file, sql).ok)
        return QString();
    return file;
}

void TestMatrixPlanProject::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Plans A, B and C with delays 5, 6 and 7, plus one output row that puts B on port 4.
    m_current = newProject(QStringLiteral("current.qxw"),
                           QStringLiteral("INSERT INTO CPlanOutMatrixName (cpomn_PlanName,cpomn_PlanDelayTime) "
                                          "VALUES ('A',5),('B',6),('C',7);"
                                          "INSERT INTO CPlanOutMatrix (cpom_PlanName,cpom_PortOut) VALUES ('B',4);"));
    QVERIFY(!m_current.isEmpty());
    g_strProjectFile = m_current;
    m_fixture = std::make_unique<MainWindowFixture>();
    // Every test runs logged in as Administrators, with flags cleared after the login.
    m_fixture->login(QStringLiteral("Administrators"));
    g_pProjectModified->clear();
}

void TestMatrixPlanProject::cleanup()
{
    m_fixture.reset();
    g_pProjectModified->clear();
    m_dir.reset();
}

void TestMatrixPlanProject::treeLoadsTheProjectWhenBuilt()
{
    CTreeWidgetPlan *tree = m_fixture->widget().getMatrixPlanTree();
    QCOMPARE(itemTexts(), QStringList({"A", "B", "C"}));
    QCOMPARE(tree->topLevelItemCount(), 3);
    // Item 1 is B, so its plan carries port 4 from the CPlanOutMatrix row.
    QCOMPARE(g_pPlanMgr->getPlanMatrix(g_pPlanMgr->planItems.at(1))->ports, QList<int>({4}));
    // The next start builds a new tree: the plans are there once.
    m_fixture->rebuild();
    // Still three names, not six, so a rebuild replaces the plan list instead of appending to it.
    QCOMPARE(itemTexts(), QStringList({"A", "B", "C"}));
}

void TestMatrixPlanProject::saveWritesNamesInTreeOrder()
{
    // C moved to the top as a drop moves it: names and plans across the items.
    QList<QTreeWidgetItem *> &items = g_pPlanMgr->planItems;
    CPlanMatrix *a = g_pPlanMgr->getPlanMatrix(items.at(0));
    CPlanMatrix *b = g_pPlanMgr->getPlanMatrix(items.at(1));
    CPlanMatrix *c = g_pPlanMgr->getPlanMatrix(items.at(2));
    // Texts and planByItem are remapped together, as a drop does, so item 0 both shows C and holds
    // C's plan object.
    items.at(0)->setText(0, QStringLiteral("C"));
    items.at(1)->setText(0, QStringLiteral("A"));
    items.at(2)->setText(0, QStringLiteral("B"));
    g_pPlanMgr->planByItem[items.at(0)] = c;
    g_pPlanMgr->planByItem[items.at(1)] = a;
    g_pPlanMgr->planByItem[items.at(2)] = b;
    c->describe = QStringLiteral("evening");
    c->selected = true;
    g_pProjectModified->matrixPlansModified = true;

    MessageCatcher catcher;
    QVERIFY(m_fixture->widget().saveModifiedProject());
    QCOMPARE(catcher.count(), 0);
    // Rows follow item order, not the old IDs. C keeps its delay 7 and gains "evening" and
    // selected 1; A and B keep delays 5 and 6.
    QCOMPARE(sqlite3Text(m_current, kNameRows), QStringLiteral("C|evening|1|7;A|-|0|5;B|-|0|6"));
    // The output rows are not the save's.
    QCOMPARE(sqlite3Text(m_current, QStringLiteral("SELECT cpom_PlanName FROM CPlanOutMatrix")), QStringLiteral("B"));
    // A successful save clears the matrix flag.
    QVERIFY(!g_pProjectModified->matrixPlansModified);
}

void TestMatrixPlanProject::refusedNameRowKeepsFileAndFlag()
{
    // The trigger aborts only C's insert. In tree order A and B are rewritten before C, so an
    // unchanged table shows that their rewrites were rolled back too.
    QVERIFY(sqlite3(m_current, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CPlanOutMatrixName "
                                              "WHEN NEW.cpomn_PlanName = 'C' BEGIN SELECT RAISE(ABORT, 'refused'); END;"))
                .ok);
    // A's description changes, so a save that only partly succeeded would show up in A's row.
    g_pPlanMgr->getPlanMatrix(g_pPlanMgr->planItems.at(0))->describe = QStringLiteral("changed");
    g_pProjectModified->matrixPlansModified = true;
    const QString before = sqlite3Text(m_current, kNameRows);
    QCOMPARE(before, QStringLiteral("A|-|0|5;B|-|0|6;C|-|0|7"));

    MessageCatcher catcher;
    QVERIFY(!m_fixture->widget().saveModifiedProject());
    // At least one message, the last one an Error that names the matrix plans.
    QVERIFY(catcher.count() >= 1);
    QCOMPARE(catcher.lastTitle(), QStringLiteral("Error"));
    QVERIFY(catcher.lastText().contains(QStringLiteral("matrix plans")));
    QCOMPARE(sqlite3Text(m_current, kNameRows), before);
    // The flag stays raised, so the plans remain marked as unsaved after the refused save.
    QVERIFY(g_pProjectModified->matrixPlansModified);
}

void TestMatrixPlanProject::openReplacesThePlans()
{
    // The other file has plans P and Q, with Q on ports 2 and 3.
    const QString other = newProject(QStringLiteral("other.qxw"),
                                     QStringLiteral("INSERT INTO CPlanOutMatrixName (cpomn_PlanName) VALUES ('P'),('Q');"
                                                    "INSERT INTO CPlanOutMatrix (cpom_PlanName,cpom_PortOut) "
                                                    "VALUES ('Q',2),('Q',3);"));
    QVERIFY(!other.isEmpty());
    MessageCatcher catcher;
    QVERIFY(m_fixture->widget().openProjectFile(other));
    CTreeWidgetPlan *tree = m_fixture->widget().getMatrixPlanTree();
    QCOMPARE(itemTexts(), QStringList({"P", "Q"}));
    QCOMPARE(tree->topLevelItemCount(), 2);
    // Two map entries, not five, so A, B and C are dropped rather than kept alongside the new
    // plans.
    QCOMPARE(g_pPlanMgr->planByItem.size(), 2);
    QCOMPARE(g_pPlanMgr->getPlanMatrix(g_pPlanMgr->planItems.at(1))->ports, QList<int>({2, 3}));
}

QTEST_MAIN(TestMatrixPlanProject)
#include "tst_matrixplanproject.moc"
