/*
 * Shows one wall's screens as a scene at a quarter of device scale. Each screen has a cell record
 * in COpenWindowChildMgr that counts the video windows over it against its layer limit. Windows
 * (CItemOpenWindow) enter through drops in three drag formats, through dragging out a rectangle
 * with the mouse, through device reports and through stored records. New windows go through
 * registerNewWindow, which takes a window ID and a layer from the wall's CItemOpenWindowMgr and
 * sends the open command through g_pBaseHost. linkPreview then ties each window to the preview
 * player whose tile shows its input, if there is one.
 */
#include "wall/csceneopenwindow.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchild.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/wallgeometry.h"
#include "wall/wallneighbours.h"

#include "preview/playcontroller.h"

#include <QDataStream>
#include <QDebug>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include <algorithm>

using WallGeometry::toDevice;
using WallGeometry::truncInt;

// dropEvent checks these formats in the order preview, one input, two inputs, so a payload
// carrying several formats is handled by the first match.
const char *const CSceneOpenWindow::kInputFormat = "int-QString/CTreeWidgetSignal-port-name";
const char *const CSceneOpenWindow::kTwoInputsFormat =
    "int-QString-int-QString/CTreeWidgetSignal-port1-name1-port2-name2";
const char *const CSceneOpenWindow::kPreviewFormat = "application/x-DisplaytItemData";

namespace {
namespace csceneopenwindow {

// The same range of 1 to kMaxWindows serves both window IDs and layers.
bool validWindowValue(int value)
{
    return value >= 1 && value <= CItemOpenWindowMgr::kMaxWindows;
}

void markProject()
{
    if (g_pProjectModified)
        g_pProjectModified->wallsModified = true;
}

// Null when the total manager does not exist; callers then add windows to the scene only.
CItemOpenWindowMgr *wallMgr(int wall)
{
    return g_pItemOpenWindowTotalMgr ? g_pItemOpenWindowTotalMgr->getMgr(wall) : nullptr;
}

// The data stream of one drag format; the stream's status tells whether
// everything read was there.
class DragReader
{
public:
    DragReader(const QMimeData *data, const char *format)
        : m_bytes(data->data(QLatin1String(format)))
        , m_stream(&m_bytes, QIODevice::ReadOnly)
    {
    }
    QDataStream &stream() { return m_stream; }
    // A payload shorter than the fields read leaves the stream's status off Ok, and the drop
    // handlers then do nothing.
    bool ok() const { return m_stream.status() == QDataStream::Ok; }

private:
    // Declared before m_stream: members are built in declaration order, and the stream opens on
    // these bytes.
    QByteArray m_bytes;
    QDataStream m_stream;
};

} // namespace csceneopenwindow
} // namespace

CSceneOpenWindow::CSceneOpenWindow(QObject *parent)
    : CArrangeScene(parent)
{
    // The timer ends the pause that dropEvent starts after each accepted drop.
    m_pDropTimer = new QTimer(this);
    connect(m_pDropTimer, &QTimer::timeout, this, &CSceneOpenWindow::sl_timerOut);
    connect(this, &CSceneOpenWindow::si_UpdateScene, this, &CSceneOpenWindow::sl_UpdateScene);
}

CSceneOpenWindow::~CSceneOpenWindow() = default;

// --- Sizes and cells --------------------------------------------------------

void CSceneOpenWindow::updateSizes()
{
    // Each screen is one cell at a quarter of its resolution: 1920 by 1080 screens give 480 by 270
    // cells, and 3 columns by 2 rows give a 1440 by 540 scene.
    m_dCellWidth = m_dScreenWidth / 4;
    m_dCellHeight = m_dScreenHeight / 4;
    m_dSceneWidth = m_nColumn * m_dCellWidth;
    m_dSceneHeight = m_nRow * m_dCellHeight;
}

