// The TCP client against a device on this machine: a connect made by the
// connection dialog sends "/*Type;" and shows the connected title; the device
// closing the connection shows the disconnected state and clears the card
// type; the link card type rule; every read reaches the command monitor and the analysis thread in
// pieces of at most 20480 bytes, nothing lost; a heartbeat reply matched by
// the analysis thread shows the connected state. Connect does not wait for
// the connection: with a host name in the settings file the name is still
// being looked up when Connect returns, and the connection comes later;
// commands sent meanwhile, flushed ones included, go out once it stands.

#include "helper_links.h"
#include "helper_linkstate.h"

#include "devicepeer.h"

#include "app/configkeys.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/clinknotifier.h"
#include "link/ctcpclient.h"
#include "link/linkhandover.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTcpSocket>
#include <QtTest>

class TestTcpClient : public QObject
{
    Q_OBJECT

private slots:
    void connectSendsTypeAndPeerCloseShowsDisconnected();
    void hostNameFromSettingsIsNotWaitedFor();
    void commandsWhileConnectingGoOutOnceConnected_data();
    void commandsWhileConnectingGoOutOnceConnected();
    void linkCardTypeRule_data();
    void linkCardTypeRule();
    void handOverPieces_data();
    void handOverPieces();
    void largeReadReachesMonitorAndThreadWhole();
    void heartbeatReplyThroughAnalysisThreadShowsConnected();
    void emptyReadNotificationDoesNothing();
};

namespace {

// Chooses the network link to the peer in the dialog.
void chooseNetwork(CDlgCommunicate &dlg, const DevicePeer &peer)
{
    dlg.setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    dlg.findChild<QRadioButton *>(QStringLiteral("rdoNetConnect"))->click();
}

} // namespace

void TestTcpClient::connectSendsTypeAndPeerCloseShowsDisconnected()
{
    LinkEnvironment env;
    DevicePeer peer;
    CDlgCommunicate dlg;
    chooseNetwork(dlg, peer);
    LinkStateRecorder state;

    dlg.connectDevice();

    QVERIFY(peer.waitForText("/*Type;"));
    QCOMPARE(peer.received(), QByteArray("/*Type;"));
    QTRY_VERIFY(!state.titles.isEmpty() && state.titles.last() == linkTitle("(Connected)"));
    QCOMPARE(state.titles.first(), linkTitle("(Connecting...)"));
    QVERIFY(g_bConnected);
    QCOMPARE(state.buttons.last(), true);
    QCOMPARE(g_nLinkCardType.load(), 1);
    QCOMPARE(state.messages.last(),
             QStringLiteral("IP:127.0.0.1  Port:") + QString::number(peer.port()));

    state.titles.clear();
    peer.disconnectClient();

    QTRY_VERIFY(!state.titles.isEmpty());
    QCOMPARE(state.titles.last(), linkTitle("(Disconnect)"));
    QVERIFY(!g_bConnected);
    QCOMPARE(state.buttons.last(), false);
    QCOMPARE(g_nLinkCardType.load(), 0);
    QCOMPARE(state.cardTypes.last(), 0);
    // No reconnection is tried.
    DevicePeer::pump(300);
    QVERIFY(!peer.hasClient());
    QCOMPARE(dlg.tcpClient->socket->state(), QAbstractSocket::UnconnectedState);
}

void TestTcpClient::hostNameFromSettingsIsNotWaitedFor()
{
    LinkEnvironment env;
    DevicePeer peer;
    env.folder.writeConfig(ConfigKey::NetIp, QStringLiteral("localhost"));
    env.folder.writeConfig(ConfigKey::NetPort, QString::number(peer.port()));
    env.folder.writeConfig(ConfigKey::ConnectType, 1);
    CDlgCommunicate dlg;
    QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("edtAdviceIPAddress"))->text(), QStringLiteral("localhost"));
    LinkStateRecorder state;

    dlg.connectDevice();

    // Returned before the connection stands: the lookup and the connection
    // happen while the event loop runs (a name looked up before in this
    // run comes from Qt's cache, and the socket is connecting already).
    const QAbstractSocket::SocketState socketState = dlg.tcpClient->socket->state();
    QVERIFY2(socketState == QAbstractSocket::HostLookupState
                 || socketState == QAbstractSocket::ConnectingState,
             qPrintable(QString::number(socketState)));
    QCOMPARE(state.titles, QStringList{linkTitle("(Connecting...)")});
    // The first query, written meanwhile, goes out once the connection stands.
    QVERIFY(peer.waitForText("/*Type;"));
    QCOMPARE(peer.received(), QByteArray("/*Type;"));
    QTRY_COMPARE(state.titles.last(), linkTitle("(Connected)"));
    QVERIFY(g_bConnected);
}

void TestTcpClient::commandsWhileConnectingGoOutOnceConnected_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("address") << "127.0.0.1";
    QTest::newRow("host name") << "localhost";
}

void TestTcpClient::commandsWhileConnectingGoOutOnceConnected()
{
    QFETCH(QString, host);
    LinkEnvironment env;
    setUpSenderGlobals();
    const auto tearDown = qScopeGuard([] { tearDownSenderGlobals(); });
    DevicePeer peer;
    CTcpClient client;
    client.host = host;
    client.port = peer.port();
    g_pBaseHost->setTcpClient(&client);

    client.connectToDevice();
    QVERIFY(client.socket->state() != QAbstractSocket::ConnectedState);
    g_pBaseHost->sendString(QStringLiteral("/*Type;"));
    g_pBaseHost->sendHeartBeat();   // a command the facade flushes

    QVERIFY(peer.waitForText("/:HeartBeat;"));
    QCOMPARE(peer.received(), QByteArray("/*Type;/:HeartBeat;"));
    QCOMPARE(client.socket->state(), QAbstractSocket::ConnectedState);
}

