// The port property dialogs: what they show for an input or an output card,
// what the operator's choices and Yes send (bytes at a loopback peer), which
// project flags they set, and that nothing reaches the device below user
// level 2.

#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "devicepeer.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "matrix/cdlginpropery.h"
#include "matrix/cdlgmultioutputproperty.h"
#include "matrix/cdlgoutputproperty.h"
#include "matrix/cscenematrix.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

// Each test connects a CTcpClient to a loopback DevicePeer and installs it on g_pBaseHost, so
// whatever a dialog sends to the device arrives at the peer. The user level the dialogs see is
// m_level.
class TestProperty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void inputOpensWithRecord_data();
    void inputOpensWithRecord();
    void inputConfirm_data();
    void inputConfirm();
    void inputCardTypeChoice_data();
    void inputCardTypeChoice();
    void inputSwitchTypeSendsDeviceWord();
    void inputPortChange();

    void outputLists_data();
    void outputLists();
    void outputCardTypeChoice_data();
    void outputCardTypeChoice();
    void outputConfirm_data();
    void outputConfirm();
    void outputPortChangeKeepsResolutions();

    void multiOutputConfirm_data();
    void multiOutputConfirm();

private:
    CDataInput *addInput(int port, int cardType, const QString &name, const QString &resolution,
                         const QString &fpga = QStringLiteral("Ver1.0"));
    void scanOutputs(int count);
    // Reads records from the shared output manager that scanOutputs filled.
    CDataMatrixOutput *output(int port) { return g_pDataMatrixOutputMgr->getOutputByPort(port); }
    // The bytes the peer got after a short wait.
    QByteArray sent(int waitMs = 150);
    // Finds a dialog widget by its object name.
    template <typename T>
    static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
    std::unique_ptr<CSceneMatrix> m_scene;
    QList<QTreeWidgetItem *> m_inputItems;
    // Read by the dialogs through the source set in initTestCase; data rows set it to 0, 2 or 3.
    int m_level = 2;
};

void TestProperty::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
    // The lambda captures this and reads m_level at each call, so a test changes the level just by
    // assigning it. The test object lives for the whole run.
    CBaseDlgProperty::setUserLevelSource([this] { return m_level; });
}

void TestProperty::init()
{
    // Reset in each test so a row that changed the level does not carry over.
    m_level = 2;
    g_pProjectModified->clear();
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    // Both ends must be connected before the client is installed and any dialog sends.
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
    m_scene = std::make_unique<CSceneMatrix>();
}

void TestProperty::cleanup()
{
    // The host drops the client before the client is destroyed, and the peer goes after the
    // client.
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    // Cells are removed before their scene is destroyed.
    m_scene->removeAllOutputItems();
    m_scene.reset();
    g_pUsablePortMgr->clear();   // frees the scanned records
    // Each item is taken out of the tree manager's lists before it is deleted, so the manager
    // keeps no pointer to it.
    for (QTreeWidgetItem *item : qAsConst(m_inputItems)) {
        g_pTreeWidgetSignalMgr->removeItem(item);
        g_pTreeWidgetSignalMgr->removeInput(item);
        delete item;
    }
    m_inputItems.clear();
}

// Builds an input record with the fixed MCU version Ver2.1 and temperature 41.5, which
// inputOpensWithRecord expects as "Ver2.1" and "41.5 ℃". The dialog finds the input by its port
// through g_pTreeWidgetSignalMgr. An fpga text of "Manual" opens the dialog in manual switching.
CDataInput *TestProperty::addInput(int port, int cardType, const QString &name,
                                   const QString &resolution, const QString &fpga)
{
    auto *item = new QTreeWidgetItem;
    auto *input = new CDataInput;
    input->port = port;
    input->cardType = cardType;
    input->name = name;
    input->resolution = resolution;
    input->fpgaVersion = fpga;
    input->mcuVersion = QStringLiteral("Ver2.1");
    input->temperature = 41.5f;
    g_pTreeWidgetSignalMgr->setInput(item, input);
    g_pTreeWidgetSignalMgr->items.append(item);
    m_inputItems.append(item);
    return input;
}

// Registers ports 1..count with records and builds their cells. The project flags are cleared
// afterwards so a test sees only the flags set by the dialog.
void TestProperty::scanOutputs(int count)
{
    QList<int> ports;
    for (int port = 1; port <= count; ++port) {
        ports.append(port);
        g_pUsablePortMgr->outputPorts.append(port);
        g_pUsablePortMgr->setOutputPort(port, new CDataMatrixOutput);
    }
    m_scene->removeAllOutputItems();
    m_scene->createOutputItems(ports);
    g_pProjectModified->clear();
}

