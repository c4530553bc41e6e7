// The command senders: one per builder, each a thin entry point into the
// shared write path with its builder's arguments.

#include "link/cbasehost.h"

#include <QtDebug>

// Device query and maintenance commands
void CBaseHost::sendQueryType() { sendBuilt(NoFlush, &Codec::buildQueryType); }
// Like every one-liner here, the result of sendBuilt is dropped, so the caller never learns
// whether a link was set or the write failed; only the plan-slot senders below pass the write's
// result back.
void CBaseHost::sendQueryVersion() { sendBuilt(NoFlush, &Codec::buildQueryVersion); }
void CBaseHost::sendBellOff() { sendBuilt(NoFlush, &Codec::buildBellOff); }
void CBaseHost::sendBellOn() { sendBuilt(NoFlush, &Codec::buildBellOn); }
void CBaseHost::sendMessageOff() { sendBuilt(NoFlush, &Codec::buildMessageOff); }
void CBaseHost::sendMessageOn() { sendBuilt(NoFlush, &Codec::buildMessageOn); }
void CBaseHost::sendLock() { sendBuilt(NoFlush, &Codec::buildLock); }
void CBaseHost::sendUnlock() { sendBuilt(NoFlush, &Codec::buildUnlock); }
void CBaseHost::sendScanPortResolution() { sendBuilt(NoFlush, &Codec::buildScanPortResolution); }
// FlushTcp flushes only when the socket is in ConnectedState. During a connection attempt the
// bytes stay queued in the socket, and on a serial link the flag changes nothing.
void CBaseHost::sendScanPortType() { sendBuilt(FlushTcp, &Codec::buildScanPortType); }
void CBaseHost::sendAllTemperatureIn() { sendBuilt(NoFlush, &Codec::buildAllTemperatureIn); }
void CBaseHost::sendAllTemperatureOut() { sendBuilt(NoFlush, &Codec::buildAllTemperatureOut); }
void CBaseHost::sendDefault() { sendBuilt(NoFlush, &Codec::buildDefault); }
void CBaseHost::sendAllDefaultIn() { sendBuilt(NoFlush, &Codec::buildAllDefaultIn); }
void CBaseHost::sendAllDefaultOut() { sendBuilt(NoFlush, &Codec::buildAllDefaultOut); }
void CBaseHost::sendUpdateEnd() { sendBuilt(NoFlush, &Codec::buildUpdateEnd); }
void CBaseHost::sendDemo() { sendBuilt(NoFlush, &Codec::buildDemo); }
void CBaseHost::sendAllHash() { sendBuilt(NoFlush, &Codec::buildAllHash); }
void CBaseHost::sendAllAnalyseOut() { sendBuilt(NoFlush, &Codec::buildAllAnalyseOut); }
void CBaseHost::sendAllAnalyseIn() { sendBuilt(NoFlush, &Codec::buildAllAnalyseIn); }
void CBaseHost::sendCloseAllOutputs() { sendBuilt(NoFlush, &Codec::buildCloseAllOutputs); }
void CBaseHost::sendDownLoadCode() { sendBuilt(NoFlush, &Codec::buildDownLoadCode); }
void CBaseHost::sendEnd() { sendBuilt(NoFlush, &Codec::buildEnd); }

void CBaseHost::sendReadInResolution(uint input)
{
    // The number reaches the builder unchanged, and any range check lives in the builder. A
    // builder that returns 0 for it leaves writeToLink writing nothing and returning -1, which is
    // dropped here.
    sendBuilt(NoFlush, &Codec::buildReadInResolution, input);
}

void CBaseHost::sendReadOutResolution(uint output)
{
    sendBuilt(NoFlush, &Codec::buildReadOutResolution, output);
}

void CBaseHost::sendReadInType(uint input) { sendBuilt(NoFlush, &Codec::buildReadInType, input); }

void CBaseHost::sendReadOutType(uint output)
{
    sendBuilt(NoFlush, &Codec::buildReadOutType, output);
}

void CBaseHost::sendTemperatureIn(uint input)
{
    sendBuilt(NoFlush, &Codec::buildTemperatureIn, input);
}

