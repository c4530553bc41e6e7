/*
 * One video window on a wall: it paints a title bar with its ID and buttons, then either the last
 * video frame or a per-window colour, and the name of its input. Hover picks a resize region and a
 * title button, while mouse, touch and context-menu events go through sceneEvent to gesture
 * handlers and the menu's slots. Layer, zoom and close actions act through the current wall's
 * window manager and ask the screens' child manager whether a move fits. They then tell the device
 * through the host link and mark the project modified. Geometry is kept as a logical size plus a
 * drawn size, which setWindowRect sets equal.
 */
#include "wall/citemopenwindow.h"

#include "app/cappstatus.h"
#include "app/cdlginputormessage.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "fontawesome/fontawesomehelp.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "matrix/cdlginpropery.h"
#include "preview/playcontroller.h"
#include "wall/carrangeview.h"
#include "wall/cdlg_openwindowitemproperty.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallgeometry.h"
#include "wall/wallneighbours.h"

#include <QCursor>
#include <QDataStream>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>
#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

using WallGeometry::truncInt;

namespace {
namespace citemopenwindow {

// The drop format whose data begins with the input port as a qint32.
const char *const kInputFormat = "int-QString/CTreeWidgetSignal-port-name";

int currentWall()
{
    return g_pAppStatus ? g_pAppStatus->currentWall : 1;
}

CItemOpenWindowMgr *currentMgr()
{
    // Null when the registry is missing or holds no manager for the wall.
    return g_pItemOpenWindowTotalMgr ? g_pItemOpenWindowTotalMgr->getMgr(currentWall()) : nullptr;
}

CArrangeView *wallView()
{
    return g_pWidget ? g_pWidget->getJointView() : nullptr;
}

CSceneOpenWindow *currentWallScene()
{
    CArrangeView *view = wallView();
    return view ? view->getOpenWindowScene(currentWall()) : nullptr;
}

void markProject()
{
    if (g_pProjectModified)
        g_pProjectModified->wallsModified = true;
}

// One colour channel from the toolkit's generator seeded with the clock's
// milliseconds times factor: windows opened within the same millisecond
// share their colour.
int colourChannel(int milliseconds, int factor)
{
    // The seed is the millisecond times a factor, so the three channels use different seeds; the
    // remainder by 255 keeps each channel in 0 to 254.
    QRandomGenerator generator(static_cast<quint32>(milliseconds * factor));
    return static_cast<int>(generator.generate() % 255);
}

QColor randomWindowColour()
{
    // The colour depends on the millisecond alone; seeding a generator costs
    // more than a window, so each millisecond's colour is worked out once.
    // The millisecond of the clock is the same in every time zone; read
    // without the zone, the clock costs no look-up of the zone's rules.
    static QColor byMillisecond[1000];
    // Each slot is filled once: a colour built here always tests valid, so later windows in the
    // same millisecond reuse it. Alpha 170 of 255 makes the fill partly transparent.
    const int ms = int(QDateTime::currentMSecsSinceEpoch() % 1000);
    QColor &colour = byMillisecond[ms];
    if (!colour.isValid())
        colour = QColor(colourChannel(ms, 265), colourChannel(ms, 18), colourChannel(ms, 158), 170);
    return colour;
}

// The title buttons from the right edge leftward: glyph, the width the
// window needs (in multiples of the scale) to show the button, the hover
// code and its tooltip.
struct TitleButtonRow
{
    ushort glyph;
    double minWidth;   // drawn when the width exceeds minWidth × scale (0: always)
    int button;
    const char *tooltip;
};

// Rows run from the right edge and minWidth grows down the table, so narrowing the window drops
// buttons from the left end first.
const TitleButtonRow kTitleButtons[] = {
    {0xF00D, 0, CItemOpenWindow::CloseButton, QT_TRANSLATE_NOOP("CItemOpenWindow", "Close")},
    {0xF2D2, 50, CItemOpenWindow::ReduceButton,
     QT_TRANSLATE_NOOP("CItemOpenWindow", "Reducing down")},
    {0xF2D0, 75, CItemOpenWindow::MaximumButton,
     QT_TRANSLATE_NOOP("CItemOpenWindow", "MaximumSize")},
    {0xF08E, 100, CItemOpenWindow::ApplyButton, QT_TRANSLATE_NOOP("CItemOpenWindow", "Apply")},
};

} // namespace citemopenwindow
} // namespace

