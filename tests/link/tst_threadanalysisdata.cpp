// The reply-analysis thread: replies handed to sl_copyIn in any chunking are
// matched in the order of the pass and turned into the notifications and
// registry changes of their replies, in match order and on the GUI thread,
// whether the passes run on the thread or are called directly; line breaks
// are skipped and unknown bytes dropped; an incomplete reply waits; a short
// or broken reply lets the heartbeat behind it through at once; a reply cut
// short by a line break takes nothing with it, and the switch echo behind
// the line break is read; a reply across the ring's end matches; bursts
// larger than the ring lose nothing.

#include "helper_replyrecorder.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cthreadanalysisdata.h"
#include "link/linkgeneration.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/cprotocolcodec.h"
#include "protocol/creplytargets.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

enum class Drive { Direct, Thread };

// When the link changes (a connect, a disconnect, a lost connection) while a
// stream is on its way: after all of it has arrived but before a pass has
// read it; after the pass, while its effects wait for the GUI thread; or
// between two reads of it.
enum class Change { BeforeThePass, WhileEffectsWait, BetweenReads };

// How a stream is handed over: whole (in pieces of at most one hand-over
// buffer), byte by byte, or cut at random places.
enum class Cut { Whole, Bytes, Random };

QList<QByteArray> cut(const QByteArray &stream, Cut how, quint32 seed)
{
    QList<QByteArray> chunks;
    QRandomGenerator random(seed);
    for (int at = 0; at < stream.size();) {
        int n = int(CThreadAnalysisData::kRingSize);
        if (how == Cut::Bytes)
            n = 1;
        else if (how == Cut::Random)
            n = random.bounded(1, 40);
        chunks << stream.mid(at, n);
        at += n;
    }
    return chunks;
}

void copyIn(CThreadAnalysisData &thread, QByteArray chunk)
{
    thread.sl_copyIn(reinterpret_cast<unsigned char *>(chunk.data()), uint(chunk.size()));
}

QString resolutionCode(QString text)
{
    return QString::number(CProtocolCodec::normalizeResolutionText(text));
}

} // namespace

Q_DECLARE_METATYPE(Drive)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Cut)

class TestThreadAnalysisData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void repliesMatchInOrder_data();
    void repliesMatchInOrder();
    void modelReplySetsDeviceState_data();
    void modelReplySetsDeviceState();
    void malformedReplyKeepsTheRowsEarlierValues();
    void heartbeatInOneChunkLeavesRingEmpty();
    void incompleteReplyWaitsForItsRest();
    void brokenReplyLetsTheHeartbeatThrough_data();
    void brokenReplyLetsTheHeartbeatThrough();
    void shortPortReplyLetsTheRunningThreadGoOn_data();
    void shortPortReplyLetsTheRunningThreadGoOn();
    void replyCutByALineBreakKeepsTheEcho_data();
    void replyCutByALineBreakKeepsTheEcho();
    void replyAcrossTheRingEnd();
    void temperatureReachesInputRecords();
    void burstLosesNothing_data();
    void burstLosesNothing();
    void fullBacklogRefusesWithAWarning();
    void floodWaitsForTheGuiThread();
    void linkValuesFollowTheRepliesInMatchOrder_data();
    void linkValuesFollowTheRepliesInMatchOrder();
    void repliesOfTheLinkBeforeLeaveTheLinkAlone_data();
    void repliesOfTheLinkBeforeLeaveTheLinkAlone();

private:
    // Hands the chunks over and lets passes run until the ring and the
    // backlog are empty and the GUI thread has carried out every effect.
    bool feed(CThreadAnalysisData &thread, Drive drive, const QList<QByteArray> &chunks);

    QTemporaryDir m_workDir;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<FakeTargets> m_targets;
};

void TestThreadAnalysisData::initTestCase()
{
    // The program log goes to the working directory.
    QVERIFY(m_workDir.isValid());
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    g_pAppStatus = new CAppStatus;
    g_pUsablePortMgr = new CUsablePortMgr;
    g_pTreeWidgetSignalMgr = new CTreeWidgetSignalMgr;
    g_pDataMatrixOutputMgr = new CDataMatrixOutputMgr;
}

void TestThreadAnalysisData::init()
{
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    g_nLinkCardType.store(0);
    m_recorder = std::make_unique<Recorder>();
    m_targets = std::make_unique<FakeTargets>(*m_recorder);
    CReplyTargets::install(m_targets.get());
}

void TestThreadAnalysisData::cleanup()
{
    CReplyTargets::install(nullptr);
    m_targets.reset();
    m_recorder.reset();
}

