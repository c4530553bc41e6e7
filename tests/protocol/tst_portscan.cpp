// A port scan as the analysis pass runs it: "<Port/StartScanning>", one
// "<Port /" report per port through parsePortReply and addScannedPort, then
// "<Port/StopScanning>". The usable-port registry is rebuilt, the reports of
// splice cards say so (for the pass to tell the program), preview output
// cards feed the preview tiles in turn, from the first tile at every scan,
// and the result is merged with the input tree and the matrix view: agreeing
// ports take the scanned card data quietly, differing ones make the main
// window rebuild. Each scanned record
// is owned once. A port reported twice in one scan is listed once, with the
// record of its last report, and a view is kept only when it shows each
// scanned port once. A preview output reported twice feeds one tile, at its
// first report.

#include "helper_fakereplytargets.h"
#include "helper_fakeviewregistries.h"
#include "helper_ring.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "protocol/ccodecnotifier.h"
#include "protocol/cprotocolcodec.h"

#include <QPointer>
#include <QThread>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

using Reports = QList<QByteArray>;

namespace {

// The pass's part of a scan: the frame replies and each report, parsed from
// the ring and handed to the scan steps in order. True when a report showed
// a splice card (what the pass then tells the program, which the scan steps
// leave alone).
// Without started, the scan's start line is left out (lost to noise).
bool runScan(const Reports &reports, bool started = true)
{
    // The ring is created once per scan, and each reply is written at the same offset and parsed
    // from there.
    auto ring = std::make_unique<TestRing>();
    CProtocolCodec codec;
    bool spliceCardShown = false;
    // The start line is always written. When started is false it is not parsed, beginPortScan does
    // not run and the registry keeps the records of the scan before, which is how the "start line
    // lost" rows are built.
    ring->placeAt(TestRing::kWrapOffset, "<Port/StartScanning>");
    if (started
        && codec.parsePortStartScanningReply(ring->bytes, ring->readIndex, ring->writeIndex)
               == PARSE_MATCHED)
        codec.beginPortScan();
    for (const QByteArray &report : reports) {
        ring->placeAt(TestRing::kWrapOffset, report);
        int port = 0;
        int direction = 0;
        int cardType = 0;
        QString mcu;
        QString fpga;
        bool spliceCard = false;
        // Only matched reports reach addScannedPort; a malformed one is dropped, and the scan goes
        // on with the next.
        if (codec.parsePortReply(ring->bytes, ring->readIndex, ring->writeIndex, port, direction,
                                 cardType, mcu, fpga, spliceCard)
            == PARSE_MATCHED) {
            // The flag is sticky across the scan: one splice report is enough.
            spliceCardShown = spliceCardShown || spliceCard;
            codec.addScannedPort(port, direction, cardType, fpga, mcu);
        }
    }
    ring->placeAt(TestRing::kWrapOffset, "<Port/StopScanning>");
    // applyPortScanResult runs only after the stop line matches; this is the step that merges with
    // the views and emits the rebuild signals.
    if (codec.parsePortStopScanningReply(ring->bytes, ring->readIndex, ring->writeIndex)
        == PARSE_MATCHED)
        codec.applyPortScanResult();
    return spliceCardShown;
}

QByteArray report(int port, const char *direction, const char *card)
{
    // For port 3, direction "In" and card "PJ-HDMI" this gives "<Port /3/In/PJ-HDMI/M3/F3>", so
    // every version text names its port.
    return QStringLiteral("<Port /%1/%2/%3/M%1/F%1>")
        .arg(port)
        .arg(QLatin1String(direction), QLatin1String(card))
        .toLatin1();
}

// A report whose version texts say which report it is.
QByteArray versionReport(int port, const char *direction, const char *card, const char *version)
{
    // Both version fields carry the same text, so a record's mcuVersion shows which report it came
    // from.
    return QStringLiteral("<Port /%1/%2/%3/%4/%4>")
        .arg(port)
        .arg(QLatin1String(direction), QLatin1String(card), QLatin1String(version))
        .toLatin1();
}

// Preview output reports, one per port named.
Reports previewOutputs(const QList<int> &ports)
{
    // Every port is reported as an output with the "Browse" card, which feeds a preview tile
    // rather than the registry.
    Reports reports;
    for (int port : ports)
        reports.append(report(port, "Out", "Browse"));
    return reports;
}

// The main window's rebuild signals, in order, with the thread they ran on.
class RebuildLog : public QObject
{
public:
    // Every connection uses this object as its context. When the scan runs on another thread, the
    // slots are queued to the thread that owns the log, and threads records where each slot
    // actually ran.
    RebuildLog()
    {
        CCodecNotifier *n = CCodecNotifier::instance();
        connect(n, &CCodecNotifier::si_reloadTreeSignal, this,
                [this] { add(QStringLiteral("reloadTree")); });
        connect(n, &CCodecNotifier::si_updateVideoPreview, this,
                [this] { add(QStringLiteral("updateVideoPreview")); });
        connect(n, &CCodecNotifier::si_updateMainView, this,
                [this] { add(QStringLiteral("updateMainView")); });
        connect(n, &CCodecNotifier::si_showVideoPreviewArea, this, [this](bool show) {
            add(QStringLiteral("showVideoPreviewArea ") + (show ? "true" : "false"));
        });
    }
    // Without the preview-area signal, which every scan end sends.
    QStringList rebuilds() const
    {
        // Keeps only the rebuild signals, so a scan that needs no rebuild compares equal to an
        // empty list.
        QStringList r;
        for (const QString &e : entries) {
            if (!e.startsWith(QLatin1String("showVideoPreviewArea")))
                r.append(e);
        }
        return r;
    }
    // Entries and threads grow together, so the same index refers to the same delivery.
    QStringList entries;
    QList<QThread *> threads;

private:
    void add(const QString &entry)
    {
        entries.append(entry);
        threads.append(QThread::currentThread());
    }
};

} // namespace

