// The main window's reply slots: the port-scan reloads, the resolution and
// audio reports, the device plan slots, the network and IP-card forwarders,
// the status labels and the pager, the screen-size and open-window reports
// (walls outside 1 to 5 dropped). The device's replies come from a device on
// this machine through the real reply-analysis thread where the road matters;
// project rows are read back with sqlite3.

#include "mainwindow/widget.h"

#include "devicepeer.h"
#include "helper_devicelink.h"
#include "helper_mainwindow.h"
#include "sqlite3tool.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "inputs/cdlgipcardsetting.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "maintenance/cdlgipsetting.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"
#include "plans/ctreewidgetjointplandev.h"
#include "plans/ctreewidgetmatrixplandev.h"
#include "preview/cvideopreviewwidget.h"
#include "splice/cdlgscreengroupsetting.h"
#include "splice/cdlgsplice.h"
#include "splice/cdlgsplicesetresolution.h"
#include "wall/carrangeview.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/cscenedirectconnect.h"
#include "wall/csceneopenwindow.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Each test slot gets a fresh main window from init and loses it in cleanup, so no window state
// carries over between slots; each slot whose name ends in _data supplies the rows for the slot of
// the same name without it.
class TestReplies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void portScanReloadsStartFromScratch();
    void resolutionReport_data();
    void resolutionReport();
    void audioState_data();
    void audioState();
    void repliesReachTheViewsThroughTheAnalysisThread();
    void devicePlanSlots_data();
    void devicePlanSlots();
    void matrixPlanSlotsRebuilt();
    void networkAndIpCardForwarders();
    void pager_data();
    void pager();
    void cardTypeLabelAndPreviewArea();
    void planPreviewAndUserLabels();
    void screenSizeReport_data();
    void screenSizeReport();
    void openWindowReportOfAnotherWallDropped();
    void gridReport_data();
    void gridReport();
    void gridReportWithUnwritableProjectKeepsItsRows();
    void wallDialogsHandOverGridsAndResolutions();

private:
    // Valid only between init and cleanup: cleanup resets m_fixture, after which this would
    // dereference an empty pointer.
    Widget &w() { return m_fixture->widget(); }
    // An input item of the tree with its record, as the port scan makes it.
    QTreeWidgetItem *addInput(int port, int cardType);
    // A project of walls 1 to 4 (2 x 3 screens of 1280 x 720) with the power
    // grids of walls 1 and 2, some screens on; extra runs after it.
    void makeProject(const QString &extra = QString());
    // The wall's power-grid rows "row|column|state", one per line.
    QString powerRows(int wall)
    {
        // Ordered by row, then column, so the text can be compared line by line with kWall1Power
        // and kWall2Power.
        return sql(QStringLiteral("SELECT SDC_ItemRow, SDC_ItemColumn, SDC_ItemState FROM "
                                  "CScreenDirectConnection WHERE SDC_ScreenWallNum = %1 "
                                  "ORDER BY SDC_ItemRow, SDC_ItemColumn").arg(wall));
    }
    // Reads g_strProjectFile when called, so it only sees a project once makeProject has pointed
    // that global at walls.QXW.
    QString sql(const QString &statement) { return sqlite3Text(g_strProjectFile, statement); }

    std::unique_ptr<MainWindowFixture> m_fixture;
    QString m_oldDir;
};

namespace {

// The longest wait for a reply's effect to reach the window: the reply
// crosses the loopback link and the analysis thread, which on a loaded
// machine takes seconds.
constexpr int kReplyWaitMs = 30000;

// A port scan's output records, as the device's scan registers them.
void registerScannedOutputs(const QList<int> &ports)
{
    // Each record gets only its port here; it is handed to the registry with setOutputPort.
    for (int port : ports) {
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        g_pUsablePortMgr->setOutputPort(port, output);
    }
    // The port list is replaced, not extended: a later call with {2} leaves 2 as the only listed
    // output, as a fresh scan would.
    g_pUsablePortMgr->outputPorts = ports;
}

} // namespace

void TestReplies::init()
{
    // A new window for every slot; the working folder and login below both depend on it existing
    // first.
    m_fixture = std::make_unique<MainWindowFixture>();
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_fixture->folder().path());   // the analysis thread logs here
    m_fixture->login(QStringLiteral("Administrators"));
    // These globals are process-wide and some slots set them; a slot that fails midway skips its
    // own restoring lines, so they are reset here again.
    g_pAppStatus->deviceAnswered = false;
    g_nLinkCardType = 0;
    g_bConnected = false;
    g_pUsablePortMgr->clear();
}

void TestReplies::cleanup()
{
    // Disconnects while the window still exists, then detaches both clients from the host, so the
    // next slot's link starts with neither.
    w().dlgCommunicate()->disconnectDevice();
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
    // The registries outlive the window.
    w().getSignalTree()->removeAllInputItems();
    // The scene pointer is checked because a slot may leave the main view without one.
    if (CSceneMatrix *scene = w().getMainView()->getScene())
        scene->removeAllOutputItems();
    g_pUsablePortMgr->clear();
    // Destroys the window before the project path is cleared, so nothing the window does while
    // ending sees an empty project path.
    m_fixture.reset();
    g_strProjectFile.clear();
    QDir::setCurrent(m_oldDir);
}

