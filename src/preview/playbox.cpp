/*
 * Hosts one in-process player for a Qt program: play() builds a C-style argument vector, picks the
 * media path, attaches a network receiver for "video" and "audio" schemes, registers the player's
 * callbacks and opens it. The callbacks run on the player's threads; onCoreDraw copies each
 * picture into m_delivered under m_deliveryMutex and emits sigPlayDraw, which reaches slotPlayDraw
 * queued on this object's thread. There the copy is claimed with takeDelivered, converted to RGB
 * for a wall window when one is set, and drawn with SDL into the native window given by setWinId.
 * The destructor runs stopPlay before it frees the SDL objects and the converter.
 */
#include "preview/playbox.h"

#include "preview/playinit.h"
#include "preview/playnetwork.h"
#include "wall/citemopenwindow.h"

#include <QAbstractSlider>
#include <QDebug>
#include <QImage>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <iostream>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <SDL.h>

namespace {
namespace playbox {

// Put in front of the caller's arguments as argv[0], the slot a program name takes, so options
// start at argv[1].
const char kProgramName[] = "Tavrosin";

// Shared by every host in the process: once set, draw and progress callbacks drop their data and
// readNetData returns -1 to the player.
std::atomic<bool> g_quit{false};
// Only ever increases; onCoreStop compares the shared stop count against it.
std::atomic<int> g_hostsConstructed{0};
std::atomic<int> g_stopReports{0};

// Plane 0 has the full height; planes 1 and 2 have half of it rounded up, e.g. h = 5 gives 3 rows.
int planeRows(const PictureOverlay *p, int plane)
{
    return plane == 0 ? p->h : (p->h + 1) / 2;
}

// A copy of the player's picture that the host's thread can read later.
PictureOverlay *copyPicture(const PictureOverlay *src)
{
    // Sized like the source; a null result is passed on so the caller drops the picture.
    PictureOverlay *copy = play_overlay_create(src->w, src->h);
    if (!copy)
        return nullptr;
    for (int p = 0; p < 3; ++p) {
        // Matching strides let the whole plane go as one block of stride times rows bytes.
        if (copy->linesize[p] == src->linesize[p]) {
            std::memcpy(copy->data[p], src->data[p], size_t(src->linesize[p]) * size_t(planeRows(src, p)));
        } else {
            // With different strides each row copies only the narrower stride, so neither row is
            // overrun.
            const int bytes = qMin(copy->linesize[p], src->linesize[p]);
            for (int y = 0; y < planeRows(src, p); ++y)
                std::memcpy(copy->data[p] + ptrdiff_t(y) * copy->linesize[p],
                            src->data[p] + ptrdiff_t(y) * src->linesize[p], size_t(bytes));
        }
    }
    return copy;
}

// Rounded, then made even (down).
int evenRound(double value)
{
    // qRound then clearing bit 0: 7.5 rounds to 8 and stays 8, 6.6 rounds to 7 and becomes 6.
    return qRound(value) & ~1;
}

} // namespace playbox
} // namespace

// Without these registrations the pointer arguments could not travel through queued signal
// connections.
void registerPlayMetaType()
{
    qRegisterMetaType<PictureOverlay *>("PictureOverlay*");
    qRegisterMetaType<double *>("double*");
    qRegisterMetaType<SDL_Rect *>("SDL_Rect*");
}

PlayBox::PlayBox(QObject *parent) : QObject(parent)
{
    registerPlayMetaType();
    // Paired with play_deinit in the destructor.
    play_init();
    // Linear filtering when SDL scales the texture to the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    ++playbox::g_hostsConstructed;
    // Fixed, zeroed storage for kArgSlots arguments of kArgSlotSize bytes each; the argv pointers
    // point into it, so it lives as long as the host.
    m_argBuffer.assign(size_t(kArgSlots) * kArgSlotSize, '\0');
    // Emitted from the player's threads, these self-connections run queued on this object's
    // thread.
    connect(this, &PlayBox::sigPlayDraw, this, &PlayBox::slotPlayDraw);
    connect(this, &PlayBox::sigPlayProg, this, &PlayBox::slotPlayProg);
    connect(this, &PlayBox::sigPlayStop, this, &PlayBox::slotPlayStop);
}