class TestPortScan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scanRebuildsTheRegistry();
    void spliceCardFlag_data();
    void spliceCardFlag();
    void previewOutputsFillTilesInTurn();
    void previewOutputFeedsOneTile_data();
    void previewOutputFeedsOneTile();
    void previewArea_data();
    void previewArea();
    void mergeInputs_data();
    void mergeInputs();
    void mergeOutputs_data();
    void mergeOutputs();
    void scanFromTheAnalysisThread();
    void eachRecordOwnedOnce();
    void portReportedTwice_data();
    void portReportedTwice();
    void viewKeptOnlyWhenItShowsEachPortOnce_data();
    void viewKeptOnlyWhenItShowsEachPortOnce();

private:
    // The input tree and matrix view before the scan: inputs 1 VGA and 2
    // HDMI, outputs 1 HDMI and 2 VGA.
    void showPorts();

    // Each of these is recreated by init and released by cleanup, so no test function sees
    // another's registries, tiles or views.
    std::unique_ptr<CAppStatus> m_status;
    std::unique_ptr<FakeReplyTargets> m_targets;
    std::unique_ptr<FakeViewRegistries> m_views;
};

void TestPortScan::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

void TestPortScan::init()
{
    m_status.reset(new CAppStatus);
    g_pAppStatus = m_status.get();
    m_targets.reset(new FakeReplyTargets);
    // The usable-port registry is a raw global; cleanup deletes it, and with it the scanned
    // records it owns.
    g_pUsablePortMgr = new CUsablePortMgr;
    m_views.reset(new FakeViewRegistries);
    // The link card type is reset in both init and cleanup, because previewArea and
    // scanFromTheAnalysisThread change it.
    g_nLinkCardType = 0;
}

void TestPortScan::cleanup()
{
    // Each registry frees the records it owns.
    delete g_pUsablePortMgr;
    g_pUsablePortMgr = nullptr;
    m_views.reset();
    m_targets.reset();
    g_pAppStatus = nullptr;
    m_status.reset();
    g_nLinkCardType = 0;
}

void TestPortScan::showPorts()
{
    // Codes 4 and 5 are the VGA and HDMI card types.
    const struct
    {
        int port;
        int cardType;
    } inputs[] = {{1, 4}, {2, 5}}, outputs[] = {{1, 5}, {2, 4}};
    for (const auto &i : inputs) {
        auto *input = new CDataInput;
        input->port = i.port;
        input->cardType = i.cardType;
        // Names, colours, font and text format are set only on these view records, so the merge
        // tests can see them carried into the scanned records.
        input->name = QStringLiteral("Input %1").arg(i.port);
        input->textColor = Qt::red;
        m_views->showInput(input);
    }
    for (const auto &o : outputs) {
        auto *output = new CDataMatrixOutput;
        output->outputPort = o.port;
        output->cardType = o.cardType;
        output->name = QStringLiteral("Output %1").arg(o.port);
        output->currentColor = Qt::green;
        output->previewColor = Qt::blue;
        output->font = QFont(QStringLiteral("Arial"), 17);
        // mergeOutputs checks that the scanned record shares this same format object with the
        // shown one.
        output->textFormat = QSharedPointer<QTextCharFormat>::create();
        m_views->showOutput(o.port, output);
    }
}