bool TestThreadAnalysisData::feed(CThreadAnalysisData &thread, Drive drive,
                                  const QList<QByteArray> &chunks)
{
    if (drive == Drive::Direct) {
        for (const QByteArray &chunk : chunks) {
            copyIn(thread, chunk);
            thread.parseReceivedData();
        }
        while (thread.pendingCount() > 0)
            thread.parseReceivedData();
        QCoreApplication::processEvents();
        return thread.unreadCount() == 0;
    }
    if (!thread.isRunning())
        thread.start(QThread::InheritPriority);
    for (const QByteArray &chunk : chunks)
        copyIn(thread, chunk);
    QDeadlineTimer deadline(20000);
    while (thread.unreadCount() != 0 || thread.pendingCount() != 0
           || thread.effectsOnTheWay() != 0) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    // The last pass has ended and its effects have run: let anything they
    // queued run too.
    QTest::qWait(3 * CThreadAnalysisData::kPassIntervalMs);
    return true;
}

void TestThreadAnalysisData::repliesMatchInOrder_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<Cut>("how");

    struct Case
    {
        const char *name;
        QByteArray stream;
        QStringList events;
    };
    const QList<Case> cases = {
        {"heartbeat between line breaks", "\r\n<HeartBeat>\r\n", {"heartbeat()"}},
        {"unknown byte dropped before a reply", "x<HeartBeat>;>", {"heartbeat()"}},
        {"acknowledgements only consumed",
         "<Set Resolution Succeed!><Set Succeed!>\r\n<Set IP Network Succeed!><HeartBeat>",
         {"heartbeat()"}},
        {"replies without a row dropped byte by byte",
         "<Ver1.23><System Locked!><Update EDID Succeed!><HeartBeat>", {"heartbeat()"}},
        {"model reply", "<ZLK-1600>\r\n", {"updateBtnRefreshTimer()", "sendCommandGetInfo()"}},
        {"model reply of the 288-port device", "<QVR28800>",
         {"updateMatrixPlanDev()", "updateBtnRefreshTimer()", "sendCommandGetInfo()"}},
        {"unknown QVR model dropped", "<QVR999><HeartBeat>", {"heartbeat()"}},
        {"switch echoes by their letters",
         "V:0->5;\r\nRS:0->5;TS:0->5;T:5->0;TS:3->7;RS:2->4;TR:6->8;T:9->1;",
         {"updateOutInterface(0,5)", "updateOutInterface(7,3)", "updateOutInterface(2,4)",
          "updateOutInterface(8,6)", "updateOutInterface(1,9)"}},
        {"control and preview card network values",
         "<SPORT:6666><SIPR:192.168.1.100><SUBR:255.255.255.0><GAR:192.168.1.1>"
         "<SHAR:0.17.34.51.68.85><HSPORT:6868><HSIPR:192.168.1.10><HSUBR:255.255.255.0>"
         "<HGAR:10.0.0.1><HSHAR:00:11:22:33:44:55>",
         {"IPSettingPort(false,6666)", "IPSettingNetIP(false,192.168.1.100)",
          "IPSettingNetSubnet(false,255.255.255.0)", "IPSettingNetGateway(false,192.168.1.1)",
          "IPSettingNetHardwareMac(false,00:11:22:33:44:55)", "IPSettingPort(true,6868)",
          "IPSettingNetIP(true,192.168.1.10)", "IPSettingNetSubnet(true,255.255.255.0)",
          "IPSettingNetGateway(true,10.0.0.1)",
          "IPSettingNetHardwareMac(true,00:11:22:33:44:55)"}},
        {"link card type, unknown type not passed on", "<CardTyep:Preview><CardTyep:Unknown>",
         {"updateLinkCardType(2)"}},
        {"IP card values",
         "<LocalSIPR192,168,1,100><LocalSUBR255,255,255,0><LocalGAR192,168,1,1>"
         "<LocalSHAR0,17,34,51,68,85><RemoteSIPR10,0,0,1><RemoteSUBR255,255,0,0>"
         "<RemoteGAR10,0,0,1>GroupIP239,1,2,3>GroupPort5000><^NetAuto><^OLVENOR><^RTSP>",
         {"IpCardLocalIp(192.168.1.100)", "IpCardLocalSubnet(255.255.255.0)",
          "IpCardLocalGateway(192.168.1.1)", "IpCardLocalHardwareMac(00:11:22:33:44:55)",
          "IpCardRemoteIP(10.0.0.1)", "IpCardRemoteSubnet(255.255.0.0)",
          "IpCardRemoteGateway(10.0.0.1)", "IpCardGroupIP(239.1.2.3)", "IpCardGroupPort(5000)",
          "IpCardAutoSearch()", "IpCardProtocol(0)", "IpCardProtocol(1)"}},
        {"splice replies",
         "<OPEN1,2,3,4,5,6,7,8><MAP1,3,17><SIZE1,1920,1080><VIR1,2,3><MARGIN2,3>"
         "<PJStatus2:1,3,5>",
         {"updateSliceStatus([1|2|3|4|5|6|7|8])", "setOutputNumber(1,3,17)",
          "updateChildScreenSize(1,1920,1080)", "updateRowAndColumn(1,2,3)",
          "setScreenMarginPix(2,3)", "updatePlanJointDevSaveStatus(2,[1|3|5])"}},
        {"corrections asked before the corrected values go on",
         "<VIR1,20,20><MARGIN0,-5>",
         {"requestSetRowAndColumn(1,16,18)", "updateRowAndColumn(1,16,18)",
          "requestSetScreenMargin(1,0)", "setScreenMarginPix(1,0)"}},
        {"character overlay", "<#Color1,2,3><#CharPos10,20><#CharSize16,32>",
         {"InitRGB(1,2,3)", "InitPosition(10,20)", "InitSize(16,32)"}},
        {"port state",
         "<Resolution/5/In/1920x1080x60Hz!><Audio/5/1><Temp/[1,8]/Out/45.5>",
         {"updateInAndOutResolution(5,1," + resolutionCode("1920x1080x60Hz")
              + ",1920x1080x60Hz)",
          "updateAudioStatus(5,1)"}},
        {"captions",
         "<^TitleOpen1><^TitleClose1><^TitleBackOpen1><^TitleBackClose1>"
         "<^TitleBackColor110,20,30><^TitleLeft1><^TitleSpeed1,5><^TitleRight1>"
         "<^TitlePosH1,120><^TitlePosV2,-8><^TitleWide164><^TitleColor1,255,0,0>",
         {"TitleOpen()", "TitleClose()", "TitleBackOpen()", "TitleBackClose()",
          "TitleBackColor(10,20,30)", "TitleLeft()", "TitleSpeed(5)", "TitleRight()",
          "TitlePosH(120)", "TitlePosV(-8)", "TitleWide(64)", "TitleColor(255,0,0)"}},
        {"preview card resolution to the splice dialog", "<^HSResolution_is_1920x1080>",
         {"previewCardResolution(1920x1080)"}},
        {"port scan",
         "<Port/StartScanning>\r\n<Port /1/In/VGA/V1.2/V3.4>\r\n<Port /9/Out/Browse/a/b>\r\n"
         "<Port /2/Out/HDMI/m/f>\r\n<Port/StopScanning>\r\nV:1->9;V:1->2;",
         {"tileOutput(0,9)", "reloadTreeSignal([1],[2])", "updateVideoPreview()",
          "showVideoPreviewArea(false)", "updateMainView()", "restartVideoPlay()",
          "tileInput(0,1,Error, uninitialized)", "updateOutInterface(1,2)"}},
    };

    for (const Case &c : cases) {
        const auto row = [&](const char *mode, Drive drive, Cut how) {
            QTest::addRow("%s, %s", c.name, mode) << c.stream << c.events << drive << how;
        };
        row("direct, whole", Drive::Direct, Cut::Whole);
        row("direct, byte by byte", Drive::Direct, Cut::Bytes);
        row("direct, cut anywhere", Drive::Direct, Cut::Random);
        row("thread, whole", Drive::Thread, Cut::Whole);
        row("thread, cut anywhere", Drive::Thread, Cut::Random);
    }
}

