// Switching an input to outputs: the exact commands by card type and send
// mode, "V" commands of at most 15 outputs, and the waits between commands on
// 288- and 144-port devices, measured at a loopback device peer. A list too
// long for the device's 1024-byte command buffer goes out in commands of at
// most 15 outputs, in order, paced like the "V" groups; a list that fits
// keeps its one command.

#include "helper_links.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"

#include <QElapsedTimer>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// Counts from first to last, both included: range(1, 15) has 15 items; first above last gives an
// empty list.
QList<int> range(int first, int last)
{
    QList<int> list;
    for (int i = first; i <= last; ++i)
        list << i;
    return list;
}

// Comma-separated decimals with no trailing comma; an empty list gives empty bytes.
QByteArray joined(const QList<int> &outputs)
{
    QByteArrayList parts;
    for (int output : outputs)
        parts << QByteArray::number(output);
    return parts.join(',');
}

// The commands prefix + 15 outputs + ".", then the next 15, and so on.
QByteArrayList inFifteens(const QByteArray &prefix, const QList<int> &outputs)
{
    // mid keeps the short rest: 288 outputs give 19 commands of 15 and one of 3, 20 in all.
    QByteArrayList commands;
    for (int i = 0; i < outputs.size(); i += 15)
        commands << prefix + joined(outputs.mid(i, 15)) + ".";
    return commands;
}

// No wait of the switch may be missing or added: the smallest is 50 ms.
constexpr int kOverrunMs = 400;

} // namespace

// Tests sendSwitch and sendSwitchV against a loopback device peer: the command bytes, the echo and
// the time spent waiting.
class TestSwitchPacing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandsAndWaits_data();
    void commandsAndWaits();
    void sendsNothing_data();
    void sendsNothing();
    void noLinkEchoesWaitsAndReturnsMinusOne();
    void sendSwitchVReturnsLastWrite();
    void modeReadOnceBeforeTheWait();
    void longListsGoOutInParts_data();
    void longListsGoOutInParts();
    void switchListParts_data();
    void switchListParts();

private:
    void registerInput(int port, int cardType);

    std::vector<std::unique_ptr<QTreeWidgetItem>> m_items;
};

void TestSwitchPacing::initTestCase()
{
    setUpSenderGlobals();
}

void TestSwitchPacing::init()
{
    setUpSenderGlobals();
    // Defaults for each row: send mode 1 and a port limit of 289, the value the rows label as 288
    // ports (145 is 144, 37 is 36).
    g_nSendMode = 1;
    g_pAppStatus->portLimit = 289;
}

void TestSwitchPacing::cleanup()
{
    tearDownSenderGlobals();
    // Each registered input is removed from the manager before clear() destroys its tree item.
    for (const auto &item : m_items)
        g_pTreeWidgetSignalMgr->removeInput(item.get());
    m_items.clear();
    // Restores send mode 1 after rows that change it.
    g_nSendMode = 1;
}

// Records an input with its port and card type; the card type and the send mode together pick the
// command letter.
void TestSwitchPacing::registerInput(int port, int cardType)
{
    m_items.push_back(std::make_unique<QTreeWidgetItem>());
    auto *input = new CDataInput;
    input->port = port;
    input->cardType = cardType;
    g_pTreeWidgetSignalMgr->setInput(m_items.back().get(), input);
}

