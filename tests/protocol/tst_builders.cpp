// The command builders: exact bytes and length of every device command, one
// echo per command (none for the heartbeat), and refusal of commands that do
// not fit the command buffer without touching memory around it.

#include "protocol/ccodecnotifier.h"
#include "protocol/cprotocolcodec.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <climits>
#include <cstring>
#include <functional>

using BuildCall = std::function<int(CProtocolCodec &, char *)>;
// Q_DECLARE_METATYPE lets a std::function builder call sit in a QTest data column; initTestCase
// also registers the type at run time.
Q_DECLARE_METATYPE(BuildCall)

// A builder call on the codec c with the buffer b.
#define CALL(expr) BuildCall([](CProtocolCodec &c, char *b) { return c.expr; })

namespace {

// The caller's zeroed command buffer inside a larger array whose guard bytes
// show any write before or after it.
class GuardedBuffer
{
public:
    // Sixty-four guard bytes on each side catch any write up to 64 bytes past either end of the
    // command buffer.
    static constexpr int kGuard = 64;
    // The guard value is nonzero and differs from the zeroed buffer, so even a stray zero written
    // into a guard shows.
    static constexpr char kGuardByte = char(0xA5);

    // The guards are set first and the buffer between them is zeroed after, so a new object is
    // guard bytes, kCommandBufferSize zeros, then guard bytes.
    GuardedBuffer()
    {
        std::memset(m_bytes, kGuardByte, sizeof m_bytes);
        std::memset(buf(), 0, CProtocolCodec::kCommandBufferSize);
    }

    char *buf() { return m_bytes + kGuard; }

    // One loop checks both guards: index i covers the front guard at i and the rear guard at
    // kGuard + kCommandBufferSize + i.
    bool guardsIntact() const
    {
        for (int i = 0; i < kGuard; ++i) {
            if (m_bytes[i] != kGuardByte
                || m_bytes[kGuard + CProtocolCodec::kCommandBufferSize + i] != kGuardByte)
                return false;
        }
        return true;
    }

    // True when every byte of the buffer from `from` on is still zero.
    bool zeroFrom(int from) const
    {
        // When from equals kCommandBufferSize the loop checks nothing and returns true, which fits
        // a command that fills the whole buffer.
        for (int i = from; i < CProtocolCodec::kCommandBufferSize; ++i) {
            if (m_bytes[kGuard + i] != 0)
                return false;
        }
        return true;
    }

private:
    // The layout is kGuard guard bytes, then the command buffer, then kGuard guard bytes; buf()
    // points just past the first guard.
    char m_bytes[kGuard + CProtocolCodec::kCommandBufferSize + kGuard];
};

// Outputs 1 to last, as the unsigned or the int list a switch builder takes.
template <typename T>
QList<T> outputsUpTo(T last)
{
    QList<T> outputs;
    // For last 400u this builds 1 to 400. The test o <= last needs last to be below T's maximum,
    // or the loop does not end.
    for (T o = 1; o <= last; ++o)
        outputs << o;
    return outputs;
}

// A command sent as its text and echoed as the same text.
void add(const char *tag, const BuildCall &call, const QByteArray &text)
{
    // A row holds the call, the exact bytes sent, the echoed flag and the echo; here the echo is
    // the command text read as Latin-1.
    QTest::newRow(tag) << call << text << true << QString::fromLatin1(text);
}

// A command whose zero byte after the text goes out too; the echo shows the text.
void addWithZero(const char *tag, const BuildCall &call, const QByteArray &text)
{
    // The expected length is the text plus one, because the builder's return counts the trailing
    // zero byte, while the echo leaves that byte out.
    QTest::newRow(tag) << call << (text + '\0') << true << QString::fromLatin1(text);
}

void addNoEcho(const char *tag, const BuildCall &call, const QByteArray &text)
{
    // No echo is expected, and the echo column holds a null string that builders never compares.
    QTest::newRow(tag) << call << text << false << QString();
}

// The bytes and the echo differ (text outside ASCII).
void addEcho(const char *tag, const BuildCall &call, const QByteArray &bytes, const QString &echo)
{
    // Used where the bytes sent differ from the caller's Unicode text, which the echo keeps.
    QTest::newRow(tag) << call << bytes << true << echo;
}

} // namespace

// Data-driven tests of CProtocolCodec's command builders and static tables. They watch the
// CCodecNotifier singleton for echoes and send requests, and use GuardedBuffer to catch writes
// outside the command buffer.
class TestBuilders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void builders_data();
    void builders();

    void refusesWhatDoesNotFit_data();
    void refusesWhatDoesNotFit();

    // The control-card MAC builder takes no buffer; it sends its own text through the notifier and
    // then echoes it.
    void controlCardMacSendsItselfBeforeTheEcho_data();
    void controlCardMacSendsItselfBeforeTheEcho();

    void signalTypeName_data();
    void signalTypeName();

    void modelTable();
};

void TestBuilders::initTestCase()
{
    // BuildCall is registered at run time as well, so QTest can store it in its QVariant-based
    // data cells.
    qRegisterMetaType<BuildCall>();
}

