// The EDID button as the operator presses it over a serial link: the tool
// starts in its own folder and the relay takes its bytes to the device; a
// tool that is missing or cannot start is named and nothing listens for it;
// where another program holds the tool's port, the tool is not started. The
// relay ends with its tool: once the tool has ended and no tool connection
// stands, nothing listens; a tool that still runs and is connected keeps its
// relay, also through a later start that finds no tool.
//
// The tool's port is fixed, so the test runs in a network namespace of its
// own (tests/support/privatenetwork.h): whatever holds that port on the
// machine (another run of these tests, the operator's own program) changes
// nothing here. It holds the machine's port itself while it runs, where it
// is free, to show that.

#include "helper_administratorwindow.h"
#include "helper_devicelink.h"

#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "link/ctcpedidserver.h"
#include "link/processendwatch.h"
#include "mainwindow/widget.h"

#include "devicepeer.h"
#include "modalanswerer.h"
#include "privatenetwork.h"
#include "ptypair.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

class TestEdidTool : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void edidToolStartedInItsFolder_data();
    void edidToolStartedInItsFolder();
    void relayEndsWithItsTool_data();
    void relayEndsWithItsTool();
    void listenerOfAnEarlierToolStaysUntilItLeaves();

private:
    Widget &widget() const { return m_fixture->widget(); }
    // Clicks the button while the answerer answers the box it opens with
    // Yes; returns the box's texts (empty when no box came).
    QString clickAndReadBox(const QString &name);

    // The stand-in EDID tools: a shell script in the program folder's EDID
    // folder, executable or not, or none.
    enum EdidTool { EdidToolConnects, EdidToolMissing, EdidToolNotExecutable, EdidPortTaken };
    void layEdidTool(const QString &body, bool executable);
    // A tool that connects, writes `marker` (again at each SIGUSR1), and
    // stays until killed; its process id is written to the file `pidFile`.
    void layStayingTool(const QByteArray &marker, const QString &pidFile);
    static qint64 readPid(const QString &pidFile);
    // What the stand-in tool wrote to its error output.
    QString toolErrors() const;
    // Connects the window over the serial link of pty, with device open on its
    // far end; the connection dialog, or null when the link did not stand.
    CDlgCommunicate *connectOverSerial(const PtyPair &pty, QSerialPort &device)
    {
        return ::connectOverSerial(*m_fixture, pty, device) ? widget().dlgCommunicate() : nullptr;
    }
    // Reads the device side, with the program's events going on, until text
    // has come.
    static bool deviceReceives(QSerialPort &device, const QByteArray &text);
    // Whether a listener on the EDID tool's port may be made, and whether a
    // connect to it is refused.
    static bool edidPortFree();
    static bool edidPortRefuses();
    CTcpEDIDServer *relay() const { return widget().findChild<CTcpEDIDServer *>(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AdministratorWindow> m_fixture;
};

void TestEdidTool::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fixture = std::make_unique<AdministratorWindow>(m_dir->filePath(QStringLiteral("edid.QXW")));
}

void TestEdidTool::cleanup()
{
    m_fixture.reset();
    m_dir.reset();
}

QString TestEdidTool::clickAndReadBox(const QString &name)
{
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 3000);
    // The box runs inside the click.
    m_fixture->button(name)->click();
    return answerer.answered() ? answerer.seenText() : QString();
}

void TestEdidTool::layEdidTool(const QString &body, bool executable)
{
    const QString folder = g_strAppDir + QStringLiteral("EDID/");
    QVERIFY(QDir().mkpath(folder));
    QFile tool(folder + QStringLiteral("EDID.exe"));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    // The tool outlives the click: it keeps nothing of the test's output.
    tool.write(QStringLiteral("#!/bin/sh\nexec >/dev/null 2>'%1' </dev/null\n")
                   .arg(m_dir->filePath(QStringLiteral("edid-tool.err")))
                   .toUtf8());
    tool.write(body.toUtf8());
    tool.close();
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QVERIFY(tool.setPermissions(executable ? readable | QFileDevice::ExeOwner : readable));
}

void TestEdidTool::layStayingTool(const QByteArray &marker, const QString &pidFile)
{
    // The script's process becomes the tool itself, so the process the
    // window started is the one that holds the connection.
    layEdidTool(QStringLiteral("echo $$ > '%1'\n"
                               "exec python3 -c 'import signal, socket\n"
                               "signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGUSR1])\n"
                               "tool = socket.create_connection((\"127.0.0.1\", %2))\n"
                               "tool.sendall(b\"%3\")\n"
                               "while signal.sigtimedwait([signal.SIGUSR1], 120):\n"
                               "    tool.sendall(b\"%3\")'\n")
                    .arg(pidFile)
                    .arg(CTcpEDIDServer::kDefaultPort)
                    .arg(QString::fromLatin1(marker)),
                true);
}

