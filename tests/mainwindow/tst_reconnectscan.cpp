// Connect after connect to a device with 288 inputs and 288 outputs, each
// connect answered with a port scan, through the real connection dialog,
// reply-analysis thread and views: the first scan rebuilds the input tree
// and the matrix view, the later ones only refresh the card data they show.
// However many connects, no more port records stay alive than the views'
// and one scan's, and the views and the saved project show the device's
// ports.
// A device that names a port twice in one scan (a repeated line, an output
// first as an ordinary and then as a splice card, a scan whose start line
// was lost so that it adds to the last one) leaves each port listed once,
// with the record of its last report, and each tree item and matrix cell
// with a record of its own, up to the main window's end.

#include "devicepeer.h"
#include "helper_mainwindow.h"
#include "sqlite3tool.h"

#include "app/cdatabaseproject.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"
#include "protocol/ccodecnotifier.h"

#include "inputs/ctreewidgetsignal.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kPorts = 288;
constexpr int kConnects = 50;

// The device's port scan; the version texts name the connect, so that the
// views show which scan they took their card data from.
QByteArray portScan(int connect)
{
    QByteArray scan = "<Port/StartScanning>\r\n";
    for (const char *direction : {"In", "Out"}) {
        for (int port = 1; port <= kPorts; ++port)
            scan += QStringLiteral("<Port /%1/%2/HDMI/M%3/F%3>\r\n")
                        .arg(port)
                        .arg(QLatin1String(direction))
                        .arg(connect)
                        .toLatin1();
    }
    return scan + "<Port/StopScanning>\r\n";
}

// The device on the loopback with the connection dialog pointed at it, and
// the scans the main window has applied since (each ends in a restart of
// the previews), counted for as long as this lives.
class ScanningDevice : public QObject
{
public:
    explicit ScanningDevice(Widget &w) : m_dialog(w.dlgCommunicate())
    {
        m_dialog->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(m_peer.port()));
        connect(CCodecNotifier::instance(), &CCodecNotifier::si_restartVideoPlay, this, [this] { ++m_applied; });
    }

    // Connects; the device answers the model query with scan.
    bool connectWithScan(const QByteArray &scan)
    {
        m_peer.clearReceived();
        m_peer.addReply("/*Type;", scan);
        m_dialog->connectDevice();
        return m_peer.waitForText("/*Type;");
    }
    int scansApplied() const { return m_applied; }

private:
    DevicePeer m_peer;
    CDlgCommunicate *m_dialog;
    int m_applied = 0;
};

// A scan written in short: "I2" reports input 2, "O2" output 2 and "P2"
// output 2 of a splice card (PJ-HDMI); a leading "~" leaves out the start
// line. Every report carries a version text of its own ("V" and a number
// counted over the whole row), so that a record tells which report made it.
struct ShortScan
{
    QByteArray bytes;
    bool started = true;
    // (direction, port) and the version text, in report order.
    QList<QPair<QPair<QString, int>, QString>> reports;
};

ShortScan shortScan(QString text, int &version)
{
    ShortScan scan;
    scan.started = !text.startsWith(QLatin1Char('~'));
    if (scan.started)
        scan.bytes = "<Port/StartScanning>\r\n";
    else
        text.remove(0, 1);
    for (const QString &token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar kind = token.at(0);
        const int port = token.mid(1).toInt();
        const QString direction =
            kind == QLatin1Char('I') ? QStringLiteral("In") : QStringLiteral("Out");
        const QString card =
            kind == QLatin1Char('P') ? QStringLiteral("PJ-HDMI") : QStringLiteral("HDMI");
        const QString v = QStringLiteral("V%1").arg(++version);
        scan.bytes += QStringLiteral("<Port /%1/%2/%3/%4/%4>\r\n")
                          .arg(port)
                          .arg(direction, card, v)
                          .toLatin1();
        scan.reports.append({{direction, port}, v});
    }
    scan.bytes += "<Port/StopScanning>\r\n";
    return scan;
}