void TestThreadAnalysisData::repliesMatchInOrder()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, events);
    QFETCH(Drive, drive);
    QFETCH(Cut, how);

    CThreadAnalysisData thread;
    m_recorder->watchHeartbeats(thread);

    QVERIFY(feed(thread, drive, cut(stream, how, quint32(qHash(stream)))));
    QCOMPARE(m_recorder->events, events);
    QVERIFY(m_recorder->allOnGuiThread);
}

void TestThreadAnalysisData::modelReplySetsDeviceState_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("portLimit");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("family");

    QTest::newRow("ZLK 16 ports") << QByteArray("<ZLK-1600>") << 17 << true << 1;
    QTest::newRow("QVR 288 ports") << QByteArray("<QVR28800>") << 289 << true << 2;
    QTest::newRow("unknown QVR model") << QByteArray("<QVR999>") << CAppStatus().portLimit.load()
                                       << false << 0;
}

void TestThreadAnalysisData::modelReplySetsDeviceState()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, portLimit);
    QFETCH(bool, answered);
    QFETCH(int, family);

    // Read by the slot of the refresh-timer signal: the state is set by then.
    int limitSeenBySlot = -1;
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_updateBtnRefreshTimer,
            m_recorder.get(), [&] { limitSeenBySlot = g_pAppStatus->portLimit.load(); });

    CThreadAnalysisData thread;
    QVERIFY(feed(thread, Drive::Thread, {reply}));
    QCOMPARE(g_pAppStatus->portLimit.load(), portLimit);
    QCOMPARE(g_pAppStatus->deviceAnswered.load(), answered);
    QCOMPARE(g_pAppStatus->deviceFamily.load(), family);
    QCOMPARE(limitSeenBySlot, answered ? portLimit : -1);
}

