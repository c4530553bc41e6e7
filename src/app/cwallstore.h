#pragma once
// The walls in the project file: one CScreenParameters row per wall (grid,
// screen resolution, display mode, zoom values, margin), one
// CCurOpenWindowItemProperty row per open window and, with the walls, the
// power grids' CScreenDirectConnection rows. Values are bound to fixed
// statements. Every writer is one checked transaction: on a failure nothing
// of it stays in the file and false is returned.
//
// A window's position is stored as the project files have always held it:
// cowp_fTop holds x and cowp_fLeft holds y; the integer geometry columns
// stay empty.

#include "app/cdirectconnectstore.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

struct WallWindowRecord
{
    int nWindowId = 0;
    int nInputPort = 0;
    int nLayer = 0;
    double dX = 0;       // scene units
    double dY = 0;
    double dWidth = 0;
    double dHeight = 0;
    int nNoLiveVideo = 1;
    bool bLatched = false;
};

struct WallRecord
{
    int nWall = 0;                // 1 to 5
    int nRows = 0;
    int nColumns = 0;
    int nResolutionWidth = 0;     // one screen, device pixels
    int nResolutionHeight = 0;
    bool bOpenWindowMode = true;  // false: the wall shows its power grid
    int nZoom = 0;                // of the wall's window scene
    int nMarginPix = 0;
    bool bHasWindowMgr = false;   // windows are written only for a wall with a manager
    QList<WallWindowRecord> windows;
};

class CWallStore
{
public:
    static constexpr int kWallCount = 5;
    static constexpr int kDefaultZoom = 145;

    // The zoom values of walls 1 to 5 (window scenes, then power grids), each
    // from the row whose SP_ScreenWallNum is its wall; kDefaultZoom for a wall
    // without a row. False (all kDefaultZoom) when the file is not a readable
    // project.
    static bool loadZooms(const QString &projectFile, int (&openZooms)[kWallCount],
                          int (&directZooms)[kWallCount]);
    // Writes the zoom values into the rows of walls 1 to 5.
    static bool saveZooms(const QString &projectFile, const int (&openZooms)[kWallCount],
                          const int (&directZooms)[kWallCount]);

    // The walls' rows (grid, screen resolution, display mode, margin and the
    // window scene's zoom; no windows), one per wall 1 to 5 that has a row,
    // by wall number. False when the file is not a readable project.
    static bool loadWalls(const QString &projectFile, QList<WallRecord> &walls);

    // Deletes every row of the window, wall and power-grid tables.
    static bool deleteAll(const QString &projectFile);
    // Writes the walls with their windows and the power grids (by wall) in one
    // transaction; with emptyFirst the three tables are emptied in the same
    // transaction first. progress(n) is called after the windows of each wall
    // n with a window manager.
    static bool saveWalls(const QString &projectFile, const QList<WallRecord> &walls,
                          const QMap<int, QList<DirectConnectCell>> &grids, bool emptyFirst,
                          const std::function<void(int)> &progress = {});

    // Brings the window table up to date and reads the windows of each listed
    // wall in the order they were stored. A wall whose rows cannot be read is
    // left out. False when the file is not a readable project.
    static bool loadWindows(const QString &projectFile, const QList<int> &walls,
                            QMap<int, QList<WallWindowRecord>> &windows);
};
