// The reply path survives whatever a faulty device or a noisy line sends. A
// fixed-seed generator hands a few million bytes (random bytes, real replies
// cut short, real replies with bytes changed, runs of zero bytes, long runs
// without a closing byte behind a reply's beginning, runs of real replies) in
// chunks of random size to sl_copyIn, and runs the passes directly. After
// every step the ring keeps its promises (helper_ringwatch.h): nothing lost,
// nothing read from outside what arrived, no pass stalled. Every so often a
// real reply is sent intact behind the noise (after enough neutral bytes to
// settle whatever the noise left undecided) and must bring about exactly its
// own effects, and every heartbeat in the whole stream is matched once. Every
// reply, cut short or with a wrong byte and followed by a heartbeat and more
// replies, whole and split at every byte, lets the heartbeat through within
// two passes and the replies behind it have their effects once and in order.
// Every reply cut short after any of its bytes and followed by a line break
// and a switch echo (which has no '<' to tell where it begins) brings about
// the echo's effect alone, in one read and split around the line break.
// The sanitizers of the test build catch any read outside the ring's memory.

#include "helper_replyrecorder.h"
#include "helper_ringwatch.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cthreadanalysisdata.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/creplytargets.h"
#include "protocol/replyrows.h"
#include "protocol/replytechniques.h"

#include <QDir>
#include <QMetaMethod>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Real replies and what each brings about
// ---------------------------------------------------------------------------

// A reply with %1, %2, ... standing for numbers drawn from [low, high], and
// its effects with the same numbers: the notifier's signals as
// "name(arguments)", list arguments joined by '|', "heartbeat()" for the
// thread's signal, "inputTemperature(t)" for a temperature stored in input 1
// and "previewCardResolution(text)" for the splice dialog.
struct RealReply
{
    const char *reply;
    QStringList effects;
    int low = 1;
    int high = 288;
};

