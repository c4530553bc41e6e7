#pragma once
// The walls' parameter rows of the project file (CScreenParameters) as the
// project loaders read them: rows, columns, screen resolution, margin and
// display mode of walls 1 to 5 (index 0 is wall 1).

#include <QString>
#include <QStringList>

#include <array>

struct WallLayout
{
    static constexpr int kWallCount = 5;
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    std::array<int, kWallCount> rows{{5, 4, 3, 2, 1}};
    std::array<int, kWallCount> columns{{5, 4, 3, 2, 1}};
    std::array<int, kWallCount> widths{{1280, 1280, 1280, 1280, 1280}};
    std::array<int, kWallCount> heights{{720, 720, 720, 720, 720}};
    std::array<int, kWallCount> margins{{0, 0, 0, 0, 0}};
    // 1 open-window mode, 2 screen power (direct-connect) mode.
    std::array<int, kWallCount> displayModes{{1, 1, 1, 1, 1}};

    // The five "%1*%2" resolution texts (width, height), wall 1 first.
    QStringList resolutionTexts() const;
};

class CWallParametersStore
{
public:
    // Reads the wall rows of the project file into layout. Each row sets the
    // entry of the wall its SP_ScreenWallNum names (rows of other numbers are
    // ignored); a wall without a row keeps its rows, columns, margin and
    // display mode and gets the default resolution 1280 x 720. Returns
    // the number of walls read; -1 when the file does not open or the query
    // fails (layout unchanged then).
    static int read(const QString &projectFile, WallLayout &layout);

    // Inserts the rows of a project without walls: 4 x 4, 3 x 3, 2 x 2,
    // 2 x 2 and 1 x 1 screens of 1280 x 720, margin 0. One transaction;
    // false with nothing written when the file does not open or the table
    // already holds a row.
    static bool insertDefaultWalls(const QString &projectFile);
};
