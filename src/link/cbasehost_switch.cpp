// Switching an input to outputs: the command letter by the input's card type
// and the send mode, "V" commands of at most 15 outputs, other letters in one
// command unless the list is too long for the device's command buffer, and
// the waits that large devices need between the commands of one switch.

#include "link/cbasehost.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"

namespace {
namespace cbasehost_switch {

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

// Consecutive parts of at most CBaseHost::kOutputsPerCommand outputs, in order.
QList<QList<int>> groupsOfFifteen(const QList<int> &list)
{
    QList<QList<int>> groups;
    for (int start = 0; start < list.size(); start += CBaseHost::kOutputsPerCommand)
        groups << list.mid(start, CBaseHost::kOutputsPerCommand);
    return groups;
}

const SendModeRow *sendModeRow(int mode)
{
    for (const SendModeRow &row : kSendModes) {
        if (row.mode == mode)
            return &row;
    }
    return nullptr;
}

} // namespace cbasehost_switch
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
    const int mode = cbasehost_switch::followsSendMode(cardType) ? g_nSendMode : cbasehost_switch::kModeVideo;

    if (mode == cbasehost_switch::kModeAll) {
        sendSwitchV(input, outputs);
        if (cbasehost_switch::isLargeDevice(cbasehost_switch::portLimit()))
            delayMsec(cbasehost_switch::kAllModeWaitMs);
        sendSwitchT(input, outputs);
        return;
    }

    const cbasehost_switch::SendModeRow *row = cbasehost_switch::sendModeRow(mode);
    if (mode != cbasehost_switch::kModeVideo && !row)
        return;   // an unknown mode sends nothing
    if (cbasehost_switch::portLimit() == cbasehost_switch::kLimit288Ports)
        delayMsec(cbasehost_switch::kFirstWaitMs);
    if (!row) {
        sendSwitchV(input, outputs);
    } else if (row->perOutput) {
        for (int output : outputs)
            (this->*row->send)(output, QList<int>{input});
    } else {
        (this->*row->send)(input, outputs);
    }
}

QList<QList<int>> CBaseHost::switchListParts(int first, const QList<int> &list)
{
    // The command's text as the builders write it: the first number, one
    // letter, the list joined by "," and a closing ".", every number unsigned.
    int length = QByteArray::number(uint(first)).size() + 1 + 1;
    for (int i = 0; i < list.size(); ++i)
        length += QByteArray::number(uint(list.at(i))).size() + (i > 0 ? 1 : 0);
    if (length + 1 <= CProtocolCodec::kCommandBufferSize)
        return {list};
    return cbasehost_switch::groupsOfFifteen(list);
}

int CBaseHost::sendSwitchParts(Flush flush, SwitchBuilder build, int first,
                               const QList<QList<int>> &parts)
{
    int result = -1;
    for (int i = 0; i < parts.size(); ++i) {
        const QList<int> &part = parts.at(i);
        result = int(sendBuilt(flush, [&](CProtocolCodec &codec, char *buf) {
            return (codec.*build)(buf, uint(first), part);
        }));
        if (i + 1 < parts.size() && cbasehost_switch::isLargeDevice(cbasehost_switch::portLimit()))
            delayMsec(cbasehost_switch::kGroupWaitMs);
    }
    return result;
}

int CBaseHost::sendSwitchV(int input, QList<int> outputs)
{
    const QList<QList<int>> parts =
        outputs.size() <= kOutputsPerCommand ? QList<QList<int>>{outputs} : cbasehost_switch::groupsOfFifteen(outputs);
    return sendSwitchParts(FlushTcp, &CProtocolCodec::buildSwitchV, input, parts);
}

void CBaseHost::sendSwitchR(int first, QList<int> list)
{
    sendSwitchParts(NoFlush, &CProtocolCodec::buildSwitchR, first, switchListParts(first, list));
}

void CBaseHost::sendSwitchS(int first, QList<int> list)
{
    sendSwitchParts(NoFlush, &CProtocolCodec::buildSwitchS, first, switchListParts(first, list));
}

void CBaseHost::sendSwitchQ(int first, QList<int> list)
{
    sendSwitchParts(NoFlush, &CProtocolCodec::buildSwitchQ, first, switchListParts(first, list));
}

void CBaseHost::sendSwitchF(int first, QList<int> list)
{
    sendSwitchParts(NoFlush, &CProtocolCodec::buildSwitchF, first, switchListParts(first, list));
}

void CBaseHost::sendSwitchT(int first, QList<int> list)
{
    sendSwitchParts(FlushTcp, &CProtocolCodec::buildSwitchT, first, switchListParts(first, list));
}
