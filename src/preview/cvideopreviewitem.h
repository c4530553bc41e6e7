#pragma once
// One tile of the preview panel: a title line with the name of the input
// shown and, below it, a black video area that shows a loading animation
// until the tile's player delivers frames of the tile's preview stream. The
// tile knows the device output that feeds its stream (its preview output)
// and the input routed there. A double-click shows the tile full screen; a
// drag hands the tile's video to a wall window.
//
// The tile owns its player: deleting the tile stops it, a tile runs at most
// one player, and a start scheduled with schedulePlayMedia dies with the tile.

#include <QLabel>
#include <QSize>
#include <QString>

class PlayController;
class QMimeData;
class QMovie;
class QTimer;

class CVideoPreviewItem : public QLabel
{
    Q_OBJECT
public:
    // The drag data a tile writes: a player handle and the input port.
    static const char *const kDragFormat;
    static constexpr int kTitleHeight = 20;
    static constexpr int kLoadingSize = 35;
    // Dragging a tile needs at least this user level.
    static constexpr int kDragLevel = 2;

    explicit CVideoPreviewItem(QWidget *parent = nullptr);
    ~CVideoPreviewItem() override;

    void setTitle(const QString &title);
    QString title() const;
    void setStreamAddress(const QString &url) { m_strUrl = url; }
    QString streamAddress() const { return m_strUrl; }

    // Lets go of the player (its decoder ends); nothing when there is none.
    void releasePlayer();
    // True when the tile has a player that has shown at least one frame.
    bool isPlaying() const;
    // releasePlayer, then the loading animation.
    void stopVideo();
    // playMedia after ms milliseconds; a start still pending is replaced.
    void schedulePlayMedia(int ms);
    bool isPlayMediaPending() const;

    PlayController *player() const { return m_player; }
    QLabel *videoLabel() const { return m_videoLabel; }
    // True while the loading animation runs.
    bool isLoading() const { return m_movie != nullptr; }

    int inputPort() const { return m_inputPort; }

    // The drag data of the tile (player handle, 0 without a player, and the
    // input port), or null when the tile cannot be dragged: full screen, no
    // input, or a user below kDragLevel.
    QMimeData *createDragData() const;

    int m_previewOutput = 0;   // the device output whose stream the tile shows
    int m_inputPort = 0;       // the input routed to that output

signals:
    void si_StartLoadMovie();

public slots:
    void sl_imageCapture() {}
    // Starts a player on the stream address (a running one is let go first).
    void playMedia();
    void sl_StartLoadMovie();
    void sl_StopLoadMovie();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString m_strUrl;
    PlayController *m_player = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_videoLabel = nullptr;
    QMovie *m_movie = nullptr;
    QTimer *m_playTimer = nullptr;
    // The size limits the panel set, kept while the tile is full screen.
    QSize m_panelMinimumSize;
    QSize m_panelMaximumSize;
};