void CSceneOpenWindow::setScreenResolution(int width, int height)
{
    // Compared before overwriting; the scene rect is refreshed even when nothing changed.
    const bool changed = m_dScreenWidth != width || m_dScreenHeight != height;
    m_dScreenWidth = width;
    m_dScreenHeight = height;
    updateSceneRect();
    if (!changed)
        return;
    // Drops, drawn windows and moves are counted on the cells: they take the
    // new size at once, each screen keeping its count and layer limit. The
    // whole wall is drawn again, so the screens shown are the screens counted.
    rebuildScreenCells(true);
    update();
}

bool CSceneOpenWindow::setMarginPix(int pixels)
{
    // An out-of-range value keeps the previous margin and is reported to the caller as false.
    if (pixels < kMinMarginPix || pixels > kMaxMarginPix) {
        qWarning() << "Margin of wall" << m_nSceneNum << "ignored:" << pixels << "pixels is outside"
                   << kMinMarginPix << "to" << kMaxMarginPix;
        return false;
    }
    m_nMarginPix = pixels;
    return true;
}

void CSceneOpenWindow::updateSceneRect()
{
    updateSizes();
    setSceneRect(0, 0, m_dSceneWidth, m_dSceneHeight);
}

void CSceneOpenWindow::createScreenCells(const QMap<int, int> &counts, bool restore)
{
    updateSizes();
    COpenWindowChildMgr *cells = COpenWindowChildMgr::getInstance();
    for (int row = 0; row < m_nRow; ++row) {
        for (int column = 0; column < m_nColumn; ++column) {
            auto *cell = new COpenWindowChild;
            cell->m_rect = QRectF(column * m_dCellWidth, row * m_dCellHeight, m_dCellWidth,
                                  m_dCellHeight);
            // Cells are numbered from 1 along the rows: with 3 columns, row 1 column 2 is cell 6.
            cell->m_nIndex = row * m_nColumn + column + 1;
            cell->m_nLayerLimit = 4;
            // With restore, counts are looked up by cell number; cells missing from the map, such
            // as new ones after the grid grew, start at 0.
            cell->m_nItemCount = restore ? counts.value(cell->m_nIndex, 0) : 0;
            cells->addChild(m_nSceneNum, cell);
        }
    }
}

void CSceneOpenWindow::rebuildScreenCells(bool keepCounts)
{
    COpenWindowChildMgr *cells = COpenWindowChildMgr::getInstance();
    // A wall without cell records has nothing to rebuild.
    if (!cells->childList(m_nSceneNum))
        return;
    // Counts and limits are read before removeWall, which drops them; the limits are put back
    // after createScreenCells has set every cell's limit to 4.
    const QMap<int, int> counts = cells->itemCounts(m_nSceneNum);
    const QMap<int, int> limits = cells->layerLimits(m_nSceneNum);
    cells->removeWall(m_nSceneNum);
    createScreenCells(counts, keepCounts);
    cells->restoreLayerLimits(m_nSceneNum, limits);
}

void CSceneOpenWindow::screenOrigin(QPointF &point) const
{
    point = WallGeometry::screenOrigin(point, m_dScreenWidth, m_dScreenHeight);
}

// --- Background -------------------------------------------------------------

