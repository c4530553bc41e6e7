// The caption, splice, device-state and port-report parsers one at a time:
// each case stands at ring offset 0, across the ring's end (from 20475 on)
// and across the end with a free part that was not cleared, and must give the
// same result, read-index movement and outputs in all three. Every strict
// prefix of a matched reply must be incomplete, no parser stays undecided
// once kMaxUndecidedReplyBytes are unread, and none consumes or skips a '<'
// or a line break behind the reply's first byte.

#include "helper_probecases.h"
#include "helper_ring.h"
#include "helper_statereplyprobes.h"

#include "protocol/cprotocolcodec.h"
#include "protocol/replytechniques.h"

#include <QRandomGenerator>
#include <QtTest>

#include <iterator>
#include <memory>

namespace {

// Adds a data row that expects PARSE_MATCHED, a read-index move of `advance` bytes and the outputs
// written as the rows spell them, for example "2|3".
void matched(const QString &tag, const char *parser, const QByteArray &bytes, int advance,
             const QString &output)
{
    addProbeCase(tag, parser, bytes, PARSE_MATCHED, advance, output);
}

// Consumed without a value: the outputs keep what the caller put there.
void consumed(const QString &tag, const char *parser, const QByteArray &bytes, int advance)
{
    addProbeCase(tag, parser, bytes, PARSE_MATCHED, advance, kOutputsUnchanged);
}

// advance defaults to 0 for a plain refusal. A reply cut short by a '<' or a line break instead
// moves the read index onto that byte, so the reply behind it is kept.
void mismatch(const QString &tag, const char *parser, const QByteArray &bytes, int advance = 0)
{
    addProbeCase(tag, parser, bytes, PARSE_MISMATCH, advance, kOutputsUnchanged);
}

// An undecided reply must leave the read index where it was and write no outputs, so the caller
// can offer the same bytes again once more arrive.
void incomplete(const QString &tag, const char *parser, const QByteArray &bytes)
{
    addProbeCase(tag, parser, bytes, PARSE_INCOMPLETE, 0, kOutputsUnchanged);
}

// Beginnings of every reply these parsers know, for the bound test.
const char *const kReplyStarts[] = {
    "<^TitleOpen", "<^TitleClose", "<^TitleBackOpen", "<^TitleBackClose", "<^TitleLeft",
    "<^TitleRight", "<^TitleSpeed", "<^TitlePosH", "<^TitlePosV", "<^TitleWide",
    "<^TitleColor", "<^TitleBackColor", "<MARGIN", "<SIZE", "<VIR", "<MAP", "<OPEN",
    "<PJStatus", "<PJStatus1", "<ZLK", "<QVR", "<#Color", "<#CharPos", "<#CharSize",
    "<Resolution/", "<Temp/", "<Audio/", "<SHAR:", "<LocalSHAR", "V:", "RS:", "TS:", "TR:",
    "T:", "<Port /",
};

// Fill bytes for the bound test: both closers '>' and ';', the separators and digits the parsers
// read, hex letters, "In" and "Out" letters, line breaks, 0xff and a zero byte.
const QByteArray kAlphabet =
    QByteArray("<>>;;/,.:-[] 0123456789ABCDEFInOutabcdef\r\n\xff") + QByteArray(1, '\0');

// The offset of the first '<' or line break behind the first byte, or -1.
int firstCut(const QByteArray &input)
{
    // The search starts at 1 because a reply's own first byte, usually '<', does not cut it.
    for (int i = 1; i < input.size(); ++i) {
        // cutsReply decides which bytes cut a reply. The cases below show that '<', '\r' and '\n'
        // do.
        if (ReplyTechniques::cutsReply(static_cast<unsigned char>(input.at(i))))
            return i;
    }
    return -1;
}

} // namespace

class TestStateReplies : public QObject
{
    Q_OBJECT
private slots:
    // A new ring for every test function and every data row, so no bytes or indexes carry over
    // between cases.
    void init();

    void reply_data();
    void reply();

    void nullRingIsMismatch();
    void emptyRingIsIncomplete();
    void neverIncompleteAtTheBound();
    void macText_data();
    void macText();

private:
    std::unique_ptr<TestRing> m_ring;
};

void TestStateReplies::init()
{
    m_ring.reset(new TestRing);
}

