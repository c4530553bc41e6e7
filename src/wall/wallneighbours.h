#pragma once
// What the wall needs of its neighbours in the main window: the logged-in
// user's level, the input tree's current input and the preview tiles. The
// main window installs the sources once it has built those widgets; until a
// source is installed the wall sees level 0 (no editing), no current input
// and no tiles. Input names and the first input come from the input registry.

#include <QList>
#include <QString>

#include <functional>

class PlayController;

namespace WallNeighbours {

// One preview tile as the wall sees it: the input it shows (0 when none) and
// the player that plays it (null while it is not playing).
struct PreviewTile
{
    int port = 0;
    PlayController *player = nullptr;
};

// Moving, resizing, drawing, zooming and closing windows need this level.
constexpr int kEditLevel = 2;

void setUserLevelSource(std::function<int()> source);
// 3 administrators, 2 users and advanced users, 0 anyone else or nobody.
int userLevel();
bool mayEditWindows();

void setCurrentInputSource(std::function<int()> source);
// The input tree's current input port, 0 when there is none.
int currentInputPort();
// The port of the first input known to the input registry, 0 when none.
int firstInputPort();
// The name of the input with that port, empty below 1 or when unknown.
QString inputName(int port);

void setPreviewTileSource(std::function<QList<PreviewTile>()> source);
// The preview tiles in display order.
QList<PreviewTile> previewTiles();

} // namespace WallNeighbours