// Runs the event loop for waitMs so the client writes and the peer reads. received() holds
// everything since the connection, so a second call in one test returns the earlier bytes too, as
// inputSwitchTypeSendsDeviceWord shows.
QByteArray TestProperty::sent(int waitMs)
{
    DevicePeer::pump(waitMs);
    return m_peer->received();
}

// ---- Input dialog -----------------------------------------------------------

void TestProperty::inputOpensWithRecord_data()
{
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QString>("fpga");
    QTest::addColumn<QStringList>("cardTypes");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("resolutionEnabled");
    // Card types 20 and 22 both list these six types. In the rows, an fpga of "Manual" enables the
    // card-type list and picks switch index 1. The resolution list is enabled only for card types
    // 9 and 11. Card type 0 lists "unknow" and card type 30 an empty list.
    const QStringList multi = {"HDMI", "DVI", "VGA", "YUV", "YC", "CV"};
    QTest::newRow("M-VGA, auto") << 20 << "Ver1.0" << multi << "VGA" << false << false;
    QTest::newRow("M-YC, manual") << 22 << "Manual" << multi << "YC" << true << false;
    QTest::newRow("YUV") << 9 << "Ver1.0" << QStringList{"VGA", "YUV"} << "YUV" << false << true;
    QTest::newRow("CV") << 11 << "Ver1.0" << QStringList{"CV"} << "CV" << false << true;
    QTest::newRow("Browse") << 13 << "Ver1.0" << QStringList{"Browse", "HDMI_4K"} << "Browse" << false << false;
    QTest::newRow("HDMI-4K") << 15 << "Ver1.0" << QStringList{"HDMI_4K"} << "HDMI_4K" << false << false;
    QTest::newRow("unknown card") << 0 << "Ver1.0" << QStringList{"unknow"} << "unknow" << false << false;
    QTest::newRow("no list") << 30 << "Ver1.0" << QStringList{} << "" << false << false;
}

void TestProperty::inputOpensWithRecord()
{
    QFETCH(int, cardType);
    QFETCH(QString, fpga);
    QFETCH(QStringList, cardTypes);
    QFETCH(QString, selected);
    QFETCH(bool, manual);
    QFETCH(bool, resolutionEnabled);
    // A second input at port 1 puts more than one entry in the port list, so the dialog must
    // select port 7 itself.
    addInput(1, 5, QStringLiteral("Camera"), QStringLiteral("1280x720x60Hz"));
    addInput(7, cardType, QStringLiteral("Desk"), QStringLiteral("1024x768x60Hz"), fpga);
    CDlgInPropery dialog(7);
    dialog.show();
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboPort")->currentText(), QStringLiteral("7"));
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboName")->currentText(), QStringLiteral("Desk"));
    auto *types = child<QComboBox>(&dialog, "m_pComboCardType");
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown << types->itemText(i);
    QCOMPARE(shown, cardTypes);
    QCOMPARE(types->currentText(), selected);
    QCOMPARE(types->isEnabled(), manual);
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboSwitchType")->currentIndex(), manual ? 1 : 0);
    auto *resolutions = child<QComboBox>(&dialog, "m_pComboResolution");
    // The input resolution list has 19 entries in every row, and the record's text is the one
    // selected.
    QCOMPARE(resolutions->count(), 19);
    QCOMPARE(resolutions->currentText(), QStringLiteral("1024x768x60Hz"));
    QCOMPARE(resolutions->isEnabled(), resolutionEnabled);
    QCOMPARE(child<QLabel>(&dialog, "m_pLabelTemperatureValue")->text(), QStringLiteral("41.5 ℃"));
    QCOMPARE(child<QLabel>(&dialog, "m_pLabelMCUValue")->text(), QStringLiteral("Ver2.1"));
    // Opening the dialog sends nothing.
    QCOMPARE(sent(), QByteArray());
}

void TestProperty::inputConfirm_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QByteArray>("bytes");
    // At level 2 or 3, Yes sends the resolution set and then a read-back for card types 11 and 4.
    // Card type 5 sends nothing, and level 0 sends nothing.
    QTest::newRow("CV, level 2") << 2 << 11
                                 << QByteArray("$In9->1920x1080x50Hz!$9ReadInResolution!");
    QTest::newRow("VGA, administrator") << 3 << 4
                                        << QByteArray("$In9->1920x1080x50Hz!$9ReadInResolution!");
    QTest::newRow("HDMI sends nothing") << 2 << 5 << QByteArray();
    QTest::newRow("level 0 sends nothing") << 0 << 11 << QByteArray();
}

