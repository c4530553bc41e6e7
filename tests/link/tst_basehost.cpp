// The send facade's write path: the bytes a sender puts on the link, which
// link gets them, which senders flush the TCP socket, the echo to the command
// monitor, free text without the codec, and the pacing wait.

#include "helper_links.h"

#include "link/cbasehost.h"
#include "protocol/ccodecnotifier.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>

using Send = std::function<void()>;
// Lets a std::function be a QTest data column, so each row carries the call it makes on the
// facade.
Q_DECLARE_METATYPE(Send)

class TestBaseHost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void senderBytes_data();
    void senderBytes();
    void sendString_data();
    void sendString();
    void setNetHardwareMacGoesOutThroughSendString();
    void netAddressSendersLeaveATrace_data();
    void netAddressSendersLeaveATrace();
    void noLinkWritesNothingButEchoes();
    void tcpLinkWinsOverSerialLink();
    void serialLinkWhenNoTcpClient();
    void delayMsecKeepsEventsRunning();
};

// Every test function runs between setUpSenderGlobals and tearDownSenderGlobals, so each one
// starts from the state set up there and leaves nothing behind.
void TestBaseHost::init()
{
    setUpSenderGlobals();
}

void TestBaseHost::cleanup()
{
    tearDownSenderGlobals();
}

void TestBaseHost::senderBytes_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("flushed");
    QTest::addColumn<QStringList>("echo");

    CBaseHost *h = g_pBaseHost;
    QTest::newRow("fixed text") << Send([h] { h->sendQueryType(); }) << QByteArray("/*Type;")
                                << false << QStringList{"/*Type;"};
    QTest::newRow("sender without caller") << Send([h] { h->sendDemo(); }) << QByteArray("Demo.")
                                           << false << QStringList{"Demo."};
    // The length 14 keeps the trailing zero byte in the expected link bytes, while the echo text
    // stops before it.
    QTest::newRow("zero byte counted: NetDefault")
        << Send([h] { h->sendNetDefault(); }) << QByteArray("<#NETDEFAULT>\0", 14) << false
        << QStringList{"<#NETDEFAULT>"};
    QTest::newRow("zero byte counted: Unlock")
        << Send([h] { h->sendUnlock(); }) << QByteArray("/%Unlock;\0", 10) << false
        << QStringList{"/%Unlock;"};
    QTest::newRow("port argument, no flush") << Send([h] { h->sendCloseOutput(7); })
                                             << QByteArray("7$.") << false << QStringList{"7$."};
    QTest::newRow("flushed: card-type query")
        << Send([h] { h->sendQueryCardType(); }) << QByteArray("<^CardType>") << true
        << QStringList{"<^CardType>"};
    QTest::newRow("flushed: port-type scan")
        << Send([h] { h->sendScanPortType(); }) << QByteArray("/:ScanPortType;") << true
        << QStringList{"/:ScanPortType;"};
    // The heartbeat is flushed like the queries above but leaves no echo on the command monitor.
    QTest::newRow("flushed, never echoed: heartbeat")
        << Send([h] { h->sendHeartBeat(); }) << QByteArray("/:HeartBeat;") << true
        << QStringList{};
    QTest::newRow("text argument")
        << Send([h] { h->sendSetInResolution(5, QStringLiteral("1920x1080@60")); })
        << QByteArray("$In5->1920x1080@60!") << false << QStringList{"$In5->1920x1080@60!"};
    QTest::newRow("signed arguments")
        << Send([h] { h->sendSetCharPos(-4, 8); }) << QByteArray("<#CharPos-4,8>") << false
        << QStringList{"<#CharPos-4,8>"};
    QTest::newRow("bool argument") << Send([h] { h->sendCharOpenClose(false); })
                                   << QByteArray("CharClose.") << false
                                   << QStringList{"CharClose."};
    QTest::newRow("four octets") << Send([h] { h->sendSetNetGateway(192, 168, 1, 1); })
                                 << QByteArray("<#GAR192.168.1.1>") << false
                                 << QStringList{"<#GAR192.168.1.1>"};
    // Each octet becomes two upper-case hexadecimal digits: 0 gives "00", 0xab gives "AB", 16
    // gives "10", 9 gives "09".
    QTest::newRow("six hexadecimal octets")
        << Send([h] { h->sendSetHSNetHardwareMac(0, 1, 0xab, 16, 255, 9); })
        << QByteArray("<#HSSHAR00.01.AB.10.FF.09>") << false
        << QStringList{"<#HSSHAR00.01.AB.10.FF.09>"};
    QTest::newRow("wall and colour") << Send([h] { h->sendSetTitleColor(2, 255, 128, 0); })
                                     << QByteArray("<#TitleColor2,255,128,0>") << false
                                     << QStringList{"<#TitleColor2,255,128,0>"};
    QTest::newRow("raw command text") << Send([h] { h->sendRawCommand(QStringLiteral("<#X1>")); })
                                      << QByteArray("<#X1>") << false << QStringList{"<#X1>"};
    // SwitchR to one output is left in the socket buffer, while SwitchT is flushed at once; the
    // flushed column tells them apart.
    QTest::newRow("switch R to one output is not flushed")
        << Send([h] { h->sendSwitchR(0, {4}); }) << QByteArray("0R4.") << false
        << QStringList{"0R4."};
    QTest::newRow("switch T is flushed") << Send([h] { h->sendSwitchT(2, {4, 5}); })
                                         << QByteArray("2T4,5.") << true
                                         << QStringList{"2T4,5."};
}