// Every reply the pass knows, in its order, then (from the first reply
// without a row on) replies it drops.
const std::vector<RealReply> &realReplies()
{
    static const std::vector<RealReply> replies = {
        {"<HeartBeat>", {"heartbeat()"}},
        {"<ZLK-1600>", {"si_updateBtnRefreshTimer()", "si_sendCommandGetInfo()"}},
        {"<QVR28800>",
         {"si_updateMatrixPlanDev()", "si_updateBtnRefreshTimer()", "si_sendCommandGetInfo()"}},
        {"V:%1->%2;", {"si_updateOutInterface(%1,%2)"}, 0, 288},
        // A whole scan of one input and one output, neither of them the
        // input that the tree shows (port 1).
        {"<Port/StartScanning>\r\n<Port /%1/In/HDMI/M1.2/F3.4>\r\n<Port /%2/Out/DVI/M5/F6>\r\n"
         "<Port/StopScanning>",
         {"si_reloadTreeSignal()", "si_updateVideoPreview()", "si_showVideoPreviewArea(false)",
          "si_updateMainView()", "si_restartVideoPlay()"},
         2, 288},
        {"<Resolution/%1/In/1920x1080x60Hz!>",
         {"si_updateInAndOutResolution(%1,1,21,1920x1080x60Hz)"}},
        {"<Resolution/%1/Out/0800x0600x60Hz>",
         {"si_updateInAndOutResolution(%1,2,3,800x600x60Hz)"}},
        {"<Audio/%1/%2>", {"si_updateAudioStatus(%1,%2)"}, 0, 999},
        {"<Temp/[1,1]/In/%1.5>", {"inputTemperature(%1.5)"}, 10, 99},
        {"<OPEN1,%1,%2,%3,%4,%5,%6,%7>", {"si_updateSliceStatus(1|%1|%2|%3|%4|%5|%6|%7)"}},
        {"<MAP%1,%2,%3>", {"si_setOutputNumber(%1,%2,%3)"}},
        {"<SIZE%1,%2,%3>", {"si_updateChildScreenSize(%1,%2,%3)"}, 1, 4096},
        {"<VIR%1,%2,%3>", {"si_updateRowAndColumn(%1,%2,%3)"}, 1, 17},
        {"<#Color%1,%2,%3>", {"si_InitRGB(%1,%2,%3)"}, 0, 255},
        {"<#CharPos%1,%2>", {"si_InitPosition(%1,%2)"}, 0, 9999},
        {"<#CharSize%1,%2>", {"si_InitSize(%1,%2)"}, 1, 9999},
        {"<^HSResolution_is_1920x1080>", {"previewCardResolution(1920x1080)"}},
        {"<^HSResolution_is_800x600>", {"previewCardResolution(800x600)"}},
        {"<MARGIN%1,%2>", {"si_setScreenMarginPix(%1,%2)"}, 1, 99},
        {"RS:%1->%2;", {"si_updateOutInterface(%1,%2)"}},
        {"TS:%1->%2;", {"si_updateOutInterface(%2,%1)"}},
        {"TR:%1->%2;", {"si_updateOutInterface(%2,%1)"}},
        {"T:%1->%2;", {"si_updateOutInterface(%2,%1)"}},
        {"<Set Resolution Succeed!>", {}},
        {"<Set Succeed!>", {}},
        {"<Set IP Network Succeed!>", {}},
        {"<SPORT:%1>", {"si_updateDlgIPSettingPort(false,%1)"}, 100, 65535},
        {"<SIPR:%1.%2.%3.%4>", {"si_updateDlgIPSettingNetIP(false,%1.%2.%3.%4)"}, 100, 255},
        {"<SUBR:%1.%2.%3.%4>", {"si_updateDlgIPSettingNetSubnet(false,%1.%2.%3.%4)"}, 100, 255},
        {"<GAR:%1.%2.%3.%4>", {"si_updateDlgIPSettingNetGateway(false,%1.%2.%3.%4)"}, 100, 255},
        {"<SHAR:0.17.34.51.68.85>",
         {"si_updateDlgIPSettingNetHardwareMac(false,00:11:22:33:44:55)"}},
        {"<HSPORT:%1>", {"si_updateDlgIPSettingPort(true,%1)"}, 100, 65535},
        {"<HSIPR:%1.%2.%3.%4>", {"si_updateDlgIPSettingNetIP(true,%1.%2.%3.%4)"}, 100, 255},
        {"<HSUBR:%1.%2.%3.%4>", {"si_updateDlgIPSettingNetSubnet(true,%1.%2.%3.%4)"}, 100, 255},
        {"<HGAR:%1.%2.%3.%4>", {"si_updateDlgIPSettingNetGateway(true,%1.%2.%3.%4)"}, 100, 255},
        {"<HSHAR:00:11:22:33:44:55>",
         {"si_updateDlgIPSettingNetHardwareMac(true,00:11:22:33:44:55)"}},
        {"<CardTyep:Preview>", {"si_updateLinkCardType(2)"}},
        {"<CardTyep:Control>", {"si_updateLinkCardType(1)"}},
        {"<PJStatus%1:%2,%3,%4>", {"si_updatePlanJointDevSaveStatus(%1,%2|%3|%4)"}, 1, 5},
        {"<LocalSIPR%1,%2,%3,%4>", {"si_updateDlgIpCardSettingLocalIp(%1.%2.%3.%4)"}, 100, 255},
        {"<LocalSUBR%1,%2,%3,%4>", {"si_updateDlgIpCardSettingLocalSubnet(%1.%2.%3.%4)"}, 100,
         255},
        {"<LocalGAR%1,%2,%3,%4>", {"si_updateDlgIpCardSettingLocalGateway(%1.%2.%3.%4)"}, 100,
         255},
        {"<LocalSHAR0,17,34,51,68,85>",
         {"si_updateDlgIpCardSettingLocalHardwareMac(00:11:22:33:44:55)"}},
        {"<RemoteSIPR%1,%2,%3,%4>",
         {"si_updateDlgIpCardSettingLongDistanceNetIP(%1.%2.%3.%4)"}, 100, 255},
        {"<RemoteSUBR%1,%2,%3,%4>",
         {"si_updateDlgIpCardSettingLongDistanceNetSubnet(%1.%2.%3.%4)"}, 100, 255},
        {"<RemoteGAR%1,%2,%3,%4>",
         {"si_updateDlgIpCardSettingLongDistanceNetGateway(%1.%2.%3.%4)"}, 100, 255},
        {"GroupIP%1,%2,%3,%4>", {"si_updateDlgIpCardSettingLongDistanceNetGroupIP(%1.%2.%3.%4)"},
         10, 99},
        {"GroupPort%1>", {"si_updateDlgIpCardSettingLongDistanceNetGroupPort(%1)"}, 1000, 65535},
        {"<^NetAuto>", {"si_updateDlgIpCardSettingLongDistanceAutoSearch()"}},
        {"<^OLVENOR>", {"si_updateDlgIpCardSettingLongDistanceProtocol(0)"}},
        {"<^RTSP>", {"si_updateDlgIpCardSettingLongDistanceProtocol(1)"}},
        {"<^TitleOpen1>", {"si_updateTitileOpen()"}},
        {"<^TitleClose1>", {"si_updateTitileClose()"}},
        {"<^TitleBackOpen1>", {"si_updateTitileBackOpen()"}},
        {"<^TitleBackClose1>", {"si_updateTitileBackClose()"}},
        {"<^TitleBackColor1%1,%2,%3>", {"si_updateTitileBackColor(%1,%2,%3)"}, 0, 255},
        {"<^TitleLeft1>", {"si_updateTitileLeft()"}},
        {"<^TitleSpeed1,%1>", {"si_updateTitileSpeed(%1)"}, 0, 99},
        {"<^TitleRight1>", {"si_updateTitileRight()"}},
        {"<^TitlePosH1,%1>", {"si_updateTitilePosH(%1)"}, 0, 1920},
        {"<^TitlePosV1,%1>", {"si_updateTitilePosV(%1)"}, 0, 1080},
        {"<^TitleWide1%1>", {"si_updateTitileWide(%1)"}, 1, 999},
        {"<^TitleColor1,%1,%2,%3>", {"si_updateTitileColor(%1,%2,%3)"}, 0, 255},
        // Replies the pass has no row for: consumed byte by byte, no effect.
        {"<ZELKARO1616>", {}},
        {"<BRENMOR144144>", {}},
        {"<Ver1.23>", {}},
        {"<Protocol-Ver2.5>", {}},
        {"<Closed The Bell.>", {}},
        {"<Enabled The Message Return.>", {}},
        {"<System Locked!>", {}},
        {"<The Port Signal Setting Succeed!>", {}},
        {"<Not online!>", {}},
        {"<Set EDID succeed!>", {}},
        {"<Update EDID Succeed!>", {}},
        {"<EDID Start/00FFFFFFFFFFFF00/EDID End>", {}},
        {"Enter Update!>>>>", {}},
        {"<Type/5/In/HDMI>", {}},
    };
    return replies;
}

