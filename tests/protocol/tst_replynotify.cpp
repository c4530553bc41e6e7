// The reply notifications: each forwarder emits exactly its one signal of the
// codec notifier with the values it was given; the three with effects on
// objects of the GUI thread (preview tile of a switch result, temperatures,
// the splice dialog's preview resolution) carry them out there, in call
// order with the signals, when they are called from the analysis thread.

#include "helper_fakereplytargets.h"
#include "helper_fakeviewregistries.h"

#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/cprotocolcodec.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QThread>
#include <QTreeWidgetItem>
#include <QtTest>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

using Call = std::function<void(CProtocolCodec &)>;
// Registers the std::function alias with Qt's meta-type system, so QTest::addColumn<Call> and
// QFETCH can store and hand back the call of each data row; without it the data-driven test does
// not compile.
Q_DECLARE_METATYPE(Call)

namespace {

// Ports 1 to kPorts each get an input and an output record in init(). The temperature rows state
// their expected changes against this count, so a range of 9 to 200 changes only ports 9 and 10.
constexpr int kPorts = 10;

// Every signal of the notifier, spied at once.
class AllSignals
{
public:
    // The loop starts at methodOffset(), so only the signals CCodecNotifier itself declares are
    // spied, not those it inherits from QObject. The spies record only from their construction on,
    // so an instance must exist before the call under test.
    AllSignals()
    {
        const QMetaObject *meta = CCodecNotifier::instance()->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.emplace_back(new QSignalSpy(CCodecNotifier::instance(), method));
        }
    }
    // "name(arg,arg)" of each emission, per signal in declaration order.
    QStringList emitted() const
    {
        // Emissions are grouped by spy, so the list follows the declaration order of the signals,
        // not the order of emission. Each comparison in this file expects at most one emission,
        // where both orders agree.
        QStringList all;
        for (const auto &spy : m_spies) {
            for (const QList<QVariant> &args : *spy) {
                QStringList shown;
                // String lists are joined with '/' and every other argument goes through
                // QVariant::toString: a bool shows as "true" or "false" and the float 45.5 as
                // "45.5". So notifySliceStatus({"1","2"," 3"}) reads "si_updateSliceStatus(1/2/
                // 3)".
                for (const QVariant &a : args)
                    shown.append(a.type() == QVariant::StringList
                                     ? a.toStringList().join(QLatin1Char('/'))
                                     : a.toString());
                // The spy's signature is cut at its '(' to keep only the name, and the shown
                // arguments are put back between parentheses, giving strings such as
                // "si_InitSize(16,32)".
                all.append(QString::fromLatin1(spy->signal().mid(0, spy->signal().indexOf('(')))
                           + QLatin1Char('(') + shown.join(QLatin1Char(',')) + QLatin1Char(')'));
            }
        }
        return all;
    }

private:
    // QSignalSpy is a QObject and cannot be copied or moved, so the spies are held by pointer.
    // They stop recording when the AllSignals object goes out of scope at the end of each test
    // function.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

// QtTest runs init() before and cleanup() after each test function and each of its data rows, so
// every row starts from fresh fake targets and registries.
class TestReplyNotify : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void forwarderEmitsItsSignal_data();
    void forwarderEmitsItsSignal();
    void switchResult_data();
    void switchResult();
    void temperatures_data();
    void temperatures();
    void temperatureOfAPortShownTwice();
    void temperatureFollowsTheRegistry();
    void previewResolutionReachesTheSpliceDialog();
    void effectsFromAnotherThreadKeepMatchOrder();

private:
    // Fake GUI-thread objects the codec's effects reach in these tests: the preview tiles, the
    // splice dialog's resolution list, an optional shared log, and the threads the fakes were
    // called in.
    std::unique_ptr<FakeReplyTargets> m_targets;
    // Records shown through these registries are the ones g_pTreeWidgetSignalMgr and
    // g_pDataMatrixOutputMgr find by port in the checks below.
    std::unique_ptr<FakeViewRegistries> m_views;
};