void TestBaseHost::senderBytes()
{
    QFETCH(Send, send);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, flushed);
    QFETCH(QStringList, echo);

    // Each row gets its own listening peer and hands its client to the facade, so bytes from one
    // row cannot reach another.
    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    EchoRecorder recorder;

    send();
    // A flushed command has left the socket's buffer before the event loop runs.
    QCOMPARE(link.client.socket->bytesToWrite() == 0, flushed);
    QCOMPARE(recorder.texts, echo);
    // After the expected count arrives, pumping 20 ms more gives any extra bytes time to arrive,
    // so the comparison also proves nothing follows.
    QVERIFY(link.peer.waitForBytes(bytes.size()));
    DevicePeer::pump(20);
    QCOMPARE(link.peer.received(), bytes);
}

void TestBaseHost::sendString_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QByteArray>("bytes");

    CBaseHost *h = g_pBaseHost;
    QTest::newRow("audio scan") << Send([h] { h->sendScanPortAudio(); })
                                << QByteArray("/:ScanPortAudio;");
    QTest::newRow("typed text unchanged")
        << Send([h] { h->sendString(QStringLiteral("$3AudioOn!")); }) << QByteArray("$3AudioOn!");
    QTest::newRow("Latin-1 bytes") << Send([h] { h->sendString(QStringLiteral("caf\u00e9")); })
                                   << QByteArray("caf\xe9");
    // 3000 bytes in one write shows the facade neither cuts nor splits free text.
    const QString longText(3000, QLatin1Char('A'));
    QTest::newRow("no length limit") << Send([h, longText] { h->sendString(longText); })
                                     << QByteArray(3000, 'A');
    // The empty row waits for zero bytes and then expects none.
    QTest::newRow("empty text") << Send([h] { h->sendString(QString()); }) << QByteArray();
}

void TestBaseHost::sendString()
{
    QFETCH(Send, send);
    QFETCH(QByteArray, bytes);

    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    EchoRecorder recorder;

    send();
    QVERIFY(link.peer.waitForBytes(bytes.size()));
    DevicePeer::pump(50);
    QCOMPARE(link.peer.received(), bytes);
    QCOMPARE(recorder.texts, QStringList());   // free text is never echoed
}

void TestBaseHost::setNetHardwareMacGoesOutThroughSendString()
{
    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    // At the echo the text is already in the socket: written before it is shown.
    qint64 pendingAtEcho = -1;
    // The lambda captures locals by reference; this context object ends the connection when the
    // test function returns.
    QObject context;
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, &context,
            [&] { pendingAtEcho = link.client.socket->bytesToWrite(); });

    g_pBaseHost->sendSetNetHardwareMac(1, 2, 3, 4, 5, 6);
    const QByteArray expected("<#SHAR1.2.3.4.5.6>");
    // The 18 command bytes are still waiting in the socket when the echo fires, so the text was
    // written to the socket before it was echoed and was not flushed.
    QCOMPARE(pendingAtEcho, qint64(expected.size()));
    QVERIFY(link.peer.waitForBytes(expected.size()));
    DevicePeer::pump(20);
    QCOMPARE(link.peer.received(), expected);
}

