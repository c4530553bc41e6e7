// The connection dialog: its five Config.ini keys written by OK and read
// back by a new dialog, their defaults, what Cancel and an unlisted baud rate
// leave alone, disconnecting before any connect, the preview restart after a
// network connect on another port (once, 5000 ms later), a serial port that
// cannot be opened, and its texts in both catalogues. One link at a time: a
// serial connect closes the TCP connection and a network connect the port.
// OK refuses an address or port out of range with a message, saving and
// trying nothing; a refused connect names its reason; the fields show their
// longest values whole and the labels stand apart from them in each language.
// A card type or a splice card that a device reported just before a
// disconnect is not taken once the disconnect has run.

#include "helper_linkstate.h"

#include "devicepeer.h"
#include "modalanswerer.h"
#include "ptypair.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "app/cusableportmgr.h"
#include "link/cserialclient.h"
#include "link/ctcpclient.h"
#include "link/cthreadanalysisdata.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

class TestDlgCommunicate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsWrittenByOkAndReadBack_data();
    void settingsWrittenByOkAndReadBack();
    void defaultsWithoutConfig();
    void unlistedBaudRateLeavesBoxAlone();
    void cancelSavesNothing();
    void disconnectBeforeAnyConnect();
    void networkDisconnectAbortsSocket();
    void previewsRestartAfterPortChange();
    void serialPortThatCannotOpen();
    void textsFromCatalogues_data();
    void textsFromCatalogues();
    void oneLinkAtATime();
    void okChecksAddressAndPort_data();
    void okChecksAddressAndPort();
    void refusedConnectNamesReason();
    void fieldsShowLongestValuesWhole_data();
    void fieldsShowLongestValuesWhole();
    void replyOfTheLinkBeforeLeavesTheLinkAlone_data();
    void replyOfTheLinkBeforeLeavesTheLinkAlone();
};

namespace {

template <typename T>
T *child(const CDlgCommunicate &dlg, const char *name)
{
    T *w = dlg.findChild<T *>(QLatin1String(name));
    Q_ASSERT(w);
    return w;
}

} // namespace

void TestDlgCommunicate::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

void TestDlgCommunicate::settingsWrittenByOkAndReadBack_data()
{
    QTest::addColumn<bool>("byNet");
    QTest::newRow("network chosen") << true;
    QTest::newRow("serial port chosen") << false;
}

void TestDlgCommunicate::settingsWrittenByOkAndReadBack()
{
    QFETCH(bool, byNet);
    LinkEnvironment env;
    {
        CDlgCommunicate dlg;
        LinkStateRecorder state;
        dlg.setNetAddress(QStringLiteral("10.0.0.7"), QStringLiteral("7000"));
        child<QRadioButton>(dlg, byNet ? "rdoNetConnect" : "rdoCOMConnect")->click();
        child<QComboBox>(dlg, "cmbCom")->setCurrentText(QStringLiteral("/dev/pts/9"));
        child<QComboBox>(dlg, "cmbBaudRate")->setCurrentText(QStringLiteral("57600"));
        dlg.show();

        child<QPushButton>(dlg, "btnNetMonitorOK")->click();

        // OK asks for the main window's Connect handler, saves and closes.
        QCOMPARE(state.connectRequests, 1);
        QVERIFY(!dlg.isVisible());
    }
    QCOMPARE(env.folder.readConfig(ConfigKey::NetIp).toString(), QStringLiteral("10.0.0.7"));
    QCOMPARE(env.folder.readConfig(ConfigKey::NetPort).toString(), QStringLiteral("7000"));
    QCOMPARE(env.folder.readConfig(ConfigKey::ComPortName).toString(), QStringLiteral("/dev/pts/9"));
    QCOMPARE(env.folder.readConfig(ConfigKey::ComBaudRate).toString(), QStringLiteral("57600"));
    QCOMPARE(env.folder.readConfig(ConfigKey::ConnectType).toBool(), byNet);

    // The next start reads them back.
    CDlgCommunicate next;
    QCOMPARE(child<QLineEdit>(next, "edtAdviceIPAddress")->text(), QStringLiteral("10.0.0.7"));
    QCOMPARE(child<QLineEdit>(next, "edtControlCommunicationPort")->text(), QStringLiteral("7000"));
    QCOMPARE(child<QComboBox>(next, "cmbCom")->currentText(), QStringLiteral("/dev/pts/9"));
    QCOMPARE(child<QComboBox>(next, "cmbBaudRate")->currentText(), QStringLiteral("57600"));
    QCOMPARE(next.connectByNet, byNet);
    QCOMPARE(next.lastNetPort, 7000);
    QCOMPARE(child<QRadioButton>(next, "rdoNetConnect")->isChecked(), byNet);
    QCOMPARE(child<QRadioButton>(next, "rdoCOMConnect")->isChecked(), !byNet);
    QCOMPARE(child<QLineEdit>(next, "edtAdviceIPAddress")->isEnabled(), byNet);
    QCOMPARE(child<QLineEdit>(next, "edtControlCommunicationPort")->isEnabled(), byNet);
    QCOMPARE(child<QComboBox>(next, "cmbCom")->isEnabled(), !byNet);
    QCOMPARE(child<QComboBox>(next, "cmbBaudRate")->isEnabled(), !byNet);
}

