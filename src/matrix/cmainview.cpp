#include "matrix/cmainview.h"

#include "app/cdatabaseproject.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "app/projecttransaction.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/csaveoutputgroup.h"
#include "matrix/cscenematrix.h"
#include "plans/cdlgpoll.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {
namespace cmainview {

// The zoom at which a cell is shown at its own size, and the zoom steps that
// double the scale.
constexpr int kUnitZoom = 150;
constexpr double kZoomPerDoubling = 50.0;

// The plan poll's step codes for the keys of the matrix view.
constexpr int kPollNext = 1;
constexpr int kPollPrevious = 2;
constexpr int kPollPause = 3;

int pollCodeOf(int key)
{
    switch (key) {
    case Qt::Key_Space:
        return kPollPause;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return kPollPrevious;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return kPollNext;
    default:
        return 0;
    }
}

} // namespace cmainview
} // namespace

CMainView::CMainView(QWidget *parent) : QGraphicsView(parent)
{
    setInteractive(true);
    setDragMode(QGraphicsView::RubberBandDrag);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

// The output registry outlives the view: the cells die with the scene, so
// they leave the registry first (which is not a change of the project).
CMainView::~CMainView()
{
    if (!m_pScene)
        return;
    const bool modified = g_pProjectModified && g_pProjectModified->outputsModified;
    m_pScene->removeAllOutputItems();
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = modified;
}

void CMainView::initScene()
{
    if (m_pScene)
        return;
    m_pScene = new CSceneMatrix(this);
    // Nothing is written here: the wrapper only reads the stored outputs.
    const bool loaded = runProjectRead(g_strProjectFile, [this](CDataBaseProject &db) {
        return m_pScene->loadOutputsFromQuery(db.query);
    });
    if (loaded) {
        m_pScene->layoutOutputItems();
    } else {
        m_pScene->m_nRows = 4;
        m_pScene->m_nColumns = 4;
        m_pScene->createDefaultOutputItems();
    }
    setScene(m_pScene);
}

double CMainView::scaleFactor() const
{
    return std::pow(2.0, (m_nZoomValue - cmainview::kUnitZoom) / cmainview::kZoomPerDoubling);
}

void CMainView::applyZoom()
{
    const double scale = scaleFactor();
    setTransform(QTransform::fromScale(scale, scale));
}

void CMainView::setZoomValue(int value)
{
    m_nZoomValue = qMax(kMinZoom, value);
    applyZoom();
}

// The slider stops at its own maximum and, when its value changes, hands
// that value back through setZoomValue: zooming in past the slider's end
// first stops there, and goes further only once the slider already stands
// at its end.
void CMainView::moveSlider()
{
    if (g_pWidget && g_pWidget->getMainView() == this)
        g_pWidget->setScaleSliderValue(m_nZoomValue);
}

void CMainView::zoomIn(int step)
{
    m_nZoomValue = qMin(m_nZoomValue + step, kMaxZoom);
    moveSlider();
    applyZoom();
}

void CMainView::zoomOut(int step)
{
    m_nZoomValue = qMax(m_nZoomValue - step, kMinZoom);
    moveSlider();
    applyZoom();
}

void CMainView::setGroupSelected(QGraphicsItem *item, bool selected)
{
    auto *cell = dynamic_cast<CItemMatrix *>(item);
    const CDataMatrixOutput *output = cell ? g_pDataMatrixOutputMgr->getOutput(cell) : nullptr;
    if (!output)
        return;
    const QList<int> members = g_pSaveOutputGroup ? g_pSaveOutputGroup->firstGroupOf(output->outputPort) : QList<int>();
    for (int port : members) {
        CItemMatrix *member = g_pDataMatrixOutputMgr->getItemByPort(port);
        if (!member || !g_pDataMatrixOutputMgr->getOutput(member))
            continue;
        member->setSelected(selected);
        member->update();
    }
}

void CMainView::selectGroupOf(QGraphicsItem *item)
{
    setGroupSelected(item, true);
}

void CMainView::deselectGroupOf(QGraphicsItem *item)
{
    setGroupSelected(item, false);
}

void CMainView::mousePressEvent(QMouseEvent *event)
{
    QGraphicsScene *shown = scene();
    if (!shown) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    const QList<QGraphicsItem *> before = shown->selectedItems();
    QGraphicsItem *item = itemAt(event->pos());
    if (!item) {
        // No rubber band starts on the empty background.
        for (QGraphicsItem *selected : before)
            selected->setSelected(false);
        return;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool right = event->button() == Qt::RightButton;
    const bool wasSelected = before.contains(item);
    if (right) {
        // A right press inside a multiple selection keeps it for the context menu.
        if (!ctrl && !(wasSelected && before.size() > 1))
            shown->clearSelection();
    } else if (!ctrl) {
        // The scene takes a press on an audio icon; any other press on a cell
        // starts a rubber band.
        QGraphicsView::mousePressEvent(event);
        shown->clearSelection();
    }
    item->setSelected(true);
    selectGroupOf(item);
    if (event->button() == Qt::LeftButton && ctrl && wasSelected) {
        item->setSelected(false);
        deselectGroupOf(item);
    }
    if (right)
        setDragMode(QGraphicsView::RubberBandDrag);
    shown->update();
}

void CMainView::mouseReleaseEvent(QMouseEvent *event)
{
    QGraphicsView::mouseReleaseEvent(event);
    if (!scene())
        return;
    // A selection always covers whole output groups.
    const QList<QGraphicsItem *> selected = scene()->selectedItems();
    for (QGraphicsItem *item : selected)
        selectGroupOf(item);
}

void CMainView::wheelEvent(QWheelEvent *event)
{
    setDragMode(QGraphicsView::RubberBandDrag);
    if (event->angleDelta().y() > 0)
        zoomIn(kWheelStep);
    else
        zoomOut(kWheelStep);
    event->accept();
    QGraphicsView::wheelEvent(event);
    // The zoom is saved with the outputs.
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = true;
}

void CMainView::keyPressEvent(QKeyEvent *event)
{
    bool tookPollKey = false;
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        if (QGraphicsScene *shown = scene()) {
            const QList<QGraphicsItem *> all = shown->items();
            for (QGraphicsItem *item : all)
                item->setSelected(true);
        }
    } else if (const int code = cmainview::pollCodeOf(event->key())) {
        CDlgPoll *poll = g_pWidget ? g_pWidget->getPollDialog() : nullptr;
        if (poll && poll->isRunning()) {
            emit poll->si_sliderRegularRoundTour(code);
            tookPollKey = true;
        }
    }
    QGraphicsView::keyPressEvent(event);
    // The main window steps a running poll for these keys as well: a key the
    // view has already passed on must not step it a second time (Space would
    // pause the poll and resume it at once).
    if (tookPollKey)
        event->accept();
}