qint64 TestEdidTool::readPid(const QString &pidFile)
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile file(pidFile);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            if (text.endsWith('\n'))
                return text.trimmed().toLongLong();
        }
        DevicePeer::pump(10);
    }
    return 0;
}

QString TestEdidTool::toolErrors() const
{
    QFile errors(m_dir->filePath(QStringLiteral("edid-tool.err")));
    return errors.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(errors.readAll()) : QString();
}

bool TestEdidTool::deviceReceives(QSerialPort &device, const QByteArray &text)
{
    QByteArray received;
    QDeadlineTimer deadline(30000);
    while (!received.contains(text) && !deadline.hasExpired()) {
        DevicePeer::pump(10);
        received += device.readAll();
    }
    return received.contains(text);
}

bool TestEdidTool::edidPortFree()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, CTcpEDIDServer::kDefaultPort);
}

bool TestEdidTool::edidPortRefuses()
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, CTcpEDIDServer::kDefaultPort);
    return !probe.waitForConnected(5000) && probe.error() == QAbstractSocket::ConnectionRefusedError;
}

void TestEdidTool::edidToolStartedInItsFolder_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("failure");   // how the box ends; empty: no box
    QTest::newRow("tool present") << int(EdidToolConnects) << QString();
    QTest::newRow("tool missing") << int(EdidToolMissing) << "cannot be found.";
    QTest::newRow("tool not executable") << int(EdidToolNotExecutable) << "cannot be started.";
    QTest::newRow("port held by another program")
        << int(EdidPortTaken) << QStringLiteral("is not started: the relay cannot listen on port %1")
                                     .arg(CTcpEDIDServer::kDefaultPort);
}

// Over the serial link the tool starts in its own folder, and the relay takes
// its bytes to the device; a tool that is missing or cannot start is named,
// and nothing listens for it. Where another program holds the tool's port,
// the tool would talk to that program: it is not started, and that is told.
void TestEdidTool::edidToolStartedInItsFolder()
{
    QFETCH(int, tool);
    QFETCH(QString, failure);
    PtyPair pty;
    if (!pty.start())
        QSKIP("socat is not available");
    QVERIFY2(edidPortFree(), "another program listens on the EDID tool's port");
    const QString program = g_strAppDir + QStringLiteral("EDID/EDID.exe");
    const QString started = m_dir->filePath(QStringLiteral("edid-started"));
    if (tool != EdidToolMissing) {
        layEdidTool(QStringLiteral("pwd > '%1'\n"
                                   "{ printf '<TOOL1V3.>'; sleep 30; } | socat -u - TCP4:127.0.0.1:%2\n")
                        .arg(started)
                        .arg(CTcpEDIDServer::kDefaultPort),
                    tool != EdidToolNotExecutable);
    }
    QTcpServer holder;
    if (tool == EdidPortTaken)
        QVERIFY(holder.listen(QHostAddress::LocalHost, CTcpEDIDServer::kDefaultPort));
    QSerialPort device;
    CDlgCommunicate *link = connectOverSerial(pty, device);
    QVERIFY(link);

    const QString seen = clickAndReadBox(QStringLiteral("edidButton"));

    if (failure.isEmpty()) {
        QCOMPARE(seen, QString());
        QVERIFY(relay()->isListening());
        QVERIFY2(deviceReceives(device, "<TOOL1V3.>"), qPrintable(toolErrors()));
        QTRY_VERIFY(QFile::exists(started) && QFileInfo(started).size() > 0);
        QFile cwd(started);
        QVERIFY(cwd.open(QIODevice::ReadOnly));
        QCOMPARE(QDir(QString::fromLocal8Bit(cwd.readAll()).trimmed()).canonicalPath(),
                 QDir(g_strAppDir + QStringLiteral("EDID/")).canonicalPath());
    } else {
        const QString named = QStringLiteral("The EDID tool %1 %2").arg(QDir::toNativeSeparators(program), failure);
        QVERIFY2(seen.contains(named), qPrintable(seen));
        QVERIFY(!relay()->isListening());
        if (tool == EdidPortTaken) {
            // A started tool writes its folder at once.
            QTest::qWait(1000);
            QVERIFY(!QFile::exists(started));
            QVERIFY(!holder.hasPendingConnections());
        } else {
            QVERIFY(edidPortRefuses());
        }
    }
    // The link stays for the relay.
    QVERIFY(link->serialClient->isOpen());
}

