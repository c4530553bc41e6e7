// Reply parsers one at a time: each case stands at ring offset 0, across the
// ring's end (from 20475 on) and across the end with a free part that was not
// cleared, and must give the same result, read-index movement and output in
// all three. Every strict prefix of a matched reply must be incomplete. A
// line break cuts a reply short like a '<': the read index stops on it. No
// parser writes what the program knows of the linked device.

#include "helper_probecases.h"
#include "helper_replyprobes.h"
#include "helper_ring.h"
#include "helper_statereplyprobes.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "protocol/cprotocolcodec.h"

#include <QtTest>

#include <memory>

namespace {

// All bytes of a literal, zero bytes inside it included.
template <int N>
QByteArray raw(const char (&text)[N])
{
    // N counts the literal's closing zero, so N - 1 keeps every written byte, embedded zeros
    // included, where QByteArray(const char *) would stop at the first zero. For example,
    // raw("<SIPR:1.2\0.3.4>x") gives 16 bytes.
    return QByteArray(text, N - 1);
}

// Adds a row where the parser must match, move the read index forward by advance bytes, and write
// output.
void matched(const QString &tag, const char *parser, const QByteArray &bytes, int advance,
             const QString &output = QString())
{
    addProbeCase(tag, parser, bytes, PARSE_MATCHED, advance, output);
}

// Rows that are no match state no output: only that none was written.
void mismatch(const QString &tag, const char *parser, const QByteArray &bytes, int advance = 0)
{
    // With the default advance of 0 the read index must stay put. A nonzero advance is the skip
    // the parser makes over the bytes it rejects.
    addProbeCase(tag, parser, bytes, PARSE_MISMATCH, advance, QString());
}

// An incomplete row always expects the read index unmoved and no output.
void incomplete(const QString &tag, const char *parser, const QByteArray &bytes)
{
    addProbeCase(tag, parser, bytes, PARSE_INCOMPLETE, 0, QString());
}

} // namespace

class TestReplyParsers : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void reply_data();
    void reply();

    void nullRingIsMismatch();
    void emptyRingIsIncomplete_data();
    void emptyRingIsIncomplete();
    void parsersLeaveTheLinkAlone_data();
    void parsersLeaveTheLinkAlone();

private:
    std::unique_ptr<TestRing> m_ring;
};

// A fresh ring before every test function and data row, so no placement or index left by an
// earlier case carries over.
void TestReplyParsers::init()
{
    m_ring.reset(new TestRing);
}

