// The reply parsers of the identity, acknowledgement, network value,
// heartbeat and scan-frame, card type, EDID, protocol version, IP-card and
// firmware-loader replies. Each is a row of the reply tables (replyrows.cpp)
// read by one of the matching techniques, plus the conversion its reply
// needs.

#include "protocol/cprotocolcodec.h"

#include "protocol/replyconversion.h"
#include "protocol/replyrows.h"
#include "protocol/replytechniques.h"

namespace {
namespace cprotocolcodec_replies {

using namespace ReplyTechniques;

// Matches a reply whose whole text is fixed. The id picks the row from the reply tables, and
// readIndex is passed on by reference, so any move the technique makes reaches the caller.
PARSERESULT fixed(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                  FixedReplyId id)
{
    return matchFixed(ring, readIndex, writeIndex, fixedReplyText(id));
}

// Matches a reply made of a fixed prefix followed by free text, which is written to text. The id
// picks the prefix row.
PARSERESULT prefixText(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                       PrefixTextReplyId id, QString &text)
{
    return matchPrefixText(ring, readIndex, writeIndex, prefixTextReply(id), text);
}

// Matches a reply with the window technique, using the row the id picks, and writes the text it
// yields to value.
PARSERESULT window(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                   WindowReplyId id, QString &value)
{
    return matchWindow(ring, readIndex, writeIndex, windowReply(id), value);
}

// A value written with ',' between its numbers, handed on dotted.
PARSERESULT dotted(PARSERESULT result, const QString &text, QString &address)
{
    // Only a matched reply is converted, so on a mismatch or an incomplete reply the caller's
    // address keeps its previous value.
    if (result == PARSE_MATCHED)
        address = ReplyConversion::dottedAddress(text);
    // The status is returned unchanged, which lets callers wrap a match call directly in this one.
    return result;
}

// The port count that an identity reply's model text stands for.
int identityPortCount(const QString &model)
{
    // Only the length of the model text decides how it is read. A model of 4 characters is read by
    // leadingNumber with 2, and one of 6 characters with 3.
    switch (model.size()) {
    case 4:
        return ReplyConversion::leadingNumber(model, 2);
    case 6:
        return ReplyConversion::leadingNumber(model, 3);
    // Any other length, an empty model text included, gives 72 ports.
    default:
        return 72;
    }
}

// Reads an identity reply's model text with the prefix-text technique and turns it into a port
// count.
PARSERESULT identity(const unsigned char *ring, quint32 &readIndex, quint32 writeIndex,
                     PrefixTextReplyId id, int &portCount)
{
    // The model text stays local, so the caller only ever receives the count derived from it.
    QString model;
    const PARSERESULT result = prefixText(ring, readIndex, writeIndex, id, model);
    // portCount is written only on a match, so a mismatched or incomplete reply leaves the
    // caller's value untouched.
    if (result == PARSE_MATCHED)
        portCount = identityPortCount(model);
    // The prefix-text status is returned as is. An incomplete or mismatched reply is not turned
    // into anything else here.
    return result;
}

// The card kinds of a card-type reply, looked for from this offset of its text.
constexpr int kCardKindSearchStart = 9;

// Pairs a word looked for in a card-type reply with the link card type reported when that word is
// found.
struct CardKind
{
    // Looked for as a Latin-1 substring of the reply text.
    const char *word;
    // The value linkCardType returns when this word is found.
    int linkCardType;
};

// Order matters: Preview is tried before Control, so a reply text that holds both words yields 2,
// not 1.
const CardKind kCardKinds[] = {
    {"Preview", 2},
    {"Control", 1},
};

// Maps the whole window text of a card-type reply to a link card type.
int linkCardType(const QString &replyText)
{
    // Kinds are tried in table order, and the first one found wins.
    for (const CardKind &kind : kCardKinds) {
        // The search starts at offset 9 and is case-sensitive. A word that begins before that
        // offset, or is written in another case, is not found.
        if (replyText.indexOf(QLatin1String(kind.word), kCardKindSearchStart) >= 0)
            return kind.linkCardType;
    }
    // When neither word is found, the result is 0. This includes any text no longer than 9
    // characters.
    return 0;
}

} // namespace cprotocolcodec_replies
} // namespace

