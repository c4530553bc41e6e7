// The wall view's rows in the project file: zoom values, the wall step of a
// project save and the windows placed again when a project is loaded.

#include "wall/carrangeview.h"

#include "app/cdatadirectconnect.h"
#include "app/cdatadirectconnectmgr.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/globals.h"
#include "mainwindow/widget.h"
#include "wall/cdatadirectconnecttotalmgr.h"
#include "wall/citemdirectconnect.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/cscenedirectconnect.h"
#include "wall/csceneopenwindow.h"
#include "wall/jointplanwindows.h"

#include <algorithm>

namespace {
namespace carrangeview_store {

// The range the save dialog's one-step bar shows during the wall step.
constexpr int kSaveProgressRange = 8;

// Six significant digits in the shortest form, so 12.5 gives "12.5" and 1234567.0 gives
// "1.23457e+06"; none of these texts holds a comma, so each stays one field of the comma-joined
// record.
QString general(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace carrangeview_store
} // namespace

// The stored zoom slots hold wall i+1's open-window zoom at i and its power grid's at kWallCount +
// i, and that power grid is scene number kWallCount + i + 1; each value goes both to the slot and
// to the scene.
void CArrangeView::loadZoomsFromDB()
{
    int open[kWallCount];
    int direct[kWallCount];
    CWallStore::loadZooms(g_strProjectFile, open, direct);
    for (int i = 0; i < kWallCount; ++i) {
        setStoredZoom(i, open[i]);
        setStoredZoom(kWallCount + i, direct[i]);
        getOpenWindowScene(i + 1)->m_nZoom = open[i];
        getDirectConnectScene(kWallCount + i + 1)->m_nZoom = direct[i];
    }
}

// The scenes are the source here: the stored slots take their zooms before the write, so they keep
// the new values even when CWallStore::saveZooms returns false.
bool CArrangeView::saveZoomsToDB()
{
    int open[kWallCount];
    int direct[kWallCount];
    for (int i = 0; i < kWallCount; ++i) {
        open[i] = getOpenWindowScene(i + 1)->m_nZoom;
        direct[i] = getDirectConnectScene(kWallCount + i + 1)->m_nZoom;
        setStoredZoom(i, open[i]);
        setStoredZoom(kWallCount + i, direct[i]);
    }
    return CWallStore::saveZooms(g_strProjectFile, open, direct);
}

bool CArrangeView::deleteAllFromDB()
{
    return CWallStore::deleteAll(g_strProjectFile);
}

bool CArrangeView::saveAllToDB(CDlgSavePjtProgress *dialog)
{
    return writeWalls(dialog, false);
}

// Differs from saveAllToDB only in passing emptyFirst as true to CWallStore::saveWalls.
bool CArrangeView::saveWallStep(CDlgSavePjtProgress *dialog)
{
    return writeWalls(dialog, true);
}

// One record per wall, walls 1 to kWallCount in order; a wall without a window manager still gets
// a record, with bHasWindowMgr false and no windows.
QList<WallRecord> CArrangeView::wallRecords() const
{
    QList<WallRecord> walls;
    for (int wall = 1; wall <= kWallCount; ++wall) {
        const CSceneOpenWindow *scene = getOpenWindowScene(wall);
        WallRecord record;
        record.nWall = wall;
        record.nRows = scene->m_nRow;
        record.nColumns = scene->m_nColumn;
        // The scene's screen size is truncated to whole pixels, so 1920.9 is stored as 1920.
        record.nResolutionWidth = int(scene->m_dScreenWidth);
        record.nResolutionHeight = int(scene->m_dScreenHeight);
        // Each wall keeps the display mode it is shown in (2: its power grid).
        record.bOpenWindowMode = !g_pWidget || g_pWidget->wallDisplayMode(wall) != 2;
        record.nZoom = scene->m_nZoom;
        record.nMarginPix = scene->m_nMarginPix;
        const CItemOpenWindowMgr *mgr =
            g_pItemOpenWindowTotalMgr ? g_pItemOpenWindowTotalMgr->getMgr(wall) : nullptr;
        record.bHasWindowMgr = mgr != nullptr;
        if (mgr) {
            // Null entries in the manager's list are skipped rather than written as empty windows.
            for (const CItemOpenWindow *window : mgr->m_listWindow) {
                if (!window)
                    continue;
                record.windows.append(JointPlanWindows::valuesOf(*window));
            }
        }
        walls.append(record);
    }
    return walls;
}

// Power-grid managers are looked up under wall + kWallCount but returned keyed by wall; a wall
// without a manager has no key in the map, and a cell without data is left out.
QMap<int, QList<DirectConnectCell>> CArrangeView::powerGridCells() const
{
    QMap<int, QList<DirectConnectCell>> grids;
    if (!g_pDataDirectConnectTotalMgr)
        return grids;
    for (int wall = 1; wall <= kWallCount; ++wall) {
        const CDataDirectConnectMgr *mgr = g_pDataDirectConnectTotalMgr->getMgr(wall + kWallCount);
        if (!mgr)
            continue;
        // operator[] adds the key at once, so a wall whose manager has no cell data still appears
        // with an empty list.
        QList<DirectConnectCell> &cells = grids[wall];
        for (CItemDirectConnect *cell : mgr->items) {
            if (const CDataDirectConnect *data = mgr->getData(cell))
                cells.append({cell->m_nRow, cell->m_nColumn, data->m_nState == 1});
        }
    }
    return grids;
}

// A null dialog writes nothing and reports failure; otherwise the bar is set to range 8 and 0, and
// the store's callback moves it to each wall's number as that wall is written.
bool CArrangeView::writeWalls(CDlgSavePjtProgress *dialog, bool emptyFirst)
{
    if (!dialog)
        return false;
    emit dialog->si_OneProgressRange(carrangeview_store::kSaveProgressRange);
    emit dialog->si_OneProgressValue(0);
    return CWallStore::saveWalls(g_strProjectFile, wallRecords(), powerGridCells(), emptyFirst,
                                 [dialog](int wall) { emit dialog->si_OneProgressValue(wall); });
}

bool CArrangeView::loadOpenWindowsFromDB()
{
    QList<int> walls;
    for (int wall = 1; wall <= kWallCount; ++wall)
        walls.append(wall);
    QMap<int, QList<WallWindowRecord>> stored;
    // If the load fails, no wall gets any window and the scenes are not touched.
    if (!CWallStore::loadWindows(g_strProjectFile, walls, stored))
        return false;
    for (int wall : walls) {
        CSceneOpenWindow *scene = getOpenWindowScene(wall);
        for (const WallWindowRecord &window : stored.value(wall)) {
            // A window partly outside its wall is moved onto it and cut at
            // the wall's right and bottom edges.
            const double x = std::max(window.dX, 0.0);
            const double y = std::max(window.dY, 0.0);
            double width = window.dWidth;
            double height = window.dHeight;
            // Only the right and bottom edges shrink: x 1800 with width 200 on a scene 1920 wide
            // gives width 120, while x -50 with width 300 becomes x 0 with width 300 unchanged.
            if (x + width > scene->m_dSceneWidth)
                width = scene->m_dSceneWidth - x;
            if (y + height > scene->m_dSceneHeight)
                height = scene->m_dSceneHeight - y;
            // A window the child manager does not report as kCounted is dropped before the scene
            // sees it.
            if (COpenWindowChildMgr::getInstance()->addWindow(wall, QRectF(x, y, width, height))
                != COpenWindowChildMgr::kCounted)
                continue;
            // Nine fields in this order: ID, input, layer, x, y, width and height as clipped, then
            // the no-live-video value and latched as 1 or 0; the four-string arg fills %4 to %7.
            const QString record = QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9")
                                       .arg(window.nWindowId)
                                       .arg(window.nInputPort)
                                       .arg(window.nLayer)
                                       .arg(carrangeview_store::general(x), carrangeview_store::general(y), carrangeview_store::general(width), carrangeview_store::general(height))
                                       .arg(window.nNoLiveVideo)
                                       .arg(window.bLatched ? 1 : 0);
            scene->createWindowFromRecord(record.split(QLatin1Char(',')));
        }
        // One repaint per wall, after all of its windows are placed.
        scene->update();
    }
    return true;
}