void TestReplyParsers::reply_data()
{
    addProbeCaseColumns();

    // Acknowledgements and the other fixed texts, with their lengths in bytes.
    struct Fixed
    {
        const char *parser;
        const char *text;
        // The byte count the match must consume: "<Set Succeed!>" is 14 bytes and "Enter
        // Update!>>>>" is 17.
        int length;
    };
    const Fixed fixedReplies[] = {
        {"parseSetResolutionSucceedReply", "<Set Resolution Succeed!>", 25},
        {"parseSetSucceedReply", "<Set Succeed!>", 14},
        {"parseSetIPNetworkSucceedReply", "<Set IP Network Succeed!>", 25},
        {"parseBellOffReply", "<Closed The Bell.>", 18},
        {"parseBellOnReply", "<Opened The Bell.>", 18},
        {"parseMessageOffReply", "<Closed The Message Return.>", 28},
        {"parseMessageOnReply", "<Enabled The Message Return.>", 29},
        {"parseLockReply", "<System Locked!>", 16},
        {"parseUnlockReply", "<System Unlocked!>", 18},
        {"parseDemoReply", "<System enter into demo mode!>", 30},
        {"parsePortSignalSetSucceedReply", "<The Port Signal Setting Succeed!>", 34},
        {"parseSetNetworkSucceedReply", "<Set Network Succeed!>", 22},
        {"parseHeartBeatReply", "<HeartBeat>", 11},
        {"parsePortStartScanningReply", "<Port/StartScanning>", 20},
        {"parsePortStopScanningReply", "<Port/StopScanning>", 19},
        {"parseNotOnlineReply", "<Not online!>", 13},
        {"parseSetEDIDFailedReply", "<Set EDID failed!>", 18},
        {"parseSetEDIDSucceedReply", "<Set EDID succeed!>", 19},
        {"parseUpdateEDIDSucceedReply", "<Update EDID Succeed!>", 22},
        {"parseNetAutoReply", "<^NetAuto>", 10},
        {"parseOLVENORProtocolReply", "<^OLVENOR>", 10},
        {"parseRTSPProtocolReply", "<^RTSP>", 7},
        {"parseEnterUpdateArrowsReply", "Enter Update!>>>>", 17},
        {"parseEnterUpdateReply", "Enter Update!", 13},
        {"parsePromptByte", ">", 1},
        {"parseXmodemStartByte", "C", 1},
        {"parseXmodemAck", "\x06", 1},
        {"parseXmodemNak", "\x15", 1},
        {"parseXmodemCan", "\x18", 1},
    };
    // Every fixed text yields two rows. In the first, the text followed by "<HeartBeat>" must
    // match and move the read index by exactly its length, leaving the next reply unread. In the
    // second, its final byte is set to 0x01 and the parser must reject it without moving; for the
    // one-byte texts that byte is the whole text.
    for (const Fixed &f : fixedReplies) {
        // A following reply is not consumed with it.
        matched(QStringLiteral("%1 whole").arg(QLatin1String(f.parser)), f.parser,
                QByteArray(f.text) + "<HeartBeat>", f.length);
        QByteArray wrongLast(f.text);
        wrongLast[wrongLast.size() - 1] = '\x01';
        mismatch(QStringLiteral("%1 last byte differs").arg(QLatin1String(f.parser)), f.parser,
                 wrongLast);
    }
    // "<Set Succ" is a prefix and must wait, while "<Set Sux" differs at its eighth byte and is
    // rejected at once. The comparison is case sensitive and needs the leading '<'.
    incomplete("set succeed cut", "parseSetSucceedReply", "<Set Succ");
    mismatch("set succeed differs", "parseSetSucceedReply", "<Set Sux");
    mismatch("set succeed without '<'", "parseSetSucceedReply", "xSet Succeed!>");
    mismatch("set succeed lower case", "parseSetSucceedReply", "<set succeed!>");
    incomplete("heartbeat cut", "parseHeartBeatReply", "<HeartBea");
    incomplete("net auto cut", "parseNetAutoReply", "<^NetAuto");
    mismatch("stop scanning is not start", "parsePortStartScanningReply", "<Port/StopScanning>");

    // Firmware loader: the 'U' is compared exactly.
    incomplete("enter update cut", "parseEnterUpdateReply", "Enter Upd");
    incomplete("enter update arrows cut", "parseEnterUpdateArrowsReply", "Enter Upd");
    // The arrows parser waits until all four '>' are there. parseEnterUpdateReply matches at the
    // '!' and leaves the arrows unread, taking 13 of the 17 bytes.
    incomplete("enter update arrows before arrows", "parseEnterUpdateArrowsReply",
               "Enter Update!>>");
    matched("enter update leaves the arrows", "parseEnterUpdateReply", "Enter Update!>>>>", 13);
    mismatch("enter update lower-case u", "parseEnterUpdateReply", "Enter update!");
    mismatch("enter update other letter", "parseEnterUpdateReply", "Enter Xpdate!");
    mismatch("enter update arrows other letter", "parseEnterUpdateArrowsReply",
             "Enter Xpdate!>>>>");
    mismatch("prompt byte other", "parsePromptByte", "x");
    mismatch("ack is not nak", "parseXmodemAck", "\x15");
    mismatch("start byte lower case", "parseXmodemStartByte", "c");

    // Identity replies: port count from the model text, read index on the '>'.
    matched("zelkaro 4 characters", "parseZELKAROReply", "<ZELKARO1616>", 12, "16");
    matched("zelkaro 6 characters", "parseZELKAROReply", "<ZELKARO144144>", 14, "144");
    matched("zelkaro other length", "parseZELKAROReply", "<ZELKARO36>", 10, "72");
    // The byte right after the prefix is taken as data even when it is '>', so the reply closes on
    // the second '>'. "<ZELKARO>1616>" thus has five characters, gives "72" and ends at 13. In
    // "<ZELKARO1>" the lone '1' is that free byte and the reply closes at 9.
    matched("zelkaro first byte free", "parseZELKAROReply", "<ZELKARO>1616>", 13, "72");
    matched("zelkaro empty text after free byte", "parseZELKAROReply", "<ZELKARO1>", 9, "72");
    incomplete("zelkaro cut in prefix", "parseZELKAROReply", "<ZELKA");
    incomplete("zelkaro without '>'", "parseZELKAROReply", "<ZELKARO1616");
    // A '<' or a line break before the '>' ends the reply, and the read index moves onto it (10 in
    // both rows), leaving the next reply or echo for the next parse. Unlike '>', a line break is
    // not accepted as the free byte: at index 8 it stops the read index there.
    mismatch("zelkaro cut short by the next reply", "parseZELKAROReply",
             "<ZELKARO16<HeartBeat>", 10);
    mismatch("zelkaro cut short by a line break", "parseZELKAROReply", "<ZELKARO16\r\nV:3->4;",
             10);
    mismatch("zelkaro free byte is a line break", "parseZELKAROReply", "<ZELKARO\n1616>", 8);
    mismatch("zelkaro differs", "parseZELKAROReply", "<ZELKAR01616>");
    // Once kMaxUndecidedReplyBytes bytes follow the prefix with no '>', the reply is no longer
    // waited for but rejected, without moving the read index.
    mismatch("zelkaro never closed", "parseZELKAROReply",
             "<ZELKARO" + repeated('7', int(kMaxUndecidedReplyBytes)));
    // BRENMOR's four-character "1600" gives "16" and the five-character "28800" gives "72". Its
    // prefix does not accept "<ZELKARO".
    matched("brenmor 4 characters", "parseBRENMORReply", "<BRENMOR1600>", 12, "16");
    matched("brenmor other length", "parseBRENMORReply", "<BRENMOR28800>", 13, "72");
    mismatch("brenmor is not zelkaro", "parseBRENMORReply", "<ZELKARO1616>");
    // Versions of 0 to 5 characters match, and seven characters are rejected outright. A line feed
    // at index 7 cuts the reply short there.
    matched("version", "parseVersionReply", "<Ver1.23>", 9, "1.23");
    matched("version of 5 characters", "parseVersionReply", "<Ver12345>", 10, "12345");
    matched("version empty", "parseVersionReply", "<Ver>", 5, "");
    mismatch("version too long", "parseVersionReply", "<Ver1.2.3.4>");
    incomplete("version cut", "parseVersionReply", "<Ver1.2.3");
    mismatch("version cut short by a line feed", "parseVersionReply", "<Ver1.2\nV:3->4;", 7);

    // Network values of the control card.
    matched("port", "parseNetPortReply", "<SPORT:6666>", 12, "6666");
    matched("port of 7 characters", "parseNetPortReply", "<SPORT:1234567>", 15, "1234567");
    incomplete("port first piece", "parseNetPortReply", "<SPORT:6");
    incomplete("port short before a decision", "parseNetPortReply", "<SPORT:6>");
    mismatch("port of 1 digit", "parseNetPortReply", "<SPORT:6><");
    mismatch("port of 2 digits", "parseNetPortReply", "<SPORT:66>");
    mismatch("port too long, no '<'", "parseNetPortReply", "<SPORT:12345678>", 15);
    // A '<' cuts a window reply short wherever it stands, also before the
    // reply could be decided; a skip stops on it.
    mismatch("port of 2 digits, the next reply behind", "parseNetPortReply",
             "<SPORT:66><HeartBeat>");
    // Before the closing '>', the skip stops on the '<': at 9 here, and at 7 in the next row,
    // where no port byte has come yet. In the row above, the '<' follows an already closed
    // "<SPORT:66>", and the read index stays.
    mismatch("port cut short by the next reply", "parseNetPortReply", "<SPORT:66<HeartBeat>", 9);
    mismatch("port cut short before a decision", "parseNetPortReply", "<SPORT:<H", 7);
    // So does a line break: the echo behind it has no '<' to tell where it
    // begins.
    mismatch("port cut short by a line break", "parseNetPortReply", "<SPORT:66\r\nV:3->4;", 9);
    // A line break decides the reply even before the tenth byte: "<SPORT:6\r" is rejected at nine
    // bytes, with the read index on the '\r' at 8.
    mismatch("port cut short by a line break before a decision", "parseNetPortReply",
             "<SPORT:6\r", 8);
    matched("address", "parseNetIPReply", "<SIPR:192.168.1.100>", 20, "192.168.1.100");
    incomplete("short address waits for one more byte", "parseNetIPReply", "<SIPR:1.2.3.4>");
    matched("short address decided by the next byte", "parseNetIPReply", "<SIPR:1.2.3.4>\r", 14,
            "1.2.3.4");
    matched("address not checked", "parseNetIPReply", "<SIPR:abc.def.ghi>", 18, "abc.def.ghi");
    matched("address of 18 characters", "parseNetIPReply",
            "<SIPR:" + repeated('1', 18) + ">", 25, QString(18, QLatin1Char('1')));
    incomplete("address window not yet full", "parseNetIPReply", "<SIPR:" + repeated('1', 18));
    // A window of 6 prefix bytes, 18 characters and one more byte, with no '>', is skipped whole,
    // 25 bytes. A '<' or line break met on the way stops the skip on itself, at 16 or 24 in the
    // rows below.
    mismatch("address full window, no '<'", "parseNetIPReply",
             "<SIPR:" + repeated('1', 18) + "x", 25);
    mismatch("address full window, '<' inside", "parseNetIPReply",
             "<SIPR:1234567890<2345678x", 16);
    mismatch("address skip stops on the '<' behind the window", "parseNetIPReply",
             "<SIPR:" + repeated('1', 18) + "<HeartBeat>", 24);
    mismatch("address skip stops on a line break behind the window", "parseNetIPReply",
             "<SIPR:" + repeated('1', 18) + "\r\nV:3->4;", 24);
    mismatch("address cut short by a line break, an echo behind", "parseNetIPReply",
             "<SIPR:192.168\r\nV:3->4;", 13);
    // The '>' at 9 closes a three-character address before the point where the parser looks for
    // it, so the reply is rejected and the skip stops on the next reply's '<' at 10.
    mismatch("address '>' before the search start, then the next reply", "parseNetIPReply",
             "<SIPR:1.2><HeartBeat>", 10);
    // A zero byte counts as an address byte for the read index, which passes all 15 bytes up to
    // and including the '>', while the output ends at the zero byte as "1.2". In the next row the
    // zero byte does not end the window either: 12 bytes plus 13 nines are skipped as a full
    // 25-byte window.
    matched("address zero byte is data", "parseNetIPReply", raw("<SIPR:1.2\0.3.4>x"), 15, "1.2");
    mismatch("address zero byte keeps no window short", "parseNetIPReply",
             raw("<SIPR:1.2.3\0") + repeated('9', 13), 25);
    matched("subnet", "parseNetSubnetReply", "<SUBR:255.255.255.0>", 20, "255.255.255.0");
    // Unlike the address reply, a seven-character subnet closes with its '>' at 13, before the
    // search start, so the 25-byte window is skipped.
    mismatch("subnet '>' before the search start", "parseNetSubnetReply",
             "<SUBR:1.2.3.4>" + repeated('x', 11), 25);
    matched("gateway", "parseNetGatewayReply", "<GAR:192.168.1.1>", 17, "192.168.1.1");
    // Gateways of seven characters are rejected with no skip.
    mismatch("gateway of 7 characters", "parseNetGatewayReply", "<GAR:1.1.1.1>x");

    // Network values of the preview card.
    matched("preview port", "parseHSNetPortReply", "<HSPORT:6868>", 13, "6868");
    mismatch("preview port of 1 digit", "parseHSNetPortReply", "<HSPORT:8>");
    mismatch("preview reply is not control reply", "parseNetPortReply", "<HSPORT:6868>");
    matched("preview address", "parseHSNetIPReply", "<HSIPR:192.168.1.10>", 20, "192.168.1.10");
    mismatch("preview address of 8 characters", "parseHSNetIPReply", "<HSIPR:10.0.0.1>");
    matched("preview subnet", "parseHSNetSubnetReply", "<HSUBR:255.255.255.0>", 21,
            "255.255.255.0");
    matched("preview gateway", "parseHSNetGatewayReply", "<HGAR:10.0.0.1>", 15, "10.0.0.1");
    mismatch("preview gateway query keyword", "parseHSNetGatewayReply", "<HSGAR:10.0.0.1>");
    matched("preview mac", "parseHSNetHardwareMacReply", "<HSHAR:00:11:22:33:44:55>", 25,
            "00:11:22:33:44:55");
    // The MAC reply waits until offset 19. A window of 'A's with no '>' is skipped by 35 bytes,
    // and a line break stops the skip at 12.
    incomplete("preview mac before offset 19", "parseHSNetHardwareMacReply", "<HSHAR:00:11:2");
    mismatch("preview mac full window", "parseHSNetHardwareMacReply",
             "<HSHAR:" + repeated('A', 28), 35);
    mismatch("preview mac cut short by a line break", "parseHSNetHardwareMacReply",
             "<HSHAR:00:11\r\nV:3->4;", 12);

    // Heartbeat and scan frame are fixed texts above; preview-card resolution.
    matched("hs resolution", "parseHSResolutionReply", "<^HSResolution_is_1920x1080>", 28,
            "1920x1080");
    matched("hs resolution shortest", "parseHSResolutionReply", "<^HSResolution_is_800x600>", 26,
            "800x600");
    // The value is decoded as UTF-8. "1280×720" is 9 bytes, so 18 prefix bytes, those 9 and the
    // '>' give the advance of 28, and the output has 8 characters. Values of 5 or 14 characters
    // are rejected with no skip.
    matched("hs resolution read as UTF-8", "parseHSResolutionReply",
            "<^HSResolution_is_1280\xc3\x97" "720>", 28, QString::fromUtf8("1280\xc3\x97" "720"));
    mismatch("hs resolution too short", "parseHSResolutionReply", "<^HSResolution_is_80x60>");
    mismatch("hs resolution too long, no skip", "parseHSResolutionReply",
             "<^HSResolution_is_1920x1080x60Hz>");
    incomplete("hs resolution cut", "parseHSResolutionReply", "<^HSResolution_is_1920x");
    mismatch("hs resolution cut short by a line break", "parseHSResolutionReply",
             "<^HSResolution_is_1920x\r\nV:3->4;", 23);

    // Link card type (the value is the kind).
    matched("card type preview", "parseCardTypeReply", "<CardTyep:Preview>", 18, "2");
    matched("card type control", "parseCardTypeReply", "<CardTyep:Control>", 18, "1");
    matched("card type unknown", "parseCardTypeReply", "<CardTyep:Unknown>", 18, "0");
    matched("card type kind not after the '>'", "parseCardTypeReply",
            "<CardTyep:Othe>Preview", 15, "0");
    incomplete("card type cut", "parseCardTypeReply", "<CardTyep:Contro");
    // The 13 bytes of "<CardTyep:Ab>" still wait, since nothing is decided before 15 bytes. Ten
    // unclosed bytes are skipped by 19, and a '<' stops the skip at 12, also when it begins the
    // next reply after a short "<CardTyep:X>".
    incomplete("card type before 15 bytes", "parseCardTypeReply", "<CardTyep:Ab>");
    mismatch("card type full window, no '<'", "parseCardTypeReply",
             "<CardTyep:" + repeated('z', 10), 19);
    mismatch("card type full window, '<' inside", "parseCardTypeReply", "<CardTyep:ab<defghij",
             12);
    mismatch("card type whose window ends in the next reply", "parseCardTypeReply",
             "<CardTyep:X><HeartBeat>", 12);
    mismatch("card type cut short by a line break", "parseCardTypeReply",
             "<CardTyep:Con\r\nV:3->4;", 13);

    // EDID block, kept whole and binary.
    {
        // The literal is split after "\x00" because a hex escape would otherwise swallow the
        // following "ab" as hex digits; raw keeps the zero bytes. The output is the whole block,
        // prefix and ending included, in hex.
        const QByteArray edid = raw("<EDID Start/\0\xff>\x00" "ab/EDID End>");
        matched("edid block", "parseEDIDReply", edid + "<HeartBeat>", edid.size(),
                QString::fromLatin1(edid.toHex()));
    }
    matched("edid ending right after the free byte", "parseEDIDReply",
            "<EDID Start/x/EDID End>", 23, QString::fromLatin1(QByteArray("<EDID Start/x/EDID End>").toHex()));
    // The byte after "<EDID Start/" is never read as the start of the ending. Here the first '/'
    // is that free byte, the rest lacks the ending's leading '/', and the parser waits.
    incomplete("edid free byte is not the ending", "parseEDIDReply", "<EDID Start//EDID End>");
    // Raw data: line breaks and '<' belong to the block until its ending.
    matched("edid block holds line breaks", "parseEDIDReply", "<EDID Start/\r\n<\n/EDID End>",
            26, QString::fromLatin1(QByteArray("<EDID Start/\r\n<\n/EDID End>").toHex()));
    incomplete("edid cut in the ending", "parseEDIDReply", "<EDID Start/abc/EDID En");
    // A block whose ending never comes within kMaxUndecidedReplyBytes is rejected, even though
    // every byte is the ending's first character.
    mismatch("edid never ends", "parseEDIDReply",
             "<EDID Start/" + repeated('/', int(kMaxUndecidedReplyBytes)));

    // Protocol version.
    matched("protocol version", "parseProtocolVersionReply", "<Protocol-Ver2.5>", 17, "2.5");
    // The value is read as a number and gives "0" when it is not one. As with the identity
    // replies, the first byte after the prefix is free, so in "<Protocol-Ver>2>" that '>' is data
    // and the reply ends at the second '>'.
    matched("protocol version not a number", "parseProtocolVersionReply", "<Protocol-Verx.y>",
            17, "0");
    matched("protocol version first byte free", "parseProtocolVersionReply",
            "<Protocol-Ver>2>", 16, "0");
    incomplete("protocol version open", "parseProtocolVersionReply", "<Protocol-Ver2.5");
    mismatch("protocol version cut short by the next reply", "parseProtocolVersionReply",
             "<Protocol-Ver2.<HeartBeat>", 15);
    mismatch("protocol version cut short by a carriage return", "parseProtocolVersionReply",
             "<Protocol-Ver2.\rV:3->4;", 15);
    // As with the identity replies, a value running for kMaxUndecidedReplyBytes without a '>' is
    // rejected without a skip.
    mismatch("protocol version never closed", "parseProtocolVersionReply",
             "<Protocol-Ver" + repeated('5', int(kMaxUndecidedReplyBytes)));

    // IP-card local side.
    matched("local ip", "parseLocalIPReply", "<LocalSIPR192,168,1,100>", 24, "192.168.1.100");
    matched("local ip shortest", "parseLocalIPReply", "<LocalSIPR1,1,1,1>", 18, "1.1.1.1");
    matched("local ip not validated", "parseLocalIPReply", "<LocalSIPR300,1,1,1>", 20,
            "300.1.1.1");
    incomplete("local ip cut", "parseLocalIPReply", "<LocalSIPR192,16");
    // "1,1,1" closes too early to be an address, so the reply is rejected and the skip stops on
    // the next reply's '<' at 16.
    mismatch("local ip '>' too early, onto next '<'", "parseLocalIPReply",
             "<LocalSIPR1,1,1><Set Succeed!>", 16);
    mismatch("local ip cut short by a line break", "parseLocalIPReply",
             "<LocalSIPR192,16\r\nV:3->4;", 16);
    matched("local subnet", "parseLocalSubnetReply", "<LocalSUBR255,255,255,0>", 24,
            "255.255.255.0");
    matched("local gateway", "parseLocalGatewayReply", "<LocalGAR192,168,1,1>", 21,
            "192.168.1.1");
    matched("local gateway shortest", "parseLocalGatewayReply", "<LocalGAR1,1,1,1>", 17,
            "1.1.1.1");
    // The bytes right after "<LocalGAR" are free. While only they have arrived the reply waits,
    // and a '<' or line break among them stops the read index on itself at 12.
    incomplete("local gateway in free bytes", "parseLocalGatewayReply", "<LocalGAR1,1,");
    mismatch("local gateway cut short in its free bytes", "parseLocalGatewayReply",
             "<LocalGAR1,1<HeartBeat>", 12);
    mismatch("local gateway cut short in its free bytes by a line break",
             "parseLocalGatewayReply", "<LocalGAR1,1\r\nV:3->4;", 12);
    // Without a '>' the parser waits up to offset 25: 9 prefix bytes plus 16 still wait, and one
    // more byte is rejected with a skip of only the 9-byte prefix.
    incomplete("local gateway waits for offset 25", "parseLocalGatewayReply",
               "<LocalGAR" + repeated('1', 16));
    mismatch("local gateway drops its prefix", "parseLocalGatewayReply",
             "<LocalGAR" + repeated('1', 17), 9);

    // IP-card long-distance side.
    matched("remote ip", "parseRemoteIPReply", "<RemoteSIPR10,0,0,1>", 20, "10.0.0.1");
    // The longest remote address is 15 characters. Sixteen characters are rejected without a skip,
    // whether a '>' follows them or not.
    matched("remote ip longest", "parseRemoteIPReply", "<RemoteSIPR192,168,100,200>", 27,
            "192.168.100.200");
    mismatch("remote ip '>' after its range", "parseRemoteIPReply",
             "<RemoteSIPR" + repeated('1', 16) + ">");
    matched("remote subnet", "parseRemoteSubnetReply", "<RemoteSUBR255,255,0,0>", 23,
            "255.255.0.0");
    matched("remote gateway", "parseRemoteGatewayReply", "<RemoteGAR10,0,0,1>", 19, "10.0.0.1");
    incomplete("remote gateway cut", "parseRemoteGatewayReply", "<RemoteGAR10,0,0,1");
    mismatch("remote gateway cut short by the next reply", "parseRemoteGatewayReply",
             "<RemoteGAR10,0,0,1<HeartBeat>", 18);
    mismatch("remote gateway cut short by a line break", "parseRemoteGatewayReply",
             "<RemoteGAR10,0,0,1\r\nV:3->4;", 18);
    mismatch("remote gateway never in range", "parseRemoteGatewayReply",
             "<RemoteGAR" + repeated('2', 16));
    // Group replies carry no leading '<' and must start at their keyword, so a '<' in front makes
    // the group address parser reject the reply. An address of 15 characters is too long.
    matched("group ip", "parseGroupIPReply", "GroupIP239,1,2,3>", 17, "239.1.2.3");
    mismatch("group ip behind '<'", "parseGroupIPReply", "<GroupIP239,1,2,3>");
    mismatch("group ip of 15 characters", "parseGroupIPReply", "GroupIP239,255,255,250>");
    // A '<' or line feed among the free bytes right after the keyword stops the read index on
    // itself at 9.
    mismatch("group ip cut short in its free bytes", "parseGroupIPReply",
             "GroupIP23<HeartBeat>", 9);
    mismatch("group ip cut short in its free bytes by a line feed", "parseGroupIPReply",
             "GroupIP23\nGroupIP239,1,2,3>", 9);
    // A group port may be empty, while seven characters are too many and are rejected without a
    // skip.
    matched("group port", "parseGroupPortReply", "GroupPort5000>", 14, "5000");
    matched("group port empty", "parseGroupPortReply", "GroupPort>", 10, "");
    incomplete("group port cut", "parseGroupPortReply", "GroupPort50");
    mismatch("group port cut short by the next reply", "parseGroupPortReply",
             "GroupPort50<HeartBeat>", 11);
    mismatch("group port cut short by a line break", "parseGroupPortReply",
             "GroupPort50\r\nGroupPort5000>", 11);
    mismatch("group port of 7 characters", "parseGroupPortReply", "GroupPort1234567>");
}