void TestTcpClient::linkCardTypeRule_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("labelRefreshed");
    QTest::newRow("unknown becomes control card") << 0 << 1 << true;
    QTest::newRow("control card stays") << 1 << 1 << true;
    QTest::newRow("preview card is kept, label untouched") << 2 << 2 << false;
}

void TestTcpClient::linkCardTypeRule()
{
    QFETCH(int, before);
    LinkEnvironment env;
    CTcpClient client;
    LinkStateRecorder state;
    g_nLinkCardType = before;

    // A heartbeat reply, whichever link carried it, shows the connected state.
    client.sl_receiveHeartBeat();

    QTEST(g_nLinkCardType.load(), "after");
    QFETCH(bool, labelRefreshed);
    QCOMPARE(state.cardTypes, labelRefreshed ? QList<int>{1} : QList<int>{});
    QCOMPARE(state.titles, QStringList{linkTitle("(Connected)")});
    QVERIFY(g_bConnected);

    // A lost link names no card any more: the label reads the unknown type.
    state.cardTypes.clear();
    client.sl_netDisconnected();
    QCOMPARE(g_nLinkCardType.load(), 0);
    QCOMPARE(state.cardTypes, QList<int>{0});
    QVERIFY(!g_bConnected);
}

void TestTcpClient::handOverPieces_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("pieces");
    const int k = LinkHandOver::kHandOverSize;
    QTest::newRow("nothing") << 0 << QList<int>{};
    QTest::newRow("one byte") << 1 << QList<int>{1};
    QTest::newRow("exactly the buffer") << k << QList<int>{k};
    QTest::newRow("one byte more") << k + 1 << QList<int>{k, 1};
    QTest::newRow("two and a half buffers") << 2 * k + k / 2 << QList<int>{k, k, k / 2};
}

void TestTcpClient::handOverPieces()
{
    QFETCH(int, size);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('A' + i % 23);

    QList<int> pieces;
    QByteArray joined;
    bool zeroFilled = true;
    LinkHandOver::handOverInPieces(bytes, [&](unsigned char *buf, uint n) {
        pieces << int(n);
        joined.append(reinterpret_cast<const char *>(buf), int(n));
        // The rest of the hand-over buffer reads as zeros.
        for (int i = int(n); i < LinkHandOver::kHandOverSize; ++i)
            zeroFilled = zeroFilled && buf[i] == 0;
    });
    QTEST(pieces, "pieces");
    QCOMPARE(joined, bytes);
    QVERIFY(zeroFilled);
}

void TestTcpClient::largeReadReachesMonitorAndThreadWhole()
{
    LinkEnvironment env;
    TcpLink link;
    QVERIFY(link.connect());
    CTcpClient &client = link.client;
    LinkStateRecorder state;
    QByteArray handed;
    int largestPiece = 0;
    connect(&client, &CTcpClient::si_copyDataToThread, this, [&](unsigned char *buf, uint n) {
        handed.append(reinterpret_cast<const char *>(buf), int(n));
        largestPiece = qMax(largestPiece, int(n));
    });

    QByteArray sent;
    for (int i = 0; sent.size() < 100000; ++i)
        sent += QByteArray("<Reply ") + QByteArray::number(i) + ">\r\n";
    link.peer.send(sent);

    QTRY_COMPARE(handed.size(), sent.size());
    QCOMPARE(handed, sent);
    QVERIFY(largestPiece <= LinkHandOver::kHandOverSize);
    QCOMPARE(state.shownChunks.join(), sent);
    QVERIFY(client.linkTimer->isActive());
}

void TestTcpClient::heartbeatReplyThroughAnalysisThreadShowsConnected()
{
    LinkEnvironment env;
    DevicePeer peer;
    CDlgCommunicate dlg;
    chooseNetwork(dlg, peer);
    dlg.connectDevice();
    QVERIFY(peer.waitForText("/*Type;"));
    QTRY_VERIFY(g_bConnected);

    // Shown disconnected (as after a lost link); the device's heartbeat reply
    // goes through the analysis thread and brings the connected state back.
    g_bConnected = false;
    LinkStateRecorder state;
    peer.send("<HeartBeat>\r\n");

    QTRY_VERIFY(g_bConnected);
    QVERIFY(state.titles.contains(linkTitle("(Connected)")));
    // The monitor was given the chunk (it leaves the heartbeat out itself).
    QCOMPARE(state.shownChunks, QList<QByteArray>{"<HeartBeat>\r\n"});
}

void TestTcpClient::emptyReadNotificationDoesNothing()
{
    LinkEnvironment env;
    CTcpClient client;
    LinkStateRecorder state;
    int handed = 0;
    connect(&client, &CTcpClient::si_copyDataToThread, this, [&] { ++handed; });

    client.sl_TcpRecvMessage();

    QVERIFY(!client.linkTimer->isActive());
    QCOMPARE(handed, 0);
    QVERIFY(state.shownChunks.isEmpty());
}

QTEST_MAIN(TestTcpClient)
#include "tst_tcpclient.moc"
