#pragma once
// The scene of one video wall: a grid of physical screens on which the video
// windows are laid out. Its number (1 to 5) is its wall's number. A screen of
// W × H device pixels is W/4 × H/4 scene units. Windows are opened here: by
// dropping an input, two inputs or a preview tile, by drawing a rectangle,
// when the device reports a window and when the project is loaded.

#include "wall/carrangescene.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QStringList>

class QMimeData;
class QTimer;
class CItemOpenWindow;
class PlayController;

class CSceneOpenWindow : public CArrangeScene
{
    Q_OBJECT
public:
    // Drag formats of the input tree and the preview tiles.
    static const char *const kInputFormat;
    static const char *const kTwoInputsFormat;
    static const char *const kPreviewFormat;
    // Drops are handled at most once within this time.
    static constexpr int kDropPauseMs = 1000;
    // A drawn window is at least this large in each direction, scene units.
    static constexpr int kMinDrawnSize = 50;
    // The margin a wall takes, in pixels (the margin box's range).
    static constexpr int kMinMarginPix = 0;
    static constexpr int kMaxMarginPix = 255;

    explicit CSceneOpenWindow(QObject *parent = nullptr);
    ~CSceneOpenWindow() override;

    // Stores the screen resolution in device pixels and sets the scene
    // rectangle to the wall's size. A new size rebuilds the wall's screen
    // cells at once (when it has cells), keeping their counts and limits.
    void setScreenResolution(int width, int height);
    // The wall's margin in pixels, whoever gives it (the splice setting,
    // a project, a splice plan): a value outside 0 to 255 is ignored and
    // logged, and the wall keeps its margin. True when taken.
    bool setMarginPix(int pixels);
    // Sets the scene rectangle from the stored resolution, rows and columns.
    void updateSceneRect();
    // Creates the wall's screen cells, row by row, each with layer limit 4.
    // With restore set a cell takes its window count from counts (by index,
    // 0 when absent); otherwise it starts at 0. The caller drops the old
    // cells first.
    void createScreenCells(const QMap<int, int> &counts = {}, bool restore = false);
    // Drops the wall's cells and builds them afresh from the present grid and
    // resolution. keepCounts keeps each screen's window count; each screen
    // keeps its layer limit either way. Nothing for a wall without cells.
    void rebuildScreenCells(bool keepCounts);
    // Moves point to the top-left corner of the physical screen that holds it.
    void screenOrigin(QPointF &point) const;

    // A window reported by the device (fromDevice) or recalled from a splice
    // plan: wall, window ID, input, layer, x, y, width, height. Device values
    // are pixels, plan values scene units. Nothing is sent but the device's
    // own corrections. False when the scene refuses the window (ID or layer
    // outside 1 to 288, a layer already shown, a report of an ID in use or
    // one the screens' limits refuse): no window is made.
    bool applyWindowStatus(const QStringList &fields, bool fromDevice);
    // A window stored in the project: window ID, input, layer, x, y, width,
    // height (scene units), no-live-video flag, locked.
    void createWindowFromRecord(const QStringList &fields);
    // Re-links the live video of the wall's windows that show input a or b.
    void relinkWindowsShowing(int a, int b);
    // After the preview page changed: windows of the old inputs lose their
    // player; the first window of each new input gets the tile's player.
    void rebindWindowVideos(const QList<int> &oldInputs, QList<int> newInputs);
    // Gives the window the input and tells the device (the menu's Paste).
    void pasteInput(CItemOpenWindow *window, int input);
    // "<#OPEN...>" with the values as they are.
    void sendOpenWindow(int wall, int windowId, int input, int layer, int x, int y, int width,
                        int height);
    // The topmost window under point, or null.
    CItemOpenWindow *windowAt(const QPointF &point) const;

    double m_dSceneWidth = 0;       // columns × W/4
    double m_dSceneHeight = 0;      // rows × H/4
    int m_nPressX = 0;              // the last press, rounded
    int m_nPressY = 0;
    double m_dScreenWidth = 1280;   // W, device pixels
    double m_dScreenHeight = 720;   // H, device pixels
    double m_dCellWidth = 320;      // W/4
    double m_dCellHeight = 180;     // H/4
    int m_nMarginPix = 0;           // pixels between screens; kept for the project (set through setMarginPix)
    bool m_bPressOffTitle = true;   // the last press was not on a window's title strip
    QTimer *m_pDropTimer = nullptr;
    bool m_bDropEnabled = true;

signals:
    void si_UpdateScene();

public slots:
    void sl_timerOut();
    void sl_UpdateScene();

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    // The wall's and one screen's size from the rows, columns and resolution.
    void updateSizes();
    bool hasWallFormat(const QMimeData *data) const;

    void dropPreviewItem(QGraphicsSceneDragDropEvent *event);
    void dropInputItem(QGraphicsSceneDragDropEvent *event);
    void openTwoInputWindows(QGraphicsSceneDragDropEvent *event);
    // A window over the screen under point, counted on that screen; null
    // when the point is on no screen or the screen refuses (after telling
    // the operator).
    CItemOpenWindow *openOnScreen(const QPointF &point, bool rightHalf, bool halfWidth,
                                  int port);
    void openPreviewWindow(const QPointF &point, int port, PlayController *player);
    void openInputWindow(const QPointF &point, int port);
    void dropPreviewOnWindow(CItemOpenWindow *window, int port);
    void dropInputOnWindow(CItemOpenWindow *window, int port);
    // The shared steps of giving an existing window a new input.
    void giveInput(CItemOpenWindow *window, int port);

    // Adds a new window to the scene and the wall's manager, gives it an ID
    // and a layer and tells the device. False (the window deleted, its
    // screens uncounted, the operator told) when no ID or layer is free.
    bool registerNewWindow(CItemOpenWindow *window);
    // Links the window to the first playing preview tile of its input.
    void linkPreview(CItemOpenWindow *window);
    // Stops the window's player from feeding it.
    void unlinkPreview(CItemOpenWindow *window);
    void linkPlayer(CItemOpenWindow *window, PlayController *player);

    void showRefusal(const QString &text);
};