PlayBox::~PlayBox()
{
    qDebug() << "PlayBox destroy start!";
    // Closes the player and the receiver and drops pending copies before the SDL objects below are
    // destroyed.
    stopPlay();
    qDebug() << "PlayBox destroy mid!";
    if (m_sdlTexture)
        SDL_DestroyTexture(m_sdlTexture);
    if (m_sdlRenderer)
        SDL_DestroyRenderer(m_sdlRenderer);
    if (m_sdlWindow)
        SDL_DestroyWindow(m_sdlWindow);
    qDebug() << "PlayBox destroy end!";
    releaseSlider();
    freeItemConverter();
    freeDelivered();
    play_deinit();
}

void PlayBox::setPlayQuitFlag(bool quit)
{
    playbox::g_quit = quit;
}

bool PlayBox::setWinId(quintptr winId)
{
    // Always succeeds; the SDL window is made from this handle on the first drawn picture.
    m_winId = winId;
    return true;
}

void PlayBox::setSlider(QWidget *slider)
{
    if (!slider) {
        releaseSlider();
        return;
    }
    m_slider = qobject_cast<QAbstractSlider *>(slider);
    if (!m_slider)
        return;
    // eventFilter then turns its mouse presses and releases into seeks.
    m_slider->setEnabled(true);
    m_slider->installEventFilter(this);
}

void PlayBox::releaseSlider()
{
    if (!m_slider)
        return;
    // Disabled so the slider cannot be used without a host behind it.
    m_slider->setEnabled(false);
    m_slider->removeEventFilter(this);
    m_slider = nullptr;
}

void PlayBox::setKeepAspect(bool keep)
{
    m_keepAspect = keep;
}

void PlayBox::setDisplayItem(CItemOpenWindow *item)
{
    // drawToItem reads m_displayItem under the same mutex.
    QMutexLocker lock(&m_itemMutex);
    if (m_displayItem)
        m_displayItem->clearVideoImage();
    m_displayItem = item;
}

bool PlayBox::play(const QList<QByteArray> &args)
{
    // Once stopPlay has run, this host refuses to play again.
    if (m_stopped || args.isEmpty())
        return false;

    m_args = QList<QByteArray>{QByteArray(playbox::kProgramName)} + args;
    // Arguments past kArgSlots are left out of argv, though the media search below still sees all
    // of them.
    const int count = qMin(m_args.size(), kArgSlots);
    std::fill(m_argBuffer.begin(), m_argBuffer.end(), '\0');
    std::vector<char *> argv;
    for (int i = 0; i < count; ++i) {
        char *slot = m_argBuffer.data() + size_t(i) * kArgSlotSize;
        // The slot is zeroed and at most kArgSlotSize - 1 bytes are copied, so each argument stays
        // terminated; longer ones are cut to 255 bytes.
        std::strncpy(slot, m_args.at(i).constData(), kArgSlotSize - 1);
        argv.push_back(slot);
    }
    std::cout << "play arg count: " << count << std::endl;
    for (int i = 0; i < count; ++i)
        std::cout << i << " : " << argv[size_t(i)] << std::endl;

    QByteArray mediaPath;
    bool namedByI = false;
    // The last "-i" with a following argument wins: {name, -i, a, -i, b} picks b.
    for (int i = 0; i + 1 < m_args.size(); ++i) {
        if (m_args.at(i) == "-i") {
            mediaPath = m_args.at(i + 1);
            namedByI = true;
        }
    }
    // Otherwise the first caller argument is the media unless it is a trailing "-i".
    if (!namedByI && m_args.size() > 1 && m_args.at(1) != "-i")
        mediaPath = m_args.at(1);
    std::cout << "mediaPath: " << mediaPath.constData() << std::endl;

    const QString pathText = QString::fromLocal8Bit(mediaPath);
    const QUrl url(pathText, QUrl::TolerantMode);
    // QUrl lowers the scheme; the device's streams are named in lower case
    // exactly, so the scheme is taken as written.
    const QString scheme = url.scheme().isEmpty() ? QString() : pathText.left(url.scheme().size());
    if (scheme.compare(QLatin1String("rtsp"), Qt::CaseInsensitive) == 0)
        std::cout << "m_isUrlMedia: true" << std::endl;

    // Exact, case-sensitive comparisons on the scheme as written.
    const bool video = scheme == QLatin1String("video");
    const bool audio = scheme == QLatin1String("audio");
    if (video || audio) {
        m_isNetStream = true;
        m_network = new PlayNetwork;
        const int port = url.port();
        // A URL without port gives -1, which becomes 65535; the last argument is 1 for audio and 0
        // for video.
        m_network->initNetwork(url.host(QUrl::FullyDecoded), quint16(port == -1 ? 65535 : port),
                               audio ? 1 : 0);
        if (video) {
            // Only video asks for the header; the bytes returned are not used here.
            QByteArray scratch;
            m_network->requestHeader(scratch);
        }
        m_network->startReceive();
        // The player then reads its input through readNetData.
        play_set_read_cb(this, &PlayBox::readNetData);
        // A network stream gets no slider: progress and seeks are for files only.
        releaseSlider();
        // Only video reports its picture size, forwarded as sigPlayInfo.
        if (video)
            play_set_info_cb(this, &PlayBox::onCoreInfo);
    } else if (m_slider) {
        play_set_prog_cb(this, &PlayBox::onCoreProgress);
    }
    play_set_draw_cb(this, &PlayBox::onCoreDraw);
    play_set_stop_cb(this, &PlayBox::onCoreStop);

    // Null when the player cannot open, which play reports as false.
    m_core = play_open(count, argv.data());
    return m_core != nullptr;
}