void TestReplyParsers::reply()
{
    // Runs the current row through the parser it names, taken from replyProbes(), against this
    // test's fresh ring.
    checkProbeCase(replyProbes(), *m_ring);
}

void TestReplyParsers::nullRingIsMismatch()
{
    checkNullRingIsMismatch(replyProbes());
}

void TestReplyParsers::emptyRingIsIncomplete_data()
{
    QTest::addColumn<quint32>("offset");
    QTest::newRow("at 0") << quint32(0);
    // The empty ring is tried at the start, at TestRing::kWrapOffset near the end, and at
    // kRingSize - 1, the last position before the ring wraps.
    QTest::newRow("near the end") << TestRing::kWrapOffset;
    QTest::newRow("last position") << quint32(kRingSize - 1);
}

void TestReplyParsers::emptyRingIsIncomplete()
{
    QFETCH(quint32, offset);
    checkEmptyRingIsIncomplete(replyProbes(), *m_ring, offset);
}

// Each row holds one reply that bears on the link's card type or on splice cards, with the parser
// expected to match it. The "PJ-HDMI" input card and the "M-VGA-PJ" output card are the splice
// cases of parsePortReply.
void TestReplyParsers::parsersLeaveTheLinkAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("parser");   // the one that matches
    QTest::newRow("preview card") << QByteArray("<CardTyep:Preview>") << "parseCardTypeReply";
    QTest::newRow("control card") << QByteArray("<CardTyep:Control>") << "parseCardTypeReply";
    QTest::newRow("unknown card") << QByteArray("<CardTyep:Unknown>") << "parseCardTypeReply";
    QTest::newRow("PJ- input card") << QByteArray("<Port /3/In/PJ-HDMI/V1.2/V3.4>")
                                    << "parsePortReply";
    QTest::newRow("splice output card") << QByteArray("<Port /5/Out/M-VGA-PJ/m/f>")
                                        << "parsePortReply";
}