CItemOpenWindow::CItemOpenWindow(QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_color(citemopenwindow::randomWindowColour())
{
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    setAcceptTouchEvents(true);
    grabGesture(Qt::TapAndHoldGesture);
    connect(this, &CItemOpenWindow::sigUpdateThis, this, &CItemOpenWindow::sl_updateThis);
    m_pMouseTimer = new QTimer(this);
    connect(m_pMouseTimer, &QTimer::timeout, this, &CItemOpenWindow::sl_SetMouseFlag);
}

CItemOpenWindow::~CItemOpenWindow() = default;

QRectF CItemOpenWindow::boundingRect() const
{
    return QRectF(0, 0, m_dDrawWidth, m_dDrawHeight);
}

CSceneOpenWindow *CItemOpenWindow::wallScene() const
{
    return qobject_cast<CSceneOpenWindow *>(scene());
}

double CItemOpenWindow::decorationScale() const
{
    // Gives 0 without a scene; paint and getVideoSize check for a scene before they use it.
    const QGraphicsScene *s = scene();
    if (!s)
        return 0;
    // A wall scene knows its size; any other scene goes by its rectangle.
    const CSceneOpenWindow *wall = wallScene();
    const double width = wall && wall->m_dSceneWidth > 0 ? wall->m_dSceneWidth
                                                         : s->sceneRect().width();
    const double height = wall && wall->m_dSceneHeight > 0 ? wall->m_dSceneHeight
                                                           : s->sceneRect().height();
    // The larger ratio to 1200 × 700 wins: a scene 2400 × 700 gives max(2, 1) = 2, so the title
    // bar is 50 units high.
    return std::max(width / 1200, height / 700);
}

// --- Painting ---------------------------------------------------------------

void CItemOpenWindow::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The outline is drawn even without a scene; everything else needs the scale.
    const double w = m_dDrawWidth;
    const double h = m_dDrawHeight;
    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(QRect(0, 0, qRound(w), qRound(h)));
    if (!scene())
        return;
    const double s = decorationScale();
    QFont base = painter->font();
    // The base font grows with the wall but never goes below 1 point.
    base.setPointSize(std::max(1, truncInt(10 * s)));
    painter->setFont(base);

    painter->setBrush(QBrush(Qt::lightGray));
    painter->setPen(QColor(0, 0, 0, 255));
    painter->drawRect(QRect(0, 0, truncInt(w), truncInt(h)));

    painter->setFont(QFont(QStringLiteral("Arial"), 10));
    painter->setPen(Qt::black);
    painter->drawText(QRect(5, 0, truncInt(w), truncInt(25 * s)), Qt::AlignLeft | Qt::AlignVCenter,
                      tr("Window ID: %1").arg(m_nWindowId));

    paintTitleButtons(painter, s);
    painter->setFont(base);

    // The video area starts under the title bar, which is 25 × scale high, and keeps 1 unit off
    // the left and right.
    paintVideoArea(painter, QRect(1, truncInt(25 * s), truncInt(w - 2), truncInt(h - 25 * s)));

    // The input name is drawn only when the window is more than twice the title height; its box
    // starts at least 6 units down.
    if (h > 50 * s) {
        painter->setFont(QFont(QStringLiteral("Arial"), 20));
        painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const int top = std::max(6, truncInt(35 * s + 1));
        painter->drawText(QRect(1, top, truncInt(w), truncInt(h - top)), Qt::AlignCenter,
                          WallNeighbours::inputName(m_nInputPort));
    }
}

