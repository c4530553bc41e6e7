/*
 * Keeps the records of the last port scan and decides when they may be deleted. A record leaves
 * this registry through letRecordsGo or releaseInput/releaseOutput, and it is deleted then only
 * when neither view map binds it. The views in turn ask scanHoldsInput/scanHoldsOutput before
 * deleting. Port lists keep each port once, and the constructor fills the layer table from
 * kLayerTable.
 */
#include "app/cusableportmgr.h"

#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "app/recordbinding.h"

#include <algorithm>

namespace {
namespace cusableportmgr {

struct LayerRow
{
    int cardType;
    int layers;
};

// Window layers one screen may show, by the splice card driving it.
const LayerRow kLayerTable[] = {
    {58, 1},   // M-HDMI-PJ
    {59, 1},   // M-DVI-PJ
    {60, 1},   // M-VGA-PJ
    {52, 2},   // PJ-HDMI
    {51, 2},   // PJ-DVI
    {53, 2},   // PJ-HD
    {54, 2},   // PJ-Fiber
    {61, 2},   // M-YUV-PJ
    {62, 2},   // M-CVYC-PJ
    {63, 2},   // M-AllCV-PJ
    {64, 2},   // M-HDBaseT-PJ
    {65, 2},   // M-RJ45-PJ
    {66, 2},   // M-SDI-PJ
    {67, 2},   // M-H264-PJ
    {56, 4},   // PJ-HD2
    {55, 4},   // PJ-DVI2
    {57, 4},   // PJ-Fiber2
};

// The records the views bind: the input tree's and the matrix view's.
QList<CDataInput *> shownInputs()
{
    // An absent view registry binds nothing, so the empty list lets every record be deleted.
    return g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->inputByItem.values() : QList<CDataInput *>();
}

QList<CDataMatrixOutput *> shownOutputs()
{
    return g_pDataMatrixOutputMgr ? g_pDataMatrixOutputMgr->outputByItem.values()
                                  : QList<CDataMatrixOutput *>();
}

// Looks under the record's own port first: the scan registers each record
// under the port it holds.
template <typename Record>
bool registered(const QMap<int, Record *> &map, const Record *record, int port)
{
    if (!record)
        return false;
    // The direct lookup settles the usual case in one access, and the full scan still finds a
    // record filed under a port other than the one it now holds.
    if (map.value(port, nullptr) == record)
        return true;
    return std::find(map.cbegin(), map.cend(), record) != map.cend();
}

void appendOnce(QList<int> &list, int port)
{
    if (!list.contains(port))
        list.append(port);
}

} // namespace cusableportmgr
} // namespace

CUsablePortMgr::CUsablePortMgr(QObject *parent)
    : QObject(parent)
{
    for (const cusableportmgr::LayerRow &row : cusableportmgr::kLayerTable)
        layersByCardType.insert(row.cardType, row.layers);
}

CUsablePortMgr::~CUsablePortMgr()
{
    letRecordsGo();
}

void CUsablePortMgr::letRecordsGo()
{
    // The views' records are passed as exceptions so that a record a view binds survives. The maps
    // are not emptied here; clear() does that afterwards.
    RecordBinding::deleteEachOnceExcept(inputs.values(), cusableportmgr::shownInputs());
    RecordBinding::deleteEachOnceExcept(outputs.values(), cusableportmgr::shownOutputs());
}

bool CUsablePortMgr::holdsInput(const CDataInput *input) const
{
    return cusableportmgr::registered(inputs, input, input ? input->port : 0);
}

bool CUsablePortMgr::holdsOutput(const CDataMatrixOutput *output) const
{
    return cusableportmgr::registered(outputs, output, output ? output->outputPort : 0);
}

bool CUsablePortMgr::scanHoldsInput(const CDataInput *input)
{
    return g_pUsablePortMgr && g_pUsablePortMgr->holdsInput(input);
}

bool CUsablePortMgr::scanHoldsOutput(const CDataMatrixOutput *output)
{
    return g_pUsablePortMgr && g_pUsablePortMgr->holdsOutput(output);
}

void CUsablePortMgr::releaseInput(CDataInput *input)
{
    // Deleted only when no map here holds it under any port and no view binds it; otherwise it
    // lives on with whichever holder still has it.
    if (input && !holdsInput(input) && !cusableportmgr::shownInputs().contains(input))
        delete input;
}

void CUsablePortMgr::releaseOutput(CDataMatrixOutput *output)
{
    if (output && !holdsOutput(output) && !cusableportmgr::shownOutputs().contains(output))
        delete output;
}

void CUsablePortMgr::clear()
{
    // Records are let go before the maps are emptied, because letRecordsGo reads inputs and
    // outputs to find them.
    letRecordsGo();
    inputPorts.clear();
    inputs.clear();
    outputPorts.clear();
    outputs.clear();
    spliceOutputPorts.clear();
    previewOutputPorts.clear();
}

void CUsablePortMgr::listInputPort(int port)
{
    cusableportmgr::appendOnce(inputPorts, port);
}

void CUsablePortMgr::listOutputPort(int port, bool splice)
{
    (splice ? outputPorts : spliceOutputPorts).removeAll(port);
    cusableportmgr::appendOnce(splice ? spliceOutputPorts : outputPorts, port);
}

void CUsablePortMgr::unlistOutputPort(int port)
{
    outputPorts.removeAll(port);
    spliceOutputPorts.removeAll(port);
    // take() removes the record from outputs first, so holdsOutput no longer finds it under this
    // port, and releaseOutput deletes it unless a view binds it or another port holds it.
    releaseOutput(outputs.take(port));
}

bool CUsablePortMgr::listPreviewOutputPort(int port)
{
    if (previewOutputPorts.contains(port))
        return false;
    previewOutputPorts.append(port);
    return true;
}

CDataInput *CUsablePortMgr::getInputPort(int port) const
{
    return RecordBinding::find(inputs, port);
}

CDataInput *CUsablePortMgr::setInputPort(int port, CDataInput *input)
{
    return RecordBinding::bind(inputs, port, input);
}

CDataMatrixOutput *CUsablePortMgr::getOutputPort(int port) const
{
    return RecordBinding::find(outputs, port);
}

CDataMatrixOutput *CUsablePortMgr::setOutputPort(int port, CDataMatrixOutput *output)
{
    return RecordBinding::bind(outputs, port, output);
}

int CUsablePortMgr::getLayerCount(int cardType) const
{
    // value() with a fallback does not insert, so a lookup of an unknown card type gives 0 and
    // leaves the table unchanged.
    return layersByCardType.value(cardType, 0);
}
