// The serial client: the baud table, 8N1 on a pseudo-terminal opened by its
// path, a flush before every close, reads to the monitor and the analysis
// thread, the heartbeat tick's miss counting and titles (as a table), a read
// leaving a paused heartbeat paused, and once in real time over a
// pseudo-terminal pair through the connection dialog and the real analysis
// thread: "/*Type;" arrives, heartbeats every 4 s, the lost title after three
// misses, the retry title after five, and a heartbeat reply restoring it.
// A device that vanishes (the far end of the pair killed) closes the port at
// once, with no write tried again and the program idle afterwards, and the
// next connect opens a port again.

#include "helper_links.h"
#include "helper_linkstate.h"

#include "ptypair.h"

#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"

#include "modalanswerer.h"

#include <sys/resource.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

class TestSerialClient : public QObject
{
    Q_OBJECT

private slots:
    void baudTable_data();
    void baudTable();
    void opensEightNoneOneAtBaudText_data();
    void opensEightNoneOneAtBaudText();
    void openFailsForMissingPort();
    void closeSendsQueuedBytesFirst();
    void secondOpenMakesNewPortUsedForReads();
    void readGoesToMonitorAndThread();
    void readKeepsPausedHeartbeatPaused();
    void heartbeatTick_data();
    void heartbeatTick();
    void heartbeatReplyRestoresConnected();
    void silentDeviceOverPseudoTerminal();
    void vanishedDeviceClosesPortAndStaysIdle();
};

namespace {

// The CPU time this process has used so far, in milliseconds.
qint64 cpuMsecs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Counts the warnings of writes to a port that is not open.
QtMessageHandler g_previousHandler = nullptr;
int g_closedWrites = 0;
void countClosedWrites(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("QIODevice::write")))
        ++g_closedWrites;
    g_previousHandler(type, context, text);
}

// A chunk the device side read, with its arrival time.
struct Arrival {
    qint64 ms;
    QByteArray bytes;
};

} // namespace

void TestSerialClient::baudTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rate");
    const int rates[] = {110,   300,   600,   1200,   2400,   4800,   9600,  14400,
                         19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (int rate : rates)
        QTest::addRow("%d", rate) << QString::number(rate) << rate;
    QTest::newRow("trailing blank") << QStringLiteral("9600 ") << 9600;
    QTest::newRow("not a number") << QStringLiteral("abc") << 9600;
    QTest::newRow("empty") << QString() << 9600;
    QTest::newRow("unlisted rate") << QStringLiteral("230400") << 9600;
    QTest::newRow("leading zero") << QStringLiteral("01200") << 9600;
}

void TestSerialClient::baudTable()
{
    QFETCH(QString, text);
    QTEST(int(CSerialClient::baudRateFromText(text)), "rate");
}

void TestSerialClient::opensEightNoneOneAtBaudText_data()
{
    QTest::addColumn<QString>("baudText");
    QTest::addColumn<int>("rate");
    QTest::newRow("9600 with a blank") << QStringLiteral("9600 ") << 9600;
    QTest::newRow("abc") << QStringLiteral("abc") << 9600;
    QTest::newRow("115200") << QStringLiteral("115200") << 115200;
}

void TestSerialClient::opensEightNoneOneAtBaudText()
{
    PtyPair pty;
    QVERIFY(pty.start());
    CSerialClient client;
    // The path behind the link, as an operator would type it.
    client.portName = pty.programSideTarget();
    QFETCH(QString, baudText);
    client.baudRate = baudText;

    QVERIFY(client.openPort());

    QVERIFY(client.isOpen());
    QTEST(int(client.serialPort->baudRate()), "rate");
    QCOMPARE(client.serialPort->dataBits(), QSerialPort::Data8);
    QCOMPARE(client.serialPort->parity(), QSerialPort::NoParity);
    QCOMPARE(client.serialPort->stopBits(), QSerialPort::OneStop);
    QCOMPARE(client.serialPort->flowControl(), QSerialPort::NoFlowControl);
    QVERIFY(client.closePort());
    QVERIFY(!client.isOpen());
    QVERIFY(!client.closePort());   // nothing open any more
}

void TestSerialClient::openFailsForMissingPort()
{
    CSerialClient client;
    QVERIFY(!client.closePort());   // no port yet
    client.portName = QStringLiteral("/dev/corvexa-no-such-port");
    QVERIFY(!client.openPort());
    QVERIFY(client.serialPort);
    QVERIFY(!client.isOpen());
}