QString portsText(const QList<int> &ports)
{
    QStringList texts;
    for (int port : ports)
        texts.append(QString::number(port));
    return texts.isEmpty() ? QStringLiteral("-") : texts.join(QLatin1Char(' '));
}

QList<int> sorted(QList<int> ports)
{
    std::sort(ports.begin(), ports.end());
    return ports;
}

template <typename Record>
bool eachBoundOnce(const QList<Record *> &records)
{
    return QSet<Record *>(records.cbegin(), records.cend()).size() == records.size();
}

// The ports of the input tree's items and of the matrix cells, in their
// order (-1 for one without record).
QString viewPorts()
{
    QList<int> treePorts;
    for (QTreeWidgetItem *item : qAsConst(g_pTreeWidgetSignalMgr->items)) {
        const CDataInput *input = g_pTreeWidgetSignalMgr->getInput(item);
        treePorts.append(input ? input->port : -1);
    }
    QList<int> cellPorts;
    for (CItemMatrix *cell : qAsConst(g_pDataMatrixOutputMgr->items)) {
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutput(cell);
        cellPorts.append(output ? output->outputPort : -1);
    }
    return QStringLiteral("tree %1 | cells %2").arg(portsText(treePorts), portsText(cellPorts));
}

struct LiveRecords
{
    int inputs = CDataInput::liveCount();
    int outputs = CDataMatrixOutput::liveCount();
};

} // namespace

class TestReconnectScan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void connectsKeepOneScansRecords();
    void portsReportedTwice_data();
    void portsReportedTwice();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_project;
    std::unique_ptr<MainWindowFixture> m_fixture;
    QString m_oldDir;
};

void TestReconnectScan::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_project = m_dir->filePath(QStringLiteral("current.qxw"));
    {
        CDataBaseProject db(m_project);
        db.close();
    }
    g_strProjectFile = m_project;
    m_fixture = std::make_unique<MainWindowFixture>();
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_fixture->folder().path());   // the analysis thread logs here
    m_fixture->login(QStringLiteral("Administrators"));
}

void TestReconnectScan::cleanup()
{
    m_fixture->widget().dlgCommunicate()->disconnectDevice();
    g_pBaseHost->setTcpClient(nullptr);
    m_fixture.reset();
    g_strProjectFile.clear();
    QDir::setCurrent(m_oldDir);
    m_dir.reset();
}

void TestReconnectScan::connectsKeepOneScansRecords()
{
    ScanningDevice device(m_fixture->widget());

    QList<LiveRecords> afterConnect;
    for (int connect = 1; connect <= kConnects; ++connect) {
        QVERIFY(device.connectWithScan(portScan(connect)));
        QTRY_COMPARE_WITH_TIMEOUT(device.scansApplied(), connect, 20000);
        afterConnect.append(LiveRecords());
    }

    // The first scan's records are the views' own; each later one keeps
    // only its own records alive, until the next scan starts.
    for (int connect = 3; connect <= kConnects; ++connect) {
        QCOMPARE(afterConnect.at(connect - 1).inputs, afterConnect.at(1).inputs);
        QCOMPARE(afterConnect.at(connect - 1).outputs, afterConnect.at(1).outputs);
    }
    QCOMPARE(afterConnect.at(1).inputs - afterConnect.at(0).inputs, kPorts);
    QCOMPARE(afterConnect.at(1).outputs - afterConnect.at(0).outputs, kPorts);

    // The views show the device's ports with the last scan's card data.
    QCOMPARE(g_pTreeWidgetSignalMgr->items.size(), kPorts);
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), kPorts);
    for (int port = 1; port <= kPorts; ++port) {
        const CDataInput *input = g_pTreeWidgetSignalMgr->getInputByPort(port);
        QVERIFY(input);
        QCOMPARE(input->cardType, 5);
        QCOMPARE(input->mcuVersion, QStringLiteral("M%1").arg(kConnects));
        const CDataMatrixOutput *output = g_pDataMatrixOutputMgr->getOutputByPort(port);
        QVERIFY(output);
        QCOMPARE(output->fpgaVersion, QStringLiteral("F%1").arg(kConnects));
    }

    // So does the saved project.
    g_pProjectModified->inputsModified = true;
    g_pProjectModified->outputsModified = true;
    QVERIFY(m_fixture->widget().saveProject());
    QCOMPARE(sqlite3Text(m_project, QStringLiteral("SELECT COUNT(*), MIN(cii_Port), MAX(cii_Port), "
                                                   "group_concat(DISTINCT cii_MCUVersion) "
                                                   "FROM CInputItem;")),
             QStringLiteral("288|1|288|M%1").arg(kConnects));
    // Without the row that keeps the view's zoom.
    QCOMPARE(sqlite3Text(m_project, QStringLiteral("SELECT COUNT(*), MIN(com_PortOut), MAX(com_PortOut), "
                                                   "group_concat(DISTINCT com_FPGAVersion) "
                                                   "FROM COutMatrix WHERE com_PortIn IS NOT -1;")),
             QStringLiteral("288|1|288|F%1").arg(kConnects));
}

