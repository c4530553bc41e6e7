// The wall and window senders: nothing at all while the device carries no
// splice card; otherwise the command on the link and two entries in the day's
// "_Joint" log (the command, then the link it went over), with the log's
// rollover. Also the two corrections that the reply-analysis thread asks for.

#include "helper_links.h"

#include "app/cappstatus.h"
#include "app/cdatedlogfile.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/writesplicelog.h"
#include "protocol/ccodecnotifier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using Send = std::function<void()>;
// Registers the std::function wrapper as a metatype, so QTest::addColumn and QFETCH can carry a
// sender call in a data column.
Q_DECLARE_METATYPE(Send)

namespace {

// A fixed instant that init hands to the log through setClock, so every run writes the same file
// names and the same stamps.
const QDateTime kNow = QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0));
// The bytes the log writes before each entry: a line break, the time of kNow and a colon. One
// command gives two stamped entries, so the expected file is kStamp + command + kStamp + link
// name.
const QByteArray kStamp = "\r\n2024-05-01 12:00:00 :";

// A file that cannot be opened reads as an empty array, so a log that was never written compares
// equal to an empty expected value, as in the "below the limit" rollover row.
QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The day's log name for a given counter; the counter moves to the next file when the size limit
// is passed, so tests read the counter before sending.
QString logName(int counter)
{
    return spliceLog().fileName(kNow.date(), counter);
}

// A table of the ten senders with the command each writes.
void addSpliceTable()
{
    // Each row holds a call of one sender with fixed arguments and the exact bytes it must put on
    // the link.
    QTest::addColumn<Send>("send");
    QTest::addColumn<QByteArray>("command");
    // The lambdas capture the facade pointer as it is when the table is built and call through it
    // when the row runs.
    CBaseHost *h = g_pBaseHost;
    // The commands write their arguments in call order, separated by commas, between "<#NAME" and
    // ">".
    QTest::newRow("screen map") << Send([h] { h->sendSetScreenMap(1, 2, 17); })
                                << QByteArray("<#MAP1,2,17>");
    QTest::newRow("screen size") << Send([h] { h->sendSetChildScreenSize(2, 1920, 1080); })
                                 << QByteArray("<#SIZE2,1920,1080>");
    QTest::newRow("rows and columns") << Send([h] { h->sendSetRowAndColumn(1, 2, 3); })
                                      << QByteArray("<#VIR1,2,3>");
    // The only sender without arguments, and the only command outside the "<#...>" form.
    QTest::newRow("joint default, no caller") << Send([h] { h->sendJointDefault(); })
                                              << QByteArray("$Default!");
    QTest::newRow("margin") << Send([h] { h->sendSetScreenMargin(3, 12); })
                            << QByteArray("<#MARGIN3,12>");
    // Negative offsets go out with their minus sign, as in -40 here.
    QTest::newRow("open window")
        << Send([h] { h->sendOpenWindow(1, 4, 9, 2, -40, 8, 1920, 1080); })
        << QByteArray("<#OPEN1,4,9,2,-40,8,1920,1080>");
    QTest::newRow("move window") << Send([h] { h->sendMoveWindow(1, 3, -40, 8); })
                                 << QByteArray("<#MOVE1,3,-40,8>");
    QTest::newRow("resize window") << Send([h] { h->sendResizeWindow(5, 288, 0, -4, 400, 300); })
                                   << QByteArray("<#RESIZE5,288,0,-4,400,300>");
    QTest::newRow("window layer") << Send([h] { h->sendSetWindowLayer(1, 3, 7); })
                                  << QByteArray("<#LAYER1,3,7>");
    QTest::newRow("close window") << Send([h] { h->sendCloseWindow(1, 3); })
                                  << QByteArray("<#CLOSE1,3>");
}

} // namespace

// Tests the splice senders through the global facade, with the link, the echo and the current
// directory checked for each call.
class TestSpliceSenders : public QObject
{
    Q_OBJECT

private slots:
    // Gives each row a fresh temporary directory as the current directory, so listing its files
    // shows only the logs that row wrote.
    void init();
    void cleanup();