void TestSerialClient::closeSendsQueuedBytesFirst()
{
    SerialLink link;
    QVERIFY(link.openThroughClient());

    // Written without running the event loop, then closed at once.
    link.client.serialPort->write("/:HeartBeat;");
    QVERIFY(link.client.closePort());

    QCOMPARE(link.readDevice(300), QByteArray("/:HeartBeat;"));
}

void TestSerialClient::secondOpenMakesNewPortUsedForReads()
{
    LinkEnvironment env;
    SerialLink link;
    QVERIFY(link.openThroughClient());
    CSerialClient &client = link.client;
    client.bindReceive();
    QSerialPort *first = client.serialPort;
    QVERIFY(client.closePort());
    QVERIFY(client.openPort());
    client.bindReceive();

    QVERIFY(client.serialPort != first);
    QCOMPARE(first->parent(), &client);   // the old port stays, closed
    QVERIFY(!first->isOpen());

    LinkStateRecorder state;
    link.device.write("V:1->2;");
    QVERIFY(link.device.waitForBytesWritten(1000));
    QTRY_COMPARE(state.shownChunks.join(), QByteArray("V:1->2;"));
}

void TestSerialClient::readGoesToMonitorAndThread()
{
    LinkEnvironment env;
    SerialLink link;
    QVERIFY(link.openThroughClient());
    link.client.bindReceive();
    LinkStateRecorder state;
    QByteArray handed;
    connect(&link.client, &CSerialClient::si_copyDataToThread, this,
            [&](unsigned char *buf, uint n) { handed.append(reinterpret_cast<char *>(buf), int(n)); });

    QByteArray sent;
    for (int i = 0; sent.size() < 30000; ++i)
        sent += "<Reply " + QByteArray::number(i) + ">\r\n";
    link.device.write(sent);

    QTRY_COMPARE(handed.size(), sent.size());
    QCOMPARE(handed, sent);
    QCOMPARE(state.shownChunks.join(), sent);
}

void TestSerialClient::readKeepsPausedHeartbeatPaused()
{
    LinkEnvironment env;
    SerialLink link;
    QVERIFY(link.openThroughClient());
    CSerialClient &client = link.client;
    client.bindReceive();
    LinkStateRecorder state;

    // Paused (as around an EDID update): the device's answers do not restart it.
    link.device.write("<EDID ok>");
    QTRY_COMPARE(state.shownChunks.size(), 1);
    QVERIFY(!client.isHeartbeatRunning());

    // Running: a read gives the next tick a full interval again.
    client.startHeartbeat();
    QTest::qWait(1500);
    link.device.write("<more>");
    QTRY_COMPARE(state.shownChunks.size(), 2);
    QVERIFY(client.isHeartbeatRunning());
    QVERIFY(client.heartbeatTimer->remainingTime() > CSerialClient::kHeartbeatIntervalMs - 500);
}

void TestSerialClient::heartbeatTick_data()
{
    QTest::addColumn<int>("missBefore");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("missAfter");
    QTest::addColumn<QStringList>("titles");

    const QString lost = linkTitle("(Disconnect)");
    const QString retry = linkTitle("(Disconnect connect again...)");
    QTest::newRow("first tick: nothing sent before")
        << 0 << false << false << 0 << QStringList{};
    QTest::newRow("answered tick") << 2 << true << true << 2 << QStringList{};
    QTest::newRow("first miss") << 0 << true << false << 1 << QStringList{};
    QTest::newRow("third miss: lost") << 2 << true << false << 3 << QStringList{lost};
    QTest::newRow("fourth miss: title kept") << 3 << true << false << 4 << QStringList{};
    QTest::newRow("fifth miss: retrying") << 4 << true << false << 5 << QStringList{lost, retry};
    QTest::newRow("retrying, answered: still retrying")
        << 7 << true << true << 7 << QStringList{lost, retry};
    QTest::newRow("count wraps back to five")
        << 65534 << true << false << 5 << QStringList{lost, retry};
}