void TestStateReplies::reply_data()
{
    // Each row added below is run by reply() through checkProbeCase against stateReplyProbes().
    addProbeCaseColumns();

    // Caption flags: the keyword and two bytes that are never examined.
    struct Flag
    {
        const char *parser;
        const char *keyword;
    };
    // Each keyword is followed by two tail bytes. "<^TitleOpen" has 11 bytes, so a whole flag
    // reply is 13 bytes and moves the read index 13.
    const Flag flags[] = {
        {"parseTitleOpenReply", "<^TitleOpen"},
        {"parseTitleCloseReply", "<^TitleClose"},
        {"parseTitleBackOpenReply", "<^TitleBackOpen"},
        {"parseTitleBackCloseReply", "<^TitleBackClose"},
        {"parseTitleLeftReply", "<^TitleLeft"},
        {"parseTitleRightReply", "<^TitleRight"},
    };
    for (const Flag &f : flags) {
        const QByteArray keyword(f.keyword);
        const QString name = QLatin1String(f.parser);
        // The advance stops after the two tail bytes, so the following "<HeartBeat>" stays unread.
        matched(name + QStringLiteral(" whole"), f.parser, keyword + "1>" + "<HeartBeat>",
                keyword.size() + 2, QStringLiteral("1"));
        // The output is "1" whatever the tail holds, as the ">>" tail shows.
        matched(name + QStringLiteral(" tail not examined"), f.parser, keyword + ">>",
                keyword.size() + 2, QStringLiteral("1"));
        // With one of the two tail bytes present, the flag waits.
        incomplete(name + QStringLiteral(" one tail byte short"), f.parser, keyword + "1");
        // A '<' is never a tail byte: it begins the next reply.
        mismatch(name + QStringLiteral(" cut short by the next reply"), f.parser,
                 keyword + "1<HeartBeat>", keyword.size() + 1);
        // The '<' stands where the first tail byte belongs, so the read index moves onto it.
        mismatch(name + QStringLiteral(" without its tail"), f.parser, keyword + "<Hea",
                 keyword.size());
        // Nor is a line break.
        mismatch(name + QStringLiteral(" cut short by a line break"), f.parser,
                 keyword + "1\r\nV:3->4;", keyword.size() + 1);
    }
    matched("caption open is 13 bytes", "parseTitleOpenReply", "<^TitleOpen1>", 13, "1");
    matched("caption background close is 18 bytes", "parseTitleBackCloseReply",
            "<^TitleBackClose1>", 18, "1");
    incomplete("caption open with 12 bytes", "parseTitleOpenReply", "<^TitleOpen1");
    // The whole keyword is compared. A shorter keyword never matches a longer one that starts the
    // same way, even when enough bytes for its own length are present.
    mismatch("caption open is not background open", "parseTitleOpenReply", "<^TitleBackOpen1>");
    mismatch("background open is not caption open", "parseTitleBackOpenReply",
             "<^TitleOpen1>xxxx");
    // The keyword comparison is case-sensitive.
    mismatch("caption open lower case", "parseTitleOpenReply", "<^Titleopen1>");

    // Caption values from offset 14 (speed), 13 (positions), 12 (width).
    matched("speed", "parseTitleSpeedReply", "<^TitleSpeed1,5>", 16, "5");
    // A value that is not a number reads as 0 but still matches. A leading blank does not stop "
    // 12" from reading as 12.
    matched("speed not a number", "parseTitleSpeedReply", "<^TitleSpeed1,ab>", 17, "0");
    matched("speed value untrimmed", "parseTitleSpeedReply", "<^TitleSpeed1, 12>", 18, "12");
    incomplete("speed open", "parseTitleSpeedReply", "<^TitleSpeed1,5");
    // The speed value starts at offset 14, so a '<' there cuts the reply and the read index moves
    // 14.
    mismatch("speed cut short by the next reply", "parseTitleSpeedReply",
             "<^TitleSpeed1,<HeartBeat>", 14);
    mismatch("speed cut short by a line break", "parseTitleSpeedReply",
             "<^TitleSpeed1,\r\nV:3->4;", 14);
    // The '>' at offset 13 lies among the skipped bytes before the value, so it does not close the
    // reply and the reply is refused.
    mismatch("speed '>' among the skipped bytes", "parseTitleSpeedReply", "<^TitleSpeed1>");
    // Once kMaxUndecidedReplyBytes bytes have arrived with no closer, the parser must refuse
    // rather than keep waiting.
    mismatch("speed never closed", "parseTitleSpeedReply",
             "<^TitleSpeed" + repeated('1', int(kMaxUndecidedReplyBytes)));
    matched("position h", "parseTitlePosHReply", "<^TitlePosH1,120>", 17, "120");
    matched("position v", "parseTitlePosVReply", "<^TitlePosV2,-8>", 16, "-8");
    mismatch("position h is not v", "parseTitlePosVReply", "<^TitlePosH1,120>");
    // The byte at offset 11 is skipped and the width is read from offset 12, so "164" gives 64.
    matched("width skips one byte", "parseTitleWideReply", "<^TitleWide164>", 15, "64");
    // An empty value reads as 0.
    matched("width empty value", "parseTitleWideReply", "<^TitleWide1>", 13, "0");
    matched("text colour", "parseTitleColorReply", "<^TitleColor1,255,0,0>", 22, "255|0|0");
    // Text colour needs exactly three parts. Two or four parts are consumed with the outputs left
    // as they were.
    consumed("text colour of two parts", "parseTitleColorReply", "<^TitleColor1,255,0>", 20);
    consumed("text colour of four parts", "parseTitleColorReply", "<^TitleColor1,1,2,3,4>", 22);
    // The byte at offset 16 is skipped, so the parts come from "10,20,30".
    matched("background colour skips one byte", "parseTitleBackColorReply",
            "<^TitleBackColor110,20,30>", 26, "10|20|30");
    incomplete("background colour open", "parseTitleBackColorReply", "<^TitleBackColor110,2");

    // Splice: margin (window 14, '>' at 7 to 14, past it).
    matched("margin", "parseScreenMarginReply", "<MARGIN2,3>", 11, "2|3");
    // The outputs carry the corrected values: wall 0 becomes 1 and negative pixels become 0.
    matched("margin wall 0 and negative", "parseScreenMarginReply", "<MARGIN0,-5>", 12, "1|0");
    matched("margin wall 0 alone", "parseScreenMarginReply", "<MARGIN0,4>", 11, "1|4");
    matched("margin negative alone", "parseScreenMarginReply", "<MARGIN3,-1>", 12, "3|0");
    // The '>' stands at offset 13, and the read index moves past it to 14, leaving the 'x' unread.
    matched("margin longest", "parseScreenMarginReply", "<MARGIN1,1234>x", 14, "1|1234");
    mismatch("margin of three parts", "parseScreenMarginReply", "<MARGIN1,2,3>");
    mismatch("margin of one part", "parseScreenMarginReply", "<MARGIN12>");
    mismatch("margin empty", "parseScreenMarginReply", "<MARGIN>xx");
    // Eight digits fill offsets 7 to 14 with no '>', so the reply is refused without waiting for
    // more bytes.
    mismatch("margin full window", "parseScreenMarginReply", "<MARGIN" + repeated('1', 8));
    incomplete("margin open", "parseScreenMarginReply", "<MARGIN1,5");
    // With only "<MARGIN>" the parser does not yet decide, yet "<MARGIN>xx" is refused as empty.
    // The decision therefore waits for bytes behind the '>'.
    incomplete("margin before a decision", "parseScreenMarginReply", "<MARGIN>");
    mismatch("margin cut short by the next reply", "parseScreenMarginReply",
             "<MARGIN2,<HeartBeat>", 9);
    // A '<' at offset 7 cuts the reply before any decision, and the read index moves onto it.
    mismatch("margin cut short before a decision", "parseScreenMarginReply", "<MARGIN<", 7);
    mismatch("margin cut short by a line break", "parseScreenMarginReply",
             "<MARGIN2,\r\nV:3->4;", 9);

    // Screen size stops on its '>', not past it: the '>' at offset 16 stays unread.
    matched("screen size", "parseChildScreenSizeReply", "<SIZE1,1920,1080>", 16,
            "1|1920|1080");
    matched("screen size trimmed", "parseChildScreenSizeReply", "<SIZE 2 , 800 ,600 >", 19,
            "2|800|600");
    // A width of 0 and a height of -1 are replaced by 800 and 600.
    matched("screen size replaced", "parseChildScreenSizeReply", "<SIZE2,0,-1>", 11,
            "2|800|600");
    consumed("screen size of two parts", "parseChildScreenSizeReply", "<SIZE1,2>", 8);
    // The byte right after "<SIZE" is not taken as the closer, so the second '>' ends the reply,
    // which matches with the outputs untouched.
    matched("screen size first byte free", "parseChildScreenSizeReply", "<SIZE>>", 6,
            kOutputsUnchanged);
    incomplete("screen size open", "parseChildScreenSizeReply", "<SIZE1,1920,10");
    mismatch("screen size cut short by the next reply", "parseChildScreenSizeReply",
             "<SIZE1,19<HeartBeat>", 9);
    mismatch("screen size cut short by a line break", "parseChildScreenSizeReply",
             "<SIZE1,19\r\nV:3->4;", 9);
    // The free byte may still not be a line break. A '\n' at offset 5 cuts the reply there.
    mismatch("screen size free byte is a line break", "parseChildScreenSizeReply",
             "<SIZE\n1,1920,1080>", 5);

    matched("rows and columns", "parseRowAndColumnReply", "<VIR1,2,3>", 9, "1|2|3");
    // Out-of-range counts are replaced: 20 by 20, negative rows and a wrapping product all give 16
    // rows and 18 columns. Zero gives 1, and wall 0 gives 1.
    matched("rows and columns 20 x 20", "parseRowAndColumnReply", "<VIR1,20,20>", 11,
            "1|16|18");
    matched("rows and columns 17 x 17 accepted", "parseRowAndColumnReply", "<VIR1,17,17>", 11,
            "1|17|17");
    matched("rows and columns 0 rows", "parseRowAndColumnReply", "<VIR1,0,4>", 9, "1|1|4");
    matched("rows and columns both 0", "parseRowAndColumnReply", "<VIR2,0,0>", 9, "2|1|1");
    matched("rows and columns wall 0", "parseRowAndColumnReply", "<VIR0,2,2>", 9, "1|2|2");
    // 65536 squared wraps a 32-bit unsigned product to 0, yet the reply is still corrected.
    matched("rows and columns whose product would wrap", "parseRowAndColumnReply",
            "<VIR1,65536,65536>", 17, "1|16|18");
    matched("rows and columns negative", "parseRowAndColumnReply", "<VIR1,-1,1>", 10,
            "1|16|18");
    consumed("rows and columns of two parts", "parseRowAndColumnReply", "<VIR1,2>", 7);
    incomplete("rows and columns open", "parseRowAndColumnReply", "<VIR1,2,3");
    mismatch("rows and columns cut short by the next reply", "parseRowAndColumnReply",
             "<VIR1<Set Succeed!>", 5);

    // Screen maps are not corrected. The three parts are trimmed, and four parts are consumed
    // without outputs.
    matched("screen map", "parseScreenMapReply", "<MAP1,3,17>", 10, "1|3|17");
    matched("screen map trimmed", "parseScreenMapReply", "<MAP 5, 288 , 9>", 15, "5|288|9");
    consumed("screen map of four parts", "parseScreenMapReply", "<MAP1,3,17,4>", 12);

    // The output is the text between "<OPEN" and '>' as it stands: not split and not trimmed, so "
    // 2" keeps its blank. Seven values are consumed without outputs.
    matched("open window", "parseOpenWindowReply", "<OPEN1,2,3,4,5,6,7,8>", 20,
            "1,2,3,4,5,6,7,8");
    matched("open window untrimmed", "parseOpenWindowReply", "<OPEN1, 2,3,4,5,6,7,-80>", 23,
            "1, 2,3,4,5,6,7,-80");
    consumed("open window of seven values", "parseOpenWindowReply", "<OPEN1,2,3,4,5,6,7>", 18);
    incomplete("open window open", "parseOpenWindowReply", "<OPEN1,2,3,4,5");
    mismatch("open window cut short by the next reply", "parseOpenWindowReply",
             "<OPEN1,2<HeartBeat>", 8);

    // Stored plans move past the '>'. Without a ':' the reply is consumed and the outputs are
    // kept.
    consumed("stored plans empty", "parseJointPlanStatusReply", "<PJStatus1>", 11);
    matched("stored plans", "parseJointPlanStatusReply", "<PJStatus2:1,3,5>", 17, "2|1,3,5");
    // The list after ':' is passed on as text, keeping blanks and empty parts.
    matched("stored plans untrimmed, empty parts", "parseJointPlanStatusReply",
            "<PJStatus3: 1,,7>", 17, "3| 1,,7");
    // With 28 digits the '>' stands at offset 39 and is accepted. With 29 digits the window fills
    // with no '>', and the reply is refused.
    matched("stored plans longest", "parseJointPlanStatusReply",
            "<PJStatus1:" + repeated('9', 28) + ">", 40, "1|" + QString(28, QLatin1Char('9')));
    mismatch("stored plans '>' too early", "parseJointPlanStatusReply", "<PJStatus1:>x");
    mismatch("stored plans full window", "parseJointPlanStatusReply",
             "<PJStatus1:" + repeated('9', 29));
    incomplete("stored plans wall digit only", "parseJointPlanStatusReply", "<PJStatus1");
    incomplete("stored plans open", "parseJointPlanStatusReply", "<PJStatus2:1,3");
    mismatch("stored plans cut short by the next reply", "parseJointPlanStatusReply",
             "<PJStatus2:1,3<HeartBeat>", 14);
    // A '<' where the wall digit belongs cuts the reply at offset 9.
    mismatch("stored plans with the next reply for a wall", "parseJointPlanStatusReply",
             "<PJStatus<>", 9);
    mismatch("stored plans cut short by a line break", "parseJointPlanStatusReply",
             "<PJStatus2:1,3\r\nV:3->4;", 14);
    mismatch("stored plans with a line break for a wall", "parseJointPlanStatusReply",
             "<PJStatus\r\n", 9);

    // Models: ZLK drops '-', looks up keys of 3 or 4, otherwise 16.
    matched("zlk 1600", "parseZLKModelReply", "<ZLK-1600>", 9, "16");
    matched("zlk 800", "parseZLKModelReply", "<ZLK-800>", 8, "8");
    matched("zlk 7200 without '-'", "parseZLKModelReply", "<ZLK7200>", 8, "72");
    matched("zlk '-' anywhere", "parseZLKModelReply", "<ZLK3-6-00>", 10, "36");
    matched("zlk unknown key of 4", "parseZLKModelReply", "<ZLK-1234>", 9, "8");
    matched("zlk unknown key of 3", "parseZLKModelReply", "<ZLK999>", 7, "8");
    matched("zlk key of 2", "parseZLKModelReply", "<ZLK-16>", 7, "16");
    matched("zlk key of 5 in the table", "parseZLKModelReply", "<ZLK-14400>", 10, "16");
    matched("zlk key of 5", "parseZLKModelReply", "<ZLK28800>", 9, "16");
    // A '>' in the two bytes right after "<ZLK" does not close the reply. It ends at the '>' at
    // offset 10 instead.
    matched("zlk first two bytes free", "parseZLKModelReply", "<ZLK>>1600>", 10, "16");
    incomplete("zlk open", "parseZLKModelReply", "<ZLK-1600");
    incomplete("zlk prefix cut", "parseZLKModelReply", "<ZL");
    // The free bytes may still not hold a '<' or a line break. Either one cuts the reply where it
    // stands.
    mismatch("zlk free bytes hold the next reply", "parseZLKModelReply", "<ZLK<HeartBeat>",
             4);
    mismatch("zlk free bytes hold a line break", "parseZLKModelReply", "<ZLK-\r\nV:3->4;", 5);
    mismatch("zlk is not qvr", "parseZLKModelReply", "<QVR1600>");
    mismatch("zlk never closed", "parseZLKModelReply",
             "<ZLK" + repeated('1', int(kMaxUndecidedReplyBytes)));
    // QVR keeps '-', looks up keys of 3 to 5, refuses unknown ones.
    matched("qvr 28800", "parseQVRModelReply", "<QVR28800>", 9, "288");
    matched("qvr 1600", "parseQVRModelReply", "<QVR1600>", 8, "16");
    matched("qvr 800", "parseQVRModelReply", "<QVR800>", 7, "8");
    matched("qvr key of 6", "parseQVRModelReply", "<QVR144000>", 10, "16");
    matched("qvr key of 2", "parseQVRModelReply", "<QVR12>", 6, "16");
    mismatch("qvr unknown key of 5", "parseQVRModelReply", "<QVR12345>");
    mismatch("qvr keeps its '-'", "parseQVRModelReply", "<QVR-1600>");
    incomplete("qvr open", "parseQVRModelReply", "<QVR288");
    mismatch("qvr cut short by the next reply", "parseQVRModelReply", "<QVR16<HeartBeat>", 6);
    mismatch("qvr cut short by a line break", "parseQVRModelReply", "<QVR16\r\nV:3->4;", 6);

    // Character overlay (windows; wrong part counts refused).
    matched("colour", "parseColorReply", "<#Color1,2,3>", 13, "1|2|3");
    // The longest accepted colour puts its '>' at offset 20. Fifteen digits fill the window with
    // no '>', and the reply is refused.
    matched("colour longest", "parseColorReply", "<#Color255,255,25555>", 21,
            "255|255|25555");
    mismatch("colour of two parts", "parseColorReply", "<#Color1,2>");
    mismatch("colour '>' before its range", "parseColorReply", "<#Color>1,2,3>");
    mismatch("colour full window", "parseColorReply", "<#Color" + repeated('1', 15));
    incomplete("colour open", "parseColorReply", "<#Color1,2,3");
    mismatch("colour cut short by the next reply", "parseColorReply", "<#Color1,2<HeartBeat>",
             10);
    mismatch("colour cut short by a line break", "parseColorReply", "<#Color1,2\r\nV:3->4;", 10);
    // Character position and size need exactly two parts. "<#CharSize1," does not decide yet.
    matched("char position", "parseCharPosReply", "<#CharPos10,20>", 15, "10|20");
    mismatch("char position of three parts", "parseCharPosReply", "<#CharPos1,2,3>");
    mismatch("char position full window", "parseCharPosReply", "<#CharPos" + repeated('1', 16));
    matched("char size", "parseCharSizeReply", "<#CharSize16,32>", 16, "16|32");
    mismatch("char size of one part", "parseCharSizeReply", "<#CharSize1>x");
    incomplete("char size before a decision", "parseCharSizeReply", "<#CharSize1,");

    // Resolution ('>' at 12 to 49, onto it).
    matched("resolution in", "parseResolutionReply", "<Resolution/5/In/1920x1080x60Hz!>", 32,
            "5|1|21|1920x1080x60Hz");
    matched("resolution out, padded", "parseResolutionReply",
            "<Resolution/ 3 /Out/ 0800x0600x60Hz >", 36, "3|2|3|800x600x60Hz");
    matched("resolution other text", "parseResolutionReply", "<Resolution/7/In/abc>", 20,
            "7|1|0|abc");
    consumed("resolution of two parts", "parseResolutionReply", "<Resolution/5/In>", 16);
    // Thirty-eight bytes take the reply past offset 49, the last place its '>' may stand, so it is
    // refused.
    mismatch("resolution never closed", "parseResolutionReply",
             "<Resolution/" + repeated('1', 38));
    incomplete("resolution open", "parseResolutionReply", "<Resolution/5/In/1920x");
    mismatch("resolution cut short by the next reply", "parseResolutionReply",
             "<Resolution/5/In/1920<HeartBeat>", 21);
    // A switch echo behind a line break has no '<': without the line break
    // the report would take the '>' of its "->".
    mismatch("resolution cut short by a line break", "parseResolutionReply",
             "<Resolution/5/In/1920x10\r\nV:3->4;", 24);
    // A bare line feed cuts the reply as well.
    mismatch("resolution cut short by a line feed", "parseResolutionReply",
             "<Resolution/5/In/1920x10\nV:3->4;", 24);

    // Temperature (no limit, onto the '>').
    matched("temperature out", "parseTemperatureReply", "<Temp/[1,8]/Out/45.5>", 20,
            "1|8|2|45.5");
    matched("temperature in", "parseTemperatureReply", "<Temp/[ 3 , 4 ]/In/ 38 >", 23,
            "3|4|1|38");
    matched("temperature not a number", "parseTemperatureReply", "<Temp/[1,2]/In/hot>", 18,
            "1|2|1|0");
    // The commonest shape is read from the bytes; every other shape from
    // the text, with the same values.
    matched("temperature leading zeros", "parseTemperatureReply",
            "<Temp/[0012,0008]/In/007.250>", 28, "12|8|1|7.25");
    matched("temperature negative", "parseTemperatureReply", "<Temp/[1,8]/Out/-3.5>", 20,
            "1|8|2|-3.5");
    matched("temperature direction containing In", "parseTemperatureReply",
            "<Temp/[1,8]/Inx/41.5>", 20, "1|8|1|41.5");
    matched("temperature ten-digit port", "parseTemperatureReply",
            "<Temp/[1234567890,2]/In/40>", 26, "1234567890|2|1|40");
    matched("temperature point without decimals", "parseTemperatureReply",
            "<Temp/[1,2]/In/41.>", 18, "1|2|1|41");
    // Sixteen digits print in QString::number's default form with six significant digits.
    matched("temperature sixteen digits", "parseTemperatureReply",
            "<Temp/[1,2]/In/1234567890123457>", 31, "1|2|1|1.23457e+15");
    // A range of one port, or a reply with no value part, is consumed without outputs.
    consumed("temperature range of one port", "parseTemperatureReply", "<Temp/[1]/In/40>", 15);
    consumed("temperature of two parts", "parseTemperatureReply", "<Temp/[1,2]/In>", 14);
    incomplete("temperature open", "parseTemperatureReply", "<Temp/[1,8]/Out/45");
    mismatch("temperature cut short by the next reply", "parseTemperatureReply",
             "<Temp/[1,8]/Out/4<Audio/5/1>", 17);
    mismatch("temperature cut short by a line break", "parseTemperatureReply",
             "<Temp/[1,8]/Out/4\r\nV:3->4;", 17);
    // A trailing '\r' decides even with nothing behind it.
    mismatch("temperature cut short by a line break, nothing behind", "parseTemperatureReply",
             "<Temp/[1,8]/Out/4\r", 17);

    // Audio ('>' at 7 to 19).
    matched("audio", "parseAudioStatusReply", "<Audio/5/1>", 10, "5|1");
    matched("audio trimmed", "parseAudioStatusReply", "<Audio/ 12 / 2 >", 15, "12|2");
    consumed("audio of three parts", "parseAudioStatusReply", "<Audio/5/1/2>", 12);
    // "<Audio/" is 7 bytes, so 13 digits reach offset 19 with no '>', and the reply is refused.
    mismatch("audio never closed", "parseAudioStatusReply", "<Audio/" + repeated('1', 13));
    incomplete("audio open", "parseAudioStatusReply", "<Audio/5/");
    mismatch("audio cut short by the next reply", "parseAudioStatusReply",
             "<Audio/5<HeartBeat>", 8);
    mismatch("audio cut short by a carriage return", "parseAudioStatusReply",
             "<Audio/5\rV:3->4;", 8);

    // MAC addresses: decimal or hexadecimal.
    matched("control mac decimal", "parseNetHardwareMacReply", "<SHAR:0.17.34.51.68.85>", 23,
            "0|17|34|51|68|85");
    matched("control mac hexadecimal", "parseNetHardwareMacReply", "<SHAR:00:11:22:33:44:55>",
            24, "0|17|34|51|68|85");
    matched("control mac upper-case hexadecimal", "parseNetHardwareMacReply",
            "<SHAR:AA:bb:0C:dD:FF:10>", 24, "170|187|12|221|255|16");
    consumed("control mac of five parts", "parseNetHardwareMacReply", "<SHAR:00:11:22:33:44>",
             21);
    // The skip reaches one byte past the window: never past what has arrived.
    incomplete("control mac full window, no '<', skip not all there", "parseNetHardwareMacReply",
               "<SHAR:" + repeated('1', 28));
    mismatch("control mac full window, no '<'", "parseNetHardwareMacReply",
             "<SHAR:" + repeated('1', 29), 35);
    // A '<' inside the full window stops the skip on it, at offset 16.
    mismatch("control mac full window, '<' inside", "parseNetHardwareMacReply",
             "<SHAR:1234567890<" + repeated('1', 17), 16);
    // A short address with its '>' at offset 17 still waits for the window's bytes.
    incomplete("control mac short, waits for its window", "parseNetHardwareMacReply",
               "<SHAR:1.2.3.4.5.6>");
    // Its '>' stands before the accepted offsets, so the line break behind
    // it comes before the reply's end.
    mismatch("control mac short, then a line break", "parseNetHardwareMacReply",
             "<SHAR:1.2.3.4.5.6>\r\n", 18);
    // A '<' cuts the reply short wherever it stands, before the bytes that
    // are not compared have all arrived too.
    mismatch("control mac cut short by the next reply", "parseNetHardwareMacReply",
             "<SHAR:0<HeartBeat>", 7);
    // The '<' right after the early '>' cuts the reply at offset 18.
    mismatch("control mac '>' among the free bytes, then the next reply",
             "parseNetHardwareMacReply", "<SHAR:1.2.3.4.5.6><HeartBeat>\r\n", 18);
    mismatch("control mac cut short by a line break", "parseNetHardwareMacReply",
             "<SHAR:0.17.34\r\nV:3->4;", 13);
    mismatch("control mac full window, line break inside", "parseNetHardwareMacReply",
             "<SHAR:1234567890\n" + repeated('1', 17), 16);
    // IP card MACs take comma-separated decimal or colon hexadecimal. Dotted text is consumed
    // without outputs. These replies move past their '>'.
    matched("ip card mac decimal", "parseLocalHardwareMacReply", "<LocalSHAR0,17,34,51,68,85>",
            27, "0|17|34|51|68|85");
    matched("ip card mac hexadecimal", "parseLocalHardwareMacReply",
            "<LocalSHAR00:11:22:33:44:55>", 28, "0|17|34|51|68|85");
    consumed("ip card mac dotted is neither", "parseLocalHardwareMacReply",
             "<LocalSHAR0.17.34.51.68.85>", 27);
    // The '>' at offset 20 lies among bytes not checked for the end, so the reply ends at the '>'
    // at 22, and the empty sixth part reads as 0.
    matched("ip card mac '>' in the free bytes", "parseLocalHardwareMacReply",
            "<LocalSHAR1,2,3,4,5,>6>", 23, "1|2|3|4|5|0");
    incomplete("ip card mac waits for offset 35", "parseLocalHardwareMacReply",
               "<LocalSHAR" + repeated('1', 25));
    mismatch("ip card mac cut short by the next reply", "parseLocalHardwareMacReply",
             "<LocalSHAR0,17<HeartBeat>", 14);
    mismatch("ip card mac cut short by a line break", "parseLocalHardwareMacReply",
             "<LocalSHAR0,17\r\nV:3->4;", 14);
    // With 36 bytes and no '>', only the 10-byte prefix is dropped, so the rest is offered to the
    // parsers again.
    mismatch("ip card mac drops its prefix", "parseLocalHardwareMacReply",
             "<LocalSHAR" + repeated('1', 26), 10);
    // A '>' at offset 34, after the accepted range, also drops just the prefix.
    mismatch("ip card mac '>' after 33 drops its prefix", "parseLocalHardwareMacReply",
             "<LocalSHAR" + repeated('1', 24) + ">1", 10);

    // Switch echoes (onto the ';'); "T:" gives its numbers reversed.
    matched("echo V", "parseSwitchVReply", "V:7->3;", 6, "7|3");
    matched("echo V input 0", "parseSwitchVReply", "V:0->5;", 6, "0|5");
    matched("echo RS", "parseSwitchRSReply", "RS:0->5;", 7, "0|5");
    matched("echo TS", "parseSwitchTSReply", "TS:3->7;", 7, "3|7");
    matched("echo TS second parser", "parseSwitchTSReply2", "TS:3->7;", 7, "3|7");
    matched("echo TR", "parseSwitchTRReply", "TR:3->7;", 7, "3|7");
    matched("echo T reversed", "parseSwitchTReply", "T:7->3;", 6, "3|7");
    matched("echo trimmed", "parseSwitchVReply", "V: 12 -> 4 ;", 11, "12|4");
    matched("echo signs", "parseSwitchVReply", "V:+5->-6;", 8, "5|-6");
    // No-break spaces (0xa0) around the numbers are trimmed like blanks.
    matched("echo no-break space trimmed", "parseSwitchVReply", "V:\xa0" "5->6\xa0;", 8,
            "5|6");
    // An eleven-digit number reads as 0, while nine digits are kept.
    matched("echo number too large", "parseSwitchVReply", "V:12345678901->1;", 16, "0|1");
    matched("echo nine digits", "parseSwitchVReply", "V:123456789->1;", 14, "123456789|1");
    // An echo without exactly one arrow is consumed without outputs.
    consumed("echo without arrow", "parseSwitchVReply", "V:12;", 4);
    consumed("echo with two arrows", "parseSwitchTReply", "T:1->2->3;", 9);
    // The byte after "V:" is free, so a ';' there does not close the echo.
    matched("echo first byte free", "parseSwitchVReply", "V:;->2;", 6, "0|2");
    incomplete("echo open", "parseSwitchVReply", "V:7->3");
    // An echo gives up at the first byte that cannot be part of it, and
    // never waits for a ';' further off than its longest text allows.
    mismatch("echo cut short by the next reply", "parseSwitchTReply", "T:66<HeartBeat>", 4);
    mismatch("echo with a '>' outside its arrow", "parseSwitchTReply", "T:66><HeartBeat>");
    mismatch("echo with a '>' right after its prefix's free byte", "parseSwitchVReply",
             "V:6>3;");
    mismatch("echo across a line break", "parseSwitchVReply", "V:7->3\r\nV:1->2;", 6);
    mismatch("echo free byte is a line break", "parseSwitchRSReply", "RS:\nV:1->2;", 3);
    mismatch("echo running into the next echo", "parseSwitchVReply", "V:7->3T:1->2;");
    mismatch("echo with a letter", "parseSwitchRSReply", "RS:7x->3;");
    mismatch("echo with a zero byte", "parseSwitchVReply", QByteArray("V:7\0->3;", 8));
    // Eight blanks, 18 digits and arrow, and six blanks make 32 bytes after "V:", the most an echo
    // may hold. One more blank is refused.
    matched("echo of the longest text", "parseSwitchVReply",
            "V:" + repeated(' ', 8) + "12345678->87654321" + repeated(' ', 6) + ";", 34,
            "12345678|87654321");
    mismatch("echo longer than the longest", "parseSwitchVReply",
             "V:" + repeated(' ', 9) + "12345678->87654321" + repeated(' ', 6) + ";");
    // With 32 bytes open the echo still waits. At 33 bytes it refuses.
    incomplete("echo open up to its longest text", "parseSwitchVReply",
               "V:" + repeated('1', 32));
    mismatch("echo open past its longest text", "parseSwitchVReply", "V:" + repeated('1', 33));
    mismatch("echo T is not TS", "parseSwitchTReply", "TS:3->7;");
    mismatch("echo TS is not TR", "parseSwitchTSReply", "TR:3->7;");
    mismatch("echo lower case", "parseSwitchVReply", "v:7->3;");
    mismatch("echo never closed", "parseSwitchRSReply",
             "RS:" + repeated('1', int(kMaxUndecidedReplyBytes)));

    // Port reports (onto the '>').
    matched("port splice input", "parsePortReply", "<Port /3/In/PJ-HDMI/V1.2/V3.4>", 29,
            "3|1|52|V1.2|V3.4|1");
    matched("port output trimmed", "parsePortReply", "<Port / 9 / Out / Browse / a / b >", 33,
            "9|2|13|a|b|0");
    matched("port unknown card", "parsePortReply", "<Port /4/Out/XYZ/m/f>", 20, "4|2|0|m|f|0");
    matched("port splice output card", "parsePortReply", "<Port /5/Out/M-VGA-PJ/m/f>", 25,
            "5|2|60|m|f|1");
    matched("port splice-named input card", "parsePortReply", "<Port /5/In/M-VGA-PJ/m/f>", 24,
            "5|1|60|m|f|0");
    matched("port unknown PJ- card", "parsePortReply", "<Port /5/In/PJ-New/m/f>", 22,
            "5|1|0|m|f|1");
    consumed("port of four parts", "parsePortReply", "<Port /4/Out/VGA/m>", 18);
    consumed("port of six parts", "parsePortReply", "<Port /4/Out/VGA/m/f/g>", 22);
    matched("port empty parts", "parsePortReply", "<Port /////>", 11, "0|2|0|||0");
    matched("port direction containing In", "parsePortReply", "<Port /\xa0" "7\t/xIny/VGA/ m /f>",
            25, "7|1|4|m|f|0");
    // The blank after "Port" is required.
    mismatch("port without blank", "parsePortReply", "<Port/3/In/VGA/a/b>");
    mismatch("port never closed", "parsePortReply",
             "<Port /" + repeated('1', int(kMaxUndecidedReplyBytes)));
    incomplete("port open", "parsePortReply", "<Port /3/In/VGA");
    mismatch("port cut short by the next reply", "parsePortReply",
             "<Port /3/In/HD<Port /4/In/HDMI/a/b>", 14);
    mismatch("port cut short by a line break", "parsePortReply", "<Port /3/In/HD\r\nV:3->4;",
             14);
}