// Mirrors a scanned input: the port goes into the item's UserRole data, the record is bound with
// setInput, and the item is appended to items so getItemByPort and getInput find it.
QTreeWidgetItem *TestReplies::addInput(int port, int cardType)
{
    // The tree starts with placeholder inputs: a port's item is reused.
    if (QTreeWidgetItem *item = g_pTreeWidgetSignalMgr->getItemByPort(port)) {
        // Only the card type is overwritten on a reused item; its other fields, such as
        // resolution, keep what they had.
        g_pTreeWidgetSignalMgr->getInput(item)->cardType = cardType;
        return item;
    }
    CTreeWidgetSignal *tree = w().getSignalTree();
    auto *item = new QTreeWidgetItem(tree, QStringList(QStringLiteral("[%1]Input%1").arg(port)));
    item->setData(0, Qt::UserRole, port);
    auto *input = new CDataInput;
    input->port = port;
    input->cardType = cardType;
    g_pTreeWidgetSignalMgr->setInput(item, input);
    g_pTreeWidgetSignalMgr->items.append(item);
    return item;
}

void TestReplies::makeProject(const QString &extra)
{
    // The file lives in the fixture's project folder, which may not exist yet, hence the mkpath
    // before sqlite3 creates the file.
    g_strProjectFile = m_fixture->folder().projectFolder() + QStringLiteral("walls.QXW");
    QDir().mkpath(m_fixture->folder().projectFolder());
    // Walls 1 to 4 get a 2 x 3 row of 1280 x 720 screens; wall 5 has no row, which the grid
    // report's "wall 5 without a row" case needs. extra runs after the inserts, so it can add a
    // table or a view.
    const Sqlite3Result made = sqlite3(
        g_strProjectFile,
        QStringLiteral(
            "CREATE TABLE CScreenParameters (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
            "SP_ScreenWallNum INTEGER, SP_Row INTEGER, SP_Column INTEGER, SP_ResolutionWidth INTEGER, "
            "SP_ResolutionHeight INTEGER, SP_IsOpenWindowModel BOOL DEFAULT TRUE, "
            "SP_OpenWindowZoom INTEGER DEFAULT 20, SP_DirectConnectZoom INTEGER DEFAULT 140, "
            "SP_MarginPix INTEGER DEFAULT 0);"
            "INSERT INTO CScreenParameters (SP_ScreenWallNum, SP_Row, SP_Column, SP_ResolutionWidth, "
            "SP_ResolutionHeight) VALUES (1,2,3,1280,720),(2,2,3,1280,720),(3,2,3,1280,720),(4,2,3,1280,720);")
            + extra);
    QVERIFY2(made.ok, qPrintable(made.errors));
}

void TestReplies::portScanReloadsStartFromScratch()
{
    // The scene is checked because the later matrix checks read its cells through
    // g_pDataMatrixOutputMgr.
    CTreeWidgetSignal *tree = w().getSignalTree();
    CSceneMatrix *scene = w().getMainView()->getScene();
    QVERIFY(scene);

    // Each scan makes its records; the tree takes over those it shows.
    const auto scan = [](const QList<int> &ports) {
        for (int port : ports) {
            auto *input = new CDataInput;
            input->name = QStringLiteral("[%1]Input%1").arg(port);
            g_pUsablePortMgr->setInputPort(port, input);
        }
        g_pUsablePortMgr->inputPorts = ports;
    };
    // Five inputs and three outputs; the three signals are emitted in this order to rebuild the
    // tree, the preview pages and the matrix from the registry.
    scan({1, 2, 3, 4, 5});
    registerScannedOutputs({1, 2, 3});
    emit w().si_reloadTreeSignal();
    emit w().si_updateVideoPreview();
    emit w().si_updateMainView();
    QCOMPARE(tree->topLevelItemCount(), 5);
    // Five inputs give two preview pages; the single input of the second scan gives one.
    QCOMPARE(w().getVideoPreviewWidget()->pageCount(), 2);
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), 3);

    // A later scan that finds fewer ports leaves only those.
    scan({4});
    registerScannedOutputs({2});
    emit w().si_reloadTreeSignal();
    emit w().si_updateVideoPreview();
    emit w().si_updateMainView();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(g_pTreeWidgetSignalMgr->getInput(tree->topLevelItem(0))->port, 4);
    QCOMPARE(w().getVideoPreviewWidget()->pageCount(), 1);
    QCOMPARE(g_pDataMatrixOutputMgr->items.size(), 1);
    QVERIFY(g_pDataMatrixOutputMgr->getItemByPort(2));
    // Port 1 had a cell after the first scan; its absence shows the matrix was rebuilt, not
    // extended.
    QVERIFY(!g_pDataMatrixOutputMgr->getItemByPort(1));
    // Also done in cleanup, but clearing here keeps the registry empty for the rest of this slot
    // even if cleanup order changes.
    g_pUsablePortMgr->clear();
}

