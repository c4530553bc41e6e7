// The relay for the EDID tool: the tool's bytes reach the device's serial
// port unchanged (also beyond the 1024-byte relay buffer), the heartbeat is
// paused from "UpdateEDID" until the end handling of "UpdateEnd.", which
// waits 1000 ms, restarts the heartbeat and repeats the marker once; markers
// split over two reads count; a tool that goes away mid-update lets the
// heartbeat run again (within one period a heartbeat reaches the device),
// unless the link was closed meanwhile; the relay listens on the loopback
// address only, and takes connections only from processes of the user the
// test runs as: another user's bytes never reach the device, its connection
// is closed and the program log tells of it, once, then with a count; the
// user's own tools reach the device also when they have come and gone while
// the relay's owner thread was held; a listener told to stop stays while a
// tool connection stands, and one whose tool has ended closes within a
// second once no tool connection stands. A wait of the relay's thread that
// fails rests between tries, using next to no time, and connections are
// taken again once it works; a run after a stop tells of its own failing
// wait. A refused connection that was reset is named by the address it came
// from.

#include "helper_edidrelay.h"

#include "helperprocess.h"
#include "plantedobject.h"

#include "link/cbasehost.h"
#include "link/cserialclient.h"
#include "link/ctcpedidserver.h"
#include "link/edidrelayacceptor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

class TestEdidRelay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bytesReachSerialPortUnchanged_data();
    void bytesReachSerialPortUnchanged();
    void updateEdidStopsHeartbeat_data();
    void updateEdidStopsHeartbeat();
    void updateEndWaitsThenRestartsHeartbeatAndRepeatsMarker_data();
    void updateEndWaitsThenRestartsHeartbeatAndRepeatsMarker();
    void updateEndWithoutPointDoesNothing();
    void markersSplitOverTwoReads_data();
    void markersSplitOverTwoReads();
    void toolGoneMidUpdateRestartsHeartbeat_data();
    void toolGoneMidUpdateRestartsHeartbeat();
    void toolGoneAfterLinkClosedLeavesHeartbeat();
    void withoutSerialClientBytesWait();
    void olderToolConnectionIsRelayedToo();
    void listensOnLoopbackOnly();
    void onlyTheUsersOwnProcessesReachTheDevice_data();
    void onlyTheUsersOwnProcessesReachTheDevice();
    void toolsReachTheDeviceWhileTheWindowIsHeld();
    void refusalsOfOneUserTakeOneLineAndACount();
    void stopListenWaitsForTheLastToolConnection();
    void listensUntilTheToolHasEnded_data();
    void listensUntilTheToolHasEnded();
    void aFailingWaitRestsAndTakesConnectionsAgain();
    void aRunAfterAStopDuringAFailingWaitTellsOfItsOwn();
    void aRefusedConnectionThatResetIsNamedByItsFarEnd();

private:
    bool connectTool(QTcpSocket &tool);
    QByteArray readDeviceUntil(int size, int timeoutMs = 5000) { return m_bench->readDeviceUntil(size, timeoutMs); }
    // The entries of the program log (in the test's working directory) that
    // tell of a refused connection.
    static QList<QByteArray> refusals() { return EdidRelayBench::logEntries("EDID relay"); }

    std::unique_ptr<EdidRelayBench> m_bench;
    SerialLink *m_link = nullptr;
    CTcpEDIDServer *m_relay = nullptr;
};

void TestEdidRelay::init()
{
    m_bench = std::make_unique<EdidRelayBench>();
    QVERIFY(m_bench->setUp());
    m_link = m_bench->link.get();
    m_relay = m_bench->relay.get();
}

void TestEdidRelay::cleanup()
{
    m_relay = nullptr;
    m_link = nullptr;
    m_bench.reset();
}

bool TestEdidRelay::connectTool(QTcpSocket &tool)
{
    const QPointer<QTcpSocket> before = m_relay->toolSocket;
    tool.connectToHost(QHostAddress::LocalHost, m_relay->serverPort());
    if (!tool.waitForConnected(3000))
        return false;
    // The relay's thread takes it; the window's thread then gets it.
    QDeadlineTimer deadline(5000);
    while ((m_relay->toolSocket.isNull() || m_relay->toolSocket == before) && !deadline.hasExpired())
        DevicePeer::pump(5);
    return !m_relay->toolSocket.isNull() && m_relay->toolSocket != before;
}