void CItemOpenWindow::paintTitleButtons(QPainter *painter, double s)
{
    const double w = m_dDrawWidth;
    QFont glyphFont(fontAwesomeFamily());
    glyphFont.setPixelSize(16);
    painter->setFont(glyphFont);
    // i counts every row, skipped or not, so each button keeps its slot: Close at w - 25s,
    // Reducing down at w - 50s, and so on.
    int i = 0;
    for (const citemopenwindow::TitleButtonRow &row : citemopenwindow::kTitleButtons) {
        ++i;
        // Example with s 1.6 and width 130: Close is drawn, Reducing down needs more than 80 and
        // MaximumSize more than 120, both met, while Apply needs more than 160 and is left out.
        if (row.minWidth > 0 && !(w > row.minWidth * s))
            continue;
        const bool hovered = m_nHoverButton == row.button;
        QColor pen(255, 255, 255);
        if (hovered)
            pen = row.button == CloseButton ? QColor(255, 0, 0) : QColor(158, 158, 158);
        // The tooltip is set while painting, so it follows the hover code that hoverMoveEvent
        // computed.
        if (hovered)
            setToolTip(tr(row.tooltip));
        painter->setPen(pen);
        const int side = truncInt(25 * s);
        painter->drawText(QRect(truncInt(w - 25 * s * i), 1, side, side), Qt::AlignCenter,
                          fontAwesomeIconText(QChar(row.glyph)));
    }
    if (m_nHoverButton == NoButton)
        setToolTip(tr(""));
}

void CItemOpenWindow::paintVideoArea(QPainter *painter, const QRect &area)
{
    // The frame is stretched to the area without keeping its aspect. With no frame, an empty frame
    // or the image flag off, the window's colour fills the area.
    if (m_bShowImage && m_pVideoImage && !m_pVideoImage->isNull() && area.width() > 0
        && area.height() > 0) {
        painter->drawImage(area, m_pVideoImage->scaled(area.size(), Qt::IgnoreAspectRatio,
                                                       Qt::FastTransformation));
        return;
    }
    painter->fillRect(area, m_color);
}

// --- Live video -------------------------------------------------------------

void CItemOpenWindow::setVideoImage(const QImage &image)
{
    if (!m_pVideoImage)
        m_pVideoImage = std::make_unique<QImage>();
    QImage &own = *m_pVideoImage;
    // When size and format match, the rows are copied into the existing buffer, each copy the
    // shorter of the two row lengths, so no new image is made per frame. Otherwise a deep copy
    // replaces the buffer.
    if (!image.isNull() && own.size() == image.size() && own.format() == image.format()) {
        // Same shape as the last frame: copy the rows into the buffer we have.
        const int rowBytes = qMin(own.bytesPerLine(), image.bytesPerLine());
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(own.scanLine(y), image.constScanLine(y), size_t(rowBytes));
    } else {
        own = image.copy();
    }
    update();
}

void CItemOpenWindow::clearVideoImage()
{
    // Only the image goes: the show-image flag belongs to the player that
    // converts for the window, and a window let go of by one player must
    // still show the frames of the next.
    m_pVideoImage.reset();
    update();
}

QSize CItemOpenWindow::getVideoSize() const
{
    if (!scene())
        return QSize(0, 0);
    const double title = 25 * decorationScale();
    // The height is the drawn height less the title bar and 2 units, never below 0; the width is
    // the full drawn width.
    return QSize(truncInt(m_dDrawWidth), std::max(0, truncInt(m_dDrawHeight - title - 2)));
}

void CItemOpenWindow::unlinkPlayer()
{
    // Detaches the player only while it still shows this item, so a player that has moved on to
    // another window is left alone.
    if (m_pPlayController && m_pPlayController->getDisplayItem() == this)
        m_pPlayController->setDisplayItem(nullptr);
}

// --- Pointer feedback -------------------------------------------------------

void CItemOpenWindow::hitTitleButton(const QPointF &pos)
{
    if (!scene())
        return;
    const int px = qRound(pos.x());
    const int py = qRound(pos.y());
    // Hit testing uses the logical width, while painting places the buttons by the drawn width.
    const double w = m_dWidth;
    const double b = 25 * decorationScale();
    // Close, Reducing down, MaximumSize, Apply from the right edge leftward.
    const int order[] = {CloseButton, ReduceButton, MaximumButton, ApplyButton};
    m_nHoverButton = NoButton;
    // Only a point from 2 up to below the title height plus 1 can hit a button; elsewhere the
    // hover code stays NoButton.
    if (!(py >= 2 && py < b + 1))
        return;
    for (int i = 0; i < 4; ++i) {
        // Each slot's interval leaves out its last unit. Example with b 25 and w 300: px 280 lies
        // between 275 and 299 and hits Close, and px 260 hits Reducing down.
        if (w - (i + 1) * b < px && px < w - i * b - 1) {
            m_nHoverButton = order[i];
            return;
        }
    }
}

