#pragma once
// The wall view: owns the scenes of the five video walls and shows one of
// them at a time. Each wall n has a window scene (number n) and a screen
// power grid (number n + 5). The view scales the scene it shows (wheel, zoom
// slider, fit), rebuilds walls when their grid, screen resolution or margin
// changes and tells the device the new wall geometry.
//
// carrangeview.cpp holds the scenes, showing and scaling; carrangeview_walls.cpp
// the wall rebuilds, clearing and the power grids.

#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QStringList>

#include "app/cwallstore.h"

class CArrangeScene;
class CDlgSavePjtProgress;
class CPlanJoint;
class CDlgOpenPjtProgress;
class CItemOpenWindow;
class CSceneDirectConnect;
class CSceneOpenWindow;

class CArrangeView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;
    static constexpr int kSceneCount = 2 * kWallCount;
    // Scene numbers: 1 to 5 the window scenes of walls 1 to 5, 6 to 10 their
    // power grids (wall + 5).
    static constexpr int SCENE_OPENWINDOW_1 = 1;
    static constexpr int SCENE_OPENWINDOW_5 = kWallCount;
    static constexpr int SCENE_DIRECTCONNECT_1 = kWallCount + 1;
    static constexpr int SCENE_DIRECTCONNECT_5 = kSceneCount;
    static constexpr int kDefaultZoom = 145;
    static constexpr double kMinScale = 0.2;
    static constexpr double kMaxScale = 1.2;
    static constexpr double kZoomStep = 0.01;
    // A zoom-slider value below this counts as this.
    static constexpr int kMinSliderZoom = 60;
    // Slider value / kSliderDivisor is the scale (300 gives the largest, 1.2).
    static constexpr double kSliderDivisor = 250.0;

    explicit CArrangeView(QWidget *parent = nullptr);
    ~CArrangeView() override;

    // The window scene of walls 2 to 5; wall 1's for any other number.
    CSceneOpenWindow *getOpenWindowScene(int wall) const;
    // The power grid of scene numbers 7 to 10; scene 6 for any other number.
    CSceneDirectConnect *getDirectConnectScene(int sceneNum) const;
    // The scene being shown (null before the first is shown).
    CArrangeScene *currentScene() const;

    // ---- Showing and scaling ----------------------------------------------
    // Shows scene 2 to 10 (scene 1 for any other number) at its own zoom value.
    void changeSceneByNumber(int sceneNum);
    // True: every stored zoom back to the default and the current wall's
    // window scene shown; false: wall 1's power grid shown as it is scaled.
    // Returns the current zoom value for the main window's slider.
    int switchDisplayMode(bool openWindowMode);
    void zoomIn();
    void zoomOut();
    // Applies the current scale (clamped) to the shown scene and fixes the
    // view's size to the scaled scene plus 2 pixels.
    void applyScale();
    // The largest scale (within the limits) at which the scene fits the view's
    // present size.
    void fitScaleToView();
    // The main window's zoom slider moved: the scale becomes the value (at
    // least kMinSliderZoom) / kSliderDivisor. Ignored while a scene is being
    // shown, which hands its own zoom to the slider.
    void setZoomSliderValue(int value);

    double currentScale() const { return m_dScale; }
    int currentZoom() const { return m_nCurZoom; }
    // Stored zoom values: index 0 to 4 the window scenes of walls 1 to 5,
    // 5 to 9 their power grids. kDefaultZoom unless the project holds others.
    int storedZoom(int index) const;
    void setStoredZoom(int index, int zoom);

    // ---- Walls --------------------------------------------------------------
    // Gives walls 1 to 5 their grids, empties them, tells the device each
    // grid, gives each wall a new window manager, makes wall 1 current and
    // reloads the power grids.
    void initWalls(const int *rows, const int *columns);
    // The same for the walls flagged in changed (first flag = wall 1); the
    // device is also told each changed wall's caption span. Every power grid
    // is reloaded and the scale fitted to the view.
    void setChangedWallRowsColumns(const int *rows, const int *columns,
                                   const QList<bool> &changed);
    // Screen resolutions "W*H" of walls 1 to 5. A text without a positive
    // width and height leaves its wall as it is and sends nothing.
    void setWallResolutions(const QStringList &resolutions);
    void setChangedWallResolutions(const QStringList &resolutions, const QList<bool> &changed);
    // Margins in pixels of walls 1 to 5, kept in their window scenes.
    void setScreenMargins(const int *margins);
    // Removes every window of the wall and drops its screen cells.
    void resetWall(int wall);
    // Drops and rebuilds the wall's screen cells (CSceneOpenWindow::
    // rebuildScreenCells); nothing for a wall without cells.
    void rebuildScreenCells(int wall, bool keepCounts);
    void clearDirectConnectScene(int sceneNum);
    // Empties every wall and power grid for a project open, reporting on the
    // dialog; nothing without one.
    void clearAllScenes(CDlgOpenPjtProgress *progress);
    // Every screen of the shown wall's power grid on (off). Nothing is sent.
    void openAllScreens();
    void closeAllScreens();
    // True when the current wall has no window manager or no window.
    bool isCurrentWallEmpty() const;