void TestDlgCommunicate::defaultsWithoutConfig()
{
    LinkEnvironment env;
    CDlgCommunicate dlg;
    QCOMPARE(child<QLineEdit>(dlg, "edtAdviceIPAddress")->text(),
             QString::fromLatin1(CDlgCommunicate::kFactoryAddress));
    QCOMPARE(child<QLineEdit>(dlg, "edtControlCommunicationPort")->text(), QStringLiteral("6666"));
    QCOMPARE(child<QComboBox>(dlg, "cmbCom")->currentText(), QStringLiteral("COM1"));
    QCOMPARE(child<QComboBox>(dlg, "cmbBaudRate")->currentText(), QStringLiteral("9600"));
    // Without Connect/Type the network link is chosen.
    QVERIFY(dlg.connectByNet);
    QVERIFY(child<QRadioButton>(dlg, "rdoNetConnect")->isChecked());
    QCOMPARE(dlg.lastNetPort, 6666);
    QCOMPARE(dlg.activeLink, int(CDlgCommunicate::NoLink));
    QVERIFY(!env.folder.hasConfig(ConfigKey::NetIp));   // reading writes nothing
}

void TestDlgCommunicate::unlistedBaudRateLeavesBoxAlone()
{
    LinkEnvironment env;
    env.folder.writeConfig(ConfigKey::ComBaudRate, QStringLiteral("300"));
    env.folder.writeConfig(ConfigKey::NetPort, QStringLiteral("port"));
    CDlgCommunicate dlg;
    QCOMPARE(child<QComboBox>(dlg, "cmbBaudRate")->currentText(), QStringLiteral("9600"));
    QCOMPARE(child<QComboBox>(dlg, "cmbBaudRate")->count(), 8);
    // A port text that is not a number counts as port 0.
    QCOMPARE(dlg.lastNetPort, 0);
}

void TestDlgCommunicate::cancelSavesNothing()
{
    LinkEnvironment env;
    CDlgCommunicate dlg;
    LinkStateRecorder state;
    dlg.setNetAddress(QStringLiteral("10.0.0.8"), QStringLiteral("7001"));
    dlg.show();
    child<QPushButton>(dlg, "btnNetMonitorCancel")->click();
    QVERIFY(!dlg.isVisible());
    dlg.show();
    child<QPushButton>(dlg, "btnCloseDialog")->click();
    QVERIFY(!dlg.isVisible());
    QVERIFY(!env.folder.hasConfig(ConfigKey::NetIp));
    QCOMPARE(state.connectRequests, 0);
}

void TestDlgCommunicate::disconnectBeforeAnyConnect()
{
    LinkEnvironment env;
    CDlgCommunicate dlg;
    g_bConnected = true;
    g_nLinkCardType = 1;
    g_pAppStatus->spliceCardPresent = true;
    LinkStateRecorder state;

    dlg.disconnectDevice();

    // The card-type label no longer names the card of a link that is gone.
    QCOMPARE(g_nLinkCardType.load(), 0);
    QCOMPARE(state.cardTypes.last(), 0);

    // Both links are torn down, each with its title.
    QCOMPARE(state.titles, (QStringList{linkTitle("(Disconnect)"), linkTitle("(Disconnect)")}));
    QCOMPARE(state.buttons, QList<bool>{false});
    QVERIFY(!g_bConnected);
    QVERIFY(!g_pAppStatus->spliceCardPresent);
    QCOMPARE(dlg.activeLink, int(CDlgCommunicate::NoLink));
}

