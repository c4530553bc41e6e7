// Switching from the matrix: an input to the selected outputs (double click
// in the input tree, drop on a cell) and the outputs' preview inputs to the
// device. The commands go out through the send facade, which may wait with
// the event loop running between them; across those waits only input and
// output port numbers are held, never cells or records, since a port scan or
// a plan recall may rebuild the cells meanwhile.

#include "matrix/cscenematrix.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/csaveoutputgroup.h"

#include <QMap>

#include <algorithm>

namespace {
namespace cscenematrix_switch {

bool planPreviewMode()
{
    return g_pAppStatus && g_pAppStatus->planPreviewMode;
}

} // namespace cscenematrix_switch
} // namespace

QList<QList<int>> CSceneMatrix::switchBatches(const QList<int> &ports)
{
    const QList<int> sorted = sortPorts(ports);
    QList<QList<int>> batches;
    for (int start = 0; start < sorted.size(); start += CBaseHost::kOutputsPerCommand)
        batches.append(sorted.mid(start, CBaseHost::kOutputsPerCommand));
    return batches;
}

void CSceneMatrix::switchInputToPorts(int input, const QList<int> &ports)
{
    if (input <= 0 || ports.isEmpty())
        return;
    if (cscenematrix_switch::planPreviewMode()) {
        for (int port : ports) {
            CItemMatrix *cell = g_pDataMatrixOutputMgr->getItemByPort(port);
            CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
            if (!output)
                continue;
            output->previewInputPort = input;
            cell->update();
        }
        // The staged inputs belong to the project: the next save keeps them.
        if (g_pProjectModified)
            g_pProjectModified->outputsModified = true;
        return;
    }
    // Copies of the port lists: the sender runs the event loop between and
    // before its commands.
    const QList<QList<int>> batches = switchBatches(ports);
    for (const QList<int> &batch : batches) {
        if (g_pBaseHost)
            g_pBaseHost->sendSwitch(input, batch);
    }
}

void CSceneMatrix::switchCurrentInputToSelection()
{
    const CTreeWidgetSignal *tree = g_pWidget ? g_pWidget->getSignalTree() : nullptr;
    const int input = tree ? tree->getCurrentPort() : 0;
    if (input <= 0)
        return;
    extendSelectionToGroups();
    switchInputToPorts(input, m_listSelectedPort);
}

QMap<int, QList<int>> CSceneMatrix::previewSwitchLists(const QList<CItemMatrix *> &cells) const
{
    const QList<QList<int>> groups = groupMembers();
    QMap<int, QList<int>> lists;
    auto listed = [&lists](int port) {
        for (const QList<int> &list : qAsConst(lists)) {
            if (list.contains(port))
                return true;
        }
        return false;
    };
    for (CItemMatrix *cell : cells) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
        // An output the user may not use is never switched from here.
        if (!output || !cell->isEnabled())
            continue;
        const int input = output->previewInputPort;
        const int port = output->outputPort;
        if (groups.isEmpty()) {
            lists[input].append(port);
            continue;
        }
        if (input == 0 || listed(port))
            continue;
        const auto group = std::find_if(groups.cbegin(), groups.cend(),
                                        [port](const QList<int> &members) { return members.contains(port); });
        if (group == groups.cend()) {
            lists[input].append(port);
            continue;
        }
        for (int member : *group) {
            if (isOutputUsable(member))
                lists[input].append(member);
        }
    }
    return lists;
}

void CSceneMatrix::switchPreviewSignalsOf(const QList<CItemMatrix *> &cells)
{
    // Built whole before the first command: the sender's waits may see the
    // cells rebuilt.
    const QMap<int, QList<int>> lists = previewSwitchLists(cells);
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        if (it.key() != 0 && g_pBaseHost)
            g_pBaseHost->sendSwitchV(it.key(), it.value());
    }
}

void CSceneMatrix::switchPreviewSignals()
{
    switchPreviewSignalsOf(g_pDataMatrixOutputMgr->items);
}
