// The device's commands as data: one table row per command with its text
// pattern, the kinds of its arguments and its options, one function that
// formats any row into the caller's command buffer, and the named builders
// as thin entry points.

#include "protocol/cprotocolcodec.h"

#include "protocol/ccodecnotifier.h"

#include <QByteArray>
#include <QStringList>
#include <QtDebug>

#include <cstring>
#include <initializer_list>

namespace {
namespace cprotocolcodec_commands {

// What a row does beside writing its text.
enum Option {
    // Option values are separate bits, and writeCommand tests each one with "&", so a row could
    // combine them with "|". A Plain row sets no bit: its text is copied into the buffer, only the
    // text's bytes are counted, and the text is echoed to the command monitor.
    Plain = 0,
    // writeCommand stores the zero byte explicitly and adds one to the returned length. For
    // example, "/%Unlock;" is 9 bytes, so buildUnlock returns 10. The size check already reserves
    // that byte, so the store stays inside the buffer.
    CountsZeroByte = 1, // the zero byte after the text is part of the command
    // Only the HeartBeat row uses this bit. Its text is still written into the buffer and counted;
    // only the si_setMonitorSendCommand emission is skipped.
    NoEcho = 2,         // not shown in the command monitor
    // Only the SetNetHardwareMac row uses this bit. For such a row, writeCommand accepts a null
    // buffer, skips the Latin-1 conversion and the size check, and returns the text's character
    // count.
    SendsItself = 4,    // no buffer: the text goes to the link through the send facade
};

// One name per row of kCommands, in the same order.
enum class Cmd {
    // Device query and maintenance commands
    QueryType,
    // Each enumerator's value is its index in kCommands. writeCommand finds a row as
    // kCommands[int(id)], so enumerators and rows must be added, removed or moved together.
    QueryVersion,
    BellOff,
    BellOn,
    MessageOff,
    MessageOn,
    Lock,
    Unlock,
    ScanPortResolution,
    ScanPortType,
    AllTemperatureIn,
    AllTemperatureOut,
    // This produces the same bytes as JointDefault ("$Default!"). The two builders differ only in
    // name.
    Default,
    AllDefaultIn,
    AllDefaultOut,
    UpdateEnd,
    Demo,
    AllHash,
    AllAnalyseOut,
    AllAnalyseIn,
    CloseAllOutputs,
    DownLoadCode,
    End,
    ReadInResolution,
    ReadOutResolution,
    ReadInType,
    ReadOutType,
    TemperatureIn,
    TemperatureOut,
    DefaultIn,
    DefaultOut,
    ControlIn,
    ControlOut,
    AudioA,
    AudioD,
    AudioAOut,
    AudioDOut,
    AnalyseIn,
    AnalyseOut,
    EDIDTo,
    UpdateEDID,
    VedioSetIn,
    VedioGetIn,
    VedioSetOut,
    VedioGetOut,
    FanTemp,
    SwitchToAll,
    CloseOutput,
    DownLoadIn,
    DownLoadOut,
    DownLoadFPGAIn,
    DownLoadFPGAOut,

    // Network commands of the control card
    QueryNetPort,
    QueryNetIP,
    QueryNetSubnet,
    QueryNetGateway,
    QueryNetHardwareMac,
    SetNetPort,
    SetNetIP,
    SetNetSubnet,
    SetNetGateway,
    // This is the only command that goes out through the notifier instead of a caller's buffer.
    // Its builder takes no buffer.
    SetNetHardwareMac,
    NetDefault,

    // Network commands of the preview card
    QueryHSNetPort,
    QueryHSNetIP,
    QueryHSNetSubnet,
    QueryHSNetGateway,
    QueryHSNetHardwareMac,
    SetHSNetPort,
    SetHSNetIP,
    SetHSNetSubnet,
    SetHSNetGateway,
    // Unlike SetNetHardwareMac and SetLocalHardwareMac, this row writes its six values as
    // two-digit hexadecimal.
    SetHSNetHardwareMac,
    HSNetDefault,

    // Switching, preset, resolution and signal-type commands
    SwitchV,
    SwitchR,
    SwitchS,
    SwitchQ,
    SwitchF,
    SwitchT,
    // This uses the same "%1V%2." text as SwitchV but takes a single unsigned output instead of a
    // list. The result equals SwitchV with a one-element list.
    SwitchSingle,
    StatusPort,
    Status,
    // Save, Recall and Clear share their text with SaveMatrixPlan, RecallMatrixPlan and
    // ClearMatrixPlan. The first three take an unsigned argument, the second three a signed one.
    Save,
    Recall,
    Clear,
    SetOutResolution,
    SetAllOutResolution,
    SetInResolution,
    SetInSignalType,
    SetOutSignalType,

    // Wall and window commands
    SetScreenMap,
    SetChildScreenSize,
    SetRowAndColumn,
    // This produces the same text as Default.
    JointDefault,
    SetScreenMargin,
    OpenWindow,
    MoveWindow,
    ResizeWindow,
    SetWindowLayer,
    CloseWindow,

    // Wall queries, heartbeat and raw text
    QueryScreenMap,
    QueryChildScreenSize,
    QueryRowAndColumn,
    QueryJoint,
    QueryJointOf,
    QueryScreenMargin,
    QueryHSResolution,
    HeartBeat,
    RawCommand,

    // Picture adjustment
    SetVGAIn,
    SetVGAOut,
    SetBright,
    SetContrast,
    SetSaturation,
    SetSharp,
    SetRed,
    SetGreen,
    SetBlue,
    AutoConfig,
    HPosUp,
    HPosDown,
    VPosUp,
    VPosDown,
    PosReset,
    HSizeUp,
    HSizeDown,
    VSizeUp,
    VSizeDown,

    // Card queries
    QueryCardType,
    QueryProtocol,

    // Character overlay
    SetColor,
    SetCharPos,
    SetCharSize,
    CharOpen,
    CharClose,
    SetCharInfo,
    QueryColor,
    QueryCharPos,
    QueryCharSize,

    // Plans stored in the device
    SaveJointPlan,
    RecallJointPlan,
    ClearJointPlan,
    CheckJointPlan,
    SaveMatrixPlan,
    RecallMatrixPlan,
    ClearMatrixPlan,

    // IP-card selection
    SetIP,
    SetIPOut,

    // Camera control
    TurnLeft,
    TurnRight,
    TurnUp,
    TurnDown,
    TurnStop,
    FocusNear,
    FocusFar,

    // IP-card network queries and settings
    QueryLocalNet,
    QueryRemoteNet,
    SetLocalIP,
    SetLocalGateway,
    SetLocalSubnet,
    SetLocalHardwareMac,
    SetGroupIP,
    SetGroupPort,
    SetRemoteIP,
    SetRemoteSubnet,
    SetRemoteGateway,
    NetAuto,
    SelectOLVENORProtocol,
    SelectRTSPProtocol,