void TestProperty::inputConfirm()
{
    QFETCH(int, level);
    QFETCH(int, cardType);
    QFETCH(QByteArray, bytes);
    m_level = level;
    addInput(9, cardType, QStringLiteral("Desk"), QStringLiteral("1920x1080x50Hz"));
    CDlgInPropery dialog(9);
    dialog.show();
    // Nothing goes out before Yes is clicked.
    QCOMPARE(sent(50), QByteArray());
    QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnOk"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sent(), bytes);
    // The input and wall flags are set exactly when a command went out.
    QCOMPARE(g_pProjectModified->inputsModified, !bytes.isEmpty());
    QCOMPARE(g_pProjectModified->wallsModified, !bytes.isEmpty());
}

void TestProperty::inputCardTypeChoice_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("bytes");
    // Picking a type sends $<port><type>In! for card types 22 and 20; a card of type 4 and level 0
    // send nothing.
    QTest::newRow("M-YC to DVI") << 2 << 22 << "DVI" << QByteArray("$4DVIIn!");
    QTest::newRow("M-VGA to YUV") << 2 << 20 << "YUV" << QByteArray("$4YUVIn!");
    QTest::newRow("VGA card sends nothing") << 2 << 4 << "YUV" << QByteArray();
    QTest::newRow("level 0 sends nothing") << 0 << 22 << "DVI" << QByteArray();
}

void TestProperty::inputCardTypeChoice()
{
    QFETCH(int, level);
    QFETCH(int, cardType);
    QFETCH(QString, choice);
    QFETCH(QByteArray, bytes);
    m_level = level;
    // An fpga of "Manual" leaves the card-type list enabled so the choice can be made.
    addInput(4, cardType, QStringLiteral("Desk"), QStringLiteral("noinput"), QStringLiteral("Manual"));
    CDlgInPropery dialog(4);
    dialog.show();
    auto *types = child<QComboBox>(&dialog, "m_pComboCardType");
    types->setCurrentIndex(types->findText(choice));
    QCOMPARE(sent(), bytes);
}

void TestProperty::inputSwitchTypeSendsDeviceWord()
{
    // The list shows the catalogue's word; the command carries the device's.
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    QCoreApplication::installTranslator(&chinese);
    addInput(3, 20, QStringLiteral("Desk"), QStringLiteral("noinput"));
    CDlgInPropery dialog(3);
    QCoreApplication::removeTranslator(&chinese);
    dialog.show();
    auto *switchType = child<QComboBox>(&dialog, "m_pComboSwitchType");
    // The shown item is not the English word, yet the command below still carries Manual.
    QVERIFY(switchType->itemText(1) != QLatin1String("Manual"));
    QVERIFY(!child<QComboBox>(&dialog, "m_pComboCardType")->isEnabled());
    // Manual enables the card-type list and Auto disables it again. Each change sends one command,
    // and sent() returns them accumulated.
    switchType->setCurrentIndex(1);
    QVERIFY(child<QComboBox>(&dialog, "m_pComboCardType")->isEnabled());
    QCOMPARE(sent(), QByteArray("$3ManualIn!"));
    switchType->setCurrentIndex(0);
    QVERIFY(!child<QComboBox>(&dialog, "m_pComboCardType")->isEnabled());
    QCOMPARE(sent(), QByteArray("$3ManualIn!$3AutoIn!"));
}

void TestProperty::inputPortChange()
{
    // Both inputs share a name, so the name list can tell them apart only by position.
    addInput(2, 4, QStringLiteral("Same"), QStringLiteral("1280x720x60Hz"));
    addInput(5, 9, QStringLiteral("Same"), QStringLiteral("2048x1080x60Hz"));
    CDlgInPropery dialog(2);
    dialog.show();
    auto *resolutions = child<QComboBox>(&dialog, "m_pComboResolution");
    QVERIFY(resolutions->isEnabled());
    // Index 1 of the port list is port 5; the name list, the card type (9, shown as YUV) and the
    // resolution follow it.
    child<QComboBox>(&dialog, "m_pComboPort")->setCurrentIndex(1);
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboPort")->currentText(), QStringLiteral("5"));
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboName")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboCardType")->currentText(), QStringLiteral("YUV"));
    // The missing text takes the place of the entry that was selected.
    QCOMPARE(resolutions->currentText(), QStringLiteral("2048x1080x60Hz"));
    // The list keeps its 19 entries, with 2048x1080x60Hz in place of 1280x720x60Hz.
    QCOMPARE(resolutions->count(), 19);
    QCOMPARE(resolutions->findText(QStringLiteral("1280x720x60Hz")), -1);
    QVERIFY(!resolutions->isEnabled());
    // The name list picks by position.
    child<QComboBox>(&dialog, "m_pComboName")->setCurrentIndex(0);
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboPort")->currentText(), QStringLiteral("2"));
    // Changing ports and names sends nothing.
    QCOMPARE(sent(), QByteArray());
}

