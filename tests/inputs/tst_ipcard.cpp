// The IP card dialog: addressing a card, the enable rules, the local and the
// remote "Set" with their range checks, warnings and log, the auto-search
// refusal, the reply setters, the one-command buttons and the language
// change. Bytes are read at a loopback peer, the log from the disk.

#include "app/startup.h"
#include "devicepeer.h"
#include "inputs/cdlgipcardsetting.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "modalanswerer.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Test class for the IP card dialog. A new dialog, peer and client are made for each test, and the
// working directory is moved to a temporary folder where the log file appears.
class TestIpCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addressing_data();
    void addressing();
    void addressingPortZeroChangesNothing();
    void localSet();
    void localSetRefused_data();
    void localSetRefused();
    void remoteSet_data();
    void remoteSet();
    void autoSearchRefusesRemoteSet();
    void replies();
    void oneCommandButtons_data();
    void oneCommandButtons();
    void languageChange();

private:
    // Clears after reading, so each call returns only the bytes since the previous call. Tests
    // call it once just to drain the query sent by the init functions.
    QByteArray sent(int waitMs = 150);
    QLineEdit *edit(const char *name) { return m_dialog->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *button(const char *name) { return m_dialog->findChild<QPushButton *>(QLatin1String(name)); }
    // A missing log file reads as empty, so "no log written" and "empty log" compare the same.
    QByteArray log() const;
    // Clicks button; when a warning is expected, answers it and returns its text.
    QString clickAndAnswer(QPushButton *target, bool expectWarning);
    void fillLocal(const QString &ip, const QString &gateway, const QString &mask, const QString &mac);

    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
    std::unique_ptr<CDlgIpCardSetting> m_dialog;
    std::unique_ptr<QTemporaryDir> m_workDir;
    QString m_oldDir;
};

void TestIpCard::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
    m_oldDir = QDir::currentPath();
}

void TestIpCard::init()
{
    // The log goes to the working directory.
    m_workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_workDir->path()));
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    g_pBaseHost->setTcpClient(m_client.get());
    m_dialog = std::make_unique<CDlgIpCardSetting>();
}

void TestIpCard::cleanup()
{
    m_dialog.reset();
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    QDir::setCurrent(m_oldDir);
    m_workDir.reset();
}

QByteArray TestIpCard::sent(int waitMs)
{
    DevicePeer::pump(waitMs);
    const QByteArray bytes = m_peer->received();
    m_peer->clearReceived();
    return bytes;
}