void TestBuilders::builders_data()
{
    QTest::addColumn<BuildCall>("call");
    QTest::addColumn<QByteArray>("bytes");    // exactly what the caller sends
    QTest::addColumn<bool>("echoed");
    QTest::addColumn<QString>("echo");

    // Device query and maintenance commands
    add("QueryType", CALL(buildQueryType(b)), "/*Type;");
    add("QueryVersion", CALL(buildQueryVersion(b)), "/^Version;");
    add("BellOff", CALL(buildBellOff(b)), "/:BellOff;");
    add("BellOn", CALL(buildBellOn(b)), "/:BellOn;");
    add("MessageOff", CALL(buildMessageOff(b)), "/:MessageOff;");
    add("MessageOn", CALL(buildMessageOn(b)), "/:MessageOn;");
    add("Lock", CALL(buildLock(b)), "/%Lock;");
    // The Unlock builder returns a length that includes the zero byte after its text, unlike the
    // Lock builder just above.
    addWithZero("Unlock counts its zero byte", CALL(buildUnlock(b)), "/%Unlock;");
    add("ScanPortResolution", CALL(buildScanPortResolution(b)), "/:ScanPortResolution;");
    add("ScanPortType", CALL(buildScanPortType(b)), "/:ScanPortType;");
    add("AllTemperatureIn", CALL(buildAllTemperatureIn(b)), "AllTemperatureIn!");
    add("AllTemperatureOut", CALL(buildAllTemperatureOut(b)), "AllTemperatureOut!");
    add("Default", CALL(buildDefault(b)), "$Default!");
    add("AllDefaultIn", CALL(buildAllDefaultIn(b)), "$AllDefaultIn!");
    add("AllDefaultOut", CALL(buildAllDefaultOut(b)), "$AllDefaultOut!");
    add("UpdateEnd", CALL(buildUpdateEnd(b)), "UpdateEnd.");
    add("Demo", CALL(buildDemo(b)), "Demo.");
    add("AllHash", CALL(buildAllHash(b)), "All#.");
    add("AllAnalyseOut", CALL(buildAllAnalyseOut(b)), "AllAnalyseOut!");
    add("AllAnalyseIn", CALL(buildAllAnalyseIn(b)), "AllAnalyseIn!");
    add("CloseAllOutputs", CALL(buildCloseAllOutputs(b)), "All$.");
    add("DownLoadCode", CALL(buildDownLoadCode(b)), "DownLoadCode.");
    add("End", CALL(buildEnd(b)), "End.");

    // Port numbers are written in decimal without padding, so 12 gives "$12ReadOutResolution!".
    add("ReadInResolution", CALL(buildReadInResolution(b, 5)), "$5ReadInResolution!");
    add("ReadOutResolution", CALL(buildReadOutResolution(b, 12)), "$12ReadOutResolution!");
    add("ReadInType", CALL(buildReadInType(b, 1)), "$1ReadInType!");
    add("ReadOutType", CALL(buildReadOutType(b, 2)), "$2ReadOutType!");
    add("TemperatureIn", CALL(buildTemperatureIn(b, 3)), "$3TemperatureIn!");
    add("TemperatureOut", CALL(buildTemperatureOut(b, 4)), "$4TemperatureOut!");
    add("DefaultIn of input 0 is not the all-inputs command", CALL(buildDefaultIn(b, 0)),
        "$0DefaultIn!");
    add("DefaultOut", CALL(buildDefaultOut(b, 12)), "$12DefaultOut!");
    add("ControlIn", CALL(buildControlIn(b, 7)), "$7ControlIn!");
    add("ControlOut", CALL(buildControlOut(b, 8)), "$8ControlOut!");
    add("AudioA one digit", CALL(buildAudioA(b, 9)), "$9AudioA!");
    add("AudioA two digits", CALL(buildAudioA(b, 10)), "$10AudioA!");
    add("AudioD", CALL(buildAudioD(b, 2)), "$2AudioD!");
    add("AudioAOut", CALL(buildAudioAOut(b, 3)), "$3AudioAOut!");
    add("AudioDOut", CALL(buildAudioDOut(b, 4)), "$4AudioDOut!");
    add("AnalyseIn", CALL(buildAnalyseIn(b, 5)), "$5AnalyseIn!");
    add("AnalyseOut", CALL(buildAnalyseOut(b, 6)), "$6AnalyseOut!");

    // The first number goes before EDIDTo and the second after it.
    add("EDIDTo", CALL(buildEDIDTo(b, 1, 4)), "$1EDIDTo4.");
    add("UpdateEDID", CALL(buildUpdateEDID(b, 3)), "UpdateEDID3.");
    add("VedioSetIn", CALL(buildVedioSetIn(b, 1, 2, 3, 4, 5, 6, 7, 8)),
        "<#VedioSetIn1,2,3,4,5,6,7,8>");
    add("VedioGetIn", CALL(buildVedioGetIn(b, 3)), "<#VedioGetIn3>");
    add("VedioSetOut", CALL(buildVedioSetOut(b, 2200, 1125, 1920, 1080, 148, 36, 44, 5)),
        "<#VedioSetOut2200,1125,1920,1080,148,36,44,5>");
    add("VedioGetOut", CALL(buildVedioGetOut(b, 4)), "<#VedioGetOut4>");
    add("FanTemp", CALL(buildFanTemp(b, 45)), "FanTemp45.");
    add("SwitchToAll", CALL(buildSwitchToAll(b, 2)), "2All.");
    add("CloseOutput", CALL(buildCloseOutput(b, 7)), "7$.");
    // UINT_MAX prints as 4294967295, which shows the value is formatted as unsigned; a signed
    // format would print -1.
    add("CloseOutput largest unsigned number has no sign", CALL(buildCloseOutput(b, UINT_MAX)),
        "4294967295$.");
    add("DownLoadIn", CALL(buildDownLoadIn(b, 1)), "DownLoadIn1.");
    add("DownLoadOut", CALL(buildDownLoadOut(b, 2)), "DownLoadOut2.");
    add("DownLoadFPGAIn", CALL(buildDownLoadFPGAIn(b, 3)), "DownLoadFPGAIn3.");
    add("DownLoadFPGAOut", CALL(buildDownLoadFPGAOut(b, 4)), "DownLoadFPGAOut4.");

    // Network commands of the control card
    add("QueryNetPort", CALL(buildQueryNetPort(b)), "<^SPORT>");
    add("QueryNetIP", CALL(buildQueryNetIP(b)), "<^SIPR>");
    add("QueryNetSubnet", CALL(buildQueryNetSubnet(b)), "<^SUBR>");
    add("QueryNetGateway", CALL(buildQueryNetGateway(b)), "<^GAR>");
    add("QueryNetHardwareMac", CALL(buildQueryNetHardwareMac(b)), "<^SHAR>");
    add("SetNetPort", CALL(buildSetNetPort(b, 6666)), "<#SPORT6666>");
    // Address parts are joined with dots, in decimal, without padding.
    add("SetNetIP", CALL(buildSetNetIP(b, 10, 0, 0, 2)), "<#SIPR10.0.0.2>");
    add("SetNetSubnet", CALL(buildSetNetSubnet(b, 255, 255, 255, 0)), "<#SUBR255.255.255.0>");
    add("SetNetGateway", CALL(buildSetNetGateway(b, 192, 168, 1, 1)), "<#GAR192.168.1.1>");
    addWithZero("NetDefault counts its zero byte", CALL(buildNetDefault(b)), "<#NETDEFAULT>");

    // Network commands of the preview card
    add("QueryHSNetPort", CALL(buildQueryHSNetPort(b)), "<^HSSPORT>");
    add("QueryHSNetIP", CALL(buildQueryHSNetIP(b)), "<^HSSIPR>");
    add("QueryHSNetSubnet", CALL(buildQueryHSNetSubnet(b)), "<^HSSUBR>");
    add("QueryHSNetGateway", CALL(buildQueryHSNetGateway(b)), "<^HSGAR>");
    add("QueryHSNetHardwareMac", CALL(buildQueryHSNetHardwareMac(b)), "<^HSSHAR>");
    add("SetHSNetPort", CALL(buildSetHSNetPort(b, 8000)), "<#HSSPORT8000>");
    add("SetHSNetIP", CALL(buildSetHSNetIP(b, 192, 168, 0, 100)), "<#HSSIPR192.168.0.100>");
    add("SetHSNetSubnet", CALL(buildSetHSNetSubnet(b, 255, 255, 0, 0)), "<#HSSUBR255.255.0.0>");
    add("SetHSNetGateway", CALL(buildSetHSNetGateway(b, 192, 168, 0, 1)), "<#HSGAR192.168.0.1>");
    // Preview-card MAC parts are two-digit uppercase hexadecimal, e.g. 171 gives "AB" and 0 gives
    // "00", unlike the decimal local-card MAC further down.
    add("SetHSNetHardwareMac hexadecimal", CALL(buildSetHSNetHardwareMac(b, 0, 17, 34, 171, 205, 239)),
        "<#HSSHAR00.11.22.AB.CD.EF>");
    add("SetHSNetHardwareMac leading zero", CALL(buildSetHSNetHardwareMac(b, 5, 1, 2, 3, 4, 255)),
        "<#HSSHAR05.01.02.03.04.FF>");
    // 256 is 100 in hexadecimal, so a value above 255 widens its field to three digits instead of
    // being cut to two.
    add("SetHSNetHardwareMac octet above 255 keeps its digits",
        CALL(buildSetHSNetHardwareMac(b, 256, 1, 2, 3, 4, 5)), "<#HSSHAR100.01.02.03.04.05>");
    addWithZero("HSNetDefault counts its zero byte", CALL(buildHSNetDefault(b)), "<#HSNETDEFAULT>");

    // Switching, preset, resolution and signal-type commands
    add("SwitchV", CALL(buildSwitchV(b, 3, QList<uint>{1, 2, 10})), "3V1,2,10.");
    add("SwitchR", CALL(buildSwitchR(b, 3, QList<uint>{1, 2, 10})), "3R1,2,10.");
    add("SwitchS", CALL(buildSwitchS(b, 3, QList<uint>{1, 2, 10})), "3S1,2,10.");
    add("SwitchQ", CALL(buildSwitchQ(b, 3, QList<uint>{1, 2, 10})), "3Q1,2,10.");
    add("SwitchF", CALL(buildSwitchF(b, 3, QList<uint>{1, 2, 10})), "3F1,2,10.");
    add("SwitchT", CALL(buildSwitchT(b, 3, QList<uint>{1, 2, 10})), "3T1,2,10.");
    add("SwitchV one output", CALL(buildSwitchV(b, 12, QList<uint>{288})), "12V288.");
    // The output list is joined with commas in the order given, with no sorting and no removal of
    // duplicates.
    add("SwitchV keeps the caller's order", CALL(buildSwitchV(b, 1, QList<uint>{10, 2, 7})),
        "1V10,2,7.");
    add("SwitchV keeps duplicates", CALL(buildSwitchV(b, 1, QList<uint>{2, 2})), "1V2,2.");
    add("SwitchR input 0", CALL(buildSwitchR(b, 0, QList<uint>{7})), "0R7.");
    // The int-list overload of the switch builders yields the same bytes as the uint-list
    // overload.
    add("SwitchV int list of the senders", CALL(buildSwitchV(b, 3, QList<int>{1, 2, 10})),
        "3V1,2,10.");
    add("SwitchT int list of the senders", CALL(buildSwitchT(b, 4, QList<int>{5})), "4T5.");
    // SwitchSingle builds the SwitchV form with a single output, so 4 and 13 give "4V13.".
    add("SwitchSingle", CALL(buildSwitchSingle(b, 4, 13)), "4V13.");
    add("StatusPort", CALL(buildStatusPort(b, 5)), "Status5.");
    add("Status", CALL(buildStatus(b)), "Status.");
    add("Save", CALL(buildSave(b, 12)), "Save12.");
    add("Recall", CALL(buildRecall(b, 3)), "Recall3.");
    add("Clear", CALL(buildClear(b, 3)), "Clear3.");
    add("SetOutResolution", CALL(buildSetOutResolution(b, 4, QStringLiteral("1920x1080x60Hz"))),
        "$4->1920x1080x60Hz!");
    // Placeholders such as %1 and %2 in the resolution text must reach the bytes exactly as
    // written.
    add("SetOutResolution keeps a % in the text",
        CALL(buildSetOutResolution(b, 4, QStringLiteral("%2x%1"))), "$4->%2x%1!");
    // The text is given as UTF-8 in the source. The command carries its Latin-1 form, one byte per
    // character, while the echo keeps the caller's text.
    addEcho("SetOutResolution Latin-1 byte",
            CALL(buildSetOutResolution(b, 1, QString::fromUtf8("1920\xC3\x97" "1080"))),
            "$1->1920\xD7" "1080!", QString::fromUtf8("$1->1920\xC3\x97" "1080!"));
    add("SetAllOutResolution", CALL(buildSetAllOutResolution(b, QStringLiteral("1280x720x60Hz"))),
        "$All->1280x720x60Hz!");
    add("SetInResolution", CALL(buildSetInResolution(b, 2, QStringLiteral("1024x768x60Hz"))),
        "$In2->1024x768x60Hz!");
    // Signal-type codes 0 to 3 have names from signalTypeName. Code 4 has none, so the name is
    // left out and the command becomes "$5Out!".
    add("SetInSignalType VGA", CALL(buildSetInSignalType(b, 3, 0)), "$3VGAIn!");
    add("SetInSignalType YC", CALL(buildSetInSignalType(b, 1, 2)), "$1YCIn!");
    add("SetOutSignalType YUV", CALL(buildSetOutSignalType(b, 5, 1)), "$5YUVOut!");
    add("SetOutSignalType CV", CALL(buildSetOutSignalType(b, 6, 3)), "$6CVOut!");
    add("SetOutSignalType unknown code has no name", CALL(buildSetOutSignalType(b, 5, 4)),
        "$5Out!");

    // Wall and window commands
    add("SetScreenMap", CALL(buildSetScreenMap(b, 1, 2, 17)), "<#MAP1,2,17>");
    add("SetChildScreenSize", CALL(buildSetChildScreenSize(b, 1, 1920, 1080)),
        "<#SIZE1,1920,1080>");
    add("SetRowAndColumn", CALL(buildSetRowAndColumn(b, 2, 3, 4)), "<#VIR2,3,4>");
    // JointDefault yields the same bytes as the Default builder.
    add("JointDefault", CALL(buildJointDefault(b)), "$Default!");
    add("SetScreenMargin", CALL(buildSetScreenMargin(b, 1, 10)), "<#MARGIN1,10>");
    add("OpenWindow", CALL(buildOpenWindow(b, 1, 3, 12, 2, 0, 540, 1920, 1080)),
        "<#OPEN1,3,12,2,0,540,1920,1080>");
    add("OpenWindow negative x and y", CALL(buildOpenWindow(b, 1, 4, 5, 3, -200, -8, 960, 540)),
        "<#OPEN1,4,5,3,-200,-8,960,540>");
    add("MoveWindow negative x", CALL(buildMoveWindow(b, 1, 3, -40, 8)), "<#MOVE1,3,-40,8>");
    // INT_MIN and INT_MAX print in full with their sign, so window coordinates are formatted as
    // signed ints.
    add("MoveWindow extreme positions", CALL(buildMoveWindow(b, 1, 1, INT_MIN, INT_MAX)),
        "<#MOVE1,1,-2147483648,2147483647>");
    add("ResizeWindow negative x and y", CALL(buildResizeWindow(b, 2, 7, -100, -50, 800, 600)),
        "<#RESIZE2,7,-100,-50,800,600>");
    add("SetWindowLayer", CALL(buildSetWindowLayer(b, 1, 3, 2)), "<#LAYER1,3,2>");
    add("CloseWindow", CALL(buildCloseWindow(b, 5, 288)), "<#CLOSE5,288>");

    // Wall queries, heartbeat and raw text
    add("QueryScreenMap", CALL(buildQueryScreenMap(b)), "<^MAP>");
    add("QueryChildScreenSize", CALL(buildQueryChildScreenSize(b)), "<^SIZE>");
    add("QueryRowAndColumn", CALL(buildQueryRowAndColumn(b)), "<^VIR>");
    add("QueryJoint", CALL(buildQueryJoint(b)), "<^JOINT>");
    add("QueryJointOf", CALL(buildQueryJointOf(b, 3)), "<^JOINT3>");
    add("QueryJointOf two digits", CALL(buildQueryJointOf(b, 12)), "<^JOINT12>");
    add("QueryScreenMargin", CALL(buildQueryScreenMargin(b)), "<^MARGIN>");
    add("QueryHSResolution", CALL(buildQueryHSResolution(b)), "<^HSResolution>");
    addNoEcho("HeartBeat is not echoed", CALL(buildHeartBeat(b)), "/:HeartBeat;");
    add("RawCommand", CALL(buildRawCommand(b, QStringLiteral("<^HSResolution640*480>"))),
        "<^HSResolution640*480>");
    add("RawCommand keeps a % in the text", CALL(buildRawCommand(b, QStringLiteral("%1%2"))),
        "%1%2");
    // An empty text builds a zero-length command, after which zeroFrom(0) requires the whole
    // buffer to still be zero.
    add("RawCommand empty text", CALL(buildRawCommand(b, QString())), "");
    // The character outside Latin-1 goes out as '?', giving "A?", while the echo keeps the
    // original text.
    addEcho("RawCommand character outside Latin-1",
            CALL(buildRawCommand(b, QString::fromUtf8("A\xE6\xB5\x8B"))), "A?",
            QString::fromUtf8("A\xE6\xB5\x8B"));
    // kCommandBufferSize - 1 characters plus the zero byte fill the buffer exactly; one more
    // character is refused, as refusesWhatDoesNotFit checks.
    add("RawCommand longest text that fits with its zero byte",
        CALL(buildRawCommand(b, QString(CProtocolCodec::kCommandBufferSize - 1, QLatin1Char('A')))),
        QByteArray(CProtocolCodec::kCommandBufferSize - 1, 'A'));

    // Picture adjustment and card queries
    add("SetVGAIn", CALL(buildSetVGAIn(b, 3)), "SetVGAIn3.");
    add("SetVGAOut", CALL(buildSetVGAOut(b, 12)), "SetVGAOut12.");
    add("SetBright", CALL(buildSetBright(b, 50)), "Bright50.");
    add("SetContrast", CALL(buildSetContrast(b, 40)), "Contrast40.");
    add("SetSaturation", CALL(buildSetSaturation(b, 60)), "Saturation60.");
    add("SetSharp", CALL(buildSetSharp(b, 5)), "Sharp5.");
    add("SetRed level 0", CALL(buildSetRed(b, 0)), "Red0.");
    add("SetRed level 100", CALL(buildSetRed(b, 100)), "Red100.");
    add("SetGreen", CALL(buildSetGreen(b, 1)), "Green1.");
    add("SetBlue", CALL(buildSetBlue(b, 255)), "Blue255.");
    add("AutoConfig", CALL(buildAutoConfig(b)), "AutoConfig.");
    add("HPosUp", CALL(buildHPosUp(b)), "HPosUp.");
    add("HPosDown", CALL(buildHPosDown(b)), "HPosDown.");
    add("VPosUp", CALL(buildVPosUp(b)), "VPosUp.");
    add("VPosDown", CALL(buildVPosDown(b)), "VPosDown.");
    add("PosReset", CALL(buildPosReset(b)), "PosReset.");
    add("HSizeUp", CALL(buildHSizeUp(b)), "HSizeUp.");
    add("HSizeDown", CALL(buildHSizeDown(b)), "HSizeDown.");
    add("VSizeUp", CALL(buildVSizeUp(b)), "VSizeUp.");
    add("VSizeDown", CALL(buildVSizeDown(b)), "VSizeDown.");
    add("QueryCardType", CALL(buildQueryCardType(b)), "<^CardType>");
    add("QueryProtocol", CALL(buildQueryProtocol(b)), "/^Protocol;");

    // Overlay, stored-plan and IP-card selection commands
    add("SetColor", CALL(buildSetColor(b, 255, 128, 0)), "<#Color255,128,0>");
    add("SetCharPos negative", CALL(buildSetCharPos(b, 100, -20)), "<#CharPos100,-20>");
    add("SetCharSize", CALL(buildSetCharSize(b, 32, 48)), "<#CharSize32,48>");
    // The bool picks between two different commands instead of adding a number.
    add("CharOpenClose true", CALL(buildCharOpenClose(b, true)), "CharOpen.");
    add("CharOpenClose false", CALL(buildCharOpenClose(b, false)), "CharClose.");
    add("SetCharInfo", CALL(buildSetCharInfo(b, 3, QStringLiteral("72,105,-48,-95"))),
        "<#CharInfo3,72,105,-48,-95>");
    add("QueryColor", CALL(buildQueryColor(b)), "<^Color>");
    add("QueryCharPos", CALL(buildQueryCharPos(b)), "<^CharPos>");
    add("QueryCharSize", CALL(buildQueryCharSize(b)), "<^CharSize>");
    // Joint-plan commands carry two comma-separated numbers after the command word.
    add("SaveJointPlan", CALL(buildSaveJointPlan(b, 2, 0)), "SavePJ2,0.");
    add("RecallJointPlan", CALL(buildRecallJointPlan(b, 1, 5)), "RecallPJ1,5.");
    add("ClearJointPlan", CALL(buildClearJointPlan(b, 3, 11)), "ClearPJ3,11.");
    add("CheckJointPlan", CALL(buildCheckJointPlan(b)), "CheckPJ.");
    add("SaveMatrixPlan", CALL(buildSaveMatrixPlan(b, 0)), "Save0.");
    add("RecallMatrixPlan", CALL(buildRecallMatrixPlan(b, 11)), "Recall11.");
    // Matrix-plan numbers are signed, so -1 prints as "-1".
    add("ClearMatrixPlan negative", CALL(buildClearMatrixPlan(b, -1)), "Clear-1.");
    add("SetIP", CALL(buildSetIP(b, 5)), "SetIP5.");
    add("SetIPOut", CALL(buildSetIPOut(b, 17)), "SetIPOut17.");

    // Camera control and IP-card network commands
    add("TurnLeft", CALL(buildTurnLeft(b)), "TurnLeft.");
    add("TurnRight", CALL(buildTurnRight(b)), "TurnRight.");
    add("TurnUp", CALL(buildTurnUp(b)), "TurnUp.");
    add("TurnDown", CALL(buildTurnDown(b)), "TurnDown.");
    add("TurnStop", CALL(buildTurnStop(b)), "TurnStop.");
    add("FocusNear", CALL(buildFocusNear(b)), "FocusNear.");
    add("FocusFar", CALL(buildFocusFar(b)), "FocusFar.");
    add("QueryLocalNet", CALL(buildQueryLocalNet(b)), "<^LocalNet>");
    add("QueryRemoteNet", CALL(buildQueryRemoteNet(b)), "<^RemoteNet>");
    add("SetLocalIP", CALL(buildSetLocalIP(b, 192, 168, 1, 50)), "<#LocalSIPR192.168.1.50>");
    add("SetLocalGateway", CALL(buildSetLocalGateway(b, 192, 168, 1, 1)), "<#LocalGAR192.168.1.1>");
    add("SetLocalSubnet", CALL(buildSetLocalSubnet(b, 255, 255, 255, 0)),
        "<#LocalSUBR255.255.255.0>");
    // The local-card MAC uses plain decimal parts without padding, in contrast to the hexadecimal
    // preview-card form.
    add("SetLocalHardwareMac decimal", CALL(buildSetLocalHardwareMac(b, 0, 17, 34, 171, 205, 239)),
        "<#LocalSHAR0.17.34.171.205.239>");
    // Address parts are not range-checked: 300 goes out as given.
    add("SetGroupIP above 255 unchanged", CALL(buildSetGroupIP(b, 239, 255, 0, 300)),
        "<#GroupIP239.255.0.300>");
    add("SetGroupPort", CALL(buildSetGroupPort(b, 5000)), "<#GroupPort5000>");
    // The group port is a signed int, so -1 prints with its sign.
    add("SetGroupPort negative", CALL(buildSetGroupPort(b, -1)), "<#GroupPort-1>");
    add("SetRemoteIP", CALL(buildSetRemoteIP(b, 192, 168, 1, 64)), "<#RemoteSIPR192.168.1.64>");
    add("SetRemoteSubnet", CALL(buildSetRemoteSubnet(b, 255, 255, 255, 0)),
        "<#RemoteSUBR255.255.255.0>");
    add("SetRemoteGateway", CALL(buildSetRemoteGateway(b, 192, 168, 1, 254)),
        "<#RemoteGAR192.168.1.254>");
    add("NetAuto", CALL(buildNetAuto(b)), "<#NetAuto>");
    add("SelectOLVENORProtocol", CALL(buildSelectOLVENORProtocol(b)), "<#OLVENOR>");
    add("SelectRTSPProtocol", CALL(buildSelectRTSPProtocol(b)), "<#RTSP>");

    // Caption commands
    add("TitleOpen", CALL(buildTitleOpen(b, 3)), "<#TitleOpen3>");
    add("TitleClose", CALL(buildTitleClose(b, 1)), "<#TitleClose1>");
    add("TitleBackOpen", CALL(buildTitleBackOpen(b, 2)), "<#TitleBackOpen2>");
    add("TitleBackClose", CALL(buildTitleBackClose(b, 2)), "<#TitleBackClose2>");
    add("SetTitleBackColor", CALL(buildSetTitleBackColor(b, 1, 255, 255, 0)),
        "<#TitleBackColor1,255,255,0>");
    add("SetTitleColor", CALL(buildSetTitleColor(b, 1, 0, 0, 255)), "<#TitleColor1,0,0,255>");
    add("TitleLeft", CALL(buildTitleLeft(b, 4)), "<#TitleLeft4>");
    add("TitleRight direction", CALL(buildTitleRight(b, 2)), "<#TitleRight2>");
    add("SetTitleSpeed", CALL(buildSetTitleSpeed(b, 1, 5)), "<#TitleSpeed1,5>");
    add("SetTitlePosH", CALL(buildSetTitlePosH(b, 1, 100)), "<#TitlePosH1,100>");
    add("SetTitlePosV", CALL(buildSetTitlePosV(b, 1, 32)), "<#TitlePosV1,32>");
    add("QueryTitle", CALL(buildQueryTitle(b, 3)), "<^Title3>");
    add("SetTitleRight column count", CALL(buildSetTitleRight(b, 2, 4)), "<#TitleRight2,4>");
    add("TitleStatus", CALL(buildTitleStatus(b, 5)), "<#TitleStatus5>");
    add("DownLoadTitle", CALL(buildDownLoadTitle(b, 1)), "<#DownLoadTitle1>");
}