void TestReplies::resolutionReport_data()
{
    // direction 1 is an input report and 2 an output report; any other value must leave both
    // records alone.
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hideNoVideo");
    QTest::addColumn<bool>("hiddenBefore");
    QTest::addColumn<QString>("userInputs");
    QTest::addColumn<QString>("inputResolution");
    QTest::addColumn<QString>("outputResolution");
    QTest::addColumn<bool>("hiddenAfter");

    // "before" is a marker: a record that still holds it after the report was not touched.
    const QString before = QStringLiteral("before");
    // Port 0 and a port without a tree item (9) must leave both records and the hidden state as
    // they were.
    QTest::newRow("port 0 changes nothing") << 0 << 1 << "1920x1080" << true << false << "5" << before << before << false;
    QTest::newRow("port without item changes nothing") << 9 << 1 << "noinput" << true << false << "5" << before << before << false;
    // With no signal, the item is hidden only when hideNoVideo is set.
    QTest::newRow("noinput, hide flag clear: shown") << 5 << 1 << "noinput" << false << false << "5" << "noinput" << before << false;
    QTest::newRow("noinput, hide flag set: hidden") << 5 << 1 << "noinput" << true << false << "5" << "noinput" << before << true;
    // When the signal comes back, a hidden item reappears only if port 5 is in the user's input
    // limit: "3,5" shows it, "3" keeps it hidden.
    QTest::newRow("signal back, user's input: shown") << 5 << 1 << "1920x1080" << true << true << "3,5" << "1920x1080" << before << false;
    QTest::newRow("signal back, not the user's: hidden") << 5 << 1 << "1920x1080" << true << true << "3" << "1920x1080" << before << true;
    // An output report writes the matrix record of port 5 and leaves the input's resolution at
    // "before".
    QTest::newRow("output") << 5 << 2 << "1280x720" << false << false << "5" << before << "1280x720" << false;
    QTest::newRow("other direction changes nothing") << 5 << 3 << "1280x720" << false << false << "5" << before << before << false;
}

void TestReplies::resolutionReport()
{
    QFETCH(int, port);
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(bool, hideNoVideo);
    QFETCH(bool, hiddenBefore);
    QFETCH(QString, userInputs);
    // The output cell of port 5 comes from the registry through si_updateMainView, so the output
    // rows have a record to write.
    registerScannedOutputs({5});
    emit w().si_updateMainView();
    g_pDataMatrixOutputMgr->getOutputByPort(5)->resolution = QStringLiteral("before");
    QTreeWidgetItem *item = addInput(5, 5);
    // The limit is the user's list of allowed input ports, given as texts split at the comma.
    w().getSignalTree()->setInputLimit(userInputs.split(QLatin1Char(',')));
    item->setHidden(hiddenBefore);
    g_pTreeWidgetSignalMgr->getInput(item)->resolution = QStringLiteral("before");
    // Set only for the emit and cleared right after it, before any check that could end the slot
    // early and leave it set.
    g_pAppStatus->hideNoVideoInputs = hideNoVideo;

    // The checks follow the emit without waiting, so this row relies on the slot running during
    // the emit.
    emit w().si_updateInAndOutResolution(port, direction, 21, text);
    g_pAppStatus->hideNoVideoInputs = false;

    QTEST(g_pTreeWidgetSignalMgr->getInput(item)->resolution, "inputResolution");
    QTEST(g_pDataMatrixOutputMgr->getOutputByPort(5)->resolution, "outputResolution");
    QTEST(item->isHidden(), "hiddenAfter");
}

void TestReplies::audioState_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("stored");
    // States 0, 1 and 2 are stored; 3 and -1 leave the marker 7 set up in audioState.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3 not stored") << 3 << 7;
    QTest::newRow("-1 not stored") << -1 << 7;
}

void TestReplies::audioState()
{
    QFETCH(int, status);
    registerScannedOutputs({6});
    emit w().si_updateMainView();
    // The registry's record of the port is no longer the cell's own.
    auto *usable = new CDataMatrixOutput;
    usable->audioState = 7;
    g_pUsablePortMgr->setOutputPort(6, usable);
    g_pDataMatrixOutputMgr->getOutputByPort(6)->audioState = 7;
    CSceneMatrix *scene = w().getMainView()->getScene();
    // The window is shown and exposed so the scene really paints; the short wait lets the first
    // paints pass before the spy starts.
    w().show();
    w().showMatrixView();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
    QTest::qWait(50);
    // QGraphicsScene::changed carries the list of changed scene rectangles; the loop below looks
    // for one that meets port 6's cell.
    QSignalSpy repainted(scene, &QGraphicsScene::changed);

    emit w().si_updateAudioStatus(6, status);

    QTEST(usable->audioState, "stored");
    QTEST(g_pDataMatrixOutputMgr->getOutputByPort(6)->audioState, "stored");
    // The cell is repainted whatever the state.
    QTRY_VERIFY_WITH_TIMEOUT(!repainted.isEmpty(), kReplyWaitMs);
    const QRectF cell = g_pDataMatrixOutputMgr->getItemByPort(6)->sceneBoundingRect();
    bool cellRepainted = false;
    for (const QList<QVariant> &call : repainted) {
        for (const QRectF &r : call.at(0).value<QList<QRectF>>())
            cellRepainted = cellRepainted || r.intersects(cell);
    }
    QVERIFY(cellRepainted);
    g_pUsablePortMgr->clear();
}