void TestEdidRelay::bytesReachSerialPortUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("text") << QByteArray("EDID block 00 ff ff ff");
    QTest::newRow("binary with zero bytes") << QByteArray("\x00\xff\x10\x00\x7f\r\n", 7);
    QByteArray large;
    for (int i = 0; i < 5000; ++i)
        large.append(char(i * 7 + i / 251));
    QTest::newRow("more than the relay buffer, nothing lost") << large;
}

void TestEdidRelay::bytesReachSerialPortUnchanged()
{
    QFETCH(QByteArray, bytes);

    QTcpSocket tool;
    QVERIFY(connectTool(tool));
    tool.write(bytes);
    QCOMPARE(readDeviceUntil(bytes.size()), bytes);
    DevicePeer::pump(100);
    QCOMPARE(m_link->device.readAll(), QByteArray());
    // Nothing comes back to the tool.
    QCOMPARE(tool.bytesAvailable(), qint64(0));
}

void TestEdidRelay::updateEdidStopsHeartbeat_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("read begins with the marker") << QByteArray("UpdateEDID1");
    QTest::newRow("marker inside the read") << QByteArray("\x01\x02UpdateEDID\x03");
}

void TestEdidRelay::updateEdidStopsHeartbeat()
{
    QFETCH(QByteArray, bytes);

    m_link->client.startHeartbeat();
    QTcpSocket tool;
    QVERIFY(connectTool(tool));
    tool.write(bytes);
    QCOMPARE(readDeviceUntil(bytes.size()), bytes);
    QVERIFY(!m_link->client.isHeartbeatRunning());
}

void TestEdidRelay::updateEndWaitsThenRestartsHeartbeatAndRepeatsMarker_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("read ending in the marker") << QByteArray("\x05\x06UpdateEnd.");
    QTest::newRow("both markers in one read") << QByteArray("UpdateEDID\x01\x02UpdateEnd.");
}

void TestEdidRelay::updateEndWaitsThenRestartsHeartbeatAndRepeatsMarker()
{
    QFETCH(QByteArray, bytes);

    m_link->client.startHeartbeat();
    m_link->client.stopHeartbeat();   // paused by an earlier "UpdateEDID"
    QTcpSocket tool;
    QVERIFY(connectTool(tool));

    // Looked at in the middle of the relay's wait (timers run during it).
    bool runningMidWait = true;
    QByteArray seenMidWait;
    QTimer::singleShot(500, [&] {
        runningMidWait = m_link->client.isHeartbeatRunning();
        seenMidWait = m_link->device.peek(m_link->device.bytesAvailable());
    });

    QElapsedTimer clock;
    clock.start();
    tool.write(bytes);
    const QByteArray expected = bytes + "UpdateEnd.";
    const QByteArray received = readDeviceUntil(expected.size());
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(received, expected);
    QVERIFY2(elapsed >= CTcpEDIDServer::kUpdateEndPauseMs, qPrintable(QString::number(elapsed)));
    // During the wait: the read was already on the line, the heartbeat paused.
    QCOMPARE(seenMidWait, bytes);
    QVERIFY(!runningMidWait);
    // Afterwards the heartbeat runs with a fresh interval.
    QVERIFY(m_link->client.isHeartbeatRunning());
    QCOMPARE(m_link->client.heartbeatTimer->interval(), CSerialClient::kHeartbeatIntervalMs);
    QVERIFY(m_link->client.heartbeatTimer->remainingTime()
            > CSerialClient::kHeartbeatIntervalMs - 1000);
    // The marker goes out once more, not twice.
    DevicePeer::pump(200);
    QCOMPARE(m_link->device.readAll(), QByteArray());
}

void TestEdidRelay::updateEndWithoutPointDoesNothing()
{
    m_link->client.startHeartbeat();
    m_link->client.stopHeartbeat();
    QTcpSocket tool;
    QVERIFY(connectTool(tool));
    const QByteArray bytes("dataUpdateEnd");
    tool.write(bytes);
    QCOMPARE(readDeviceUntil(bytes.size()), bytes);
    DevicePeer::pump(1300);
    QCOMPARE(m_link->device.readAll(), QByteArray());
    QVERIFY(!m_link->client.isHeartbeatRunning());
}