void CSceneOpenWindow::drawBackground(QPainter *painter, const QRectF &rect)
{
    // Sizes are recomputed first, so a resolution change shows at the next paint.
    updateSizes();
    const double sw = m_dSceneWidth;
    const double sh = m_dSceneHeight;
    const double cw = m_dCellWidth;
    const double ch = m_dCellHeight;

    painter->setPen(Qt::darkGray);
    painter->drawLine(QPointF(sw, 0), QPointF(sw, sh));
    painter->drawLine(QPointF(0, sh), QPointF(sw, sh));

    painter->setPen(Qt::black);
    painter->setBrush(QColor(120, 120, 120));
    painter->drawRect(QRectF(0, 0, sw, sh));
    painter->setBrush(Qt::NoBrush);

    painter->setPen(QPen(Qt::black, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // Dashed lines run through the middle of each screen. The solid lines below mark the borders
    // between screens, starting at 1 so the outer frame is not drawn again.
    for (int r = 0; r < m_nRow; ++r)
        painter->drawLine(QPointF(0, r * ch + ch / 2), QPointF(sw, r * ch + ch / 2));
    for (int c = 0; c < m_nColumn; ++c)
        painter->drawLine(QPointF(c * cw + cw / 2, 0), QPointF(c * cw + cw / 2, sh));

    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine));
    for (int c = 1; c < m_nColumn; ++c)
        painter->drawLine(QPointF(c * cw, 0), QPointF(c * cw, m_nRow * ch));
    for (int r = 1; r < m_nRow; ++r)
        painter->drawLine(QPointF(0, r * ch), QPointF(m_nColumn * cw, r * ch));

    painter->setFont(QFont(QStringLiteral("微软雅黑"), 30));
    const COpenWindowChildMgr *cells = COpenWindowChildMgr::getInstance();
    const int count = cells->childCount(m_nSceneNum);
    // Each cell record's label rect gets the cell's 1-based number.
    for (int k = 0; k < count; ++k)
        painter->drawText(cells->labelRect(m_nSceneNum, k), QString::number(k + 1));

    // The base background is painted last, on top of the grid.
    CArrangeScene::drawBackground(painter, rect);
}

void CSceneOpenWindow::sl_UpdateScene()
{
    update();
}

// --- Drops ------------------------------------------------------------------

bool CSceneOpenWindow::hasWallFormat(const QMimeData *data) const
{
    return data
        && (data->hasFormat(QLatin1String(kInputFormat))
            || data->hasFormat(QLatin1String(kTwoInputsFormat))
            || data->hasFormat(QLatin1String(kPreviewFormat)));
}

void CSceneOpenWindow::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    CArrangeScene::dragEnterEvent(event);
    // The base handler runs first; acceptance is then decided only by the formats offered.
    event->setAccepted(hasWallFormat(event->mimeData()));
}

void CSceneOpenWindow::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    event->setAccepted(hasWallFormat(event->mimeData()));
}

void CSceneOpenWindow::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // Drops within kDropPauseMs of the last accepted one are ignored; the timer restarts, and
    // drops stay closed until sl_timerOut.
    if (!m_bDropEnabled) {
        event->ignore();
        return;
    }
    m_pDropTimer->start(kDropPauseMs);
    m_bDropEnabled = false;
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(QLatin1String(kPreviewFormat)))
        dropPreviewItem(event);
    else if (data->hasFormat(QLatin1String(kInputFormat)))
        dropInputItem(event);
    else if (data->hasFormat(QLatin1String(kTwoInputsFormat)))
        openTwoInputWindows(event);
    CArrangeScene::dropEvent(event);
}

void CSceneOpenWindow::sl_timerOut()
{
    m_bDropEnabled = true;
}

void CSceneOpenWindow::dropPreviewItem(QGraphicsSceneDragDropEvent *event)
{
    event->acceptProposedAction();
    // The payload holds a player handle and then a port, both qint32; a short payload returns
    // after the action has already been accepted.
    csceneopenwindow::DragReader reader(event->mimeData(), kPreviewFormat);
    qint32 handle = 0;
    qint32 port = 0;
    reader.stream() >> handle >> port;
    if (!reader.ok())
        return;
    // A drop on an existing window gives it the new input; anywhere else, it opens a full-screen
    // window on the screen under the point.
    if (CItemOpenWindow *window = windowAt(event->scenePos())) {
        dropPreviewOnWindow(window, port);
        return;
    }
    // A handle names a player only while it lives: 0 and stale ones give none.
    openPreviewWindow(event->scenePos(), port, PlayController::fromPlayerHandle(handle));
}