void PlayBox::stopPlay()
{
    // Set first so slots and fetches stop acting while teardown runs.
    m_stopped = true;
    // Drops the self-connections made in the constructor, so later emissions reach no slot.
    disconnect(this, nullptr, this, nullptr);
    // exchange takes each pointer out atomically, so a core is closed once whether it is still in
    // m_core or onCoreStop moved it to m_stoppedCore.
    if (VideoState *core = m_core.exchange(nullptr))
        play_close(core);
    if (VideoState *core = m_stoppedCore.exchange(nullptr))
        play_close(core);
    if (m_network) {
        m_network->closeNetwork();
        delete m_network;
        m_network = nullptr;
    }
    // Copies still waiting are freed; takeDelivered then finds none.
    freeDelivered();
}

// The mutex prepareItemConverter holds while it rebuilds the converter and drawToItem holds until
// the rebuilt converter has been used.
void PlayBox::lockConvert()
{
    m_convertMutex.lock();
}

void PlayBox::unlockConvert()
{
    m_convertMutex.unlock();
}

void PlayBox::togglePause(quintptr except)
{
    VideoState *core = m_core;
    if (!core)
        return;
    // A non-zero except skips the host whose window it names and any host without a window; 0
    // toggles every host.
    if (except != 0 && (except == m_winId || m_winId == 0))
        return;
    // A network stream is not paused in the player: m_frozen only stops drawing and packet
    // fetching.
    if (m_isNetStream)
        m_frozen = !m_frozen;
    else
        play_toggle_pause(core);
}

void PlayBox::seekRelative(double seconds)
{
    VideoState *core = m_core;
    if (core && !m_isNetStream)
        play_seek_relative(core, seconds);
}

void PlayBox::setVolume(int volume)
{
    if (VideoState *core = m_core)
        play_set_volume(core, volume);
}

void PlayBox::seek(int current, int top)
{
    VideoState *core = m_core;
    if (!core || m_isNetStream)
        return;
    // Clamped to 1..top: (150, 100) seeks to 100 of 100, (0, 100) to 1 of 100.
    current = qMax(qMin(current, top), 1);
    qDebug() << "PlayBox seek: current:" << current << " maximum:" << top;
    play_seek_frac(core, current, top);
}

void PlayBox::setFilterArgs(quintptr window, const QString &args, bool primary)
{
    VideoState *core = m_core;
    // Only the host whose window matches; window 0 matches none.
    if (!core || window == 0 || window != m_winId)
        return;
    (primary ? m_filterArgsA : m_filterArgsB) = args;
    // A and B are joined with a comma only when both are set: "a" and "b" give "a,b", "a" and ""
    // give "a".
    QString all = m_filterArgsA;
    if (!m_filterArgsA.isEmpty() && !m_filterArgsB.isEmpty())
        all += QLatin1Char(',');
    all += m_filterArgsB;
    qDebug() << "allFilterArgs:" << all;
    play_set_vfilter(core, all.toLatin1().constData());
}

QRect PlayBox::displayRect(int w, int h, int winWidth, int winHeight, bool keepAspect)
{
    // A window without size or a picture without positive size yields the picture's own rectangle.
    if (winWidth == 0 || winHeight == 0 || w <= 0 || h <= 0)
        return QRect(0, 0, w, h);
    if (!keepAspect)
        return QRect(0, 0, winWidth, winHeight);
    // 1920x1080 in 800x800: width would be 1422, too wide, so the rectangle is (0, 175, 800, 450);
    // in 1000x400 width 711 becomes 710 and x = 145.
    const double aspect = double(w) / h;
    int width = playbox::evenRound(winHeight * aspect);
    int height = winHeight;
    int x = 0;
    int y = 0;
    if (width > winWidth) {
        width = winWidth;
        height = playbox::evenRound(winWidth / aspect);
        y = (winHeight - height) / 2;
    } else {
        x = (winWidth - width) / 2;
    }
    // Each side is at least 1.
    return QRect(x, y, qMax(width, 1), qMax(height, 1));
}