QByteArray TestIpCard::log() const
{
    QFile file(m_workDir->filePath(QStringLiteral("IPCardSetting.txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The answerer is armed before the click, because the warning is modal and click() returns only
// once it is closed. An expected warning that never came returns "<no warning>", which fails the
// callers' contains check.
QString TestIpCard::clickAndAnswer(QPushButton *target, bool expectWarning)
{
    ModalAnswerer answerer;
    if (expectWarning)
        answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    target->click();
    if (expectWarning && !answerer.answered())
        return QStringLiteral("<no warning>");
    return answerer.seenText();
}

// Fills the local fields through the same setters the device replies use, not the line edits.
void TestIpCard::fillLocal(const QString &ip, const QString &gateway, const QString &mask, const QString &mac)
{
    m_dialog->setLocalIp(ip);
    m_dialog->setLocalGateway(gateway);
    m_dialog->setLocalSubnet(mask);
    m_dialog->setLocalHardwareMac(mac);
}

void TestIpCard::addressing_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("localEnabled");
    QTest::addColumn<bool>("remoteAddressEnabled");
    // Input ports send "SetIP<port>." and output ports send "SetIPOut<port>.", followed by the two
    // queries. The local group is enabled for ports 7 and 3 but not 8 and 10, and the remote
    // address field only on the input side.
    QTest::newRow("input 7") << false << 7 << QByteArray("SetIP7.<^LocalNet><^RemoteNet>") << true << true;
    QTest::newRow("input 8") << false << 8 << QByteArray("SetIP8.<^LocalNet><^RemoteNet>") << false << true;
    QTest::newRow("output 10") << true << 10 << QByteArray("SetIPOut10.<^LocalNet><^RemoteNet>") << false << false;
    QTest::newRow("output 3") << true << 3 << QByteArray("SetIPOut3.<^LocalNet><^RemoteNet>") << true << false;
}

void TestIpCard::addressing()
{
    QFETCH(bool, output);
    QFETCH(int, port);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, localEnabled);
    QFETCH(bool, remoteAddressEnabled);
    if (output)
        m_dialog->initForOutputPort(port);
    else
        m_dialog->initForInputPort(port);
    // The init functions send the query; m_nPortKind is set by hand afterwards and
    // updateEnabledControls applies the enable rules.
    m_dialog->m_nPortKind = output ? 1 : 0;
    m_dialog->updateEnabledControls();
    m_dialog->show();
    QCOMPARE(sent(), bytes);
    QCOMPARE(m_dialog->findChild<QGroupBox *>(QStringLiteral("groupBox"))->isEnabled(), localEnabled);
    QCOMPARE(edit("ip2")->isEnabled(), remoteAddressEnabled);
    QVERIFY(!edit("gateway2")->isEnabled());
    QVERIFY(!edit("mask2")->isEnabled());
    QVERIFY(edit("mac1")->isReadOnly());
    // Whatever the port, the dialog is 350 high and the PTZ group and auto-search button stay
    // hidden.
    QCOMPARE(m_dialog->height(), 350);
    QVERIFY(!m_dialog->findChild<QGroupBox *>(QStringLiteral("groupBoxYuntai"))->isVisible());
    QVERIFY(!button("Btn_AutoSearch")->isVisible());
}

void TestIpCard::addressingPortZeroChangesNothing()
{
    // Port 0 and port -2 are ignored: nothing is sent, port() stays 5 and the auto-search flag is
    // kept.
    m_dialog->initForInputPort(5);
    m_dialog->setLongDistanceAutoSearch();
    sent();
    m_dialog->initForInputPort(0);
    m_dialog->initForOutputPort(-2);
    QCOMPARE(sent(), QByteArray());
    QCOMPARE(m_dialog->port(), 5);
    QVERIFY(m_dialog->longDistanceAutoSearch());
}

void TestIpCard::localSet()
{
    m_dialog->initForInputPort(7);
    m_dialog->updateEnabledControls();
    sent();
    fillLocal(QStringLiteral("192.168.10.20"), QStringLiteral("192.168.10.1"),
              QStringLiteral("255.255.255.0"), QStringLiteral("ca:34:3d:85:8e:2b"));
    QCOMPARE(clickAndAnswer(button("btnApply1"), false), QString());
    // The three addresses go out in the order IP, gateway, subnet. The MAC is not sent, but it is
    // logged.
    QCOMPARE(sent(), QByteArray("<#LocalSIPR192.168.10.20><#LocalGAR192.168.10.1><#LocalSUBR255.255.255.0>"));
    const QRegularExpression entry(
        QStringLiteral("\r\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d :([^\r\n]*)\r\n"));
    const QString text = QString::fromLatin1(log());
    QStringList entries;
    int at = 0;
    for (QRegularExpressionMatch m = entry.match(text, at); m.hasMatch() && m.capturedStart() == at;
         m = entry.match(text, at)) {
        entries << m.captured(1);
        at = m.capturedEnd();
    }
    // Together with the loop, this check means the log holds these five entries and nothing else.
    QCOMPARE(at, text.size());
    QCOMPARE(entries, (QStringList{"IP Card local network information : ", "IP Card IP:192.168.10.20",
                                   "IP Card Gateway:192.168.10.1", "IP Card mask:255.255.255.0",
                                   "IP Card MAC:ca:34:3d:85:8e:2b"}));
    // After sending, the button is enabled again and shows "Set".
    QVERIFY(button("btnApply1")->isEnabled());
    QCOMPARE(button("btnApply1")->text(), QStringLiteral("Set"));
}

void TestIpCard::localSetRefused_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("warning");
    const QString gw = QStringLiteral("192.168.10.1");
    const QString mask = QStringLiteral("255.255.255.0");
    const QString mac = QStringLiteral("ca:34:3d:85:8e:2b");
    const QString ipWarning = QStringLiteral("IP address must be four digit split by point,for example:");
    // The MAC field is empty here and all other fields are valid, so the missing MAC alone raises
    // the warning.
    QTest::newRow("no MAC yet") << "192.168.10.20" << gw << mask << "" << "MAC must be six digit split by colon";
    QTest::newRow("three parts") << "192.168.10" << gw << mask << mac << ipWarning;
    QTest::newRow("empty last part") << "192.168.10." << gw << mask << mac << ipWarning;
    QTest::newRow("part above 255") << "192.168.10.256" << gw << mask << mac << ipWarning;
    QTest::newRow("not numbers") << "a.b.c.d" << gw << mask << mac << ipWarning;
    QTest::newRow("gateway") << "192.168.10.20" << "192.168.1" << mask << mac << "gateway must be four digit split by point";
    QTest::newRow("mask") << "192.168.10.20" << gw << "255.255.255.999" << mac << "mask must be four digit split by point";
}

void TestIpCard::localSetRefused()
{
    QFETCH(QString, ip);
    QFETCH(QString, gateway);
    QFETCH(QString, mask);
    QFETCH(QString, mac);
    QFETCH(QString, warning);
    m_dialog->initForInputPort(7);
    sent();
    edit("ip1")->setText(ip);
    edit("gateway1")->setText(gateway);
    edit("mask1")->setText(mask);
    edit("mac1")->setText(mac);
    QVERIFY(clickAndAnswer(button("btnApply1"), true).contains(warning));
    // A refused Set sends nothing and writes no log entry.
    QCOMPARE(sent(), QByteArray());
    QCOMPARE(log(), QByteArray());
    QVERIFY(button("btnApply1")->isEnabled());
    QCOMPARE(button("btnApply1")->text(), QStringLiteral("Set"));
}

void TestIpCard::remoteSet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("groupPort");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("warning");
    // The output side sends only the group address and port. The input side sends the remote IP
    // first. A group part above 255 is refused, and the port must be a number from 1 to 65535.
    QTest::newRow("output: group only") << 1 << "10.0.0.9" << "239.0.0.5" << "7000"
                                        << QByteArray("<#GroupIP239.0.0.5><#GroupPort7000>") << "";
    QTest::newRow("input: remote, then group") << 0 << "10.0.0.9" << "239.0.0.5" << "7000"
                                               << QByteArray("<#RemoteSIPR10.0.0.9><#GroupIP239.0.0.5><#GroupPort7000>") << "";
    QTest::newRow("group above 255") << 1 << "" << "239.0.0.300" << "7000" << QByteArray() << "Multicast IP";
    QTest::newRow("port above 65535") << 1 << "" << "239.0.0.5" << "70000" << QByteArray() << "Multicast port";
    QTest::newRow("port 0") << 1 << "" << "239.0.0.5" << "0" << QByteArray() << "Multicast port";
    QTest::newRow("port not a number") << 1 << "" << "239.0.0.5" << "x1" << QByteArray() << "Multicast port";
    // A bad remote IP stops the input side before anything is sent.
    QTest::newRow("input: bad remote stops all") << 0 << "10.0.0" << "239.0.0.5" << "7000" << QByteArray()
                                                  << "IP address must be four digit";
    // A valid remote IP has already gone out when the bad group address raises the warning.
    QTest::newRow("input: remote out, bad group") << 0 << "10.0.0.9" << "239..0.5" << "7000"
                                                  << QByteArray("<#RemoteSIPR10.0.0.9>") << "Multicast IP";
}