void TestPortScan::scanRebuildsTheRegistry()
{
    // The reports cover one case each: a splice input card, real version texts, a plain output, a
    // splice output, an unknown card, a preview output, port 0 and a report with too few parts.
    // runScan returns true because of "PJ-HDMI".
    QVERIFY(runScan({report(3, "In", "PJ-HDMI"), "<Port /1/In/VGA/V1.2/V3.4>",
                     report(1, "Out", "HDMI"), report(2, "Out", "M-VGA-PJ"),
                     report(4, "Out", "NoSuchCard"), report(9, "Out", "Browse"),
                     report(0, "In", "VGA"), "<Port /6/In/VGA/m>"}));

    CUsablePortMgr *ports = g_pUsablePortMgr;
    // The port lists keep report order, while the record maps are sorted by port.
    QCOMPARE(ports->inputPorts, (QList<int>{3, 1}));
    // Port 0 and the four-part report for port 6 leave no record.
    QCOMPARE(ports->inputs.keys(), (QList<int>{1, 3}));
    const CDataInput *in3 = ports->getInputPort(3);
    QCOMPARE(in3->port, 3);
    QCOMPARE(in3->cardType, 52);
    QCOMPARE(in3->mcuVersion, QStringLiteral("M3"));
    QCOMPARE(in3->fpgaVersion, QStringLiteral("F3"));
    const CDataInput *in1 = ports->getInputPort(1);
    QCOMPARE(in1->mcuVersion, QStringLiteral("V1.2"));
    QCOMPARE(in1->fpgaVersion, QStringLiteral("V3.4"));
    // The splice output 2 is kept apart from the plain outputs but is still in the record map.
    QCOMPARE(ports->outputPorts, (QList<int>{1, 4}));
    QCOMPARE(ports->spliceOutputPorts, QList<int>{2});
    QCOMPARE(ports->outputs.keys(), (QList<int>{1, 2, 4}));
    // "M-VGA-PJ" has code 60.
    QCOMPARE(ports->getOutputPort(2)->cardType, 60);
    // An unknown card name is still registered, with card type 0.
    QCOMPARE(ports->getOutputPort(4)->cardType, 0);
    QCOMPARE(ports->getOutputPort(1)->mcuVersion, QStringLiteral("M1"));
    QCOMPARE(ports->getOutputPort(1)->fpgaVersion, QStringLiteral("F1"));
    // The "Browse" output 9 fed the first tile instead of the registry.
    QCOMPARE(m_targets->tiles.at(0).outputPort, 9);
    // Only the pass tells the program about splice cards.
    QVERIFY(!m_status->spliceCardPresent.load());

    // The next scan starts from an empty registry.
    runScan({report(7, "In", "DVI")});
    // After the new scan's start, nothing of the first scan is left.
    QCOMPARE(ports->inputPorts, QList<int>{7});
    QCOMPARE(ports->inputs.keys(), QList<int>{7});
    QVERIFY(ports->outputPorts.isEmpty() && ports->spliceOutputPorts.isEmpty()
            && ports->outputs.isEmpty());
}

void TestPortScan::spliceCardFlag_data()
{
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<bool>("splice");

    QTest::newRow("PJ- input card") << Reports{report(3, "In", "PJ-HDMI")} << true;
    QTest::newRow("PJ- card not in the table") << Reports{report(3, "In", "PJ-New")} << true;
    // An output whose card has a splice code is marked even without "PJ-" in its name.
    QTest::newRow("splice output card without PJ-")
        << Reports{report(3, "Out", "M-VGA-PJ")} << true;
    // The same card on an input is not marked, because only "PJ-" counts there.
    QTest::newRow("splice-named input card without PJ-")
        << Reports{report(3, "In", "M-VGA-PJ")} << false;
    QTest::newRow("matrix cards only")
        << Reports{report(1, "In", "HDMI"), report(1, "Out", "M-HDMI")} << false;
    // The mark is case-sensitive.
    QTest::newRow("lower-case pj-") << Reports{report(1, "In", "pj-HDMI")} << false;
    // Port 0 reports are dropped before the mark is taken.
    QTest::newRow("splice output card on port 0") << Reports{report(0, "Out", "M-VGA-PJ")} << false;
    // A report missing its five parts does not match, so its card is never looked at.
    QTest::newRow("report without its five parts") << Reports{"<Port /3/Out/PJ-DVI/m>"} << false;
}

void TestPortScan::spliceCardFlag()
{
    QFETCH(Reports, reports);
    QFETCH(bool, splice);
    QCOMPARE(runScan(reports), splice);
    // The scan steps leave the program's splice flag alone in every row.
    QVERIFY(!m_status->spliceCardPresent.load());
}

void TestPortScan::previewOutputsFillTilesInTurn()
{
    // Four tiles are fed in turn. The fifth preview output wraps around to the first tile and
    // replaces 11 with 15.
    runScan({report(11, "Out", "Browse"), report(12, "Out", "Browse"),
             report(13, "Out", "Browse"), report(14, "Out", "Browse"),
             report(15, "Out", "Browse")});
    QCOMPARE(m_targets->tiles.at(0).outputPort, 15);
    QCOMPARE(m_targets->tiles.at(1).outputPort, 12);
    QCOMPARE(m_targets->tiles.at(2).outputPort, 13);
    QCOMPARE(m_targets->tiles.at(3).outputPort, 14);
    // Preview outputs never enter the registry.
    QVERIFY(g_pUsablePortMgr->outputPorts.isEmpty());
    QVERIFY(g_pUsablePortMgr->outputs.isEmpty());

    // A new scan feeds the tiles from the first again.
    runScan({report(16, "Out", "Browse")});
    QCOMPARE(m_targets->tiles.at(0).outputPort, 16);
    QCOMPARE(m_targets->tiles.at(1).outputPort, 12);
}