void TestEdidRelay::markersSplitOverTwoReads_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("ends");   // else: pauses

    QTest::newRow("Update + EDID pauses") << QByteArray("\x01Update") << QByteArray("EDID\x02") << false;
    QTest::newRow("UpdateEDI + D pauses") << QByteArray("UpdateEDI") << QByteArray("D") << false;
    QTest::newRow("Update + End. ends the pause") << QByteArray("\x05Update") << QByteArray("End.") << true;
    QTest::newRow("U + pdateEnd. ends the pause") << QByteArray("U") << QByteArray("pdateEnd.") << true;
}

void TestEdidRelay::markersSplitOverTwoReads()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, ends);

    m_link->client.startHeartbeat();
    if (ends)
        m_link->client.stopHeartbeat();   // paused by an earlier "UpdateEDID"
    QTcpSocket tool;
    QVERIFY(connectTool(tool));
    tool.write(first);
    QCOMPARE(readDeviceUntil(first.size()), first);
    // One read by itself holds no marker.
    QCOMPARE(m_link->client.isHeartbeatRunning(), !ends);

    tool.write(second);
    const QByteArray expected = second + (ends ? QByteArray("UpdateEnd.") : QByteArray());
    QCOMPARE(readDeviceUntil(expected.size()), expected);
    QCOMPARE(m_link->client.isHeartbeatRunning(), ends);
}

void TestEdidRelay::toolGoneMidUpdateRestartsHeartbeat_data()
{
    QTest::addColumn<bool>("crash");
    QTest::newRow("tool closes its connection") << false;
    QTest::newRow("tool process killed") << true;
}

void TestEdidRelay::toolGoneMidUpdateRestartsHeartbeat()
{
    QFETCH(bool, crash);
    m_link->client.startHeartbeat();
    QTcpSocket other;
    QVERIFY(connectTool(other));
    // The tool: a socket of this test, or a process of its own that is killed.
    QTcpSocket tool;
    HelperProcess toolProcess;
    if (crash) {
        toolProcess.start(QStringLiteral("socat"),
                          {QStringLiteral("-u"), QStringLiteral("STDIN"),
                           QStringLiteral("TCP:127.0.0.1:%1").arg(m_relay->serverPort())});
        QVERIFY2(toolProcess.waitForStarted(), "socat must be installed");
        toolProcess.write("UpdateEDID");
    } else {
        QVERIFY(connectTool(tool));
        tool.write("UpdateEDID");
    }
    QCOMPARE(readDeviceUntil(10), QByteArray("UpdateEDID"));
    QVERIFY(!m_link->client.isHeartbeatRunning());

    // Another connection closing leaves the pause alone.
    other.disconnectFromHost();
    DevicePeer::pump(200);
    QVERIFY(!m_link->client.isHeartbeatRunning());

    QElapsedTimer clock;
    clock.start();
    if (crash) {
        toolProcess.kill();
        QVERIFY(toolProcess.waitForFinished(3000));
    } else {
        tool.disconnectFromHost();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_link->client.isHeartbeatRunning(), 3000);
    // The next heartbeat goes out within one period.
    const QByteArray heartbeat = readDeviceUntil(12, CSerialClient::kHeartbeatIntervalMs + 3000);
    QCOMPARE(heartbeat, QByteArray("/:HeartBeat;"));
    QVERIFY2(clock.elapsed() < CSerialClient::kHeartbeatIntervalMs + 3000,
             qPrintable(QString::number(clock.elapsed())));
}

void TestEdidRelay::toolGoneAfterLinkClosedLeavesHeartbeat()
{
    m_link->client.startHeartbeat();
    QTcpSocket tool;
    QVERIFY(connectTool(tool));
    tool.write("UpdateEDID");
    QCOMPARE(readDeviceUntil(10), QByteArray("UpdateEDID"));
    // The operator disconnects meanwhile.
    QVERIFY(m_link->client.closePort());

    tool.disconnectFromHost();
    DevicePeer::pump(300);

    QVERIFY(!m_link->client.isHeartbeatRunning());
}

void TestEdidRelay::withoutSerialClientBytesWait()
{
    g_pBaseHost->setSerialClient(nullptr);
    QTcpSocket tool;
    QVERIFY(connectTool(tool));
    tool.write("first,");
    DevicePeer::pump(200);
    QCOMPARE(m_link->device.readAll(), QByteArray());

    // Once the facade holds the serial client, the next read takes the
    // waiting bytes along.
    g_pBaseHost->setSerialClient(&m_link->client);
    tool.write("second");
    QCOMPARE(readDeviceUntil(12), QByteArray("first,second"));
}