void CBaseHost::sendTemperatureOut(uint output)
{
    sendBuilt(NoFlush, &Codec::buildTemperatureOut, output);
}

void CBaseHost::sendDefaultIn(uint input) { sendBuilt(NoFlush, &Codec::buildDefaultIn, input); }
void CBaseHost::sendDefaultOut(uint output) { sendBuilt(NoFlush, &Codec::buildDefaultOut, output); }
void CBaseHost::sendControlIn(uint input) { sendBuilt(NoFlush, &Codec::buildControlIn, input); }
void CBaseHost::sendControlOut(uint output) { sendBuilt(NoFlush, &Codec::buildControlOut, output); }
void CBaseHost::sendAudioA(uint input) { sendBuilt(NoFlush, &Codec::buildAudioA, input); }
void CBaseHost::sendAudioD(uint input) { sendBuilt(NoFlush, &Codec::buildAudioD, input); }
void CBaseHost::sendAudioAOut(uint output) { sendBuilt(NoFlush, &Codec::buildAudioAOut, output); }
void CBaseHost::sendAudioDOut(uint output) { sendBuilt(NoFlush, &Codec::buildAudioDOut, output); }
void CBaseHost::sendAnalyseIn(uint input) { sendBuilt(NoFlush, &Codec::buildAnalyseIn, input); }
void CBaseHost::sendAnalyseOut(uint output) { sendBuilt(NoFlush, &Codec::buildAnalyseOut, output); }

void CBaseHost::sendEDIDTo(uint source, uint destination)
{
    // Source goes first and destination second, in the builder's parameter order. Both are uint,
    // so swapping them at a call site still compiles and sends a different command.
    sendBuilt(NoFlush, &Codec::buildEDIDTo, source, destination);
}

void CBaseHost::sendUpdateEDID(uint number) { sendBuilt(NoFlush, &Codec::buildUpdateEDID, number); }

void CBaseHost::sendVedioSetIn(uint v1, uint v2, uint v3, uint v4, uint v5, uint v6, uint v7,
                               uint v8)
{
    // All eight values are uint and forwarded positionally, so a swapped pair still compiles. The
    // builder alone decides how they are laid out in the command.
    sendBuilt(NoFlush, &Codec::buildVedioSetIn, v1, v2, v3, v4, v5, v6, v7, v8);
}

void CBaseHost::sendVedioGetIn(uint input) { sendBuilt(NoFlush, &Codec::buildVedioGetIn, input); }

void CBaseHost::sendVedioSetOut(uint v1, uint v2, uint v3, uint v4, uint v5, uint v6, uint v7,
                                uint v8)
{
    sendBuilt(NoFlush, &Codec::buildVedioSetOut, v1, v2, v3, v4, v5, v6, v7, v8);
}

void CBaseHost::sendVedioGetOut(uint output)
{
    sendBuilt(NoFlush, &Codec::buildVedioGetOut, output);
}

void CBaseHost::sendFanTemp(uint number) { sendBuilt(NoFlush, &Codec::buildFanTemp, number); }
// Unlike sendSwitchV, this single command is neither flushed on TCP nor followed by any pacing
// wait.
void CBaseHost::sendSwitchToAll(uint input) { sendBuilt(NoFlush, &Codec::buildSwitchToAll, input); }

void CBaseHost::sendCloseOutput(uint output)
{
    sendBuilt(NoFlush, &Codec::buildCloseOutput, output);
}

// One command per call. A caller loading several cards in a row gets no wait between them unless
// it calls delayMsec itself.
void CBaseHost::sendDownLoadIn(uint card) { sendBuilt(NoFlush, &Codec::buildDownLoadIn, card); }
void CBaseHost::sendDownLoadOut(uint card) { sendBuilt(NoFlush, &Codec::buildDownLoadOut, card); }

void CBaseHost::sendDownLoadFPGAIn(uint card)
{
    sendBuilt(NoFlush, &Codec::buildDownLoadFPGAIn, card);
}

void CBaseHost::sendDownLoadFPGAOut(uint card)
{
    sendBuilt(NoFlush, &Codec::buildDownLoadFPGAOut, card);
}

