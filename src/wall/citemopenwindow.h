#pragma once
// One video window on a wall: a rectangle of the wall's open-window scene that
// stands for a layer window of the splicing processor, addressed by the device
// through its wall and window ID. It paints its title strip (window ID and
// title buttons), its video frame or colour and its input's name, reports
// where the pointer is, offers the window menu and closes itself.

#include <QColor>
#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QTouchEvent>

#include <memory>

class QGraphicsSceneMouseEvent;
class QMenu;
class QTimer;
class CSceneOpenWindow;
class PlayController;

// Scene numbers of the wall view: 1 to 5 window scenes, 6 to 10 power grids.
using SCENENUM = int;

class CItemOpenWindow : public QGraphicsObject
{
    Q_OBJECT
public:
    // Where the pointer is over the window (the last hover move).
    enum HoverRegion {
        LeftEdge = 0, RightEdge = 1, TopEdge = 2, BottomEdge = 3,
        TopRight = 4, TopLeft = 5, BottomRight = 6, BottomLeft = 7,
        TitleMove = 8, Body = 11
    };
    // The title button under the pointer.
    enum TitleButton { CloseButton = 0, MaximumButton = 1, ReduceButton = 2, ApplyButton = 3,
                       NoButton = 4 };

    explicit CItemOpenWindow(QGraphicsItem *parent = nullptr);
    ~CItemOpenWindow() override;

    // (0, 0, drawn width, drawn height).
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The layer is also the window's stacking value in the scene.
    void setLayer(int layer);
    // Locked windows are drawn at half opacity and cannot be moved or zoomed.
    void setLatched(bool latched);

    // The window's position and size (not the drawn size), scene units.
    QRectF windowRect() const;
    // Places the window and gives it that size, as size and drawn size.
    void setWindowRect(const QRectF &rect);

    // Grows the window to the smallest block of whole screens of its scene
    // that contains it, after saving its geometry as the pre-zoom rectangle.
    // No layer-limit check: the callers make it. Without a wall scene only
    // the pre-zoom rectangle changes.
    void zoomToCoveredScreens();

    // ---- Move, resize and zoom gestures (citemopenwindow_gestures.cpp) ----
    // Places the window's corner at (x, y), snapped onto a screen boundary
    // near it; false without a wall scene or for a wall-filling window
    // dragged by its title.
    bool moveTo(int x, int y);
    // The edge or corner under the press follows the pointer, snapped to the
    // screens; at least 50 units each way and within the wall.
    bool resizeByEdge(QGraphicsSceneMouseEvent *event);
    // point held within the wall and snapped onto a screen boundary near it.
    static void snapPointToScreens(const CSceneOpenWindow *wall, QPointF &point);
    // Far edges within 32 device units of a screen boundary land on it;
    // true when the size changed.
    bool snapSizeToScreens(const CSceneOpenWindow *wall);
    bool coversWholeWall() const;
    // Device units against the press rectangle.
    bool changedSincePress(int x4, int y4, int w4, int h4) const;
    bool isAlignedToScreens() const;
    // The end of a drag or a title button: snapped, checked against the
    // screens' layer limits with the press rectangle and told to the device;
    // false when refused (the window back as at the press) or nothing to do.
    bool applyRelease();
    // One step of a two-finger resize (the drawn size only).
    void pinchResize();
    // The end of a two-finger resize, checked and told like a release.
    bool applyTouchResize();

    // The wall scene the window is in, null when it is in none.
    CSceneOpenWindow *wallScene() const;
    // Size of the title decorations: the larger of the wall's width / 1200
    // and height / 700; 0 when the window is in no wall scene.
    double decorationScale() const;

    // The window menu, built anew for each request; the caller owns it.
    QMenu *createContextMenu();
    // Closes the window: gives back its ID, layer and screen counts, tells the
    // device and hands the item to the wall view for deletion.
    void closeWindow();