void TestEdidRelay::olderToolConnectionIsRelayedToo()
{
    QTcpSocket older;
    QVERIFY(connectTool(older));
    QTcpSocket newer;
    QVERIFY(connectTool(newer));
    older.write("old");
    QCOMPARE(readDeviceUntil(3), QByteArray("old"));
    newer.write("new");
    QCOMPARE(readDeviceUntil(3), QByteArray("new"));

    // A closed connection is released; the relay goes on with the next one.
    newer.disconnectFromHost();
    DevicePeer::pump(100);
    QVERIFY(m_relay->toolSocket.isNull());
    older.write("again");
    QCOMPARE(readDeviceUntil(5), QByteArray("again"));
}

void TestEdidRelay::listensOnLoopbackOnly()
{
    QCOMPARE(m_relay->server->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    const quint16 port = m_relay->serverPort();
    m_relay->startListen();   // a second call changes nothing
    QCOMPARE(m_relay->serverPort(), port);

    QHostAddress outside;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) {
            outside = address;
            break;
        }
    }
    if (outside.isNull())
        QSKIP("this machine has no address outside the loopback");
    QTcpSocket stranger;
    stranger.connectToHost(outside, port);
    QVERIFY(!stranger.waitForConnected(3000));
    QVERIFY(m_relay->toolSocket.isNull());
}

void TestEdidRelay::onlyTheUsersOwnProcessesReachTheDevice_data()
{
    QTest::addColumn<bool>("otherUser");
    QTest::addColumn<QString>("address");   // as socat connects to it
    QTest::addColumn<int>("crowd");         // other sockets open on this machine meanwhile
    const QString ipv4 = QStringLiteral("TCP4:127.0.0.1:%1");
    // A dual-stack socket: the kernel lists it with the IPv6 sockets.
    const QString mapped = QStringLiteral("TCP6:[::ffff:127.0.0.1]:%1");
    QTest::newRow("the user's own process") << false << ipv4 << 0;
    QTest::newRow("the user's own process, IPv6 socket") << false << mapped << 0;
    // The kernel lists the connection behind far more than a read of the
    // list at once takes in.
    QTest::newRow("the user's own process, among many sockets") << false << ipv4 << 400;
    QTest::newRow("another user's process") << true << ipv4 << 0;
    QTest::newRow("another user's process, IPv6 socket") << true << mapped << 0;
}

// A process connects and sends a switch command before the relay has even
// taken its connection: the user's own reaches the device unchanged and
// stays connected; another user's is closed, and nothing of it reaches the
// device.
void TestEdidRelay::onlyTheUsersOwnProcessesReachTheDevice()
{
    QFETCH(bool, otherUser);
    QFETCH(QString, address);
    QFETCH(int, crowd);
    if (otherUser)
        SKIP_UNLESS_OTHER_USER();
    std::vector<std::unique_ptr<QTcpServer>> others;
    for (int i = 0; i < crowd; ++i) {
        others.push_back(std::make_unique<QTcpServer>());
        QVERIFY(others.back()->listen(QHostAddress::LocalHost));
    }
    const QByteArray command("<OTHER1V3.>");

    // socat reports on its error output what it has sent.
    QStringList arguments = {QStringLiteral("socat"), QStringLiteral("-v"), QStringLiteral("STDIO"),
                             address.arg(m_relay->serverPort())};
    if (otherUser) {
        const QString other = QString::number(PlantedObject::otherUid());
        arguments = QStringList{QStringLiteral("--reuid=") + other, QStringLiteral("--regid=") + other,
                                QStringLiteral("--clear-groups")}
                    + arguments;
    }
    HelperProcess child;
    child.setReadChannel(QProcess::StandardError);
    const QString program = otherUser ? QStringLiteral("setpriv") : arguments.takeFirst();
    child.start(program, arguments);
    QVERIFY2(child.waitForStarted(), "setpriv and socat must be installed");
    child.write(command);
    // Waited for without running the event loop: the relay takes the
    // connection only once the command lies in it.
    QByteArray report;
    while (!report.contains("length=") && child.waitForReadyRead(30000))
        report += child.readAllStandardError();
    QVERIFY2(report.contains("length=" + QByteArray::number(command.size())), report.constData());

    if (otherUser) {
        QCOMPARE(readDeviceUntil(command.size(), 3000), QByteArray());
        QVERIFY(m_relay->toolSocket.isNull());
        // socat ends when its connection ends (seen already while the
        // device was read, or still to come).
        QVERIFY(child.state() == QProcess::NotRunning || child.waitForFinished(30000));
        const QList<QByteArray> logged = refusals();
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains("owned by user " + QByteArray::number(PlantedObject::otherUid()) + ","),
                 logged.first().constData());
    } else {
        QCOMPARE(readDeviceUntil(command.size()), command);
        QVERIFY(!m_relay->toolSocket.isNull());
        QCOMPARE(child.state(), QProcess::Running);
        QCOMPARE(refusals(), QList<QByteArray>());
        child.kill();
        child.waitForFinished(30000);
    }
    // The relay goes on taking the user's own tool.
    QTcpSocket tool;
    QVERIFY(connectTool(tool));
    tool.write("next");
    QCOMPARE(readDeviceUntil(4), QByteArray("next"));
}