void TestPortScan::previewOutputFeedsOneTile_data()
{
    QTest::addColumn<QList<Reports>>("scans");
    QTest::addColumn<int>("startless");   // the scan whose start line is lost, or -1
    QTest::addColumn<QList<int>>("tiles");   // output ports of the four tiles after, 91 to 94 before

    QTest::newRow("each once")
        << QList<Reports>{previewOutputs({11, 12, 13, 14})} << -1 << QList<int>{11, 12, 13, 14};
    QTest::newRow("output 12 twice")
        << QList<Reports>{previewOutputs({11, 12, 12, 13, 14})} << -1
        << QList<int>{11, 12, 13, 14};
    QTest::newRow("every line twice")
        << QList<Reports>{previewOutputs({11, 11, 12, 12, 13, 13, 14, 14})} << -1
        << QList<int>{11, 12, 13, 14};
    // Repeats of 11 take no further tile, so 12 takes the second tile and the last two keep 93 and
    // 94.
    QTest::newRow("output 11 four times, then 12")
        << QList<Reports>{previewOutputs({11, 11, 11, 11, 12})} << -1
        << QList<int>{11, 12, 93, 94};
    // An output that already fed a tile in this scan is skipped even when other ports came in
    // between.
    QTest::newRow("output 11 again after 13")
        << QList<Reports>{previewOutputs({11, 12, 13, 11, 14})} << -1
        << QList<int>{11, 12, 13, 14};
    QTest::newRow("output 11 twice among other ports")
        << QList<Reports>{{report(1, "In", "HDMI"), report(11, "Out", "Browse"),
                           report(2, "Out", "HDMI"), report(11, "Out", "Browse"),
                           report(12, "Out", "Browse"), report(3, "Out", "VGA")}}
        << -1 << QList<int>{11, 12, 93, 94};
    // A port counts as fed once it has fed a tile, so its later reports as HDMI and as "Browse"
    // take no tile.
    QTest::newRow("output 11 as the preview card, as HDMI, then as the preview card")
        << QList<Reports>{{report(11, "Out", "Browse"), report(11, "Out", "HDMI"),
                           report(11, "Out", "Browse"), report(12, "Out", "Browse")}}
        << -1 << QList<int>{11, 12, 93, 94};
    // The second scan starts over at the first tile: 15 and 11 replace the first two tiles, and 13
    // and 14 stay from the first scan.
    QTest::newRow("a new scan feeds its preview outputs again")
        << QList<Reports>{previewOutputs({11, 12, 12, 13, 14}), previewOutputs({15, 11})} << -1
        << QList<int>{15, 11, 13, 14};
    // Each tile plays the stream of a fixed preview output: a scan with a
    // line lost must not shift the outputs of the scans after it.
    QTest::newRow("four, three with a line lost, four")
        << QList<Reports>{previewOutputs({11, 12, 13, 14}), previewOutputs({11, 12, 13}),
                          previewOutputs({11, 12, 13, 14})}
        << -1 << QList<int>{11, 12, 13, 14};
    // The second scan feeds 11 to 13 into the same tiles again; the fourth keeps 94 because no
    // scan fed it.
    QTest::newRow("three twice: the fourth tile as the first scan left it")
        << QList<Reports>{previewOutputs({11, 12, 13}), previewOutputs({11, 12, 13})} << -1
        << QList<int>{11, 12, 13, 94};
    // Without its start line the second scan continues the first: 12 has already fed a tile, so 13
    // takes the third.
    QTest::newRow("a scan without its start line adds to the last one")
        << QList<Reports>{previewOutputs({11, 12}), previewOutputs({12, 13})} << 1
        << QList<int>{11, 12, 13, 94};
}

void TestPortScan::previewOutputFeedsOneTile()
{
    QFETCH(QList<Reports>, scans);
    QFETCH(int, startless);
    QFETCH(QList<int>, tiles);

    // Presetting the tiles to 91 to 94 makes any tile that a scan leaves alone show up in the
    // result.
    for (int tile = 0; tile < m_targets->tiles.size(); ++tile)
        m_targets->tiles[tile].outputPort = 91 + tile;
    // The scan whose index equals startless runs without its start line; -1 matches no scan.
    for (int i = 0; i < scans.size(); ++i)
        runScan(scans.at(i), i != startless);

    QList<int> fed;
    for (const FakeTile &tile : qAsConst(m_targets->tiles))
        fed.append(tile.outputPort);
    QCOMPARE(fed, tiles);
}

void TestPortScan::previewArea_data()
{
    QTest::addColumn<int>("linkCard");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("browse");
    QTest::addColumn<bool>("show");

    // The preview area is shown only when all three hold: link card type 2, a network link and a
    // preview output found in the scan.
    QTest::newRow("preview card over the network") << 2 << true << true << true;
    QTest::newRow("serial link") << 2 << false << true << false;
    QTest::newRow("control card") << 1 << true << true << false;
    QTest::newRow("no preview output card") << 2 << true << false << false;
}

void TestPortScan::previewArea()
{
    QFETCH(int, linkCard);
    QFETCH(bool, network);
    QFETCH(bool, browse);
    QFETCH(bool, show);

    g_nLinkCardType = linkCard;
    m_targets->networkLink = network;
    RebuildLog log;
    // The second case sends no reports at all, so the scan is only its start and stop lines.
    runScan(browse ? Reports{report(20, "Out", "Browse")} : Reports{});
    QVERIFY(log.entries.contains(QStringLiteral("showVideoPreviewArea ")
                                 + (show ? "true" : "false")));
    // The found flag is reset at the end of the scan, so it never carries over into the next one.
    QVERIFY(!g_pUsablePortMgr->browseCardFound);

    // The flag was cleared: the next scan without a preview card hides it.
    RebuildLog next;
    runScan({});
    QVERIFY(next.entries.contains(QStringLiteral("showVideoPreviewArea false")));
}

