// The EDID relay on a crowded machine, in a network namespace of the test's
// own (tests/support/privatenetwork.h), so the crowd is the test's alone:
// with thousands of other sockets the user's tool still reaches the device,
// and another user who connects again and again leaves the window's thread
// alone: its event loop is never held long, the serial heartbeat keeps its
// pace, and the program log gains only a few lines.

#include "helper_edidrelay.h"

#include "helperprocess.h"
#include "plantedobject.h"
#include "privatenetwork.h"

#include "link/cbasehost.h"
#include "link/cserialclient.h"
#include "link/ctcpedidserver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

// Listening sockets on 127.0.0.1, on the ports from 10000 up (below the
// ports the system hands out to connections, which stay free): the kernel
// lists every one of them before any connection. Helper processes hold
// them, as many as each may hold, so the crowd costs the test none of its
// own descriptors.
class SocketCrowd
{
public:
    ~SocketCrowd()
    {
        for (const std::unique_ptr<HelperProcess> &holder : m_holders) {
            holder->closeWriteChannel();
            holder->waitForFinished(10000);
        }
    }

    bool open(int count, QString *why)
    {
        static const QString script = QStringLiteral(
            "import resource, socket, sys\n"
            "first, wanted = int(sys.argv[1]), int(sys.argv[2])\n"
            "soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)\n"
            "resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))\n"
            "held = []\n"
            "while len(held) < wanted and len(held) + 64 < hard:\n"
            "    one = socket.socket()\n"
            "    one.bind(('127.0.0.1', first + len(held)))\n"
            "    one.listen(1)\n"
            "    held.append(one)\n"
            "print(len(held), flush=True)\n"
            "sys.stdin.read()\n");
        int held = 0;
        while (held < count) {
            m_holders.push_back(std::make_unique<HelperProcess>());
            HelperProcess &holder = *m_holders.back();
            holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            holder.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, QString::number(kFirstPort + held),
                                                     QString::number(count - held)});
            if (!holder.waitForStarted() || !holder.waitForReadyRead(120000)) {
                *why = QStringLiteral("python3 could not hold sockets: %1").arg(holder.errorString());
                return false;
            }
            const int more = holder.readLine().trimmed().toInt();
            if (more <= 0) {
                *why = QStringLiteral("a helper process could hold no socket");
                return false;
            }
            held += more;
        }
        return true;
    }

private:
    static constexpr int kFirstPort = 10000;
    std::vector<std::unique_ptr<HelperProcess>> m_holders;
};

qint64 threadCpuMs()
{
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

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
// long stop and spends next to no time on the refusals, the heartbeat
// reaches the device at its pace, and the log gains a few lines only.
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
    qint64 lastTick = 0;
    qint64 longestStop = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStop = std::max(longestStop, now - lastTick);
        lastTick = now;
    });

    HelperProcess flood;
    flood.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    flood.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + other, QStringLiteral("--regid=") + other,
                                            QStringLiteral("--clear-groups"),
                                            // The system's own: another user may not reach one in root's home.
                                            QStringLiteral("/usr/bin/python3"),
                                            QStringLiteral("-c"), script});
    QVERIFY2(flood.waitForStarted(), "setpriv and python3 must be installed");
    const qint64 cpuBefore = threadCpuMs();
    lastTick = clock.elapsed();
    ticker.start();
    QList<qint64> heartbeats;
    QByteArray device;
    while (flood.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        QTest::qWait(5);
        device += m_bench->link->device.readAll();
        while (device.contains("/:HeartBeat;")) {
            heartbeats << clock.elapsed();
            device.remove(0, device.indexOf("/:HeartBeat;") + 12);
        }
    }
    ticker.stop();
    const qint64 cpuUsed = threadCpuMs() - cpuBefore;
    QVERIFY(flood.state() == QProcess::NotRunning || flood.waitForFinished(30000));
    QCOMPARE(flood.exitCode(), 0);
    const int made = flood.readAllStandardOutput().trimmed().toInt();

    QVERIFY2(made >= attempts * 9 / 10, qPrintable(QStringLiteral("only %1 connects were made").arg(made)));
    // Nothing of the other user reached the device.
    QCOMPARE(device, QByteArray());
    qInfo("%d connects in %lld ms; the event loop stopped %lld ms at most; the window's thread used %lld ms",
          made, clock.elapsed(), longestStop, cpuUsed);
    QVERIFY2(longestStop < 100, qPrintable(QString::number(longestStop)));
    QVERIFY2(cpuUsed < 2000, qPrintable(QString::number(cpuUsed)));
    QVERIFY2(heartbeats.size() >= 2, qPrintable(QString::number(heartbeats.size())));
    for (int i = 1; i < heartbeats.size(); ++i) {
        const qint64 interval = heartbeats.at(i) - heartbeats.at(i - 1);
        QVERIFY2(interval >= CSerialClient::kHeartbeatIntervalMs - 500
                     && interval <= CSerialClient::kHeartbeatIntervalMs + 1000,
                 qPrintable(QString::number(interval)));
    }
    // A first line for the user, one for connections gone before they were
    // asked about, and their counts when the relay stops.
    m_bench->relay->stopListen();
    const QList<QByteArray> lines = EdidRelayBench::logEntries();
    QVERIFY2(!lines.isEmpty() && lines.size() <= 4, lines.join('\n').constData());
}

int main(int argc, char **argv)
{
    if (!enterPrivateNetwork(argc, argv))
        return 1;
    QApplication app(argc, argv);
    if (!setUpLoopback())
        return 1;
    TestEdidRelayCrowd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_edidrelaycrowd.moc"
