/*
 * Keeps one wall's window bookkeeping: two tables mark the window IDs and layers in use, and two
 * pointers name the windows with the highest and lowest layer. IDs are taken and freed in step
 * with the shared table of g_pItemOpenWindowTotalMgr, searched in the wall's own table or the
 * shared one depending on g_bSingleAutoIncrement. Layer moves renumber windows through setLayer,
 * repair the top and bottom pointers, then send only the moved window's layer through g_pBaseHost.
 * Zoom operations first have COpenWindowChildMgr::moveWindow accept the new geometry, then set it,
 * send the resize and repaint the current wall's scene.
 */
#include "wall/citemopenwindowmgr.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "wall/carrangeview.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallgeometry.h"

#include <algorithm>
#include <iterator>

using WallGeometry::toDevice;

bool g_bSingleAutoIncrement = true;

namespace {
namespace citemopenwindowmgr {

// The wall the operator works on; 1 while g_pAppStatus is not set, so messages then name wall 1.
int currentWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

// The scene of the wall the operator works on, reached through the main
// window's wall view; null before the main window exists.
CSceneOpenWindow *currentWallScene()
{
    if (!g_pWidget || !g_pWidget->getJointView())
        return nullptr;
    return g_pWidget->getJointView()->getOpenWindowScene(currentWall());
}

// 0, which takeWindowId and takeLayer return when full, falls outside the range.
bool inRange(int value)
{
    return value >= 1 && value <= CItemOpenWindowMgr::kMaxWindows;
}

// The device takes window IDs and layers from 1 to 288 only: a window
// without a valid ID or layer is never announced.
bool announceable(const CItemOpenWindow *window)
{
    return inRange(window->m_nWindowId) && inRange(window->m_nLayer);
}

// Exact comparison of the four values; QRectF's own operator== compares with a fuzzy tolerance.
bool sameRect(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width()
        && a.height() == b.height();
}

} // namespace citemopenwindowmgr
} // namespace

CItemOpenWindowMgr::CItemOpenWindowMgr(QObject *parent)
    : CItemOpenWindowMgrBase(parent)
{
    // Member int arrays have no initializer, so both tables are zeroed here; 0 marks a free slot.
    std::fill(std::begin(m_nWindowIds), std::end(m_nWindowIds), 0);
    std::fill(std::begin(m_nLayers), std::end(m_nLayers), 0);
}

// --- Window IDs -------------------------------------------------------------

int CItemOpenWindowMgr::takeWindowId()
{
    // Per wall, the search runs on the wall's own table, so an ID another wall holds can be taken
    // again; unique across walls, it runs on the shared table. Example: own slots 0 and 1 used,
    // shared slots 0 to 4 used: per wall gives 3, unique gives 6. Both tables get the slot either
    // way.
    int *shared = g_pItemOpenWindowTotalMgr ? g_pItemOpenWindowTotalMgr->m_nWindowIds : nullptr;
    const int *table = (g_bSingleAutoIncrement || !shared) ? m_nWindowIds : shared;
    for (int i = 0; i < kMaxWindows; ++i) {
        if (table[i] == 0) {
            m_nWindowIds[i] = i + 1;
            if (shared)
                shared[i] = i + 1;
            return i + 1;
        }
    }
    return 0;
}

void CItemOpenWindowMgr::releaseWindowId(int windowId)
{
    if (!citemopenwindowmgr::inRange(windowId))
        return;
    int *shared = g_pItemOpenWindowTotalMgr ? g_pItemOpenWindowTotalMgr->m_nWindowIds : nullptr;
    const int *table = (g_bSingleAutoIncrement || !shared) ? m_nWindowIds : shared;
    const int *slot = std::find(table, table + kMaxWindows, windowId);
    if (slot == table + kMaxWindows)
        return;
    // Slot i holds i + 1, so the position found in either table also names the slot in the other.
    const auto i = slot - table;
    // The own slot is cleared before releaseSharedWindowId runs, because that call keeps the
    // shared slot while any registered manager, this one included, still holds the ID.
    m_nWindowIds[i] = 0;
    // Another wall may hold the same ID (counted per wall): its slot in the
    // shared table stays in use then.
    if (shared)
        g_pItemOpenWindowTotalMgr->releaseSharedWindowId(int(i) + 1);
}

void CItemOpenWindowMgr::markWindowId(int windowId)
{
    if (!citemopenwindowmgr::inRange(windowId))
        return;
    // The shared slot is marked whatever the mode, so a search of the shared table skips this ID.
    m_nWindowIds[windowId - 1] = windowId;
    if (g_pItemOpenWindowTotalMgr)
        g_pItemOpenWindowTotalMgr->m_nWindowIds[windowId - 1] = windowId;
}