void TestReplyParsers::parsersLeaveTheLinkAlone()
{
    // What the card type and the splice cards mean for the program is left
    // to the replies' effects on the GUI thread, in match order: run alone,
    // no parser stores the link's card type or sets the splice-card flag.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, parser);
    // A local status takes the global's place, and the link card type is preset to 9, a value none
    // of the card type outputs 0, 1 or 2 uses, so a parser that stored a type would show.
    CAppStatus status;
    g_pAppStatus = &status;
    g_nLinkCardType = 9;
    CProtocolCodec codec;
    QStringList matched;
    // Both probe tables are run, so the parser named in the row is found in whichever table holds
    // it.
    for (const QVector<ReplyProbe> *probes : {&replyProbes(), &stateReplyProbes()}) {
        for (const ReplyProbe &probe : *probes) {
            // The bytes are placed afresh at offset 0 before every probe, since an earlier probe
            // may have moved the read index.
            m_ring->placeAt(0, bytes);
            if (probe.parse(codec, m_ring->bytes, m_ring->readIndex, m_ring->writeIndex).result
                == PARSE_MATCHED)
                matched << probe.name;
        }
    }
    // On failure the message lists every parser that matched.
    QVERIFY2(matched.contains(parser), qPrintable(matched.join(QLatin1Char(' '))));
    QCOMPARE(g_nLinkCardType.load(), 9);
    QVERIFY(!status.spliceCardPresent.load());
    // The globals are set back to 0 and null so later tests see neither the preset type nor the
    // local status.
    g_nLinkCardType = 0;
    g_pAppStatus = nullptr;
}

QTEST_GUILESS_MAIN(TestReplyParsers)
#include "tst_replyparsers.moc"
