// The margin a splice plan gives its wall when it is recalled. A plan read
// from a project carries the margin the file holds for its wall; the wall
// takes it only within 0 to 255 pixels. Any other value is ignored and
// logged: the wall keeps the margin it had, and the next save writes that
// one. Wall 2 starts at 7 pixels, set in the splice setting dialog; the plan
// is recalled by a double click in the splice-plan tree, the project saved
// and read back with sqlite3.

#include "helper_mainwindow.h"
#include "helper_splice.h"
#include "sqlite3tool.h"

#include "app/cappstatus.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplan.h"
#include "splice/cdlgsplice.h"
#include "wall/carrangeview.h"
#include "wall/csceneopenwindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

// Plan "P" of wall 2 (3 x 3 screens of 1280 x 720, zoom 150) with one window.
const char *const kPlanRows =
    "INSERT INTO CPlanJointName (cpjn_PlanJointName, cpjn_SceneName, cpjn_SceneIndex) VALUES ('P','Left',2);"
    "INSERT INTO CPlanJointOpenWindow (cpjow_PlanJointName, cpjow_SceneID, cpjow_wID, cpjow_InputID, "
    "cpjow_Level, cpjow_fTop, cpjow_fLeft, cpjow_fWidth, cpjow_fHeight, cpjow_Zoom) VALUES "
    "('P',2,0,NULL,NULL,3,3,1280,720,150),('P',2,1,5,1,0,0,320,180,NULL);";

} // namespace

class TestPlanMargin : public QObject
{
    Q_OBJECT

private slots:
    void recallTakesOnlyAMarginTheWallCanTake_data();
    void recallTakesOnlyAMarginTheWallCanTake();
    void openedMarginTheWallRefusesIsNotWrittenBack_data();
    void openedMarginTheWallRefusesIsNotWrittenBack();

private:
    QString storedMargin(int wall) const
    {
        return sqlite3Text(g_strProjectFile, QStringLiteral("SELECT SP_MarginPix FROM CScreenParameters "
                                                            "WHERE SP_ScreenWallNum = %1").arg(wall));
    }
};

void TestPlanMargin::recallTakesOnlyAMarginTheWallCanTake_data()
{
    QTest::addColumn<int>("planMargin");   // the file's margin of wall 2, so the plan's
    QTest::addColumn<int>("kept");         // wall 2's margin after the recall and the save
    QTest::newRow("10 taken") << 10 << 10;
    QTest::newRow("0 taken") << 0 << 0;
    QTest::newRow("255 taken") << 255 << 255;
    QTest::newRow("256 ignored") << 256 << 7;
    QTest::newRow("100000 ignored") << 100000 << 7;
    QTest::newRow("-1 ignored") << -1 << 7;
}