// ---- One-output dialog --------------------------------------------------------

void TestProperty::outputLists_data()
{
    QTest::addColumn<int>("cardType");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("cardTypes");
    // Per output card type: the entry count, the first entry, whether the list is enabled and the
    // card types listed. The last entry is "unknow" in every row, and a resolution in no list
    // selects index 0.
    QTest::newRow("HDMI-4K") << 15 << 26 << "800x600x60Hz" << true << QStringList{"HDMI_4K"};
    QTest::newRow("SDI") << 7 << 9 << "1280x720x60Hz" << true << QStringList{"SDI"};
    QTest::newRow("HDMI") << 5 << 22 << "800x600x60Hz" << true << QStringList{"HDMI"};
    QTest::newRow("IP") << 16 << 20 << "800x600x60Hz" << false << QStringList{"IP"};
    QTest::newRow("M-HDMI") << 18 << 20 << "800x600x60Hz" << true
                            << QStringList{"HDMI", "DVI", "VGA", "YUV", "CVYC", "AllCV"};
}

void TestProperty::outputLists()
{
    QFETCH(int, cardType);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(bool, enabled);
    QFETCH(QStringList, cardTypes);
    scanOutputs(4);
    output(3)->cardType = cardType;
    output(3)->resolution = QStringLiteral("640x480x60Hz");   // in no list
    CDlgOutputProperty dialog(3);
    dialog.show();
    auto *resolutions = child<QComboBox>(&dialog, "m_pComboResolution");
    QCOMPARE(resolutions->count(), count);
    QCOMPARE(resolutions->itemText(0), first);
    QCOMPARE(resolutions->currentIndex(), 0);
    QCOMPARE(resolutions->itemText(count - 1), QStringLiteral("unknow"));
    QCOMPARE(resolutions->isEnabled(), enabled);
    auto *types = child<QComboBox>(&dialog, "m_pComboCardType");
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown << types->itemText(i);
    QCOMPARE(shown, cardTypes);
    // The port list shows the four scanned ports.
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboPort")->count(), 4);
    QCOMPARE(sent(), QByteArray());
}

void TestProperty::outputCardTypeChoice_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cardTypeAfter");
    // Card types 18 and 19 send the choice but keep their record's card type, while 4 and 9 swap
    // to each other. At level 0 nothing is sent and nothing changes, and outputsModified is never
    // set by a choice.
    QTest::newRow("M-HDMI to CVYC") << 2 << 10 << 18 << "CVYC" << QByteArray("$10CVYCOut!") << 18;
    QTest::newRow("M-DVI to AllCV") << 2 << 5 << 19 << "AllCV" << QByteArray("$5AllCVOut!") << 19;
    QTest::newRow("VGA to YUV") << 2 << 12 << 4 << "YUV" << QByteArray("$12YUVOut!") << 9;
    QTest::newRow("YUV to VGA") << 2 << 12 << 9 << "VGA" << QByteArray("$12VGAOut!") << 4;
    QTest::newRow("level 0: VGA stays") << 0 << 12 << 4 << "YUV" << QByteArray() << 4;
    QTest::newRow("level 0: M-HDMI stays") << 0 << 10 << 18 << "DVI" << QByteArray() << 18;
}

void TestProperty::outputCardTypeChoice()
{
    QFETCH(int, level);
    QFETCH(int, port);
    QFETCH(int, cardType);
    QFETCH(QString, choice);
    QFETCH(QByteArray, bytes);
    QFETCH(int, cardTypeAfter);
    m_level = level;
    scanOutputs(12);
    output(port)->cardType = cardType;
    CDlgOutputProperty dialog(port);
    dialog.show();
    auto *types = child<QComboBox>(&dialog, "m_pComboCardType");
    types->setCurrentIndex(types->findText(choice));
    QCOMPARE(sent(), bytes);
    QCOMPARE(output(port)->cardType, cardTypeAfter);
    QVERIFY(!g_pProjectModified->outputsModified);
}