void TestReconnectScan::portsReportedTwice_data()
{
    // Rows the project holds before the first connect (none: the start-up's
    // placeholders), and the tree's and the matrix cells' ports they give.
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QStringList>("scans");
    // After each scan: the scan's lists, then the ports of the tree's items
    // and of the matrix cells, in their order.
    QTest::addColumn<QStringList>("states");

    QTest::newRow("input 2 and output 2 twice")
        << QString() << QString()
        << QStringList{"I1 I2 I2 I3 O1 O2 O2", "I1 I2 I3 I2 O2 O1 O2", "I1 I2 I2 I3 O1 O2 O2"}
        << QStringList{"in 1 2 3 | out 1 2 | splice - | tree 1 2 3 | cells 1 2",
                       "in 1 2 3 | out 2 1 | splice - | tree 1 2 3 | cells 1 2",
                       "in 1 2 3 | out 1 2 | splice - | tree 1 2 3 | cells 1 2"};
    QTest::newRow("output 2 as HDMI and as PJ-HDMI, in both orders")
        << QString() << QString() << QStringList{"I1 O1 O2 P2", "I1 O1 P2 O2", "I1 O1 O2 P2 O3"}
        << QStringList{"in 1 | out 1 | splice 2 | tree 1 | cells 1",
                       "in 1 | out 1 2 | splice - | tree 1 | cells 1 2",
                       "in 1 | out 1 3 | splice 2 | tree 1 | cells 1 3"};
    QTest::newRow("a scan without its start line, then a whole one")
        << QString() << QString() << QStringList{"I1 I2 O1 O2", "~I1 I2 O1 P2 I3", "I1 I2 O1 O2"}
        << QStringList{"in 1 2 | out 1 2 | splice - | tree 1 2 | cells 1 2",
                       "in 1 2 3 | out 1 | splice 2 | tree 1 2 3 | cells 1",
                       "in 1 2 | out 1 2 | splice - | tree 1 2 | cells 1 2"};
    QTest::newRow("inputs 1 2 3 2, then 1 2 3 4")
        << QString() << QString() << QStringList{"I1 I2 I3 I2 O1", "I1 I2 I3 I4 O1"}
        << QStringList{"in 1 2 3 | out 1 | splice - | tree 1 2 3 | cells 1",
                       "in 1 2 3 4 | out 1 | splice - | tree 1 2 3 4 | cells 1"};
    // As a project saved after such a scan by a program that listed input 2
    // and output 2 twice holds them: a scan of as many ports that names the
    // missing ones still rebuilds both views.
    QTest::newRow("project with input 2 and output 2 twice, then 1 2 3 4")
        << QStringLiteral("INSERT INTO CInputItem (cii_Port, cii_Name, cii_CardType) VALUES "
                          "(1, 'In1', 5), (2, 'In2', 5), (3, 'In3', 5), (2, 'In2', 5);"
                          "INSERT INTO COutMatrix (com_PortIn, com_PortOut, com_Name, com_CardType) VALUES "
                          "(0, 1, 'Out1', 5), (0, 2, 'Out2', 5), (0, 2, 'Out2', 5);")
        << QStringLiteral("tree 1 2 3 2 | cells 1 2 2")
        << QStringList{"I1 I2 I3 I4 O1 O2 O3"}
        << QStringList{"in 1 2 3 4 | out 1 2 3 | splice - | tree 1 2 3 4 | cells 1 2 3"};
}