void CSceneOpenWindow::dropInputItem(QGraphicsSceneDragDropEvent *event)
{
    event->acceptProposedAction();
    csceneopenwindow::DragReader reader(event->mimeData(), kInputFormat);
    qint32 port = 0;
    QString name;
    reader.stream() >> port >> name;
    if (!reader.ok())
        return;
    if (CItemOpenWindow *window = windowAt(event->scenePos()))
        dropInputOnWindow(window, port);
    else
        openInputWindow(event->scenePos(), port);
}

// Opens two half-width windows on the screen under the point, port1 on the left and port2 on the
// right. Each half is counted on the screen separately, so a screen with one layer left takes only
// the left one.
void CSceneOpenWindow::openTwoInputWindows(QGraphicsSceneDragDropEvent *event)
{
    event->acceptProposedAction();
    csceneopenwindow::DragReader reader(event->mimeData(), kTwoInputsFormat);
    qint32 port1 = 0;
    qint32 port2 = 0;
    QString name1;
    QString name2;
    reader.stream() >> port1 >> name1 >> port2 >> name2;
    if (!reader.ok())
        return;
    if (CItemOpenWindow *left = openOnScreen(event->scenePos(), false, true, port1))
        linkPreview(left);
    if (CItemOpenWindow *right = openOnScreen(event->scenePos(), true, true, port2))
        linkPreview(right);
}