void TestDlgCommunicate::networkDisconnectAbortsSocket()
{
    LinkEnvironment env;
    DevicePeer peer;
    CDlgCommunicate dlg;
    dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    dlg.connectDevice();
    QVERIFY(peer.waitForText("/*Type;"));
    QCOMPARE(g_pBaseHost->m_pTcpClient, dlg.tcpClient);
    QCOMPARE(dlg.activeLink, int(CDlgCommunicate::NetLink));
    LinkStateRecorder state;

    dlg.disconnectDevice();

    QCOMPARE(dlg.tcpClient->socket->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!dlg.tcpClient->linkTimer->isActive());
    QCOMPARE(state.titles.last(), linkTitle("(Disconnect)"));
    QVERIFY(!g_bConnected);
    // The facade keeps its choice; the kind of the last connect stays.
    QCOMPARE(g_pBaseHost->m_pTcpClient, dlg.tcpClient);
    QCOMPARE(dlg.activeLink, int(CDlgCommunicate::NetLink));
}

void TestDlgCommunicate::previewsRestartAfterPortChange()
{
    LinkEnvironment env;
    DevicePeer first;
    DevicePeer second;
    env.folder.writeConfig(ConfigKey::NetIp, QStringLiteral("127.0.0.1"));
    env.folder.writeConfig(ConfigKey::NetPort, QString::number(first.port()));
    CDlgCommunicate dlg;
    LinkStateRecorder state;

    // The port of the settings: the previews are left alone.
    dlg.connectDevice();
    dlg.connectDevice();
    QCOMPARE(state.stopAllVideos, 0);
    QVERIFY(!dlg.replayTimer->isActive());
    QCOMPARE(state.clearOutputNumbers, 2);

    // Another port: stopped now, started again 5000 ms later, once.
    dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(second.port()));
    QElapsedTimer clock;
    clock.start();
    dlg.connectDevice();
    QCOMPARE(state.stopAllVideos, 1);
    QVERIFY(dlg.replayTimer->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(state.replayPorts, QList<int>{second.port()}, 7000);
    QVERIFY(clock.elapsed() >= CDlgCommunicate::kReplayDelayMs - 50);
    QVERIFY(!dlg.replayTimer->isActive());
    QCOMPARE(dlg.lastNetPort, int(second.port()));

    // Another dialog has arranged the restart: the next connect on a new
    // port leaves the previews alone, the one after that does not.
    dlg.previewRestartArranged = true;
    dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(first.port()));
    dlg.connectDevice();
    QCOMPARE(state.stopAllVideos, 1);
    QVERIFY(!dlg.replayTimer->isActive());
    QVERIFY(!dlg.previewRestartArranged);
    dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(second.port()));
    dlg.connectDevice();
    QCOMPARE(state.stopAllVideos, 2);
    QVERIFY(dlg.replayTimer->isActive());
}

void TestDlgCommunicate::serialPortThatCannotOpen()
{
    LinkEnvironment env;
    CDlgCommunicate dlg;
    child<QRadioButton>(dlg, "rdoCOMConnect")->click();
    child<QComboBox>(dlg, "cmbCom")->setCurrentText(QStringLiteral("/dev/corvexa-no-such-port"));
    LinkStateRecorder state;
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));

    dlg.connectDevice();

    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QStringLiteral("Open serial failed, please check and reopen.")));
    // The link is set up all the same, so the supervision shows it dead.
    QCOMPARE(g_pBaseHost->m_pTcpClient, nullptr);
    QCOMPARE(g_pBaseHost->m_pSerialClient, dlg.serialClient);
    QVERIFY(dlg.serialClient->isHeartbeatRunning());
    QCOMPARE(dlg.activeLink, int(CDlgCommunicate::SerialLink));
    QCOMPARE(g_nLinkCardType.load(), 1);
    QCOMPARE(state.cardTypes, QList<int>{1});
    // The link message says why.
    QCOMPARE(state.messages.last(), QStringLiteral("COM:/dev/corvexa-no-such-port  Baudrate:9600"
                                                   "  Error: No such file or directory"));

    state.titles.clear();
    dlg.disconnectDevice();
    QVERIFY(!dlg.serialClient->isHeartbeatRunning());
    QCOMPARE(state.titles, QStringList{linkTitle("(Disconnect)")});
}