void TestBuilders::builders()
{
    QFETCH(BuildCall, call);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, echoed);
    QFETCH(QString, echo);

    // Both spies are created for each row on the notifier singleton, so their counts cover only
    // this row's builder call.
    QSignalSpy echoes(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand);
    QSignalSpy sends(CCodecNotifier::instance(), &CCodecNotifier::si_sendStringRequested);
    GuardedBuffer guarded;
    CProtocolCodec codec;

    // The return value is the number of bytes the caller sends, which for addWithZero rows
    // includes the trailing zero.
    const int length = call(codec, guarded.buf());

    QCOMPARE(length, bytes.size());
    // Exactly length bytes are compared, including any zero byte inside that length.
    QCOMPARE(QByteArray(guarded.buf(), length), bytes);
    // Nothing is written after the command: the next byte is zero, and so is
    // the rest of the buffer.
    QVERIFY(guarded.zeroFrom(length));
    QVERIFY(guarded.guardsIntact());

    if (echoed) {
        QCOMPARE(echoes.count(), 1);
        QCOMPARE(echoes.at(0).at(0).toString(), echo);
    } else {
        QCOMPARE(echoes.count(), 0);
    }
    // None of these builders asks the notifier to send; they only fill the buffer and echo, unlike
    // buildSetNetHardwareMac below.
    QCOMPARE(sends.count(), 0);
}

