/*
 * Builds and tears down the splice-plan fixture. The constructor creates a project file in a
 * temporary directory, inserts five wall rows into CScreenParameters, sets g_strProjectFile to it,
 * and logs a main window in; ok becomes true only when all of these steps succeed. The helpers
 * then reach the plan tree, the joint view's scenes and the wall buttons through that window. The
 * destructor and rebuildWindow drop every wall's windows before the window is destroyed or
 * rebuilt. The destructor also empties the plan manager's lists, clears the modified marks and
 * sets the current wall back to 1, so the next fixture starts from the same global state.
 */
#include "helper_jointplans.h"

#include "app/cappstatus.h"
#include "app/cdatabaseproject.h"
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
#include "wall/jointplanwindows.h"

#include "sqlite3tool.h"

#include <QAbstractButton>
#include <QSqlQuery>

#include <algorithm>

namespace {
// Screen rows and columns per wall, indexed by wall - 1.
const int kRows[5] = {2, 2, 1, 2, 1};
const int kColumns[5] = {2, 2, 1, 5, 1};
} // namespace

void JointPlanFixture::makeProject(const QString &path)
{
    CDataBaseProject db(path);
    db.upgradePlanJointScreenNames();
    db.upgradePlanJointDescribe();
    db.close();
}

JointPlanFixture::JointPlanFixture() : dir(std::make_unique<QTemporaryDir>())
{
    // An invalid temporary directory or a failed insert returns early, leaving ok false and window
    // null, so tests must check ok before using the fixture.
    if (!dir->isValid())
        return;
    project = dir->filePath(QStringLiteral("plans.qxw"));
    makeProject(project);
    QString walls;
    // Each wall adds one VALUES tuple, and every wall after the first is prefixed by a comma. This
    // gives
    // "(1,2,2,1280,720),(2,2,2,1280,720),(3,1,1,1280,720),(4,2,5,1280,720),(5,1,1,1280,720)".
    for (int wall = 1; wall <= 5; ++wall)
        walls += QStringLiteral("%1(%2,%3,%4,1280,720)")
                     .arg(wall == 1 ? QString() : QStringLiteral(","))
                     .arg(wall)
                     .arg(kRows[wall - 1])
                     .arg(kColumns[wall - 1]);
    if (!sqlite3(project, QStringLiteral("INSERT INTO CScreenParameters (SP_ScreenWallNum,SP_Row,SP_Column,"
                                         "SP_ResolutionWidth,SP_ResolutionHeight) VALUES %1;")
                              .arg(walls))
             .ok)
        return;
    g_strProjectFile = project;
    window = std::make_unique<MainWindowFixture>();
    window->login(QStringLiteral("Administrators"));
    // Any modified marks left by building the window and logging in are cleared, so each test
    // starts unmodified.
    g_pProjectModified->clear();
    ok = true;
}

JointPlanFixture::~JointPlanFixture()
{
    dropWallWindows();
    window.reset();
    g_pPlanMgr->clearJointPlans();
    g_pPlanMgr->jointPlanNames.clear();
    g_pProjectModified->clear();
    g_pAppStatus->currentWall = 1;
}

// The walls' managers outlive the window; their windows go with its scenes.
void JointPlanFixture::dropWallWindows()
{
    for (int wall = 1; wall <= 5; ++wall)
        g_pItemOpenWindowTotalMgr->removeWallWindows(wall);
}

Widget &JointPlanFixture::widget() const
{
    return window->widget();
}

CTreeWidgetJointPlan *JointPlanFixture::tree() const
{
    return widget().getJointPlanTree();
}

CSceneOpenWindow *JointPlanFixture::scene(int wall) const
{
    return widget().getJointView()->getOpenWindowScene(wall);
}

void JointPlanFixture::setWallName(int wall, const QString &name)
{
    window->button(QStringLiteral("screenWall%1Button").arg(wall))->setText(name);
}

void JointPlanFixture::prepareWall(int wall, int rows, int columns)
{
    // The defaults are copied and only the chosen wall is overridden, because initWalls takes all
    // five layouts. For example, prepareWall(4, 3, 3) passes rows {2,2,1,3,1} and columns
    // {2,2,1,3,1}.
    int r[5], c[5];
    std::copy(kRows, kRows + 5, r);
    std::copy(kColumns, kColumns + 5, c);
    r[wall - 1] = rows;
    c[wall - 1] = columns;
    widget().getJointView()->initWalls(r, c);
    showWall(wall);
}

void JointPlanFixture::showWall(int wall)
{
    g_pAppStatus->currentWall = wall;
    tree()->filterByCurrentWall();
}

void JointPlanFixture::openWindow(int wall, const QString &record)
{
    scene(wall)->createWindowFromRecord(record.split(QLatin1Char(',')));
}

bool JointPlanFixture::saveNew(const QString &name)
{
    // A failed buildNewPlan returns false without opening a transaction. The name joins
    // jointPlanNames only when the rows were written.
    if (!tree()->buildNewPlan(name))
        return false;
    const bool written = runProjectTransaction(
        g_strProjectFile, [&](QSqlQuery &query) { return tree()->writeNewPlanRows(query, name); });
    if (written)
        g_pPlanMgr->jointPlanNames << name;
    return written;
}

QStringList JointPlanFixture::treeTexts(bool visibleOnly) const
{
    QStringList texts;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree()->topLevelItem(i);
        // With visibleOnly false, hidden items are listed too, in tree order.
        if (!visibleOnly || !item->isHidden())
            texts << item->text(0);
    }
    return texts;
}

void JointPlanFixture::rebuildWindow()
{
    dropWallWindows();
    window->rebuild();
}

CPlanJointMgr *wallPlans(int wall)
{
    return g_pPlanMgr->jointPlanMgrByWall.value(wall);
}

QList<WallWindowRecord> copiesOf(const CPlanJoint *plan)
{
    // A null plan gives an empty list.
    return plan ? JointPlanWindows::take(*plan) : QList<WallWindowRecord>();
}