void TestSwitchPacing::commandsAndWaits_data()
{
    QTest::addColumn<int>("portLimit");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<int>("sendMode");
    QTest::addColumn<int>("input");
    QTest::addColumn<QList<int>>("outputs");
    QTest::addColumn<QByteArrayList>("commands");
    // Each wait is measured from the echo of the command before; the first one from the moment
    // sendSwitch is called.
    QTest::addColumn<QList<int>>("waitsBefore");   // the wait before each command, ms

    // The input, "V", the first 15 outputs and a closing dot.
    const QByteArray v1to15 = "3V" + joined(range(1, 15)) + ".";

    // On 288 ports a 50 ms wait comes before the first group and 80 ms before each further group.
    QTest::newRow("288 ports, HDMI input, 16 outputs: 50, then 80 between the groups")
        << 289 << 5 << 1 << 3 << range(1, 16) << QByteArrayList{v1to15, "3V16."}
        << QList<int>{50, 80};
    QTest::newRow("144 ports: no first wait, 80 between the groups")
        << 145 << 5 << 1 << 3 << range(1, 16) << QByteArrayList{v1to15, "3V16."}
        << QList<int>{0, 80};
    // 31 outputs split into 15, 15 and 1; the 36-port device waits nowhere.
    QTest::newRow("36 ports, 31 outputs: 15, 15 and 1, no wait at all")
        << 37 << 5 << 1 << 3 << range(1, 31)
        << QByteArrayList{v1to15, "3V" + joined(range(16, 30)) + ".", "3V31."}
        << QList<int>{0, 0, 0};
    QTest::newRow("288 ports, 31 outputs: two waits between three groups")
        << 289 << 5 << 1 << 3 << range(1, 31)
        << QByteArrayList{v1to15, "3V" + joined(range(16, 30)) + ".", "3V31."}
        << QList<int>{50, 80, 80};
    QTest::newRow("exactly 15 outputs: one command")
        << 289 << 5 << 1 << 3 << range(1, 15) << QByteArrayList{v1to15} << QList<int>{50};
    QTest::newRow("exactly 30 outputs: two commands, one wait")
        << 289 << 5 << 1 << 3 << range(1, 30)
        << QByteArrayList{v1to15, "3V" + joined(range(16, 30)) + "."} << QList<int>{50, 80};
    // Duplicates are neither removed nor sorted.
    QTest::newRow("repeated outputs keep their order")
        << 37 << 5 << 1 << 3 << QList<int>{9, 2, 9} << QByteArrayList{"3V9,2,9."} << QList<int>{0};
    QTest::newRow("card type 5 in mode 2 is switched with V")
        << 289 << 5 << 2 << 3 << QList<int>{1, 2} << QByteArrayList{"3V1,2."} << QList<int>{50};
    QTest::newRow("HDBaseT, mode 1: V")
        << 145 << 8 << 1 << 3 << QList<int>{1, 2} << QByteArrayList{"3V1,2."} << QList<int>{0};
    QTest::newRow("HDBaseT, mode 2: R to all outputs")
        << 289 << 8 << 2 << 3 << QList<int>{1, 2} << QByteArrayList{"3R1,2."} << QList<int>{50};
    // Mode 3 puts the output first and the input after "S", one command per output; only the first
    // command waits.
    QTest::newRow("HDBaseT, mode 3: S, one command per output, output first")
        << 289 << 8 << 3 << 4 << QList<int>{7, 9} << QByteArrayList{"7S4.", "9S4."}
        << QList<int>{50, 0};
    QTest::newRow("mode 3 on 144 ports: no wait")
        << 145 << 8 << 3 << 4 << QList<int>{7, 9} << QByteArrayList{"7S4.", "9S4."}
        << QList<int>{0, 0};
    QTest::newRow("fiber, mode 4: Q to all outputs")
        << 289 << 12 << 4 << 3 << range(1, 20) << QByteArrayList{"3Q" + joined(range(1, 20)) + "."}
        << QList<int>{50};
    QTest::newRow("fiber, mode 5: F, one command per output")
        << 289 << 12 << 5 << 4 << QList<int>{7, 9} << QByteArrayList{"7F4.", "9F4."}
        << QList<int>{50, 0};
    QTest::newRow("mode 6 with 20 outputs: one T command")
        << 289 << 8 << 6 << 3 << range(1, 20) << QByteArrayList{"3T" + joined(range(1, 20)) + "."}
        << QList<int>{50};
    // Mode 7 sends V, then T for the same outputs, 100 ms apart; even the 288-port device skips
    // the first wait here.
    QTest::newRow("mode 7 on 288 ports: V, 100, T, no first wait")
        << 289 << 12 << 7 << 6 << QList<int>{2, 5} << QByteArrayList{"6V2,5.", "6T2,5."}
        << QList<int>{0, 100};
    QTest::newRow("mode 7 on 144 ports: V, 100, T")
        << 145 << 12 << 7 << 6 << QList<int>{2, 5} << QByteArrayList{"6V2,5.", "6T2,5."}
        << QList<int>{0, 100};
    QTest::newRow("mode 7 on 36 ports: no wait")
        << 37 << 12 << 7 << 6 << QList<int>{2, 5} << QByteArrayList{"6V2,5.", "6T2,5."}
        << QList<int>{0, 0};
    // The V groups keep their 80 ms spacing, then 100 ms come before one T with all 16 outputs.
    QTest::newRow("mode 7, 16 outputs: V groups, then one T")
        << 289 << 8 << 7 << 3 << range(1, 16)
        << QByteArrayList{v1to15, "3V16.", "3T" + joined(range(1, 16)) + "."}
        << QList<int>{0, 80, 100};
}