// The device's resolution and audio replies travel through the reply-analysis
// thread to the tree and the matrix records.
void TestReplies::repliesReachTheViewsThroughTheAnalysisThread()
{
    DevicePeer peer;
    // Unlike the slots above, these replies cross the loopback link and the real analysis thread.
    QVERIFY(connectToAnsweringDevice(*m_fixture, peer));
    registerScannedOutputs({6});
    emit w().si_updateMainView();
    QTreeWidgetItem *item = addInput(5, 5);
    w().getSignalTree()->setInputLimit({QStringLiteral("5")});
    // Port 5 is the only allowed input and hideNoVideo is set, so "noinput" must hide the item.
    g_pAppStatus->hideNoVideoInputs = true;

    // Three replies in one send; the slot waits only for the last one and checks the other two at
    // once, relying on the replies being applied in order.
    peer.send("<Resolution/5/In/noinput>\r\n<Audio/6/2>\r\n<Resolution/6/Out/1280x720x60Hz>\r\n");

    QTRY_COMPARE_WITH_TIMEOUT(g_pDataMatrixOutputMgr->getOutputByPort(6)->resolution, QStringLiteral("1280x720x60Hz"), kReplyWaitMs);
    QCOMPARE(g_pTreeWidgetSignalMgr->getInput(item)->resolution, QStringLiteral("noinput"));
    QVERIFY(item->isHidden());
    QCOMPARE(g_pDataMatrixOutputMgr->getOutputByPort(6)->audioState, 2);

    peer.send("<Resolution/5/In/1920x1080x60Hz>\r\n");
    // A real resolution on an allowed port makes the item visible again.
    QTRY_VERIFY_WITH_TIMEOUT(!item->isHidden(), kReplyWaitMs);
    g_pAppStatus->hideNoVideoInputs = false;
}

void TestReplies::devicePlanSlots_data()
{
    QTest::addColumn<int>("wall");
    QTest::addColumn<QStringList>("report");
    // Slot 0 starts saved; the report names slot numbers that become saved as well.
    QTest::addColumn<QString>("saved");   // saved flags of the five slots of wall 2
    // Slots 1 and 3 join slot 0: "11010". Slot 0, not named, stays saved, so a report only adds
    // saved slots.
    QTest::newRow("wall 2, unnamed slots kept") << 2 << QStringList{"1", "3"} << "11010";
    // The empty entry is skipped and slot 2 is marked: "10100".
    QTest::newRow("empty entry ignored") << 2 << QStringList{"", "2"} << "10100";
    // Walls 0 and 6 are out of range, and wall 3 or an empty list mark nothing on wall 2's tree,
    // so "10000" stays.
    QTest::newRow("wall 0") << 0 << QStringList{"1"} << "10000";
    QTest::newRow("wall 6") << 6 << QStringList{"1"} << "10000";
    QTest::newRow("empty list") << 2 << QStringList{} << "10000";
    QTest::newRow("another wall") << 3 << QStringList{"1"} << "10000";
}

void TestReplies::devicePlanSlots()
{
    QFETCH(int, wall);
    QFETCH(QStringList, report);
    CTreeWidgetJointPlanDev *tree = w().getJointPlanDevTree(2);
    QVERIFY(tree);
    // The tree's own items are replaced by five plain slots whose saved role is all that is read
    // back.
    tree->clear();
    for (int row = 0; row < 5; ++row) {
        auto *slot = new QTreeWidgetItem(tree, QStringList(QString::number(row)));
        slot->setData(0, CTreeWidgetJointPlanDev::kSavedRole, row == 0);
    }

    emit w().si_updatePlanJointDevSaveStatus(wall, report);

    QString saved;
    for (int row = 0; row < 5; ++row)
        saved += tree->topLevelItem(row)->data(0, CTreeWidgetJointPlanDev::kSavedRole).toBool() ? '1' : '0';
    QTEST(saved, "saved");
}

void TestReplies::matrixPlanSlotsRebuilt()
{
    CTreeWidgetMatrixPlanDev *tree = w().getMatrixPlanDevTree();
    // A leftover item that the rebuild must drop: the count below is five, not six.
    new QTreeWidgetItem(tree, QStringList(QStringLiteral("stale")));
    emit w().si_updateMatrixPlanDev();
    QCOMPARE(tree->topLevelItemCount(), 5);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Matrix plan0"));
    QCOMPARE(tree->topLevelItem(4)->text(0), QStringLiteral("Matrix plan4"));
    // The rebuilt slots start unsaved; slot 4 stands for them.
    QVERIFY(!tree->topLevelItem(4)->data(0, CTreeWidgetMatrixPlanDev::kSavedRole).toBool());
}