// What follows a broken reply in the property test: the heartbeat, then
// well-formed replies of every kind of beginning (an echo right behind the
// heartbeat, a window reply, a reply without '<', a reply with a text), and
// their effects in order (as helper_replyrecorder.h writes them).
const char kBehindBroken[] =
    "<HeartBeat>V:277->278;<SPORT:6666>GroupPort5000><Audio/277/1>\r\n";
const QStringList kBehindBrokenEffects = {
    "heartbeat()", "updateOutInterface(277,278)", "IPSettingPort(false,6666)",
    "IpCardGroupPort(5000)", "updateAudioStatus(277,1)",
};

QString withNumbers(QString text, const QVector<int> &numbers)
{
    // Highest first, so that %1 never eats the start of a %10.
    for (int i = numbers.size(); i >= 1; --i)
        text.replace(QLatin1Char('%') + QString::number(i), QString::number(numbers.at(i - 1)));
    return text;
}

// Bytes as readable text, others as \xNN.
QString printable(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        text += u >= 0x20 && u < 0x7f ? QString(QLatin1Char(c))
                                       : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

struct Instance
{
    QByteArray bytes;
    QStringList effects;
};

Instance instantiate(const RealReply &reply, QRandomGenerator &random)
{
    QVector<int> numbers;
    for (int i = 0; i < 9; ++i)
        numbers << random.bounded(reply.low, reply.high + 1);
    Instance instance;
    instance.bytes = withNumbers(QString::fromLatin1(reply.reply), numbers).toLatin1();
    for (const QString &effect : reply.effects)
        instance.effects << withNumbers(effect, numbers);
    instance.effects.sort();
    return instance;
}

// One row ("reply") of each real reply, its numbers drawn from seed.
void addRealReplyRows(quint32 seed)
{
    QTest::addColumn<QByteArray>("reply");
    QRandomGenerator random(seed);
    for (const RealReply &reply : realReplies()) {
        const QByteArray bytes = instantiate(reply, random).bytes;
        QTest::newRow(qPrintable(printable(bytes))) << bytes;
    }
}

// ---------------------------------------------------------------------------
// Broken replies
// ---------------------------------------------------------------------------

// Bytes put in place of one of a reply's own: the bytes that end or begin a
// reply, a letter, a digit, a zero byte and a line break.
const char kWrongBytes[] = {'<', '>', 'x', ';', '\0', '\r', '-', '7'};

QByteArray withWrongByte(QByteArray reply, int at)
{
    int pick = at % int(std::size(kWrongBytes));
    if (kWrongBytes[pick] == reply.at(at))
        pick = (pick + 1) % int(std::size(kWrongBytes));
    reply[at] = kWrongBytes[pick];
    return reply;
}

struct BrokenForm
{
    QByteArray bytes;
    bool splitEverywhere;   // also handed over in two reads split at every byte
};

// A reply cut short after every one of its bytes and with every one of its
// bytes wrong. Two of them are also split at every byte: the reply without
// its last byte, and with its middle byte wrong.
QVector<BrokenForm> brokenForms(const QByteArray &reply)
{
    const int last = reply.size() - 1;
    const int middle = reply.size() / 2;
    QVector<BrokenForm> forms;
    for (int n = 1; n <= last; ++n)
        forms.append({reply.left(n), n == last});
    for (int at = 0; at <= last; ++at)
        forms.append({withWrongByte(reply, at), at == middle});
    return forms;
}

int heartbeatsIn(const QList<QString> &events)
{
    return int(events.count(QStringLiteral("heartbeat()")));
}

// Hands the broken reply with what follows it to the thread, whole or in
// two reads split after `split` bytes, with a pass after each read (as the
// thread runs one every 50 ms) and one more. False, with what went wrong,
// when the heartbeat behind the broken reply is not matched within two
// passes of its arrival, when what follows it does not bring about its
// effects once and in order, or when bytes are left unread.
bool passesBehindBroken(CThreadAnalysisData &thread, Recorder &recorder,
                        const QByteArray &broken, int split, QString &failure)
{
    const QByteArray stream = broken + kBehindBroken;
    const int heartbeatEnd = broken.size() + int(std::strlen("<HeartBeat>"));
    QList<QByteArray> reads;
    if (split == 0)
        reads << stream;
    else
        reads << stream.left(split) << stream.mid(split);

    recorder.events.clear();
    int arrived = 0;
    int passesSinceHeartbeat = 0;
    bool late = false;
    const auto pass = [&] {
        thread.parseReceivedData();
        if (arrived >= heartbeatEnd && ++passesSinceHeartbeat == 2)
            late = heartbeatsIn(recorder.events) == 0;
    };
    for (QByteArray &read : reads) {
        thread.sl_copyIn(reinterpret_cast<unsigned char *>(read.data()), uint(read.size()));
        arrived += read.size();
        pass();
    }
    pass();

    const QStringList &events = recorder.events;
    const int behind = kBehindBrokenEffects.size();
    const QString where = QStringLiteral("%1 + %2, %3: ")
                              .arg(printable(broken), printable(kBehindBroken))
                              .arg(split == 0 ? QStringLiteral("one read")
                                              : QStringLiteral("split after %1").arg(split));
    if (late)
        failure = where + QStringLiteral("no heartbeat within two passes of its arrival");
    else if (heartbeatsIn(events) != 1 || events.size() < behind
             || events.mid(events.size() - behind) != kBehindBrokenEffects)
        failure = where + QStringLiteral("effects [%1]").arg(events.join(QStringLiteral("; ")));
    else if (thread.unreadCount() != 0 || thread.pendingCount() != 0)
        failure = where + QStringLiteral("%1 bytes left unread").arg(thread.unreadCount());
    return failure.isEmpty();
}

// ---------------------------------------------------------------------------
// Noise
// ---------------------------------------------------------------------------

// Beginnings of the replies whose closing byte may come any number of bytes
// later, and of some with a window, so that runs behind them reach the bound.
const char *const kOpenBeginnings[] = {
    "<Temp/", "<ZLK", "<QVR", "V:", "RS:", "TS:", "TR:", "T:", "<Port /", "<OPEN", "<SIZE",
    "<VIR", "<MAP", "<^TitleSpeed", "<^TitleColor", "<^TitleWide", "<Resolution/", "<Audio/",
    "<SIPR:", "<#Color", "<PJStatus", "<LocalGAR", "<LocalSHAR", "GroupIP", "GroupPort",
};

// Bytes replies are made of, line breaks, control bytes and a zero byte,
// and neither closing byte.
const QByteArray kOpenAlphabet =
    QByteArray("<</,.:!^_- 0123456789ABCDEGHLNOPRSTUVZabcelnoprtx\r\n\x06") + QByteArray(1, '\0')
    + QByteArray("\xff\x80");

QByteArray randomBytes(QRandomGenerator &random, int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray openRun(QRandomGenerator &random, int n)
{
    QByteArray bytes;
    if (random.bounded(2) == 0)
        bytes = kOpenBeginnings[random.bounded(int(std::size(kOpenBeginnings)))];
    while (bytes.size() < n)
        bytes.append(kOpenAlphabet.at(random.bounded(kOpenAlphabet.size())));
    return bytes;
}

QByteArray anyRealReply(QRandomGenerator &random)
{
    const std::vector<RealReply> &replies = realReplies();
    return instantiate(replies[size_t(random.bounded(int(replies.size())))], random).bytes;
}

QByteArray noise(QRandomGenerator &random)
{
    switch (random.bounded(7)) {
    case 0:
        return randomBytes(random, random.bounded(1, 4096));
    case 1: {   // a real reply cut short
        const QByteArray reply = anyRealReply(random);
        return reply.left(random.bounded(1, reply.size()));
    }
    case 2: {   // a real reply with bytes changed
        QByteArray reply = anyRealReply(random);
        for (int n = random.bounded(1, 4); n > 0; --n)
            reply[random.bounded(reply.size())] = char(random.bounded(256));
        return reply;
    }
    case 3:
        return QByteArray(random.bounded(1, 3000), '\0');
    case 4:   // a long run without a closing byte
        return openRun(random, random.bounded(int(RingWatch::kStatedBound), 8192));
    case 5:
        return openRun(random, random.bounded(1, 200));
    default: {   // what a working device sends
        QByteArray replies;
        for (int n = random.bounded(1, 30); n > 0; --n)
            replies += anyRealReply(random) + (random.bounded(2) ? "\r\n" : "");
        return replies;
    }
    }
}

// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

QString argumentText(const QVariant &value)
{
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char('|'));
    return value.toString();
}

constexpr float kNoTemperature = -1000.0f;

// Preview tiles: none; the splice dialog's resolution is recorded.
class Targets : public CReplyTargets
{
public:
    QStringList resolutions;

    int previewTileCount() const override { return 0; }
    int tileOutputPort(int) const override { return -1; }
    void setTileOutputPort(int, int) override {}
    int tileInputPort(int) const override { return 0; }
    void setTileInput(int, int, const QString &) override {}
    int nextBrowseTile() const override { return kBrowseTileWrap; }
    void setNextBrowseTile(int) override {}
    QString signalTypeIconPath(int) const override { return QString(); }
    void setPreviewCardResolution(const QString &text) override { resolutions << text; }
    bool isNetworkLink() const override { return false; }
};

// Everything a matched reply brings about, as effect texts.
class Effects
{
public:
    explicit Effects(CThreadAnalysisData &thread)
    {
        CCodecNotifier *notifier = CCodecNotifier::instance();
        const QMetaObject *meta = notifier->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.push_back(std::make_unique<QSignalSpy>(notifier, method));
        }
        m_spies.push_back(std::make_unique<QSignalSpy>(
            &thread, &CThreadAnalysisData::si_receiveHeartBeat));
        CReplyTargets::install(&m_targets);
    }
    ~Effects() { CReplyTargets::install(nullptr); }

    bool valid() const
    {
        return std::all_of(m_spies.begin(), m_spies.end(),
                           [](const auto &spy) { return spy->isValid(); });
    }

    void clear()
    {
        for (auto &spy : m_spies)
            spy->clear();
        m_targets.resolutions.clear();
        input()->temperature = kNoTemperature;
    }

    QStringList take()
    {
        QStringList effects;
        for (auto &spy : m_spies) {
            const QByteArray signature = spy->signal();
            const QString name = QString::fromLatin1(signature.left(signature.indexOf('(')));
            for (const QList<QVariant> &arguments : qAsConst(*spy)) {
                QStringList texts;
                for (const QVariant &argument : arguments)
                    texts << argumentText(argument);
                effects << QStringLiteral("%1(%2)").arg(name, texts.join(QLatin1Char(',')));
            }
        }
        effects.replaceInStrings(QStringLiteral("si_receiveHeartBeat()"),
                                 QStringLiteral("heartbeat()"));
        for (const QString &text : qAsConst(m_targets.resolutions))
            effects << QStringLiteral("previewCardResolution(%1)").arg(text);
        if (input()->temperature != kNoTemperature)
            effects << QStringLiteral("inputTemperature(%1)").arg(double(input()->temperature));
        clear();
        effects.sort();
        return effects;
    }

private:
    static CDataInput *input() { return g_pTreeWidgetSignalMgr->getInputByPort(1); }

    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
    Targets m_targets;
};