    void gateClosedDoesNothing_data();
    void gateClosedDoesNothing();
    void sentAndLoggedOverTcp_data();
    void sentAndLoggedOverTcp();
    void serialLinkLogsSerialSend();
    void failedWriteIsStillLogged();
    void noLinkEchoesButNeitherWritesNorLogs();
    void logRollsOver_data();
    void logRollsOver();
    void correctionsRequestedFromAnotherThread();

private:
    // Owns the temporary directory; cleanup resets it only after the previous directory is current
    // again.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void TestSpliceSenders::init()
{
    setUpSenderGlobals();
    // The gate is open by default, so only gateClosedDoesNothing closes it.
    g_pAppStatus->spliceCardPresent = true;
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    // The logs land in the current directory, which is what the entryList checks rely on.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    spliceLog().setClock([] { return kNow; });
}

void TestSpliceSenders::cleanup()
{
    tearDownSenderGlobals();
    g_pAppStatus->spliceCardPresent = false;
    // Drops the fixed clock, so no later test sees kNow.
    spliceLog().setClock(nullptr);
    // The previous directory comes back before the temporary one is deleted.
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void TestSpliceSenders::gateClosedDoesNothing_data()
{
    addSpliceTable();
}

void TestSpliceSenders::gateClosedDoesNothing()
{
    QFETCH(Send, send);

    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    // Closed after init opened it, while the link stays connected, so silence on the link comes
    // from the gate and not from the connection.
    g_pAppStatus->spliceCardPresent = false;
    EchoRecorder echo;

    send();
    // Runs the event loop for 50 ms, so a stray write would have time to reach the peer.
    DevicePeer::pump(50);
    QCOMPARE(link.peer.received(), QByteArray());
    QCOMPARE(echo.texts, QStringList());
    // The gate also keeps the log from being created.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList());
}

void TestSpliceSenders::sentAndLoggedOverTcp_data()
{
    addSpliceTable();
}

void TestSpliceSenders::sentAndLoggedOverTcp()
{
    QFETCH(Send, send);
    QFETCH(QByteArray, command);

    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    EchoRecorder echo;
    // Read before sending, because the send writes to the file of the current counter.
    const int counter = spliceLog().counter();

    send();
    // The wall commands are not flushed.
    QCOMPARE(link.client.socket->bytesToWrite(), qint64(command.size()));
    // Waiting here runs the event loop that carries the queued bytes to the peer.
    QVERIFY(link.peer.waitForBytes(command.size()));
    // A short extra pump, so bytes beyond the command would also show up.
    DevicePeer::pump(20);
    QCOMPARE(link.peer.received(), command);
    QCOMPARE(echo.texts, QStringList{QString::fromLatin1(command)});
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{logName(counter)});
    // The log holds two entries: the command, then "Net Send" for the TCP link.
    QCOMPARE(fileBytes(logName(counter)), kStamp + command + kStamp + "Net Send");
}

void TestSpliceSenders::serialLinkLogsSerialSend()
{
    SerialLink serial;
    // The serial path needs a pseudo-terminal pair; without one the test is skipped, not failed.
    if (!serial.open())
        QSKIP("no pseudo-terminal pair (socat missing?)");
    g_pBaseHost->setSerialClient(&serial.client);
    const int counter = spliceLog().counter();

    g_pBaseHost->sendCloseWindow(1, 3);
    g_pBaseHost->sendMoveWindow(2, 5, 10, -20);
    // Two sends in a row reach the device as one concatenated stream, in order.
    QCOMPARE(serial.readDevice(300), QByteArray("<#CLOSE1,3><#MOVE2,5,10,-20>"));
    // Each command is followed by its own "Serial Send" entry, so the log interleaves command and
    // link.
    QCOMPARE(fileBytes(logName(counter)), kStamp + "<#CLOSE1,3>" + kStamp + "Serial Send"
                                              + kStamp + "<#MOVE2,5,10,-20>" + kStamp
                                              + "Serial Send");
}

void TestSpliceSenders::failedWriteIsStillLogged()
{
    // A client whose socket never connected; its write fails with the QIODevice warning.
    CTcpClient unconnected;
    g_pBaseHost->setTcpClient(&unconnected);
    const int counter = spliceLog().counter();

    // Declares the warning as expected; QtTest fails the test if it does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QIODevice::write.*device not open"));
    g_pBaseHost->sendCloseWindow(1, 3);
    // Both entries are written although the write failed, so logging does not depend on the
    // write's result.
    QCOMPARE(fileBytes(logName(counter)), kStamp + "<#CLOSE1,3>" + kStamp + "Net Send");
}

void TestSpliceSenders::noLinkEchoesButNeitherWritesNorLogs()
{
    EchoRecorder echo;
    // No client is set, so the command is only echoed.
    g_pBaseHost->sendOpenWindow(1, 1, 3, 1, 0, 0, 400, 300);
    QCOMPARE(echo.texts, QStringList{"<#OPEN1,1,3,1,0,0,400,300>"});
    // Without a link the sender writes no log file.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList());
}

void TestSpliceSenders::logRollsOver_data()
{
    QTest::addColumn<qint64>("existingSize");
    // Compared with what the file held before the send, so only the new entries count.
    QTest::addColumn<QByteArray>("appendedToFirst");   // after the existing bytes
    QTest::addColumn<QByteArray>("nextFile");          // the file of the next counter value

    const QByteArray command = kStamp + "<#CLOSE1,3>";
    const QByteArray route = kStamp + "Net Send";
    // 100 bytes are far below the limit, so both entries join the existing file.
    QTest::newRow("below the limit: both entries in the file")
        << qint64(100) << command + route << QByteArray();
    // The command entry takes the file above the limit, so the link entry
    // opens the next one.
    QTest::newRow("at the limit: the command still fits, the link entry moves on")
        << CDatedLogFile::kRolloverBytes << command << route;
    // The file is already above the limit, so both entries go to the file of the next counter.
    QTest::newRow("one byte above the limit: both entries in the next file")
        << CDatedLogFile::kRolloverBytes + 1 << QByteArray() << command + route;
}

void TestSpliceSenders::logRollsOver()
{
    QFETCH(qint64, existingSize);
    QFETCH(QByteArray, appendedToFirst);
    QFETCH(QByteArray, nextFile);

    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    const int counter = spliceLog().counter();
    // Filler of the row's size, standing for an earlier day's entries.
    const QByteArray existing(int(existingSize), 'x');
    {
        // The scope closes the file before the send, so the log appends after these bytes.
        QFile file(logName(counter));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(existing), existingSize);
    }

