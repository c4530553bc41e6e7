// The order of the reply-analysis pass: one row per reply, in the order in
// which the replies are tried. A reply is offered to row 1 first; the first
// row that matches consumes it and carries out its action, and the next reply
// starts again at row 1. Replies that no row names (version, bell, lock, EDID,
// firmware loader, "TS:" second form, ...) are dropped byte by byte.
//
// The parsers run on the analysis thread; the actions run on the GUI thread.
// A match is recorded with a copy of its row's values, and so is a
// corrective command that a parser raises, at its place; the analysis thread
// hands the recorded effects to the GUI thread in one queued call per batch
// (CThreadAnalysisData::deliverEffects), which carries them out in match
// order: signals of the codec notifier and of the thread reach their
// receivers there directly, and effects on registries, preview tiles,
// dialogs or the link run at once. What the program knows of the linked
// device (its card type, its splice card, that it answers) is written there
// too, in match order, and only by a reply of the link as it is now.

#include "link/cthreadanalysisdata_pass.h"

#include "link/cthreadanalysisdata.h"
#include "link/linkgeneration.h"
#include "protocol/ccodecnotifier.h"

#include <QtAlgorithms>
#include <QtDebug>

namespace {
namespace cthreadanalysisdata_pass {

using Values = ReplyRowValues;

struct PassRow
{
    int row;
    const char *reply;                                  // how the reply begins
    PARSERESULT (*parse)(ReplyPass &pass, Values &v);         // the parser with the row's variables
    void (*act)(ReplyActionTarget &target, const Values &v);   // what a match does
};

CCodecNotifier *notifier()
{
    return CCodecNotifier::instance();
}

void nothing(ReplyActionTarget &, const Values &) {}

// The pass hands the control card's network values on with flag false and
// the preview card's with flag true.
constexpr bool kControlCard = false;
constexpr bool kPreviewCard = true;

// Device families of the model replies.
constexpr int kFamilyZLK = 1;
constexpr int kFamilyQVR = 2;

// Stream protocols of the IP card.
constexpr int kProtocolOLVENOR = 0;
constexpr int kProtocolRTSP = 1;

using C = CProtocolCodec;

// clang-format off
constexpr PassRow kPassRows[] = {
    // A heartbeat answer of the link before tells nothing of the link now.
    {1, "<HeartBeat>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parseHeartBeatReply); },
     [](ReplyActionTarget &t, const Values &) {
         if (t.currentLink)
             emit t.thread.si_receiveHeartBeat();
     }},
    {2, "<ZLK",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseZLKModelReply, v.n[0]); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.applyModelReply(v.n[0], kFamilyZLK); }},
    {3, "<QVR",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseQVRModelReply, v.n[0]); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.applyModelReply(v.n[0], kFamilyQVR); }},
    // Switch echoes: a is the number before "->", b the one after it.
    {4, "V:",   // a, b
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseSwitchVReply, v.n[0], v.n[1]); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyOutInterface(v.n[0], v.n[1]); }},
    {5, "<Port /",   // port, direction, card type, MCU version, FPGA version, splice card
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parsePortReply, v.n[0], v.n[1], v.n[2], v.text, v.text2, v.flag);
     },
     [](ReplyActionTarget &t, const Values &v) {
         if (v.flag && t.currentLink)
             t.codec.applySpliceCardFound();
         t.codec.addScannedPort(v.n[0], v.n[1], v.n[2], v.text2, v.text);
     }},
    {6, "<Port/StartScanning>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parsePortStartScanningReply); },
     [](ReplyActionTarget &t, const Values &) { t.codec.beginPortScan(); }},
    {7, "<Port/StopScanning>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parsePortStopScanningReply); },
     [](ReplyActionTarget &t, const Values &) {
         t.codec.applyPortScanResult();
         emit notifier()->si_restartVideoPlay();
     }},
    {8, "<Resolution/",   // port, direction, code, text
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseResolutionReply, v.n[0], v.n[1], v.n[2], v.text);
     },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyInAndOutResolution(v.n[0], v.n[1], v.n[2], v.text);
     }},
    {9, "<Audio/",   // port, status; the status starts at 0 for every offer
     [](ReplyPass &p, Values &v) {
         v.n[1] = 0;
         return p.parse(&C::parseAudioStatusReply, v.n[0], v.n[1]);
     },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyAudioStatus(v.n[0], v.n[1]); }},
    {10, "<Temp/",   // first port, last port, direction, temperature
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseTemperatureReply, v.n[0], v.n[1], v.n[2], v.f);
     },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.updatePortTemperature(v.n[0], v.n[1], v.n[2], v.f);
     }},
    {11, "<OPEN",   // window list
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseOpenWindowReply, v.list); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifySliceStatus(v.list); }},
    {12, "<MAP",   // wall, index, output
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseScreenMapReply, v.n[0], v.n[1], v.n[2]);
     },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyOutputNumber(v.n[0], v.n[1], v.n[2]); }},
    {13, "<SIZE",   // wall, width, height
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseChildScreenSizeReply, v.n[0], v.n[1], v.n[2]);
     },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyChildScreenSize(uint(v.n[0]), uint(v.n[1]), uint(v.n[2]));
     }},
    {14, "<VIR",   // wall, rows, columns (the parser asks for a correction itself)
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseRowAndColumnReply, v.u[0], v.u[1], v.u[2]);
     },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyRowAndColumn(v.u[0], v.u[1], v.u[2]); }},
    {15, "<#Color",   // r, g, b
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseColorReply, v.n[0], v.n[1], v.n[2]);
     },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyInitRGB(v.n[0], v.n[1], v.n[2]); }},
    {16, "<#CharPos",   // x, y
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseCharPosReply, v.n[0], v.n[1]); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyInitPosition(v.n[0], v.n[1]); }},
    {17, "<#CharSize",   // width, height
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseCharSizeReply, v.n[0], v.n[1]); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyInitSize(v.n[0], v.n[1]); }},
    {18, "<^HSResolution_is_",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseHSResolutionReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifySpliceHSResolution(v.text); }},
    {19, "<MARGIN",   // wall, pixels (the parser asks for a correction itself)
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseScreenMarginReply, v.n[0], v.n[1]);
     },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyScreenMarginPix(v.n[0], v.n[1]); }},
    {20, "RS:",   // a, b
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseSwitchRSReply, v.n[0], v.n[1]); },
     [](ReplyActionTarget &t, const Values &v) {
         if (v.n[0] != 0)
             t.codec.notifyOutInterface(v.n[0], v.n[1]);
     }},
    {21, "TS:",   // a, b
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseSwitchTSReply, v.n[0], v.n[1]); },
     [](ReplyActionTarget &t, const Values &v) {
         if (v.n[0] != 0)
             t.codec.notifyOutInterface(v.n[1], v.n[0]);
     }},
    {22, "TR:",   // a, b
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseSwitchTRReply, v.n[0], v.n[1]); },
     [](ReplyActionTarget &t, const Values &v) {
         if (v.n[0] != 0)
             t.codec.notifyOutInterface(v.n[1], v.n[0]);
     }},
    {23, "T:",   // b, a
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseSwitchTReply, v.n[0], v.n[1]); },
     [](ReplyActionTarget &t, const Values &v) {
         if (v.n[0] != 0)
             t.codec.notifyOutInterface(v.n[0], v.n[1]);
     }},
    {24, "<Set Resolution Succeed!>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parseSetResolutionSucceedReply); },
     nothing},
    {25, "<Set Succeed!>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parseSetSucceedReply); },
     nothing},
    {26, "<Set IP Network Succeed!>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parseSetIPNetworkSucceedReply); },
     nothing},
    {27, "<SPORT:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseNetPortReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyDlgIPSettingPort(kControlCard, v.text); }},
    {28, "<SIPR:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseNetIPReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyDlgIPSettingNetIP(kControlCard, v.text); }},
    {29, "<SUBR:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseNetSubnetReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIPSettingNetSubnet(kControlCard, v.text);
     }},
    {30, "<GAR:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseNetGatewayReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIPSettingNetGateway(kControlCard, v.text);
     }},
    {31, "<SHAR:",   // MAC record, shown as its MAC text
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseNetHardwareMacReply, v.mac); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIPSettingNetHardwareMac(kControlCard, C::macText(v.mac));
     }},
    {32, "<HSPORT:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseHSNetPortReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyDlgIPSettingPort(kPreviewCard, v.text); }},
    {33, "<HSIPR:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseHSNetIPReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyDlgIPSettingNetIP(kPreviewCard, v.text); }},
    {34, "<HSUBR:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseHSNetSubnetReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIPSettingNetSubnet(kPreviewCard, v.text);
     }},
    {35, "<HGAR:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseHSNetGatewayReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIPSettingNetGateway(kPreviewCard, v.text);
     }},
    {36, "<HSHAR:",   // the parser's text unchanged
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseHSNetHardwareMacReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIPSettingNetHardwareMac(kPreviewCard, v.text);
     }},
    {37, "<CardTyep:",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseCardTypeReply, v.n[0]); },
     [](ReplyActionTarget &t, const Values &v) {
         if (t.currentLink)
             t.codec.applyLinkCardType(v.n[0]);
     }},
    {38, "<PJStatus",   // wall, plan list
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseJointPlanStatusReply, v.n[0], v.list);
     },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyPlanJointDevSaveStatus(v.n[0], v.list); }},
    {39, "<LocalSIPR",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseLocalIPReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyDlgIpCardSettingLocalIp(v.text); }},
    {40, "<LocalSUBR",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseLocalSubnetReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyDlgIpCardSettingLocalSubnet(v.text); }},
    {41, "<LocalGAR",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseLocalGatewayReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyDlgIpCardSettingLocalGateway(v.text); }},
    {42, "<LocalSHAR",   // MAC record, shown as its MAC text
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseLocalHardwareMacReply, v.mac); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIpCardSettingLocalHardwareMac(C::macText(v.mac));
     }},
    {43, "<RemoteSIPR",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseRemoteIPReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) { t.codec.notifyDlgIpCardSettingLongDistanceNetIP(v.text); }},
    {44, "<RemoteSUBR",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseRemoteSubnetReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIpCardSettingLongDistanceNetSubnet(v.text);
     }},
    {45, "<RemoteGAR",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseRemoteGatewayReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIpCardSettingLongDistanceNetGateway(v.text);
     }},
    {46, "GroupIP",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseGroupIPReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIpCardSettingLongDistanceNetGroupIP(v.text);
     }},
    {47, "GroupPort",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseGroupPortReply, v.text); },
     [](ReplyActionTarget &t, const Values &v) {
         t.codec.notifyDlgIpCardSettingLongDistanceNetGroupPort(v.text);
     }},
    {48, "<^NetAuto>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parseNetAutoReply); },
     [](ReplyActionTarget &t, const Values &) { t.codec.notifyDlgIpCardSettingLongDistanceAutoSearch(); }},
    {49, "<^OLVENOR>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parseOLVENORProtocolReply); },
     [](ReplyActionTarget &t, const Values &) {
         t.codec.notifyDlgIpCardSettingLongDistanceProtocol(kProtocolOLVENOR);
     }},
    {50, "<^RTSP>",
     [](ReplyPass &p, Values &) { return p.parse(&C::parseRTSPProtocolReply); },
     [](ReplyActionTarget &t, const Values &) {
         t.codec.notifyDlgIpCardSettingLongDistanceProtocol(kProtocolRTSP);
     }},
    // Caption replies: signals of the caption dialog.
    {51, "<^TitleOpen",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitleOpenReply, v.flag); },
     [](ReplyActionTarget &, const Values &) { emit notifier()->si_updateTitileOpen(); }},
    {52, "<^TitleClose",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitleCloseReply, v.flag); },
     [](ReplyActionTarget &, const Values &) { emit notifier()->si_updateTitileClose(); }},
    {53, "<^TitleBackOpen",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitleBackOpenReply, v.flag); },
     [](ReplyActionTarget &, const Values &) { emit notifier()->si_updateTitileBackOpen(); }},
    {54, "<^TitleBackClose",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitleBackCloseReply, v.flag); },
     [](ReplyActionTarget &, const Values &) { emit notifier()->si_updateTitileBackClose(); }},
    {55, "<^TitleBackColor",   // red, green, blue
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseTitleBackColorReply, v.n[0], v.n[1], v.n[2]);
     },
     [](ReplyActionTarget &, const Values &v) {
         emit notifier()->si_updateTitileBackColor(v.n[0], v.n[1], v.n[2]);
     }},
    {56, "<^TitleLeft",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitleLeftReply, v.flag); },
     [](ReplyActionTarget &, const Values &) { emit notifier()->si_updateTitileLeft(); }},
    {57, "<^TitleSpeed",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitleSpeedReply, v.n[0]); },
     [](ReplyActionTarget &, const Values &v) { emit notifier()->si_updateTitileSpeed(v.n[0]); }},
    {58, "<^TitleRight",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitleRightReply, v.flag); },
     [](ReplyActionTarget &, const Values &) { emit notifier()->si_updateTitileRight(); }},
    {59, "<^TitlePosH",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitlePosHReply, v.n[0]); },
     [](ReplyActionTarget &, const Values &v) { emit notifier()->si_updateTitilePosH(v.n[0]); }},
    {60, "<^TitlePosV",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitlePosVReply, v.n[0]); },
     [](ReplyActionTarget &, const Values &v) { emit notifier()->si_updateTitilePosV(v.n[0]); }},
    {61, "<^TitleWide",
     [](ReplyPass &p, Values &v) { return p.parse(&C::parseTitleWideReply, v.n[0]); },
     [](ReplyActionTarget &, const Values &v) { emit notifier()->si_updateTitileWide(v.n[0]); }},
    {62, "<^TitleColor",   // red, green, blue
     [](ReplyPass &p, Values &v) {
         return p.parse(&C::parseTitleColorReply, v.n[0], v.n[1], v.n[2]);
     },
     [](ReplyActionTarget &, const Values &v) {
         emit notifier()->si_updateTitileColor(v.n[0], v.n[1], v.n[2]);
     }},
};
// clang-format on