void TestBuilders::refusesWhatDoesNotFit_data()
{
    QTest::addColumn<BuildCall>("call");

    // A list of 400 outputs makes a switch command of about 1500 bytes.
    QTest::newRow("SwitchV 400 outputs")
        << CALL(buildSwitchV(b, 1, outputsUpTo(400u)));
    QTest::newRow("SwitchT 400 outputs as ints") << CALL(buildSwitchT(b, 1, outputsUpTo(400)));
    QTest::newRow("RawCommand 2 KB")
        << CALL(buildRawCommand(b, QString(2048, QLatin1Char('A'))));
    // The buffer needs room for the text plus a zero byte, so kCommandBufferSize characters is one
    // too many, while kCommandBufferSize - 1 fits.
    QTest::newRow("RawCommand no room for the zero byte")
        << CALL(buildRawCommand(b, QString(CProtocolCodec::kCommandBufferSize, QLatin1Char('A'))));
    QTest::newRow("SetOutResolution long text")
        << CALL(buildSetOutResolution(b, 1, QString(1100, QLatin1Char('x'))));
    QTest::newRow("SetCharInfo long text")
        << CALL(buildSetCharInfo(b, 1, QString(1100, QLatin1Char('9'))));
    // Without outputs there is no switch command; dropping the mode letter
    // would send another command.
    QTest::newRow("SwitchV empty list") << CALL(buildSwitchV(b, 3, QList<uint>()));
    // An empty list is refused by both the uint and the int overload, whatever the input number.
    QTest::newRow("SwitchR empty int list") << CALL(buildSwitchR(b, 0, QList<int>()));
    // A null buffer must also be refused with 0 and the same warning; these calls ignore the
    // guarded buffer entirely.
    QTest::newRow("QueryType no buffer")
        << BuildCall([](CProtocolCodec &c, char *) { return c.buildQueryType(nullptr); });
    QTest::newRow("SwitchV no buffer")
        << BuildCall([](CProtocolCodec &c, char *) {
               return c.buildSwitchV(nullptr, 1, QList<uint>{2});
           });
}

