// Switching an input to outputs: the command letter by the input's card type
// and the send mode, "V" commands of at most 15 outputs, and the waits that
// large devices need between the commands of one switch.

#include "link/cbasehost.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"

namespace {

// Outputs per "V" command.
constexpr int kOutputsPerCommand = 15;

// Waits between the commands of one switch, in milliseconds.
constexpr int kFirstWaitMs = 50;      // before the first command, 288-port devices only
constexpr int kGroupWaitMs = 80;      // between two "V" commands
constexpr int kAllModeWaitMs = 100;   // between the "V" and "T" parts of the "All" mode

// portLimit is the device's port count plus one (289 until the device answered).
constexpr int kLimit288Ports = 289;
constexpr int kLimit144Ports = 145;

int portLimit()
{
    return g_pAppStatus ? g_pAppStatus->portLimit.load() : kLimit288Ports;
}

bool isLargeDevice(int limit)
{
    return limit == kLimit144Ports || limit == kLimit288Ports;
}

// Only HDBaseT (8) and fiber (12) input cards follow the send mode; every
// other card is switched with "V".
bool followsSendMode(int cardType)
{
    return cardType == 8 || cardType == 12;
}

// Send modes 2 to 6: one letter each, sent to all outputs in one command or
// one command per output (output number first, then the input).
struct SendModeRow {
    int mode;
    void (CBaseHost::*send)(int, QList<int>);
    bool perOutput;
};

const SendModeRow kSendModes[] = {
    {2, &CBaseHost::sendSwitchR, false},   // "Serial+"
    {3, &CBaseHost::sendSwitchS, true},    // "Serial-"
    {4, &CBaseHost::sendSwitchQ, false},   // "Positive IR"
    {5, &CBaseHost::sendSwitchF, true},    // "Negative IR"
    {6, &CBaseHost::sendSwitchT, false},   // "Serial IR"
};

constexpr int kModeVideo = 1;   // "V" to all outputs
constexpr int kModeAll = 7;     // "V" to all outputs, then "T" to all outputs

const SendModeRow *sendModeRow(int mode)
{
    for (const SendModeRow &row : kSendModes) {
        if (row.mode == mode)
            return &row;
    }
    return nullptr;
}

} // namespace

void CBaseHost::sendSwitch(int input, const QList<int> &outputsArg)
{
    // The caller's list may change while the waits run the event loop.
    const QList<int> outputs = outputsArg;
    if (outputs.isEmpty())
        return;
    const CDataInput *record =
        g_pTreeWidgetSignalMgr ? g_pTreeWidgetSignalMgr->getInputByPort(input) : nullptr;
    if (!record)
        return;
    // Read once: the record may go away and the mode may change during a wait.
    const int cardType = record->cardType;
    record = nullptr;
    const int mode = followsSendMode(cardType) ? g_nSendMode : kModeVideo;

    if (mode == kModeAll) {
        sendSwitchV(input, outputs);
        if (isLargeDevice(portLimit()))
            delayMsec(kAllModeWaitMs);
        sendSwitchT(input, outputs);
        return;
    }

    const SendModeRow *row = sendModeRow(mode);
    if (mode != kModeVideo && !row)
        return;   // an unknown mode sends nothing
    if (portLimit() == kLimit288Ports)
        delayMsec(kFirstWaitMs);
    if (!row) {
        sendSwitchV(input, outputs);
    } else if (row->perOutput) {
        for (int output : outputs)
            (this->*row->send)(output, QList<int>{input});
    } else {
        (this->*row->send)(input, outputs);
    }
}

int CBaseHost::sendSwitchV(int input, QList<int> outputs)
{
    const auto sendGroup = [this, input](const QList<int> &group) {
        return int(sendBuilt(FlushTcp, [&](CProtocolCodec &codec, char *buf) {
            return codec.buildSwitchV(buf, uint(input), group);
        }));
    };
    if (outputs.size() <= kOutputsPerCommand)
        return sendGroup(outputs);

    int result = -1;
    for (int start = 0; start < outputs.size(); start += kOutputsPerCommand) {
        result = sendGroup(outputs.mid(start, kOutputsPerCommand));
        const bool more = start + kOutputsPerCommand < outputs.size();
        if (more && isLargeDevice(portLimit()))
            delayMsec(kGroupWaitMs);
    }
    return result;
}

void CBaseHost::sendSwitchR(int first, QList<int> list)
{
    sendBuilt(NoFlush, [&](CProtocolCodec &codec, char *buf) {
        return codec.buildSwitchR(buf, uint(first), list);
    });
}

void CBaseHost::sendSwitchS(int first, QList<int> list)
{
    sendBuilt(NoFlush, [&](CProtocolCodec &codec, char *buf) {
        return codec.buildSwitchS(buf, uint(first), list);
    });
}

void CBaseHost::sendSwitchQ(int first, QList<int> list)
{
    sendBuilt(NoFlush, [&](CProtocolCodec &codec, char *buf) {
        return codec.buildSwitchQ(buf, uint(first), list);
    });
}

void CBaseHost::sendSwitchF(int first, QList<int> list)
{
    sendBuilt(NoFlush, [&](CProtocolCodec &codec, char *buf) {
        return codec.buildSwitchF(buf, uint(first), list);
    });
}

void CBaseHost::sendSwitchT(int first, QList<int> list)
{
    sendBuilt(FlushTcp, [&](CProtocolCodec &codec, char *buf) {
        return codec.buildSwitchT(buf, uint(first), list);
    });
}
