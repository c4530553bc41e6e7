// The wall view's rebuilds of walls, clearing and the power grids.

#include "wall/carrangeview.h"

#include "app/cappstatus.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/cscenedirectconnect.h"
#include "wall/csceneopenwindow.h"

namespace {
namespace carrangeview_walls {

// Width and height of a resolution text "W*H"; false unless both are
// positive decimal numbers.
bool parseResolution(const QString &text, int *width, int *height)
{
    // Trimmed parts allow " 1920 * 1080 " to give 1920 and 1080; "1920x1080" has one part and
    // fails, and "0*1080" fails on the positive check, though width and height are written even
    // when false is returned.
    const QStringList parts = text.split(QLatin1Char('*'));
    if (parts.size() != 2)
        return false;
    bool okWidth = false;
    bool okHeight = false;
    *width = parts.at(0).trimmed().toInt(&okWidth, 10);
    *height = parts.at(1).trimmed().toInt(&okHeight, 10);
    return okWidth && okHeight && *width > 0 && *height > 0;
}

// The resolution of wall (1 to 5) from the list; a bad one is logged.
bool wallResolution(const QStringList &resolutions, int wall, int *width, int *height)
{
    // A list shorter than the wall number yields an empty text, which fails to parse and is logged
    // like a malformed one.
    const QString text = resolutions.value(wall - 1);
    if (parseResolution(text, width, height))
        return true;
    qWarning("wall %d: screen resolution \"%s\" ignored", wall, qPrintable(text));
    return false;
}

bool flagged(const QList<bool> &changed, int wall)
{
    // A missing entry counts as unchanged, so a short list only touches the walls it covers.
    return changed.value(wall - 1, false);
}

} // namespace carrangeview_walls
} // namespace

void CArrangeView::resetWall(int wall)
{
    // The wall's window items go first, then the child manager's per-screen record of the wall.
    if (g_pItemOpenWindowTotalMgr)
        g_pItemOpenWindowTotalMgr->removeWallWindows(wall);
    COpenWindowChildMgr::getInstance()->removeWall(wall);
}

void CArrangeView::rebuildScreenCells(int wall, bool keepCounts)
{
    // Walls the child manager keeps no list for are left as they are.
    if (!COpenWindowChildMgr::getInstance()->childList(wall))
        return;
    getOpenWindowScene(wall)->rebuildScreenCells(keepCounts);
}

void CArrangeView::newWallManager(int wall)
{
    if (!g_pItemOpenWindowTotalMgr)
        return;
    // The previous manager was emptied by the wall's reset.
    delete g_pItemOpenWindowTotalMgr->setMgr(wall, new CItemOpenWindowMgr);
}

void CArrangeView::reloadPowerGrids()
{
    for (int wall = 1; wall <= kWallCount; ++wall) {
        CSceneDirectConnect *grid = m_pDirectConnectScenes[wall - 1];
        const CSceneOpenWindow *windows = m_pOpenWindowScenes[wall - 1];
        // The power grid takes the open-window scene's rows and columns before it is cleared and
        // reloaded, so the grid read from the project matches the wall's current size.
        grid->m_nRow = windows->m_nRow;
        grid->m_nColumn = windows->m_nColumn;
        clearDirectConnectScene(grid->m_nSceneNum);
        grid->loadGridFromDB();
    }
}

// rows and columns hold kWallCount values, index wall - 1; every wall is reset, rebuilt and sent
// to the device before any manager is replaced, then wall 1 becomes current and the power grids
// are reloaded last.
void CArrangeView::initWalls(const int *rows, const int *columns)
{
    for (int wall = 1; wall <= kWallCount; ++wall) {
        CSceneOpenWindow *scene = m_pOpenWindowScenes[wall - 1];
        scene->m_nRow = rows[wall - 1];
        scene->m_nColumn = columns[wall - 1];
        resetWall(wall);
        scene->clear();
        scene->createScreenCells();
        g_pBaseHost->sendSetRowAndColumn(wall, scene->m_nRow, scene->m_nColumn);
    }
    for (int wall = 1; wall <= kWallCount; ++wall)
        newWallManager(wall);
    if (g_pAppStatus)
        g_pAppStatus->currentWall = 1;
    reloadPowerGrids();
}

void CArrangeView::setChangedWallRowsColumns(const int *rows, const int *columns,
                                             const QList<bool> &changed)
{
    for (int wall = 1; wall <= kWallCount; ++wall) {
        if (!carrangeview_walls::flagged(changed, wall))
            continue;
        CSceneOpenWindow *scene = m_pOpenWindowScenes[wall - 1];
        scene->m_nRow = rows[wall - 1];
        scene->m_nColumn = columns[wall - 1];
        // The scene rect follows the new grid before the cells are created in it.
        scene->updateSceneRect();
        resetWall(wall);
        scene->clear();
        scene->createScreenCells();
        g_pBaseHost->sendSetRowAndColumn(wall, scene->m_nRow, scene->m_nColumn);
        scene->update();
        g_pBaseHost->sendSetTitleRight(wall, scene->m_nColumn);
    }
    for (int wall = 1; wall <= kWallCount; ++wall) {
        if (carrangeview_walls::flagged(changed, wall))
            newWallManager(wall);
    }
    reloadPowerGrids();
    fitScaleToView();
}