// Builds the fixture every test relies on: ports 1 to kPorts each get an input record named
// "Camera <port>" and an output record, both shown through m_views. Their temperatures are left as
// constructed, which the temperature checks expect to read 0. switchResult takes its expected
// titles, such as "Camera 4", from these names.
void TestReplyNotify::init()
{
    m_targets.reset(new FakeReplyTargets);
    m_views.reset(new FakeViewRegistries);
    for (int port = 1; port <= kPorts; ++port) {
        auto *input = new CDataInput;
        input->port = port;
        input->name = QStringLiteral("Camera %1").arg(port);
        m_views->showInput(input);
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        m_views->showOutput(port, output);
    }
}

// The registries are dropped before the fake targets, the reverse of the order init() creates them
// in.
void TestReplyNotify::cleanup()
{
    m_views.reset();
    m_targets.reset();
}

// Each row pairs one forwarder call on a fresh codec with the one emission it must cause, written
// the way AllSignals shows it. An empty expectation becomes an empty list, which means no signal
// at all.
void TestReplyNotify::forwarderEmitsItsSignal_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QStringList>("emitted");

    // The leading space in " 3" must survive into the expected "1/2/ 3", which shows the list
    // items are passed on untrimmed.
    const QStringList list{"1", "2", " 3"};
    auto row = [](const char *name, Call call, const QString &emitted) {
        QTest::newRow(name) << call
                            << (emitted.isEmpty() ? QStringList() : QStringList{emitted});
    };
    row("child screen size", [](CProtocolCodec &c) { c.notifyChildScreenSize(2, 1920, 1080); },
        "si_updateChildScreenSize(2,1920,1080)");
    row("rows and columns", [](CProtocolCodec &c) { c.notifyRowAndColumn(1, 16, 18); },
        "si_updateRowAndColumn(1,16,18)");
    row("output number", [](CProtocolCodec &c) { c.notifyOutputNumber(3, 5, 17); },
        "si_setOutputNumber(3,5,17)");
    row("resolution",
        [](CProtocolCodec &c) { c.notifyInAndOutResolution(5, 1, 21, "1920x1080x60Hz"); },
        "si_updateInAndOutResolution(5,1,21,1920x1080x60Hz)");
    row("audio", [](CProtocolCodec &c) { c.notifyAudioStatus(7, 2); },
        "si_updateAudioStatus(7,2)");
    row("ip setting port, control card",
        [](CProtocolCodec &c) { c.notifyDlgIPSettingPort(false, "6666"); },
        "si_updateDlgIPSettingPort(false,6666)");
    row("ip setting address, preview card",
        [](CProtocolCodec &c) { c.notifyDlgIPSettingNetIP(true, "10.0.0.2"); },
        "si_updateDlgIPSettingNetIP(true,10.0.0.2)");
    row("ip setting subnet",
        [](CProtocolCodec &c) { c.notifyDlgIPSettingNetSubnet(false, "255.0.0.0"); },
        "si_updateDlgIPSettingNetSubnet(false,255.0.0.0)");
    row("ip setting gateway",
        [](CProtocolCodec &c) { c.notifyDlgIPSettingNetGateway(true, "10.0.0.1"); },
        "si_updateDlgIPSettingNetGateway(true,10.0.0.1)");
    row("ip setting mac",
        [](CProtocolCodec &c) { c.notifyDlgIPSettingNetHardwareMac(false, "00:11:22:33:44:55"); },
        "si_updateDlgIPSettingNetHardwareMac(false,00:11:22:33:44:55)");
    row("link card type", [](CProtocolCodec &c) { c.notifyLinkCardType(2); },
        "si_updateLinkCardType(2)");
    row("screen margin", [](CProtocolCodec &c) { c.notifyScreenMarginPix(1, 0); },
        "si_setScreenMarginPix(1,0)");
    row("overlay colour", [](CProtocolCodec &c) { c.notifyInitRGB(1, 2, 3); },
        "si_InitRGB(1,2,3)");
    row("overlay position", [](CProtocolCodec &c) { c.notifyInitPosition(10, 20); },
        "si_InitPosition(10,20)");
    row("overlay size", [](CProtocolCodec &c) { c.notifyInitSize(16, 32); },
        "si_InitSize(16,32)");
    row("ip card local ip", [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLocalIp("1.2.3.4"); },
        "si_updateDlgIpCardSettingLocalIp(1.2.3.4)");
    row("ip card local subnet",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLocalSubnet("255.255.0.0"); },
        "si_updateDlgIpCardSettingLocalSubnet(255.255.0.0)");
    row("ip card local gateway",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLocalGateway("1.2.3.1"); },
        "si_updateDlgIpCardSettingLocalGateway(1.2.3.1)");
    row("ip card local mac",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLocalHardwareMac("AA:BB:CC:DD:EE:FF"); },
        "si_updateDlgIpCardSettingLocalHardwareMac(AA:BB:CC:DD:EE:FF)");
    row("ip card remote ip",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceNetIP("5.6.7.8"); },
        "si_updateDlgIpCardSettingLongDistanceNetIP(5.6.7.8)");
    row("ip card remote subnet",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceNetSubnet("255.0.0.0"); },
        "si_updateDlgIpCardSettingLongDistanceNetSubnet(255.0.0.0)");
    row("ip card remote gateway",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceNetGateway("5.6.7.1"); },
        "si_updateDlgIpCardSettingLongDistanceNetGateway(5.6.7.1)");
    row("ip card group ip",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceNetGroupIP("239.1.1.1"); },
        "si_updateDlgIpCardSettingLongDistanceNetGroupIP(239.1.1.1)");
    row("ip card group port",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceNetGroupPort("5000"); },
        "si_updateDlgIpCardSettingLongDistanceNetGroupPort(5000)");
    row("ip card auto search",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceAutoSearch(); },
        "si_updateDlgIpCardSettingLongDistanceAutoSearch()");
    row("ip card protocol 0",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceProtocol(0); },
        "si_updateDlgIpCardSettingLongDistanceProtocol(0)");
    row("ip card protocol 1",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceProtocol(1); },
        "si_updateDlgIpCardSettingLongDistanceProtocol(1)");
    // Only protocols 0 and 1 are forwarded; the rows on either side of them, 2 and -1, expect no
    // signal.
    row("ip card protocol 2 is not passed on",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceProtocol(2); }, QString());
    row("ip card protocol -1 is not passed on",
        [](CProtocolCodec &c) { c.notifyDlgIpCardSettingLongDistanceProtocol(-1); }, QString());
    row("open window", [list](CProtocolCodec &c) { c.notifySliceStatus(list); },
        "si_updateSliceStatus(1/2/ 3)");
    row("stored splice plans",
        [list](CProtocolCodec &c) { c.notifyPlanJointDevSaveStatus(4, list); },
        "si_updatePlanJointDevSaveStatus(4,1/2/ 3)");
}