    // Caption commands
    TitleOpen,
    TitleClose,
    TitleBackOpen,
    TitleBackClose,
    SetTitleBackColor,
    SetTitleColor,
    TitleLeft,
    // TitleLeft and TitleRight take only the wall. SetTitleRight uses the same "<#TitleRight"
    // keyword but adds a second number after a comma.
    TitleRight,
    SetTitleSpeed,
    SetTitlePosH,
    SetTitlePosV,
    QueryTitle,
    // With (1, 4) this forms "<#TitleRight1,4>", while TitleRight(1) forms "<#TitleRight1>".
    SetTitleRight,
    TitleStatus,
    DownLoadTitle,
    // Count is not a command and has no row. rowsFollowTheirNames compares the table length with
    // it, and it must never be passed to writeCommand, because kCommands has no element at that
    // index.
    Count
};

// A row: the pattern's "%1", "%2", ... take the arguments in order; "kinds"
// holds one letter per argument:
//   u  unsigned 32-bit number, decimal
//   s  signed 32-bit number, decimal with a leading "-" when negative
//   x  network octet as two upper-case hexadecimal digits
//   g  signal-type code, written as its name ("VGA", "YUV", "YC", "CV")
//   t  text, unchanged
//   l  output list, decimal numbers joined by ","
struct CommandRow
{
    // Must equal the row's position in kCommands, which the static_assert below checks at compile
    // time.
    Cmd id;
    // Holds the enumerator's spelling, produced by ROW's "#id". It is used only in the warnings
    // printed by formatCommand and writeCommand.
    const char *name;
    // Only "%" followed by one digit from 1 to 9 is a placeholder, so a row can take at most nine
    // arguments. Every other character, including a "%" not followed by such a digit, is copied
    // unchanged.
    const char *pattern;
    // The string's length is the number of arguments the builder must pass. Letter i is matched
    // against argument i, so an empty string means the builder passes "{}".
    const char *kinds;
    // Holds a combination of Option bits.
    int options;
};

// The macro forms both Cmd::id and the text name from one token, so a row's name always matches
// its enumerator's spelling. It does not fix the row's position; only the static_assert checks
// that.
#define ROW(id, pattern, kinds, options) CommandRow{Cmd::id, #id, pattern, kinds, options}

// Declared constexpr so that rowsFollowTheirNames can walk it during compilation. Rows must stay
// in the order of the Cmd enumerators.
constexpr CommandRow kCommands[] = {
    // Device query and maintenance commands
    ROW(QueryType,             "/*Type;",                               "",         Plain),
    ROW(QueryVersion,          "/^Version;",                            "",         Plain),
    ROW(BellOff,               "/:BellOff;",                            "",         Plain),
    ROW(BellOn,                "/:BellOn;",                             "",         Plain),
    ROW(MessageOff,            "/:MessageOff;",                         "",         Plain),
    ROW(MessageOn,             "/:MessageOn;",                          "",         Plain),
    ROW(Lock,                  "/%Lock;",                               "",         Plain),
    ROW(Unlock,                "/%Unlock;",                             "",         CountsZeroByte),
    ROW(ScanPortResolution,    "/:ScanPortResolution;",                 "",         Plain),
    ROW(ScanPortType,          "/:ScanPortType;",                       "",         Plain),
    ROW(AllTemperatureIn,      "AllTemperatureIn!",                     "",         Plain),
    ROW(AllTemperatureOut,     "AllTemperatureOut!",                    "",         Plain),
    ROW(Default,               "$Default!",                             "",         Plain),
    ROW(AllDefaultIn,          "$AllDefaultIn!",                        "",         Plain),
    ROW(AllDefaultOut,         "$AllDefaultOut!",                       "",         Plain),
    ROW(UpdateEnd,             "UpdateEnd.",                            "",         Plain),
    ROW(Demo,                  "Demo.",                                 "",         Plain),
    ROW(AllHash,               "All#.",                                 "",         Plain),
    ROW(AllAnalyseOut,         "AllAnalyseOut!",                        "",         Plain),
    ROW(AllAnalyseIn,          "AllAnalyseIn!",                         "",         Plain),
    ROW(CloseAllOutputs,       "All$.",                                 "",         Plain),
    ROW(DownLoadCode,          "DownLoadCode.",                         "",         Plain),
    ROW(End,                   "End.",                                  "",         Plain),
    ROW(ReadInResolution,      "$%1ReadInResolution!",                  "u",        Plain),
    ROW(ReadOutResolution,     "$%1ReadOutResolution!",                 "u",        Plain),
    ROW(ReadInType,            "$%1ReadInType!",                        "u",        Plain),
    ROW(ReadOutType,           "$%1ReadOutType!",                       "u",        Plain),
    ROW(TemperatureIn,         "$%1TemperatureIn!",                     "u",        Plain),
    ROW(TemperatureOut,        "$%1TemperatureOut!",                    "u",        Plain),
    ROW(DefaultIn,             "$%1DefaultIn!",                         "u",        Plain),
    ROW(DefaultOut,            "$%1DefaultOut!",                        "u",        Plain),
    ROW(ControlIn,             "$%1ControlIn!",                         "u",        Plain),
    ROW(ControlOut,            "$%1ControlOut!",                        "u",        Plain),
    ROW(AudioA,                "$%1AudioA!",                            "u",        Plain),
    ROW(AudioD,                "$%1AudioD!",                            "u",        Plain),
    ROW(AudioAOut,             "$%1AudioAOut!",                         "u",        Plain),
    ROW(AudioDOut,             "$%1AudioDOut!",                         "u",        Plain),
    ROW(AnalyseIn,             "$%1AnalyseIn!",                         "u",        Plain),
    ROW(AnalyseOut,            "$%1AnalyseOut!",                        "u",        Plain),
    ROW(EDIDTo,                "$%1EDIDTo%2.",                          "uu",       Plain),
    ROW(UpdateEDID,            "UpdateEDID%1.",                         "u",        Plain),
    ROW(VedioSetIn,            "<#VedioSetIn%1,%2,%3,%4,%5,%6,%7,%8>",  "uuuuuuuu", Plain),
    ROW(VedioGetIn,            "<#VedioGetIn%1>",                       "u",        Plain),
    ROW(VedioSetOut,           "<#VedioSetOut%1,%2,%3,%4,%5,%6,%7,%8>", "uuuuuuuu", Plain),
    ROW(VedioGetOut,           "<#VedioGetOut%1>",                      "u",        Plain),
    ROW(FanTemp,               "FanTemp%1.",                            "u",        Plain),
    ROW(SwitchToAll,           "%1All.",                                "u",        Plain),
    ROW(CloseOutput,           "%1$.",                                  "u",        Plain),
    ROW(DownLoadIn,            "DownLoadIn%1.",                         "u",        Plain),
    ROW(DownLoadOut,           "DownLoadOut%1.",                        "u",        Plain),
    ROW(DownLoadFPGAIn,        "DownLoadFPGAIn%1.",                     "u",        Plain),
    ROW(DownLoadFPGAOut,       "DownLoadFPGAOut%1.",                    "u",        Plain),

    // Network commands of the control card
    ROW(QueryNetPort,          "<^SPORT>",                              "",         Plain),
    ROW(QueryNetIP,            "<^SIPR>",                               "",         Plain),
    ROW(QueryNetSubnet,        "<^SUBR>",                               "",         Plain),
    ROW(QueryNetGateway,       "<^GAR>",                                "",         Plain),
    ROW(QueryNetHardwareMac,   "<^SHAR>",                               "",         Plain),
    ROW(SetNetPort,            "<#SPORT%1>",                            "u",        Plain),
    ROW(SetNetIP,              "<#SIPR%1.%2.%3.%4>",                    "uuuu",     Plain),
    ROW(SetNetSubnet,          "<#SUBR%1.%2.%3.%4>",                    "uuuu",     Plain),
    ROW(SetNetGateway,         "<#GAR%1.%2.%3.%4>",                     "uuuu",     Plain),
    ROW(SetNetHardwareMac,     "<#SHAR%1.%2.%3.%4.%5.%6>",              "uuuuuu",   SendsItself),
    ROW(NetDefault,            "<#NETDEFAULT>",                         "",         CountsZeroByte),

    // Network commands of the preview card
    ROW(QueryHSNetPort,        "<^HSSPORT>",                            "",         Plain),
    ROW(QueryHSNetIP,          "<^HSSIPR>",                             "",         Plain),
    ROW(QueryHSNetSubnet,      "<^HSSUBR>",                             "",         Plain),
    ROW(QueryHSNetGateway,     "<^HSGAR>",                              "",         Plain),
    ROW(QueryHSNetHardwareMac, "<^HSSHAR>",                             "",         Plain),
    ROW(SetHSNetPort,          "<#HSSPORT%1>",                          "u",        Plain),
    ROW(SetHSNetIP,            "<#HSSIPR%1.%2.%3.%4>",                  "uuuu",     Plain),
    ROW(SetHSNetSubnet,        "<#HSSUBR%1.%2.%3.%4>",                  "uuuu",     Plain),
    ROW(SetHSNetGateway,       "<#HSGAR%1.%2.%3.%4>",                   "uuuu",     Plain),
    ROW(SetHSNetHardwareMac,   "<#HSSHAR%1.%2.%3.%4.%5.%6>",            "xxxxxx",   Plain),
    ROW(HSNetDefault,          "<#HSNETDEFAULT>",                       "",         CountsZeroByte),

    // Switching, preset, resolution and signal-type commands
    ROW(SwitchV,               "%1V%2.",                                "ul",       Plain),
    ROW(SwitchR,               "%1R%2.",                                "ul",       Plain),
    ROW(SwitchS,               "%1S%2.",                                "ul",       Plain),
    ROW(SwitchQ,               "%1Q%2.",                                "ul",       Plain),
    ROW(SwitchF,               "%1F%2.",                                "ul",       Plain),
    ROW(SwitchT,               "%1T%2.",                                "ul",       Plain),
    ROW(SwitchSingle,          "%1V%2.",                                "uu",       Plain),
    ROW(StatusPort,            "Status%1.",                             "u",        Plain),
    ROW(Status,                "Status.",                               "",         Plain),
    ROW(Save,                  "Save%1.",                               "u",        Plain),
    ROW(Recall,                "Recall%1.",                             "u",        Plain),
    ROW(Clear,                 "Clear%1.",                              "u",        Plain),
    ROW(SetOutResolution,      "$%1->%2!",                              "ut",       Plain),
    ROW(SetAllOutResolution,   "$All->%1!",                             "t",        Plain),
    ROW(SetInResolution,       "$In%1->%2!",                            "ut",       Plain),
    ROW(SetInSignalType,       "$%1%2In!",                              "ug",       Plain),
    ROW(SetOutSignalType,      "$%1%2Out!",                             "ug",       Plain),

    // Wall and window commands
    ROW(SetScreenMap,          "<#MAP%1,%2,%3>",                        "uuu",      Plain),
    ROW(SetChildScreenSize,    "<#SIZE%1,%2,%3>",                       "uuu",      Plain),
    ROW(SetRowAndColumn,       "<#VIR%1,%2,%3>",                        "uuu",      Plain),
    ROW(JointDefault,          "$Default!",                             "",         Plain),
    ROW(SetScreenMargin,       "<#MARGIN%1,%2>",                        "uu",       Plain),
    ROW(OpenWindow,            "<#OPEN%1,%2,%3,%4,%5,%6,%7,%8>",        "uuuussuu", Plain),
    ROW(MoveWindow,            "<#MOVE%1,%2,%3,%4>",                    "uuss",     Plain),
    ROW(ResizeWindow,          "<#RESIZE%1,%2,%3,%4,%5,%6>",            "uussuu",   Plain),
    ROW(SetWindowLayer,        "<#LAYER%1,%2,%3>",                      "uuu",      Plain),
    ROW(CloseWindow,           "<#CLOSE%1,%2>",                         "uu",       Plain),

    // Wall queries, heartbeat and raw text
    ROW(QueryScreenMap,        "<^MAP>",                                "",         Plain),
    ROW(QueryChildScreenSize,  "<^SIZE>",                               "",         Plain),
    ROW(QueryRowAndColumn,     "<^VIR>",                                "",         Plain),
    ROW(QueryJoint,            "<^JOINT>",                              "",         Plain),
    ROW(QueryJointOf,          "<^JOINT%1>",                            "u",        Plain),
    ROW(QueryScreenMargin,     "<^MARGIN>",                             "",         Plain),
    ROW(QueryHSResolution,     "<^HSResolution>",                       "",         Plain),
    ROW(HeartBeat,             "/:HeartBeat;",                          "",         NoEcho),
    ROW(RawCommand,            "%1",                                    "t",        Plain),

    // Picture adjustment
    ROW(SetVGAIn,              "SetVGAIn%1.",                           "u",        Plain),
    ROW(SetVGAOut,             "SetVGAOut%1.",                          "u",        Plain),
    ROW(SetBright,             "Bright%1.",                             "u",        Plain),
    ROW(SetContrast,           "Contrast%1.",                           "u",        Plain),
    ROW(SetSaturation,         "Saturation%1.",                         "u",        Plain),
    ROW(SetSharp,              "Sharp%1.",                              "u",        Plain),
    ROW(SetRed,                "Red%1.",                                "u",        Plain),
    ROW(SetGreen,              "Green%1.",                              "u",        Plain),
    ROW(SetBlue,               "Blue%1.",                               "u",        Plain),
    ROW(AutoConfig,            "AutoConfig.",                           "",         Plain),
    ROW(HPosUp,                "HPosUp.",                               "",         Plain),
    ROW(HPosDown,              "HPosDown.",                             "",         Plain),
    ROW(VPosUp,                "VPosUp.",                               "",         Plain),
    ROW(VPosDown,              "VPosDown.",                             "",         Plain),
    ROW(PosReset,              "PosReset.",                             "",         Plain),
    ROW(HSizeUp,               "HSizeUp.",                              "",         Plain),
    ROW(HSizeDown,             "HSizeDown.",                            "",         Plain),
    ROW(VSizeUp,               "VSizeUp.",                              "",         Plain),
    ROW(VSizeDown,             "VSizeDown.",                            "",         Plain),

    // Card queries
    ROW(QueryCardType,         "<^CardType>",                           "",         Plain),
    ROW(QueryProtocol,         "/^Protocol;",                           "",         Plain),

    // Character overlay
    ROW(SetColor,              "<#Color%1,%2,%3>",                      "sss",      Plain),
    ROW(SetCharPos,            "<#CharPos%1,%2>",                       "ss",       Plain),
    ROW(SetCharSize,           "<#CharSize%1,%2>",                      "ss",       Plain),
    ROW(CharOpen,              "CharOpen.",                             "",         Plain),
    ROW(CharClose,             "CharClose.",                            "",         Plain),
    ROW(SetCharInfo,           "<#CharInfo%1,%2>",                      "st",       Plain),
    ROW(QueryColor,            "<^Color>",                              "",         Plain),
    ROW(QueryCharPos,          "<^CharPos>",                            "",         Plain),
    ROW(QueryCharSize,         "<^CharSize>",                           "",         Plain),

    // Plans stored in the device
    ROW(SaveJointPlan,         "SavePJ%1,%2.",                          "ss",       Plain),
    ROW(RecallJointPlan,       "RecallPJ%1,%2.",                        "ss",       Plain),
    ROW(ClearJointPlan,        "ClearPJ%1,%2.",                         "ss",       Plain),
    ROW(CheckJointPlan,        "CheckPJ.",                              "",         Plain),
    ROW(SaveMatrixPlan,        "Save%1.",                               "s",        Plain),
    ROW(RecallMatrixPlan,      "Recall%1.",                             "s",        Plain),
    ROW(ClearMatrixPlan,       "Clear%1.",                              "s",        Plain),

    // IP-card selection
    ROW(SetIP,                 "SetIP%1.",                              "s",        Plain),
    ROW(SetIPOut,              "SetIPOut%1.",                           "s",        Plain),

    // Camera control
    ROW(TurnLeft,              "TurnLeft.",                             "",         Plain),
    ROW(TurnRight,             "TurnRight.",                            "",         Plain),
    ROW(TurnUp,                "TurnUp.",                               "",         Plain),
    ROW(TurnDown,              "TurnDown.",                             "",         Plain),
    ROW(TurnStop,              "TurnStop.",                             "",         Plain),
    ROW(FocusNear,             "FocusNear.",                            "",         Plain),
    ROW(FocusFar,              "FocusFar.",                             "",         Plain),

    // IP-card network queries and settings
    ROW(QueryLocalNet,         "<^LocalNet>",                           "",         Plain),
    ROW(QueryRemoteNet,        "<^RemoteNet>",                          "",         Plain),
    ROW(SetLocalIP,            "<#LocalSIPR%1.%2.%3.%4>",               "uuuu",     Plain),
    ROW(SetLocalGateway,       "<#LocalGAR%1.%2.%3.%4>",                "uuuu",     Plain),
    ROW(SetLocalSubnet,        "<#LocalSUBR%1.%2.%3.%4>",               "uuuu",     Plain),
    ROW(SetLocalHardwareMac,   "<#LocalSHAR%1.%2.%3.%4.%5.%6>",         "uuuuuu",   Plain),
    ROW(SetGroupIP,            "<#GroupIP%1.%2.%3.%4>",                 "uuuu",     Plain),
    ROW(SetGroupPort,          "<#GroupPort%1>",                        "s",        Plain),
    ROW(SetRemoteIP,           "<#RemoteSIPR%1.%2.%3.%4>",              "uuuu",     Plain),
    ROW(SetRemoteSubnet,       "<#RemoteSUBR%1.%2.%3.%4>",              "uuuu",     Plain),
    ROW(SetRemoteGateway,      "<#RemoteGAR%1.%2.%3.%4>",               "uuuu",     Plain),
    ROW(NetAuto,               "<#NetAuto>",                            "",         Plain),
    ROW(SelectOLVENORProtocol, "<#OLVENOR>",                            "",         Plain),
    ROW(SelectRTSPProtocol,    "<#RTSP>",                               "",         Plain),

    // Caption commands
    ROW(TitleOpen,             "<#TitleOpen%1>",                        "s",        Plain),
    ROW(TitleClose,            "<#TitleClose%1>",                       "s",        Plain),
    ROW(TitleBackOpen,         "<#TitleBackOpen%1>",                    "s",        Plain),
    ROW(TitleBackClose,        "<#TitleBackClose%1>",                   "s",        Plain),
    ROW(SetTitleBackColor,     "<#TitleBackColor%1,%2,%3,%4>",          "ssss",     Plain),
    ROW(SetTitleColor,         "<#TitleColor%1,%2,%3,%4>",              "ssss",     Plain),
    ROW(TitleLeft,             "<#TitleLeft%1>",                        "s",        Plain),
    ROW(TitleRight,            "<#TitleRight%1>",                       "s",        Plain),
    ROW(SetTitleSpeed,         "<#TitleSpeed%1,%2>",                    "ss",       Plain),
    ROW(SetTitlePosH,          "<#TitlePosH%1,%2>",                     "ss",       Plain),
    ROW(SetTitlePosV,          "<#TitlePosV%1,%2>",                     "ss",       Plain),
    ROW(QueryTitle,            "<^Title%1>",                            "s",        Plain),
    ROW(SetTitleRight,         "<#TitleRight%1,%2>",                    "ss",       Plain),
    ROW(TitleStatus,           "<#TitleStatus%1>",                      "s",        Plain),
    ROW(DownLoadTitle,         "<#DownLoadTitle%1>",                    "s",        Plain),
};

#undef ROW

// Walks the table and compares each row's id with its position, so a swapped, missing or
// duplicated row stops compilation instead of making a builder send another command's text.
constexpr bool rowsFollowTheirNames()
{
    // Counts the rows visited. After the loop it equals the table length.
    int index = 0;
    for (const CommandRow &row : kCommands) {
        // The post-increment compares the row with its own position before advancing. For example,
        // the third row must carry an id whose value is 2.
        if (int(row.id) != index++)
            return false;
    }
    // The loop alone would pass a table that ends early, for example one missing its last row.
    // Comparing the count with Cmd::Count also rejects a table that is too short or too long.
    return index == int(Cmd::Count);
}
static_assert(rowsFollowTheirNames(), "every command row must sit at the place of its name");

// The index is the signal-type code, so code 0 is "VGA" and code 3 is "CV". The number of entries
// sets the range that signalTypeName accepts.
const char *const kSignalTypeNames[] = {"VGA", "YUV", "YC", "CV"};

// One argument of a builder, as the builder's parameter types give it.
class CommandArg
{
public:
    // Records which constructor built the argument, which means which C++ type the builder passed.
    // format compares this with the row's kind letter, so an int passed to a 'u' row is refused
    // rather than reinterpreted.
    enum Source { Unsigned, Signed, Text, UnsignedList, IntList };

