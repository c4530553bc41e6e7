#pragma once
// The device's replies as data: one table per matching technique, one name
// per row. The rows keep the order in which the protocol lists the replies,
// so each table can be held against that list line by line.

#include "protocol/replytechniques.h"

// Replies that are one fixed text (and the firmware loader's fixed texts and
// control bytes).
enum class FixedReplyId {
    // Identity and acknowledgement replies
    SetResolutionSucceed,
    SetSucceed,
    SetIPNetworkSucceed,
    BellOff,
    BellOn,
    MessageOff,
    MessageOn,
    Lock,
    Unlock,
    Demo,
    PortSignalSetSucceed,
    SetNetworkSucceed,
    // Heartbeat, port-scan frame, not online, EDID acknowledgements
    HeartBeat,
    PortStartScanning,
    PortStopScanning,
    NotOnline,
    SetEDIDFailed,
    SetEDIDSucceed,
    UpdateEDIDSucceed,
    // IP-card long-distance mode and stream protocol
    NetAuto,
    OLVENORProtocol,
    RTSPProtocol,
    // Firmware loader
    EnterUpdateArrows,
    EnterUpdate,
    PromptByte,
    XmodemStartByte,
    XmodemAck,
    XmodemNak,
    XmodemCan,

    Count   // number of rows, not a reply
};

// Replies made of a prefix, a text and a terminator.
enum class PrefixTextReplyId {
    ZELKARO,
    BRENMOR,
    Version,
    ProtocolVersion,
    LocalGateway,
    RemoteIP,
    RemoteSubnet,
    RemoteGateway,
    GroupIP,
    GroupPort,
    // Caption values
    TitleSpeed,
    TitlePosH,
    TitlePosV,
    TitleWide,
    TitleColor,
    TitleBackColor,
    // Splice walls
    ChildScreenSize,
    RowAndColumn,
    ScreenMap,
    OpenWindow,
    // Device state
    ZLKModel,
    QVRModel,
    Resolution,
    Temperature,
    AudioStatus,
    LocalHardwareMac,
    SwitchV,
    SwitchRS,
    SwitchTS,
    SwitchTR,
    SwitchT,
    // Port scan
    Port,

    Count   // number of rows, not a reply
};

// Replies read through a window of fixed size.
enum class WindowReplyId {
    NetPort,
    NetIP,
    NetSubnet,
    NetGateway,
    HSNetPort,
    HSNetIP,
    HSNetSubnet,
    HSNetGateway,
    HSNetHardwareMac,
    HSResolution,
    CardType,
    LocalIP,
    LocalSubnet,
    // Splice walls
    ScreenMargin,
    JointPlanStatus,
    // Character overlay and the control card's MAC address
    Color,
    CharPos,
    CharSize,
    NetHardwareMac,

    Count   // number of rows, not a reply
};

const char *fixedReplyText(FixedReplyId id);
const ReplyTechniques::PrefixTextReply &prefixTextReply(PrefixTextReplyId id);
const ReplyTechniques::WindowReply &windowReply(WindowReplyId id);