// The spies exist before the codec is constructed, so a signal emitted by its constructor would
// also be listed and fail the comparison.
void TestReplyNotify::forwarderEmitsItsSignal()
{
    QFETCH(Call, call);
    QFETCH(QStringList, emitted);
    AllSignals spies;
    CProtocolCodec codec;
    call(codec);
    QCOMPARE(spies.emitted(), emitted);
}

// switchResult feeds tiles 0 to 3 from outputs 5, 9, 10 and 10. A result for a fed output sets the
// first tile fed by it and emits nothing: output 10 reaches index 2 and leaves index 3 alone. An
// input with no record, 40 or 0, still sets the tile but titles it "Error, uninitialized". Only
// output 11, which feeds no tile, emits si_updateOutInterface. Negative ports change and emit
// nothing.
void TestReplyNotify::switchResult_data()
{
    QTest::addColumn<int>("nIn");
    QTest::addColumn<int>("nOut");
    QTest::addColumn<int>("tile");      // the tile that shows nIn, -1 none
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("emitted");

    // Tile 2 (index 1) is fed by output 9, tile 4 (index 3) by output 10.
    QTest::newRow("tile fed by the output") << 4 << 9 << 1 << "Camera 4" << QStringList();
    QTest::newRow("first of two tiles") << 3 << 10 << 2 << "Camera 3" << QStringList();
    QTest::newRow("input without a record")
        << 40 << 9 << 1 << "Error, uninitialized" << QStringList();
    QTest::newRow("input 0") << 0 << 9 << 1 << "Error, uninitialized" << QStringList();
    QTest::newRow("no tile fed by the output")
        << 4 << 11 << -1 << QString() << QStringList{"si_updateOutInterface(4,11)"};
    QTest::newRow("negative input") << -1 << 9 << -1 << QString() << QStringList();
    QTest::newRow("negative output") << 4 << -9 << -1 << QString() << QStringList();
}