void TestStateReplies::reply()
{
    // Runs the current data row against the state-reply parsers on this test's ring.
    checkProbeCase(stateReplyProbes(), *m_ring);
}

void TestStateReplies::nullRingIsMismatch()
{
    checkNullRingIsMismatch(stateReplyProbes());
}

void TestStateReplies::emptyRingIsIncomplete()
{
    // kRingSize - 1 leaves a single byte before the ring's end.
    for (quint32 offset : {quint32(0), TestRing::kWrapOffset, kRingSize - 1}) {
        checkEmptyRingIsIncomplete(stateReplyProbes(), *m_ring, offset);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestStateReplies::neverIncompleteAtTheBound()
{
    // Replies cut off and followed by random bytes (with or without any
    // closing byte): once the bound is unread, each parser decides.
    QRandomGenerator random(2119);
    CProtocolCodec codec;
    for (int trial = 0; trial < 300; ++trial) {
        // Each input is from the bound up to 39 bytes longer.
        const int n = int(kMaxUndecidedReplyBytes) + random.bounded(40);
        const bool withClosing = random.bounded(2) == 0;
        // A '<' or a line break decides every reply; without one, the
        // bound has to.
        const bool withCut = random.bounded(2) == 0;
        // Each input starts with a known reply beginning, so the parsers get past their prefixes
        // before the random bytes.
        QByteArray input = kReplyStarts[random.bounded(int(std::size(kReplyStarts)))];
        while (input.size() < n) {
            const char c = kAlphabet.at(random.bounded(kAlphabet.size()));
            // A rejected byte is not appended, and the loop draws again until the input has n
            // bytes.
            if ((withClosing || (c != '>' && c != ';'))
                && (withCut || !ReplyTechniques::cutsReply(static_cast<unsigned char>(c))))
                input.append(c);
        }
        // Half the trials start anywhere in the ring. The other half start within the bound of its
        // end, so the input wraps.
        const quint32 offset = random.bounded(2) == 0
                                   ? random.bounded(kRingSize)
                                   : kRingSize - 1 - random.bounded(kMaxUndecidedReplyBytes);
        for (const ReplyProbe &probe : stateReplyProbes()) {
            // The input is placed again for each parser, because each parse may move the read
            // index.
            m_ring->placeAt(offset, input);
            const ProbeResult r =
                probe.parse(codec, m_ring->bytes, m_ring->readIndex, m_ring->writeIndex);
            QVERIFY2(r.result != PARSE_INCOMPLETE,
                     qPrintable(QStringLiteral("%1 undecided on %2")
                                    .arg(probe.name, QString::fromLatin1(input.left(40)))));
            // No parser may move the read index past the bytes that have arrived.
            QVERIFY(m_ring->advanceFrom(offset) <= quint32(n));
            // The reply that begins at a '<' behind the first byte, or
            // behind a line break, is kept.
            const int next = firstCut(input);
            QVERIFY2(next < 0 || m_ring->advanceFrom(offset) <= quint32(next),
                     qPrintable(probe.name));
            // A refused reply must not write outputs.
            if (r.result != PARSE_MATCHED)
                QVERIFY2(!r.written, qPrintable(probe.name));
        }
    }
}

void TestStateReplies::macText_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("text");
    // Each row holds six byte values and the text macText must give for them: two upper-case hex
    // digits per byte, joined by ':'.
    QTest::newRow("small numbers") << "0|17|34|51|68|85" << "00:11:22:33:44:55";
    QTest::newRow("upper case, two digits") << "170|187|12|221|255|16" << "AA:BB:0C:DD:FF:10";
}

void TestStateReplies::macText()
{
    QFETCH(QString, bytes);
    QFETCH(QString, text);
    // The record is value-initialised and then filled from the six '|'-separated numbers.
    CProtocolCodec::MacRecord mac{};
    const QStringList parts = bytes.split(QLatin1Char('|'));
    for (int i = 0; i < 6; ++i)
        mac[std::size_t(i)] = parts.at(i).toInt();
    QCOMPARE(CProtocolCodec::macText(mac), text);
}

QTEST_GUILESS_MAIN(TestStateReplies)
#include "tst_statereplies.moc"