void TestSwitchPacing::commandsAndWaits()
{
    QFETCH(int, portLimit);
    QFETCH(int, cardType);
    QFETCH(int, sendMode);
    QFETCH(int, input);
    QFETCH(QList<int>, outputs);
    QFETCH(QByteArrayList, commands);
    QFETCH(QList<int>, waitsBefore);
    // Every row gives one wait per command.
    QCOMPARE(waitsBefore.size(), commands.size());

    // The lower bounds hold on every run. The upper bound (no wait added)
    // is a timing limit on a possibly loaded machine: a run that overran is
    // tried again, since an added wait overruns on every run.
    registerInput(input, cardType);
    qint64 duration = 0;
    int totalWait = 0;
    // At most three attempts; only an overrun of the upper bound starts another, and the lower
    // bounds fail at once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        TcpLink link;
        QVERIFY(link.connect());
        g_pBaseHost->setTcpClient(&link.client);
        g_pAppStatus->portLimit = portLimit;
        g_nSendMode = sendMode;
        EchoRecorder echo;

        // Both clocks are read before the call, since sendSwitch returns only after all its waits.
        const qint64 start = link.clock.elapsed();
        const qint64 echoStart = echo.clock.elapsed();
        g_pBaseHost->sendSwitch(input, outputs);
        duration = link.clock.elapsed() - start;

        // join() without a separator concatenates, which is how the commands arrive at the peer.
        const QByteArray expected = commands.join();
        QVERIFY(link.peer.waitForBytes(expected.size()));
        DevicePeer::pump(20);
        QCOMPARE(link.peer.received(), expected);
        QCOMPARE(echo.texts.size(), commands.size());

        // Each wait lies between the commands it separates, timed when the
        // link was handed each command (the peer may read a burst late).
        qint64 previous = echoStart;
        totalWait = 0;
        for (int i = 0; i < commands.size(); ++i) {
            const qint64 arrival = echo.msecs.at(i);
            // One millisecond of slack covers rounding between two clock readings.
            QVERIFY2(arrival - previous >= waitsBefore.at(i) - 1,
                     qPrintable(QStringLiteral("command %1 came %2 ms after the one before, expected %3")
                                    .arg(i + 1).arg(arrival - previous).arg(waitsBefore.at(i))));
            previous = arrival;
            totalWait += waitsBefore.at(i);
        }
        QVERIFY2(duration >= totalWait,
                 qPrintable(QStringLiteral("the switch took %1 ms, its waits %2 ms")
                                .arg(duration).arg(totalWait)));
        // Detaches the client before the link is destroyed at the end of the attempt.
        g_pBaseHost->setTcpClient(nullptr);
        // A run within the bound ends the loop; after three overruns the check below fails.
        if (duration < totalWait + kOverrunMs)
            break;
    }
    QVERIFY2(duration < totalWait + kOverrunMs,
             qPrintable(QStringLiteral("the switch took %1 ms, its waits %2 ms")
                            .arg(duration).arg(totalWait)));
}

void TestSwitchPacing::sendsNothing_data()
{
    QTest::addColumn<int>("registeredInput");
    QTest::addColumn<int>("sendMode");
    QTest::addColumn<int>("input");
    QTest::addColumn<QList<int>>("outputs");

    // An empty list is refused before any wait or echo.
    QTest::newRow("empty output list") << 3 << 1 << 3 << QList<int>{};
    // Input 4 has no record: only port 3 is registered.
    QTest::newRow("input without record") << 3 << 1 << 4 << QList<int>{1, 2};
    QTest::newRow("unknown send mode") << 3 << 9 << 3 << QList<int>{1, 2};
    // Mode 0 is refused like the unknown mode 9.
    QTest::newRow("send mode 0") << 3 << 0 << 3 << QList<int>{1, 2};
}