void TestPortScan::mergeInputs_data()
{
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<QStringList>("rebuilds");
    QTest::addColumn<QList<int>>("types");   // card types of the tree's inputs 1 and 2 after
    QTest::addColumn<QList<int>>("icons");   // card types whose icon was set

    // A rebuild of the input tree emits both signals, in this order.
    const QStringList reload{"reloadTree", "updateVideoPreview"};
    // The tree shows inputs 1 VGA (4) and 2 HDMI (5). In every row the icon requests hold only
    // types 4, 9 and 11; HDMI (5) and DVI (6) get none.
    QTest::newRow("same inputs")
        << Reports{report(1, "In", "VGA"), report(2, "In", "HDMI")} << QStringList()
        << QList<int>{4, 5} << QList<int>{4};
    // A change to YUV needs no rebuild: the tree entry takes type 9 and an icon is requested for
    // it.
    QTest::newRow("VGA becomes YUV")
        << Reports{report(1, "In", "YUV"), report(2, "In", "HDMI")} << QStringList()
        << QList<int>{9, 5} << QList<int>{9};
    QTest::newRow("HDMI becomes CV")
        << Reports{report(1, "In", "VGA"), report(2, "In", "CV")} << QStringList()
        << QList<int>{4, 11} << QList<int>{4, 11};
    // A change from HDMI to DVI reloads the tree, and the tree's entries keep their old types 4
    // and 5.
    QTest::newRow("HDMI becomes DVI")
        << Reports{report(1, "In", "VGA"), report(2, "In", "DVI")} << reload
        << QList<int>{4, 5} << QList<int>{4};
    // An extra input forces the reload, yet port 1 still took YUV and its icon first.
    QTest::newRow("one input more")
        << Reports{report(1, "In", "YUV"), report(2, "In", "HDMI"), report(3, "In", "SDI")}
        << reload << QList<int>{9, 5} << QList<int>{9};
    // The same number of inputs on different ports also reloads; port 2 is then not scanned, and
    // the loop below skips it.
    QTest::newRow("same count, other port")
        << Reports{report(1, "In", "VGA"), report(5, "In", "HDMI")} << reload
        << QList<int>{4, 5} << QList<int>{4};
}

void TestPortScan::mergeInputs()
{
    QFETCH(Reports, reports);
    QFETCH(QStringList, rebuilds);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, icons);

    showPorts();
    RebuildLog log;
    // The outputs repeat the matrix view exactly, so every rebuild in this test comes from the
    // inputs.
    runScan(reports + Reports{report(1, "Out", "HDMI"), report(2, "Out", "VGA")});
    QCOMPARE(log.rebuilds(), rebuilds);

    CTreeWidgetSignalMgr *tree = g_pTreeWidgetSignalMgr;
    for (int port : {1, 2}) {
        const CDataInput *shown = tree->getInputByPort(port);
        QCOMPARE(shown->cardType, types.at(port - 1));
        const CDataInput *scanned = g_pUsablePortMgr->getInputPort(port);
        if (!scanned)
            continue;
        // Agreeing or analog ports take the scanned versions; the scanned
        // record keeps the operator's name and colour.
        if (shown->cardType == scanned->cardType)
            QCOMPARE(shown->mcuVersion, QStringLiteral("M%1").arg(port));
        else
            QCOMPARE(shown->mcuVersion, CDataInput().mcuVersion);
        QCOMPARE(scanned->name, QStringLiteral("Input %1").arg(port));
        QCOMPARE(scanned->textColor, QColor(Qt::red));
    }
    QCOMPARE(m_targets->iconRequests, icons);
    // The first tree item has an icon only when its final type was among the requested ones.
    QCOMPARE(m_views->items.at(0)->icon(0).isNull(), !icons.contains(types.at(0)));
}

void TestPortScan::mergeOutputs_data()
{
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<QStringList>("rebuilds");
    QTest::addColumn<QList<int>>("types");   // card types of the matrix outputs 1 and 2 after

    const QStringList update{"updateMainView"};
    // The splice output 3 is not counted against the matrix, so the plain outputs match and
    // nothing is rebuilt.
    QTest::newRow("same outputs, splice output not counted")
        << Reports{report(1, "Out", "HDMI"), report(2, "Out", "VGA"),
                   report(3, "Out", "PJ-DVI")}
        << QStringList() << QList<int>{5, 4};
    // A change to CV is taken without a rebuild, and the shown output becomes type 11.
    QTest::newRow("VGA becomes CV")
        << Reports{report(1, "Out", "HDMI"), report(2, "Out", "CV")} << QStringList()
        << QList<int>{5, 11};
    // A change from HDMI to SDI rebuilds the main view, and the shown output keeps type 5.
    QTest::newRow("HDMI becomes SDI")
        << Reports{report(1, "Out", "SDI"), report(2, "Out", "VGA")} << update
        << QList<int>{5, 4};
    QTest::newRow("one output more")
        << Reports{report(1, "Out", "HDMI"), report(2, "Out", "VGA"), report(3, "Out", "DVI")}
        << update << QList<int>{5, 4};
}