void TestDlgCommunicate::textsFromCatalogues_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    const QString zh = QStringLiteral(":/chinese");
    const QString en = QStringLiteral(":/english");
    QTest::newRow("zh title") << zh << "labTitle" << QStringLiteral("连接设置");
    QTest::newRow("zh group") << zh << "grpPortConfig" << QStringLiteral("连接方式");
    QTest::newRow("zh COM") << zh << "lblCOM" << QStringLiteral("串口：");
    QTest::newRow("zh baud") << zh << "lblBaudRate" << QStringLiteral("波特率：");
    QTest::newRow("zh OK") << zh << "btnNetMonitorOK" << QStringLiteral("确定");
    QTest::newRow("en net") << en << "rdoNetConnect" << QStringLiteral("NET");
    QTest::newRow("en ip") << en << "lblAdviceIPAddress" << QStringLiteral("IP Address:");
    QTest::newRow("en COM after a change") << en << "lblCOM" << QStringLiteral("COM:");
}

void TestDlgCommunicate::textsFromCatalogues()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, object);
    LinkEnvironment env;
    CDlgCommunicate dlg;
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QCoreApplication::installTranslator(&translator);
    // The language change reaches the dialog as a posted event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QWidget *w = dlg.findChild<QWidget *>(object);
    QVERIFY(w);
    QString shown;
    if (auto *box = qobject_cast<QGroupBox *>(w))
        shown = box->title();
    else if (auto *label = qobject_cast<QLabel *>(w))
        shown = label->text();
    else
        shown = static_cast<QAbstractButton *>(w)->text();
    QCoreApplication::removeTranslator(&translator);
    QTEST(shown, "text");
}

void TestDlgCommunicate::oneLinkAtATime()
{
    LinkEnvironment env;
    DevicePeer peer;
    PtyPair pty;
    QVERIFY(pty.start());
    CDlgCommunicate dlg;
    dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    dlg.connectDevice();
    QVERIFY(peer.waitForText("/*Type;"));
    QVERIFY(peer.hasClient());

    // Over serial: the device on the network sees its connection closed.
    child<QRadioButton>(dlg, "rdoCOMConnect")->click();
    child<QComboBox>(dlg, "cmbCom")->setCurrentText(pty.programSide());
    dlg.connectDevice();
    QVERIFY(dlg.serialClient->isOpen());
    QTRY_VERIFY(!peer.hasClient());
    QCOMPARE(dlg.tcpClient->socket->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(g_pBaseHost->m_pTcpClient, nullptr);
    QCOMPARE(g_pBaseHost->m_pSerialClient, dlg.serialClient);

    // Back over the network: the port is closed and its heartbeat stops.
    child<QRadioButton>(dlg, "rdoNetConnect")->click();
    peer.clearReceived();
    dlg.connectDevice();
    QVERIFY(peer.waitForText("/*Type;"));
    QVERIFY(!dlg.serialClient->isOpen());
    QVERIFY(!dlg.serialClient->isHeartbeatRunning());
    QCOMPARE(g_pBaseHost->m_pTcpClient, dlg.tcpClient);
}

void TestDlgCommunicate::okChecksAddressAndPort_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("complaint");   // empty: accepted

    const QString badIp = QStringLiteral("The IP address");
    const QString badPort = QStringLiteral("The port");
    QTest::newRow("letters and 999") << "abc.999.1.1" << "6666" << badIp;
    QTest::newRow("octet 256") << "256.1.1.1" << "6666" << badIp;
    QTest::newRow("three octets") << "192.168.1" << "6666" << badIp;
    QTest::newRow("five octets") << "1.2.3.4.5" << "6666" << badIp;
    QTest::newRow("empty address") << "" << "6666" << badIp;
    QTest::newRow("port 65536") << "192.168.1.200" << "65536" << badPort;
    QTest::newRow("port not a number") << "192.168.1.200" << "port" << badPort;
    QTest::newRow("negative port") << "192.168.1.200" << "-1" << badPort;
    QTest::newRow("edges accepted") << "255.255.255.255" << "65535" << "";
    QTest::newRow("zeros accepted") << "0.0.0.0" << "0" << "";
}