void TestBaseHost::netAddressSendersLeaveATrace_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QByteArray>("bytes");

    CBaseHost *h = g_pBaseHost;
    QTest::newRow("address") << Send([h] { h->sendSetNetIP(192, 168, 1, 20); })
                             << QByteArray("<#SIPR192.168.1.20>");
    QTest::newRow("subnet mask") << Send([h] { h->sendSetNetSubnet(255, 255, 255, 0); })
                                 << QByteArray("<#SUBR255.255.255.0>");
}

void TestBaseHost::netAddressSendersLeaveATrace()
{
    QFETCH(Send, send);
    QFETCH(QByteArray, bytes);

    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    // The facade must log a debug line containing the command text; if no matching message comes,
    // the test fails.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(bytes)));
    send();
    QVERIFY(link.peer.waitForBytes(bytes.size()));
    QCOMPARE(link.peer.received(), bytes);
}

void TestBaseHost::noLinkWritesNothingButEchoes()
{
    // The peer is reachable, but without setTcpClient or setSerialClient the facade has nowhere to
    // write.
    TcpLink link;   // a device is listening, but the facade holds no link
    QVERIFY(link.connect());
    EchoRecorder recorder;

    g_pBaseHost->sendQueryType();
    g_pBaseHost->sendString(QStringLiteral("/:ScanPortAudio;"));
    g_pBaseHost->sendSetNetHardwareMac(1, 2, 3, 4, 5, 6);
    // Of the four calls only the heartbeat logs the write failure; the echoes expected below come
    // from the query and the MAC setter, not from sendString or the heartbeat.
    QTest::ignoreMessage(QtDebugMsg, "-- write data failed! --");
    g_pBaseHost->sendHeartBeat();

    DevicePeer::pump(100);
    QCOMPARE(link.peer.received(), QByteArray());
    QCOMPARE(recorder.texts, QStringList({"/*Type;", "<#SHAR1.2.3.4.5.6>"}));
}

void TestBaseHost::tcpLinkWinsOverSerialLink()
{
    TcpLink tcp;
    QVERIFY(tcp.connect());
    SerialLink serial;
    if (!serial.open())
        QSKIP("no pseudo-terminal pair (socat missing?)");
    g_pBaseHost->setSerialClient(&serial.client);
    // The serial client is set first, yet every sender, flushed or not, goes to the TCP link.
    g_pBaseHost->setTcpClient(&tcp.client);

    g_pBaseHost->sendQueryType();
    g_pBaseHost->sendString(QStringLiteral("$3AudioOn!"));
    g_pBaseHost->sendHeartBeat();
    g_pBaseHost->sendSwitchV(3, {1, 2});
    const QByteArray expected("/*Type;$3AudioOn!/:HeartBeat;3V1,2.");
    QVERIFY(tcp.peer.waitForBytes(expected.size()));
    // Reading the serial device for 200 ms shows that no bytes went out there.
    QCOMPARE(serial.readDevice(200), QByteArray());
    QCOMPARE(tcp.peer.received(), expected);
}

void TestBaseHost::serialLinkWhenNoTcpClient()
{
    SerialLink serial;
    if (!serial.open())
        QSKIP("no pseudo-terminal pair (socat missing?)");
    g_pBaseHost->setSerialClient(&serial.client);

    g_pBaseHost->sendQueryType();
    g_pBaseHost->sendString(QStringLiteral("$3AudioOn!"));
    g_pBaseHost->sendNetDefault();
    // The return value 6 is the length of "3V1,2.".
    QCOMPARE(g_pBaseHost->sendSwitchV(3, {1, 2}), 6);
    // 37 = 7 + 10 + 14 + 6, the zero from NetDefault included; the literal is split after "\0" so
    // the following '3' is not read as part of an octal escape.
    QCOMPARE(serial.readDevice(300), QByteArray("/*Type;$3AudioOn!<#NETDEFAULT>\0" "3V1,2.", 37));
}

void TestBaseHost::delayMsecKeepsEventsRunning()
{
    bool timerRan = false;
    // The 10 ms timer can only fire if the 80 ms delay keeps processing events.
    QTimer::singleShot(10, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    g_pBaseHost->delayMsec(80);
    const qint64 waited = clock.elapsed();
    // The upper bound only catches a delay that hangs; the lower bound proves the full wait.
    QVERIFY2(waited >= 80 && waited < 1000, qPrintable(QString::number(waited)));
    QVERIFY(timerRan);

    clock.restart();
    // A zero delay must return almost at once.
    g_pBaseHost->delayMsec(0);
    QVERIFY(clock.elapsed() < 20);
}

QTEST_MAIN(TestBaseHost)
#include "tst_basehost.moc"