// ---- the player's callbacks (its threads) ---------------------------------

void PlayBox::onCoreDraw(void *opaque, PictureOverlay *picture, PlayRect *rect)
{
    auto *self = static_cast<PlayBox *>(opaque);
    // Pictures are dropped on quit, while frozen or when the player passes none.
    if (playbox::g_quit || self->m_frozen || !picture)
        return;
    // The player refills its slot once the next picture is shown; the host's
    // thread reads a copy of its own.
    PictureOverlay *copy = playbox::copyPicture(picture);
    if (!copy)
        return;
    {
        QMutexLocker lock(&self->m_deliveryMutex);
        self->m_delivered.append(copy);
        // A host thread that falls behind skips to the latest pictures.
        while (self->m_delivered.size() > 3)
            play_overlay_free(self->m_delivered.takeFirst());
    }
    // The pointer is only a key: trimming may free the copy before the slot runs, and
    // takeDelivered then finds nothing.
    emit self->sigPlayDraw(copy, rect->w, rect->h);
}

void PlayBox::onCoreProgress(void *opaque, double fraction)
{
    if (!playbox::g_quit)
        emit static_cast<PlayBox *>(opaque)->sigPlayProg(fraction);
}

void PlayBox::onCoreStop(void *opaque, int code)
{
    auto *self = static_cast<PlayBox *>(opaque);
    // The count is shared by all hosts, so only the report that brings it to the number of hosts
    // constructed emits; with 3 hosts only the third report emits.
    if (++playbox::g_stopReports == playbox::g_hostsConstructed)
        emit self->sigPlayStop(code);
    // No longer driven; still closed by stopPlay.
    if (VideoState *core = self->m_core.exchange(nullptr))
        self->m_stoppedCore = core;
}

void PlayBox::onCoreInfo(void *opaque, PlayInfo *info)
{
    std::cout << "emitPlayInfoSig w: " << info->width << " h:" << info->height << std::endl;
    emit static_cast<PlayBox *>(opaque)->sigPlayInfo(info->width, info->height);
}

int PlayBox::readNetData(void *opaque, uint8_t *buffer, int capacity)
{
    auto *self = static_cast<PlayBox *>(opaque);
    // -1 after the quit flag; 0 when no bytes are ready.
    if (playbox::g_quit)
        return -1;
    // Fetched only when empty, so leftover bytes of a packet go first; a packet bigger than
    // capacity is handed out over several calls.
    if (self->m_netBuffer.isEmpty())
        self->fetchNetPacket();
    const int n = qMin(capacity, self->m_netBuffer.size());
    if (n <= 0)
        return 0;
    std::memcpy(buffer, self->m_netBuffer.constData(), size_t(n));
    self->m_netBuffer.remove(0, n);
    return n;
}

void PlayBox::fetchNetPacket()
{
    // Nothing is fetched when stopped or frozen, so readNetData returns 0.
    if (m_network && !m_stopped && !m_frozen)
        m_network->takePacket(m_netBuffer);
}

QByteArray &PlayBox::nextNetData()
{
    // While stopped or frozen any buffered bytes are discarded.
    if (m_stopped || m_frozen)
        m_netBuffer.clear();
    else if (m_netBuffer.isEmpty())
        fetchNetPacket();
    return m_netBuffer;
}

// ---- the host's thread ----------------------------------------------------

PictureOverlay *PlayBox::takeDelivered(PictureOverlay *picture)
{
    QMutexLocker lock(&m_deliveryMutex);
    // With [a, b, c] and picture b, a is freed, b is returned and c stays for its own slot call.
    const int at = m_delivered.indexOf(picture);
    if (at < 0)
        return nullptr;
    // Older copies were passed over.
    for (int i = 0; i < at; ++i)
        play_overlay_free(m_delivered.takeFirst());
    return m_delivered.takeFirst();
}

void PlayBox::freeDelivered()
{
    QMutexLocker lock(&m_deliveryMutex);
    for (PictureOverlay *p : qAsConst(m_delivered))
        play_overlay_free(p);
    m_delivered.clear();
}