    // Live video. A player hands the window each frame; the window keeps its
    // own copy (the frame handed over lives in memory the decoder keeps
    // writing). A null image leaves the window without video.
    void setVideoImage(const QImage &image);
    void clearVideoImage();
    // Pixels available for video: the window's width, and its height less
    // the title strip; 0 × 0 while the window is in no scene.
    QSize getVideoSize() const;
    // Stops the player that fed this window from feeding it, when it still
    // does; the player stays recorded.
    void unlinkPlayer();

    double m_dWidth = 253;        // the window's size, scene units: what the
    double m_dHeight = 159;       // layer limits and the device commands use
    double m_dDrawWidth = 253;    // the size painted; differs from the size only
    double m_dDrawHeight = 159;   // while a two-finger resize is under way
    int m_nPressX = 0;            // item position of the last press
    int m_nPressY = 0;
    QPointF m_ptPressScene;       // scene position of that press
    int m_nWindowId = 0;          // 1 to 288
    int m_nLayer = 0;             // 1 to 288
    int m_nInputPort = 0;         // device input port the window shows
    int m_nHoverRegion = Body;
    int m_nHoverButton = NoButton;
    int m_nNoLiveVideo = 1;       // no preview player feeds the window; stored with it
    QRectF m_rectPreZoom{0, 0, 253, 159};   // what "Reducing down" restores
    QColor m_color;               // fill of the video area without a frame
    bool m_bLatched = false;      // "The lock position"
    bool m_bTouching = false;     // a two-finger resize is under way or just ended
    QList<QTouchEvent::TouchPoint> m_listTouchPoints;
    double m_dPinchStartDx = 0;
    double m_dPinchStartDy = 0;
    QPointF m_ptPinchStart;
    bool m_bJustPressed = false;  // from a press until 50 ms later
    QRectF m_rectPress;           // geometry at the last press or menu request
    QTimer *m_pMouseTimer = nullptr;
    bool m_bReleaseDone = false;
    bool m_bMouseEnabled = true;
    // The preview player that feeds the window; forgotten when the player goes.
    QPointer<PlayController> m_pPlayController;

    std::unique_ptr<QImage> m_pVideoImage;   // latest frame, created by the first setVideoImage
    // The video image is painted only while this is set; a player clears it
    // while it rebuilds its converter.
    bool m_bShowImage = true;

signals:
    void si_delItem(CItemOpenWindow *pItem);
    void sigUpdateThis();
    void si_DelAllItem(SCENENUM nNum);

public slots:
    void sl_resetTimer();
    void sl_Top();
    void sl_Bottom();
    void sl_MoveUp();
    void sl_MoveDown();
    void sl_LatchedPos();
    void sl_ZoomIntoAScreen();
    void sl_ZoomToScreen();
    void sl_MaxToAllScreen();
    void sl_AllWindowToASceenAct();
    void sl_Close();
    void sl_ScreenProperty();
    void sl_Property();
    void sl_CloseAllItem();
    void sl_Copy();
    void sl_Paste();

private slots:
    void sl_updateThis();
    void sl_SetMouseFlag();

protected:
    bool sceneEvent(QEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void paintTitleButtons(QPainter *painter, double s);
    // The video frame scaled to the area under the title strip, or the colour.
    void paintVideoArea(QPainter *painter, const QRect &area);
    // The title button at item position pos (run on hover moves and presses).
    void hitTitleButton(const QPointF &pos);
    void recordPress(const QPointF &itemPos, const QPointF &scenePos);
    void pressGesture(QGraphicsSceneMouseEvent *event);
    void moveGesture(QGraphicsSceneMouseEvent *event);
    void releaseGesture(QGraphicsSceneMouseEvent *event);
    void doubleClickGesture(QGraphicsSceneMouseEvent *event);
    void touchUpdateGesture(QTouchEvent *event);
    void touchEndGesture();
    // The window back at the press rectangle, size included.
    void restorePress();
    // The move from the press rectangle counted on the screens; on a refusal
    // the operator is warned and the window restored.
    bool checkLayerLimits();
    void sendResize();
    void finishGesture();
    // Shows the operator that a screen's layer limit refused a zoom.
    static void showLayerLimitWarning();
};