// Network commands of the control card and the preview card
void CBaseHost::sendQueryNetPort() { sendBuilt(NoFlush, &Codec::buildQueryNetPort); }
void CBaseHost::sendQueryNetIP() { sendBuilt(NoFlush, &Codec::buildQueryNetIP); }
void CBaseHost::sendQueryNetSubnet() { sendBuilt(NoFlush, &Codec::buildQueryNetSubnet); }
void CBaseHost::sendQueryNetGateway() { sendBuilt(NoFlush, &Codec::buildQueryNetGateway); }
void CBaseHost::sendQueryNetHardwareMac() { sendBuilt(NoFlush, &Codec::buildQueryNetHardwareMac); }
void CBaseHost::sendSetNetPort(uint port) { sendBuilt(NoFlush, &Codec::buildSetNetPort, port); }

void CBaseHost::sendSetNetIP(uint ip1, uint ip2, uint ip3, uint ip4)
{
    // The lambda captures the four octets by reference. That holds because sendBuilt invokes it
    // synchronously, before this function returns.
    sendBuilt(NoFlush, [&](Codec &codec, char *buf) {
        // The builder writes into sendBuilt's zeroed buffer and reports how many bytes belong to
        // the command.
        const int n = codec.buildSetNetIP(buf, ip1, ip2, ip3, ip4);
        // This trace is printed before the write, so it appears even without a link. Because the
        // buffer was zeroed, buf reads as a terminated string that ends at the builder's last
        // byte.
        qDebug() << "sendSetNetIP:" << buf;
        // Handing back n unchanged means the trace does not alter how many bytes sendBuilt passes
        // to writeToLink.
        return n;
    });
}

void CBaseHost::sendSetNetSubnet(uint m1, uint m2, uint m3, uint m4)
{
    sendBuilt(NoFlush, [&](Codec &codec, char *buf) {
        // Same shape as sendSetNetIP: build, trace the text, then return the builder's count for
        // the write.
        const int n = codec.buildSetNetSubnet(buf, m1, m2, m3, m4);
        qDebug() << "sendSetNetSubnet:" << buf;
        return n;
    });
}

void CBaseHost::sendSetNetGateway(uint g1, uint g2, uint g3, uint g4)
{
    // There is no developer trace here, unlike the IP and subnet setters above.
    sendBuilt(NoFlush, &Codec::buildSetNetGateway, g1, g2, g3, g4);
}

// Uses no buffer: the builder hands its text to sendString itself.
void CBaseHost::sendSetNetHardwareMac(uint mac1, uint mac2, uint mac3,
                                      uint mac4, uint mac5, uint mac6)
{
    // The constructor's direct connection runs sendString inside the builder call, so the text is
    // on the link before this function returns. With no link it is dropped, and nothing reports
    // it.
    Codec codec;
    // The builder's return value is not used. sendString writes the Latin-1 text unflushed, and an
    // empty text writes nothing.
    codec.buildSetNetHardwareMac(mac1, mac2, mac3, mac4, mac5, mac6);
}

void CBaseHost::sendNetDefault() { sendBuilt(NoFlush, &Codec::buildNetDefault); }
void CBaseHost::sendQueryHSNetPort() { sendBuilt(NoFlush, &Codec::buildQueryHSNetPort); }
void CBaseHost::sendQueryHSNetIP() { sendBuilt(NoFlush, &Codec::buildQueryHSNetIP); }
void CBaseHost::sendQueryHSNetSubnet() { sendBuilt(NoFlush, &Codec::buildQueryHSNetSubnet); }
void CBaseHost::sendQueryHSNetGateway() { sendBuilt(NoFlush, &Codec::buildQueryHSNetGateway); }

void CBaseHost::sendQueryHSNetHardwareMac()
{
    sendBuilt(NoFlush, &Codec::buildQueryHSNetHardwareMac);
}

void CBaseHost::sendSetHSNetPort(uint port) { sendBuilt(NoFlush, &Codec::buildSetHSNetPort, port); }

void CBaseHost::sendSetHSNetIP(uint ip1, uint ip2, uint ip3, uint ip4)
{
    sendBuilt(NoFlush, &Codec::buildSetHSNetIP, ip1, ip2, ip3, ip4);
}