void PlayBox::slotPlayAlloc()
{
    if (VideoState *core = m_core; core && !m_stopped)
        play_alloc_picture(core);
}

void PlayBox::slotPlayRefresh(double *remainTime)
{
    if (VideoState *core = m_core; core && !m_stopped)
        play_refresh(core, remainTime);
}

void PlayBox::slotPlayDraw(PictureOverlay *picture, int w, int h)
{
    // A copy already trimmed or freed by stopPlay is not found and nothing is drawn.
    PictureOverlay *own = takeDelivered(picture);
    if (!own)
        return;
    // Frees the claimed copy on every return path below.
    struct Release {
        PictureOverlay *p;
        ~Release() { play_overlay_free(p); }
    } release {own};
    if (m_stopped)
        return;
    ++m_picturesReceived;
    m_lastPictureSize = QSize(w, h);

    // Released before drawToItem, which takes m_itemMutex itself.
    m_itemMutex.lock();
    if (m_displayItem) {
        m_itemMutex.unlock();
        drawToItem(own, w, h);
    } else {
        m_itemMutex.unlock();
        // With no item the converter is freed, so the next item gets one built for its size.
        freeItemConverter();
    }

    if (!m_sdlWindow) {
        // Only a native X11 window can be drawn into; a handle of 0 is none.
        m_sdlWindow = m_winId ? SDL_CreateWindowFrom(reinterpret_cast<void *>(m_winId)) : nullptr;
        if (!m_sdlWindow) {
            std::cout << "SDL_CreateWindow Error: " << (m_winId ? SDL_GetError() : "no window")
                      << std::endl;
            return;
        }
        SDL_ShowWindow(m_sdlWindow);
    }
    if (!m_sdlRenderer) {
        m_sdlRenderer = SDL_CreateRenderer(m_sdlWindow, -1, SDL_RENDERER_ACCELERATED);
        if (!m_sdlRenderer) {
            std::cout << "SDL_CreateRenderer Error: " << SDL_GetError() << std::endl;
            return;
        }
    }

    int winWidth = 0;
    int winHeight = 0;
    SDL_GetWindowSize(m_sdlWindow, &winWidth, &winHeight);
    const QRect target = displayRect(w, h, winWidth, winHeight, m_keepAspect);

    // A texture of another size is destroyed and made again below at w by h.
    if (m_sdlTexture && (m_texWidth != w || m_texHeight != h)) {
        SDL_DestroyTexture(m_sdlTexture);
        m_sdlTexture = nullptr;
        m_texWidth = w;
        m_texHeight = h;
    }
    if (!m_sdlTexture) {
        m_sdlTexture = SDL_CreateTexture(m_sdlRenderer, SDL_PIXELFORMAT_YV12,
                                         SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!m_sdlTexture) {
            std::cout << "SDL_CreateTexture Error: " << SDL_GetError() << std::endl;
            return;
        }
        ++m_texturesMade;
    }
    // The three planes are passed separately with their own strides.
    SDL_UpdateYUVTexture(m_sdlTexture, nullptr, own->data[0], own->linesize[0], own->data[1],
                         own->linesize[1], own->data[2], own->linesize[2]);
    SDL_RenderClear(m_sdlRenderer);
    const SDL_Rect rect {target.x(), target.y(), target.width(), target.height()};
    // With keepAspect the texture goes into the letterbox rectangle, otherwise it is stretched
    // over the whole window.
    SDL_RenderCopy(m_sdlRenderer, m_sdlTexture, nullptr, m_keepAspect ? &rect : nullptr);
    SDL_RenderPresent(m_sdlRenderer);
}

void PlayBox::freeItemConverter()
{
    if (m_swsCtx) {
        sws_freeContext(m_swsCtx);
        m_swsCtx = nullptr;
    }
    // Both calls accept null; zeroed sizes make drawToItem rebuild on its next picture.
    av_frame_free(&m_rgbFrame);
    av_freep(&m_rgbBuffer);
    m_rgbWidth = m_rgbHeight = 0;
    m_srcWidth = m_srcHeight = 0;
}