CItemOpenWindow *CSceneOpenWindow::windowAt(const QPointF &point) const
{
    // Descending stacking order puts the topmost window first, so a drop on overlapping windows
    // reaches the one that is shown.
    for (QGraphicsItem *item : items(point, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (auto *window = qobject_cast<CItemOpenWindow *>(item->toGraphicsObject()))
            return window;
    }
    return nullptr;
}

CItemOpenWindow *CSceneOpenWindow::openOnScreen(const QPointF &point, bool rightHalf,
                                                bool halfWidth, int port)
{
    COpenWindowChildMgr *cells = COpenWindowChildMgr::getInstance();
    // The point is truncated to whole units before the screen lookup.
    const COpenWindowChild *cell =
        cells->childAt(m_nSceneNum, QPointF(truncInt(point.x()), truncInt(point.y())));
    if (!cell)
        return nullptr;
    const int result = cells->addItemToChild(m_nSceneNum, cell->m_nIndex);
    // No screen under the point fails silently; a full screen is refused with a message naming its
    // number and limit.
    if (result == COpenWindowChildMgr::kNoCell)
        return nullptr;
    if (result != COpenWindowChildMgr::kCounted) {
        showRefusal(tr("Entity screen %1 cannot exceed %2 layer video window.")
                        .arg(cell->m_nIndex)
                        .arg(cell->m_nLayerLimit));
        return nullptr;
    }
    QRectF rect = cell->m_rect;
    // A half keeps the screen's height: a 480-wide screen at x 960 gives a right half at x 1200,
    // 240 wide.
    if (halfWidth) {
        rect.setWidth(rect.width() / 2);
        if (rightHalf)
            rect.moveLeft(rect.left() + rect.width());
    }
    auto *window = new CItemOpenWindow;
    window->setWindowRect(rect);
    window->m_rectPreZoom = rect;
    window->m_nInputPort = port;
    // registerNewWindow deletes the window when it refuses it, so the caller then gets null.
    return registerNewWindow(window) ? window : nullptr;
}

void CSceneOpenWindow::openPreviewWindow(const QPointF &point, int port, PlayController *player)
{
    CItemOpenWindow *window = openOnScreen(point, false, false, port);
    // With no live player, the window is opened but stays unlinked.
    if (window && player)
        linkPlayer(window, player);
}

void CSceneOpenWindow::openInputWindow(const QPointF &point, int port)
{
    if (CItemOpenWindow *window = openOnScreen(point, false, false, port))
        linkPreview(window);
}

void CSceneOpenWindow::dropPreviewOnWindow(CItemOpenWindow *window, int port)
{
    giveInput(window, port);
}

void CSceneOpenWindow::dropInputOnWindow(CItemOpenWindow *window, int port)
{
    giveInput(window, port);
}

void CSceneOpenWindow::pasteInput(CItemOpenWindow *window, int input)
{
    // Null windows and windows of other scenes are ignored.
    if (window && window->scene() == this)
        giveInput(window, input);
}

void CSceneOpenWindow::giveInput(CItemOpenWindow *window, int port)
{
    if (window->m_pPlayController && window->m_pPlayController->getDisplayItem() == window)
        qDebug() << "-- getDrawItem() == pOpenWindowItem --";
    // The input is set and relinked before sending, and it is sent only for a window whose ID and
    // layer are in range.
    window->m_nInputPort = port;
    linkPreview(window);
    if (csceneopenwindow::validWindowValue(window->m_nWindowId) && csceneopenwindow::validWindowValue(window->m_nLayer)) {
        const QRectF r = window->windowRect();
        sendOpenWindow(m_nSceneNum, window->m_nWindowId, port, window->m_nLayer, toDevice(r.x()),
                       toDevice(r.y()), toDevice(r.width()), toDevice(r.height()));
    }
    csceneopenwindow::markProject();
    update();
}

void CSceneOpenWindow::sendOpenWindow(int wall, int windowId, int input, int layer, int x, int y,
                                      int width, int height)
{
    g_pBaseHost->sendOpenWindow(wall, windowId, input, layer, x, y, width, height);
}

// --- Registering a new window ----------------------------------------------

bool CSceneOpenWindow::registerNewWindow(CItemOpenWindow *window)
{
    // The window joins the scene before the manager check, so without a manager it shows but holds
    // no ID or layer, and nothing is sent.
    addItem(window);
    CItemOpenWindowMgr *mgr = csceneopenwindow::wallMgr(m_nSceneNum);
    if (!mgr)
        return true;
    // Saved so the manager can be restored if no ID or layer is free.
    CItemOpenWindow *previousTop = mgr->m_pTopWindow;
    CItemOpenWindow *previousBottom = mgr->m_pBottomWindow;
    mgr->m_listWindow.append(window);
    mgr->m_pTopWindow = window;
    const int windowId = mgr->takeWindowId();
    // A layer is taken only once an ID was taken, so a failed layer hands that ID back.
    const int layer = windowId ? mgr->takeLayer() : 0;
    if (!windowId || !layer) {
        // The device takes no 289th window: the screens get their count back
        // and nothing is sent.
        if (windowId)
            mgr->releaseWindowId(windowId);
        mgr->m_listWindow.removeAll(window);
        mgr->m_pTopWindow = previousTop;
        mgr->m_pBottomWindow = previousBottom;
        COpenWindowChildMgr::getInstance()->removeWindow(m_nSceneNum, window->windowRect());
        delete window;
        showRefusal(tr("No more video windows can be opened on this wall: all %1 window IDs or "
                       "layers are in use.")
                        .arg(CItemOpenWindowMgr::kMaxWindows));
        return false;
    }
    window->m_nWindowId = windowId;
    window->setLayer(layer);
    const QRectF r = window->windowRect();
    sendOpenWindow(m_nSceneNum, windowId, window->m_nInputPort, layer, toDevice(r.x()),
                   toDevice(r.y()), toDevice(r.width()), toDevice(r.height()));
    csceneopenwindow::markProject();
    window->m_rectPreZoom = r;
    return true;
}

void CSceneOpenWindow::showRefusal(const QString &text)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"), text, QString());
    box.exec();
}

// --- Drawing a window -------------------------------------------------------