// ---------------------------------------------------------------------------
// Identity and acknowledgement replies
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseZELKAROReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, int &portCount)
{
    // Both identity replies share the same port-count rule and differ only in the prefix row they
    // match.
    return cprotocolcodec_replies::identity(ring, readIndex, writeIndex, PrefixTextReplyId::ZELKARO, portCount);
}

PARSERESULT CProtocolCodec::parseBRENMORReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, int &portCount)
{
    return cprotocolcodec_replies::identity(ring, readIndex, writeIndex, PrefixTextReplyId::BRENMOR, portCount);
}

PARSERESULT CProtocolCodec::parseVersionReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, QString &version)
{
    // The version is handed on as raw text, unlike parseProtocolVersionReply, which converts its
    // reply to a number.
    return cprotocolcodec_replies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::Version, version);
}

PARSERESULT CProtocolCodec::parseSetResolutionSucceedReply(const unsigned char *ring,
                                                           quint32 &readIndex, quint32 writeIndex)
{
    // Acknowledgement parsers have no output parameter. The returned status alone tells the caller
    // whether the expected fixed reply was matched.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::SetResolutionSucceed);
}

PARSERESULT CProtocolCodec::parseSetSucceedReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::SetSucceed);
}

PARSERESULT CProtocolCodec::parseSetIPNetworkSucceedReply(const unsigned char *ring,
                                                          quint32 &readIndex, quint32 writeIndex)
{
    // This is separate from parseSetNetworkSucceedReply further down; each matches only its own
    // row.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::SetIPNetworkSucceed);
}

PARSERESULT CProtocolCodec::parseBellOffReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::BellOff);
}

PARSERESULT CProtocolCodec::parseBellOnReply(const unsigned char *ring, quint32 &readIndex,
                                             quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::BellOn);
}

PARSERESULT CProtocolCodec::parseMessageOffReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::MessageOff);
}

PARSERESULT CProtocolCodec::parseMessageOnReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::MessageOn);
}

PARSERESULT CProtocolCodec::parseLockReply(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::Lock);
}

PARSERESULT CProtocolCodec::parseUnlockReply(const unsigned char *ring, quint32 &readIndex,
                                             quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::Unlock);
}

PARSERESULT CProtocolCodec::parseDemoReply(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::Demo);
}

PARSERESULT CProtocolCodec::parsePortSignalSetSucceedReply(const unsigned char *ring,
                                                           quint32 &readIndex, quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::PortSignalSetSucceed);
}

PARSERESULT CProtocolCodec::parseSetNetworkSucceedReply(const unsigned char *ring,
                                                        quint32 &readIndex, quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::SetNetworkSucceed);
}

// ---------------------------------------------------------------------------
// Network values of the control card and the preview card
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseNetPortReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, QString &port)
{
    // Control-card values are handed on as the raw window text. No dotted conversion is applied,
    // unlike the IP-card address replies further down.
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::NetPort, port);
}

PARSERESULT CProtocolCodec::parseNetIPReply(const unsigned char *ring, quint32 &readIndex,
                                            quint32 writeIndex, QString &address)
{
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::NetIP, address);
}

PARSERESULT CProtocolCodec::parseNetSubnetReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, QString &mask)
{
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::NetSubnet, mask);
}

PARSERESULT CProtocolCodec::parseNetGatewayReply(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex, QString &address)
{
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::NetGateway, address);
}

PARSERESULT CProtocolCodec::parseHSNetPortReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, QString &port)
{
    // The HS rows are read the same way as the rows above, each with a row of its own.
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::HSNetPort, port);
}

PARSERESULT CProtocolCodec::parseHSNetIPReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, QString &address)
{
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::HSNetIP, address);
}

PARSERESULT CProtocolCodec::parseHSNetSubnetReply(const unsigned char *ring, quint32 &readIndex,
                                                  quint32 writeIndex, QString &mask)
{
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::HSNetSubnet, mask);
}

PARSERESULT CProtocolCodec::parseHSNetGatewayReply(const unsigned char *ring, quint32 &readIndex,
                                                   quint32 writeIndex, QString &address)
{
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::HSNetGateway, address);
}

PARSERESULT CProtocolCodec::parseHSNetHardwareMacReply(const unsigned char *ring,
                                                       quint32 &readIndex, quint32 writeIndex,
                                                       QString &mac)
{
    // The hardware address is passed on as received, with no reformatting here.
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::HSNetHardwareMac, mac);
}