bool PlayBox::prepareItemConverter(CItemOpenWindow *item, const QSize &area, int w, int h)
{
    // Stays locked on success until drawToItem has used the new converter; meanwhile the item does
    // not show its image.
    m_convertMutex.lock();
    m_convertLocked = true;
    item->m_bShowImage = false;
    freeItemConverter();
    m_rgbFrame = av_frame_alloc();
    // RGB24 with alignment 1 is 3 bytes per pixel: 640x360 needs 691200 bytes.
    const int size = av_image_get_buffer_size(AV_PIX_FMT_RGB24, area.width(), area.height(), 1);
    if (m_rgbFrame && size > 0)
        m_rgbBuffer = static_cast<uint8_t *>(av_malloc(size_t(size)));
    if (m_rgbBuffer) {
        av_image_fill_arrays(m_rgbFrame->data, m_rgbFrame->linesize, m_rgbBuffer, AV_PIX_FMT_RGB24,
                             area.width(), area.height(), 1);
        m_swsCtx = sws_getContext(w, h, AV_PIX_FMT_YUV420P, area.width(), area.height(),
                                  AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
    }
    // Any failed step lands here, and the lock is released before returning.
    if (!m_swsCtx) {
        freeItemConverter();
        m_convertLocked = false;
        m_convertMutex.unlock();
        return false;
    }
    m_rgbWidth = area.width();
    m_rgbHeight = area.height();
    m_srcWidth = w;
    m_srcHeight = h;
    return true;
}

void PlayBox::drawToItem(const PictureOverlay *picture, int w, int h)
{
    QPointer<CItemOpenWindow> item;
    QSize area;
    {
        QMutexLocker lock(&m_itemMutex);
        // QPointer turns into null if the item is deleted.
        item = m_displayItem;
        if (item)
            area = item->getVideoSize();
    }
    if (!item || area.isEmpty())
        return;
    bool locked = false;
    // The converter is made for one picture size and one window size.
    if (!m_rgbFrame || area != QSize(m_rgbWidth, m_rgbHeight) || w != m_srcWidth || h != m_srcHeight) {
        if (!prepareItemConverter(item, area, w, h))
            return;
        locked = true;
    }
    // Converts all h rows of the picture into the RGB frame.
    sws_scale(m_swsCtx, picture->data, picture->linesize, 0, h, m_rgbFrame->data,
              m_rgbFrame->linesize);
    // Wraps m_rgbBuffer without copying; the next conversion writes into the same buffer.
    const QImage image(m_rgbBuffer, m_rgbWidth, m_rgbHeight, m_rgbFrame->linesize[0],
                       QImage::Format_RGB888);
    {
        QMutexLocker lock(&m_itemMutex);
        // Checked again because setDisplayItem may have replaced the item during conversion.
        if (m_displayItem && m_displayItem == item) {
            item->setVideoImage(image);
            item->m_bShowImage = true;
        }
    }
    if (locked) {
        m_convertLocked = false;
        m_convertMutex.unlock();
    }
}

void PlayBox::slotPlayStop(int)
{
}

void PlayBox::slotPlayProg(double frac)
{

    // No updates while the user holds the slider or between press and release.
    if (!m_slider || m_slider->isSliderDown() || !m_progressEnabled)
        return;
    // 0.25 on maximum 1000 gives 250; 1.0 to 1.1 pins to the maximum; values outside are ignored.
    if (frac < 0.000001 || frac > 1.1)
        return;
    const int top = m_slider->maximum();
    m_slider->setValue(frac >= 1.0 ? top : int(frac * top));
}

void PlayBox::emitPlaySeek(double value, int top)
{
    // Values past top are clamped to top.
    emit sigPlaySeek(int(qMin(value, double(top))), top);
}

bool PlayBox::eventFilter(QObject *watched, QEvent *event)
{
    if (m_slider && watched == m_slider && !m_isNetStream
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int low = m_slider->minimum();
        const int top = m_slider->maximum();
        const int width = qMax(1, m_slider->width());
        const double x = qRound(mouse->localPos().x());
        // x = 150 on a 300-wide slider from 0 to 1000 gives 500.
        const double value = low + qMin(double(top), double(top - low) * x / width);
        std::cout << "play_seek:" << value << std::endl;
        // A press suspends progress updates; the release emits the seek and resumes them.
        if (event->type() == QEvent::MouseButtonPress) {
            m_progressEnabled = false;
        } else {
            if (m_core)
                emitPlaySeek(value, top);
            m_progressEnabled = true;
        }
    }
    // The event is not consumed, so the slider still handles it.
    return QObject::eventFilter(watched, event);
}

void PlayBox::slotSliderPressed() {}
void PlayBox::slotSliderReleased() {}
void PlayBox::slotValueChanged(int) {}
void PlayBox::slotActionTriggered(int) {}
void PlayBox::slotSliderMoved(int) {}