void TestPortScan::mergeOutputs()
{
    QFETCH(Reports, reports);
    QFETCH(QStringList, rebuilds);
    QFETCH(QList<int>, types);

    showPorts();
    RebuildLog log;
    runScan(Reports{report(1, "In", "VGA"), report(2, "In", "HDMI")} + reports);
    QCOMPARE(log.rebuilds(), rebuilds);

    for (int port : {1, 2}) {
        const CDataMatrixOutput *shown = g_pDataMatrixOutputMgr->getOutputByPort(port);
        const CDataMatrixOutput *scanned = g_pUsablePortMgr->getOutputPort(port);
        QCOMPARE(shown->cardType, types.at(port - 1));
        // A shown output takes the scanned FPGA version only when its type agrees with the scan;
        // otherwise it keeps the default.
        QCOMPARE(shown->fpgaVersion,
                 shown->cardType == scanned->cardType ? QStringLiteral("F%1").arg(port)
                                                      : CDataMatrixOutput().fpgaVersion);
        QCOMPARE(scanned->name, QStringLiteral("Output %1").arg(port));
        QCOMPARE(scanned->currentColor, QColor(Qt::green));
        QCOMPARE(scanned->previewColor, QColor(Qt::blue));
        QCOMPARE(scanned->font.pointSize(), 17);
        // The scanned record does not get a copy; it points at the same format object as the shown
        // one.
        QCOMPARE(scanned->textFormat.data(), shown->textFormat.data());
    }
}

void TestPortScan::scanFromTheAnalysisThread()
{
    showPorts();
    g_nLinkCardType = 2;
    m_targets->networkLink = true;
    RebuildLog log;
    // The whole scan, parsing and scan steps alike, runs on a worker thread, as it does in the
    // analysis pass.
    QThread *worker = QThread::create([] {
        runScan({report(1, "In", "VGA"), report(2, "In", "HDMI"), report(3, "In", "DVI"),
                 report(1, "Out", "HDMI"), report(2, "Out", "VGA"), report(5, "Out", "Browse")});
    });
    worker->start();
    // A five-second timeout keeps a stuck scan from blocking the run.
    QVERIFY(worker->wait(5000));
    delete worker;

    // The steps run on the GUI thread, in the order the replies matched.
    QTRY_COMPARE(log.entries.size(), 3);
    // Input 3 is new, so the tree is reloaded; the outputs match, so the main view is not updated;
    // the preview area is shown because link type 2, a network link and "Browse" output 5 are all
    // present.
    QCOMPARE(log.entries, (QStringList{"reloadTree", "updateVideoPreview",
                                       "showVideoPreviewArea true"}));
    for (QThread *t : qAsConst(log.threads))
        QCOMPARE(t, QThread::currentThread());
    // The fake targets were used exactly once, and on the GUI thread.
    QCOMPARE(m_targets->threads, QList<QThread *>{QThread::currentThread()});
    QCOMPARE(g_pUsablePortMgr->inputPorts, (QList<int>{1, 2, 3}));
    QCOMPARE(m_targets->tiles.at(0).outputPort, 5);
}

void TestPortScan::eachRecordOwnedOnce()
{
    // Scans of the same ports, one after another, as every connect brings
    // one: a scanned record outlives the next scan's start only where a view
    // shows it, and then the view frees it when it lets it go.
    const int inputsBefore = CDataInput::liveCount();
    const int outputsBefore = CDataMatrixOutput::liveCount();
    showPorts();
    const Reports ports{report(1, "In", "VGA"), report(2, "In", "HDMI"), report(1, "Out", "HDMI"),
                        report(2, "Out", "VGA"), report(3, "Out", "PJ-DVI")};
    for (int scan = 1; scan <= 5; ++scan) {
        runScan(ports);
        // The views' two inputs and two outputs, and one scan's records.
        QCOMPARE(CDataInput::liveCount() - inputsBefore, 2 + 2);
        QCOMPARE(CDataMatrixOutput::liveCount() - outputsBefore, 2 + 3);
    }

    // A view rebuilt from the scan shows its records.
    QPointer<CDataInput> shownInput = g_pUsablePortMgr->getInputPort(2);
    QPointer<CDataMatrixOutput> shownOutput = g_pUsablePortMgr->getOutputPort(3);
    QPointer<CDataInput> unshownInput = g_pUsablePortMgr->getInputPort(1);
    m_views->showInput(shownInput);
    m_views->showOutput(3, shownOutput);
    // The item just added for input 2 is the last one in the tree.
    QTreeWidgetItem *item = m_views->items.last();

    // While the scan's registry holds them, the view lets them go without
    // deleting them.
    g_pTreeWidgetSignalMgr->removeInput(item);
    QVERIFY(shownInput);
    m_views->showInput(shownInput);
    item = m_views->items.last();

    // The next scan frees the previous scan's records except those a view still shows, so input 1
    // dies and input 2 and output 3 survive.
    runScan(ports);
    QVERIFY(shownInput && shownOutput);
    QVERIFY(!unshownInput);
    // The two original records, the one kept and the new scan's records: 2 + 1 + 2 inputs and 2 +
    // 1 + 3 outputs.
    QCOMPARE(CDataInput::liveCount() - inputsBefore, 2 + 1 + 2);
    QCOMPARE(CDataMatrixOutput::liveCount() - outputsBefore, 2 + 1 + 3);

    // Now the view's own: letting it go frees it.
    g_pTreeWidgetSignalMgr->removeInput(item);
    QVERIFY(!shownInput);
    QCOMPARE(CDataInput::liveCount() - inputsBefore, 2 + 2);
}