// --- Layers -----------------------------------------------------------------

int CItemOpenWindowMgr::takeLayer()
{
    // Lowest free layer first. When layer 1 is handed out and the list is not empty, the list's
    // first window becomes the bottom window; the top pointer is not set here.
    for (int i = 0; i < kMaxWindows; ++i) {
        if (m_nLayers[i] == 0) {
            m_nLayers[i] = i + 1;
            if (i == 0 && !m_listWindow.isEmpty())
                m_pBottomWindow = m_listWindow.first();
            return i + 1;
        }
    }
    return 0;
}

void CItemOpenWindowMgr::insertLayer(int layer)
{
    if (!citemopenwindowmgr::inRange(layer))
        return;
    // Marked before the searches below, so both find at least this slot.
    m_nLayers[layer - 1] = layer;
    CItemOpenWindow *window = findWindowByLayer(layer);
    if (!window)
        return;
    // first is the lowest layer in use, last (searched from the end) the highest. Example: layers
    // 2 and 5 in use, inserting 7 makes its window the top one, inserting 1 the bottom one.
    const int *first = std::find_if(std::begin(m_nLayers), std::end(m_nLayers),
                                    [](int slot) { return slot != 0; });
    const auto last = std::find_if(std::rbegin(m_nLayers), std::rend(m_nLayers),
                                   [](int slot) { return slot != 0; });
    if (layer == *first)
        m_pBottomWindow = window;
    if (layer == *last)
        m_pTopWindow = window;
}

void CItemOpenWindowMgr::removeLayer(int layer)
{
    // Without both a top and a bottom window nothing is freed and no layer moves.
    if (!m_pTopWindow || !m_pBottomWindow)
        return;
    // Read before the shift below renumbers windows.
    const int top = m_pTopWindow->m_nLayer;
    const int bottom = m_pBottomWindow->m_nLayer;
    // The closing window is still in the list with this layer; it is left out
    // when the new top and bottom windows are chosen.
    const CItemOpenWindow *closing = findWindowByLayer(layer);

    const int *found = std::find(std::begin(m_nLayers), std::end(m_nLayers), layer);
    if (found != std::end(m_nLayers)) {
        // Each used layer c above the freed slot moves down to c - 1 in its window and the table;
        // the walk stops after the last slot of the unbroken run and clears it. Example: layers 1
        // to 4, closing 2: slot 1 freed, 3 becomes 2, 4 becomes 3, slot 3 cleared.
        const int s = static_cast<int>(found - std::begin(m_nLayers));
        m_nLayers[s] = 0;
        for (int i = s + 1; i < kMaxWindows; ++i) {
            const int c = m_nLayers[i];
            if (c == 0)
                continue;
            CItemOpenWindow *above = findWindowByLayer(c);
            if (!above)
                continue;
            above->setLayer(c - 1);
            m_nLayers[i - 1] = c - 1;
            if (i == kMaxWindows - 1 || m_nLayers[i + 1] == 0) {
                m_nLayers[i] = 0;
                break;
            }
        }
    }

    // Only a closing top or bottom window needs a new pointer; other pointers keep their window,
    // already renumbered. When the closing window was the only one, both pointers end null.
    if (layer == top)
        m_pTopWindow = windowWithLayer(true, closing);
    if (layer == bottom)
        m_pBottomWindow = windowWithLayer(false, closing);
    if (!m_pTopWindow || !m_pBottomWindow)
        m_pTopWindow = m_pBottomWindow = nullptr;
}

CItemOpenWindow *CItemOpenWindowMgr::findWindowByLayer(int layer) const
{
    for (CItemOpenWindow *window : m_listWindow) {
        if (window->m_nLayer == layer)
            return window;
    }
    return nullptr;
}

CItemOpenWindow *CItemOpenWindowMgr::windowWithLayer(bool highest,
                                                     const CItemOpenWindow *skip) const
{
    CItemOpenWindow *best = nullptr;
    for (CItemOpenWindow *window : m_listWindow) {
        if (window == skip)
            continue;
        // Strict comparison keeps the earlier window on a tie; null when the list holds only skip
        // or nothing.
        if (!best || (highest ? window->m_nLayer > best->m_nLayer
                              : window->m_nLayer < best->m_nLayer))
            best = window;
    }
    return best;
}

// --- Layer moves ------------------------------------------------------------

