/*
 * Implements the preview tile. The constructor stacks a fixed-height title label over a black
 * video label, wires a single-shot timer to playMedia, and wires the tile's own si_StartLoadMovie
 * signal to the loading animation. playMedia replaces any PlayController with a new one that draws
 * into the video label, and that player's si_StopLoadVideo removes the animation. releasePlayer is
 * the one place the player is deleted; playMedia, stopVideo and the destructor all go through it.
 * A double-click toggles full screen, and a mouse move starts a copy drag that carries the player
 * handle and the input port.
 */
#include "preview/cvideopreviewitem.h"

#include "mainwindow/widget.h"
#include "preview/playcontroller.h"

#include <QDataStream>
#include <QDebug>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// A drop target only sees this data if it asks for exactly this MIME type string.
const char *const CVideoPreviewItem::kDragFormat = "application/x-DisplaytItemData";

namespace {
namespace cvideopreviewitem {

const char *const kLoadingAnimation = ":/images/videopreview/LoadVideo.gif";

} // namespace cvideopreviewitem
} // namespace

CVideoPreviewItem::CVideoPreviewItem(QWidget *parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("border: 1px solid lightblue;"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("lblTitle"));
    m_titleLabel->setFixedHeight(kTitleHeight);
    m_videoLabel = new QLabel(this);
    m_videoLabel->setObjectName(QStringLiteral("lblVideo"));
    m_videoLabel->setStyleSheet(QStringLiteral("background-color: black;"));
    // Each frame is scaled to the label's size: were the picture's size the
    // label's size hint, a tile without the panel's fixed size (full screen)
    // would grow by its border with every frame.
    m_videoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_videoLabel);

    // One timer per tile: a start scheduled again replaces the pending one,
    // and a pending start ends with the tile.
    m_playTimer = new QTimer(this);
    m_playTimer->setSingleShot(true);
    connect(m_playTimer, &QTimer::timeout, this, &CVideoPreviewItem::playMedia);

    // With this connection the panel can start the animation by emitting the tile's signal. On the
    // same thread the slot runs at once.
    connect(this, &CVideoPreviewItem::si_StartLoadMovie, this, &CVideoPreviewItem::sl_StartLoadMovie);
}

CVideoPreviewItem::~CVideoPreviewItem()
{
    // The player is not a child of the tile; its decoder must not outlive it.
    releasePlayer();
}

void CVideoPreviewItem::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

QString CVideoPreviewItem::title() const
{
    return m_titleLabel->text();
}

void CVideoPreviewItem::playMedia()
{
    // Releasing first keeps the tile at one player. It also disconnects the old player, so a dying
    // player cannot end the new player's animation.
    releasePlayer();
    m_player = new PlayController;
    m_player->setTargetLabels({m_videoLabel});
    m_player->play(m_strUrl);
    m_player->togglePause(0);
    // The new player's first-frame signal ends the loading animation, and the frames then show in
    // the video label.
    connect(m_player, &PlayController::si_StopLoadVideo, this, &CVideoPreviewItem::sl_StopLoadMovie);
}

void CVideoPreviewItem::schedulePlayMedia(int ms)
{
    // QTimer::start restarts a running timer. For example, schedulePlayMedia(1000) followed 200 ms
    // later by schedulePlayMedia(10) plays once, 10 ms after the second call.
    m_playTimer->start(ms);
}

bool CVideoPreviewItem::isPlayMediaPending() const
{
    return m_playTimer->isActive();
}

void CVideoPreviewItem::releasePlayer()
{
    if (!m_player)
        return;
    // Disconnecting before the delete keeps any signal sent during the player's destruction away
    // from sl_StopLoadMovie.
    disconnect(m_player, &PlayController::si_StopLoadVideo, this, &CVideoPreviewItem::sl_StopLoadMovie);
    delete m_player;
    m_player = nullptr;
}

bool CVideoPreviewItem::isPlaying() const
{
    // A player that exists but has not shown a frame counts as not playing. The panel restarts
    // exactly these tiles.
    return m_player && m_player->hasShownFrame();
}