void TestThreadAnalysisData::malformedReplyKeepsTheRowsEarlierValues()
{
    // Within one pass, a reply with the wrong number of parts is consumed
    // with the values its row had from an earlier reply of the pass; only
    // the audio status starts at 0 for every offer. A new pass starts from 0.
    CThreadAnalysisData thread;
    QVERIFY(feed(thread, Drive::Direct,
                 {"<Audio/5/1><MAP2,4,9><Audio/6><SIZE1,2>", "<Audio/7><SIZE1,2>"}));
    QCOMPARE(m_recorder->events,
             (QStringList{"updateAudioStatus(5,1)", "setOutputNumber(2,4,9)",
                          "updateAudioStatus(5,0)", "updateChildScreenSize(0,0,0)",
                          "updateAudioStatus(0,0)", "updateChildScreenSize(0,0,0)"}));
}

void TestThreadAnalysisData::heartbeatInOneChunkLeavesRingEmpty()
{
    CThreadAnalysisData thread;
    // The pass hands its effects to the GUI thread, where the heartbeat is
    // emitted at its place among them.
    bool emittedOnGuiThread = false;
    connect(&thread, &CThreadAnalysisData::si_receiveHeartBeat, &thread,
            [&] { emittedOnGuiThread = onGuiThread(); }, Qt::DirectConnection);
    QSignalSpy heartbeats(&thread, &CThreadAnalysisData::si_receiveHeartBeat);
    int deliveredOnGuiThread = 0;
    connect(&thread, &CThreadAnalysisData::si_receiveHeartBeat, m_recorder.get(),
            [&] { deliveredOnGuiThread += onGuiThread() ? 1 : 0; });

    QVERIFY(feed(thread, Drive::Thread, {"\r\n<HeartBeat>\r\n"}));
    QCOMPARE(heartbeats.count(), 1);
    QCOMPARE(deliveredOnGuiThread, 1);
    QVERIFY(emittedOnGuiThread);
    QCOMPARE(thread.unreadCount(), 0u);
    QCOMPARE(thread.pendingCount(), 0);
}

void TestThreadAnalysisData::incompleteReplyWaitsForItsRest()
{
    CThreadAnalysisData thread;
    QSignalSpy heartbeats(&thread, &CThreadAnalysisData::si_receiveHeartBeat);

    copyIn(thread, "<Set Succ");
    thread.parseReceivedData();
    QCOMPARE(thread.unreadCount(), 9u);   // left for the next pass

    copyIn(thread, "eed!><HeartBeat>");
    thread.parseReceivedData();
    QCOMPARE(thread.unreadCount(), 0u);
    QCOMPARE(heartbeats.count(), 1);
}

void TestThreadAnalysisData::brokenReplyLetsTheHeartbeatThrough_data()
{
    QTest::addColumn<QByteArray>("broken");
    QTest::addColumn<bool>("ownRead");   // the heartbeat arrives in a read of its own

    // Ports too short for their reply, and a card-type reply whose window
    // ends in the next reply.
    for (const char *broken : {"<SPORT:66>", "<SPORT:6>", "<HSPORT:1>", "<CardTyep:X>"}) {
        QTest::addRow("%s, heartbeat in the same read", broken) << QByteArray(broken) << false;
        QTest::addRow("%s, heartbeat in a read of its own", broken) << QByteArray(broken) << true;
    }
    // An echo cut short, and one that meets a stray '>'.
    QTest::newRow("echo cut short") << QByteArray("T:66") << false;
    QTest::newRow("echo with a stray '>'") << QByteArray("V:6>") << true;
}

void TestThreadAnalysisData::brokenReplyLetsTheHeartbeatThrough()
{
    QFETCH(QByteArray, broken);
    QFETCH(bool, ownRead);

    CThreadAnalysisData thread;
    m_recorder->watchHeartbeats(thread);
    int passes = 0;
    const auto pass = [&] {
        thread.parseReceivedData();
        ++passes;
    };

    // Passes run every 50 ms, so one runs between two reads 50 ms apart.
    if (ownRead) {
        copyIn(thread, broken);
        pass();
        copyIn(thread, "<HeartBeat>");
    } else {
        copyIn(thread, broken + "<HeartBeat>");
    }
    passes = 0;
    while (m_recorder->events.isEmpty() && passes < 2)
        pass();
    QCOMPARE(m_recorder->events, QStringList{"heartbeat()"});
    QCOMPARE(thread.unreadCount(), 0u);

    // What follows is read as well.
    QVERIFY(feed(thread, Drive::Direct, {"V:3->4;"}));
    QCOMPARE(m_recorder->events, (QStringList{"heartbeat()", "updateOutInterface(3,4)"}));
}