void TestReplies::networkAndIpCardForwarders()
{
    CDlgIPSetting *net = w().getIPSettingDialog();
    // The bool picks one of two sets of fields; the port goes only to the true set, and that set's
    // port also becomes knownPreviewPort.
    emit w().si_updateDlgIPSettingPort(true, QStringLiteral("6868"));
    emit w().si_updateDlgIPSettingNetIP(false, QStringLiteral("192.168.1.80"));
    emit w().si_updateDlgIPSettingNetSubnet(false, QStringLiteral("255.255.255.0"));
    emit w().si_updateDlgIPSettingNetGateway(true, QStringLiteral("192.168.1.1"));
    emit w().si_updateDlgIPSettingNetHardwareMac(false, QStringLiteral("ca:34:3d:85:8e:2b"));
    QCOMPARE(net->fieldText(true, CDlgIPSetting::Port), QStringLiteral("6868"));
    QCOMPARE(net->knownPreviewPort(), 6868);
    // The false set's port was never sent, so it stays empty.
    QCOMPARE(net->fieldText(false, CDlgIPSetting::Port), QString());
    QCOMPARE(net->fieldText(false, CDlgIPSetting::IP), QStringLiteral("192.168.1.80"));
    QCOMPARE(net->fieldText(false, CDlgIPSetting::Subnet), QStringLiteral("255.255.255.0"));
    QCOMPARE(net->fieldText(true, CDlgIPSetting::Gateway), QStringLiteral("192.168.1.1"));
    QCOMPARE(net->fieldText(false, CDlgIPSetting::Hardware), QStringLiteral("ca:34:3d:85:8e:2b"));

    CDlgIpCardSetting *card = w().getIpCardSettingDialog();
    emit w().si_updateDlgIpCardSettingLocalIp(QStringLiteral("10.0.0.2"));
    emit w().si_updateDlgIpCardSettingLocalSubnet(QStringLiteral("255.0.0.0"));
    emit w().si_updateDlgIpCardSettingLocalGateway(QStringLiteral("10.0.0.1"));
    emit w().si_updateDlgIpCardSettingLocalHardwareMac(QStringLiteral("00:11:22:33:44:55"));
    emit w().si_updateDlgIpCardSettingLongDistanceNetIP(QStringLiteral("10.0.0.9"));
    emit w().si_updateDlgIpCardSettingLongDistanceNetSubnet(QStringLiteral("255.255.0.0"));
    emit w().si_updateDlgIpCardSettingLongDistanceNetGateway(QStringLiteral("10.0.0.254"));
    emit w().si_updateDlgIpCardSettingLongDistanceNetGroupIP(QStringLiteral("239.0.0.5"));
    emit w().si_updateDlgIpCardSettingLongDistanceNetGroupPort(QStringLiteral("7000"));
    // An empty group port is ignored, so 7000 stays.
    emit w().si_updateDlgIpCardSettingLongDistanceNetGroupPort(QString());   // ignored
    emit w().si_updateDlgIpCardSettingLongDistanceAutoSearch();
    emit w().si_updateDlgIpCardSettingLongDistanceProtocol(1);
    // Protocol 2 is ignored, so the earlier 1 stays.
    emit w().si_updateDlgIpCardSettingLongDistanceProtocol(2);               // ignored
    // The expected texts follow the dialog's field order; the loop requires FieldCount to be nine.
    const QStringList expected = {"10.0.0.2", "255.0.0.0", "10.0.0.1", "00:11:22:33:44:55", "10.0.0.9",
                                  "255.255.0.0", "10.0.0.254", "239.0.0.5", "7000"};
    for (int field = 0; field < CDlgIpCardSetting::FieldCount; ++field)
        QCOMPARE(card->fieldText(CDlgIpCardSetting::Field(field)), expected.at(field));
    QVERIFY(card->longDistanceAutoSearch());
    QCOMPARE(card->longDistanceProtocol(), 1);
}

void TestReplies::pager_data()
{
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    // The caption is page + 1 when the page lies in 0 to 2 of the three pages, else a blank: next
    // 3 gives " ", last -1 gives " ", last 1 gives "2".
    QTest::newRow("next 2 of three pages") << true << 2 << "3";
    QTest::newRow("next 3 of three pages") << true << 3 << " ";
    QTest::newRow("next 0") << true << 0 << "1";
    QTest::newRow("last -1") << false << -1 << " ";
    QTest::newRow("last 0") << false << 0 << "1";
    QTest::newRow("last 1") << false << 1 << "2";
}

void TestReplies::pager()
{
    QFETCH(bool, next);
    QFETCH(int, page);
    // Nine inputs give the three preview pages the rows assume.
    g_pUsablePortMgr->inputPorts = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    emit w().si_updateVideoPreview();
    QCOMPARE(w().getVideoPreviewWidget()->pageCount(), 3);

    if (next)
        w().setNextPageButtonText(page);
    else
        w().setLastPageButtonText(page);
    auto *button = w().findChild<QPushButton *>(next ? QStringLiteral("nextButton") : QStringLiteral("lastButton"));
    QTEST(button->text(), "caption");

    // The two enable setters act on separate buttons, shown by setting them to opposite states.
    w().setNextPageButtonEnabled(false);
    w().setLastPageButtonEnabled(true);
    QVERIFY(!w().findChild<QPushButton *>(QStringLiteral("nextButton"))->isEnabled());
    QVERIFY(w().findChild<QPushButton *>(QStringLiteral("lastButton"))->isEnabled());
}

