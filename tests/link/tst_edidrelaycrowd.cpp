// The EDID relay on a crowded machine, in a network namespace of the test's
// own (tests/support/privatenetwork.h), so the crowd is the test's alone:
// with thousands of other sockets the user's tool still reaches the device,
// and another user who connects again and again leaves the window's thread
// alone: its event loop is never held long, the serial heartbeat keeps its
// pace, and the program log gains only a few lines. Another user who
// connects from thousands of sockets bound to one port, on which a service
// of the user's own listens, and resets each connection at once, never
// reaches the device.

#include "helper_edidrelay.h"

#include "helperprocess.h"
#include "plantedobject.h"
#include "privatenetwork.h"

#include "link/cbasehost.h"
#include "link/cserialclient.h"
#include "link/ctcpedidserver.h"
#include "link/refusallog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

qint64 threadCpuMs()
{
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

// The time the calling thread has waited, runnable, for a core, from the
// system's scheduler figures of the thread (its time on a core, that wait,
// its turns). The figures are read again through one open file, so a look
// costs next to nothing of the thread's time.
class WaitsForACore
{
public:
    WaitsForACore()
    {
        const QByteArray figures = QStringLiteral("/proc/self/task/%1/schedstat").arg(::syscall(SYS_gettid)).toLatin1();
        m_descriptor = ::open(figures.constData(), O_RDONLY | O_CLOEXEC);
    }
    ~WaitsForACore()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    WaitsForACore(const WaitsForACore &) = delete;
    WaitsForACore &operator=(const WaitsForACore &) = delete;

    // Milliseconds waited so far; -1 where the system keeps no such figure.
    qint64 ms() const
    {
        char figures[128];
        const ssize_t size = m_descriptor >= 0 ? ::pread(m_descriptor, figures, sizeof figures - 1, 0) : -1;
        if (size <= 0)
            return -1;
        figures[size] = '\0';
        unsigned long long onACore = 0;
        unsigned long long waitedNs = 0;
        if (std::sscanf(figures, "%llu %llu", &onACore, &waitedNs) != 2)
            return -1;
        return qint64(waitedNs / 1000000);
    }

private:
    int m_descriptor = -1;
};

} // namespace

class TestEdidRelayCrowd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void toolAmongManySockets_data();
    void toolAmongManySockets();
    void anotherUsersConnectsLeaveTheWindowAlone();
    void resetConnectionsBesideTheUsersListenerNeverReachTheDevice_data();
    void resetConnectionsBesideTheUsersListenerNeverReachTheDevice();

private:
    std::unique_ptr<EdidRelayBench> m_bench;
};

void TestEdidRelayCrowd::init()
{
    m_bench = std::make_unique<EdidRelayBench>();
    QVERIFY(m_bench->setUp());
}

void TestEdidRelayCrowd::cleanup()
{
    m_bench.reset();
}

void TestEdidRelayCrowd::toolAmongManySockets_data()
{
    QTest::addColumn<int>("crowd");
    // The kernel's table lists the tool's connection after all of them:
    // beyond the 8,192nd row, and far beyond.
    QTest::newRow("9,000 other sockets") << 9000;
    QTest::newRow("20,000 other sockets") << 20000;
}

// A process of the user's own connects and writes while the machine holds
// the crowd: its bytes reach the device.
void TestEdidRelayCrowd::toolAmongManySockets()
{
    QFETCH(int, crowd);
    SocketCrowd others;
    QString why;
    QVERIFY2(others.open(crowd, &why), qPrintable(why));
    const QByteArray command("<CROWD1V3.>");
    HelperProcess tool;
    tool.start(QStringLiteral("socat"),
               {QStringLiteral("-u"), QStringLiteral("STDIN"),
                QStringLiteral("TCP4:127.0.0.1:%1").arg(m_bench->relay->serverPort())});
    QVERIFY2(tool.waitForStarted(), "socat must be installed");
    tool.write(command);
    QCOMPARE(m_bench->readDeviceUntil(command.size(), 10000), command);
    QVERIFY(!m_bench->relay->toolSocket.isNull());
    QCOMPARE(EdidRelayBench::logEntries(), QList<QByteArray>());
    tool.kill();
    tool.waitForFinished(30000);
}