void CItemOpenWindow::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (!scene())
        return;
    const double s = decorationScale();
    const double x = event->pos().x();
    const double y = event->pos().y();
    const double w = m_dWidth;
    const double h = m_dHeight;
    const double dx = std::abs(w - x);
    const double dy = std::abs(h - y);
    // The grab margin is 5 units, scaled with the wall.
    const double m = 5 * s;

    struct Row
    {
        bool match;
        int region;
        Qt::CursorShape cursor;
    };
    // The first match wins: corners before edges, edges before the title bar, and Body last. With
    // s 1, a point at (2, 2) is within 5 of the top and the left and gives TopLeft. The title bar
    // moves the window only left of the last 100 × scale units, where the buttons sit.
    const Row rows[] = {
        {m > dy && m > dx, BottomRight, Qt::SizeFDiagCursor},
        {m > x && m > dy, BottomLeft, Qt::SizeBDiagCursor},
        {m > y && m > x, TopLeft, Qt::SizeFDiagCursor},
        {m > y && m > dx, TopRight, Qt::SizeBDiagCursor},
        {m > y, TopEdge, Qt::SizeVerCursor},
        {m > x, LeftEdge, Qt::SizeHorCursor},
        {m > dx, RightEdge, Qt::SizeHorCursor},
        {m > dy, BottomEdge, Qt::SizeVerCursor},
        {y < 25 * s && x < w - 100 * s, TitleMove, Qt::OpenHandCursor},
        {true, Body, Qt::ArrowCursor},
    };
    for (const Row &row : rows) {
        if (row.match) {
            m_nHoverRegion = row.region;
            setCursor(row.cursor);
            break;
        }
    }
    // The button hit is tested after the region, and the update repaints the highlight and
    // tooltip.
    hitTitleButton(event->pos());
    update();
}

void CItemOpenWindow::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    m_nHoverButton = NoButton;
    update();
}

// --- Event dispatch ---------------------------------------------------------

void CItemOpenWindow::recordPress(const QPointF &itemPos, const QPointF &scenePos)
{
    m_nPressX = qRound(itemPos.x());
    m_nPressY = qRound(itemPos.y());
    m_ptPressScene = scenePos;
    // The press keeps the item-space point, the scene point and the window's rectangle as the
    // starting state of the gestures.
    m_rectPress = windowRect();
}

bool CItemOpenWindow::sceneEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        // While m_bTouching holds, mouse press, move and release are consumed but ignored;
        // sl_SetMouseFlag clears the flag when m_pMouseTimer fires.
        if (!m_bTouching)
            pressGesture(static_cast<QGraphicsSceneMouseEvent *>(event));
        return true;
    case QEvent::GraphicsSceneMouseMove:
        if (!m_bTouching)
            moveGesture(static_cast<QGraphicsSceneMouseEvent *>(event));
        return true;
    case QEvent::GraphicsSceneMouseRelease:
        if (!m_bTouching)
            releaseGesture(static_cast<QGraphicsSceneMouseEvent *>(event));
        return true;
    case QEvent::GraphicsSceneMouseDoubleClick: {
        auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        // A right double click, or any double click on a locked window, does nothing.
        if (mouse->button() != Qt::RightButton && !m_bLatched)
            doubleClickGesture(mouse);
        return true;
    }
    case QEvent::GraphicsSceneContextMenu: {
        auto *request = static_cast<QGraphicsSceneContextMenuEvent *>(event);
        // Stored before the menu opens, because sl_MaxToAllScreen hands m_rectPress to the child
        // manager as the window's old rectangle.
        m_rectPress = windowRect();
        QMenu *menu = createContextMenu();
        // exec blocks until the menu closes; the menu has no parent, so it is deleted here.
        menu->exec(request->screenPos());
        delete menu;
        return true;
    }
    case QEvent::TouchBegin:
        // Accepting TouchBegin is what lets the item receive the touch updates and end that
        // follow.
        m_rectPress = windowRect();
        return true;
    case QEvent::TouchUpdate:
        touchUpdateGesture(static_cast<QTouchEvent *>(event));
        return true;
    case QEvent::TouchEnd:
        touchEndGesture();
        return true;
    default:
        return QGraphicsObject::sceneEvent(event);
    }
}

