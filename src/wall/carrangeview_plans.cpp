// Splice plans on the walls: recalling a plan onto the current wall and the
// device, emptying a wall before a device-stored plan, re-linking live video
// and exporting a plan's instructions.

#include "wall/carrangeview.h"

#include "app/cappstatus.h"
#include "app/cplanjoint.h"
#include "app/cplanjointmgr.h"
#include "app/cplanmgr.h"
#include "app/eventwait.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "plans/ctreewidgetjointplan.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "splice/cdlgsplicesetresolution.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/jointplanwindows.h"

#include <QPointer>
#include <QSet>
#include <QTreeWidgetItem>

namespace {
namespace carrangeview_plans {

// The device takes the grid before the windows, and each window in turn.
constexpr int kAfterGridMs = 200;
constexpr int kAfterWindowMs = 100;

// The text and weight that mark the plan being shown.
const QColor kRunningPlanColor(5, 91, 235);
constexpr int kRunningPlanWeight = 75;

// Walls with a recall under way: a second recall of one of them (a poll tick
// during the waits) is ignored instead of starting the wall again.
QSet<int> &recallingWalls()
{
    static QSet<int> walls;
    return walls;
}

class RecallGuard
{
public:
    explicit RecallGuard(int wall) : m_nWall(wall), m_bTaken(!recallingWalls().contains(wall))
    {
        if (m_bTaken)
            recallingWalls().insert(wall);
    }
    ~RecallGuard()
    {
        if (m_bTaken)
            recallingWalls().remove(m_nWall);
    }
    bool taken() const { return m_bTaken; }

private:
    int m_nWall;
    bool m_bTaken;
};

int currentWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

CTreeWidgetJointPlan *planTree()
{
    return g_pWidget ? g_pWidget->getJointPlanTree() : nullptr;
}

CPlanJoint *planOfWall(int wall, const QString &name)
{
    const CPlanJointMgr *mgr = g_pPlanMgr ? g_pPlanMgr->jointPlanMgrByWall.value(wall) : nullptr;
    return mgr ? mgr->getPlan(name) : nullptr;
}

// The tree item of the wall's plan of that name, or null.
QTreeWidgetItem *findPlanItem(CTreeWidgetJointPlan *tree, int wall, const QString &name)
{
    for (QTreeWidgetItem *item : tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0)) {
        if (item->data(0, Qt::UserRole).toInt() == wall)
            return item;
    }
    return nullptr;
}

// Every item back to black normal text, then item marked as the running plan.
void markRunningPlan(CTreeWidgetJointPlan *tree, QTreeWidgetItem *item)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        (*it)->setForeground(0, QColor(Qt::black));
        (*it)->setFont(0, QFont());
    }
    QFont bold;
    bold.setWeight(kRunningPlanWeight);
    item->setForeground(0, kRunningPlanColor);
    item->setFont(0, bold);
}

QString general(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace carrangeview_plans
} // namespace

CPlanJoint *CArrangeView::currentTreePlan() const
{
    CTreeWidgetJointPlan *tree = carrangeview_plans::planTree();
    const QTreeWidgetItem *item = tree ? tree->currentItem() : nullptr;
    return item ? carrangeview_plans::planOfWall(carrangeview_plans::currentWall(), item->text(0)) : nullptr;
}

void CArrangeView::recallSelectedJointPlan()
{
    const int wall = carrangeview_plans::currentWall();
    const CPlanJoint *plan = currentTreePlan();
    if (!plan || plan->wall != wall)
        return;
    applyJointPlan(wall, *plan);
}

void CArrangeView::recallJointPlan(const QString &strPlanName)
{
    const int wall = carrangeview_plans::currentWall();
    CTreeWidgetJointPlan *tree = carrangeview_plans::planTree();
    QTreeWidgetItem *item = tree ? carrangeview_plans::findPlanItem(tree, wall, strPlanName) : nullptr;
    const CPlanJoint *plan = item ? carrangeview_plans::planOfWall(wall, item->text(0)) : nullptr;
    // A name without plan leaves the wall, the tree and the device alone.
    if (!plan || carrangeview_plans::recallingWalls().contains(wall))
        return;
    carrangeview_plans::markRunningPlan(tree, item);
    applyJointPlan(wall, *plan);
}