void TestDlgCommunicate::okChecksAddressAndPort()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, complaint);
    LinkEnvironment env;
    env.folder.writeConfig(ConfigKey::NetIp, QStringLiteral("192.168.1.200"));
    QFile config(env.folder.configPath());
    QVERIFY(config.open(QIODevice::ReadOnly));
    const QByteArray before = config.readAll();
    config.close();

    CDlgCommunicate dlg;
    dlg.show();
    LinkStateRecorder state;
    dlg.setNetAddress(ip, port);
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));

    child<QPushButton>(dlg, "btnNetMonitorOK")->click();

    QVERIFY(config.open(QIODevice::ReadOnly));
    const QByteArray after = config.readAll();
    if (complaint.isEmpty()) {
        QVERIFY(!answerer.answered());
        QCOMPARE(state.connectRequests, 1);
        QCOMPARE(env.folder.readConfig(ConfigKey::NetIp).toString(), ip);
        QVERIFY(!dlg.isVisible());
        return;
    }
    QVERIFY(answerer.answered());
    QVERIFY2(answerer.seenText().contains(complaint), qPrintable(answerer.seenText()));
    QVERIFY(answerer.seenText().contains(QStringLiteral("Warning")));
    // Nothing saved, nothing tried, the dialog stays for a correction.
    QCOMPARE(after, before);
    QCOMPARE(state.connectRequests, 0);
    QVERIFY(dlg.isVisible());

    // The serial link does not need the network fields.
    child<QRadioButton>(dlg, "rdoCOMConnect")->click();
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 300);
    child<QPushButton>(dlg, "btnNetMonitorOK")->click();
    QVERIFY(!answerer.answered());
    QCOMPARE(state.connectRequests, 1);
}

void TestDlgCommunicate::refusedConnectNamesReason()
{
    LinkEnvironment env;
    // A port on this machine where nothing listens.
    quint16 closedPort = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        closedPort = server.serverPort();
    }
    CDlgCommunicate dlg;
    LinkStateRecorder state;
    dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(closedPort));

    dlg.connectDevice();

    const QString plain = QStringLiteral("IP:127.0.0.1  Port:") + QString::number(closedPort);
    QTRY_COMPARE(state.messages.last(), plain + QStringLiteral("  Error: Connection refused"));
    QCOMPARE(state.messages.first(), plain);
}

void TestDlgCommunicate::fieldsShowLongestValuesWhole_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::newRow("source texts") << QString() << QStringLiteral("Communication setting");
    QTest::newRow("English") << QStringLiteral(":/english") << QStringLiteral("Connect Settings");
    QTest::newRow("Chinese") << QStringLiteral(":/chinese") << QStringLiteral("连接设置");
}