    // The constructors are implicit so that a builder's brace list turns each parameter into a
    // CommandArg. Overloads are chosen by static type: uint becomes Unsigned and int becomes
    // Signed. The result is the same whatever the value.
    CommandArg(uint value) : m_source(Unsigned), m_number(value) {}
    CommandArg(int value) : m_source(Signed), m_number(value) {}
    // Text and list arguments keep a pointer to the caller's object, not a copy. The object must
    // outlive the writeCommand call, which holds for builder parameters passed straight into the
    // brace list.
    CommandArg(const QString &text) : m_source(Text), m_text(&text) {}
    CommandArg(const QList<uint> &list) : m_source(UnsignedList), m_uintList(&list) {}
    CommandArg(const QList<int> &list) : m_source(IntList), m_intList(&list) {}

    // Writes the argument as the row's kind letter asks; false when the
    // argument does not suit the kind or cannot form a command.
    bool format(char kind, QString *out) const
    {
        // Each case first checks the source against the kind letter. A mismatch returns false, and
        // formatCommand then refuses the whole command.
        switch (kind) {
        case 'u':
            // Only an argument built from uint suits 'u'. Because m_number held a uint, the
            // quint32 cast gives back the same value, written in decimal.
            if (m_source != Unsigned)
                return false;
            *out = QString::number(quint32(m_number));
            return true;
        case 's':
            // Only an int argument suits 's'. The qint32 cast restores the int, so -10 is written
            // as "-10".
            if (m_source != Signed)
                return false;
            *out = QString::number(qint32(m_number));
            return true;
        // For example, 10 gives "a", then "A" after toUpper, then "0A" after padding. 255 gives
        // "FF", 300 gives "12C", and -1 is cast to 4294967295, giving "FFFFFFFF".
        case 'x':
            // An octet above 255 (or below 0) gets the digits it needs, as
            // "%02X" would write it.
            if (m_source != Signed)
                return false;
            *out = QString::number(quint32(m_number), 16).toUpper().rightJustified(2, QLatin1Char('0'));
            return true;
        case 'g':
            // The code must come from an int. An unknown code still counts as formatted:
            // signalTypeName returns an empty string, so SetInSignalType(4, 7) forms "$4In!".
            if (m_source != Signed)
                return false;
            *out = CProtocolCodec::signalTypeName(int(m_number));
            return true;
        case 't':
            // The text is inserted as it is, with no check of its characters. writeCommand later
            // turns any character outside Latin-1 into "?".
            if (m_source != Text)
                return false;
            *out = *m_text;
            return true;
        case 'l':
            // A list is accepted from either list source. formatList checks which list is present
            // and that it is not empty.
            return formatList(out);
        default:
            // A kind letter other than u, s, x, g, t and l makes every call of that row fail,
            // because this branch refuses whatever argument arrives.
            return false;
        }
    }

private:
    // Joins the list's numbers with commas and no spaces, in list order, keeping duplicates. For
    // example, {1, 2, 5} gives "1,2,5".
    bool formatList(QString *out) const
    {
        QStringList numbers;
        // Only the pointer that matches m_source was set by the constructor. The others stay null,
        // so the source must be checked before any pointer is used.
        if (m_source == UnsignedList) {
            for (uint output : *m_uintList)
                numbers << QString::number(output);
        } else if (m_source == IntList) {
            // The device numbers outputs unsigned; an int list is written as such.
            for (int output : *m_intList)
                numbers << QString::number(quint32(output));
        } else {
            // A number or text argument given for an 'l' kind is refused here.
            return false;
        }
        // A switch command names at least one output.
        if (numbers.isEmpty())
            return false;
        *out = numbers.join(QLatin1Char(','));
        // The comma separator matches what the switch patterns expect between outputs, for example
        // "3V1,2,5.".
        return true;
    }