void CSceneOpenWindow::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    // Right-button presses and presses outside the wall are ignored, so they start no window.
    if (event->button() == Qt::RightButton || p.x() < 0 || p.y() < 0
        || p.x() > sceneRect().width() || p.y() > sceneRect().height()) {
        event->ignore();
        return;
    }
    // A press may start a drawn window unless it falls on a window's title strip, the top 25 units
    // scaled by decorationScale. With a scale of 1, a press 10 units below a window's top edge is
    // on the strip and draws nothing.
    m_bPressOffTitle = true;
    if (const CItemOpenWindow *window = windowAt(p)) {
        const double s = window->decorationScale();
        const double dx = p.x() - window->x();
        const double dy = p.y() - window->y();
        m_bPressOffTitle = dx > 0 && dx < window->m_dWidth && dy > 25 * s
            && dy < window->m_dHeight;
    }
    // The base scene handles the press first, which lets it select or move items; the rounded
    // press point is kept for the release.
    CArrangeScene::mousePressEvent(event);
    m_nPressX = qRound(p.x());
    m_nPressY = qRound(p.y());
}

void CSceneOpenWindow::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    // When windows may not be edited, the release is dropped before the base scene sees it.
    if (!WallNeighbours::mayEditWindows())
        return;
    CArrangeScene::mouseReleaseEvent(event);

    const int rx = qRound(event->scenePos().x());
    const int ry = qRound(event->scenePos().y());
    // Only drags towards the lower right that end inside the wall draw a window.
    if (rx < m_nPressX || ry < m_nPressY || rx < 0 || ry < 0 || rx > sceneRect().width()
        || ry > sceneRect().height())
        return;
    const int dx = rx - m_nPressX;
    const int dy = ry - m_nPressY;
    // Both sides must reach kMinDrawnSize, and a press on a title strip never draws.
    if (dx < kMinDrawnSize || dy < kMinDrawnSize || !m_bPressOffTitle)
        return;

    updateSizes();
    // Four cell sizes give back each screen's resolution as whole numbers, which the snapping
    // helpers take.
    const int cw = truncInt(4 * m_dCellWidth);
    const int ch = truncInt(4 * m_dCellHeight);
    const QPointF origin = WallGeometry::snapPoint(m_nPressX, m_nPressY, cw, ch);
    QRectF rect(origin, QSizeF(WallGeometry::snapLength(m_nPressX, dx, cw),
                               WallGeometry::snapLength(m_nPressY, dy, ch)));
    // A snapped window reaching past the wall is shifted back inside it; the
    // screens count, and the device is sent, the window as it is shown.
    if (rect.right() > m_dSceneWidth)
        rect.moveLeft(std::max(0.0, m_dSceneWidth - rect.width()));
    // On a 540-tall wall, a 300-tall window snapped to y 400 reaches 700 and moves up to y 240.
    if (rect.bottom() > m_dSceneHeight)
        rect.moveTop(std::max(0.0, m_dSceneHeight - rect.height()));

    const int result = COpenWindowChildMgr::getInstance()->addWindow(m_nSceneNum, rect);
    if (result == COpenWindowChildMgr::kNoCell)
        return;
    if (result != COpenWindowChildMgr::kCounted) {
        // Any other result is the limit that was hit and is shown in the message; kNoLayerAllowed
        // shows 0.
        const int limit = result == COpenWindowChildMgr::kNoLayerAllowed ? 0 : result;
        showRefusal(tr("Each entity screen cannot exceed %1 layer Video Window.").arg(limit));
        return;
    }
    // Takes the current input, or the first input when none is current.
    int port = WallNeighbours::currentInputPort();
    if (port == 0)
        port = WallNeighbours::firstInputPort();
    auto *window = new CItemOpenWindow;
    window->setWindowRect(rect);
    window->m_rectPreZoom = rect;
    window->m_nInputPort = port;
    // A refused window has already been deleted and reported.
    if (!registerNewWindow(window))
        return;
    linkPreview(window);
    window->update();
}