void TestReconnectScan::portsReportedTwice()
{
    QFETCH(QString, project);
    QFETCH(QString, loaded);
    QFETCH(QStringList, scans);
    QFETCH(QStringList, states);

    if (!project.isEmpty()) {
        QVERIFY(sqlite3(m_project, project).ok);
        m_fixture->rebuild();
        m_fixture->login(QStringLiteral("Administrators"));
        QCOMPARE(viewPorts(), loaded);
    }

    ScanningDevice device(m_fixture->widget());
    auto *treeWidget =
        m_fixture->widget().findChild<CTreeWidgetSignal *>(QStringLiteral("signalTreeWidget"));
    QVERIFY(treeWidget);
    CUsablePortMgr *usable = g_pUsablePortMgr;
    CTreeWidgetSignalMgr *tree = g_pTreeWidgetSignalMgr;
    CDataMatrixOutputMgr *matrix = g_pDataMatrixOutputMgr;

    // The version text of each port's last report since the last start line.
    QMap<QPair<QString, int>, QString> lastReport;
    int version = 0;
    for (int i = 0; i < scans.size(); ++i) {
        const ShortScan scan = shortScan(scans.at(i), version);
        if (scan.started)
            lastReport.clear();
        for (const auto &report : scan.reports)
            lastReport.insert(report.first, report.second);

        QVERIFY(device.connectWithScan(scan.bytes));
        QTRY_COMPARE_WITH_TIMEOUT(device.scansApplied(), i + 1, 20000);

        const QString state = QStringLiteral("in %1 | out %2 | splice %3 | ")
                                  .arg(portsText(usable->inputPorts), portsText(usable->outputPorts),
                                       portsText(usable->spliceOutputPorts))
                              + viewPorts();
        QCOMPARE(state, states.at(i));
        // The views show the card data of each port's last report.
        for (QTreeWidgetItem *item : qAsConst(tree->items)) {
            const CDataInput *input = tree->getInput(item);
            QCOMPARE(input->mcuVersion, lastReport.value({QStringLiteral("In"), input->port}));
        }
        for (CItemMatrix *cell : qAsConst(matrix->items)) {
            const CDataMatrixOutput *output = matrix->getOutput(cell);
            QCOMPARE(output->mcuVersion, lastReport.value({QStringLiteral("Out"), output->outputPort}));
        }

        // The tree shows exactly the registry's items; no record is bound twice.
        QCOMPARE(treeWidget->topLevelItemCount(), tree->items.size());
        for (int row = 0; row < tree->items.size(); ++row)
            QCOMPARE(treeWidget->topLevelItem(row), tree->items.at(row));
        QVERIFY(eachBoundOnce(tree->inputByItem.values()));
        QVERIFY(eachBoundOnce(matrix->outputByItem.values()));

        // The scan holds one record per port, its last report's.
        for (auto it = lastReport.cbegin(); it != lastReport.cend(); ++it) {
            const int port = it.key().second;
            const bool input = it.key().first == QLatin1String("In");
            const QString registered = input ? usable->getInputPort(port)->mcuVersion
                                             : usable->getOutputPort(port)->mcuVersion;
            QCOMPARE(registered, it.value());
        }
        QCOMPARE(usable->inputs.keys(), sorted(usable->inputPorts));
        QCOMPARE(usable->outputs.keys(), sorted(usable->outputPorts + usable->spliceOutputPorts));
    }
    // The cleanup disconnects and ends the main window, which lets every
    // item and cell go with its record.
}

QTEST_MAIN(TestReconnectScan)
#include "tst_reconnectscan.moc"