constexpr bool rowsNumberedInOrder()
{
    int expected = 1;
    for (const PassRow &row : kPassRows) {
        if (row.row != expected++)
            return false;
    }
    return expected == ReplyPass::kRowCount + 1;
}
static_assert(rowsNumberedInOrder(), "rows 1 to kRowCount, each once, in order");

// The rows whose reply begins with a given byte, and those whose reply has a
// given byte second, one bit per row (bit 0 for row 1). Every parser compares
// its reply's first bytes before anything else and answers a mismatch, with
// nothing written and the read index where it was, at the first of them that
// differs; a row whose reply cannot begin with the bytes at the read index is
// therefore not asked. The order of the rows that are asked stays that of
// kPassRows.
using RowSet = quint64;
static_assert(ReplyPass::kRowCount <= 64, "one bit per row");

constexpr RowSet rowBit(int row)
{
    return RowSet(1) << (row - 1);
}

constexpr std::array<RowSet, 256> rowsByByte(int at)
{
    std::array<RowSet, 256> rows = {};
    for (const PassRow &row : kPassRows)
        rows[static_cast<unsigned char>(row.reply[at])] |= rowBit(row.row);
    return rows;
}

constexpr bool repliesHaveTwoBytes()
{
    for (const PassRow &row : kPassRows) {
        if (row.reply[0] == '\0' || row.reply[1] == '\0')
            return false;
    }
    return true;
}
static_assert(repliesHaveTwoBytes(), "every reply begins with two known bytes");