signals:
    // Declared for the main window's wall-name fields; nothing emits them.
    void si_Change_MainWndLeftScreenLineEdit(QString strName);
    void si_Change_MainWndCenterScreenLineEdit(QString strName);
    void si_Change_MainWndRightScreenLineEdit(QString strName);
    void si_Change_MainWndOtherScreenLineEdit(QString strName);

public slots:
    // Deletes a closed window (which takes it out of its scene); null is ignored.
    void sl_DelItem(CItemOpenWindow *pItem);
    // Walls 1 to 5: tells the device the wall's grid again, which empties it,
    // and removes every window of the wall. Other numbers do nothing.
    void sl_DelAllItem(int nSceneID);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Steps 2 to 4 of applying a scale: transformation, fixed size, the
    // shown scene's zoom value.
    void scaleShownScene();
    // Registers a new, empty window manager for the wall; the previous one
    // (already emptied) is deleted.
    static void newWallManager(int wall);
    void reloadPowerGrids();
    // The power grid of the wall whose scene is shown.
    CSceneDirectConnect *shownWallPowerGrid() const;

    CSceneOpenWindow *m_pOpenWindowScenes[kWallCount] = {};
    CSceneDirectConnect *m_pDirectConnectScenes[kWallCount] = {};
    int m_nCurZoom = kDefaultZoom;
    int m_nStoredZooms[kSceneCount];
    double m_dScale = 1.0;
    bool m_bShowingScene = false;   // a scene is handing its zoom to the slider

    // ---- Project rows and splice plans --------------------------------------
    // carrangeview_store.cpp: the walls in the project file.
public:
    // The ten zoom values from the walls' rows, matched by wall number (145
    // for a wall without a row), into the stored values and the scenes.
    void loadZoomsFromDB();
    // The scenes' zoom values into the stored values and the walls' rows.
    bool saveZoomsToDB();
    // Empties the window, wall and power-grid tables (one transaction).
    bool deleteAllFromDB();
    // Writes every wall's row, its windows and the power grids, reporting on
    // the dialog (nothing is written without one). One transaction.
    bool saveAllToDB(CDlgSavePjtProgress *dialog);
    // The wall step of a project save: the three tables emptied and written
    // again in one transaction, so a failure leaves them as they were. True
    // when the walls were written.
    bool saveWallStep(CDlgSavePjtProgress *dialog);
    // Places the stored windows on the walls; false when the project does not open.
    bool loadOpenWindowsFromDB();

    // carrangeview_plans.cpp: splice plans on the walls.
    // The plan selected in the splice-plan tree, when it is the current wall's.
    void recallSelectedJointPlan();
    // The named plan of the current wall's plans, applied to the current wall;
    // a name without plan changes nothing.
    void recallJointPlan(const QString &strPlanName);
    // Removes the windows of wall 1 to 5; its screens stay.
    void removeWallWindows(int wall);
    void rebindWindowVideo(int a, int b);
    void rebindWindowVideos(const QList<int> &oldInputs, const QList<int> &newInputs);
    // Appends the selected plan's instructions to the file; false when there
    // is no plan or the file cannot be written.
    bool exportJointPlanCommands(const QString &path);

private:
    QList<WallRecord> wallRecords() const;
    QMap<int, QList<DirectConnectCell>> powerGridCells() const;
    bool writeWalls(CDlgSavePjtProgress *dialog, bool emptyFirst);
    CPlanJoint *currentTreePlan() const;
    void applyJointPlan(int wall, const CPlanJoint &plan);
    void handOverToConfigDialogs(int wall, int rows, int columns, int width, int height, int margin);
};
