// The recall of a matrix plan into the matrix scene: the cells are rebuilt
// from the plan and, unless plan preview mode is on, the device is switched
// to the plan's inputs. A poll step also marks the plan in the plan tree; a
// double-click in the tree also restores the camera addresses the plan keeps
// for the IP input cards.

#include "matrix/cscenematrix.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cplancameratable.h"
#include "matrix/csaveoutputgroup.h"
#include "plans/ctreewidgetplan.h"

#include <QSet>
#include <QTreeWidgetItem>

#include <algorithm>
#include <iterator>

namespace {
namespace cscenematrix_recall {

// The card type of an IP input card, whose cameras a plan keeps addresses of.
constexpr int kIpInputCardType = 16;
// Card types whose picture values a plan carries (VGA and YUV outputs).
constexpr int kPictureCardTypes[] = {4, 9};

// The look of the plan-tree item of the plan a poll shows.
const QColor kRecalledPlanColor(5, 91, 235);

bool planPreviewMode()
{
    return g_pAppStatus && g_pAppStatus->planPreviewMode;
}

QTreeWidgetItem *planItemNamed(const QString &name)
{
    if (!g_pPlanMgr)
        return nullptr;
    for (QTreeWidgetItem *item : qAsConst(g_pPlanMgr->planItems)) {
        if (item && item->text(0) == name)
            return item;
    }
    return nullptr;
}

QFont treeItemFont(int weight)
{
    QFont font;
    font.setWeight(weight);
    return font;
}

bool carriesPictureValues(int cardType)
{
    return std::find(std::begin(kPictureCardTypes), std::end(kPictureCardTypes), cardType)
           != std::end(kPictureCardTypes);
}

// A new record from the plan's record of an output; the inputs are the caller's.
CDataMatrixOutput *recordFromPlan(const CDataMatrixOutput &stored)
{
    auto *output = new CDataMatrixOutput;
    output->name = stored.name;
    output->outputPort = stored.outputPort;
    output->currentColor = stored.currentColor;
    output->previewColor = stored.previewColor;
    output->cardType = stored.cardType;
    output->resolution = stored.resolution;
    output->temperature = stored.temperature;
    output->mcuVersion = stored.mcuVersion;
    output->fpgaVersion = stored.fpgaVersion;
    if (stored.textFormat) {
        output->font = stored.textFormat->font();
        output->textFormat = QSharedPointer<QTextCharFormat>::create(*stored.textFormat);
    } else {
        output->font = stored.font;
        output->textFormat->setFont(stored.font);
    }
    if (carriesPictureValues(stored.cardType))
        output->copyPictureValues(stored);
    return output;
}

} // namespace cscenematrix_recall
} // namespace

void CSceneMatrix::rebuildFromPlan(const CPlanMatrix *plan)
{
    removeAllOutputItems();
    const QList<int> ports = plan->ports;
    int rows = 0;
    int columns = 0;
    if (!gridSizeForCount(ports.size(), rows, columns))
        return;
    const bool preview = cscenematrix_recall::planPreviewMode();
    QList<CItemMatrix *> cells = g_pDataMatrixOutputMgr->items;
    int index = 0;
    for (int row = 0; row < rows && index < ports.size(); ++row) {
        for (int column = 0; column < columns && index < ports.size(); ++column) {
            const int port = ports.at(index++);
            const CDataMatrixOutput *stored = plan->getOutput(port);
            CDataMatrixOutput *output = nullptr;
            if (stored) {
                output = cscenematrix_recall::recordFromPlan(*stored);
            } else {
                // A listed port the plan keeps no record for gets a fresh one.
                output = new CDataMatrixOutput;
                output->outputPort = port;
                output->name = tr("Output") + QString::number(port);
            }
            if (preview) {
                // The cells go on showing what the outputs carry; the plan's
                // inputs are only staged.
                output->inputPort = lastInputOf(output->outputPort);
                output->previewInputPort = stored ? stored->previewInputPort : 0;
            } else {
                output->inputPort = stored ? stored->inputPort : 0;
            }
            cells.append(placeNewCell(port, output, column, columns));
        }
    }
    g_pDataMatrixOutputMgr->items = cells;
    applyOutputLimit();
}