void TestSwitchPacing::sendsNothing()
{
    QFETCH(int, registeredInput);
    QFETCH(int, sendMode);
    QFETCH(int, input);
    QFETCH(QList<int>, outputs);

    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    registerInput(registeredInput, 8);
    g_nSendMode = sendMode;
    EchoRecorder echo;

    g_pBaseHost->sendSwitch(input, outputs);
    // A longer pump, so even a wait of the 288-port device would be over before the peer is read.
    DevicePeer::pump(100);
    QCOMPARE(link.peer.received(), QByteArray());
    QCOMPARE(echo.texts, QStringList());
}

void TestSwitchPacing::noLinkEchoesWaitsAndReturnsMinusOne()
{
    TcpLink link;   // connected, but not given to the facade
    QVERIFY(link.connect());
    registerInput(3, 5);
    EchoRecorder echo;

    QElapsedTimer clock;
    clock.start();
    g_pBaseHost->sendSwitch(3, range(1, 16));
    // With no client the waits still happen: 50 ms before the first group and 80 ms before the
    // second, under init's 289 port limit.
    QVERIFY(clock.elapsed() >= 50 + 80);
    QCOMPARE(echo.texts, QStringList({"3V" + joined(range(1, 15)) + ".", "3V16."}));

    // Without a link sendSwitchV gives -1, for one group and for two alike.
    QCOMPARE(g_pBaseHost->sendSwitchV(3, {1, 2}), -1);
    QCOMPARE(g_pBaseHost->sendSwitchV(3, range(1, 16)), -1);
    DevicePeer::pump(50);
    QCOMPARE(link.peer.received(), QByteArray());
}

void TestSwitchPacing::sendSwitchVReturnsLastWrite()
{
    // 36 ports, so no waits slow these calls.
    g_pAppStatus->portLimit = 37;
    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    // 6 is the byte count of "3V1,2.", the single command written.
    QCOMPARE(g_pBaseHost->sendSwitchV(3, {1, 2}), 6);          // "3V1,2."
    // Two groups are written; the result is the size of the last one, "12V16.", also 6 bytes.
    QCOMPARE(g_pBaseHost->sendSwitchV(12, range(1, 16)), 6);   // "12V16." last

    // A TCP client whose socket is not connected: the write fails.
    CTcpClient unconnected;
    g_pBaseHost->setTcpClient(&unconnected);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QIODevice::write.*device not open"));
    // The failed write gives -1.
    QCOMPARE(g_pBaseHost->sendSwitchV(3, {1}), -1);

    // A serial client that was never opened has no port to write to.
    CSerialClient noPort;
    // With the TCP client cleared, the facade falls back to the serial client.
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(&noPort);
    QCOMPARE(g_pBaseHost->sendSwitchV(3, {1}), -1);
}

void TestSwitchPacing::modeReadOnceBeforeTheWait()
{
    // The operator presses another send-mode button during the first wait:
    // the switch already running keeps the mode it started with.
    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    registerInput(3, 8);
    // Mode 2 with card type 8 sends R; the change to mode 6 comes 10 ms later, inside the 50 ms
    // first wait.
    g_nSendMode = 2;
    QTimer::singleShot(10, [] { g_nSendMode = 6; });
    g_pBaseHost->sendSwitch(3, {1, 2});
    QVERIFY(link.peer.waitForBytes(6));
    DevicePeer::pump(20);
    // R arrived, so the mode was read before the wait; a read after it would have given T.
    QCOMPARE(link.peer.received(), QByteArray("3R1,2."));
    QCOMPARE(g_nSendMode, 6);
}