constexpr std::array<RowSet, 256> kRowsByFirstByte = rowsByByte(0);
constexpr std::array<RowSet, 256> kRowsBySecondByte = rowsByByte(1);
constexpr RowSet kAllRows = ~RowSet(0);

} // namespace cthreadanalysisdata_pass
} // namespace

ReplyPass::ReplyPass(CThreadAnalysisData &thread, const unsigned char *ring, quint32 &readIndex,
                     const quint32 &writeIndex)
    : thread(thread)
    , ring(ring)
    , readIndex(readIndex)
    , writeIndex(writeIndex)
{
    m_effects.reserve(CThreadAnalysisData::kMaxEffectsPerBatch);
}

ReplyEffects ReplyPass::takeEffects()
{
    ReplyEffects effects;
    effects.reserve(CThreadAnalysisData::kMaxEffectsPerBatch);
    effects.swap(m_effects);
    return effects;
}

void ReplyPass::collect(std::function<void()> call)
{
    m_effects.push_back(ReplyEffect{0, {}, std::move(call), m_link});
}

void ReplyPass::carryOut(CThreadAnalysisData &thread, const ReplyEffects &effects)
{
    CProtocolCodec codec;
    ReplyActionTarget target{thread, codec};
    for (const ReplyEffect &effect : effects) {
        if (effect.row == 0) {
            effect.raised();
            continue;
        }
        // Asked anew for each effect: an earlier one may have let the event
        // loop run a disconnect.
        target.currentLink = effect.link == LinkGeneration::current();
        cthreadanalysisdata_pass::kPassRows[effect.row - 1].act(target, effect.values);
    }
}