void CBaseHost::sendSetHSNetSubnet(uint m1, uint m2, uint m3, uint m4)
{
    sendBuilt(NoFlush, &Codec::buildSetHSNetSubnet, m1, m2, m3, m4);
}

void CBaseHost::sendSetHSNetGateway(uint g1, uint g2, uint g3, uint g4)
{
    sendBuilt(NoFlush, &Codec::buildSetHSNetGateway, g1, g2, g3, g4);
}

void CBaseHost::sendSetHSNetHardwareMac(int mac1, int mac2, int mac3, int mac4, int mac5, int mac6)
{
    // Unlike the control-card MAC setter, this one takes int values and goes through the buffer
    // path. It is therefore written by writeToLink, with its length taken from the builder.
    sendBuilt(NoFlush, &Codec::buildSetHSNetHardwareMac, mac1, mac2, mac3, mac4, mac5, mac6);
}

void CBaseHost::sendHSNetDefault() { sendBuilt(NoFlush, &Codec::buildHSNetDefault); }

// Switching, preset, resolution and signal-type commands

void CBaseHost::sendSwitchSingle(uint input, uint output)
{
    // Sends one command for a single input/output pair, unflushed and unpaced. sendSwitch handles
    // lists and the waits between commands.
    sendBuilt(NoFlush, &Codec::buildSwitchSingle, input, output);
}

void CBaseHost::sendStatusPort(uint port) { sendBuilt(NoFlush, &Codec::buildStatusPort, port); }
void CBaseHost::sendStatus() { sendBuilt(NoFlush, &Codec::buildStatus); }
// The preset number reaches the builder unchanged; no range is checked here.
void CBaseHost::sendSave(uint preset) { sendBuilt(NoFlush, &Codec::buildSave, preset); }
void CBaseHost::sendRecall(uint preset) { sendBuilt(NoFlush, &Codec::buildRecall, preset); }
void CBaseHost::sendClear(uint preset) { sendBuilt(NoFlush, &Codec::buildClear, preset); }

void CBaseHost::sendSetOutResolution(uint output, const QString &resolution)
{
    // The resolution string is forwarded by reference to the builder. The builder must keep the
    // whole command, resolution text included, within kCommandBufferSize bytes.
    sendBuilt(NoFlush, &Codec::buildSetOutResolution, output, resolution);
}

void CBaseHost::sendSetAllOutResolution(const QString &resolution)
{
    sendBuilt(NoFlush, &Codec::buildSetAllOutResolution, resolution);
}

void CBaseHost::sendSetInResolution(uint input, const QString &resolution)
{
    sendBuilt(NoFlush, &Codec::buildSetInResolution, input, resolution);
}

void CBaseHost::sendSetInSignalType(uint input, int signalType)
{
    // signalType is an int passed unchecked; what its values mean is decided by the builder.
    sendBuilt(NoFlush, &Codec::buildSetInSignalType, input, signalType);
}

void CBaseHost::sendSetOutSignalType(uint output, int signalType)
{
    sendBuilt(NoFlush, &Codec::buildSetOutSignalType, output, signalType);
}

// Wall queries
void CBaseHost::sendQueryScreenMap() { sendBuilt(NoFlush, &Codec::buildQueryScreenMap); }

void CBaseHost::sendQueryChildScreenSize()
{
    sendBuilt(NoFlush, &Codec::buildQueryChildScreenSize);
}

void CBaseHost::sendQueryRowAndColumn() { sendBuilt(NoFlush, &Codec::buildQueryRowAndColumn); }
// Wall queries use the plain path. They are sent whether or not a splice card is present, and they
// are never written to the splice log, unlike the wall and window setters.
void CBaseHost::sendQueryJoint() { sendBuilt(NoFlush, &Codec::buildQueryJoint); }
void CBaseHost::sendQueryJointOf(uint wall) { sendBuilt(NoFlush, &Codec::buildQueryJointOf, wall); }
void CBaseHost::sendQueryScreenMargin() { sendBuilt(NoFlush, &Codec::buildQueryScreenMargin); }
void CBaseHost::sendQueryHSResolution() { sendBuilt(NoFlush, &Codec::buildQueryHSResolution); }