    g_pBaseHost->sendCloseWindow(1, 3);
    // QVERIFY instead of QCOMPARE: a mismatch of files of the rollover size prints no byte dump.
    QVERIFY(fileBytes(logName(counter)) == existing + appendedToFirst);
    QCOMPARE(fileBytes(logName(counter + 1)), nextFile);
    // The counter moves on only when the next file was used.
    QCOMPARE(spliceLog().counter(), nextFile.isEmpty() ? counter : counter + 1);
}

void TestSpliceSenders::correctionsRequestedFromAnotherThread()
{
    TcpLink link;
    QVERIFY(link.connect());
    g_pBaseHost->setTcpClient(&link.client);
    // The builders run on the thread that sends: record it at each echo.
    QList<QThread *> sendingThreads;
    // A local context object, so the connection ends with this test.
    QObject context;
    connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, &context,
            [&] { sendingThreads << QThread::currentThread(); }, Qt::DirectConnection);

    // Emits both requests from a thread other than the test's.
    std::unique_ptr<QThread> analysis(QThread::create([] {
        emit CCodecNotifier::instance()->si_requestSetRowAndColumn(2, 3, 4);
        emit CCodecNotifier::instance()->si_requestSetScreenMargin(2, 16);
    }));
    analysis->start();
    // Only the emits are awaited; the commands go out once the test's event loop runs inside
    // waitForBytes.
    QVERIFY(analysis->wait(5000));

    const QByteArray expected("<#VIR2,3,4><#MARGIN2,16>");
    QVERIFY(link.peer.waitForBytes(expected.size()));
    QCOMPARE(link.peer.received(), expected);
    // Both commands were built on the test's thread, so the requests crossed threads before any
    // sender ran.
    QCOMPARE(sendingThreads, (QList<QThread *>{QThread::currentThread(), QThread::currentThread()}));
    // The log keeps the order of the requests, each with its "Net Send" entry.
    QCOMPARE(fileBytes(logName(spliceLog().counter())),
             kStamp + "<#VIR2,3,4>" + kStamp + "Net Send" + kStamp + "<#MARGIN2,16>" + kStamp
                 + "Net Send");
}

QTEST_MAIN(TestSpliceSenders)
#include "tst_splicesenders.moc"