void CVideoPreviewItem::stopVideo()
{
    releasePlayer();
    // Nothing is scheduled here, so the animation runs until something calls playMedia or
    // schedulePlayMedia.
    sl_StartLoadMovie();
}

void CVideoPreviewItem::sl_StartLoadMovie()
{
    // Deleting the previous movie first keeps repeated starts from stacking animations. Deleting
    // null does nothing.
    delete m_movie;
    m_movie = new QMovie(QString::fromLatin1(cvideopreviewitem::kLoadingAnimation), QByteArray(), this);
    m_movie->setScaledSize(QSize(kLoadingSize, kLoadingSize));
    m_videoLabel->setMovie(m_movie);
    m_videoLabel->setAlignment(Qt::AlignCenter);
    m_movie->start();
}

void CVideoPreviewItem::sl_StopLoadMovie()
{
    // Does nothing when no animation runs, so a repeated stop signal is harmless.
    if (!m_movie)
        return;
    m_movie->stop();
    delete m_movie;
    m_movie = nullptr;
    update();
}

void CVideoPreviewItem::mouseDoubleClickEvent(QMouseEvent *)
{
    // setWindowFlags hides the widget, so each branch ends by showing it again.
    if (isFullScreen()) {
        // Back into its place in the panel, at the size the panel gave it.
        setWindowFlags(Qt::SubWindow);
        // These are the limits saved when the tile went full screen. SubWindow turns it back into
        // a child of the panel.
        setMinimumSize(m_panelMinimumSize);
        setMaximumSize(m_panelMaximumSize);
        showNormal();
    } else {
        // The panel fixes the tile's size; the screen's size needs it lifted.
        m_panelMinimumSize = minimumSize();
        m_panelMaximumSize = maximumSize();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowFlags(Qt::Window);
        setWindowTitle(title());
        showFullScreen();
    }
}

QMimeData *CVideoPreviewItem::createDragData() const
{
    // Both checks must pass: a tile in the panel with a routed input, and a logged-in user of at
    // least kDragLevel.
    if (isFullScreen() || m_inputPort <= 0)
        return nullptr;
    if (!g_pWidget || g_pWidget->getUserLevel() < kDragLevel)
        return nullptr;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The two qint32 values are the handle and then the port, and a receiver must read them in
    // that order. The handle is 0 when the tile has no player.
    stream << qint32(m_player ? m_player->playerHandle() : 0) << qint32(m_inputPort);
    auto *data = new QMimeData;
    data->setData(QLatin1String(kDragFormat), bytes);
    return data;
}

void CVideoPreviewItem::mouseMoveEvent(QMouseEvent *event)
{
    // Without mouse tracking, Qt sends move events only while a button is held. Each such move
    // that createDragData allows starts a drag.
    QMimeData *data = createDragData();
    if (!data)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    // Grabbing the tile's window includes the current video frame in the drag picture. Without a
    // screen the pixmap stays null.
    const QPixmap grab = screen ? screen->grabWindow(winId()) : QPixmap();

    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab);
    drag->setHotSpot(event->pos());

    // While the drag runs, the tile shows a grey-veiled copy of itself. exec blocks until the drop
    // or cancel, and the pixmap is then cleared.
    QPixmap shaded = grab;
    if (!shaded.isNull()) {
        QPainter painter(&shaded);
        painter.fillRect(shaded.rect(), QColor(127, 127, 127, 127));
    }
    setPixmap(shaded);
    drag->exec(Qt::CopyAction);
    setPixmap(QPixmap());
}

void CVideoPreviewItem::dragMoveEvent(QDragMoveEvent *event)
{
    // Moves and drops are accepted but their data is not read.
    qDebug() << "QDrag Enter Event.....";
    event->accept();
}

void CVideoPreviewItem::dropEvent(QDropEvent *event)
{
    qDebug() << "dropEvent.....";
    event->accept();
}