    // Decides which of the following fields holds the value. Only that field is read.
    Source m_source;
    // A qint64 holds every uint and every int without loss. The 'u', 's', 'x' and 'g' cases then
    // cast it back to the width they write.
    qint64 m_number = 0;
    const QString *m_text = nullptr;
    const QList<uint> *m_uintList = nullptr;
    const QList<int> *m_intList = nullptr;
};

// Forms a row's text from its pattern and the builder's arguments.
bool formatCommand(const CommandRow &row, std::initializer_list<CommandArg> args, QString *text)
{
    // The argument count comes from the kinds string, not the pattern. A pattern placeholder whose
    // number is above this count is copied literally rather than filled.
    const int count = int(qstrlen(row.kinds));
    // A builder passing the wrong number of arguments is reported with the row's name, and the
    // command is refused before anything is formatted.
    if (count != int(args.size())) {
        qWarning("CProtocolCodec: %s takes %d arguments, got %d", row.name, count, int(args.size()));
        return false;
    }
    // All arguments are formatted before *text is touched, so a refused argument leaves the
    // caller's text as it was.
    QStringList parts;
    int index = 0;
    for (const CommandArg &arg : args) {
        QString part;
        // index is always less than count here, because the argument and kind counts were found
        // equal above.
        if (!arg.format(row.kinds[index], &part)) {
            // The warning gives the argument's 1-based position, so the second argument of a row
            // is reported as 2.
            qWarning("CProtocolCodec: %s refused: argument %d does not suit it "
                     "(another type, or an output list without outputs)",
                     row.name, index + 1);
            return false;
        }
        parts << part;
        ++index;
    }

    // One pass over the pattern, so a "%" inside a text argument stays as it is.
    text->clear();
    // The pattern is scanned once, and inserted parts are never rescanned. RawCommand with text
    // "50%1" therefore forms "50%1", not a nested substitution.
    for (const char *p = row.pattern; *p; ++p) {
        // p[1] is read only after p[0] is '%', and the pattern's terminating zero fails the digit
        // test, so a trailing "%" is copied and the loop ends normally. For example, in "$%1->%2!"
        // with parts "2" and "R", this gives "$2->R!".
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && p[1] - '1' < count) {
            *text += parts.at(p[1] - '1');
            // Skips the digit just consumed, so the loop's own ++p moves to the character after
            // the placeholder.
            ++p;
        } else {
            *text += QLatin1Char(*p);
        }
    }
    // On success *text holds the whole command. Its byte length is checked later, in writeCommand.
    return true;
}

// Formats one row into the caller's zeroed command buffer, echoes the text
// and returns the number of bytes to send. A command is refused whole (0,
// nothing written, no echo) when there is no buffer or when the command and
// the zero byte after it do not fit: callers also read the buffer as a
// zero-terminated text, and a command cut short would be another command.
int writeCommand(char *buf, Cmd id, std::initializer_list<CommandArg> args)
{
    // Indexing by the enumerator's value is correct only because the static_assert proved that
    // each row sits at its enumerator's position.
    const CommandRow &row = kCommands[int(id)];
    // Both emission paths below go through this one notifier: the direct send, and the monitor
    // echo for each command not marked NoEcho.
    CCodecNotifier *notifier = CCodecNotifier::instance();

    // Only a SendsItself row may come without a buffer. Every other row with a null buf is refused
    // with 0 before any formatting.
    if (!buf && !(row.options & SendsItself)) {
        qWarning("CProtocolCodec: %s refused: no command buffer", row.name);
        return 0;
    }
    QString text;
    // formatCommand has already printed the reason, so a refusal for wrong argument count, wrong
    // type or an empty output list returns 0 with nothing written and no echo.
    if (!formatCommand(row, args, &text))
        return 0;

    // This path never touches buf and has no size limit. It asks for the text to be sent, echoes
    // it to the monitor, and returns the character count of the QString.
    if (row.options & SendsItself) {
        emit notifier->si_sendStringRequested(text);
        emit notifier->si_setMonitorSendCommand(text);
        return text.size();
    }

    // One byte per character; a character outside Latin-1 becomes "?".
    const QByteArray bytes = text.toLatin1();
    // The ">=" keeps one byte free after the text. With a buffer of N bytes, a text of N-1 bytes
    // fits with its zero byte, while a text of N bytes is refused whole and returns 0.
    if (bytes.size() >= CProtocolCodec::kCommandBufferSize) {
        qWarning("CProtocolCodec: %s refused: %d bytes and the closing zero byte do not fit "
                 "the %d-byte command buffer",
                 row.name, int(bytes.size()), CProtocolCodec::kCommandBufferSize);
        return 0;
    }
    // No terminating zero is copied. For rows without CountsZeroByte, the byte after the text is
    // zero only because the caller handed in a zeroed buffer.
    std::memcpy(buf, bytes.constData(), size_t(bytes.size()));
    int length = bytes.size();
    // The length is one less than the buffer size at most, so the index used for the stored zero
    // is still inside the buffer.
    if (row.options & CountsZeroByte)
        buf[length++] = '\0';

    // The echo shows the QString text, so a character that became "?" in the buffer still appears
    // unchanged on the monitor.
    if (!(row.options & NoEcho))
        emit notifier->si_setMonitorSendCommand(text);
    // The result is the byte count to send: the text length, plus one for CountsZeroByte rows. 0
    // means refused, and it also results from a RawCommand whose text is empty.
    return length;
}

} // namespace cprotocolcodec_commands
} // namespace