void CItemOpenWindowMgr::setTop(CItemOpenWindow *window)
{
    if (!window || !m_pTopWindow || !m_pBottomWindow)
        return;
    const int layer = window->m_nLayer;
    const int top = m_pTopWindow->m_nLayer;
    const int bottom = m_pBottomWindow->m_nLayer;
    if (layer == top)
        return;
    // Every window between the moved one and the top moves down one layer. Example: layers 1 to 4,
    // window at 2 to top: 3 becomes 2, 4 becomes 3, the window takes 4. When the moved window was
    // the bottom, the window landing on its layer becomes the bottom.
    for (int c = layer + 1; c <= top; ++c) {
        if (CItemOpenWindow *other = findWindowByLayer(c)) {
            other->setLayer(c - 1);
            if (c - 1 == bottom)
                m_pBottomWindow = other;
        }
    }
    window->setLayer(top);
    m_pTopWindow = window;
    sendLayer(window);
}

void CItemOpenWindowMgr::setBottom(CItemOpenWindow *window)
{
    if (!window || !m_pTopWindow || !m_pBottomWindow)
        return;
    const int layer = window->m_nLayer;
    const int top = m_pTopWindow->m_nLayer;
    const int bottom = m_pBottomWindow->m_nLayer;
    if (layer == bottom)
        return;
    // Mirror of setTop: windows from the layer below down to the bottom move up one, and the one
    // landing on the top layer becomes the top.
    for (int c = layer - 1; c >= bottom; --c) {
        if (CItemOpenWindow *other = findWindowByLayer(c)) {
            other->setLayer(c + 1);
            if (c + 1 == top)
                m_pTopWindow = other;
        }
    }
    window->setLayer(bottom);
    m_pBottomWindow = window;
    sendLayer(window);
}

void CItemOpenWindowMgr::moveUp(CItemOpenWindow *window)
{
    if (!window || !m_pTopWindow || !m_pBottomWindow)
        return;
    const int layer = window->m_nLayer;
    const int top = m_pTopWindow->m_nLayer;
    const int bottom = m_pBottomWindow->m_nLayer;
    // Swaps layers with the window one layer above; nothing happens for the top window or when no
    // window has that layer. If the other window was the top, the moved window takes that role; if
    // the moved window was the bottom, the other one does.
    CItemOpenWindow *other = layer == top ? nullptr : findWindowByLayer(layer + 1);
    if (!other)
        return;
    window->setLayer(layer + 1);
    other->setLayer(layer);
    if (top == layer + 1)
        m_pTopWindow = window;
    if (layer == bottom)
        m_pBottomWindow = other;
    sendLayer(window);
}

void CItemOpenWindowMgr::moveDown(CItemOpenWindow *window)
{
    if (!window || !m_pTopWindow || !m_pBottomWindow)
        return;
    const int layer = window->m_nLayer;
    const int top = m_pTopWindow->m_nLayer;
    const int bottom = m_pBottomWindow->m_nLayer;
    CItemOpenWindow *other = layer == bottom ? nullptr : findWindowByLayer(layer - 1);
    if (!other)
        return;
    window->setLayer(layer - 1);
    other->setLayer(layer);
    if (layer == top)
        m_pTopWindow = other;
    if (layer == bottom + 1)
        m_pBottomWindow = window;
    sendLayer(window);
}

void CItemOpenWindowMgr::sendLayer(CItemOpenWindow *window)
{
    if (!window || !citemopenwindowmgr::announceable(window))
        return;
    g_pBaseHost->sendSetWindowLayer(citemopenwindowmgr::currentWall(), window->m_nWindowId, window->m_nLayer);
}

// --- Zoom operations --------------------------------------------------------

void CItemOpenWindowMgr::sendResize(CItemOpenWindow *window)
{
    if (!citemopenwindowmgr::announceable(window))
        return;
    // Each coordinate of the scene rectangle is converted with toDevice before sending.
    const QRectF r = window->windowRect();
    g_pBaseHost->sendResizeWindow(citemopenwindowmgr::currentWall(), window->m_nWindowId, toDevice(r.x()),
                                  toDevice(r.y()), toDevice(r.width()), toDevice(r.height()));
}

bool CItemOpenWindowMgr::fitIntoScreen(CItemOpenWindow *window)
{
    CSceneOpenWindow *scene = citemopenwindowmgr::currentWallScene();
    if (!window || !scene)
        return false;
    const QRectF old = window->windowRect();
    window->m_rectPreZoom = old;
    QPointF origin = old.topLeft();
    scene->screenOrigin(origin);
    const QRectF target(origin, QSizeF(scene->m_dScreenWidth / 4, scene->m_dScreenHeight / 4));
    // Limits are checked before the geometry changes, so a refusal leaves the window's rectangle
    // as it was; rectangles spanning the same screens are accepted without touching counts.
    if (!COpenWindowChildMgr::getInstance()->moveWindow(citemopenwindowmgr::currentWall(), old, target))
        return false;
    // An unchanged rectangle is accepted without a resize message.
    if (citemopenwindowmgr::sameRect(old, target))
        return true;
    window->setWindowRect(target);
    sendResize(window);
    return true;
}