void TestDlgCommunicate::fieldsShowLongestValuesWhole()
{
    QFETCH(QString, catalogue);
    LinkEnvironment env;
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    CDlgCommunicate dlg;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QString windowTitle = dlg.windowTitle();
    const QString caption = child<QLabel>(dlg, "labTitle")->text();
    if (!catalogue.isEmpty())
        QCoreApplication::removeTranslator(&translator);
    QTEST(windowTitle, "title");
    QCOMPARE(caption, windowTitle);

    // A line edit or combo box shows a text whole when the text fits
    // between its frame and its arrow.
    const auto fits = [](QWidget *field, const QString &text, int chrome) {
        return field->fontMetrics().horizontalAdvance(text) + chrome <= field->width();
    };
    QVERIFY(fits(child<QLineEdit>(dlg, "edtAdviceIPAddress"), "255.255.255.255", 8));
    QVERIFY(fits(child<QLineEdit>(dlg, "edtControlCommunicationPort"), "65535", 8));
    QVERIFY(fits(child<QComboBox>(dlg, "cmbCom"), "/dev/serial/ttyUSB00", 28));
    QVERIFY(fits(child<QComboBox>(dlg, "cmbBaudRate"), "115200", 28));

    // Each label shows its whole text and ends before its field begins.
    const QList<QPair<const char *, const char *>> pairs = {
        {"lblAdviceIPAddress", "edtAdviceIPAddress"},
        {"lblControlCommunicationPort", "edtControlCommunicationPort"},
        {"lblCOM", "cmbCom"},
        {"lblBaudRate", "cmbBaudRate"},
    };
    for (const auto &pair : pairs) {
        auto *label = child<QLabel>(dlg, pair.first);
        QWidget *field = child<QWidget>(dlg, pair.second);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 pair.first);
        QVERIFY2(label->geometry().right() + 4 <= field->geometry().left(), pair.first);
    }
    // Everything lies inside the group, and the group and buttons inside the dialog.
    auto *group = child<QGroupBox>(dlg, "grpPortConfig");
    for (QWidget *w : group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(group->rect().contains(w->geometry()), qPrintable(w->objectName()));
    QVERIFY(dlg.rect().contains(group->geometry()));
    QVERIFY(dlg.rect().contains(child<QPushButton>(dlg, "btnNetMonitorCancel")->geometry()));
    QVERIFY(group->geometry().bottom() < child<QPushButton>(dlg, "btnNetMonitorOK")->y());
}

void TestDlgCommunicate::replyOfTheLinkBeforeLeavesTheLinkAlone_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("disconnect");
    QTest::addColumn<bool>("spliceCard");   // afterwards
    QTest::addColumn<int>("cardType");      // afterwards; -1 not looked at

    const QByteArray splice("<Port /3/Out/PJ-HDMI/a/b>\r\n");
    const QByteArray preview("<CardTyep:Preview>\r\n");
    QTest::newRow("splice card, the link stays") << splice << false << true << -1;
    QTest::newRow("splice card, disconnect while its effect waits") << splice << true << false << 0;
    QTest::newRow("preview card, the link stays") << preview << false << false << 2;
    QTest::newRow("preview card, disconnect while its effect waits") << preview << true << false << 0;
}

void TestDlgCommunicate::replyOfTheLinkBeforeLeavesTheLinkAlone()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, disconnect);
    QFETCH(bool, spliceCard);
    QFETCH(int, cardType);

    LinkEnvironment env;
    CUsablePortMgr ports;
    g_pUsablePortMgr = &ports;
    const auto forget = qScopeGuard([] { g_pUsablePortMgr = nullptr; });
    DevicePeer first;
    DevicePeer second;
    CDlgCommunicate dlg;
    dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(first.port()));
    dlg.connectDevice();
    QVERIFY(first.waitForText("/*Type;"));

    // The reply reaches the analysis thread, whose pass hands its effect to
    // the GUI thread; that is busy here, so the effect waits.
    first.send(reply);
    QVERIFY(dlg.tcpClient->socket->waitForReadyRead(5000));
    CThreadAnalysisData *thread = dlg.analysisThread;
    QDeadlineTimer deadline(20000);
    while (thread->unreadCount() != 0 || thread->effectsOnTheWay() == 0) {
        QVERIFY(!deadline.hasExpired());
        QThread::msleep(5);
    }
    QVERIFY(!g_pAppStatus->spliceCardPresent);
    if (disconnect)
        dlg.disconnectDevice();
    QTRY_COMPARE(thread->effectsOnTheWay(), 0);
    QCOMPARE(g_pAppStatus->spliceCardPresent.load(), spliceCard);
    if (cardType >= 0)
        QCOMPARE(g_nLinkCardType.load(), cardType);

    // A wall command goes out only to a device with a splice card: after the
    // disconnect, the operator connects to another device, which has none.
    DevicePeer *device = &first;
    if (disconnect) {
        dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(second.port()));
        dlg.connectDevice();
        QVERIFY(second.waitForText("/*Type;"));
        device = &second;
    }
    device->clearReceived();
    g_pBaseHost->sendJointDefault();
    g_pBaseHost->sendSetRowAndColumn(1, 2, 2);
    DevicePeer::pump(100);
    QCOMPARE(!device->received().isEmpty(), spliceCard);
}

QTEST_MAIN(TestDlgCommunicate)
#include "tst_dlgcommunicate.moc"