void TestPortScan::portReportedTwice_data()
{
    QTest::addColumn<QList<Reports>>("scans");
    QTest::addColumn<int>("startless");   // the scan whose start line is lost, or -1
    QTest::addColumn<QList<int>>("inputPorts");
    QTest::addColumn<QList<int>>("outputPorts");
    QTest::addColumn<QList<int>>("spliceOutputPorts");
    // Each registered record: direction, port, card type and version text.
    QTest::addColumn<QStringList>("records");

    // The later DVI report replaces input 2's record, but the port is listed only once.
    QTest::newRow("input 2 twice")
        << QList<Reports>{{versionReport(1, "In", "HDMI", "a"), versionReport(2, "In", "HDMI", "a"),
                           versionReport(2, "In", "DVI", "b")}}
        << -1 << QList<int>{1, 2} << QList<int>() << QList<int>()
        << QStringList{"in 1 5 a", "in 2 6 b"};
    // The list keeps the order of first reports, {2, 1}, while the record comes from the last
    // report, "b".
    QTest::newRow("output 2 twice")
        << QList<Reports>{{versionReport(2, "Out", "HDMI", "a"), versionReport(1, "Out", "HDMI", "a"),
                           versionReport(2, "Out", "HDMI", "b")}}
        << -1 << QList<int>() << QList<int>{2, 1} << QList<int>()
        << QStringList{"out 1 5 a", "out 2 5 b"};
    // A later splice card moves port 2 from the plain output list to the splice list.
    QTest::newRow("output 2 as HDMI, then as PJ-HDMI")
        << QList<Reports>{{versionReport(1, "Out", "HDMI", "a"), versionReport(2, "Out", "HDMI", "a"),
                           versionReport(2, "Out", "PJ-HDMI", "b")}}
        << -1 << QList<int>() << QList<int>{1} << QList<int>{2}
        << QStringList{"out 1 5 a", "out 2 52 b"};
    // A later plain card moves port 2 back into the plain output list, in its first-report
    // position.
    QTest::newRow("output 2 as PJ-HDMI, then as HDMI")
        << QList<Reports>{{versionReport(2, "Out", "PJ-HDMI", "a"), versionReport(1, "Out", "HDMI", "a"),
                           versionReport(2, "Out", "HDMI", "b")}}
        << -1 << QList<int>() << QList<int>{1, 2} << QList<int>()
        << QStringList{"out 1 5 a", "out 2 5 b"};
    // A later "Browse" report removes port 2 from the registry entirely.
    QTest::newRow("output 2 as HDMI, then as the preview card")
        << QList<Reports>{{versionReport(1, "Out", "HDMI", "a"), versionReport(2, "Out", "HDMI", "a"),
                           versionReport(2, "Out", "Browse", "b")}}
        << -1 << QList<int>() << QList<int>{1} << QList<int>() << QStringList{"out 1 5 a"};
    // A plain card after "Browse" registers port 2 with the later record.
    QTest::newRow("output 2 as the preview card, then as HDMI")
        << QList<Reports>{{versionReport(2, "Out", "Browse", "a"), versionReport(2, "Out", "HDMI", "b")}}
        << -1 << QList<int>() << QList<int>{2} << QList<int>() << QStringList{"out 2 5 b"};
    // Without its start line, the second scan adds to the first: port 3 is added, and ports 1 and
    // 2 take the "b" records, with output 2 moving to the splice list.
    QTest::newRow("a scan without its start line adds to the last one")
        << QList<Reports>{{versionReport(1, "In", "HDMI", "a"), versionReport(2, "In", "HDMI", "a"),
                           versionReport(1, "Out", "HDMI", "a"), versionReport(2, "Out", "HDMI", "a")},
                          {versionReport(2, "In", "HDMI", "b"), versionReport(3, "In", "HDMI", "b"),
                           versionReport(2, "Out", "PJ-HDMI", "b"), versionReport(1, "Out", "HDMI", "b")}}
        << 1 << QList<int>{1, 2, 3} << QList<int>{1} << QList<int>{2}
        << QStringList{"in 1 5 a", "in 2 5 b", "in 3 5 b", "out 1 5 b", "out 2 52 b"};
    // The third scan has its start line, so it clears the two scans before it; only its own
    // records remain.
    QTest::newRow("a whole scan after one without its start line")
        << QList<Reports>{{versionReport(1, "In", "HDMI", "a"), versionReport(1, "Out", "PJ-HDMI", "a")},
                          {versionReport(1, "In", "HDMI", "b"), versionReport(1, "Out", "HDMI", "b")},
                          {versionReport(2, "In", "HDMI", "c"), versionReport(1, "Out", "PJ-HDMI", "c")}}
        << 1 << QList<int>{2} << QList<int>() << QList<int>{1}
        << QStringList{"in 2 5 c", "out 1 52 c"};
}