// What follows a reply cut short in the line-break test, and its effect.
const char kEchoBehindLineBreak[] = "V:3->4;";
const QStringList kEchoEffect = {"si_updateOutInterface(3,4)"};

// The line breaks a device may end a line with.
const char *const kLineBreaks[] = {"\r\n", "\n", "\r"};

// Where the stream of a cut reply, a line break and the echo is split into
// two reads: not at all, in front of the line break, or behind it (the echo
// in a read of its own).
enum class LineBreakSplit { OneRead, BeforeBreak, BeforeEcho };

// Hands the cut reply, the line break and the echo to the thread as `split`
// says, with a pass after each read. False, with what went wrong, when the
// pass after the echo's read has not brought about exactly the echo's effect
// (nothing of the cut reply: no value, no temperature, no signal) or has
// left bytes unread.
bool echoBehindLineBreak(CThreadAnalysisData &thread, Effects &effects, const QByteArray &cut,
                         const QByteArray &lineBreak, LineBreakSplit split, QString &failure)
{
    QList<QByteArray> reads;
    switch (split) {
    case LineBreakSplit::OneRead:
        reads << cut + lineBreak + kEchoBehindLineBreak;
        break;
    case LineBreakSplit::BeforeBreak:
        reads << cut << lineBreak + kEchoBehindLineBreak;
        break;
    case LineBreakSplit::BeforeEcho:
        reads << cut + lineBreak << kEchoBehindLineBreak;
        break;
    }
    effects.clear();
    for (QByteArray &read : reads) {
        thread.sl_copyIn(reinterpret_cast<unsigned char *>(read.data()), uint(read.size()));
        thread.parseReceivedData();
    }
    const QStringList seen = effects.take();
    if (seen != kEchoEffect || thread.unreadCount() != 0 || thread.pendingCount() != 0) {
        failure = QStringLiteral("%1 + %2 + %3 in %4 read(s): effects [%5], %6 bytes left unread")
                      .arg(printable(cut), printable(lineBreak), kEchoBehindLineBreak)
                      .arg(reads.size())
                      .arg(seen.join(QStringLiteral("; ")))
                      .arg(thread.unreadCount());
    }
    return failure.isEmpty();
}