void TestIpCard::remoteSet()
{
    QFETCH(int, kind);
    QFETCH(QString, remote);
    QFETCH(QString, group);
    QFETCH(QString, groupPort);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);
    if (kind == 0)
        m_dialog->initForInputPort(10);
    else
        m_dialog->initForOutputPort(10);
    m_dialog->m_nPortKind = kind;
    m_dialog->updateEnabledControls();
    sent();
    edit("ip2")->setText(remote);
    edit("groupIP")->setText(group);
    edit("groupPort")->setText(groupPort);
    // No warning is expected when the warning text is empty; the contains check then passes on the
    // empty seen text.
    const QString seen = clickAndAnswer(button("btnApply2"), !warning.isEmpty());
    QVERIFY2(seen.contains(warning), qPrintable(seen));
    QCOMPARE(sent(), bytes);
    QVERIFY(button("btnApply2")->isEnabled());
    QCOMPARE(button("btnApply2")->text(), QStringLiteral("Set"));
}

void TestIpCard::autoSearchRefusesRemoteSet()
{
    m_dialog->initForOutputPort(10);
    m_dialog->m_nPortKind = 1;
    sent();
    m_dialog->setLongDistanceAutoSearch();
    // While auto search is set, every remote Set is refused with a warning and sends nothing.
    QVERIFY(clickAndAnswer(button("btnApply2"), true)
                .contains(QStringLiteral("Set to auto search is not need to set remote network parameter!")));
    QCOMPARE(sent(), QByteArray());
    QVERIFY(clickAndAnswer(button("btnApply2"), true).contains(QStringLiteral("auto search")));
    // Addressing the dialog again ends the refusal.
    m_dialog->initForOutputPort(10);
    sent();
    QCOMPARE(clickAndAnswer(button("btnApply2"), false), QString());
    QCOMPARE(sent(), QByteArray("<#GroupIP224.1.1.1><#GroupPort6680>"));
}