void TestThreadAnalysisData::shortPortReplyLetsTheRunningThreadGoOn_data()
{
    QTest::addColumn<QByteArray>("broken");
    QTest::newRow("control card port of two digits") << QByteArray("<SPORT:66>");
    QTest::newRow("preview card port of one digit") << QByteArray("<HSPORT:1>");
}

void TestThreadAnalysisData::shortPortReplyLetsTheRunningThreadGoOn()
{
    QFETCH(QByteArray, broken);

    // On a quiet link nothing else arrives: the heartbeat that follows the
    // short reply 50 ms later is all there is to go on.
    CThreadAnalysisData thread;
    QSignalSpy heartbeats(&thread, &CThreadAnalysisData::si_receiveHeartBeat);
    thread.start(QThread::InheritPriority);
    copyIn(thread, broken);
    QTest::qWait(CThreadAnalysisData::kPassIntervalMs);
    copyIn(thread, "<HeartBeat>");
    QTRY_COMPARE_WITH_TIMEOUT(heartbeats.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(thread.unreadCount(), 0u, 10000);
}

void TestThreadAnalysisData::replyCutByALineBreakKeepsTheEcho_data()
{
    QTest::addColumn<QByteArray>("broken");   // up to and with its line break
    QTest::addColumn<bool>("ownRead");        // the echo arrives 50 ms later

    // Replies cut short before the device's line break: the echo behind it
    // has no '<', so nothing but the line break tells where the broken reply
    // ends. A text reply, the control card's MAC address (a window), a
    // temperature report (no limit on its length) and a port report.
    const char *const cases[][2] = {
        {"resolution", "<Resolution/5/In/1920x10\r\n"},
        {"control card MAC", "<SHAR:0.17.34\r\n"},
        {"temperature", "<Temp/[1,8]/Out/4\r\n"},
        {"port report", "<Port /3/In/HD\r\n"},
        {"resolution, line feed only", "<Resolution/5/In/1920x10\n"},
        {"temperature, carriage return only", "<Temp/[1,8]/Out/4\r"},
    };
    for (const auto &c : cases) {
        QTest::addRow("%s, one read", c[0]) << QByteArray(c[1]) << false;
        QTest::addRow("%s, echo in a read of its own", c[0]) << QByteArray(c[1]) << true;
    }
}

void TestThreadAnalysisData::replyCutByALineBreakKeepsTheEcho()
{
    QFETCH(QByteArray, broken);
    QFETCH(bool, ownRead);

    // Output temperatures and the port registry would show a temperature or
    // port report that took the echo's bytes for its own.
    QStringList temperatures;
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_updateOutputTemperature,
            m_recorder.get(), [&temperatures](int first, int last, float t) {
                temperatures << QStringLiteral("%1-%2:%3").arg(first).arg(last).arg(double(t));
            });
    const QList<int> inputPorts = g_pUsablePortMgr->inputPorts;
    const QList<int> outputPorts = g_pUsablePortMgr->outputPorts;

    CThreadAnalysisData thread;
    m_recorder->watchHeartbeats(thread);
    thread.start(QThread::InheritPriority);
    const QByteArray echo("V:3->4;");
    if (ownRead) {
        copyIn(thread, broken);
        QTest::qWait(CThreadAnalysisData::kPassIntervalMs);
        copyIn(thread, echo);
    } else {
        copyIn(thread, broken + echo);
    }

    // Output 4 shows input 3, and that is all that happens.
    QTRY_VERIFY_WITH_TIMEOUT(!m_recorder->events.isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(thread.unreadCount(), 0u, 10000);
    QTest::qWait(3 * CThreadAnalysisData::kPassIntervalMs);
    QCOMPARE(m_recorder->events, QStringList{"updateOutInterface(3,4)"});
    QVERIFY(m_recorder->allOnGuiThread);
    QCOMPARE(temperatures, QStringList());
    QCOMPARE(g_pUsablePortMgr->inputPorts, inputPorts);
    QCOMPARE(g_pUsablePortMgr->outputPorts, outputPorts);
    QCOMPARE(thread.effectsOnTheWay(), 0);
}

void TestThreadAnalysisData::replyAcrossTheRingEnd()
{
    CThreadAnalysisData thread;
    m_recorder->watchHeartbeats(thread);

    // Bytes no row knows bring the indexes to 20475.
    QVERIFY(feed(thread, Drive::Direct, {QByteArray(20475, '.')}));
    QCOMPARE(thread.writeIndex, 20475u);
    QVERIFY(m_recorder->events.isEmpty());

    QVERIFY(feed(thread, Drive::Direct, {"<HeartBeat>V:1->2;"}));
    QCOMPARE(thread.writeIndex, (20475u + 18u) % CThreadAnalysisData::kRingSize);
    QCOMPARE(m_recorder->events, (QStringList{"heartbeat()", "updateOutInterface(1,2)"}));
}

void TestThreadAnalysisData::temperatureReachesInputRecords()
{
    QTreeWidgetItem items[3];
    for (int i = 0; i < 3; ++i) {
        auto *input = new CDataInput;
        input->port = i + 1;
        g_pTreeWidgetSignalMgr->setInput(&items[i], input);
    }

    CThreadAnalysisData thread;
    QVERIFY(feed(thread, Drive::Thread, {"<Temp/[1,2]/In/38.5>"}));
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(1)->temperature, 38.5f);
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(2)->temperature, 38.5f);
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(3)->temperature, 0.0f);

    for (QTreeWidgetItem &item : items)
        g_pTreeWidgetSignalMgr->removeInput(&item);
}