void TestSerialClient::heartbeatTick()
{
    LinkEnvironment env;
    CSerialClient client;
    QFETCH(int, missBefore);
    QFETCH(bool, sent);
    QFETCH(bool, answered);
    client.missCount = missBefore;
    client.heartbeatSent = sent;
    client.heartbeatAnswered = answered;
    g_bConnected = true;
    g_nLinkCardType = 1;
    LinkStateRecorder state;

    client.sl_timerOut();

    QTEST(client.missCount, "missAfter");
    QTEST(state.titles, "titles");
    QFETCH(QStringList, titles);
    QCOMPARE(g_bConnected.load(), titles.isEmpty());
    QCOMPARE(state.buttons.isEmpty(), titles.isEmpty());
    // A lost link names no card.
    if (!titles.isEmpty()) {
        QCOMPARE(state.cardTypes.last(), 0);
        QCOMPARE(g_nLinkCardType.load(), 0);
    }
    // Every tick sends a heartbeat and waits a full interval for the next.
    QVERIFY(client.heartbeatSent);
    QVERIFY(!client.heartbeatAnswered);
    QVERIFY(client.isHeartbeatRunning());
    QCOMPARE(client.heartbeatTimer->interval(), CSerialClient::kHeartbeatIntervalMs);
}

void TestSerialClient::heartbeatReplyRestoresConnected()
{
    LinkEnvironment env;
    CSerialClient client;
    client.missCount = 9;
    client.heartbeatSent = true;
    LinkStateRecorder state;

    client.sl_receiveHeartBeat();

    QCOMPARE(client.missCount, 0);
    QVERIFY(client.heartbeatAnswered);
    QVERIFY(g_bConnected);
    QCOMPARE(state.titles, QStringList{linkTitle("(Connected)")});
    QCOMPARE(state.buttons, QList<bool>{true});
    // The serial link leaves the card type alone.
    QVERIFY(state.cardTypes.isEmpty());

    // The next tick counts from zero.
    client.sl_timerOut();
    QCOMPARE(client.missCount, 0);
}