// --- Input dropped on the window -------------------------------------------

void CItemOpenWindow::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}

void CItemOpenWindow::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}

void CItemOpenWindow::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // Drag enter and move accept every drag, so a drop of any other format is refused only here.
    if (!event->mimeData()->hasFormat(QLatin1String(citemopenwindow::kInputFormat))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // A wall scene has already given the topmost window under the drop the
    // new input and told the device; a second OPEN would only repeat it.
    if (wallScene())
        return;
    QByteArray bytes = event->mimeData()->data(QLatin1String(citemopenwindow::kInputFormat));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 port = 0;
    stream >> port;
    // The port is kept only when the stream read a full qint32.
    if (stream.status() == QDataStream::Ok)
        m_nInputPort = port;
}

// --- Geometry ---------------------------------------------------------------

void CItemOpenWindow::setLayer(int layer)
{
    m_nLayer = layer;
    // The z value follows the layer, so higher layers paint above lower ones.
    setZValue(layer);
}

void CItemOpenWindow::setLatched(bool latched)
{
    m_bLatched = latched;
    // A locked window is drawn at half opacity.
    setOpacity(latched ? 0.5 : 1.0);
}

QRectF CItemOpenWindow::windowRect() const
{
    return QRectF(pos(), QSizeF(m_dWidth, m_dHeight));
}

void CItemOpenWindow::setWindowRect(const QRectF &rect)
{
    // prepareGeometryChange must come before the bounding rectangle changes, which it does through
    // the drawn size.
    prepareGeometryChange();
    setPos(rect.topLeft());
    m_dWidth = m_dDrawWidth = rect.width();
    m_dHeight = m_dDrawHeight = rect.height();
}

void CItemOpenWindow::zoomToCoveredScreens()
{
    // The pre-zoom rectangle is saved even when there is no wall scene and nothing zooms.
    m_rectPreZoom = windowRect();
    auto *wall = wallScene();
    if (!wall)
        return;
    setWindowRect(WallGeometry::coveredScreens(windowRect(), wall->m_dCellWidth,
                                               wall->m_dCellHeight));
}

// --- Menu -------------------------------------------------------------------

