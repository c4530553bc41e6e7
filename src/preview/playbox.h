#pragma once
// The Qt side of one in-process player: it turns an argument vector into a
// running player, feeds the device's multicast streams ("video://group:port",
// "audio://group:port") to it through its own receiver, draws each picture
// with SDL into a native window, converts it to RGB for a wall window, drives
// a progress slider, and forwards pause, seek, volume and filter requests.
//
// The player's callbacks run on its threads; they only copy, emit queued
// signals or read flags. Everything else runs on the thread that created the
// host (the GUI thread).

#include "preview/playcore.h"
#include "preview/playhost.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <vector>

#include <SDL_rect.h>

class CItemOpenWindow;
class PlayNetwork;
class QAbstractSlider;
class QWidget;
struct AVFrame;
struct SwsContext;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

Q_DECLARE_METATYPE(PictureOverlay *)
Q_DECLARE_METATYPE(double *)
Q_DECLARE_METATYPE(SDL_Rect *)

// Registers the pointer types the host's signals carry.
void registerPlayMetaType();

class PlayBox : public QObject, public PlayHost
{
    Q_OBJECT
public:
    static constexpr int kArgSlots = 128;
    static constexpr int kArgSlotSize = 256;

    explicit PlayBox(QObject *parent = nullptr);
    ~PlayBox() override;

    bool setWinId(quintptr winId);
    // A non-null slider (a QAbstractSlider) follows the progress and seeks;
    // null lets go of the current one.
    void setSlider(QWidget *slider);
    void releaseSlider();
    void setKeepAspect(bool keep) override;
    // The wall window that also receives the frames (null: none); the one
    // let go of loses its video image.
    void setDisplayItem(CItemOpenWindow *item);

    // Starts the player with args ("Tavrosin" is put in front). False when
    // stopped, args is empty or the player cannot be opened.
    bool play(const QList<QByteArray> &args);
    // Ends the player and the receiver for good.
    void stopPlay();

    void lockConvert() override;
    void unlockConvert() override;
    void togglePause(quintptr except) override;
    void seekRelative(double seconds) override;
    void setVolume(int volume) override;
    void seek(int current, int top) override;
    void setFilterArgs(quintptr window, const QString &args, bool primary) override;
    bool isNetStream() const { return m_isNetStream; }

    // Where a w by h picture goes in a window of winWidth by winHeight:
    // letterboxed with even sides when keepAspect is set, else the window;
    // the picture's own rectangle when the window has no size.
    static QRect displayRect(int w, int h, int winWidth, int winHeight, bool keepAspect);

    // Ends feeding and drawing in every host of the process.
    static void setPlayQuitFlag(bool quit);

    // Diagnostics: the open player (null when none), pictures that reached
    // the host's thread, SDL textures made so far and the last picture's size.
    VideoState *coreState() const { return m_core; }
    int picturesReceived() const { return m_picturesReceived; }
    int texturesMade() const { return m_texturesMade; }
    QSize lastPictureSize() const { return m_lastPictureSize; }

signals:
    void sigPlayDraw(PictureOverlay *picture, int w, int h);
    void sigPlayStop(int code);
    void sigPlayProg(double frac);
    void sigPlaySeek(int current, int maximum);
    void sigPlayInfo(int width, int height);

public slots:
    void slotPlayAlloc();
    void slotPlayRefresh(double *remainTime);
    void slotPlayDraw(PictureOverlay *picture, int w, int h);
    void slotPlayStop(int code);
    void slotPlayProg(double frac);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotSliderPressed();
    void slotSliderReleased();
    void slotValueChanged(int value);
    void slotActionTriggered(int action);
    void slotSliderMoved(int value);

private:
    static void onCoreDraw(void *opaque, PictureOverlay *picture, PlayRect *rect);
    static void onCoreProgress(void *opaque, double fraction);
    static void onCoreStop(void *opaque, int code);
    static void onCoreInfo(void *opaque, PlayInfo *info);
    static int readNetData(void *opaque, uint8_t *buffer, int capacity);

    void fetchNetPacket();
    // The receiver's bytes for a caller that reads them whole.
    QByteArray &nextNetData();
    void drawToItem(const PictureOverlay *picture, int w, int h);
    // False when the frame must be skipped (m_convertMutex is then released).
    bool prepareItemConverter(CItemOpenWindow *item, const QSize &area, int w, int h);
    void freeItemConverter();
    void emitPlaySeek(double value, int top);
    // The copy handed over by the player's thread, or null when it is gone.
    PictureOverlay *takeDelivered(PictureOverlay *picture);
    void freeDelivered();

    SwsContext *m_swsCtx = nullptr;
    AVFrame *m_rgbFrame = nullptr;
    uint8_t *m_rgbBuffer = nullptr;
    SDL_Window *m_sdlWindow = nullptr;
    SDL_Renderer *m_sdlRenderer = nullptr;
    SDL_Texture *m_sdlTexture = nullptr;
    QList<QByteArray> m_args;
    quintptr m_winId = 0;
    QPointer<CItemOpenWindow> m_displayItem;
    QPointer<QAbstractSlider> m_slider;
    PlayNetwork *m_network = nullptr;
    std::atomic<VideoState *> m_core{nullptr};
    // A player that reported its stop: no longer driven, still to be closed.
    std::atomic<VideoState *> m_stoppedCore{nullptr};
    int m_texWidth = 1;
    int m_texHeight = 1;
    QByteArray m_netBuffer;
    std::vector<char> m_argBuffer;
    std::atomic<bool> m_stopped{false};
    bool m_keepAspect = true;
    bool m_isNetStream = false;
    std::atomic<bool> m_frozen{false};
    QString m_filterArgsA;
    QString m_filterArgsB;
    bool m_progressEnabled = true;
    int m_rgbWidth = 0;
    int m_rgbHeight = 0;
    int m_srcWidth = 0;    // picture size the converter was made for
    int m_srcHeight = 0;
    QMutex m_itemMutex;
    QMutex m_convertMutex;
    bool m_convertLocked = false;

    // Copies of pictures on their way to the host's thread, oldest first.
    QMutex m_deliveryMutex;
    QList<PictureOverlay *> m_delivered;

    std::atomic<int> m_picturesReceived{0};
    int m_texturesMade = 0;
    QSize m_lastPictureSize;
};