// A stop while a tool is connected leaves the tool its relay; the listener
// closes once that connection has closed, or at once when none stands.
void TestEdidRelay::stopListenWaitsForTheLastToolConnection()
{
    const quint16 port = m_relay->serverPort();
    QTcpSocket tool;
    QVERIFY(connectTool(tool));
    m_relay->stopListen();
    QVERIFY(m_relay->isListening());
    tool.write("still");
    QCOMPARE(readDeviceUntil(5), QByteArray("still"));

    tool.disconnectFromHost();
    QTRY_VERIFY(!m_relay->isListening());
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!late.waitForConnected(3000));

    // Listening again, nothing connected: the stop closes it at once.
    m_relay->startListen();
    QVERIFY(m_relay->isListening());
    m_relay->stopListen();
    QVERIFY(!m_relay->isListening());
}

namespace {

// A tool of the user's own, outside the event loop: connects to the relay,
// writes its marker, stays `stayMs` and closes. False where it could not.
bool runTool(quint16 port, const QByteArray &marker, int stayMs)
{
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool sent = ::connect(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                      && ::write(descriptor, marker.constData(), size_t(marker.size())) == marker.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(stayMs));
    ::close(descriptor);
    return sent;
}

} // namespace

// Ten tools each connect, write a marker, stay 50 ms and close while the
// thread that owns the relay is held: it runs its event loop only after
// every tool has ended, as a window busy with its own work would. Each is
// known as the user's own when it comes, and every marker reaches the
// device, once.
void TestEdidRelay::toolsReachTheDeviceWhileTheWindowIsHeld()
{
    const quint16 port = m_relay->serverPort();
    QList<QByteArray> markers;
    for (int i = 0; i < 10; ++i)
        markers << QByteArray("<TOOL") + QByteArray::number(i) + ">";
    int sent = 0;
    std::thread tools([&] {
        for (const QByteArray &marker : markers)
            sent += runTool(port, marker, 50) ? 1 : 0;
    });
    // Held: no event of this thread runs until the tools have gone.
    tools.join();
    QCOMPARE(sent, markers.size());

    int size = 0;
    for (const QByteArray &marker : markers)
        size += marker.size();
    const QByteArray received = readDeviceUntil(size);
    for (const QByteArray &marker : markers)
        QVERIFY2(received.count(marker) == 1, received.constData());
    QCOMPARE(received.size(), size);
    QCOMPARE(refusals(), QList<QByteArray>());
}