void TestEdidTool::relayEndsWithItsTool_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("marker");   // what reaches the device first; empty: nothing
    QTest::newRow("a tool that ends without connecting") << QStringLiteral("exit 0\n") << QByteArray();
    // The tool stays 2 s after its bytes: it is still there when the relay
    // asks who made its connection, even on a busy machine.
    QTest::newRow("a tool that writes and ends")
        << QStringLiteral("{ printf '<TOOL2V4.>'; sleep 2; } | socat -u - TCP4:127.0.0.1:%1\n")
               .arg(CTcpEDIDServer::kDefaultPort)
        << QByteArray("<TOOL2V4.>");
}

// Once the tool has ended and no tool connection stands, nothing listens on
// the tool's port any more.
void TestEdidTool::relayEndsWithItsTool()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, marker);
    PtyPair pty;
    if (!pty.start())
        QSKIP("socat is not available");
    QSerialPort device;
    QVERIFY(connectOverSerial(pty, device));
    const QString pidFile = m_dir->filePath(QStringLiteral("tool.pid"));
    layEdidTool(QStringLiteral("echo $$ > '%1'\n").arg(pidFile) + body, true);
    QCOMPARE(clickAndReadBox(QStringLiteral("edidButton")), QString());
    const qint64 pid = readPid(pidFile);
    QVERIFY(pid > 0);
    const ProcessEndWatch toolEnd(pid);
    if (!marker.isEmpty())
        QVERIFY2(deviceReceives(device, marker), qPrintable(toolErrors()));
    QTRY_VERIFY_WITH_TIMEOUT(toolEnd.hasEnded(), 30000);
    // Within a second of the tool's end.
    QTRY_VERIFY_WITH_TIMEOUT(!relay()->isListening(), 1000);
    QVERIFY(edidPortRefuses());
}

// A tool of an earlier start that still runs and is connected keeps its
// relay, also when a later start finds no tool; the listener closes once
// that tool has ended.
void TestEdidTool::listenerOfAnEarlierToolStaysUntilItLeaves()
{
    PtyPair pty;
    if (!pty.start())
        QSKIP("socat is not available");
    QSerialPort device;
    QVERIFY(connectOverSerial(pty, device));
    const QString pidFile = m_dir->filePath(QStringLiteral("tool.pid"));
    layStayingTool("<EARLIER>", pidFile);
    QCOMPARE(clickAndReadBox(QStringLiteral("edidButton")), QString());
    QVERIFY2(deviceReceives(device, "<EARLIER>"), qPrintable(toolErrors()));
    const qint64 pid = readPid(pidFile);
    QVERIFY(pid > 0);
    DevicePeer::pump(1500);
    QVERIFY(relay()->isListening());

    QVERIFY(QFile::remove(g_strAppDir + QStringLiteral("EDID/EDID.exe")));
    const QString seen = clickAndReadBox(QStringLiteral("edidButton"));
    QVERIFY2(seen.contains(QLatin1String("cannot be found.")), qPrintable(seen));
    DevicePeer::pump(500);
    QVERIFY(relay()->isListening());
    // The earlier tool's bytes still reach the device.
    QCOMPARE(::kill(pid_t(pid), SIGUSR1), 0);
    QVERIFY2(deviceReceives(device, "<EARLIER>"), qPrintable(toolErrors()));

    const ProcessEndWatch toolEnd(pid);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(toolEnd.hasEnded(), 30000);
    // Within a second of the tool's end.
    QTRY_VERIFY_WITH_TIMEOUT(!relay()->isListening(), 1000);
    QVERIFY(edidPortRefuses());
}

namespace {

// Holds 127.0.0.1 at the tool's port of the machine's own network, where it
// is free, before the test leaves that network: another program's listener.
int holdTheMachinesToolPort()
{
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(CTcpEDIDServer::kDefaultPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (descriptor >= 0
        && (::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(descriptor, 1) != 0)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

int main(int argc, char **argv)
{
    const int held = holdTheMachinesToolPort();
    if (!enterPrivateNetwork(argc, argv))
        return 1;
    QApplication app(argc, argv);
    if (!setUpLoopback())
        return 1;
    TestEdidTool test;
    const int result = QTest::qExec(&test, argc, argv);
    if (held >= 0)
        ::close(held);
    return result;
}

#include "tst_edidtool.moc"