void TestReplies::cardTypeLabelAndPreviewArea()
{
    auto *label = w().findChild<QLabel *>(QStringLiteral("labLinkCardType"));
    QGroupBox *preview = w().getVideoPreviewGroupBox();
    // Connected with card type 2: updateLinkCardType(-1) must leave the label's marker text as it
    // was.
    g_bConnected = true;
    label->setText(QStringLiteral("before"));
    g_nLinkCardType = 2;
    w().updateLinkCardType(-1);
    QCOMPARE(label->text(), QStringLiteral("before"));
    QVERIFY(preview->isHidden());

    // Card 0 shows the preview area and enables the preview card in the network dialog.
    w().updateLinkCardType(0);
    QVERIFY(!preview->isHidden());
    QVERIFY(w().getIPSettingDialog()->isPreviewCardEnabled());

    // The control card hides the preview area even after it was shown.
    g_nLinkCardType = 1;
    emit w().si_updateLinkCardType(1);
    QVERIFY(preview->isHidden());
    QVERIFY(!w().getIPSettingDialog()->isPreviewCardEnabled());
    // Compared through translate, so the check holds under whichever translation is loaded.
    QCOMPARE(label->text(), QCoreApplication::translate("Widget", "  current connected card type:")
                                + QCoreApplication::translate("Widget", "control card   "));
    // Restored here because init does the same only for the next slot.
    g_bConnected = false;
    g_nLinkCardType = 0;
}

void TestReplies::planPreviewAndUserLabels()
{
    auto *preview = w().findChild<QLabel *>(QStringLiteral("lblPlanPreviewState"));
    g_pAppStatus->planPreviewMode = true;
    w().updatePlanPreviewLabel();
    QCOMPARE(preview->text(), QCoreApplication::translate("Widget", "  preview plan open"));
    g_pAppStatus->planPreviewMode = false;
    w().updatePlanPreviewLabel();
    QCOMPARE(preview->text(), QCoreApplication::translate("Widget", "  preview plan close"));

    emit w().si_setLblCurrentUser(QStringLiteral("admin"));
    QCOMPARE(w().findChild<QLabel *>(QStringLiteral("lblCurrentUser"))->text(),
             QCoreApplication::translate("Widget", "  Current User:") + QStringLiteral("admin"));
}

void TestReplies::screenSizeReport_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("wall");
    QTest::addColumn<bool>("applied");
    // A wall outside 1 to 5 is dropped; the row then checks that wall 1 is unchanged.
    QTest::newRow("wall 2") << QByteArray("<SIZE2,1920,1080>") << 2 << true;
    QTest::newRow("wall 7 dropped") << QByteArray("<SIZE7,1920,1080>") << 1 << false;
}

// The screen size changes the scene's size and the project, not the cells.
void TestReplies::screenSizeReport()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, wall);
    QFETCH(bool, applied);
    DevicePeer peer;
    QVERIFY(connectToAnsweringDevice(*m_fixture, peer));
    makeProject();
    CSceneOpenWindow *scene = w().getJointView()->getOpenWindowScene(wall);
    // Clears cells left on this wall, so the count taken below counts only those made here.
    COpenWindowChildMgr::getInstance()->removeWall(wall);
    scene->m_nRow = 2;
    scene->m_nColumn = 3;
    // The wall starts as 2 x 3 screens of 1280 x 720, as its project row says.
    scene->setScreenResolution(1280, 720);
    scene->createScreenCells();
    const QRectF before = scene->sceneRect();
    const int cells = COpenWindowChildMgr::getInstance()->childCount(wall);
    QSignalSpy reported(&w(), &Widget::si_updateChildScreenSize);

    peer.send(reply + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, kReplyWaitMs);
    // The spy fires at the signal; pumping lets the rest of the slot's work finish before the
    // checks.
    DevicePeer::pump(50);

    if (applied) {
        // Each screen takes a quarter of its resolution: 1920 / 4 = 480 wide times 3 columns, 1080
        // / 4 = 270 high times 2 rows, 1440 x 540.
        QCOMPARE(scene->sceneRect().size(), QSizeF(3 * 480, 2 * 270));
        QCOMPARE(w().getSpliceResolutionDialog()->resolution(wall - 1), QStringLiteral("1920*1080"));
    } else {
        QCOMPARE(scene->sceneRect(), before);
        QCOMPARE(w().getSpliceResolutionDialog()->resolution(wall - 1), QStringLiteral("1280*720"));
    }
    // The size reaches the scene and the project but adds or removes no cells.
    QCOMPARE(COpenWindowChildMgr::getInstance()->childCount(wall), cells);
    // Only wall 2's row may change; the count below shows that no row was added.
    QCOMPARE(sql("SELECT SP_ScreenWallNum, SP_ResolutionWidth, SP_ResolutionHeight FROM CScreenParameters "
                 "WHERE SP_ResolutionWidth <> 1280 ORDER BY SP_ScreenWallNum"),
             applied ? QStringLiteral("2|1920|1080") : QString());
    QCOMPARE(sql("SELECT COUNT(*) FROM CScreenParameters"), QStringLiteral("4"));
    // Clears this wall's cells again, as at the start.
    COpenWindowChildMgr::getInstance()->removeWall(wall);
}