void TestThreadAnalysisData::burstLosesNothing_data()
{
    QTest::addColumn<QByteArray>("burst");
    QTest::addColumn<int>("scannedPorts");   // per direction, 0 for none
    QTest::addColumn<QStringList>("echoes");
    QTest::addColumn<Drive>("drive");

    // A full scan of 288 inputs and 288 outputs, then switch echoes, 25 KB.
    QByteArray scan("<Port/StartScanning>\r\n");
    for (const char *direction : {"In", "Out"}) {
        for (int port = 1; port <= 288; ++port)
            scan += QByteArray("<Port /") + QByteArray::number(port) + '/' + direction
                    + "/HDMI/M1." + QByteArray::number(port) + "/F2.0>\r\n";
    }
    scan += "<Port/StopScanning>\r\n";
    QStringList scanEvents;
    QByteArray burst = scan;
    for (int i = 1; burst.size() < 25 * 1024; ++i) {
        burst += "V:" + QByteArray::number(i % 288 + 1) + "->" + QByteArray::number(i) + ";\r\n";
        scanEvents << QStringLiteral("updateOutInterface(%1,%2)").arg(i % 288 + 1).arg(i);
    }

    // One chunk as large as the ring, of echoes only.
    QByteArray full;
    QStringList fullEvents;
    for (int i = 1;; ++i) {
        const QByteArray echo = "T:" + QByteArray::number(i) + "->" + QByteArray::number(i + 1)
                                + ";\r\n";
        if (full.size() + echo.size() > int(CThreadAnalysisData::kRingSize))
            break;
        full += echo;
        fullEvents << QStringLiteral("updateOutInterface(%1,%2)").arg(i + 1).arg(i);
    }
    full.append(int(CThreadAnalysisData::kRingSize) - full.size(), '\n');

    QTest::newRow("scan and echoes, direct") << burst << 288 << scanEvents << Drive::Direct;
    QTest::newRow("scan and echoes, thread") << burst << 288 << scanEvents << Drive::Thread;
    QTest::newRow("one 20480-byte chunk, direct") << full << 0 << fullEvents << Drive::Direct;
    QTest::newRow("one 20480-byte chunk, thread") << full << 0 << fullEvents << Drive::Thread;
}

void TestThreadAnalysisData::burstLosesNothing()
{
    QFETCH(QByteArray, burst);
    QFETCH(int, scannedPorts);
    QFETCH(QStringList, echoes);
    QFETCH(Drive, drive);

    CThreadAnalysisData thread;
    m_recorder->watchHeartbeats(thread);

    // Handed over as the clients do: pieces of at most one ring's size, with
    // no pass in between, so that part of it must wait for room.
    const QList<QByteArray> chunks = cut(burst, Cut::Whole, 0);
    for (const QByteArray &chunk : chunks)
        copyIn(thread, chunk);
    QVERIFY(thread.pendingCount() > 0);
    QCOMPARE(thread.unreadCount() + uint(thread.pendingCount()), uint(burst.size()));
    QVERIFY(feed(thread, drive, {}));

    QStringList events = m_recorder->events;
    if (scannedPorts > 0) {
        QList<int> expectedPorts;
        for (int port = 1; port <= scannedPorts; ++port)
            expectedPorts << port;
        QCOMPARE(g_pUsablePortMgr->inputPorts, expectedPorts);
        QCOMPARE(g_pUsablePortMgr->outputPorts, expectedPorts);
        for (int port : expectedPorts) {
            QCOMPARE(g_pUsablePortMgr->getInputPort(port)->cardType, 5);
            QCOMPARE(g_pUsablePortMgr->getInputPort(port)->mcuVersion,
                     QStringLiteral("M1.%1").arg(port));
            QCOMPARE(g_pUsablePortMgr->getOutputPort(port)->fpgaVersion, QStringLiteral("F2.0"));
        }
        QVERIFY(events.size() > 5);
        QVERIFY(events.first().startsWith(QLatin1String("reloadTreeSignal(")));
        QCOMPARE(events.mid(1, 4), (QStringList{"updateVideoPreview()",
                                                "showVideoPreviewArea(false)",
                                                "updateMainView()", "restartVideoPlay()"}));
        events = events.mid(5);
    }
    QCOMPARE(events.size(), echoes.size());
    QCOMPARE(events, echoes);

    // Replies after the burst still match.
    m_recorder->events.clear();
    QVERIFY(feed(thread, drive, {"<HeartBeat>\r\nV:3->4;"}));
    QCOMPARE(m_recorder->events, (QStringList{"heartbeat()", "updateOutInterface(3,4)"}));
    QVERIFY(m_recorder->allOnGuiThread);
}