void TestBuilders::refusesWhatDoesNotFit()
{
    QFETCH(BuildCall, call);

    QSignalSpy echoes(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand);
    QSignalSpy sends(CCodecNotifier::instance(), &CCodecNotifier::si_sendStringRequested);
    GuardedBuffer guarded;
    CProtocolCodec codec;
    // The refusal leaves a developer trace.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));

    // A refusal returns 0 and leaves every byte of the buffer and the guards unchanged, with no
    // echo and no send request.
    QCOMPARE(call(codec, guarded.buf()), 0);
    QVERIFY(guarded.zeroFrom(0));
    QVERIFY(guarded.guardsIntact());
    QCOMPARE(echoes.count(), 0);
    QCOMPARE(sends.count(), 0);
}

void TestBuilders::controlCardMacSendsItselfBeforeTheEcho_data()
{
    QTest::addColumn<QList<uint>>("octets");
    QTest::addColumn<QString>("text");

    // The expected text uses decimal parts without leading zeros, e.g. 5 stays "5" rather than
    // "05".
    QTest::newRow("decimal octets") << QList<uint>{0, 17, 34, 171, 205, 239}
                                    << QStringLiteral("<#SHAR0.17.34.171.205.239>");
    QTest::newRow("no leading zero") << QList<uint>{5, 1, 2, 3, 4, 255}
                                     << QStringLiteral("<#SHAR5.1.2.3.4.255>");
}