void TestReplies::openWindowReportOfAnotherWallDropped()
{
    CSceneOpenWindow *wall1 = w().getJointView()->getOpenWindowScene(1);
    const int items = wall1->items().size();
    // Wall 7 lies outside 1 to 5, and an empty list is dropped as well; wall 1's scene must keep
    // its item count.
    emit w().si_updateSliceStatus({"7", "1", "3", "1", "0", "0", "1280", "720"});
    emit w().si_updateSliceStatus({});
    QCOMPARE(wall1->items().size(), items);
}

namespace {
// Power grids of walls 1 and 2, each 2 x 3 with some screens on; no other wall has rows.
const QString kPowerGrids = QStringLiteral(
    "CREATE TABLE CScreenDirectConnection (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "SDC_ScreenWallNum INTEGER, SDC_ItemRow INTEGER, SDC_ItemColumn INTEGER, SDC_ItemState BOOL DEFAULT FALSE);"
    "INSERT INTO CScreenDirectConnection (SDC_ScreenWallNum, SDC_ItemRow, SDC_ItemColumn, SDC_ItemState) VALUES "
    "(1,0,0,1),(1,0,1,0),(1,0,2,0),(1,1,0,0),(1,1,1,0),(1,1,2,1),"
    "(2,0,0,0),(2,0,1,1),(2,0,2,0),(2,1,0,1),(2,1,1,0),(2,1,2,0);");
// The same rows as powerRows prints them, "row|column|state" per line.
const QString kWall1Power = QStringLiteral("0|0|1\n0|1|0\n0|2|0\n1|0|0\n1|1|0\n1|2|1");
const QString kWall2Power = QStringLiteral("0|0|0\n0|1|1\n0|2|0\n1|0|1\n1|1|0\n1|2|0");
} // namespace

void TestReplies::gridReport_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("wall");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // SP_Row|SP_Column|width|height|open-window zoom|direct zoom|margin, as sql joins them.
    QTest::addColumn<QString>("wallRow");     // SP_Row|SP_Column|width|height|zooms|margin
    QTest::addColumn<int>("wall2PowerRows");
    QTest::addColumn<bool>("applied");

    // Wall 5 had no row: one is inserted with zooms 145 and 145, not the column defaults 20 and
    // 140, then given the 2 x 4 grid.
    QTest::newRow("wall 5 without a row: default row, then the grid")
        << QByteArray("<VIR5,2,4>") << 5 << 2 << 4 << "2|4|1280|720|145|145|0" << 6 << true;
    // A 3 x 3 grid replaces wall 2's six power rows with nine, one per screen.
    QTest::newRow("wall 2: its power grid rebuilt")
        << QByteArray("<VIR2,3,3>") << 2 << 3 << 3 << "3|3|1280|720|20|140|0" << 9 << true;
    // The same 2 x 3 grid keeps wall 2's six power rows and their states.
    QTest::newRow("wall 2, the current grid: power rows kept")
        << QByteArray("<VIR2,2,3>") << 2 << 2 << 3 << "2|3|1280|720|20|140|0" << 6 << true;
    // Wall 7 is dropped: no project row exists, and wall 2 keeps its 2 x 3.
    QTest::newRow("wall 7 dropped")
        << QByteArray("<VIR7,3,3>") << 7 << 2 << 3 << QString() << 6 << false;
}