cthreadanalysisdata_pass::RowSet ReplyPass::rowsForReadIndex() const
{
    // With nothing unread (a row's resynchronisation may have consumed
    // everything) every row is asked, and the first answers incomplete.
    if (readIndex == writeIndex)
        return cthreadanalysisdata_pass::kAllRows;
    const cthreadanalysisdata_pass::RowSet rows = cthreadanalysisdata_pass::kRowsByFirstByte[ring[readIndex % kRingSize]];
    // Until the second byte has arrived, the rows that it would rule out
    // answer incomplete.
    const quint32 second = (readIndex + 1) % kRingSize;
    if (second == writeIndex)
        return rows;
    return rows & cthreadanalysisdata_pass::kRowsBySecondByte[ring[second]];
}

PARSERESULT ReplyPass::offer(quint32 link)
{
    m_link = link;
    cthreadanalysisdata_pass::RowSet candidates = rowsForReadIndex();
    while (candidates != 0) {
        // The first row still to be asked, in table order.
        const int index = int(qCountTrailingZeroBits(candidates));
        const cthreadanalysisdata_pass::RowSet later = ~((cthreadanalysisdata_pass::RowSet(2) << index) - 1);
        candidates &= later;
        const cthreadanalysisdata_pass::PassRow &row = cthreadanalysisdata_pass::kPassRows[index];
        cthreadanalysisdata_pass::Values &values = m_values[size_t(row.row)];
        const quint32 offeredAt = readIndex;
        const PARSERESULT result = row.parse(*this, values);
        switch (result) {
        case PARSE_MATCHED:
            m_effects.push_back(ReplyEffect{row.row, values, {}, link});
            return PARSE_MATCHED;
        case PARSE_INCOMPLETE:
            // A parser may wait for more bytes only below the bound; past it
            // the reply can never be decided, and waiting would stall every
            // later reply.
            if (RingView(ring, readIndex, writeIndex).available() < kMaxUndecidedReplyBytes)
                return PARSE_INCOMPLETE;
            qWarning("-- reply analysis: row %d (%s) undecided past the bound --", row.row,
                     row.reply);
            break;
        case PARSE_MISMATCH:
            // A broken reply that its row has skipped (onto the '<' of the
            // reply that cut it short or the line break that ended it, or
            // past its bytes): matching goes on at the moved read index, its
            // first byte kept, and the next reply is offered to row 1.
            if (readIndex != offeredAt)
                return PARSE_MISMATCH;
            break;
        }
    }
    return PARSE_MISMATCH;
}