// ---------------------------------------------------------------------------
// Heartbeat, port-scan frame, EDID, card type, protocol version, not online
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseHeartBeatReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex)
{
    // A heartbeat carries no value; whether it matched is all the caller learns.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::HeartBeat);
}

PARSERESULT CProtocolCodec::parsePortStartScanningReply(const unsigned char *ring,
                                                        quint32 &readIndex, quint32 writeIndex)
{
    // Start and stop of port scanning are matched as fixed replies, like the acknowledgements.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::PortStartScanning);
}

PARSERESULT CProtocolCodec::parsePortStopScanningReply(const unsigned char *ring,
                                                       quint32 &readIndex, quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::PortStopScanning);
}

PARSERESULT CProtocolCodec::parseHSResolutionReply(const unsigned char *ring, quint32 &readIndex,
                                                   quint32 writeIndex, QString &resolution)
{
    // The resolution comes back as one text and is not split into parts here.
    return cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::HSResolution, resolution);
}

PARSERESULT CProtocolCodec::parseCardTypeReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex, int &cardType)
{
    QString replyText;
    // The window text is kept local because only the card type derived from it reaches the caller.
    const PARSERESULT result =
        cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::CardType, replyText);
    // cardType is set only on a match. In that case it is always set, and it becomes 0 when
    // neither card word is found.
    if (result == PARSE_MATCHED)
        cardType = cprotocolcodec_replies::linkCardType(replyText);
    return result;
}

PARSERESULT CProtocolCodec::parseNotOnlineReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::NotOnline);
}

// Unlike the table-driven parsers in this file, its start and end markers are given inline rather
// than taken from a reply row.
PARSERESULT CProtocolCodec::parseEDIDReply(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex, QByteArray &block)
{
    // One byte after the prefix is not examined; the block ends at the first
    // "/EDID End>" after it.
    return ReplyTechniques::matchDelimitedBlock(ring, readIndex, writeIndex, "<EDID Start/", 1, "/EDID End>",
                               block);
}

PARSERESULT CProtocolCodec::parseSetEDIDFailedReply(const unsigned char *ring,
                                                    quint32 &readIndex, quint32 writeIndex)
{
    // A failed EDID setting has a fixed row of its own, so it shows up as a match here rather than
    // as a mismatch of parseSetEDIDSucceedReply.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::SetEDIDFailed);
}

PARSERESULT CProtocolCodec::parseSetEDIDSucceedReply(const unsigned char *ring,
                                                     quint32 &readIndex, quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::SetEDIDSucceed);
}

PARSERESULT CProtocolCodec::parseUpdateEDIDSucceedReply(const unsigned char *ring,
                                                        quint32 &readIndex, quint32 writeIndex)
{
    // Updating EDID has its own success row, separate from the one for setting it.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::UpdateEDIDSucceed);
}

PARSERESULT CProtocolCodec::parseProtocolVersionReply(const unsigned char *ring,
                                                      quint32 &readIndex, quint32 writeIndex,
                                                      float &version)
{
    QString text;
    const PARSERESULT result =
        cprotocolcodec_replies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::ProtocolVersion, text);
    // The text is converted with ReplyConversion::decimal only after a match, so version keeps its
    // old value otherwise.
    if (result == PARSE_MATCHED)
        version = ReplyConversion::decimal(text);
    return result;
}

// ---------------------------------------------------------------------------
// IP-card network replies
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseLocalIPReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, QString &address)
{
    QString text;
    // LocalIP and LocalSubnet are read with the window technique and then converted by dotted,
    // which writes the caller's value only on a match. The comma form never leaves the local text.
    return cprotocolcodec_replies::dotted(cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::LocalIP, text), text,
                  address);
}

PARSERESULT CProtocolCodec::parseLocalSubnetReply(const unsigned char *ring, quint32 &readIndex,
                                                  quint32 writeIndex, QString &mask)
{
    QString text;
    return cprotocolcodec_replies::dotted(cprotocolcodec_replies::window(ring, readIndex, writeIndex, WindowReplyId::LocalSubnet, text), text,
                  mask);
}

