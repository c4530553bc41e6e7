#pragma once
// A project file whose five walls are full: every wall has rows x columns
// screens of 1280 x 720 and one window on each screen, as the save of the
// program writes them. For the tests and benchmarks of project save and open.

#include <QString>

struct WallProjectShape
{
    int rows = 18;
    int columns = 16;    // 18 x 16 = 288 windows a wall
    int margin = 0;
};

// The SQL that fills the wall tables of an existing project file (any rows
// there before are deleted): five CScreenParameters rows, one
// CCurOpenWindowItemProperty row per screen (window IDs 1 up, input = ID,
// layer = ID) and one CScreenDirectConnection row per screen.
QString wallProjectSql(const WallProjectShape &shape = WallProjectShape());

// The number of windows (and of power cells) that wallProjectSql stores.
int wallProjectWindowCount(const WallProjectShape &shape = WallProjectShape());