// Every tile is checked, not only the expected one. All others must keep input port 0 and an empty
// title, which catches an update reaching a second tile fed by the same output.
void TestReplyNotify::switchResult()
{
    QFETCH(int, nIn);
    QFETCH(int, nOut);
    QFETCH(int, tile);
    QFETCH(QString, title);
    QFETCH(QStringList, emitted);

    m_targets->tiles[0].outputPort = 5;
    m_targets->tiles[1].outputPort = 9;
    m_targets->tiles[2].outputPort = 10;
    m_targets->tiles[3].outputPort = 10;
    AllSignals spies;
    CProtocolCodec codec;
    codec.notifyOutInterface(nIn, nOut);

    QCOMPARE(spies.emitted(), emitted);
    for (int i = 0; i < m_targets->tiles.size(); ++i) {
        const FakeTile &t = m_targets->tiles.at(i);
        QCOMPARE(t.inputPort, i == tile ? nIn : 0);
        QCOMPARE(t.title, i == tile ? title : QString());
    }
}

// Kind 1 reports input ports and kind 2 output ports, as the expected lists show. Kind 3, a first
// port below 1, or a last port below the first changes no record. Ranges reach only the ports that
// exist: 9 to 200 reaches 9 and 10, and 1 to INT_MAX reaches all ten.
void TestReplyNotify::temperatures_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("inputs");    // ports whose input records change
    QTest::addColumn<QList<int>>("outputs");   // ports whose output records change

    QTest::newRow("inputs 1 to 8") << 1 << 8 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
                                   << QList<int>();
    QTest::newRow("outputs 3 to 4") << 3 << 4 << 2 << QList<int>() << QList<int>{3, 4};
    QTest::newRow("one input") << 10 << 10 << 1 << QList<int>{10} << QList<int>();
    QTest::newRow("range beyond the ports") << 9 << 200 << 2 << QList<int>() << QList<int>{9, 10};
    QTest::newRow("widest range") << 1 << INT_MAX << 1
                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << QList<int>();
    QTest::newRow("first port 0") << 0 << 8 << 1 << QList<int>() << QList<int>();
    QTest::newRow("negative first port") << -3 << 8 << 2 << QList<int>() << QList<int>();
    QTest::newRow("last below first") << 5 << 4 << 1 << QList<int>() << QList<int>();
    QTest::newRow("other kind") << 1 << 8 << 3 << QList<int>() << QList<int>();
}