QMenu *CItemOpenWindow::createContextMenu()
{
    // The menu has no parent; the caller deletes it.
    auto *menu = new QMenu;
    const bool mayEdit = WallNeighbours::mayEditWindows();
    // Each entry connects its triggered signal to a member slot of this item and is enabled as
    // given.
    auto add = [&](const QString &text, void (CItemOpenWindow::*slot)(), bool enabled) {
        QAction *action = menu->addAction(text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("The layer placed at the top"), &CItemOpenWindow::sl_Top, !m_bLatched);
    add(tr("The bottom of the layer set"), &CItemOpenWindow::sl_Bottom, !m_bLatched);
    add(tr("The layer up"), &CItemOpenWindow::sl_MoveUp, !m_bLatched);
    add(tr("The layer down"), &CItemOpenWindow::sl_MoveDown, !m_bLatched);
    menu->addSeparator();
    // Locking stays enabled on a locked window so that the window can be unlocked.
    QAction *lock = add(tr("The lock position"), &CItemOpenWindow::sl_LatchedPos, true);
    lock->setCheckable(true);
    lock->setChecked(m_bLatched);
    menu->addSeparator();
    // Zooming and closing change the wall: they need the editing level.
    const bool zoom = !m_bLatched && mayEdit;
    add(tr("Zoom into a single screen"), &CItemOpenWindow::sl_ZoomIntoAScreen, zoom);
    add(tr("Zoom to the screen"), &CItemOpenWindow::sl_ZoomToScreen, zoom);
    add(tr("To maximize to all screens"), &CItemOpenWindow::sl_MaxToAllScreen, zoom);
    add(tr("All Windows and scaling to a single screen"),
        &CItemOpenWindow::sl_AllWindowToASceenAct, zoom);
    menu->addSeparator();
    add(tr("Close"), &CItemOpenWindow::sl_Close, mayEdit);
    add(tr("Close all layers"), &CItemOpenWindow::sl_CloseAllItem, mayEdit);
    menu->addSeparator();
    add(tr("Window Property"), &CItemOpenWindow::sl_ScreenProperty, true);
    add(tr("Porperty"), &CItemOpenWindow::sl_Property, true);
    menu->addSeparator();
    add(tr("Copy"), &CItemOpenWindow::sl_Copy, true);
    // Paste is enabled only once a copy has stored a nonzero input port.
    add(tr("Paste"), &CItemOpenWindow::sl_Paste,
        g_pAppStatus && g_pAppStatus->copiedInputPort != 0);
    return menu;
}

void CItemOpenWindow::showLayerLimitWarning()
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, tr("Warning"),
                           tr("No more than two layers of each entity screen video window. "
                              "Click ok button to restore the original video window size!"),
                           QString());
    box.exec();
}

// --- Slots ------------------------------------------------------------------

void CItemOpenWindow::sl_resetTimer()
{
    m_bJustPressed = false;
}

void CItemOpenWindow::sl_updateThis()
{
    update();
}

void CItemOpenWindow::sl_SetMouseFlag()
{
    // Stops the timer, so it fires once per start, and lets mouse events through again.
    m_pMouseTimer->stop();
    m_bTouching = false;
}

void CItemOpenWindow::sl_Top()
{
    // Each layer action needs the current wall's manager; without one nothing changes and the
    // project stays unmarked.
    if (CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr()) {
        mgr->setTop(this);
        citemopenwindow::markProject();
    }
}

void CItemOpenWindow::sl_Bottom()
{
    if (CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr()) {
        mgr->setBottom(this);
        citemopenwindow::markProject();
    }
}

void CItemOpenWindow::sl_MoveUp()
{
    if (CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr()) {
        mgr->moveUp(this);
        citemopenwindow::markProject();
    }
}

void CItemOpenWindow::sl_MoveDown()
{
    if (CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr()) {
        mgr->moveDown(this);
        citemopenwindow::markProject();
    }
}

void CItemOpenWindow::sl_LatchedPos()
{
    // Locking needs no editing rights and does not ask the screens.
    setLatched(!m_bLatched);
    citemopenwindow::markProject();
}

void CItemOpenWindow::sl_ZoomIntoAScreen()
{
    CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr();
    // The slot checks the lock and the editing rights itself, not only through the menu's
    // enabling.
    if (!mgr || m_bLatched || !WallNeighbours::mayEditWindows())
        return;
    // On a false result from the manager the warning is shown, and the project is not marked
    // modified.
    if (!mgr->zoomIntoAScreen(this)) {
        showLayerLimitWarning();
        return;
    }
    citemopenwindow::markProject();
    update();
}

void CItemOpenWindow::sl_ZoomToScreen()
{
    CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr();
    if (!mgr || m_bLatched || !WallNeighbours::mayEditWindows())
        return;
    if (!mgr->zoomToScreen(this)) {
        showLayerLimitWarning();
        return;
    }
    citemopenwindow::markProject();
    update();
}

void CItemOpenWindow::sl_MaxToAllScreen()
{
    CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr();
    CSceneOpenWindow *wall = citemopenwindow::currentWallScene();
    if (!mgr || !wall || m_bLatched || !WallNeighbours::mayEditWindows())
        return;
    // The whole wall in scene units is checked against the screens before the manager fills it.
    const QRectF whole(0, 0, wall->m_dSceneWidth, wall->m_dSceneHeight);
    if (!COpenWindowChildMgr::getInstance()->moveWindow(citemopenwindow::currentWall(), m_rectPress, whole)) {
        showLayerLimitWarning();
        return;
    }
    mgr->fillWall(this);
    citemopenwindow::markProject();
}