bool CItemOpenWindowMgr::zoomIntoAScreen(CItemOpenWindow *window)
{
    if (!fitIntoScreen(window))
        return false;
    // fitIntoScreen returns true only when a current wall scene exists, so there is a scene to
    // repaint.
    citemopenwindowmgr::currentWallScene()->update();
    return true;
}

bool CItemOpenWindowMgr::zoomToScreen(CItemOpenWindow *window)
{
    CSceneOpenWindow *scene = citemopenwindowmgr::currentWallScene();
    if (!window || !scene)
        return true;
    const QRectF old = window->windowRect();
    if (WallGeometry::coversWall(old, scene->m_dSceneWidth, scene->m_dSceneHeight))
        return true;
    // The window grows first and is checked afterwards; on refusal its old rectangle is put back,
    // keeping counts and geometry in step.
    window->zoomToCoveredScreens();
    const QRectF grown = window->windowRect();
    if (citemopenwindowmgr::sameRect(old, grown))
        return true;
    // The grown window covers more screens: they count it like any other
    // geometry change, or the device would be asked for more layers than a
    // screen's card shows.
    if (!COpenWindowChildMgr::getInstance()->moveWindow(citemopenwindowmgr::currentWall(), old, grown)) {
        window->setWindowRect(old);
        return false;
    }
    sendResize(window);
    scene->update();
    return true;
}

void CItemOpenWindowMgr::fillWall(CItemOpenWindow *window)
{
    if (!window)
        return;
    const QRectF old = window->windowRect();
    // x and y are truncated, the size kept, and the pre-zoom rectangle is stored even when the
    // window already covers the wall or there is no scene.
    window->m_rectPreZoom = QRectF(WallGeometry::truncInt(old.x()),
                                   WallGeometry::truncInt(old.y()), old.width(), old.height());
    CSceneOpenWindow *scene = citemopenwindowmgr::currentWallScene();
    if (!scene || WallGeometry::coversWall(old, scene->m_dSceneWidth, scene->m_dSceneHeight))
        return;
    // No layer-limit check here; the window takes the whole scene rectangle from 0, 0.
    window->setWindowRect(QRectF(0, 0, scene->m_dSceneWidth, scene->m_dSceneHeight));
    sendResize(window);
    scene->update();
}

bool CItemOpenWindowMgr::allWindowsIntoScreens()
{
    if (!citemopenwindowmgr::currentWallScene())
        return false;
    // The walk runs over a copy of the list and calls fitIntoScreen, so no repaint is requested.
    const QList<CItemOpenWindow *> windows = m_listWindow;
    for (CItemOpenWindow *window : windows) {
        if (!fitIntoScreen(window))
            return false;
    }
    return true;
}

// --- Emptying ---------------------------------------------------------------

bool CItemOpenWindowMgr::isRegisteredFor(int wall) const
{
    // Registered only when the total manager maps this wall to this very object; a missing entry
    // reads as null.
    return g_pItemOpenWindowTotalMgr
        && g_pItemOpenWindowTotalMgr->m_mapWallMgr.value(wall, nullptr) == this;
}

void CItemOpenWindowMgr::removeAllWindows(int wall)
{
    while (!m_listWindow.isEmpty()) {
        CItemOpenWindow *window = m_listWindow.takeLast();
        window->unlinkPlayer();   // no player keeps feeding a deleted window
        delete window;
    }

    const bool registered = isRegisteredFor(wall);
    if (registered)
        COpenWindowChildMgr::getInstance()->clearItemCounts(wall);

    m_pTopWindow = nullptr;
    m_pBottomWindow = nullptr;
    for (int i = 0; i < kMaxWindows; ++i) {
        // Each own slot is zeroed before releaseSharedWindowId runs, since that call keeps the
        // shared slot while any registered manager holds the ID; IDs this manager never held are
        // not released.
        const bool held = m_nWindowIds[i] != 0;
        m_nWindowIds[i] = 0;
        m_nLayers[i] = 0;
        if (registered && held)
            g_pItemOpenWindowTotalMgr->releaseSharedWindowId(i + 1);
    }
}
