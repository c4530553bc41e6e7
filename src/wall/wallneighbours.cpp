#include "wall/wallneighbours.h"

#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"

namespace WallNeighbours {

namespace {

std::function<int()> &levelSource()
{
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

} // namespace

void setUserLevelSource(std::function<int()> source)
{
    levelSource() = std::move(source);
}

int userLevel()
{
    return levelSource() ? levelSource()() : 0;
}

bool mayEditWindows()
{
    return userLevel() >= kEditLevel;
}

void setCurrentInputSource(std::function<int()> source)
{
    currentInputSource() = std::move(source);
}

int currentInputPort()
{
    return currentInputSource() ? currentInputSource()() : 0;
}

int firstInputPort()
{
    if (!g_pTreeWidgetSignalMgr)
        return 0;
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
    tileSource() = std::move(source);
}

QList<PreviewTile> previewTiles()
{
    return tileSource() ? tileSource()() : QList<PreviewTile>();
}

} // namespace WallNeighbours