// Picture adjustment and card queries
void CBaseHost::sendSetVGAIn(uint input) { sendBuilt(NoFlush, &Codec::buildSetVGAIn, input); }
void CBaseHost::sendSetVGAOut(uint output) { sendBuilt(NoFlush, &Codec::buildSetVGAOut, output); }
// The level is forwarded without clamping, so any limit on it lives with the builder.
void CBaseHost::sendSetBright(uint level) { sendBuilt(NoFlush, &Codec::buildSetBright, level); }
void CBaseHost::sendSetContrast(uint level) { sendBuilt(NoFlush, &Codec::buildSetContrast, level); }

void CBaseHost::sendSetSaturation(uint level)
{
    sendBuilt(NoFlush, &Codec::buildSetSaturation, level);
}

void CBaseHost::sendSetSharp(uint level) { sendBuilt(NoFlush, &Codec::buildSetSharp, level); }
void CBaseHost::sendSetRed(uint level) { sendBuilt(NoFlush, &Codec::buildSetRed, level); }
void CBaseHost::sendSetGreen(uint level) { sendBuilt(NoFlush, &Codec::buildSetGreen, level); }
void CBaseHost::sendSetBlue(uint level) { sendBuilt(NoFlush, &Codec::buildSetBlue, level); }
void CBaseHost::sendAutoConfig() { sendBuilt(NoFlush, &Codec::buildAutoConfig); }
void CBaseHost::sendHPosUp() { sendBuilt(NoFlush, &Codec::buildHPosUp); }
void CBaseHost::sendHPosDown() { sendBuilt(NoFlush, &Codec::buildHPosDown); }
void CBaseHost::sendVPosUp() { sendBuilt(NoFlush, &Codec::buildVPosUp); }
void CBaseHost::sendVPosDown() { sendBuilt(NoFlush, &Codec::buildVPosDown); }
void CBaseHost::sendPosReset() { sendBuilt(NoFlush, &Codec::buildPosReset); }
void CBaseHost::sendHSizeUp() { sendBuilt(NoFlush, &Codec::buildHSizeUp); }
void CBaseHost::sendHSizeDown() { sendBuilt(NoFlush, &Codec::buildHSizeDown); }
void CBaseHost::sendVSizeUp() { sendBuilt(NoFlush, &Codec::buildVSizeUp); }
void CBaseHost::sendVSizeDown() { sendBuilt(NoFlush, &Codec::buildVSizeDown); }
// Flushed on TCP once connected, like sendScanPortType; none of the picture-adjustment senders
// above are flushed.
void CBaseHost::sendQueryCardType() { sendBuilt(FlushTcp, &Codec::buildQueryCardType); }
void CBaseHost::sendQueryProtocol() { sendBuilt(NoFlush, &Codec::buildQueryProtocol); }

// Overlay, stored-plan and IP-card selection commands

void CBaseHost::sendSetColor(int red, int green, int blue)
{
    // The colour components are ints passed as given, with no range check here.
    sendBuilt(NoFlush, &Codec::buildSetColor, red, green, blue);
}

void CBaseHost::sendSetCharPos(int x, int y) { sendBuilt(NoFlush, &Codec::buildSetCharPos, x, y); }

void CBaseHost::sendSetCharSize(int width, int height)
{
    sendBuilt(NoFlush, &Codec::buildSetCharSize, width, height);
}

void CBaseHost::sendCharOpenClose(bool open)
{
    // A single builder serves both states, and the bool goes to it unchanged.
    sendBuilt(NoFlush, &Codec::buildCharOpenClose, open);
}

void CBaseHost::sendSetCharInfo(int input, const QString &text)
{
    // The overlay text is forwarded by reference. As with the resolution setters, the built
    // command has to fit within kCommandBufferSize.
    sendBuilt(NoFlush, &Codec::buildSetCharInfo, input, text);
}

void CBaseHost::sendQueryColor() { sendBuilt(NoFlush, &Codec::buildQueryColor); }
void CBaseHost::sendQueryCharPos() { sendBuilt(NoFlush, &Codec::buildQueryCharPos); }
void CBaseHost::sendQueryCharSize() { sendBuilt(NoFlush, &Codec::buildQueryCharSize); }