void CItemOpenWindow::sl_AllWindowToASceenAct()
{
    CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr();
    if (!mgr || m_bLatched || !WallNeighbours::mayEditWindows())
        return;
    // A false result brings a single warning, and the project is then not marked.
    if (!mgr->allWindowsIntoScreens()) {
        showLayerLimitWarning();
        return;
    }
    citemopenwindow::markProject();
    // The whole scene repaints, because any window of the wall may have moved.
    if (CSceneOpenWindow *wall = citemopenwindow::currentWallScene())
        wall->update();
}

void CItemOpenWindow::sl_Close()
{
    if (!WallNeighbours::mayEditWindows())
        return;
    closeWindow();
}

void CItemOpenWindow::closeWindow()
{
    CArrangeView *view = citemopenwindow::wallView();
    CItemOpenWindowMgr *mgr = citemopenwindow::currentMgr();
    if (!view || !citemopenwindow::currentWallScene() || !mgr)
        return;
    const int wall = citemopenwindow::currentWall();
    // The ID, the layer and the list entry go first, then the device is told; IDs outside 1 to
    // kMaxWindows are never sent.
    mgr->releaseWindowId(m_nWindowId);
    mgr->removeLayer(m_nLayer);
    mgr->m_listWindow.removeAll(this);
    if (m_nWindowId >= 1 && m_nWindowId <= CItemOpenWindowMgr::kMaxWindows)
        g_pBaseHost->sendCloseWindow(wall, m_nWindowId);
    unlinkPlayer();
    update();
    citemopenwindow::markProject();
    // UniqueConnection keeps repeated closes from connecting the view twice.
    connect(this, &CItemOpenWindow::si_delItem, view, &CArrangeView::sl_DelItem,
            Qt::UniqueConnection);
    // The screens give back the count of the window as it stands now: the
    // geometry of the last press can be stale when no press came first.
    COpenWindowChildMgr::getInstance()->removeWindow(wall, windowRect());
    // Read before the signal, because its slot deletes this item; after the emit only locals are
    // used.
    const bool emptied = mgr->m_listWindow.isEmpty();
    emit si_delItem(this);   // deletes this item
    if (emptied)
        COpenWindowChildMgr::getInstance()->clearItemCounts(wall);
}

void CItemOpenWindow::sl_ScreenProperty()
{
    // A modal dialog on this item; its QPointer goes null if the item is deleted meanwhile.
    CDlg_OpenWindowItemProperty dialog(this);
    dialog.exec();
}

void CItemOpenWindow::sl_Property()
{
    // The properties of the input the window shows, in a window of its own.
    CDlgInPropery dialog(m_nInputPort);
    dialog.exec();
}

void CItemOpenWindow::sl_CloseAllItem()
{
    CArrangeView *view = citemopenwindow::wallView();
    if (!view || !WallNeighbours::mayEditWindows())
        return;
    CDlgInputOrMessage box(CDlgInputOrMessage::Question, tr("Remove all layers"),
                           tr("Sure to delete all layers?"), QString());
    box.exec();
    // Only a confirmed OK goes on to delete the layers.
    if (!box.okPressed)
        return;
    connect(this, &CItemOpenWindow::si_DelAllItem, view, &CArrangeView::sl_DelAllItem,
            Qt::UniqueConnection);
    citemopenwindow::markProject();
    emit si_DelAllItem(citemopenwindow::currentWall());   // deletes every window of the wall, this one too
}

void CItemOpenWindow::sl_Copy()
{
    // Copy stores only the input port, in the shared app status.
    if (g_pAppStatus)
        g_pAppStatus->copiedInputPort = m_nInputPort;
}

void CItemOpenWindow::sl_Paste()
{
    const int copied = g_pAppStatus ? g_pAppStatus->copiedInputPort : 0;
    // A paste needs a positive port and a wall scene, which applies that input to this window.
    if (copied > 0)
        if (CSceneOpenWindow *wall = wallScene())
            wall->pasteInput(this, copied);
}
