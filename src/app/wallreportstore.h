#pragma once
// What the device reports of a wall's grid and screen size, written into the
// project's wall row. Each write is one transaction on the project file:
// every statement is checked, and on a failure nothing of it stays (the file
// keeps its previous rows) and false is returned.

#include "app/globals.h"

#include <QString>

namespace WallReportStore {

// Wall 1 to 5 has rows x columns screens. Wall 5's row is made first when
// the project has none (3 x 3 screens of 1280 x 720, both zooms 145, no
// margin). With dropPowerGrid the wall's power-grid cells are deleted, for
// the wall view to build them afresh for the new grid.
bool writeGrid(int wall, int rows, int columns, bool dropPowerGrid,
               const QString &projectFile = g_strProjectFile);

// Every screen of wall 1 to 5 is width x height device pixels.
bool writeScreenSize(int wall, int width, int height, const QString &projectFile = g_strProjectFile);

} // namespace WallReportStore