PARSERESULT CProtocolCodec::parseLocalGatewayReply(const unsigned char *ring, quint32 &readIndex,
                                                   quint32 writeIndex, QString &address)
{
    QString text;
    // From the gateway on, the IP-card values are read with the prefix-text technique instead of
    // the window one, but they are converted to dotted form in the same way.
    return cprotocolcodec_replies::dotted(cprotocolcodec_replies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::LocalGateway, text),
                  text, address);
}

PARSERESULT CProtocolCodec::parseRemoteIPReply(const unsigned char *ring, quint32 &readIndex,
                                               quint32 writeIndex, QString &address)
{
    QString text;
    return cprotocolcodec_replies::dotted(cprotocolcodec_replies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::RemoteIP, text),
                  text, address);
}

PARSERESULT CProtocolCodec::parseRemoteSubnetReply(const unsigned char *ring, quint32 &readIndex,
                                                   quint32 writeIndex, QString &mask)
{
    QString text;
    return cprotocolcodec_replies::dotted(cprotocolcodec_replies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::RemoteSubnet, text),
                  text, mask);
}

PARSERESULT CProtocolCodec::parseRemoteGatewayReply(const unsigned char *ring, quint32 &readIndex,
                                                    quint32 writeIndex, QString &address)
{
    QString text;
    return cprotocolcodec_replies::dotted(cprotocolcodec_replies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::RemoteGateway, text),
                  text, address);
}

PARSERESULT CProtocolCodec::parseGroupIPReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex, QString &address)
{
    QString text;
    // The group address gets the same prefix-text reading and dotted conversion as the remote
    // values above.
    return cprotocolcodec_replies::dotted(cprotocolcodec_replies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::GroupIP, text), text,
                  address);
}

PARSERESULT CProtocolCodec::parseGroupPortReply(const unsigned char *ring, quint32 &readIndex,
                                                quint32 writeIndex, QString &port)
{
    // The group port is handed on as received, without the dotted conversion the addresses get.
    return cprotocolcodec_replies::prefixText(ring, readIndex, writeIndex, PrefixTextReplyId::GroupPort, port);
}

PARSERESULT CProtocolCodec::parseNetAutoReply(const unsigned char *ring, quint32 &readIndex,
                                              quint32 writeIndex)
{
    // This reply and the two protocol replies below carry no value and are matched as fixed rows,
    // like the acknowledgements.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::NetAuto);
}

PARSERESULT CProtocolCodec::parseOLVENORProtocolReply(const unsigned char *ring,
                                                      quint32 &readIndex, quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::OLVENORProtocol);
}

PARSERESULT CProtocolCodec::parseRTSPProtocolReply(const unsigned char *ring, quint32 &readIndex,
                                                   quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::RTSPProtocol);
}

// ---------------------------------------------------------------------------
// Firmware loader
// ---------------------------------------------------------------------------

PARSERESULT CProtocolCodec::parseEnterUpdateArrowsReply(const unsigned char *ring,
                                                        quint32 &readIndex, quint32 writeIndex)
{
    // All the firmware-loader parsers, down to the XMODEM control replies, match fixed rows. Each
    // reports only whether its own row matched.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::EnterUpdateArrows);
}

PARSERESULT CProtocolCodec::parseEnterUpdateReply(const unsigned char *ring, quint32 &readIndex,
                                                  quint32 writeIndex)
{
    // EnterUpdate and EnterUpdateArrows are distinct rows, and each parser matches only its own.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::EnterUpdate);
}

PARSERESULT CProtocolCodec::parsePromptByte(const unsigned char *ring, quint32 &readIndex,
                                            quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::PromptByte);
}

PARSERESULT CProtocolCodec::parseXmodemStartByte(const unsigned char *ring, quint32 &readIndex,
                                                 quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::XmodemStartByte);
}

PARSERESULT CProtocolCodec::parseXmodemAck(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex)
{
    // Ack, Nak and Can are separate parsers, so telling these replies apart takes one call per
    // row.
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::XmodemAck);
}

PARSERESULT CProtocolCodec::parseXmodemNak(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::XmodemNak);
}

PARSERESULT CProtocolCodec::parseXmodemCan(const unsigned char *ring, quint32 &readIndex,
                                           quint32 writeIndex)
{
    return cprotocolcodec_replies::fixed(ring, readIndex, writeIndex, FixedReplyId::XmodemCan);
}