void TestProperty::outputConfirm_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("closed");
    // Yes sends the current resolution and then a read-back; at level 0 the dialog still closes
    // but sends nothing.
    QTest::newRow("level 2") << 2 << QByteArray("$6->1920x1200x60Hz!$6ReadOutResolution!") << true;
    QTest::newRow("level 0") << 0 << QByteArray() << true;
}

void TestProperty::outputConfirm()
{
    QFETCH(int, level);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, closed);
    m_level = level;
    scanOutputs(8);
    // Card type 5 with a resolution in its list, so Yes sends 1920x1200x60Hz.
    output(6)->cardType = 5;
    output(6)->resolution = QStringLiteral("1920x1200x60Hz");
    CDlgOutputProperty dialog(6);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnOk"), Qt::LeftButton);
    QCOMPARE(!dialog.isVisible(), closed);
    QCOMPARE(sent(), bytes);
}

void TestProperty::outputPortChangeKeepsResolutions()
{
    scanOutputs(3);
    output(1)->cardType = 7;     // SDI: 9 resolutions
    output(2)->cardType = 18;
    output(2)->resolution = QStringLiteral("1920x1080x60Hz");
    CDlgOutputProperty dialog(1);
    dialog.show();
    // Index 1 is port 2. The resolution list keeps port 1's nine SDI entries but selects port 2's
    // 1920x1080x60Hz. The card-type list changes to the six types of card 18, with HDMI shown.
    child<QComboBox>(&dialog, "m_pComboPort")->setCurrentIndex(1);
    auto *resolutions = child<QComboBox>(&dialog, "m_pComboResolution");
    QCOMPARE(resolutions->count(), 9);
    QCOMPARE(resolutions->currentText(), QStringLiteral("1920x1080x60Hz"));
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboCardType")->count(), 6);
    QCOMPARE(child<QComboBox>(&dialog, "m_pComboCardType")->currentText(), QStringLiteral("HDMI"));
    QCOMPARE(sent(), QByteArray());
    // Yes then sets the resolution of the port now shown.
    QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnOk"), Qt::LeftButton);
    QCOMPARE(sent(), QByteArray("$2->1920x1080x60Hz!$2ReadOutResolution!"));
}

// ---- Several outputs -----------------------------------------------------------

void TestProperty::multiOutputConfirm_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<QByteArray>("bytes");
    // Two ports give a set and a read-back per port in list order; all twelve give one $All
    // command ending in /:ScanPortResolution;.
    QTest::newRow("two of twelve")
        << 2 << QList<int>{3, 8}
        << QByteArray("$3->1280x1024x60Hz!$3ReadOutResolution!$8->1280x1024x60Hz!$8ReadOutResolution!");
    QList<int> all;
    for (int port = 1; port <= 12; ++port)
        all << port;
    QTest::newRow("all twelve") << 2 << all << QByteArray("$All->1280x1024x60Hz!/:ScanPortResolution;");
    QTest::newRow("level 0") << 0 << QList<int>{3, 8} << QByteArray();
}

void TestProperty::multiOutputConfirm()
{
    QFETCH(int, level);
    QFETCH(QList<int>, ports);
    QFETCH(QByteArray, bytes);
    m_level = level;
    scanOutputs(12);
    output(3)->name = QStringLiteral("Lobby");
    CDlgMultiOutputProperty dialog(ports);
    dialog.show();
    auto *table = child<QTableWidget>(&dialog, "m_pTable");
    // One table row per selected port, with the first column holding the port number.
    QCOMPARE(table->rowCount(), ports.size());
    QCOMPARE(table->item(0, 0)->text(), QString::number(ports.first()));
    auto *resolutions = child<QComboBox>(&dialog, "m_pComboResolution");
    // The resolution list shared by the selected ports has 21 entries.
    QCOMPARE(resolutions->count(), 21);
    resolutions->setCurrentIndex(resolutions->findText(QStringLiteral("1280x1024x60Hz")));
    QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnOk"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sent(), bytes);
    // The outputs flag is set only at level 2 or above.
    QCOMPARE(g_pProjectModified->outputsModified, level >= 2);
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed for the
// Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestProperty)
#include "tst_property.moc"