// The pass's own warnings mean a parser left a reply undecided past the
// bound, a match consumed nothing or bytes were refused: each is a fault.
QStringList g_passWarnings;
QtMessageHandler g_previousHandler = nullptr;

void recordPassWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("-- reply analysis")))
        g_passWarnings << text;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// How the stream is cut into chunks and how often a pass runs.
struct Chunking
{
    int smallChunkPercent;   // chunks of 1 to 64 bytes
    int largeChunkPercent;   // chunks of 2 KB up to one ring; the rest up to 2 KB
    int passPercent;         // chance of a pass after a chunk
    int chunksPerPass;       // most chunks handed over without a pass
};

} // namespace

Q_DECLARE_METATYPE(Chunking)

class TestReplyRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noiseNeverStallsAndRealRepliesStillMatch_data();
    void noiseNeverStallsAndRealRepliesStillMatch();
    void malformedWindowSkipsOnlyWhatArrived_data();
    void malformedWindowSkipsOnlyWhatArrived();
    void brokenReplyNeverHoldsUpTheNext_data();
    void brokenReplyNeverHoldsUpTheNext();
    void cutReplyLineBreakThenEcho_data();
    void cutReplyLineBreakThenEcho();

private:
    QTemporaryDir m_workDir;
    QTreeWidgetItem m_inputItem;
};