// ----------------------------------------------------------------------
// Device query and maintenance commands
// ----------------------------------------------------------------------

int CProtocolCodec::buildQueryType(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryType, {});
}

int CProtocolCodec::buildQueryVersion(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryVersion, {});
}

int CProtocolCodec::buildBellOff(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::BellOff, {});
}

int CProtocolCodec::buildBellOn(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::BellOn, {});
}

int CProtocolCodec::buildMessageOff(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::MessageOff, {});
}

int CProtocolCodec::buildMessageOn(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::MessageOn, {});
}

int CProtocolCodec::buildLock(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::Lock, {});
}

int CProtocolCodec::buildUnlock(char *buf)
{
    // One of the three rows whose zero byte is counted, so this returns 10 for the 9-byte
    // "/%Unlock;".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::Unlock, {});
}

int CProtocolCodec::buildScanPortResolution(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ScanPortResolution, {});
}

int CProtocolCodec::buildScanPortType(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ScanPortType, {});
}

int CProtocolCodec::buildAllTemperatureIn(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AllTemperatureIn, {});
}

int CProtocolCodec::buildAllTemperatureOut(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AllTemperatureOut, {});
}

int CProtocolCodec::buildDefault(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::Default, {});
}

int CProtocolCodec::buildAllDefaultIn(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AllDefaultIn, {});
}

int CProtocolCodec::buildAllDefaultOut(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AllDefaultOut, {});
}

int CProtocolCodec::buildUpdateEnd(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::UpdateEnd, {});
}

int CProtocolCodec::buildDemo(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::Demo, {});
}

int CProtocolCodec::buildAllHash(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AllHash, {});
}

int CProtocolCodec::buildAllAnalyseOut(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AllAnalyseOut, {});
}

int CProtocolCodec::buildAllAnalyseIn(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AllAnalyseIn, {});
}

int CProtocolCodec::buildCloseAllOutputs(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::CloseAllOutputs, {});
}

int CProtocolCodec::buildDownLoadCode(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::DownLoadCode, {});
}

int CProtocolCodec::buildEnd(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::End, {});
}

int CProtocolCodec::buildReadInResolution(char *buf, uint input)
{
    // For input 5, this writes "$5ReadInResolution!" and returns 19. The input is written in
    // decimal with no upper limit.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ReadInResolution, {input});
}

int CProtocolCodec::buildReadOutResolution(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ReadOutResolution, {output});
}

int CProtocolCodec::buildReadInType(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ReadInType, {input});
}

int CProtocolCodec::buildReadOutType(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ReadOutType, {output});
}

int CProtocolCodec::buildTemperatureIn(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TemperatureIn, {input});
}

int CProtocolCodec::buildTemperatureOut(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TemperatureOut, {output});
}

int CProtocolCodec::buildDefaultIn(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::DefaultIn, {input});
}

int CProtocolCodec::buildDefaultOut(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::DefaultOut, {output});
}

int CProtocolCodec::buildControlIn(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ControlIn, {input});
}

int CProtocolCodec::buildControlOut(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ControlOut, {output});
}

int CProtocolCodec::buildAudioA(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AudioA, {input});
}

int CProtocolCodec::buildAudioD(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AudioD, {input});
}

int CProtocolCodec::buildAudioAOut(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AudioAOut, {output});
}

