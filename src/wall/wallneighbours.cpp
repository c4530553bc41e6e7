/*
 * Holds the three callbacks that the main window installs and answers the wall's questions through
 * them, giving 0 or an empty list while a callback is unset. Input ports and names come from the
 * global input tree manager instead, and are 0 or empty while that manager is absent.
 */
#include "wall/wallneighbours.h"

#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"

namespace WallNeighbours {

namespace {
namespace wallneighbours {

std::function<int()> &levelSource()
{
    // A function-local static exists before any source is installed, and every caller shares it.
    static std::function<int()> source;
    return source;
}

std::function<int()> &currentInputSource()
{
    static std::function<int()> source;
    return source;
}

std::function<QList<PreviewTile>()> &tileSource()
{
    static std::function<QList<PreviewTile>()> source;
    return source;
}

} // namespace wallneighbours
} // namespace

void setUserLevelSource(std::function<int()> source)
{
    wallneighbours::levelSource() = std::move(source);
}

int userLevel()
{
    return wallneighbours::levelSource() ? wallneighbours::levelSource()() : 0;
}

bool mayEditWindows()
{
    return userLevel() >= kEditLevel;
}

void setCurrentInputSource(std::function<int()> source)
{
    wallneighbours::currentInputSource() = std::move(source);
}

int currentInputPort()
{
    return wallneighbours::currentInputSource() ? wallneighbours::currentInputSource()() : 0;
}

int firstInputPort()
{
    if (!g_pTreeWidgetSignalMgr)
        return 0;
    // Walks the tree's items in order and returns the port of the first one that maps to an input,
    // skipping items without one.
    for (QTreeWidgetItem *item : g_pTreeWidgetSignalMgr->items) {
        if (const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item))
            return input->port;
    }
    return 0;
}

QString inputName(int port)
{
    if (port < 1 || !g_pTreeWidgetSignalMgr)
        return QString();
    const CDataInput *input = g_pTreeWidgetSignalMgr->getInputByPort(port);
    return input ? input->name : QString();
}

void setPreviewTileSource(std::function<QList<PreviewTile>()> source)
{
    wallneighbours::tileSource() = std::move(source);
}

QList<PreviewTile> previewTiles()
{
    return wallneighbours::tileSource() ? wallneighbours::tileSource()() : QList<PreviewTile>();
}

} // namespace WallNeighbours