void TestReplyRobustness::initTestCase()
{
    // The receive path writes the program log into the working directory.
    QVERIFY(m_workDir.isValid());
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    g_pAppStatus = new CAppStatus;
    g_pUsablePortMgr = new CUsablePortMgr;
    g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
    g_pDataMatrixOutputMgr = new CDataMatrixOutputMgr;
    // Input 1 shows the temperatures of "<Temp/[1,1]/In/...>".
    auto *input = new CDataInput;
    input->port = 1;
    g_pTreeWidgetSignalMgr->setInput(&m_inputItem, input);
    g_previousHandler = qInstallMessageHandler(recordPassWarnings);
}

void TestReplyRobustness::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
    g_pTreeWidgetSignalMgr->removeInput(&m_inputItem);
}

void TestReplyRobustness::noiseNeverStallsAndRealRepliesStillMatch_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("streamBytes");
    QTest::addColumn<Chunking>("chunking");

    // Reads of a serial line: small pieces, a pass after most of them.
    QTest::newRow("small chunks") << 1u << 2 * 1024 * 1024 << Chunking{90, 0, 70, 8};
    // Network reads up to a ring's worth, several before a pass: the ring
    // fills and the backlog holds the rest.
    QTest::newRow("ring-sized chunks, backlog") << 2u << 4 * 1024 * 1024 << Chunking{20, 40, 5, 32};
}