int CProtocolCodec::buildAudioDOut(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AudioDOut, {output});
}

int CProtocolCodec::buildAnalyseIn(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AnalyseIn, {input});
}

int CProtocolCodec::buildAnalyseOut(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AnalyseOut, {output});
}

int CProtocolCodec::buildEDIDTo(char *buf, uint source, uint destination)
{
    // For source 2 and destination 5, this forms "$2EDIDTo5.". Both numbers must be uint, as the
    // row's "uu" requires.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::EDIDTo, {source, destination});
}

int CProtocolCodec::buildUpdateEDID(char *buf, uint number)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::UpdateEDID, {number});
}

int CProtocolCodec::buildVedioSetIn(char *buf, uint v1, uint v2, uint v3, uint v4, uint v5, uint v6,
                                    uint v7, uint v8)
{
    // The eight values are written in decimal, separated by commas, between "<#VedioSetIn" and
    // ">", in the order the parameters are given.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::VedioSetIn, {v1, v2, v3, v4, v5, v6, v7, v8});
}

int CProtocolCodec::buildVedioGetIn(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::VedioGetIn, {input});
}

int CProtocolCodec::buildVedioSetOut(char *buf, uint v1, uint v2, uint v3, uint v4, uint v5,
                                     uint v6, uint v7, uint v8)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::VedioSetOut, {v1, v2, v3, v4, v5, v6, v7, v8});
}

int CProtocolCodec::buildVedioGetOut(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::VedioGetOut, {output});
}

int CProtocolCodec::buildFanTemp(char *buf, uint number)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::FanTemp, {number});
}

int CProtocolCodec::buildSwitchToAll(char *buf, uint input)
{
    // For input 4, this forms "4All.". The input number comes first and has no prefix.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchToAll, {input});
}

int CProtocolCodec::buildCloseOutput(char *buf, uint output)
{
    // For output 3, this forms "3$.".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::CloseOutput, {output});
}

int CProtocolCodec::buildDownLoadIn(char *buf, uint card)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::DownLoadIn, {card});
}

int CProtocolCodec::buildDownLoadOut(char *buf, uint card)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::DownLoadOut, {card});
}

int CProtocolCodec::buildDownLoadFPGAIn(char *buf, uint card)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::DownLoadFPGAIn, {card});
}

int CProtocolCodec::buildDownLoadFPGAOut(char *buf, uint card)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::DownLoadFPGAOut, {card});
}

// ----------------------------------------------------------------------
// Network commands of the control card and the preview card
// ----------------------------------------------------------------------

int CProtocolCodec::buildQueryNetPort(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryNetPort, {});
}

int CProtocolCodec::buildQueryNetIP(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryNetIP, {});
}

int CProtocolCodec::buildQueryNetSubnet(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryNetSubnet, {});
}

int CProtocolCodec::buildQueryNetGateway(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryNetGateway, {});
}

int CProtocolCodec::buildQueryNetHardwareMac(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryNetHardwareMac, {});
}

int CProtocolCodec::buildSetNetPort(char *buf, uint port)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetNetPort, {port});
}

int CProtocolCodec::buildSetNetIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4)
{
    // Each of the four values is written in decimal and joined with dots. No range is checked, so
    // 300 is written as "300".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetNetIP, {ip1, ip2, ip3, ip4});
}

int CProtocolCodec::buildSetNetSubnet(char *buf, uint m1, uint m2, uint m3, uint m4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetNetSubnet, {m1, m2, m3, m4});
}

int CProtocolCodec::buildSetNetGateway(char *buf, uint g1, uint g2, uint g3, uint g4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetNetGateway, {g1, g2, g3, g4});
}

int CProtocolCodec::buildSetNetHardwareMac(uint mac1, uint mac2, uint mac3, uint mac4, uint mac5,
                                           uint mac6)
{
    // Passes no buffer, because its row sends itself through the notifier. The return value is the
    // character count of the formed text, for example 18 for the values 1 to 6, and nothing is
    // stored anywhere.
    return cprotocolcodec_commands::writeCommand(nullptr, cprotocolcodec_commands::Cmd::SetNetHardwareMac, {mac1, mac2, mac3, mac4, mac5, mac6});
}

int CProtocolCodec::buildNetDefault(char *buf)
{
    // Returns 14: the 13 bytes of "<#NETDEFAULT>" plus the counted zero byte.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::NetDefault, {});
}

int CProtocolCodec::buildQueryHSNetPort(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryHSNetPort, {});
}

int CProtocolCodec::buildQueryHSNetIP(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryHSNetIP, {});
}

int CProtocolCodec::buildQueryHSNetSubnet(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryHSNetSubnet, {});
}

int CProtocolCodec::buildQueryHSNetGateway(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryHSNetGateway, {});
}

int CProtocolCodec::buildQueryHSNetHardwareMac(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryHSNetHardwareMac, {});
}

int CProtocolCodec::buildSetHSNetPort(char *buf, uint port)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetHSNetPort, {port});
}

int CProtocolCodec::buildSetHSNetIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetHSNetIP, {ip1, ip2, ip3, ip4});
}

int CProtocolCodec::buildSetHSNetSubnet(char *buf, uint m1, uint m2, uint m3, uint m4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetHSNetSubnet, {m1, m2, m3, m4});
}

int CProtocolCodec::buildSetHSNetGateway(char *buf, uint g1, uint g2, uint g3, uint g4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetHSNetGateway, {g1, g2, g3, g4});
}

int CProtocolCodec::buildSetHSNetHardwareMac(char *buf, int mac1, int mac2, int mac3, int mac4,
                                             int mac5, int mac6)
{
    // The int parameters suit the row's 'x' kinds. For example, 10 is written as "0A", while
    // buildSetNetHardwareMac would write the same value as "10".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetHSNetHardwareMac, {mac1, mac2, mac3, mac4, mac5, mac6});
}

int CProtocolCodec::buildHSNetDefault(char *buf)
{
    // Returns 16: the 15 bytes of "<#HSNETDEFAULT>" plus the counted zero byte.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::HSNetDefault, {});
}

// ----------------------------------------------------------------------
// Switching, preset, resolution and signal-type commands
// ----------------------------------------------------------------------

int CProtocolCodec::buildSwitchV(char *buf, uint input, const QList<uint> &outputs)
{
    // For input 3 and outputs {1, 2, 5}, this forms "3V1,2,5.". An empty output list is refused
    // and returns 0.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchV, {input, outputs});
}

int CProtocolCodec::buildSwitchR(char *buf, uint input, const QList<uint> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchR, {input, outputs});
}

int CProtocolCodec::buildSwitchS(char *buf, uint input, const QList<uint> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchS, {input, outputs});
}

int CProtocolCodec::buildSwitchQ(char *buf, uint input, const QList<uint> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchQ, {input, outputs});
}

int CProtocolCodec::buildSwitchF(char *buf, uint input, const QList<uint> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchF, {input, outputs});
}

int CProtocolCodec::buildSwitchT(char *buf, uint input, const QList<uint> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchT, {input, outputs});
}

int CProtocolCodec::buildSwitchV(char *buf, uint input, const QList<int> &outputs)
{
    // This overload accepts the outputs as int and writes each one unsigned. The same call with
    // {1, 2} forms the same text as the uint overload.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchV, {input, outputs});
}

int CProtocolCodec::buildSwitchR(char *buf, uint input, const QList<int> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchR, {input, outputs});
}

int CProtocolCodec::buildSwitchS(char *buf, uint input, const QList<int> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchS, {input, outputs});
}

int CProtocolCodec::buildSwitchQ(char *buf, uint input, const QList<int> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchQ, {input, outputs});
}

int CProtocolCodec::buildSwitchF(char *buf, uint input, const QList<int> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchF, {input, outputs});
}

int CProtocolCodec::buildSwitchT(char *buf, uint input, const QList<int> &outputs)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchT, {input, outputs});
}

int CProtocolCodec::buildSwitchSingle(char *buf, uint input, uint output)
{
    // For input 3 and output 5, this forms "3V5.", the same bytes as SwitchV with the list {5}.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SwitchSingle, {input, output});
}

