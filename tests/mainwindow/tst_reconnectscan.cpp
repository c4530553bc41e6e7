// Connect after connect to a device with 288 inputs and 288 outputs, each
// connect answered with a port scan, through the real connection dialog,
// reply-analysis thread and views: the first scan rebuilds the input tree
// and the matrix view, the later ones only refresh the card data they show.
// However many connects, no more port records stay alive than the views'
// and one scan's, and the views and the saved project show the device's
// ports.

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

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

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
    DevicePeer peer;
    CDlgCommunicate *dlg = m_fixture->widget().dlgCommunicate();
    dlg->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    int scansApplied = 0;
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_restartVideoPlay, this,
            [&scansApplied] { ++scansApplied; });

    QList<LiveRecords> afterConnect;
    for (int connect = 1; connect <= kConnects; ++connect) {
        peer.clearReceived();
        peer.addReply("/*Type;", portScan(connect));
        dlg->connectDevice();
        QVERIFY(peer.waitForText("/*Type;"));
        QTRY_COMPARE_WITH_TIMEOUT(scansApplied, connect, 20000);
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

QTEST_MAIN(TestReconnectScan)
#include "tst_reconnectscan.moc"