void TestReplyRobustness::noiseNeverStallsAndRealRepliesStillMatch()
{
    QFETCH(quint32, seed);
    QFETCH(int, streamBytes);
    QFETCH(Chunking, chunking);

    QRandomGenerator random(seed);
    auto thread = std::make_unique<CThreadAnalysisData>();   // on the heap: ASan guards its ends
    RingWatch watch(*thread);
    Effects effects(*thread);
    QVERIFY(effects.valid());
    g_passWarnings.clear();

    // Every heartbeat in the stream is matched once, whatever stands in
    // front of it: no broken reply waits for bytes behind a '<' or takes a
    // '<' with it.
    int heartbeatsMatched = 0;
    connect(thread.get(), &CThreadAnalysisData::si_receiveHeartBeat, thread.get(),
            [&heartbeatsMatched] { ++heartbeatsMatched; });
    qint64 heartbeatsSent = 0;
    QByteArray lastBytes;   // fewer than a heartbeat's
    const auto countHeartbeats = [&](const QByteArray &bytes) {
        const QByteArray joined = lastBytes + bytes;
        heartbeatsSent += joined.count("<HeartBeat>");
        lastBytes = joined.right(10);
    };

    int chunksSincePass = 0;
    int appends = 0;
    int appendsIntoBacklog = 0;
    const auto handOver = [&](const QByteArray &bytes) {
        countHeartbeats(bytes);
        for (int at = 0; at < bytes.size();) {
            const int kind = random.bounded(100);
            int n = random.bounded(65, 2049);
            if (kind < chunking.smallChunkPercent)
                n = random.bounded(1, 65);
            else if (kind >= 100 - chunking.largeChunkPercent)
                n = random.bounded(2049, int(CThreadAnalysisData::kRingSize) + 1);
            n = std::min(n, bytes.size() - at);
            // The free part is checked now and then: it is the whole ring.
            if (!watch.copyIn(bytes.constData() + at, n, ++appends % 16 == 0))
                return false;
            if (thread->pendingCount() > 0)
                ++appendsIntoBacklog;
            at += n;
            // Never more than a few chunks without a pass, as with the thread
            // running: the backlog stays far below its capacity.
            if (random.bounded(100) < chunking.passPercent
                || ++chunksSincePass >= chunking.chunksPerPass) {
                chunksSincePass = 0;
                if (!watch.pass())
                    return false;
            }
        }
        return true;
    };

    // A few bytes at a time with a pass after each, so that the passes see
    // the reply while only part of it has arrived.
    const auto trickle = [&](const QByteArray &bytes) {
        countHeartbeats(bytes);
        for (int at = 0; at < bytes.size();) {
            const int n = std::min(random.bounded(1, 4), bytes.size() - at);
            if (!watch.copyIn(bytes.constData() + at, n, ++appends % 16 == 0) || !watch.pass())
                return false;
            at += n;
        }
        return true;
    };

    // Enough bytes that no parser accepts to settle whatever the noise left
    // undecided: every reply beginning in the noise is decided by then.
    const QByteArray settle(int(RingWatch::kStatedBound), ' ');
    const std::vector<RealReply> &replies = realReplies();
    int checked = 0;
    int acrossTheRingEnd = 0;

    for (size_t next = 0; watch.fed() < quint64(streamBytes); next = (next + 1) % replies.size()) {
        QByteArray noisy;
        for (int n = random.bounded(1, 17); n > 0; --n)
            noisy += noise(random);
        QVERIFY2(handOver(noisy + settle) && watch.drain(), qPrintable(watch.failure()));
        QVERIFY2(thread->unreadCount() == 0,
                 qPrintable(QStringLiteral("the noise is not settled by %1 neutral bytes: "
                                           "unread bytes begin %2")
                                .arg(settle.size())
                                .arg(QString::fromLatin1(watch.outstanding(48).toHex(' ')))));
        // One real reply, intact, in chunks of its own; every fourth one
        // placed across the ring's end (behind more neutral bytes) and
        // handed over a few bytes at a time.
        const Instance reply = instantiate(replies[next], random);
        const bool acrossTheEnd = checked % 4 == 0 && reply.bytes.size() > 1;
        if (acrossTheEnd) {
            const quint32 ring = CThreadAnalysisData::kRingSize;
            const quint32 at = ring - quint32(random.bounded(1, reply.bytes.size()));
            const int pad = int((at + ring - watch.fed() % ring) % ring);
            QVERIFY2(handOver(QByteArray(pad, ' ')) && watch.drain(), qPrintable(watch.failure()));
        }
        effects.clear();
        const quint64 start = watch.fed();
        const QByteArray sent = reply.bytes + "\r\n";
        QVERIFY2((acrossTheEnd ? trickle(sent) : handOver(sent)) && watch.drain(),
                 qPrintable(watch.failure()));
        const QStringList seen = effects.take();
        QVERIFY2(seen == reply.effects && thread->unreadCount() == 0,
                 qPrintable(QStringLiteral("%1 at ring position %2 after %3 bytes: effects [%4], "
                                           "expected [%5]; %6 bytes left unread")
                                .arg(printable(reply.bytes))
                                .arg(start % CThreadAnalysisData::kRingSize)
                                .arg(start)
                                .arg(seen.join(QStringLiteral("; ")))
                                .arg(reply.effects.join(QStringLiteral("; ")))
                                .arg(thread->unreadCount())));
        ++checked;
        if (start % CThreadAnalysisData::kRingSize + quint64(reply.bytes.size())
            > CThreadAnalysisData::kRingSize)
            ++acrossTheRingEnd;
    }

    qInfo("%llu bytes in %d chunks (%d of them found the ring full), %d real replies checked "
          "(%d across the ring's end)",
          watch.fed(), appends, appendsIntoBacklog, checked, acrossTheRingEnd);
    QVERIFY2(g_passWarnings.isEmpty(), qPrintable(g_passWarnings.join(QLatin1Char('\n'))));
    QCOMPARE(heartbeatsMatched, int(heartbeatsSent));
    // Every real reply was sent intact, some across the ring's end.
    QVERIFY(checked >= int(replies.size()));
    QVERIFY(acrossTheRingEnd > 0);
    QVERIFY(appendsIntoBacklog > 0 || chunking.largeChunkPercent == 0);
}