void TestSwitchPacing::longListsGoOutInParts_data()
{
    QTest::addColumn<int>("portLimit");
    QTest::addColumn<int>("sendMode");
    QTest::addColumn<QList<int>>("outputs");
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<int>("waitedMs");   // the waits of the whole switch

    // 288 outputs make 20 commands; on a large device the parts are paced
    // like the "V" groups (80 ms between two commands).
    const QList<int> all = range(1, 288);
    // 20 commands: 50 ms before the first and 80 ms before each of the 19 after it, 1570 ms in
    // all.
    QTest::newRow("mode 1: V groups as before")
        << 289 << 1 << all << inFifteens("3V", all) << 50 + 19 * 80;
    QTest::newRow("mode 2: R in parts of 15, paced")
        << 289 << 2 << all << inFifteens("3R", all) << 50 + 19 * 80;
    // On 36 ports the Q parts go out without any wait.
    QTest::newRow("mode 4 on 36 ports: Q parts, no wait") << 37 << 4 << all << inFifteens("3Q", all)
                                                          << 0;
    // "3T1,...,282." is 1022 bytes and fits the 1024-byte buffer; with 283 outputs it grows to
    // 1026 bytes.
    QTest::newRow("mode 6, 282 outputs: the longest list that fits, one T")
        << 37 << 6 << range(1, 282) << QByteArrayList{"3T" + joined(range(1, 282)) + "."} << 0;
    QTest::newRow("mode 6, 283 outputs: one too many, T parts")
        << 37 << 6 << range(1, 283) << inFifteens("3T", range(1, 283)) << 0;
    // 144 ports skip the first wait: 19 × 80 for the V groups, 100 before the T parts, 19 × 80
    // among them, 3140 ms.
    QTest::newRow("mode 7 on 144 ports: V groups, 100, T parts")
        << 145 << 7 << all << inFifteens("3V", all) + inFifteens("3T", all)
        << 19 * 80 + 100 + 19 * 80;
}

void TestSwitchPacing::longListsGoOutInParts()
{
    QFETCH(int, portLimit);
    QFETCH(int, sendMode);
    QFETCH(QList<int>, outputs);
    QFETCH(QByteArrayList, commands);
    QFETCH(int, waitedMs);
    registerInput(3, 8);
    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    g_pAppStatus->portLimit = portLimit;
    g_nSendMode = sendMode;
    EchoRecorder echo;

    QElapsedTimer clock;
    clock.start();
    g_pBaseHost->sendSwitch(3, outputs);
    // sendSwitch blocks through its waits, so its duration measures the pacing.
    const qint64 duration = clock.elapsed();

    // Every command the device accepts, all outputs, in order.
    QCOMPARE(echo.texts.size(), commands.size());
    for (int i = 0; i < commands.size(); ++i)
        QCOMPARE(echo.texts.at(i).toLatin1(), commands.at(i));
    const QByteArray expected = commands.join();
    QVERIFY(link.peer.waitForBytes(expected.size()));
    DevicePeer::pump(20);
    QCOMPARE(link.peer.received(), expected);
    // No wait missing; a generous bound against waits added per command.
    QVERIFY2(duration >= waitedMs && duration < waitedMs + 1000,
             qPrintable(QStringLiteral("%1 ms, waits %2 ms").arg(duration).arg(waitedMs)));
}

void TestSwitchPacing::switchListParts_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("list");
    QTest::addColumn<QList<int>>("partSizes");

    QList<int> fifteens;
    for (int i = 0; i < 18; ++i)
        fifteens << 15;
    // 282 outputs behind input 3 make one command short enough to stay whole.
    QTest::newRow("282 outputs fit behind input 3") << 3 << range(1, 282) << QList<int>{282};
    // A list that does not fit splits into fifteens from the start: 18 × 15 = 270, then 13.
    QTest::newRow("283 outputs do not") << 3 << range(1, 283) << fifteens + QList<int>{13};
    // The same 282 outputs behind input 288 are two bytes longer and split: 270, then 12.
    QTest::newRow("a longer first number: 282 do not fit")
        << 288 << range(1, 282) << fifteens + QList<int>{12};
    // 288 outputs give 19 parts of 15 and a last part of 3.
    QTest::newRow("closing 288 outputs (input 0)") << 0 << range(1, 288)
                                                   << fifteens + QList<int>{15, 3};
    QTest::newRow("a short list") << 0 << QList<int>{5, 2, 5} << QList<int>{3};
    // An empty list still gives one part, with no outputs.
    QTest::newRow("an empty list stays one (refused) command") << 3 << QList<int>{}
                                                               << QList<int>{0};
}

void TestSwitchPacing::switchListParts()
{
    QFETCH(int, first);
    QFETCH(QList<int>, list);
    // Static, so the split is tested without a link or any global.
    const QList<QList<int>> parts = CBaseHost::switchListParts(first, list);
    QList<int> sizes;
    QList<int> rejoined;
    for (const QList<int> &part : parts) {
        sizes << part.size();
        // Joining the parts again shows the split drops, repeats and reorders nothing.
        rejoined += part;
    }
    QTEST(sizes, "partSizes");
    QCOMPARE(rejoined, list);   // nothing dropped, order kept
}

QTEST_MAIN(TestSwitchPacing)
#include "tst_switchpacing.moc"