void TestIpCard::replies()
{
    m_dialog->setLongDistanceNetGroupIP(QStringLiteral("239.1.2.3"));
    // An empty group IP reply is ignored and keeps the previous text.
    m_dialog->setLongDistanceNetGroupIP(QString());
    QCOMPARE(edit("groupIP")->text(), QStringLiteral("239.1.2.3"));
    m_dialog->setLongDistanceNetSubnet(QStringLiteral("255.255.0.0"));
    QCOMPARE(edit("mask2")->text(), QStringLiteral("255.255.0.0"));
    auto *rtsp = m_dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonRTSP"));
    QVERIFY(!rtsp->isChecked());
    m_dialog->setLongDistanceProtocol(1);
    QVERIFY(rtsp->isChecked());
    // Any non-zero protocol (1 or 7) checks RTSP; only 0 clears it.
    m_dialog->setLongDistanceProtocol(7);
    QVERIFY(rtsp->isChecked());
    m_dialog->setLongDistanceProtocol(0);
    QVERIFY(!rtsp->isChecked());
    // A protocol from the device is shown, never sent back.
    QCOMPARE(sent(), QByteArray());
}

void TestIpCard::oneCommandButtons_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("auto search") << "Btn_AutoSearch" << QByteArray("<#NetAuto>");
    QTest::newRow("zoom in") << "Btn_ZoomIn" << QByteArray("FocusNear.");
    QTest::newRow("zoom out") << "Btn_ZoomOut" << QByteArray("FocusFar.");
    QTest::newRow("up") << "Btn_Up" << QByteArray("TurnUp.");
    QTest::newRow("down") << "Btn_Down" << QByteArray("TurnDown.");
    QTest::newRow("left") << "Btn_Left" << QByteArray("TurnLeft.");
    QTest::newRow("right") << "Btn_Right" << QByteArray("TurnRight.");
    QTest::newRow("stop") << "Btn_Stop" << QByteArray("TurnStop.");
    // The protocol goes out on every click, the checked button too.
    QTest::newRow("maker's protocol") << "radioButtonOlvenor" << QByteArray("<#OLVENOR>");
    QTest::newRow("RTSP") << "radioButtonRTSP" << QByteArray("<#RTSP>");
}

// One click on each button sends exactly the one command listed in the row.
void TestIpCard::oneCommandButtons()
{
    QFETCH(QString, object);
    QFETCH(QByteArray, bytes);
    auto *target = m_dialog->findChild<QAbstractButton *>(object);
    QVERIFY(target);
    target->click();
    QCOMPARE(sent(), bytes);
}

void TestIpCard::languageChange()
{
    edit("groupIP")->setText(QStringLiteral("239.9.9.9"));
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/english")));
    // processEvents delivers the language change, so the dialog retranslates before its texts are
    // read.
    QCoreApplication::installTranslator(&english);
    QCoreApplication::processEvents();
    const QString remote = m_dialog->findChild<QGroupBox *>(QStringLiteral("groupBox_2"))->title();
    const QString camera = m_dialog->findChild<QGroupBox *>(QStringLiteral("groupBoxYuntai"))->title();
    const QString set = button("btnApply1")->text();
    // The translator is removed before the checks, so a failing compare cannot leave it installed
    // for later tests.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(remote, QStringLiteral("Remote Setting"));
    QCOMPARE(camera, QStringLiteral("PTZ Control"));
    QCOMPARE(set, QStringLiteral("Settings"));
    // The user's text in a line edit survives the retranslation.
    QCOMPARE(edit("groupIP")->text(), QStringLiteral("239.9.9.9"));
}

QTEST_MAIN(TestIpCard)
#include "tst_ipcard.moc"