qint64 CBaseHost::sendSaveJointPlan(int wall, int plan)
{
    // Example: with neither client set, writeToLink returns -1 and sendSlotCommand turns it into
    // 0. With a TCP client whose socket is null, or a refused command on any link, the -1 stands.
    return sendSlotCommand(&Codec::buildSaveJointPlan, wall, plan);
}

qint64 CBaseHost::sendRecallJointPlan(int wall, int plan)
{
    return sendSlotCommand(&Codec::buildRecallJointPlan, wall, plan);
}

qint64 CBaseHost::sendClearJointPlan(int wall, int plan)
{
    return sendSlotCommand(&Codec::buildClearJointPlan, wall, plan);
}

// Returns nothing, unlike the plan-slot senders around it.
void CBaseHost::sendCheckJointPlan() { sendBuilt(NoFlush, &Codec::buildCheckJointPlan); }

qint64 CBaseHost::sendSaveMatrixPlan(int plan)
{
    // Uses the same result mapping as the joint-plan senders, with the plan number as the only
    // argument.
    return sendSlotCommand(&Codec::buildSaveMatrixPlan, plan);
}

qint64 CBaseHost::sendRecallMatrixPlan(int plan)
{
    return sendSlotCommand(&Codec::buildRecallMatrixPlan, plan);
}

qint64 CBaseHost::sendClearMatrixPlan(int plan)
{
    return sendSlotCommand(&Codec::buildClearMatrixPlan, plan);
}

// The input is an int here, not a uint like the other per-port senders.
void CBaseHost::sendSetIP(int input) { sendBuilt(NoFlush, &Codec::buildSetIP, input); }
void CBaseHost::sendSetIPOut(int output) { sendBuilt(NoFlush, &Codec::buildSetIPOut, output); }

// Camera control and IP-card network commands
void CBaseHost::sendTurnLeft() { sendBuilt(NoFlush, &Codec::buildTurnLeft); }
// Each camera move is one command. Stopping is a separate command, sent only when sendTurnStop is
// called.
void CBaseHost::sendTurnRight() { sendBuilt(NoFlush, &Codec::buildTurnRight); }
void CBaseHost::sendTurnUp() { sendBuilt(NoFlush, &Codec::buildTurnUp); }
void CBaseHost::sendTurnDown() { sendBuilt(NoFlush, &Codec::buildTurnDown); }
void CBaseHost::sendTurnStop() { sendBuilt(NoFlush, &Codec::buildTurnStop); }
void CBaseHost::sendFocusNear() { sendBuilt(NoFlush, &Codec::buildFocusNear); }
void CBaseHost::sendFocusFar() { sendBuilt(NoFlush, &Codec::buildFocusFar); }
void CBaseHost::sendQueryLocalNet() { sendBuilt(NoFlush, &Codec::buildQueryLocalNet); }
void CBaseHost::sendQueryRemoteNet() { sendBuilt(NoFlush, &Codec::buildQueryRemoteNet); }

void CBaseHost::sendSetLocalIP(uint ip1, uint ip2, uint ip3, uint ip4)
{
    // The four octets are forwarded in order as uints; nothing here checks that each fits in 0 to
    // 255.
    sendBuilt(NoFlush, &Codec::buildSetLocalIP, ip1, ip2, ip3, ip4);
}

void CBaseHost::sendSetLocalGateway(uint g1, uint g2, uint g3, uint g4)
{
    sendBuilt(NoFlush, &Codec::buildSetLocalGateway, g1, g2, g3, g4);
}

void CBaseHost::sendSetLocalSubnet(uint m1, uint m2, uint m3, uint m4)
{
    sendBuilt(NoFlush, &Codec::buildSetLocalSubnet, m1, m2, m3, m4);
}

void CBaseHost::sendSetLocalHardwareMac(uint mac1, uint mac2, uint mac3, uint mac4, uint mac5,
                                        uint mac6)
{
    // The six MAC parts are forwarded positionally through the buffer path. Their formatting is
    // left to the builder.
    sendBuilt(NoFlush, &Codec::buildSetLocalHardwareMac, mac1, mac2, mac3, mac4, mac5, mac6);
}