// Another user connects 500 times, paced over two heartbeat periods, among
// 20,000 sockets. Meanwhile the window's thread runs its events without a
// long stop of its own and spends next to no time on the refusals, the
// heartbeat reaches the device at its pace, and the log gains a few lines
// only. A stop of the window's own is the time between two of its events
// less the time the thread waited, runnable, for a core: on a loaded machine
// that wait may be long, and it is no work of the relay's; a thread that
// works or blocks (a sleep, a wait on a lock, a slow file) stops all the same.
void TestEdidRelayCrowd::anotherUsersConnectsLeaveTheWindowAlone()
{
    SKIP_UNLESS_OTHER_USER();
    SocketCrowd others;
    QString why;
    QVERIFY2(others.open(20000, &why), qPrintable(why));
    const int attempts = 500;
    const QString other = QString::number(PlantedObject::otherUid());
    const QString script = QStringLiteral(
        "import socket, sys, time\n"
        "made = 0\n"
        "for _ in range(%1):\n"
        "    try:\n"
        "        socket.create_connection(('127.0.0.1', %2)).close()\n"
        "        made += 1\n"
        "    except OSError:\n"
        "        pass\n"
        "    time.sleep(0.018)\n"
        "print(made)\n")
                               .arg(attempts)
                               .arg(m_bench->relay->serverPort());

    m_bench->link->client.startHeartbeat();
    QElapsedTimer clock;
    clock.start();
    const WaitsForACore waitsForACore;
    QVERIFY2(waitsForACore.ms() >= 0, "the scheduler's figures of the thread cannot be read");
    qint64 lastTick = 0;
    qint64 lastTickWaited = 0;
    qint64 lastTickCpu = 0;
    qint64 longestStop = 0;
    qint64 longestOwnStop = 0;
    qint64 longestOwnStopWork = 0;   // of it, the thread's time on a core
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const qint64 waited = waitsForACore.ms();
        const qint64 cpu = threadCpuMs();
        longestStop = std::max(longestStop, now - lastTick);
        const qint64 ownStop = now - lastTick - (waited - lastTickWaited);
        if (ownStop > longestOwnStop) {
            longestOwnStop = ownStop;
            longestOwnStopWork = cpu - lastTickCpu;
        }
        lastTick = now;
        lastTickWaited = waited;
        lastTickCpu = cpu;
    });

    HelperProcess flood;
    flood.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    flood.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + other, QStringLiteral("--regid=") + other,
                                            QStringLiteral("--clear-groups"),
                                            // The system's own: another user may not reach one in root's home.
                                            QStringLiteral("/usr/bin/python3"),
                                            QStringLiteral("-c"), script});
    QVERIFY2(flood.waitForStarted(), "setpriv and python3 must be installed");
    // The window's thread runs its events and nothing else meanwhile: the
    // device is read when it has bytes, not polled, so the time the thread
    // uses is the relay's (and the ticker's, next to nothing).
    // Each heartbeat's arrival, and the time the window's thread had waited
    // for a core by then.
    QList<qint64> heartbeats;
    QList<qint64> heartbeatsWaited;
    QByteArray device;
    QSerialPort &deviceSide = m_bench->link->device;
    QObject::connect(&deviceSide, &QIODevice::readyRead, &ticker, [&] {
        device += deviceSide.readAll();
        while (device.contains("/:HeartBeat;")) {
            heartbeats << clock.elapsed();
            heartbeatsWaited << waitsForACore.ms();
            device.remove(0, device.indexOf("/:HeartBeat;") + 12);
        }
    });
    QEventLoop running;
    QObject::connect(&flood, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &running,
                     &QEventLoop::quit);
    QTimer::singleShot(120000, &running, &QEventLoop::quit);
    const qint64 cpuBefore = threadCpuMs();
    lastTick = clock.elapsed();
    lastTickWaited = waitsForACore.ms();
    lastTickCpu = cpuBefore;
    ticker.start();
    if (flood.state() != QProcess::NotRunning)
        running.exec();
    ticker.stop();
    const qint64 cpuUsed = threadCpuMs() - cpuBefore;
    QObject::disconnect(&deviceSide, nullptr, &ticker, nullptr);
    device += deviceSide.readAll();
    QVERIFY(flood.state() == QProcess::NotRunning || flood.waitForFinished(30000));
    QCOMPARE(flood.exitCode(), 0);
    const int made = flood.readAllStandardOutput().trimmed().toInt();

    QVERIFY2(made >= attempts * 9 / 10, qPrintable(QStringLiteral("only %1 connects were made").arg(made)));
    // Nothing of the other user reached the device.
    QCOMPARE(device, QByteArray());
    qInfo("%d connects in %lld ms; the event loop stopped %lld ms at most, and %lld ms at most of its own "
          "(not waiting for a core), %lld ms of that on a core; the window's thread used %lld ms",
          made, clock.elapsed(), longestStop, longestOwnStop, longestOwnStopWork, cpuUsed);
    QVERIFY2(longestOwnStop < 100,
             qPrintable(QStringLiteral("the window's thread stopped %1 ms, %2 ms of it on a core")
                            .arg(longestOwnStop)
                            .arg(longestOwnStopWork)));
    QVERIFY2(cpuUsed < 2000, qPrintable(QString::number(cpuUsed)));
    QVERIFY2(heartbeats.size() >= 2, qPrintable(QString::number(heartbeats.size())));
    // Never sooner than the pace; never later than the pace and a second,
    // less the time the thread waited for a core in between, which a loaded
    // machine adds and the program cannot help.
    for (int i = 1; i < heartbeats.size(); ++i) {
        const qint64 interval = heartbeats.at(i) - heartbeats.at(i - 1);
        const qint64 waited = heartbeatsWaited.at(i) - heartbeatsWaited.at(i - 1);
        QVERIFY2(interval >= CSerialClient::kHeartbeatIntervalMs - 500
                     && interval - waited <= CSerialClient::kHeartbeatIntervalMs + 1000,
                 qPrintable(QStringLiteral("%1 ms apart, %2 ms of it waiting for a core").arg(interval).arg(waited)));
    }
    // A first line for the user, one for connections gone before they were
    // asked about, and their counts when the relay stops.
    m_bench->relay->stopListen();
    const QList<QByteArray> lines = EdidRelayBench::logEntries();
    QVERIFY2(!lines.isEmpty() && lines.size() <= 4, lines.join('\n').constData());
}