int CProtocolCodec::buildStatusPort(char *buf, uint port)
{
    // For port 2, this forms "Status2."; buildStatus sends "Status." with no number.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::StatusPort, {port});
}

int CProtocolCodec::buildStatus(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::Status, {});
}

int CProtocolCodec::buildSave(char *buf, uint preset)
{
    // For preset 2, this forms "Save2.", the same text buildSaveMatrixPlan(buf, 2) forms from a
    // signed value.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::Save, {preset});
}

int CProtocolCodec::buildRecall(char *buf, uint preset)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::Recall, {preset});
}

int CProtocolCodec::buildClear(char *buf, uint preset)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::Clear, {preset});
}

int CProtocolCodec::buildSetOutResolution(char *buf, uint output, const QString &resolution)
{
    // The resolution text is inserted between "$2->" and "!" as it stands. Characters outside
    // Latin-1 reach the buffer as "?".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetOutResolution, {output, resolution});
}

int CProtocolCodec::buildSetAllOutResolution(char *buf, const QString &resolution)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetAllOutResolution, {resolution});
}

int CProtocolCodec::buildSetInResolution(char *buf, uint input, const QString &resolution)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetInResolution, {input, resolution});
}

int CProtocolCodec::buildSetInSignalType(char *buf, uint input, int signalType)
{
    // For input 4 and code 2, this forms "$4YCIn!". With code 7, signalTypeName returns an empty
    // name, so the text is "$4In!".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetInSignalType, {input, signalType});
}

int CProtocolCodec::buildSetOutSignalType(char *buf, uint output, int signalType)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetOutSignalType, {output, signalType});
}

QString CProtocolCodec::signalTypeName(int signalType)
{
    // The bound is the number of names in kSignalTypeNames, currently four. Any negative code, or
    // any code from four upward, gives an empty QString instead of reading past the table.
    if (signalType < 0 || signalType >= int(sizeof cprotocolcodec_commands::kSignalTypeNames / sizeof cprotocolcodec_commands::kSignalTypeNames[0]))
        return QString();
    // The names are ASCII, so the Latin-1 conversion keeps them unchanged.
    return QString::fromLatin1(cprotocolcodec_commands::kSignalTypeNames[signalType]);
}

// ----------------------------------------------------------------------
// Wall and window commands, wall queries, heartbeat and raw text
// ----------------------------------------------------------------------

int CProtocolCodec::buildSetScreenMap(char *buf, uint wall, uint screen, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetScreenMap, {wall, screen, output});
}

int CProtocolCodec::buildSetChildScreenSize(char *buf, uint wall, uint width, uint height)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetChildScreenSize, {wall, width, height});
}

int CProtocolCodec::buildSetRowAndColumn(char *buf, uint wall, uint rows, uint columns)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetRowAndColumn, {wall, rows, columns});
}

int CProtocolCodec::buildJointDefault(char *buf)
{
    // Forms "$Default!", the same bytes buildDefault writes.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::JointDefault, {});
}

int CProtocolCodec::buildSetScreenMargin(char *buf, uint wall, uint margin)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetScreenMargin, {wall, margin});
}

int CProtocolCodec::buildOpenWindow(char *buf, uint wall, uint windowId, uint input, uint layer,
                                    int x, int y, uint width, uint height)
{
    // Wall 1, window 2, input 3, layer 0, position (-10, 20) and size 640 x 480 form
    // "<#OPEN1,2,3,0,-10,20,640,480>". Only x and y may be negative, because only they are int.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::OpenWindow, {wall, windowId, input, layer, x, y, width, height});
}

int CProtocolCodec::buildMoveWindow(char *buf, uint wall, uint windowId, int x, int y)
{
    // The position is signed, so moving window 2 of wall 1 to (-5, 0) forms "<#MOVE1,2,-5,0>".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::MoveWindow, {wall, windowId, x, y});
}

int CProtocolCodec::buildResizeWindow(char *buf, uint wall, uint windowId, int x, int y, uint width,
                                      uint height)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ResizeWindow, {wall, windowId, x, y, width, height});
}

int CProtocolCodec::buildSetWindowLayer(char *buf, uint wall, uint windowId, uint layer)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetWindowLayer, {wall, windowId, layer});
}

int CProtocolCodec::buildCloseWindow(char *buf, uint wall, uint windowId)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::CloseWindow, {wall, windowId});
}

int CProtocolCodec::buildQueryScreenMap(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryScreenMap, {});
}

int CProtocolCodec::buildQueryChildScreenSize(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryChildScreenSize, {});
}

int CProtocolCodec::buildQueryRowAndColumn(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryRowAndColumn, {});
}

int CProtocolCodec::buildQueryJoint(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryJoint, {});
}

int CProtocolCodec::buildQueryJointOf(char *buf, uint wall)
{
    // For wall 2, this forms "<^JOINT2>", while buildQueryJoint asks with no number.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryJointOf, {wall});
}

int CProtocolCodec::buildQueryScreenMargin(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryScreenMargin, {});
}

int CProtocolCodec::buildQueryHSResolution(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryHSResolution, {});
}

int CProtocolCodec::buildHeartBeat(char *buf)
{
    // The row is marked NoEcho, so periodic heartbeats fill the buffer and are counted, but they
    // do not appear in the command monitor.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::HeartBeat, {});
}

int CProtocolCodec::buildRawCommand(char *buf, const QString &text)
{
    // The whole text is the command. It gets no prefix or terminator, and a "%" inside it is kept.
    // Empty text returns 0, the same value a refusal gives.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::RawCommand, {text});
}

// ----------------------------------------------------------------------
// Picture adjustment and card queries
// ----------------------------------------------------------------------

int CProtocolCodec::buildSetVGAIn(char *buf, uint input)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetVGAIn, {input});
}

int CProtocolCodec::buildSetVGAOut(char *buf, uint output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetVGAOut, {output});
}

int CProtocolCodec::buildSetBright(char *buf, uint level)
{
    // For level 50, this forms "Bright50."; the level is not range-checked.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetBright, {level});
}

int CProtocolCodec::buildSetContrast(char *buf, uint level)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetContrast, {level});
}

int CProtocolCodec::buildSetSaturation(char *buf, uint level)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetSaturation, {level});
}

int CProtocolCodec::buildSetSharp(char *buf, uint level)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetSharp, {level});
}

int CProtocolCodec::buildSetRed(char *buf, uint level)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetRed, {level});
}

int CProtocolCodec::buildSetGreen(char *buf, uint level)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetGreen, {level});
}

int CProtocolCodec::buildSetBlue(char *buf, uint level)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetBlue, {level});
}

int CProtocolCodec::buildAutoConfig(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::AutoConfig, {});
}

int CProtocolCodec::buildHPosUp(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::HPosUp, {});
}

int CProtocolCodec::buildHPosDown(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::HPosDown, {});
}

int CProtocolCodec::buildVPosUp(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::VPosUp, {});
}

int CProtocolCodec::buildVPosDown(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::VPosDown, {});
}

int CProtocolCodec::buildPosReset(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::PosReset, {});
}

int CProtocolCodec::buildHSizeUp(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::HSizeUp, {});
}

int CProtocolCodec::buildHSizeDown(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::HSizeDown, {});
}

int CProtocolCodec::buildVSizeUp(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::VSizeUp, {});
}

int CProtocolCodec::buildVSizeDown(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::VSizeDown, {});
}

int CProtocolCodec::buildQueryCardType(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryCardType, {});
}

int CProtocolCodec::buildQueryProtocol(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryProtocol, {});
}

// ----------------------------------------------------------------------
// Overlay, stored-plan and IP-card selection commands
// ----------------------------------------------------------------------

int CProtocolCodec::buildSetColor(char *buf, int red, int green, int blue)
{
    // The colour parts are signed, so -1 is written as "-1" and 300 as "300"; no range is applied.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetColor, {red, green, blue});
}

int CProtocolCodec::buildSetCharPos(char *buf, int x, int y)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetCharPos, {x, y});
}