void TestThreadAnalysisData::fullBacklogRefusesWithAWarning()
{
    CThreadAnalysisData thread;
    const int chunk = int(CThreadAnalysisData::kRingSize);
    copyIn(thread, QByteArray(chunk - 1, '.'));   // the ring is full
    int waiting = 0;
    while (waiting + chunk <= CThreadAnalysisData::kMaxPendingBytes) {
        copyIn(thread, QByteArray(chunk, '.'));
        waiting += chunk;
    }
    QCOMPARE(thread.pendingCount(), waiting);

    // A device that floods faster than the passes drain is told about, not
    // silently cut; what was taken stays.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("receive backlog full"));
    copyIn(thread, QByteArray(chunk, '.'));
    QCOMPARE(thread.pendingCount(), waiting);
    QCOMPARE(thread.unreadCount(), uint(chunk - 1));

    // The next pass empties the ring; the pass after it takes the backlog's head.
    thread.parseReceivedData();
    thread.parseReceivedData();
    QCOMPARE(thread.pendingCount(), waiting - (chunk - 1));
}

void TestThreadAnalysisData::floodWaitsForTheGuiThread()
{
    // Far more matches than the GUI thread may hold at a time: while the GUI
    // thread is busy, the passes hand over a few batches and then wait, with
    // the rest still in the ring and the backlog; once it runs its events,
    // every effect arrives, in order.
    CThreadAnalysisData thread;
    QByteArray flood;
    QStringList expected;
    for (int i = 1; i <= 4000; ++i) {
        flood += "V:7->" + QByteArray::number(i) + ";";
        expected << QStringLiteral("updateOutInterface(7,%1)").arg(i);
    }
    for (const QByteArray &chunk : cut(flood, Cut::Whole, 0))
        copyIn(thread, chunk);

    std::unique_ptr<QThread> analysis(QThread::create([&thread] {
        while (thread.unreadCount() > 0 || thread.pendingCount() > 0)
            thread.parseReceivedData();
    }));
    analysis->start();
    QThread::msleep(500);   // the GUI thread is busy elsewhere
    const int held = int(CThreadAnalysisData::kMaxBatchesInFlight + 1)
                     * int(CThreadAnalysisData::kMaxEffectsPerBatch);
    QVERIFY(!analysis->isFinished());
    QVERIFY(thread.effectsOnTheWay() <= held);
    QVERIFY(thread.unreadCount() + uint(thread.pendingCount()) > 0);
    QVERIFY(m_recorder->events.isEmpty());

    QDeadlineTimer deadline(20000);
    while (!analysis->isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    QVERIFY(analysis->wait(1000));
    QCoreApplication::processEvents();
    QCOMPARE(thread.effectsOnTheWay(), 0);
    QCOMPARE(m_recorder->events, expected);
    QVERIFY(m_recorder->allOnGuiThread);
}

void TestThreadAnalysisData::linkValuesFollowTheRepliesInMatchOrder_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("cardType");          // g_nLinkCardType afterwards (1 before)
    QTest::addColumn<QList<int>>("labelSaw");   // g_nLinkCardType as the label read it
    QTest::addColumn<bool>("spliceCard");
    QTest::addColumn<Drive>("drive");

    const struct
    {
        const char *name;
        QByteArray stream;
        int cardType;
        QList<int> labelSaw;
        bool spliceCard;
    } cases[] = {
        {"preview card", "<CardTyep:Preview>", 2, {2}, false},
        {"preview, then control card", "<CardTyep:Preview>\r\n<CardTyep:Control>", 1, {2, 1}, false},
        {"unknown card stored, not shown", "<CardTyep:Preview><CardTyep:Unknown>", 0, {2}, false},
        {"PJ- input card", "<Port /3/In/PJ-HDMI/a/b>", 1, {}, true},
        {"splice output card", "<Port /4/Out/M-VGA-PJ/a/b>", 1, {}, true},
        {"splice-named input card", "<Port /4/In/M-VGA-PJ/a/b>", 1, {}, false},
        {"matrix cards", "<Port /4/In/HDMI/a/b><Port /4/Out/DVI/a/b>", 1, {}, false},
    };
    for (const auto &c : cases) {
        QTest::addRow("%s, direct", c.name) << c.stream << c.cardType << c.labelSaw << c.spliceCard
                                            << Drive::Direct;
        QTest::addRow("%s, thread", c.name) << c.stream << c.cardType << c.labelSaw << c.spliceCard
                                            << Drive::Thread;
    }
}