// The device's grid of a wall reaches the scene, the dialogs and the project
// (one transaction); nothing goes back to the device.
void TestReplies::gridReport()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, wall);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, wall2PowerRows);
    QFETCH(bool, applied);
    DevicePeer peer;
    QVERIFY(connectToAnsweringDevice(*m_fixture, peer));
    makeProject(kPowerGrids);
    CArrangeView *view = w().getJointView();
    // All five walls start at 2 x 3, so a dropped report can be checked against wall 2's 2 x 3.
    const int initial[Widget::kWallCount] = {2, 2, 2, 2, 2};
    const int initialColumns[Widget::kWallCount] = {3, 3, 3, 3, 3};
    view->initWalls(initial, initialColumns);
    // Direct-connect scene numbers are wall + 5 (see below), so scene 6 is wall 1's with six
    // cells.
    const int wall1Cells = view->getDirectConnectScene(6)->items().size();
    QCOMPARE(wall1Cells, 6);
    QSignalSpy reported(&w(), &Widget::si_updateRowAndColumn);
    // Only what the device receives after this point counts in the check that the report sends
    // nothing back.
    peer.clearReceived();

    peer.send(reply + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, kReplyWaitMs);
    // The extra pump gives the scene, dialogs and project writes time to finish after the signal.
    DevicePeer::pump(200);

    QVERIFY2(peer.received().isEmpty(), peer.received().constData());
    // For a dropped report, wall 2 stands in as the wall that must keep its 2 x 3 grid.
    const int shown = applied ? wall : 2;
    QCOMPARE(view->getOpenWindowScene(shown)->m_nRow, rows);
    QCOMPARE(view->getOpenWindowScene(shown)->m_nColumn, columns);
    QCOMPARE(COpenWindowChildMgr::getInstance()->childCount(shown), rows * columns);
    if (applied) {
        QCOMPARE(w().getSpliceDialog()->rows[size_t(wall - 1)], rows);
        QCOMPARE(w().getSpliceDialog()->columns[size_t(wall - 1)], columns);
        QCOMPARE(w().getScreenGroupDialog()->rows(wall - 1), rows);
        // The power scene of the wall gets one cell per screen, rows * columns.
        QCOMPARE(view->getDirectConnectScene(wall + 5)->items().size(), rows * columns);
    }
    QTEST(sql(QStringLiteral("SELECT SP_Row, SP_Column, SP_ResolutionWidth, SP_ResolutionHeight, "
                             "SP_OpenWindowZoom, SP_DirectConnectZoom, SP_MarginPix FROM CScreenParameters "
                             "WHERE SP_ScreenWallNum = %1").arg(wall)),
          "wallRow");
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM CScreenDirectConnection WHERE SDC_ScreenWallNum = 2")),
             QString::number(wall2PowerRows));
    // Only when six rows remain are their states compared one by one.
    if (wall2PowerRows == 6)
        QCOMPARE(powerRows(2), kWall2Power);
    // Wall 1's grid is another wall's: untouched.
    QCOMPARE(powerRows(1), kWall1Power);
    QCOMPARE(view->getDirectConnectScene(6)->items().size(), wall1Cells);
}

// A project whose power grid cannot be written keeps its wall rows: the
// grid's transaction is undone whole.
void TestReplies::gridReportWithUnwritableProjectKeepsItsRows()
{
    DevicePeer peer;
    QVERIFY(connectToAnsweringDevice(*m_fixture, peer));
    // A view under the table's name makes every write to the power grid fail.
    makeProject(QStringLiteral("CREATE VIEW CScreenDirectConnection AS SELECT 1 AS ID, 2 AS SDC_ScreenWallNum, "
                               "0 AS SDC_ItemRow, 0 AS SDC_ItemColumn, 0 AS SDC_ItemState;"));
    QSignalSpy reported(&w(), &Widget::si_updateRowAndColumn);

    // 5 x 5 differs from 2 x 3, so the old power rows would have to be deleted, which fails on the
    // view.
    peer.send("<VIR2,5,5>\r\n");   // a new grid: its power cells must go
    QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, kReplyWaitMs);
    DevicePeer::pump(200);

    // The wall row still says 2 x 3: its update was undone along with the failed power writes.
    QCOMPARE(sql(QStringLiteral("SELECT SP_Row, SP_Column FROM CScreenParameters WHERE SP_ScreenWallNum = 2")),
             QStringLiteral("2|3"));
    QCOMPARE(w().getJointView()->getOpenWindowScene(2)->m_nRow, 5);   // the view follows the device
}

// Only the flagged walls take the dialogs' values.
void TestReplies::wallDialogsHandOverGridsAndResolutions()
{
    makeProject();
    CArrangeView *view = w().getJointView();
    const int rows[Widget::kWallCount] = {5, 5, 4, 5, 5};
    const int columns[Widget::kWallCount] = {6, 6, 2, 6, 6};
    const int wall1Rows = view->getOpenWindowScene(1)->m_nRow;
    const int wall2Rows = view->getOpenWindowScene(2)->m_nRow;
    // Only wall 3's flag is set, so only its 4 x 2 is applied.
    w().applyWallGrids(rows, columns, {false, false, true, false, false});
    QCOMPARE(view->getOpenWindowScene(3)->m_nRow, 4);
    QCOMPARE(view->getOpenWindowScene(3)->m_nColumn, 2);
    QCOMPARE(view->getOpenWindowScene(1)->m_nRow, wall1Rows);   // the other walls keep theirs
    QCOMPARE(view->getOpenWindowScene(2)->m_nRow, wall2Rows);

    const QSizeF wall2 = view->getOpenWindowScene(2)->sceneRect().size();
    w().applyWallResolutions({"1280*720", "1280*720", "1920*1080", "1920*1080", "1280*720"},
                             {false, false, true, false, false});
    // Wall 3 at 1920 x 1080 with 2 columns and 4 rows: 2 * 480 by 4 * 270, 960 x 1080.
    QCOMPARE(view->getOpenWindowScene(3)->sceneRect().size(), QSizeF(2 * 480, 4 * 270));
    QCOMPARE(view->getOpenWindowScene(2)->sceneRect().size(), wall2);
    // Wall 4 was offered 1920*1080 without its flag and keeps its 1280-pixel screen width.
    QCOMPARE(view->getOpenWindowScene(4)->m_dScreenWidth, 1280.0);
}

// A full application, since the slots show the window and its views.
QTEST_MAIN(TestReplies)
#include "tst_replies.moc"