int CProtocolCodec::buildSetCharSize(char *buf, int width, int height)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetCharSize, {width, height});
}

int CProtocolCodec::buildCharOpenClose(char *buf, bool open)
{
    // The flag only chooses between two rows. true forms "CharOpen." and false forms "CharClose.".
    return cprotocolcodec_commands::writeCommand(buf, open ? cprotocolcodec_commands::Cmd::CharOpen : cprotocolcodec_commands::Cmd::CharClose, {});
}

int CProtocolCodec::buildSetCharInfo(char *buf, int input, const QString &text)
{
    // For input 1, this forms "<#CharInfo1," followed by the text and ">". The text is inserted
    // unchanged, so a "," or ">" inside it is sent as is.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetCharInfo, {input, text});
}

int CProtocolCodec::buildQueryColor(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryColor, {});
}

int CProtocolCodec::buildQueryCharPos(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryCharPos, {});
}

int CProtocolCodec::buildQueryCharSize(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryCharSize, {});
}

int CProtocolCodec::buildSaveJointPlan(char *buf, int wall, int plan)
{
    // For wall 1 and plan 3, this forms "SavePJ1,3.".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SaveJointPlan, {wall, plan});
}

int CProtocolCodec::buildRecallJointPlan(char *buf, int wall, int plan)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::RecallJointPlan, {wall, plan});
}

int CProtocolCodec::buildClearJointPlan(char *buf, int wall, int plan)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ClearJointPlan, {wall, plan});
}

int CProtocolCodec::buildCheckJointPlan(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::CheckJointPlan, {});
}

int CProtocolCodec::buildSaveMatrixPlan(char *buf, int plan)
{
    // Forms "Save" plus the signed plan number plus ".", the same bytes as buildSave for a
    // non-negative plan.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SaveMatrixPlan, {plan});
}

int CProtocolCodec::buildRecallMatrixPlan(char *buf, int plan)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::RecallMatrixPlan, {plan});
}

int CProtocolCodec::buildClearMatrixPlan(char *buf, int plan)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::ClearMatrixPlan, {plan});
}

int CProtocolCodec::buildSetIP(char *buf, int input)
{
    // For input 2, this forms "SetIP2."; a negative input is written with its "-".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetIP, {input});
}

int CProtocolCodec::buildSetIPOut(char *buf, int output)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetIPOut, {output});
}

// ----------------------------------------------------------------------
// Camera control and IP-card network commands
// ----------------------------------------------------------------------

int CProtocolCodec::buildTurnLeft(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TurnLeft, {});
}

int CProtocolCodec::buildTurnRight(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TurnRight, {});
}

int CProtocolCodec::buildTurnUp(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TurnUp, {});
}

int CProtocolCodec::buildTurnDown(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TurnDown, {});
}

int CProtocolCodec::buildTurnStop(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TurnStop, {});
}

int CProtocolCodec::buildFocusNear(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::FocusNear, {});
}

int CProtocolCodec::buildFocusFar(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::FocusFar, {});
}

int CProtocolCodec::buildQueryLocalNet(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryLocalNet, {});
}

int CProtocolCodec::buildQueryRemoteNet(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryRemoteNet, {});
}

int CProtocolCodec::buildSetLocalIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4)
{
    // Like the control-card setters, the four values are written in decimal and joined by dots
    // inside "<#LocalSIPR" and ">".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetLocalIP, {ip1, ip2, ip3, ip4});
}

int CProtocolCodec::buildSetLocalGateway(char *buf, uint g1, uint g2, uint g3, uint g4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetLocalGateway, {g1, g2, g3, g4});
}

int CProtocolCodec::buildSetLocalSubnet(char *buf, uint m1, uint m2, uint m3, uint m4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetLocalSubnet, {m1, m2, m3, m4});
}

int CProtocolCodec::buildSetLocalHardwareMac(char *buf, uint mac1, uint mac2, uint mac3, uint mac4,
                                             uint mac5, uint mac6)
{
    // These six values are written in decimal, unlike buildSetHSNetHardwareMac, which writes
    // two-digit hexadecimal.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetLocalHardwareMac, {mac1, mac2, mac3, mac4, mac5, mac6});
}

int CProtocolCodec::buildSetGroupIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetGroupIP, {ip1, ip2, ip3, ip4});
}

int CProtocolCodec::buildSetGroupPort(char *buf, int port)
{
    // The port is an int, written by the row's 's' kind. 8000 forms "<#GroupPort8000>", and a
    // negative value keeps its "-".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetGroupPort, {port});
}

int CProtocolCodec::buildSetRemoteIP(char *buf, uint ip1, uint ip2, uint ip3, uint ip4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetRemoteIP, {ip1, ip2, ip3, ip4});
}

int CProtocolCodec::buildSetRemoteSubnet(char *buf, uint m1, uint m2, uint m3, uint m4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetRemoteSubnet, {m1, m2, m3, m4});
}

int CProtocolCodec::buildSetRemoteGateway(char *buf, uint g1, uint g2, uint g3, uint g4)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetRemoteGateway, {g1, g2, g3, g4});
}

int CProtocolCodec::buildNetAuto(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::NetAuto, {});
}

int CProtocolCodec::buildSelectOLVENORProtocol(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SelectOLVENORProtocol, {});
}

int CProtocolCodec::buildSelectRTSPProtocol(char *buf)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SelectRTSPProtocol, {});
}

// ----------------------------------------------------------------------
// Caption commands (the first number is the wall)
// ----------------------------------------------------------------------

int CProtocolCodec::buildTitleOpen(char *buf, int wall)
{
    // For wall 2, this forms "<#TitleOpen2>". The caption reply parsers read the device's answer
    // to commands of this group.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TitleOpen, {wall});
}

int CProtocolCodec::buildTitleClose(char *buf, int wall)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TitleClose, {wall});
}

int CProtocolCodec::buildTitleBackOpen(char *buf, int wall)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TitleBackOpen, {wall});
}

int CProtocolCodec::buildTitleBackClose(char *buf, int wall)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TitleBackClose, {wall});
}

int CProtocolCodec::buildSetTitleBackColor(char *buf, int wall, int red, int green, int blue)
{
    // Wall 1 with colour (255, 0, 0) forms "<#TitleBackColor1,255,0,0>". Values are signed and not
    // clamped.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetTitleBackColor, {wall, red, green, blue});
}

int CProtocolCodec::buildSetTitleColor(char *buf, int wall, int red, int green, int blue)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetTitleColor, {wall, red, green, blue});
}

int CProtocolCodec::buildTitleLeft(char *buf, int wall)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TitleLeft, {wall});
}

int CProtocolCodec::buildTitleRight(char *buf, int wall)
{
    // For wall 1, this forms "<#TitleRight1>", which differs from buildSetTitleRight only by its
    // missing second number.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TitleRight, {wall});
}

int CProtocolCodec::buildSetTitleSpeed(char *buf, int wall, int speed)
{
    // For wall 1 and speed 3, this forms "<#TitleSpeed1,3>".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetTitleSpeed, {wall, speed});
}

int CProtocolCodec::buildSetTitlePosH(char *buf, int wall, int pos)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetTitlePosH, {wall, pos});
}

int CProtocolCodec::buildSetTitlePosV(char *buf, int wall, int pos)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetTitlePosV, {wall, pos});
}

int CProtocolCodec::buildQueryTitle(char *buf, int wall)
{
    // For wall 1, this forms "<^Title1>".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::QueryTitle, {wall});
}

int CProtocolCodec::buildSetTitleRight(char *buf, int wall, int columns)
{
    // For wall 1 and 4 columns, this forms "<#TitleRight1,4>".
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::SetTitleRight, {wall, columns});
}

int CProtocolCodec::buildTitleStatus(char *buf, int wall)
{
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::TitleStatus, {wall});
}

int CProtocolCodec::buildDownLoadTitle(char *buf, int wall)
{
    // For wall 1, this forms "<#DownLoadTitle1>" and, like the other caption rows, echoes it to
    // the monitor.
    return cprotocolcodec_commands::writeCommand(buf, cprotocolcodec_commands::Cmd::DownLoadTitle, {wall});
}