void CArrangeView::applyJointPlan(int wall, const CPlanJoint &plan)
{
    carrangeview_plans::RecallGuard guard(wall);
    if (!guard.taken())
        return;
    // Everything the recall needs of the plan is taken now: the plan may be
    // changed or deleted while the recall waits for the device.
    const QList<WallWindowRecord> windows = JointPlanWindows::take(plan);
    const int rows = plan.rows;
    const int columns = plan.columns;
    const int width = int(plan.resolutionWidth);
    const int height = int(plan.resolutionHeight);

    CSceneOpenWindow *scene = getOpenWindowScene(wall);
    // A plan of the wall's own grid keeps the screens' layer limits.
    const bool sameGrid = scene->m_nRow == rows && scene->m_nColumn == columns;
    const QMap<int, int> limits = COpenWindowChildMgr::getInstance()->layerLimits(wall);
    resetWall(wall);
    scene->m_nRow = rows;
    scene->m_nColumn = columns;
    scene->m_nZoom = plan.zoom;
    // A plan read from a project carries the margin the file holds for its
    // wall, which may be one the wall cannot take: the wall keeps its own then.
    scene->setMarginPix(plan.margin);
    scene->setScreenResolution(width, height);
    scene->clear();
    COpenWindowChildMgr::getInstance()->removeWall(wall);
    scene->createScreenCells();
    if (sameGrid)
        COpenWindowChildMgr::getInstance()->restoreLayerLimits(wall, limits);

    const QPointer<CArrangeView> view(this);
    const QPointer<CSceneOpenWindow> alive(scene);
    g_pBaseHost->sendSetRowAndColumn(wall, rows, columns);
    waitKeepingEvents(carrangeview_plans::kAfterGridMs);
    if (!view || !alive)
        return;
    handOverToConfigDialogs(wall, rows, columns, width, height, scene->m_nMarginPix);

    COpenWindowChildMgr *cells = COpenWindowChildMgr::getInstance();
    for (const WallWindowRecord &window : windows) {
        const QRectF rect(window.dX, window.dY, window.dWidth, window.dHeight);
        if (cells->addWindow(wall, rect) != COpenWindowChildMgr::kCounted)
            continue;
        const QString status = QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                                   .arg(wall)
                                   .arg(window.nWindowId)
                                   .arg(window.nInputPort)
                                   .arg(window.nLayer)
                                   .arg(carrangeview_plans::general(window.dX), carrangeview_plans::general(window.dY),
                                        carrangeview_plans::general(window.dWidth), carrangeview_plans::general(window.dHeight));
        // A window the scene refuses (its ID or layer outside 1 to 288, or a
        // layer already shown) is neither counted nor sent.
        if (!scene->applyWindowStatus(status.split(QLatin1Char(',')), false)) {
            cells->removeWindow(wall, rect);
            continue;
        }
        // This road truncates to whole scene units before it multiplies.
        g_pBaseHost->sendOpenWindow(wall, window.nWindowId, window.nInputPort, window.nLayer,
                                    uint(4 * int(window.dX)), uint(4 * int(window.dY)),
                                    uint(4 * int(window.dWidth)), uint(4 * int(window.dHeight)));
        waitKeepingEvents(carrangeview_plans::kAfterWindowMs);
        if (!view || !alive)
            return;
    }
    scene->update();
}

void CArrangeView::handOverToConfigDialogs(int wall, int rows, int columns, int width, int height,
                                           int margin)
{
    if (!g_pWidget)
        return;
    const int index = wall - 1;
    // The dialogs take the plan's values as the wall's own.
    if (auto *splice = g_pWidget->findChild<CDlgSplice *>()) {
        emit splice->si_setRowColumn(index, rows, columns);
        emit splice->si_setScreenMarginPix(wall, margin);
    }
    if (auto *resolution = g_pWidget->findChild<CDlgSpliceSetResolution *>())
        resolution->setResolution(index, width, height);
    if (auto *groups = g_pWidget->findChild<CDlgScreenGroupSetting *>())
        emit groups->si_setRowColumn(index, rows, columns);
}

void CArrangeView::removeWallWindows(int wall)
{
    if (wall < 1 || wall > kWallCount || !g_pItemOpenWindowTotalMgr)
        return;
    g_pItemOpenWindowTotalMgr->removeWallWindows(wall);
}

void CArrangeView::rebindWindowVideo(int a, int b)
{
    if (a <= 0 || b < 0)
        return;
    getOpenWindowScene(carrangeview_plans::currentWall())->relinkWindowsShowing(a, b);
}

void CArrangeView::rebindWindowVideos(const QList<int> &oldInputs, const QList<int> &newInputs)
{
    if (oldInputs.isEmpty() || newInputs.isEmpty())
        return;
    getOpenWindowScene(carrangeview_plans::currentWall())->rebindWindowVideos(oldInputs, newInputs);
}

bool CArrangeView::exportJointPlanCommands(const QString &path)
{
    const CPlanJoint *plan = currentTreePlan();
    if (!plan)
        return false;
    return JointPlanWindows::appendToFile(
        path, JointPlanWindows::instructions(carrangeview_plans::currentWall(), plan->rows, plan->columns,
                                             JointPlanWindows::take(*plan)));
}