void TestSerialClient::silentDeviceOverPseudoTerminal()
{
    LinkEnvironment env;
    PtyPair pty;
    QVERIFY(pty.start());
    QSerialPort device;
    QVERIFY(openDeviceSide(device, pty));
    CDlgCommunicate dlg;
    chooseSerialPort(dlg, pty.programSide());
    LinkStateRecorder state;
    QList<Arrival> heartbeats;
    QByteArray received;
    QElapsedTimer clock;

    clock.start();
    dlg.connectDevice();
    QVERIFY(dlg.serialClient->isOpen());
    QCOMPARE(g_pBaseHost->m_pSerialClient, dlg.serialClient);
    QCOMPARE(state.messages.last(),
             QStringLiteral("COM:") + pty.programSide() + QStringLiteral("  Baudrate:9600"));

    qint64 lostAt = -1;
    qint64 retryAt = -1;
    const QString lost = linkTitle("(Disconnect)");
    const QString retry = linkTitle("(Disconnect connect again...)");
    QDeadlineTimer deadline(26000);
    while (!deadline.hasExpired() && retryAt < 0) {
        QTest::qWait(20);
        const QByteArray bytes = device.readAll();
        received += bytes;
        if (bytes.contains("/:HeartBeat;"))
            heartbeats << Arrival{clock.elapsed(), bytes};
        if (lostAt < 0 && state.titles.contains(lost))
            lostAt = clock.elapsed();
        if (retryAt < 0 && state.titles.contains(retry))
            retryAt = clock.elapsed();
    }

    QVERIFY(received.startsWith("/*Type;"));
    // Heartbeats every 4 s; the count grows from the second unanswered one:
    // lost at the fourth tick (16 s), retrying at the sixth (24 s).
    QVERIFY2(heartbeats.size() >= 5, qPrintable(QString::number(heartbeats.size())));
    QVERIFY(heartbeats.first().ms >= CSerialClient::kHeartbeatIntervalMs - 100);
    for (int i = 1; i < heartbeats.size(); ++i) {
        const qint64 gap = heartbeats[i].ms - heartbeats[i - 1].ms;
        QVERIFY2(gap >= CSerialClient::kHeartbeatIntervalMs - 100 && gap < 6000,
                 qPrintable(QString::number(gap)));
    }
    QVERIFY2(lostAt >= 4 * CSerialClient::kHeartbeatIntervalMs - 100 && lostAt < 19000,
             qPrintable(QString::number(lostAt)));
    QVERIFY2(retryAt >= 6 * CSerialClient::kHeartbeatIntervalMs - 100 && retryAt < 26000,
             qPrintable(QString::number(retryAt)));
    QVERIFY(!g_bConnected);
    QCOMPARE(state.buttons.last(), false);

    // The device answers a heartbeat: the analysis thread matches the reply
    // and the connected state is back at once.
    state.titles.clear();
    device.write("<HeartBeat>\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(g_bConnected, 2000);
    QCOMPARE(state.titles.last(), linkTitle("(Connected)"));
    QCOMPARE(state.buttons.last(), true);
    QCOMPARE(dlg.serialClient->missCount, 0);
}

void TestSerialClient::vanishedDeviceClosesPortAndStaysIdle()
{
    LinkEnvironment env;
    PtyPair pty;
    QVERIFY(pty.start());
    QSerialPort device;
    QVERIFY(openDeviceSide(device, pty));
    CDlgCommunicate dlg;
    chooseSerialPort(dlg, pty.programSide());
    dlg.connectDevice();
    QVERIFY(dlg.serialClient->isOpen());
    QByteArray received;
    QTRY_VERIFY((received += device.readAll()).contains("/*Type;"));
    g_bConnected = true;   // as after a heartbeat reply
    LinkStateRecorder state;
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 8000);

    QSerialPort *lostPort = dlg.serialClient->serialPort;
    int portErrors = 0;
    connect(lostPort, &QSerialPort::errorOccurred, this, [&](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError)
            ++portErrors;
    });
    g_closedWrites = 0;
    g_previousHandler = qInstallMessageHandler(countClosedWrites);

    // The device vanishes while a heartbeat waits to be written.
    pty.killFarEnd();
    QElapsedTimer clock;
    clock.start();
    g_pBaseHost->sendHeartBeat();

    QTRY_VERIFY_WITH_TIMEOUT(!dlg.serialClient->isOpen(), CSerialClient::kHeartbeatIntervalMs);
    QVERIFY2(clock.elapsed() < CSerialClient::kHeartbeatIntervalMs,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(lostPort->bytesToWrite(), qint64(0));   // the queue went with the port
    QVERIFY(!dlg.serialClient->isHeartbeatRunning());
    QVERIFY(!g_bConnected);
    QCOMPARE(state.titles.last(), linkTitle("(Disconnect)"));
    QCOMPARE(state.buttons.last(), false);
    QCOMPARE(state.cardTypes.last(), 0);
    QTRY_VERIFY(answerer.answered());
    QVERIFY2(answerer.seenText().contains(QStringLiteral("stopped working")),
             qPrintable(answerer.seenText()));
    QVERIFY(state.messages.last().startsWith(QStringLiteral("COM:") + pty.programSide()));
    QVERIFY(state.messages.last().contains(QStringLiteral("Error:")));
    const int errorsAtClose = portErrors;

    // Nothing more is written, and the program idles: a port left open
    // retries its queued bytes thousands of times a second.
    const qint64 cpuBefore = cpuMsecs();
    QTest::qWait(10000);
    const qint64 cpuUsed = cpuMsecs() - cpuBefore;
    qInstallMessageHandler(g_previousHandler);
    QVERIFY2(errorsAtClose <= 2, qPrintable(QString::number(errorsAtClose)));
    QCOMPARE(portErrors, errorsAtClose);
    QCOMPARE(g_closedWrites, 0);
    QVERIFY2(cpuUsed < 1000, qPrintable(QStringLiteral("%1 ms of CPU in 10 s").arg(cpuUsed)));
    QVERIFY(!dlg.serialClient->isOpen());

    // Connect opens a port again.
    PtyPair again;
    QVERIFY(again.start());
    QSerialPort newDevice;
    QVERIFY(openDeviceSide(newDevice, again));
    chooseSerialPort(dlg, again.programSide());
    dlg.connectDevice();
    QVERIFY(dlg.serialClient->isOpen());
    QVERIFY(dlg.serialClient->serialPort != lostPort);
    QVERIFY(dlg.serialClient->isHeartbeatRunning());
    received.clear();
    QTRY_VERIFY((received += newDevice.readAll()).contains("/*Type;"));
}

QTEST_MAIN(TestSerialClient)
#include "tst_serialclient.moc"