QMap<int, QList<int>> CSceneMatrix::switchMapByInput(bool byPreviewInput) const
{
    if (byPreviewInput)
        return previewSwitchLists(g_pDataMatrixOutputMgr->items);
    // As the preview switching builds its lists, keyed by the current inputs.
    QMap<int, QList<int>> map;
    const bool groupsExist = g_pSaveOutputGroup && !g_pSaveOutputGroup->groupMembers().isEmpty();
    QSet<int> listed;
    for (CItemMatrix *cell : qAsConst(g_pDataMatrixOutputMgr->items)) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
        // An output the user may not use is not switched by a recall either.
        if (!output || !cell->isEnabled())
            continue;
        const int input = output->inputPort;
        const int port = output->outputPort;
        if (!groupsExist) {
            map[input].append(port);
            continue;
        }
        if (input == 0 || listed.contains(port))
            continue;
        // The whole group follows the input of its first member met.
        QList<int> members = g_pSaveOutputGroup->firstGroupOf(port);
        if (members.isEmpty())
            members = {port};
        for (int member : qAsConst(members)) {
            if (member == port || isOutputUsable(member)) {
                map[input].append(member);
                listed.insert(member);
            }
        }
    }
    return map;
}

void CSceneMatrix::sendSwitchMap(const QMap<int, QList<int>> &map)
{
    if (!g_pBaseHost)
        return;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // No input 0 (nothing to switch) and no negative port from a damaged plan.
        if (it.key() > 0)
            g_pBaseHost->sendSwitchV(it.key(), it.value());
    }
}

void CSceneMatrix::sendStoredCameraAddresses(const QString &planName)
{
    if (!g_pTreeWidgetSignalMgr || g_pTreeWidgetSignalMgr->items.isEmpty() || !g_pBaseHost)
        return;
    QList<int> channels;
    for (QTreeWidgetItem *item : qAsConst(g_pTreeWidgetSignalMgr->items)) {
        const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
        if (input && input->cardType == cscenematrix_recall::kIpInputCardType)
            channels.append(input->port);
    }
    if (channels.isEmpty())
        return;
    const QMap<int, QString> addresses = CPlanCameraTable::addresses(g_strProjectFile, planName, channels);
    for (int channel : qAsConst(channels)) {
        std::array<uint, 4> octets{};
        if (!CPlanCameraTable::parseAddress(addresses.value(channel), octets))
            continue;
        // The address command acts on the IP card the last "SetIP" selected.
        g_pBaseHost->sendSetIP(channel);
        g_pBaseHost->sendSetRemoteIP(octets[0], octets[1], octets[2], octets[3]);
    }
}

void CSceneMatrix::recallMatrixPlan(const QString &prevName, const QString &planName)
{
    QTreeWidgetItem *item = cscenematrix_recall::planItemNamed(planName);
    const CPlanMatrix *plan = item ? g_pPlanMgr->getPlanMatrix(item) : nullptr;
    if (!plan)
        return;   // an unknown plan leaves the matrix as it is

    if (!prevName.isEmpty()) {
        if (QTreeWidgetItem *prevItem = cscenematrix_recall::planItemNamed(prevName)) {
            prevItem->setForeground(0, QBrush(cscenematrix_recall::planPreviewMode() ? QColor(Qt::blue) : QColor(Qt::black)));
            prevItem->setFont(0, cscenematrix_recall::treeItemFont(QFont::Normal));
            if (CTreeWidgetPlan *tree = g_pWidget ? g_pWidget->getMatrixPlanTree() : nullptr)
                emit tree->si_CenterTreeItem(prevItem);
        }
    }
    item->setForeground(0, QBrush(cscenematrix_recall::kRecalledPlanColor));
    item->setFont(0, cscenematrix_recall::treeItemFont(QFont::Bold));

    rebuildFromPlan(plan);
    if (!cscenematrix_recall::planPreviewMode())
        sendSwitchMap(switchMapByInput(false));
    else if (g_pAppStatus->pollSendCode)
        sendSwitchMap(switchMapByInput(true));
}

void CSceneMatrix::recallSelectedMatrixPlan()
{
    CTreeWidgetPlan *tree = g_pWidget ? g_pWidget->getMatrixPlanTree() : nullptr;
    QTreeWidgetItem *item = tree ? tree->getCurrentItem() : nullptr;
    const CPlanMatrix *plan = item && g_pPlanMgr ? g_pPlanMgr->getPlanMatrix(item) : nullptr;
    if (!plan)
        return;   // no current plan: the matrix stays as it is
    // The switching waits with the event loop running: keep the name, not the item.
    const QString planName = item->text(0);

    rebuildFromPlan(plan);
    if (g_pProjectModified)
        g_pProjectModified->outputsModified = true;
    if (!cscenematrix_recall::planPreviewMode())
        sendSwitchMap(switchMapByInput(false));
    sendStoredCameraAddresses(planName);
}