void TestEdidRelayCrowd::resetConnectionsBesideTheUsersListenerNeverReachTheDevice_data()
{
    QTest::addColumn<bool>("dualStackSockets");   // the other user's, else IPv4
    QTest::addColumn<QString>("listenerAddress");  // the user's service listens there

    QTest::newRow("IPv4 sockets, the user's listener on 0.0.0.0") << false << "0.0.0.0";
    QTest::newRow("dual-stack sockets, the user's dual-stack listener on ::") << true << "::";
}

// Another user binds 3,000 sockets to one loopback port (reusable, not
// listening); a service of the user's own then listens on that port; the
// other user connects to the relay from each bound socket, writes a marker
// and resets the connection at once. The kernel keeps nothing of a reset
// socket and, asked for it, answers with the user's listener: no marker
// reaches the device. The user's own tool does afterwards.
void TestEdidRelayCrowd::resetConnectionsBesideTheUsersListenerNeverReachTheDevice()
{
    QFETCH(bool, dualStackSockets);
    QFETCH(QString, listenerAddress);
    SKIP_UNLESS_OTHER_USER();
    const int sockets = 3000;
    const QString other = QString::number(PlantedObject::otherUid());
    static const QString script = QStringLiteral(
        "import resource, socket, struct, sys\n"
        "soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)\n"
        "resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))\n"
        "family = socket.AF_INET6 if sys.argv[1] == '6' else socket.AF_INET\n"
        "address = '::ffff:127.0.0.1' if sys.argv[1] == '6' else '127.0.0.1'\n"
        "relay, wanted = int(sys.argv[2]), int(sys.argv[3])\n"
        "held, port = [], 0\n"
        "while len(held) < wanted and len(held) + 64 < hard:\n"
        "    one = socket.socket(family)\n"
        "    one.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
        "    one.bind((address, port))\n"
        "    port = one.getsockname()[1]\n"
        "    held.append(one)\n"
        "print(port, len(held), flush=True)\n"
        "sys.stdin.readline()\n"
        "made = 0\n"
        "for one in held:\n"
        "    try:\n"
        "        one.connect((address, relay))\n"
        "        one.sendall(b'<RESET>')\n"
        "        made += 1\n"
        "    except OSError:\n"
        "        pass\n"
        "    one.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))\n"
        "    one.close()\n"
        "print(made, flush=True)\n");
    HelperProcess makers;
    makers.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    makers.start(QStringLiteral("setpriv"),
                 {QStringLiteral("--reuid=") + other, QStringLiteral("--regid=") + other,
                  QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"), script,
                  dualStackSockets ? QStringLiteral("6") : QStringLiteral("4"),
                  QString::number(m_bench->relay->serverPort()), QString::number(sockets)});
    QVERIFY2(makers.waitForStarted(), "setpriv and python3 must be installed");
    while (!makers.canReadLine() && makers.waitForReadyRead(120000)) {
    }
    const QList<QByteArray> bound = makers.readLine().trimmed().split(' ');
    QCOMPARE(bound.size(), 2);
    const quint16 port = quint16(bound.at(0).toUInt());
    QVERIFY(port > 0);
    QCOMPARE(bound.at(1).toInt(), sockets);

    // The user's service: reusable, as such services bind.
    const int listener = boundSocket(listenerAddress.contains(':'), listenerAddress.toLatin1().constData(), port);
    const auto closeListener = qScopeGuard([listener] {
        if (listener >= 0)
            ::close(listener);
    });
    QVERIFY2(listener >= 0 && ::listen(listener, 16) == 0, std::strerror(errno));

    QElapsedTimer clock;
    clock.start();
    makers.write("go\n");
    QByteArray device;
    QDeadlineTimer deadline(300000);
    while (!makers.canReadLine() && makers.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        DevicePeer::pump(10);
        makers.waitForReadyRead(10);
        device += m_bench->link->device.readAll();
    }
    const int made = makers.readLine().trimmed().toInt();
    QVERIFY(makers.state() == QProcess::NotRunning || makers.waitForFinished(30000));
    QCOMPARE(makers.exitCode(), 0);
    QVERIFY2(made >= sockets * 9 / 10, qPrintable(QStringLiteral("only %1 connects were made").arg(made)));
    // Connections the relay's thread has not come to yet are taken now.
    device += m_bench->readDeviceUntil(1, 2000);
    QVERIFY2(!device.contains("<RESET>"),
             qPrintable(QStringLiteral("%1 markers reached the device").arg(device.count("<RESET>"))));
    QVERIFY(m_bench->relay->toolSocket.isNull());

    const QByteArray command("<OWN1V3.>");
    QTcpSocket tool;
    tool.connectToHost(QHostAddress::LocalHost, m_bench->relay->serverPort());
    QVERIFY(tool.waitForConnected(5000));
    tool.write(command);
    QCOMPARE(m_bench->readDeviceUntil(command.size(), 10000), command);
    // The refusals of the other user and of the makers nobody could be
    // named for: a line each, a count a minute (a loaded machine takes
    // minutes), and their counts when the relay stops.
    m_bench->relay->stopListen();
    tool.disconnectFromHost();
    QTRY_VERIFY(!m_bench->relay->isListening());
    const qint64 periods = clock.elapsed() / RefusalLog::kPeriodMs;
    const QList<QByteArray> lines = EdidRelayBench::logEntries();
    QVERIFY2(!lines.isEmpty() && lines.size() <= 2 * (2 + periods), lines.join('\n').constData());
    for (const QByteArray &line : lines)
        QVERIFY2(line.contains("EDID relay: refused"), line.constData());
}

PRIVATE_NETWORK_TEST_MAIN(TestEdidRelayCrowd, QApplication)

#include "tst_edidrelaycrowd.moc"