void TestPlanMargin::recallTakesOnlyAMarginTheWallCanTake()
{
    QFETCH(int, planMargin);
    QFETCH(int, kept);

    SpliceWindowFixture fixture(
        SpliceWindowFixture::wallsSql({{4, 4}, {3, 3}, {2, 2}, {2, 2}, {1, 1}}) + QLatin1String(kPlanRows)
        + QStringLiteral("UPDATE CScreenParameters SET SP_MarginPix = %1 WHERE SP_ScreenWallNum = 2;")
              .arg(planMargin));
    QVERIFY(fixture.ok);
    fixture.window().login(QStringLiteral("Administrators"));
    Widget &widget = fixture.widget();
    widget.initJointPlanTree();   // as start-up does
    const CPlanJointMgr *plans = g_pPlanMgr->jointPlanMgrByWall.value(2);
    QVERIFY(plans && plans->getPlan(QStringLiteral("P")));
    QCOMPARE(plans->getPlan(QStringLiteral("P"))->margin, planMargin);

    // Wall 2 at 7 pixels, on its scene and in the file.
    CDlgSplice *splice = widget.getSpliceDialog();
    splice->show();
    splice->findChild<QSpinBox *>(QStringLiteral("spinBoxMargin_2"))->setValue(7);
    QTest::mouseClick(splice->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QVERIFY(!splice->isVisible());
    CSceneOpenWindow *scene = widget.getJointView()->getOpenWindowScene(2);
    QCOMPARE(scene->m_nMarginPix, 7);
    QCOMPARE(storedMargin(2), QStringLiteral("7"));
    QVERIFY(fixture.takeReceived().contains(QStringLiteral("<#MARGIN2,7>")));

    // Wall 2 shown, its plan recalled.
    auto *wallButton = widget.findChild<QAbstractButton *>(QStringLiteral("screenWall2Button"));
    QVERIFY(wallButton);
    wallButton->click();
    QCOMPARE(g_pAppStatus->currentWall, 2);
    CTreeWidgetJointPlan *tree = widget.getJointPlanTree();
    const QList<QTreeWidgetItem *> items = tree->findItems(QStringLiteral("P"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    tree->setCurrentItem(items.first());
    if (kept != planMargin)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Margin of wall 2 ignored: %1 ").arg(planMargin)));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                       tree->visualItemRect(items.first()).center());
    const QString recalled = fixture.takeReceived();
    QCOMPARE(recalled, QStringLiteral("<#VIR2,3,3><#OPEN2,1,5,1,0,0,1280,720>"));

    QCOMPARE(scene->m_nMarginPix, kept);
    QCOMPARE(splice->margins[1], kept);   // the dialog's record goes with the wall
    QVERIFY(widget.saveProject());
    QCOMPARE(storedMargin(2), QString::number(kept));
}

// A project file may hold a margin no wall takes. Opened, at start-up or in
// place of another project, the wall takes the margin of a new project's
// wall (0), not the one it had before; the splice setting shows that one,
// and its OK writes that one, not the file's value, back into this project.
void TestPlanMargin::openedMarginTheWallRefusesIsNotWrittenBack_data()
{
    QTest::addColumn<int>("previousMargin");   // wall 2 in the project open before (-1: opened at start-up)
    QTest::addColumn<int>("fileMargin");
    QTest::addColumn<int>("kept");
    QTest::newRow("start-up, 10 taken") << -1 << 10 << 10;
    QTest::newRow("start-up, 100000 refused") << -1 << 100000 << 0;
    QTest::newRow("start-up, -1 refused") << -1 << -1 << 0;
    QTest::newRow("after a project at 9, 10 taken") << 9 << 10 << 10;
    QTest::newRow("after a project at 9, 256 refused") << 9 << 256 << 0;
    QTest::newRow("after a project at 9, -1 refused") << 9 << -1 << 0;
}

void TestPlanMargin::openedMarginTheWallRefusesIsNotWrittenBack()
{
    QFETCH(int, previousMargin);
    QFETCH(int, fileMargin);
    QFETCH(int, kept);

    const QString setMargin = QStringLiteral("UPDATE CScreenParameters SET SP_MarginPix = %1 WHERE SP_ScreenWallNum = 2;");
    const bool atStartUp = previousMargin < 0;
    SpliceWindowFixture fixture(SpliceWindowFixture::wallsSql({{4, 4}, {3, 3}, {2, 2}, {2, 2}, {1, 1}})
                                + setMargin.arg(atStartUp ? fileMargin : previousMargin));
    QVERIFY(fixture.ok);
    fixture.window().login(QStringLiteral("Administrators"));
    Widget &widget = fixture.widget();
    if (!atStartUp) {
        QCOMPARE(widget.getJointView()->getOpenWindowScene(2)->m_nMarginPix, previousMargin);
        // The other project: the same walls, wall 2 with the file's margin.
        const QString other = QFileInfo(fixture.projectFile()).dir().filePath(QStringLiteral("other.QXW"));
        QVERIFY(QFile::copy(fixture.projectFile(), other));
        QVERIFY(sqlite3(other, setMargin.arg(fileMargin)).ok);
        QVERIFY(widget.openProjectFile(other));
        QCOMPARE(g_strProjectFile, other);
    }
    QCOMPARE(widget.getJointView()->getOpenWindowScene(2)->m_nMarginPix, kept);
    QCOMPARE(widget.wallLayout().margins[1], kept);

    CDlgSplice *splice = widget.getSpliceDialog();
    splice->show();
    QCOMPARE(splice->findChild<QSpinBox *>(QStringLiteral("spinBoxMargin_2"))->value(), kept);
    QTest::mouseClick(splice->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QVERIFY(!splice->isVisible());
    QCOMPARE(storedMargin(2), QString::number(kept));
    QVERIFY(widget.saveProject());
    QCOMPARE(storedMargin(2), QString::number(kept));
    // Nothing went to the device for a margin nobody changed.
    QVERIFY(!fixture.takeReceived().contains(QStringLiteral("<#MARGIN")));
}

QTEST_MAIN(TestPlanMargin)
#include "tst_planmargin.moc"