void CBaseHost::sendSetGroupIP(uint ip1, uint ip2, uint ip3, uint ip4)
{
    sendBuilt(NoFlush, &Codec::buildSetGroupIP, ip1, ip2, ip3, ip4);
}

// The port is an int, forwarded unchecked.
void CBaseHost::sendSetGroupPort(int port) { sendBuilt(NoFlush, &Codec::buildSetGroupPort, port); }

void CBaseHost::sendSetRemoteIP(uint ip1, uint ip2, uint ip3, uint ip4)
{
    sendBuilt(NoFlush, &Codec::buildSetRemoteIP, ip1, ip2, ip3, ip4);
}

void CBaseHost::sendSetRemoteSubnet(uint m1, uint m2, uint m3, uint m4)
{
    sendBuilt(NoFlush, &Codec::buildSetRemoteSubnet, m1, m2, m3, m4);
}

void CBaseHost::sendSetRemoteGateway(uint g1, uint g2, uint g3, uint g4)
{
    sendBuilt(NoFlush, &Codec::buildSetRemoteGateway, g1, g2, g3, g4);
}

void CBaseHost::sendNetAuto() { sendBuilt(NoFlush, &Codec::buildNetAuto); }

void CBaseHost::sendSelectOLVENORProtocol()
{
    sendBuilt(NoFlush, &Codec::buildSelectOLVENORProtocol);
}

void CBaseHost::sendSelectRTSPProtocol() { sendBuilt(NoFlush, &Codec::buildSelectRTSPProtocol); }

// Caption commands (the first number is the wall)
void CBaseHost::sendTitleOpen(int wall) { sendBuilt(NoFlush, &Codec::buildTitleOpen, wall); }
// Opening and closing use separate builders here, unlike sendCharOpenClose with its single bool.
void CBaseHost::sendTitleClose(int wall) { sendBuilt(NoFlush, &Codec::buildTitleClose, wall); }

void CBaseHost::sendTitleBackOpen(int wall)
{
    sendBuilt(NoFlush, &Codec::buildTitleBackOpen, wall);
}

void CBaseHost::sendTitleBackClose(int wall)
{
    sendBuilt(NoFlush, &Codec::buildTitleBackClose, wall);
}

void CBaseHost::sendSetTitleBackColor(int wall, int red, int green, int blue)
{
    // The wall comes first, then red, green and blue, in the builder's parameter order.
    sendBuilt(NoFlush, &Codec::buildSetTitleBackColor, wall, red, green, blue);
}

void CBaseHost::sendSetTitleColor(int wall, int red, int green, int blue)
{
    sendBuilt(NoFlush, &Codec::buildSetTitleColor, wall, red, green, blue);
}

void CBaseHost::sendTitleLeft(int wall) { sendBuilt(NoFlush, &Codec::buildTitleLeft, wall); }
void CBaseHost::sendTitleRight(int wall) { sendBuilt(NoFlush, &Codec::buildTitleRight, wall); }

void CBaseHost::sendSetTitleSpeed(int wall, int speed)
{
    sendBuilt(NoFlush, &Codec::buildSetTitleSpeed, wall, speed);
}

void CBaseHost::sendSetTitlePosH(int wall, int pos)
{
    sendBuilt(NoFlush, &Codec::buildSetTitlePosH, wall, pos);
}

void CBaseHost::sendSetTitlePosV(int wall, int pos)
{
    sendBuilt(NoFlush, &Codec::buildSetTitlePosV, wall, pos);
}

void CBaseHost::sendQueryTitle(int wall) { sendBuilt(NoFlush, &Codec::buildQueryTitle, wall); }

void CBaseHost::sendSetTitleRight(int wall, int columns)
{
    // Both ints are forwarded unchanged, and the column count is not checked here.
    sendBuilt(NoFlush, &Codec::buildSetTitleRight, wall, columns);
}

void CBaseHost::sendTitleStatus(int wall) { sendBuilt(NoFlush, &Codec::buildTitleStatus, wall); }

void CBaseHost::sendDownLoadTitle(int wall)
{
    // Sends one command per call with no wait, so pacing across several downloads is left to the
    // caller.
    sendBuilt(NoFlush, &Codec::buildDownLoadTitle, wall);
}