void CArrangeView::setWallResolutions(const QStringList &resolutions)
{
    // A wall whose resolution fails to parse is skipped and keeps its old one; the others are
    // rebuilt without clearing the scene or repainting, and the device hears of the size only
    // after the cells exist.
    for (int wall = 1; wall <= kWallCount; ++wall) {
        int width = 0;
        int height = 0;
        if (!carrangeview_walls::wallResolution(resolutions, wall, &width, &height))
            continue;
        CSceneOpenWindow *scene = m_pOpenWindowScenes[wall - 1];
        // The grid stays, so each screen keeps its layer limit.
        const QMap<int, int> limits = COpenWindowChildMgr::getInstance()->layerLimits(wall);
        scene->setScreenResolution(width, height);
        resetWall(wall);
        scene->createScreenCells();
        COpenWindowChildMgr::getInstance()->restoreLayerLimits(wall, limits);
        g_pBaseHost->sendSetChildScreenSize(wall, width, height);
    }
}

void CArrangeView::setChangedWallResolutions(const QStringList &resolutions,
                                             const QList<bool> &changed)
{
    for (int wall = 1; wall <= kWallCount; ++wall) {
        if (!carrangeview_walls::flagged(changed, wall))
            continue;
        int width = 0;
        int height = 0;
        if (!carrangeview_walls::wallResolution(resolutions, wall, &width, &height))
            continue;
        // Here the device is told the size before the scene is rebuilt, and the scene is cleared
        // and repainted too.
        g_pBaseHost->sendSetChildScreenSize(wall, width, height);
        CSceneOpenWindow *scene = m_pOpenWindowScenes[wall - 1];
        const QMap<int, int> limits = COpenWindowChildMgr::getInstance()->layerLimits(wall);
        scene->setScreenResolution(width, height);
        resetWall(wall);
        scene->clear();
        scene->createScreenCells();
        COpenWindowChildMgr::getInstance()->restoreLayerLimits(wall, limits);
        scene->update();
    }
    fitScaleToView();
}

void CArrangeView::setScreenMargins(const int *margins)
{
    for (int wall = 1; wall <= kWallCount; ++wall)
        m_pOpenWindowScenes[wall - 1]->setMarginPix(margins[wall - 1]);
}

void CArrangeView::clearDirectConnectScene(int sceneNum)
{
    getDirectConnectScene(sceneNum)->clearItems();
}

void CArrangeView::clearAllScenes(CDlgOpenPjtProgress *progress)
{
    // Without a progress dialog nothing is cleared at all.
    if (!progress)
        return;
    emit progress->si_OneProgressRange(8);
    emit progress->si_OneProgressValue(0);
    // The bar goes to each wall number after its reset, then to each power-grid scene number after
    // its clear.
    for (int wall = 1; wall <= kWallCount; ++wall) {
        resetWall(wall);
        emit progress->si_OneProgressValue(wall);
    }
    for (int sceneNum = SCENE_DIRECTCONNECT_1; sceneNum <= SCENE_DIRECTCONNECT_5; ++sceneNum) {
        clearDirectConnectScene(sceneNum);
        emit progress->si_OneProgressValue(sceneNum);
    }
}

CSceneDirectConnect *CArrangeView::shownWallPowerGrid() const
{
    const CArrangeScene *shown = currentScene();
    if (!shown)
        return nullptr;
    const int num = shown->m_nSceneNum;
    // Any number outside the open-window and power-grid range falls back to the first power grid.
    if (num < SCENE_OPENWINDOW_1 || num > SCENE_DIRECTCONNECT_5)
        return getDirectConnectScene(SCENE_DIRECTCONNECT_1);
    // num and num + kWallCount leave the same remainder, so they select the same power grid.
    return getDirectConnectScene((num - 1) % kWallCount + SCENE_DIRECTCONNECT_1);
}

void CArrangeView::openAllScreens()
{
    if (CSceneDirectConnect *grid = shownWallPowerGrid())
        grid->setAllPowerOn();
}

void CArrangeView::closeAllScreens()
{
    if (CSceneDirectConnect *grid = shownWallPowerGrid())
        grid->setAllPowerOff();
}

bool CArrangeView::isCurrentWallEmpty() const
{
    // A wall without a manager counts as empty.
    const int wall = g_pAppStatus ? g_pAppStatus->currentWall : 1;
    const CItemOpenWindowMgr *mgr =
        g_pItemOpenWindowTotalMgr ? g_pItemOpenWindowTotalMgr->getMgr(wall) : nullptr;
    return !mgr || mgr->m_listWindow.isEmpty();
}