// Another user who connects again and again gets one line, then a count:
// at most one a minute, and what is counted when the relay stops goes out
// then.
void TestEdidRelay::refusalsOfOneUserTakeOneLineAndACount()
{
    SKIP_UNLESS_OTHER_USER();
    const QString other = QString::number(PlantedObject::otherUid());
    const int attempts = 5;
    // Each connect is refused and closed by the relay: socat ends then.
    HelperProcess child;
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=") + other, QStringLiteral("--regid=") + other,
                 QStringLiteral("--clear-groups"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("for i in $(seq %1); do socat -u STDIN TCP4:127.0.0.1:%2 </dev/zero; done")
                     .arg(attempts)
                     .arg(m_relay->serverPort())});
    QVERIFY2(child.waitForStarted(), "setpriv and socat must be installed");
    QVERIFY(child.waitForFinished(60000));
    DevicePeer::pump(200);
    QCOMPARE(m_link->device.readAll(), QByteArray());
    QList<QByteArray> logged = refusals();
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains("owned by user " + other.toUtf8() + ","), logged.first().constData());

    m_relay->stopListen();
    QTRY_COMPARE(refusals().size(), 2);
    logged = refusals();
    QVERIFY2(logged.last().contains(QByteArray::number(attempts - 1) + " more connections owned by user " + other.toUtf8()),
             logged.last().constData());
}

void TestEdidRelay::listensUntilTheToolHasEnded_data()
{
    QTest::addColumn<bool>("connected");   // the tool holds a connection to the relay
    QTest::newRow("a tool that never connected") << false;
    QTest::newRow("a tool that stays connected") << true;
}

// Once the tool the relay was told of has ended and no tool connection
// stands, nothing listens any more; while the tool runs and is connected,
// its relay stays.
void TestEdidRelay::listensUntilTheToolHasEnded()
{
    QFETCH(bool, connected);
    const quint16 port = m_relay->serverPort();
    QStringList arguments{QStringLiteral("-u"), QStringLiteral("STDIN")};
    arguments << (connected ? QStringLiteral("TCP4:127.0.0.1:%1").arg(port) : QStringLiteral("/dev/null"));
    HelperProcess tool;
    tool.start(QStringLiteral("socat"), arguments);
    QVERIFY2(tool.waitForStarted(), "socat must be installed");
    m_relay->watchTool(tool.processId());
    if (connected) {
        tool.write("<STAYS>");
        QCOMPARE(readDeviceUntil(7), QByteArray("<STAYS>"));
    }
    DevicePeer::pump(1500);
    QVERIFY(m_relay->isListening());

    tool.kill();
    QVERIFY(tool.waitForFinished(30000));
    // Within a second of the tool's end.
    QTRY_VERIFY_WITH_TIMEOUT(!m_relay->isListening(), 1000);
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!late.waitForConnected(3000));
}

namespace {

// The relay's thread, whose wait fails as poll() fails where the system has
// no memory for it, while `failing` is set; it keeps the lines it writes for
// the program log.
class FailingWaitAcceptor : public EdidRelayAcceptor
{
public:
    FailingWaitAcceptor()
    {
        // Without a receiver: kept on the relay's thread as they come.
        connect(this, &EdidRelayAcceptor::logLine, [this](const QString &line) {
            QMutexLocker locker(&m_linesLock);
            m_lines << line;
        });
    }

    // The lines written so far, in order.
    QStringList lines() const
    {
        QMutexLocker locker(&m_linesLock);
        return m_lines;
    }