void TestPortScan::portReportedTwice()
{
    QFETCH(QList<Reports>, scans);
    QFETCH(int, startless);
    QFETCH(QList<int>, inputPorts);
    QFETCH(QList<int>, outputPorts);
    QFETCH(QList<int>, spliceOutputPorts);
    QFETCH(QStringList, records);

    const int inputsBefore = CDataInput::liveCount();
    const int outputsBefore = CDataMatrixOutput::liveCount();
    for (int i = 0; i < scans.size(); ++i)
        runScan(scans.at(i), i != startless);

    // Each port listed once; an output in the list of its last report's card.
    CUsablePortMgr *ports = g_pUsablePortMgr;
    QCOMPARE(ports->inputPorts, inputPorts);
    QCOMPARE(ports->outputPorts, outputPorts);
    QCOMPARE(ports->spliceOutputPorts, spliceOutputPorts);
    // One record per port, its last report's; no other record lives on.
    QStringList registered;
    for (const CDataInput *input : qAsConst(ports->inputs))
        registered.append(QStringLiteral("in %1 %2 %3")
                              .arg(input->port)
                              .arg(input->cardType)
                              .arg(input->mcuVersion));
    for (const CDataMatrixOutput *output : qAsConst(ports->outputs))
        registered.append(QStringLiteral("out %1 %2 %3")
                              .arg(output->outputPort)
                              .arg(output->cardType)
                              .arg(output->mcuVersion));
    QCOMPARE(registered, records);
    // Every replaced record has been freed: the live records match the registry's entries one for
    // one.
    QCOMPARE(CDataInput::liveCount() - inputsBefore, ports->inputs.size());
    QCOMPARE(CDataMatrixOutput::liveCount() - outputsBefore, ports->outputs.size());
}

void TestPortScan::viewKeptOnlyWhenItShowsEachPortOnce_data()
{
    QTest::addColumn<QList<int>>("treePorts");
    QTest::addColumn<QList<int>>("cellPorts");
    QTest::addColumn<QList<int>>("cellCards");
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<QStringList>("rebuilds");

    const QStringList reload{"reloadTree", "updateVideoPreview"};
    const QStringList update{"updateMainView"};
    const QList<int> hdmi{5, 5};
    // Three HDMI inputs and two HDMI outputs; the rows change either the views or these reports.
    const Reports same{report(1, "In", "HDMI"), report(2, "In", "HDMI"), report(3, "In", "HDMI"),
                       report(1, "Out", "HDMI"), report(2, "Out", "HDMI")};
    QTest::newRow("the scanned ports")
        << QList<int>{1, 2, 3} << QList<int>{1, 2} << hdmi << same << QStringList();
    QTest::newRow("the scanned ports, in another order")
        << QList<int>{1, 2, 3} << QList<int>{1, 2} << hdmi
        << Reports{report(3, "In", "HDMI"), report(1, "In", "HDMI"), report(2, "In", "HDMI"),
                   report(2, "Out", "HDMI"), report(1, "Out", "HDMI")}
        << QStringList();
    // Repeated reports in the scan still count as one port each, so views that show each port once
    // are kept.
    QTest::newRow("a scan that names input 2 and output 2 twice")
        << QList<int>{1, 2, 3} << QList<int>{1, 2} << hdmi
        << same + Reports{report(2, "In", "HDMI"), report(2, "Out", "HDMI")} << QStringList();
    // The tree has four entries and the scan names four ports, but the tree shows input 2 twice,
    // so it is reloaded.
    QTest::newRow("the tree shows input 2 twice and misses input 4")
        << QList<int>{1, 2, 3, 2} << QList<int>{1, 2} << hdmi
        << same + Reports{report(4, "In", "HDMI")} << reload;
    // Even when the scan also names input 2 twice, a tree that shows it twice is reloaded.
    QTest::newRow("the tree shows input 2 twice, the scan names it twice")
        << QList<int>{1, 2, 3, 2} << QList<int>{1, 2} << hdmi
        << same + Reports{report(2, "In", "HDMI")} << reload;
    QTest::newRow("the matrix shows output 2 twice and misses output 3")
        << QList<int>{1, 2, 3} << QList<int>{1, 2, 2} << QList<int>{5, 5, 5}
        << same + Reports{report(3, "Out", "HDMI")} << update;
    // The matrix shows ports 1 and 2, but the scan's plain outputs are 1 and 3, because output 2
    // is now a splice card; the main view is therefore updated.
    QTest::newRow("the matrix shows a splice output in place of output 3")
        << QList<int>{1, 2, 3} << QList<int>{1, 2} << QList<int>{5, 52}
        << Reports{report(1, "In", "HDMI"), report(2, "In", "HDMI"), report(3, "In", "HDMI"),
                   report(1, "Out", "HDMI"), report(2, "Out", "PJ-HDMI"), report(3, "Out", "HDMI")}
        << update;
}

void TestPortScan::viewKeptOnlyWhenItShowsEachPortOnce()
{
    QFETCH(QList<int>, treePorts);
    QFETCH(QList<int>, cellPorts);
    QFETCH(QList<int>, cellCards);
    QFETCH(Reports, reports);
    QFETCH(QStringList, rebuilds);

    // The views are built straight from the row, so a port can be shown more than once, which
    // showPorts cannot do.
    for (int port : treePorts) {
        auto *input = new CDataInput;
        input->port = port;
        input->cardType = 5;
        m_views->showInput(input);
    }
    for (int cell = 0; cell < cellPorts.size(); ++cell) {
        auto *output = new CDataMatrixOutput;
        output->outputPort = cellPorts.at(cell);
        output->cardType = cellCards.at(cell);
        m_views->showOutput(cell, output);
    }
    RebuildLog log;
    runScan(reports);
    QCOMPARE(log.rebuilds(), rebuilds);
}

QTEST_MAIN(TestPortScan)
#include "tst_portscan.moc"