void TestBuilders::controlCardMacSendsItselfBeforeTheEcho()
{
    QFETCH(QList<uint>, octets);
    QFETCH(QString, text);

    QStringList events;
    CCodecNotifier *notifier = CCodecNotifier::instance();
    // Direct connections log both signals into one list in emission order, which lets the test
    // check that the send request came before the echo.
    const QMetaObject::Connection sent = connect(
        notifier, &CCodecNotifier::si_sendStringRequested, this,
        [&events](const QString &t) { events << QStringLiteral("send ") + t; }, Qt::DirectConnection);
    const QMetaObject::Connection echoed = connect(
        notifier, &CCodecNotifier::si_setMonitorSendCommand, this,
        [&events](const QString &t) { events << QStringLiteral("echo ") + t; }, Qt::DirectConnection);

    CProtocolCodec codec;
    // This builder takes no buffer and returns the length of the text it asks the notifier to
    // send.
    const int length = codec.buildSetNetHardwareMac(octets.at(0), octets.at(1), octets.at(2),
                                                    octets.at(3), octets.at(4), octets.at(5));
    // Both connections are dropped before events goes out of scope, since the singleton notifier
    // outlives this function and would otherwise call lambdas holding a dangling reference.
    disconnect(sent);
    disconnect(echoed);

    // The QString size equals the byte count here because the text is ASCII.
    QCOMPARE(length, text.size());
    // Exactly two events are expected: the send request first, then the echo, both carrying the
    // same text.
    QCOMPARE(events, QStringList({QStringLiteral("send ") + text, QStringLiteral("echo ") + text}));
}

