// The wall and window commands of a splicing processor: sent only while the
// device carries a splice card, and logged with the link they went over.

#include "link/cbasehost.h"

// Each sender here passes a Codec builder and its own arguments, in the same order, to
// sendSpliceBuilt. Any gating, building and logging happens there, so a new wall or window command
// needs only a builder and a line like these.
void CBaseHost::sendSetScreenMap(uint wall, uint screen, uint output)
{
    sendSpliceBuilt(&Codec::buildSetScreenMap, wall, screen, output);
}

void CBaseHost::sendSetChildScreenSize(uint wall, uint width, uint height)
{
    sendSpliceBuilt(&Codec::buildSetChildScreenSize, wall, width, height);
}

void CBaseHost::sendSetRowAndColumn(uint wall, uint rows, uint columns)
{
    sendSpliceBuilt(&Codec::buildSetRowAndColumn, wall, rows, columns);
}

// This is the only command here with no wall number or other value, so the builder is passed
// alone.
void CBaseHost::sendJointDefault()
{
    sendSpliceBuilt(&Codec::buildJointDefault);
}

void CBaseHost::sendSetScreenMargin(uint wall, uint margin)
{
    sendSpliceBuilt(&Codec::buildSetScreenMargin, wall, margin);
}

// The position is signed and the sizes are unsigned. The eight values reach the builder in the
// order of this parameter list.
void CBaseHost::sendOpenWindow(uint wall, uint windowId, uint input, uint layer,
                               int x, int y, uint width, uint height)
{
    sendSpliceBuilt(&Codec::buildOpenWindow, wall, windowId, input, layer, x, y, width, height);
}

void CBaseHost::sendMoveWindow(uint wall, uint windowId, int x, int y)
{
    sendSpliceBuilt(&Codec::buildMoveWindow, wall, windowId, x, y);
}

// This takes the same position and size shape as sendOpenWindow, without the input and layer.
void CBaseHost::sendResizeWindow(uint wall, uint windowId, int x, int y, uint width, uint height)
{
    sendSpliceBuilt(&Codec::buildResizeWindow, wall, windowId, x, y, width, height);
}

void CBaseHost::sendSetWindowLayer(uint wall, uint windowId, uint layer)
{
    sendSpliceBuilt(&Codec::buildSetWindowLayer, wall, windowId, layer);
}

void CBaseHost::sendCloseWindow(uint wall, uint windowId)
{
    sendSpliceBuilt(&Codec::buildCloseWindow, wall, windowId);
}