// --- Windows reported by the device, recalled or stored ---------------------

bool CSceneOpenWindow::applyWindowStatus(const QStringList &fields, bool fromDevice)
{
    // Fields are wall, window ID, input, layer, x, y, width and height; fewer than eight are
    // rejected.
    if (fields.size() < 8)
        return false;
    const int wall = fields.at(0).toInt();
    const int windowId = fields.at(1).toInt();
    const int input = fields.at(2).toInt();
    const int layer = fields.at(3).toInt();
    // The device names windows and layers 1 to 288 only; anything else would
    // corrupt the wall's tables.
    if (!csceneopenwindow::validWindowValue(windowId) || !csceneopenwindow::validWindowValue(layer) || wall < 1 || wall > 5)
        return false;
    // A layer already held by a window in this scene rejects the report.
    for (QGraphicsItem *item : items()) {
        auto *window = qobject_cast<CItemOpenWindow *>(item->toGraphicsObject());
        if (window && window->m_nLayer == layer)
            return false;
    }
    CItemOpenWindowMgr *mgr = csceneopenwindow::wallMgr(m_nSceneNum);
    // A report of an ID the wall already uses is as stale as a taken layer.
    if (fromDevice && mgr && mgr->m_nWindowIds[windowId - 1] != 0)
        return false;

    double x, y, width, height;
    bool moved = false;
    if (fromDevice) {
        const int deviceX = fields.at(4).toInt();
        const int deviceY = fields.at(5).toInt();
        // The device's own value decides: x = -2 lies left of the wall,
        // though it divides to 0.
        moved = deviceX < 0 || deviceY < 0;
        // Device values are four times scene values. x and y use integer division, so 1921 gives
        // 480, while width and height keep their fractions.
        x = deviceX / 4;
        y = deviceY / 4;
        width = fields.at(6).toDouble() / 4;
        height = fields.at(7).toDouble() / 4;
    } else {
        x = fields.at(4).toDouble();
        y = fields.at(5).toDouble();
        width = fields.at(6).toDouble();
        height = fields.at(7).toDouble();
    }
    updateSizes();
    // The origin is clamped to 0 and the size trimmed to the wall: on a 1440-wide wall, x 1200
    // with width 480 becomes width 240.
    x = std::max(x, 0.0);
    y = std::max(y, 0.0);
    bool resized = false;
    if (x + width > m_dSceneWidth) {
        width = m_dSceneWidth - x;
        resized = true;
    }
    if (y + height > m_dSceneHeight) {
        height = m_dSceneHeight - y;
        resized = true;
    }
    const QRectF rect(x, y, width, height);
    // Only device reports send corrections back: a move for a negative origin and a resize for a
    // trimmed size. They then count the window on the screens; stored windows are not counted
    // here.
    if (fromDevice) {
        if (moved)
            g_pBaseHost->sendMoveWindow(wall, windowId, toDevice(x), toDevice(y));
        if (resized)
            g_pBaseHost->sendResizeWindow(wall, windowId, toDevice(x), toDevice(y),
                                          toDevice(width), toDevice(height));
        if (COpenWindowChildMgr::getInstance()->addWindow(m_nSceneNum, rect)
            != COpenWindowChildMgr::kCounted)
            return false;
    }
    auto *window = new CItemOpenWindow;
    window->setWindowRect(rect);
    window->m_rectPreZoom = rect;
    window->m_nInputPort = input;
    addItem(window);
    // Without a manager, the window shows but claims no ID or layer.
    if (!mgr)
        return true;
    mgr->m_listWindow.append(window);
    window->m_nWindowId = windowId;
    window->setLayer(layer);
    // Marking the ID and layer keeps takeWindowId and takeLayer from handing them out again.
    mgr->markWindowId(windowId);
    mgr->insertLayer(layer);
    linkPreview(window);
    return true;
}