void TestThreadAnalysisData::linkValuesFollowTheRepliesInMatchOrder()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, cardType);
    QFETCH(QList<int>, labelSaw);
    QFETCH(bool, spliceCard);
    QFETCH(Drive, drive);

    // The card type and the splice-card flag are written by the replies'
    // effects on the GUI thread, before the label that shows them is told.
    g_nLinkCardType = 1;
    QList<int> saw;
    bool sawOnGuiThread = true;
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_updateLinkCardType, m_recorder.get(),
            [&](int) {
                saw << g_nLinkCardType.load();
                sawOnGuiThread = sawOnGuiThread && onGuiThread();
            });

    CThreadAnalysisData thread;
    QVERIFY(feed(thread, drive, {stream}));
    QCOMPARE(g_nLinkCardType.load(), cardType);
    QCOMPARE(saw, labelSaw);
    QVERIFY(sawOnGuiThread);
    QCOMPARE(g_pAppStatus->spliceCardPresent.load(), spliceCard);
}

void TestThreadAnalysisData::repliesOfTheLinkBeforeLeaveTheLinkAlone_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("cardType");   // 1 before
    QTest::addColumn<bool>("spliceCard");

    // A card type, a splice card and a heartbeat answer of the link before.
    const QList<QByteArray> before{"<CardTyep:Preview>\r\n<Port /3/In/PJ-HDMI/a/b>\r\n<HeartBeat>"};
    QTest::newRow("change before the pass") << before << Change::BeforeThePass << QStringList()
                                            << 1 << false;
    QTest::newRow("change while the effects wait") << before << Change::WhileEffectsWait
                                                   << QStringList() << 1 << false;
    // The replies that arrive after the change are of the link now.
    QTest::newRow("change between two reads")
        << QList<QByteArray>{"<CardTyep:Preview><Port /3/In/PJ-HDMI/a/b>",
                             "<CardTyep:Control><Port /5/Out/M-VGA-PJ/a/b><HeartBeat>"}
        << Change::BetweenReads << QStringList{"updateLinkCardType(1)", "heartbeat()"} << 1 << true;
    // A reply that began before the change is of the link before.
    QTest::newRow("change inside a reply")
        << QList<QByteArray>{"<CardTyep:Pre", "view><HeartBeat>"} << Change::BetweenReads
        << QStringList{"heartbeat()"} << 1 << false;
}

void TestThreadAnalysisData::repliesOfTheLinkBeforeLeaveTheLinkAlone()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(Change, change);
    QFETCH(QStringList, events);
    QFETCH(int, cardType);
    QFETCH(bool, spliceCard);

    g_nLinkCardType = 1;
    g_pUsablePortMgr->clear();
    CThreadAnalysisData thread;
    m_recorder->watchHeartbeats(thread);
    switch (change) {
    case Change::BeforeThePass:
        copyIn(thread, reads.value(0));
        LinkGeneration::advance();
        thread.parseReceivedData();
        QCOMPARE(thread.unreadCount(), 0u);
        break;
    case Change::WhileEffectsWait: {
        // The GUI thread is busy while the pass runs: its effects wait.
        thread.start(QThread::InheritPriority);
        copyIn(thread, reads.value(0));
        QDeadlineTimer deadline(20000);
        while (thread.unreadCount() != 0 || thread.effectsOnTheWay() == 0) {
            QVERIFY(!deadline.hasExpired());
            QThread::msleep(5);
        }
        LinkGeneration::advance();
        QVERIFY(feed(thread, Drive::Thread, {}));
        break;
    }
    case Change::BetweenReads:
        copyIn(thread, reads.value(0));
        LinkGeneration::advance();
        QVERIFY(feed(thread, Drive::Direct, {reads.value(1)}));
        break;
    }
    QCOMPARE(m_recorder->events, events);
    QCOMPARE(g_nLinkCardType.load(), cardType);
    QCOMPARE(g_pAppStatus->spliceCardPresent.load(), spliceCard);
    // The other effects of those replies are carried out as ever.
    QCOMPARE(g_pUsablePortMgr->getInputPort(3) != nullptr, reads.value(0).contains("<Port /3/"));
}

QTEST_MAIN(TestThreadAnalysisData)
#include "tst_threadanalysisdata.moc"
