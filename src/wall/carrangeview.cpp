/*
 * Owns ten scenes, with the view as their QObject parent, and shows one at a time. Every scale
 * change sets m_dScale within 0.2 to 1.2 and then goes through scaleShownScene. That call resets
 * the transformation, fixes the view's size to the scaled scene and writes the scale times 1000
 * back as the scene's zoom. When the fixed size changes, resizeEvent rebuilds the current wall's
 * screen cells. changeSceneByNumber restores a scene's own zoom and pushes it to the main window's
 * slider, with m_bShowingScene blocking the slider's echo.
 */
#include "wall/carrangeview.h"

#include "app/cappstatus.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/cscenedirectconnect.h"
#include "wall/csceneopenwindow.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
namespace carrangeview {

double clampScale(double scale)
{
    // Holds the scale between 0.2 and 1.2; for example, 1.25 becomes 1.2.
    return std::clamp(scale, CArrangeView::kMinScale, CArrangeView::kMaxScale);
}

void markWallsModified()
{
    // Only the operator's zoom changes call this (wheel, zoomIn, zoomOut and the slider);
    // applyScale and fitScaleToView leave the flag alone.
    if (g_pProjectModified)
        g_pProjectModified->wallsModified = true;
}

} // namespace carrangeview
} // namespace