// 45.5 is exact in a float, so the exact comparisons hold. The announcement carries the range as
// given, unclipped: the row 9 to 200 expects "si_updateOutputTemperature(9,200,45.5)". Both record
// kinds are checked for every port, so a report of one kind must leave the other kind untouched.
void TestReplyNotify::temperatures()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, kind);
    QFETCH(QList<int>, inputs);
    QFETCH(QList<int>, outputs);

    AllSignals spies;
    CProtocolCodec codec;
    codec.updatePortTemperature(first, last, kind, 45.5f);
    // Only a report of output ports is announced, for the project's output table.
    const QStringList announced =
        !outputs.isEmpty() ? QStringList{QStringLiteral("si_updateOutputTemperature(%1,%2,45.5)").arg(first).arg(last)}
                           : QStringList();
    QCOMPARE(spies.emitted(), announced);
    for (int port = 1; port <= kPorts; ++port) {
        QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(port)->temperature,
                 inputs.contains(port) ? 45.5f : 0.0f);
        QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(port)->temperature,
                 outputs.contains(port) ? 45.5f : 0.0f);
    }
}

// The second input record for port 3 is shown after the first, and the second output record for
// port 3 sits at the separate position kPorts + 1. A count of 1 at the reported value, together
// with the look-up's record holding it, proves each report changed only the record the look-up by
// port returns.
void TestReplyNotify::temperatureOfAPortShownTwice()
{
    // A port shown twice keeps its temperature in the record that a look-up
    // by port finds (the first in the registry's order), as before.
    auto *input = new CDataInput;
    input->port = 3;
    m_views->showInput(input);
    auto *output = new CDataMatrixOutput;
    output->outputPort = 3;
    m_views->showOutput(kPorts + 1, output);

    CProtocolCodec codec;
    codec.updatePortTemperature(1, 8, 1, 45.5f);
    codec.updatePortTemperature(1, 8, 2, 41.0f);
    CDataInput *found = g_pTreeWidgetSignalMgr->getInputByPort(3);
    CDataMatrixOutput *foundOutput = g_pDataMatrixOutputMgr->getOutputByPort(3);
    QCOMPARE(found->temperature, 45.5f);
    QCOMPARE(foundOutput->temperature, 41.0f);
    int inputsAt45 = 0;
    for (const CDataInput *record : qAsConst(g_pTreeWidgetSignalMgr->inputByItem))
        inputsAt45 += record->port == 3 && record->temperature == 45.5f ? 1 : 0;
    int outputsAt41 = 0;
    for (const CDataMatrixOutput *record : qAsConst(g_pDataMatrixOutputMgr->outputByItem))
        outputsAt41 += record->outputPort == 3 && record->temperature == 41.0f ? 1 : 0;
    QCOMPARE(inputsAt45, 1);
    QCOMPARE(outputsAt41, 1);
}

void TestReplyNotify::temperatureFollowsTheRegistry()
{
    // Between two reports the input tree shows another record for port 3,
    // drops port 4 and shows a new port 11: each report reaches the records
    // shown at its time (the sanitizers catch a dropped record touched).
    CProtocolCodec codec;
    // The range 1 to 20 covers ports 1 to 10 now and also port 11, which is added before the
    // second report.
    codec.updatePortTemperature(1, 20, 1, 30.0f);
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(3)->temperature, 30.0f);

    QTreeWidgetItem *item3 = g_pTreeWidgetSignalMgr->getItemByPort(3);
    auto *replacement = new CDataInput;
    replacement->port = 3;
    // setInput puts the replacement into port 3's tree item and returns the record it held, which
    // is deleted here. The next report must reach the replacement and must not touch the deleted
    // record.
    delete g_pTreeWidgetSignalMgr->setInput(item3, replacement);
    // Port 4's record leaves the tree, and the look-up by port 4 below must then find nothing.
    g_pTreeWidgetSignalMgr->removeInput(g_pTreeWidgetSignalMgr->getItemByPort(4));
    auto *added = new CDataInput;
    added->port = 11;
    m_views->showInput(added);

    // The same codec reports again, so any record list it kept from the first report would show
    // here as a missed update or a touched deleted record.
    codec.updatePortTemperature(1, 20, 1, 35.0f);
    QCOMPARE(replacement->temperature, 35.0f);
    QCOMPARE(added->temperature, 35.0f);
    QVERIFY(!g_pTreeWidgetSignalMgr->getInputByPort(4));
    // Port 5 does not change between the two reports and must receive the second value too.
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(5)->temperature, 35.0f);
}