    std::atomic<bool> failing{true};
    std::atomic<int> failedWaits{0};
    // The relay thread's CPU clock, once it waits.
    std::atomic<bool> clockKnown{false};
    clockid_t threadClock{};

protected:
    int waitForEvents(pollfd *watched, int count, int timeoutMs) override
    {
        if (!clockKnown) {
            ::pthread_getcpuclockid(::pthread_self(), &threadClock);
            clockKnown = true;
        }
        if (failing) {
            ++failedWaits;
            errno = ENOMEM;
            return -1;
        }
        return EdidRelayAcceptor::waitForEvents(watched, count, timeoutMs);
    }

private:
    mutable QMutex m_linesLock;
    QStringList m_lines;
};

qint64 cpuMs(clockid_t clock)
{
    timespec used{};
    ::clock_gettime(clock, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

} // namespace

// While the wait fails, the relay's thread tries again only after a rest,
// using next to no time, and says so once; a tool that connects meanwhile
// waits in the system's queue and is taken once the wait works again.
void TestEdidRelay::aFailingWaitRestsAndTakesConnectionsAgain()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    listener.pauseAccepting();
    FailingWaitAcceptor acceptor;
    QString error;
    QVERIFY2(acceptor.startTaking(listener.socketDescriptor(), &error), qPrintable(error));
    QTRY_VERIFY(acceptor.clockKnown);
    QTcpSocket tool;
    tool.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    QVERIFY(tool.waitForConnected(3000));
    tool.write("<WAITED>");
    QVERIFY(tool.waitForBytesWritten(3000));

    const int tries = 6;
    const int before = acceptor.failedWaits;
    const qint64 cpuBefore = cpuMs(acceptor.threadClock);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(acceptor.failedWaits >= before + tries, 60000);
    const qint64 elapsed = clock.elapsed();
    const qint64 used = cpuMs(acceptor.threadClock) - cpuBefore;
    // A rest of 100 ms at least between two tries, where a busy loop tries
    // thousands of times a second, however loaded the machine.
    QVERIFY2(elapsed >= (tries - 1) * 100, qPrintable(QString::number(elapsed)));
    QVERIFY2(used < 100, qPrintable(QStringLiteral("%1 ms of CPU in %2 ms").arg(used).arg(elapsed)));
    QCOMPARE(acceptor.lines().size(), 1);
    QVERIFY2(acceptor.lines().first().contains(QLatin1String("cannot wait")), qPrintable(acceptor.lines().first()));

    acceptor.failing = false;
    QList<qintptr> taken;
    QTRY_VERIFY_WITH_TIMEOUT(!(taken += acceptor.takeAccepted()).isEmpty(), 10000);
    QCOMPARE(taken.size(), 1);
    QTcpSocket relayed;
    QVERIFY(relayed.setSocketDescriptor(taken.first()));
    QByteArray received;
    QTRY_COMPARE(received += relayed.readAll(), QByteArray("<WAITED>"));
    QCOMPARE(acceptor.lines().size(), 1);
}

// The relay stops while its wait fails, having said so; the next run, whose
// wait fails too, says so again.
void TestEdidRelay::aRunAfterAStopDuringAFailingWaitTellsOfItsOwn()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    listener.pauseAccepting();
    FailingWaitAcceptor acceptor;
    for (int run = 1; run <= 2; ++run) {
        QString error;
        QVERIFY2(acceptor.startTaking(listener.socketDescriptor(), &error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(acceptor.lines().size(), run, 10000);
        acceptor.stopTaking();
    }
    const QStringList all = acceptor.lines();
    QCOMPARE(all.size(), 2);
    for (const QString &line : all)
        QVERIFY2(line.contains(QLatin1String("cannot wait for connections")), qPrintable(line));
}

// Another connection comes while the relay's thread cannot take it, and its
// maker resets it before it is taken: nobody is named as its owner, it is
// refused, and the log names it by the address and port it came from, which
// the system no longer tells of the reset connection itself.
void TestEdidRelay::aRefusedConnectionThatResetIsNamedByItsFarEnd()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    listener.pauseAccepting();
    FailingWaitAcceptor acceptor;
    const auto told = [&] { return acceptor.lines().join(QLatin1Char('\n')); };
    QString error;
    QVERIFY2(acceptor.startTaking(listener.socketDescriptor(), &error), qPrintable(error));
    QTRY_VERIFY(acceptor.clockKnown);

    const int maker = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(maker >= 0);
    sockaddr_in relayEnd{};
    relayEnd.sin_family = AF_INET;
    relayEnd.sin_port = htons(listener.serverPort());
    relayEnd.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::connect(maker, reinterpret_cast<sockaddr *>(&relayEnd), sizeof relayEnd), 0);
    sockaddr_in makerEnd{};
    socklen_t size = sizeof makerEnd;
    QCOMPARE(::getsockname(maker, reinterpret_cast<sockaddr *>(&makerEnd), &size), 0);
    QVERIFY(::write(maker, "<RESET>", 7) == 7);
    const linger now{1, 0};
    QCOMPARE(::setsockopt(maker, SOL_SOCKET, SO_LINGER, &now, sizeof now), 0);
    ::close(maker);

    acceptor.failing = false;
    const QString named = QStringLiteral("refused the connection from 127.0.0.1 port %1, whose owner could not be "
                                         "identified")
                              .arg(ntohs(makerEnd.sin_port));
    QTRY_VERIFY2_WITH_TIMEOUT(told().contains(named), qPrintable(told()), 10000);
    QVERIFY2(!told().contains(QLatin1String("unknown address")), qPrintable(told()));
    QCOMPARE(acceptor.takeAccepted(), QList<qintptr>());
}

QTEST_MAIN(TestEdidRelay)
#include "tst_edidrelay.moc"