CArrangeView::CArrangeView(QWidget *parent)
    : QGraphicsView(parent)
{
    setDragMode(QGraphicsView::RubberBandDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    // The project store replaces these with the walls' saved zoom values.
    std::fill(std::begin(m_nStoredZooms), std::end(m_nStoredZooms), kDefaultZoom);

    // Window scene i gets scene number i + 1 and stored zoom i; power grid i gets number 6 + i and
    // stored zoom 5 + i.
    for (int i = 0; i < kWallCount; ++i) {
        auto *scene = new CSceneOpenWindow(this);
        scene->m_nSceneNum = SCENE_OPENWINDOW_1 + i;
        scene->m_nZoom = m_nStoredZooms[i];
        m_pOpenWindowScenes[i] = scene;
    }
    for (int i = 0; i < kWallCount; ++i) {
        auto *scene = new CSceneDirectConnect(this);
        scene->m_nSceneNum = SCENE_DIRECTCONNECT_1 + i;
        scene->m_nZoom = m_nStoredZooms[kWallCount + i];
        m_pDirectConnectScenes[i] = scene;
    }
    // The walls' saved zoom values, when a project is open.
    if (!g_strProjectFile.isEmpty())
        loadZoomsFromDB();

    m_nCurZoom = kDefaultZoom;
    setScene(m_pOpenWindowScenes[0]);
    m_dScale = 1.0;
    // The first look until a scale is applied: 2^((zoom - 150) / 50).
    const double first = std::pow(2.0, (m_nCurZoom - 150) / 50.0);
    // With kDefaultZoom 145 the exponent is -0.1, which gives a scale of about 0.933.
    setTransform(QTransform::fromScale(first, first));
    m_pOpenWindowScenes[0]->m_nZoom = m_nCurZoom;

    setAttribute(Qt::WA_AcceptTouchEvents);
    // Touch events reach a QGraphicsView through its viewport, so the view and the viewport both
    // accept them.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
}

CArrangeView::~CArrangeView() = default;

CSceneOpenWindow *CArrangeView::getOpenWindowScene(int wall) const
{
    // Wall 1 and any number out of range both give index 0.
    if (wall >= 2 && wall <= kWallCount)
        return m_pOpenWindowScenes[wall - 1];
    return m_pOpenWindowScenes[0];
}

CSceneDirectConnect *CArrangeView::getDirectConnectScene(int sceneNum) const
{
    if (sceneNum >= SCENE_DIRECTCONNECT_1 + 1 && sceneNum <= SCENE_DIRECTCONNECT_5)
        return m_pDirectConnectScenes[sceneNum - SCENE_DIRECTCONNECT_1];
    return m_pDirectConnectScenes[0];
}

CArrangeScene *CArrangeView::currentScene() const
{
    return qobject_cast<CArrangeScene *>(scene());
}

int CArrangeView::storedZoom(int index) const
{
    // An index out of range gives the default instead of reading past the array.
    return index >= 0 && index < kSceneCount ? m_nStoredZooms[index] : kDefaultZoom;
}

void CArrangeView::setStoredZoom(int index, int zoom)
{
    if (index >= 0 && index < kSceneCount)
        m_nStoredZooms[index] = zoom;
}

// ---- Showing a scene ---------------------------------------------------------

void CArrangeView::changeSceneByNumber(int sceneNum)
{
    CArrangeScene *next = m_pOpenWindowScenes[0];
    // For example, 3 gives wall 3's window scene, 8 gives power grid index 2, and 0 or 11 falls
    // back to wall 1's window scene.
    if (sceneNum >= SCENE_OPENWINDOW_1 + 1 && sceneNum <= SCENE_OPENWINDOW_5)
        next = m_pOpenWindowScenes[sceneNum - 1];
    else if (sceneNum >= SCENE_DIRECTCONNECT_1 && sceneNum <= SCENE_DIRECTCONNECT_5)
        next = m_pDirectConnectScenes[sceneNum - SCENE_DIRECTCONNECT_1];
    setScene(next);
    m_nCurZoom = next->m_nZoom;
    // A scene zoom of 500 becomes a scale of 0.5, which applyScale then clamps.
    m_dScale = m_nCurZoom / 1000.0;
    // The slider shows the scene's zoom; its echo must not rescale the scene.
    if (g_pWidget) {
        m_bShowingScene = true;
        g_pWidget->setScaleSliderValue(m_nCurZoom);
        m_bShowingScene = false;
    }
    applyScale();
}

int CArrangeView::switchDisplayMode(bool openWindowMode)
{
    if (openWindowMode) {
        std::fill(std::begin(m_nStoredZooms), std::end(m_nStoredZooms), kDefaultZoom);
        m_nCurZoom = kDefaultZoom;
        changeSceneByNumber(g_pAppStatus ? g_pAppStatus->currentWall : 1);
        return m_nCurZoom;
    }
    // Index kWallCount is the stored zoom of wall 1's power grid; the scene is shown without
    // rescaling.
    m_nCurZoom = m_nStoredZooms[kWallCount];
    setScene(m_pDirectConnectScenes[0]);
    return m_nCurZoom;
}

// ---- Scaling -------------------------------------------------------------------

void CArrangeView::applyScale()
{
    m_dScale = carrangeview::clampScale(m_dScale);
    scaleShownScene();
}

void CArrangeView::scaleShownScene()
{
    // Resetting first makes the scale absolute; otherwise two calls at 0.5 would give 0.25.
    resetTransform();
    scale(m_dScale, m_dScale);
    CArrangeScene *shown = currentScene();
    // The transformation is already set when no CArrangeScene is shown; only the size and zoom are
    // skipped.
    if (!shown)
        return;
    const QRectF rect = shown->sceneRect();
    setSceneRect(rect);
    // For example, a 1000 by 500 scene at 0.5 fixes the view at 502 by 252 and stores zoom 500.
    setFixedSize(int(rect.width() * m_dScale + 2), int(rect.height() * m_dScale + 2));
    shown->m_nZoom = int(m_dScale * 1000);
}

void CArrangeView::zoomIn()
{
    // Steps of 0.01 stop at the bound: 1.195 becomes 1.2 and stays there.
    m_dScale = carrangeview::clampScale(m_dScale + kZoomStep);
    scaleShownScene();
    carrangeview::markWallsModified();
}

void CArrangeView::zoomOut()
{
    m_dScale = carrangeview::clampScale(m_dScale - kZoomStep);
    scaleShownScene();
    carrangeview::markWallsModified();
}

void CArrangeView::fitScaleToView()
{
    const CArrangeScene *shown = currentScene();
    if (!shown)
        return;
    const QRectF rect = shown->sceneRect();
    // An empty wall has nothing to fit; its scale stays.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The scale is the smaller ratio, so the whole scene fits: an 800 by 600 view and a 1600 by
    // 900 scene give min(0.5, 0.667) = 0.5.
    m_dScale = carrangeview::clampScale(std::min(width() / rect.width(), height() / rect.height()));
    scaleShownScene();
}

void CArrangeView::setZoomSliderValue(int value)
{
    if (m_bShowingScene)
        return;
    // For example, 40 counts as 60, giving 0.24, and 300 gives 1.2.
    m_nCurZoom = std::max(value, kMinSliderZoom);
    m_dScale = carrangeview::clampScale(m_nCurZoom / kSliderDivisor);
    setDragMode(QGraphicsView::RubberBandDrag);
    scaleShownScene();
    carrangeview::markWallsModified();
}

void CArrangeView::wheelEvent(QWheelEvent *event)
{
    setDragMode(QGraphicsView::RubberBandDrag);
    // An upward turn zooms in; a zero or negative vertical delta, such as a purely horizontal
    // scroll, zooms out.
    if (event->angleDelta().y() >= 1)
        zoomIn();
    else
        zoomOut();
    event->accept();
    QGraphicsView::wheelEvent(event);
}

// A new size (every scale change fixes one) rebuilds the current wall's
// screen cells; the windows on them stay counted.
void CArrangeView::resizeEvent(QResizeEvent *event)
{
    if (CArrangeScene *shown = currentScene())
        setSceneRect(shown->sceneRect());
    // Without an application status, wall 1 is rebuilt.
    rebuildScreenCells(g_pAppStatus ? g_pAppStatus->currentWall : 1, true);
    // The toolkit's own handling keeps the scene placed in the resized viewport.
    QGraphicsView::resizeEvent(event);
}

// ---- Windows -----------------------------------------------------------------------

void CArrangeView::sl_DelItem(CItemOpenWindow *pItem)
{
    if (!pItem)
        return;
    // Deleting the item takes it out of its scene; the update repaints the area it covered.
    delete pItem;
    viewport()->update();
}

void CArrangeView::sl_DelAllItem(int nSceneID)
{
    // Only window scenes 1 to 5 have windows to clear; power-grid numbers return here.
    if (nSceneID < SCENE_OPENWINDOW_1 || nSceneID > SCENE_OPENWINDOW_5)
        return;
    const CSceneOpenWindow *wall = m_pOpenWindowScenes[nSceneID - 1];
    g_pBaseHost->sendSetRowAndColumn(nSceneID, wall->m_nRow, wall->m_nColumn);
    // Without a total manager, the grid is still sent but no windows are removed.
    if (g_pItemOpenWindowTotalMgr)
        g_pItemOpenWindowTotalMgr->removeWallWindows(nSceneID);
}
