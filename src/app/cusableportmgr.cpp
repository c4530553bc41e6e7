#include "app/cusableportmgr.h"

#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/recordbinding.h"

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

} // namespace cusableportmgr
} // namespace

CUsablePortMgr::CUsablePortMgr(QObject *parent)
    : QObject(parent)
{
    for (const cusableportmgr::LayerRow &row : cusableportmgr::kLayerTable)
        layersByCardType.insert(row.cardType, row.layers);
}

void CUsablePortMgr::clear()
{
    inputPorts.clear();
    inputs.clear();
    outputPorts.clear();
    outputs.clear();
    spliceOutputPorts.clear();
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
    return layersByCardType.value(cardType, 0);
}