void TestBuilders::signalTypeName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    // Codes outside 0 to 3 give a null QString, which matches the missing name in the "$5Out!" row
    // of builders.
    QTest::newRow("below the table") << -1 << QString();
    QTest::newRow("VGA") << 0 << QStringLiteral("VGA");
    QTest::newRow("YUV") << 1 << QStringLiteral("YUV");
    QTest::newRow("YC") << 2 << QStringLiteral("YC");
    QTest::newRow("CV") << 3 << QStringLiteral("CV");
    QTest::newRow("above the table") << 4 << QString();
}

void TestBuilders::signalTypeName()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    // signalTypeName is static and is called without a codec.
    QCOMPARE(CProtocolCodec::signalTypeName(code), name);
}

void TestBuilders::modelTable()
{
    // Each model name maps to a port count equal to the number divided by 100, e.g. "800" to 8 and
    // "28800" to 288.
    const QMap<QString, int> expected{
        {QStringLiteral("800"), 8},     {QStringLiteral("1600"), 16},
        {QStringLiteral("3600"), 36},   {QStringLiteral("7200"), 72},
        {QStringLiteral("14400"), 144}, {QStringLiteral("28800"), 288},
    };
    CProtocolCodec first;
    QCOMPARE(first.modelPortCounts(), expected);
    QCOMPARE(first.modelPortCounts().value(QStringLiteral("14400")), 144);
    // A key outside the table is absent rather than computed: "9600" is not contained, even though
    // it follows the same pattern.
    QVERIFY(!first.modelPortCounts().contains(QStringLiteral("9600")));

    // Every codec holds the same table.
    CProtocolCodec second;
    // Two separately constructed codecs must return equal tables.
    QCOMPARE(second.modelPortCounts(), first.modelPortCounts());
}

// QTEST_GUILESS_MAIN provides a QCoreApplication-based main, which is enough for the notifier's
// signals, the spies and the direct connections.
QTEST_GUILESS_MAIN(TestBuilders)
#include "tst_builders.moc"