// The resolution reaches only the splice dialog fake, as the single string it was given, and no
// notifier signal is emitted for it.
void TestReplyNotify::previewResolutionReachesTheSpliceDialog()
{
    AllSignals spies;
    CProtocolCodec codec;
    codec.notifySpliceHSResolution(QStringLiteral("1280*720"));
    QCOMPARE(m_targets->resolutions, QStringList{"1280*720"});
    QVERIFY(spies.emitted().isEmpty());
}

// The receiver and the fake targets belong to the test's thread, so the calls made in the worker
// thread reach them by queued delivery. The slots write to the same log as the fakes, so the log's
// order shows signals and effects interleaved in call order.
void TestReplyNotify::effectsFromAnotherThreadKeepMatchOrder()
{
    // Only tile index 1 is fed by an output, output 9. So notifyOutInterface(4, 9) becomes the
    // tile effect "tile 1 4 Camera 4" with no signal, and notifyOutInterface(5, 10), which matches
    // no tile, becomes the signal "out 5 10".
    m_targets->tiles[1].outputPort = 9;
    QStringList log;
    m_targets->sharedLog = &log;
    CCodecNotifier *n = CCodecNotifier::instance();
    QObject receiver;   // in the GUI thread
    QList<QThread *> signalThreads;
    connect(n, &CCodecNotifier::si_updateAudioStatus, &receiver, [&](int port, int status) {
        log.append(QStringLiteral("audio %1 %2").arg(port).arg(status));
        signalThreads.append(QThread::currentThread());
    });
    connect(n, &CCodecNotifier::si_updateOutInterface, &receiver, [&](int nIn, int nOut) {
        log.append(QStringLiteral("out %1 %2").arg(nIn).arg(nOut));
        signalThreads.append(QThread::currentThread());
    });
    connect(n, &CCodecNotifier::si_InitSize, &receiver, [&](int w, int h) {
        log.append(QStringLiteral("size %1 %2").arg(w).arg(h));
        signalThreads.append(QThread::currentThread());
    });

    // Six calls give five log entries: the input temperature report (kind 1) emits no signal and
    // writes no log entry, so it is checked separately on port 2.
    QThread *worker = QThread::create([] {
        CProtocolCodec codec;
        codec.notifyAudioStatus(1, 1);
        codec.notifyOutInterface(4, 9);
        codec.updatePortTemperature(1, 2, 1, 30.0f);
        codec.notifySpliceHSResolution(QStringLiteral("800*600"));
        codec.notifyOutInterface(5, 10);
        codec.notifyInitSize(1, 2);
    });
    worker->start();
    // The worker must finish before it is deleted. The events it posted are delivered only later,
    // when QTRY_COMPARE spins this thread's event loop.
    QVERIFY(worker->wait(5000));
    delete worker;

    // Waits until all five queued deliveries have run; the exact comparison then checks their
    // order.
    QTRY_COMPARE(log.size(), 5);
    QCOMPARE(log, (QStringList{"audio 1 1", "tile 1 4 Camera 4", "resolution 800*600",
                               "out 5 10", "size 1 2"}));
    // The temperature effect was queued before the resolution effect, so it has already run once
    // the log holds five entries.
    QCOMPARE(g_pTreeWidgetSignalMgr->getInputByPort(2)->temperature, 30.0f);
    // Every slot call and every fake call must have run in the test's own thread, none in the
    // worker.
    for (QThread *t : qAsConst(signalThreads))
        QCOMPARE(t, QThread::currentThread());
    for (QThread *t : qAsConst(m_targets->threads))
        QCOMPARE(t, QThread::currentThread());
}

QTEST_MAIN(TestReplyNotify)
#include "tst_replynotify.moc"