void TestReplyRobustness::malformedWindowSkipsOnlyWhatArrived_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("arrived");
    QTest::addColumn<quint32>("at");

    // Every window reply that skips ahead when its window fills without '>'
    // (the control card's MAC reply skips one byte more than its window), with
    // the window just full, one byte more and two more; in one piece and
    // across the ring's end. The filler has neither '<' nor '>'.
    for (int id = 0; id < int(WindowReplyId::Count); ++id) {
        const ReplyTechniques::WindowReply &row = windowReply(WindowReplyId(id));
        if (row.skip == 0)
            continue;
        const int window = int(std::max(row.window, row.lastAccepted + 1));
        for (int more = 0; more <= 2; ++more) {
            for (const quint32 at : {0u, CThreadAnalysisData::kRingSize - 7}) {
                QTest::addRow("%s, %d bytes, at %u", row.prefix, window + more, at)
                    << id << window + more << at;
            }
        }
    }
}

void TestReplyRobustness::malformedWindowSkipsOnlyWhatArrived()
{
    QFETCH(int, id);
    QFETCH(int, arrived);
    QFETCH(quint32, at);

    // A skip past the write index would leave the pass reading what never
    // arrived, and going round the ring for ever.
    const ReplyTechniques::WindowReply &row = windowReply(WindowReplyId(id));
    QByteArray reply(row.prefix);
    reply.append(arrived - reply.size(), '0');
    const quint32 ringSize = CThreadAnalysisData::kRingSize;
    std::vector<unsigned char> ring(ringSize, 0);
    for (int i = 0; i < reply.size(); ++i)
        ring[(at + quint32(i)) % ringSize] = static_cast<unsigned char>(reply.at(i));
    quint32 readIndex = at;
    const quint32 writeIndex = (at + quint32(arrived)) % ringSize;

    QString value;
    const PARSERESULT result =
        ReplyTechniques::matchWindow(ring.data(), readIndex, writeIndex, row, value);
    const quint32 skipped = (readIndex + ringSize - at) % ringSize;
    QVERIFY2(skipped <= quint32(arrived),
             qPrintable(QStringLiteral("skipped %1 of %2 bytes").arg(skipped).arg(arrived)));
    QVERIFY(result != PARSE_MATCHED);
    if (quint32(arrived) >= row.skip) {
        // With every byte of the skip there, the reply is dropped.
        QCOMPARE(result, PARSE_MISMATCH);
        QCOMPARE(skipped, row.skip);
    }
}

void TestReplyRobustness::brokenReplyNeverHoldsUpTheNext_data()
{
    addRealReplyRows(63);
}

void TestReplyRobustness::brokenReplyNeverHoldsUpTheNext()
{
    QFETCH(QByteArray, reply);

    // Whatever is left of a reply cut short or with a wrong byte, the
    // heartbeat behind it is matched within two passes and the replies
    // behind that bring about their effects once and in order: a broken
    // reply neither waits for bytes that will not come nor takes the next
    // reply with it.
    auto thread = std::make_unique<CThreadAnalysisData>();
    Recorder recorder;
    recorder.watchHeartbeats(*thread);
    FakeTargets targets(recorder);
    CReplyTargets::install(&targets);
    g_passWarnings.clear();

    QString failure;
    int runs = 0;
    for (const BrokenForm &form : brokenForms(reply)) {
        const int streamSize = form.bytes.size() + int(std::strlen(kBehindBroken));
        const int lastSplit = form.splitEverywhere ? streamSize - 1 : 0;
        for (int split = 0; split <= lastSplit && failure.isEmpty(); ++split, ++runs)
            passesBehindBroken(*thread, recorder, form.bytes, split, failure);
        if (!failure.isEmpty())
            break;
    }
    CReplyTargets::install(nullptr);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(g_passWarnings.isEmpty(), qPrintable(g_passWarnings.join(QLatin1Char('\n'))));
    QVERIFY(runs > 2 * reply.size());
}

void TestReplyRobustness::cutReplyLineBreakThenEcho_data()
{
    addRealReplyRows(74);
}

void TestReplyRobustness::cutReplyLineBreakThenEcho()
{
    QFETCH(QByteArray, reply);

    // A line break never belongs to a reply: wherever the reply is cut short,
    // it ends at the line break, brings about nothing, and the echo behind
    // the line break has its effect at once.
    auto thread = std::make_unique<CThreadAnalysisData>();
    Effects effects(*thread);
    QVERIFY(effects.valid());
    g_passWarnings.clear();

    QString failure;
    int runs = 0;
    for (int n = 1; n < reply.size() && failure.isEmpty(); ++n) {
        for (const char *lineBreak : kLineBreaks) {
            for (const LineBreakSplit split : {LineBreakSplit::OneRead, LineBreakSplit::BeforeBreak,
                                               LineBreakSplit::BeforeEcho}) {
                if (!echoBehindLineBreak(*thread, effects, reply.left(n), lineBreak, split,
                                         failure))
                    break;
                ++runs;
            }
            if (!failure.isEmpty())
                break;
        }
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(g_passWarnings.isEmpty(), qPrintable(g_passWarnings.join(QLatin1Char('\n'))));
    QCOMPARE(runs, (reply.size() - 1) * 9);
}

QTEST_MAIN(TestReplyRobustness)
#include "tst_replyrobustness.moc"