void CSceneOpenWindow::createWindowFromRecord(const QStringList &fields)
{
    // Fields are ID, input, layer, x, y, width, height, the no-live-video flag and the latched
    // flag. The values are used as stored, with no screen counting or preview linking.
    if (fields.size() < 9)
        return;
    const QRectF rect(fields.at(3).toDouble(), fields.at(4).toDouble(), fields.at(5).toDouble(),
                      fields.at(6).toDouble());
    auto *window = new CItemOpenWindow;
    window->setWindowRect(rect);
    window->m_rectPreZoom = rect;
    window->m_nInputPort = fields.at(1).toInt();
    window->m_nNoLiveVideo = fields.at(7).toInt();
    window->setLatched(fields.at(8).toInt() != 0);
    addItem(window);
    CItemOpenWindowMgr *mgr = csceneopenwindow::wallMgr(m_nSceneNum);
    if (!mgr)
        return;
    mgr->m_listWindow.append(window);
    window->m_nWindowId = fields.at(0).toInt();
    window->setLayer(fields.at(2).toInt());
    mgr->markWindowId(window->m_nWindowId);
    mgr->insertLayer(window->m_nLayer);
}

// --- Live video -------------------------------------------------------------

void CSceneOpenWindow::relinkWindowsShowing(int a, int b)
{
    CItemOpenWindowMgr *mgr = csceneopenwindow::wallMgr(m_nSceneNum);
    // a must be positive; a b of 0 means only a's windows are relinked.
    if (a <= 0 || b < 0 || !mgr)
        return;
    // Iterates a copy of the manager's list.
    const QList<CItemOpenWindow *> windows = mgr->m_listWindow;
    for (CItemOpenWindow *window : windows) {
        if (window->m_nInputPort == a)
            linkPreview(window);
    }
    if (b == 0)
        return;
    for (CItemOpenWindow *window : windows) {
        if (window->m_nInputPort == b)
            linkPreview(window);
    }
}

void CSceneOpenWindow::rebindWindowVideos(const QList<int> &oldInputs, QList<int> newInputs)
{
    CItemOpenWindowMgr *mgr = csceneopenwindow::wallMgr(m_nSceneNum);
    if (oldInputs.isEmpty() || newInputs.isEmpty() || !mgr)
        return;
    const QList<CItemOpenWindow *> windows = mgr->m_listWindow;
    for (CItemOpenWindow *window : windows) {
        // A window on an old input is unlinked, and it is relinked at once if its input is also
        // among the new ones.
        if (oldInputs.contains(window->m_nInputPort))
            unlinkPreview(window);
        // Each new input links only the first window showing it, since the input is removed from
        // newInputs once used. For example, windows on inputs 3, 3 and 5 with newInputs {3} link
        // only the first window.
        if (newInputs.contains(window->m_nInputPort)) {
            linkPreview(window);
            newInputs.removeAll(window->m_nInputPort);
        }
    }
}

void CSceneOpenWindow::linkPreview(CItemOpenWindow *window)
{
    // The first preview tile with this input and a live player wins; with none, the window is
    // flagged as having no live video and is unlinked.
    for (const WallNeighbours::PreviewTile &tile : WallNeighbours::previewTiles()) {
        if (tile.port == window->m_nInputPort && tile.player) {
            linkPlayer(window, tile.player);
            return;
        }
    }
    window->m_nNoLiveVideo = 1;
    unlinkPreview(window);
}

void CSceneOpenWindow::linkPlayer(CItemOpenWindow *window, PlayController *player)
{
    // The window is first cut from any previous player, and only then is the new player pointed at
    // it.
    unlinkPreview(window);
    player->setDisplayItem(window);
    window->m_pPlayController = player;
    window->m_nNoLiveVideo = 0;
}

void CSceneOpenWindow::unlinkPreview(CItemOpenWindow *window)
{
    window->unlinkPlayer();
}
