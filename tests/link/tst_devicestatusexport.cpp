// The device-status export: every read while it runs goes unchanged into the
// file and nowhere else; it ends with the read in which "<ZELKARO" arrives,
// also when the marker is split across reads; the file is put in place only
// then, after its former content. A file that cannot be written refuses the
// start; a time-out or a lost link ends the export as failed, with a message,
// and leaves the previous file as it was, also when the disk is full at the
// end. Both clients are fed by a device on this machine. "Export Succeed!" is
// shown once the read has been handled: while it is open, both links go on
// handing the device's replies to the analysis thread, and a serial device
// that answers every heartbeat keeps the link shown connected.

#include "helper_links.h"
#include "helper_linkstate.h"

#include "devicepeer.h"
#include "filecontent.h"
#include "modalanswerer.h"
#include "ptypair.h"
#include "smalldisk.h"

#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdevicestatusexport.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "link/ctcpclient.h"
#include "link/cthreadanalysisdata.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

class TestDeviceStatusExport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void endsWithTheReadThatCompletesTheMarker_data();
    void endsWithTheReadThatCompletesTheMarker();
    void formerContentStaysAhead();
    void unwritableFileRefusesStart_data();
    void unwritableFileRefusesStart();
    void tcpReadsGoToFileOnlyUntilIdentity();
    void serialReadsWithSplitMarkerEndExport();
    void peerClosingEndsExportAndKeepsOldFile();
    void dialogDisconnectEndsExport();
    void timeOutEndsExport();
    void fullDiskFailsAndKeepsOldFile();
    void readsGoOnWhileSuccessIsShown_data();
    void readsGoOnWhileSuccessIsShown();
    void serialHeartbeatsGoOnWhileSuccessIsShown();
};

namespace {

// Every test works on this one shared instance, so an export left running by one test would carry
// into the next; cleanup exists for that reason.
CDeviceStatusExport *exporter()
{
    return CDeviceStatusExport::instance();
}

// Ends a failed export's message box once it shows.
struct BoxAnswer {
    // The answerer is armed when the object is built, so it must be constructed before the call
    // that opens the box. It waits up to timeoutMs for the box; 5000 ms by default, and longer
    // where the box only appears after the export's own time-out.
    BoxAnswer(int timeoutMs = 5000)
    {
        answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), timeoutMs);
    }
    ModalAnswerer answerer;
};

} // namespace

// Rows with endingRead -1 leave an export running. Calling linkLost ends it as failed and opens
// the failure box, so the box is armed first and closed before the next test starts.
void TestDeviceStatusExport::cleanup()
{
    if (exporter()->isExporting()) {
        BoxAnswer box;
        exporter()->linkLost();
        QTRY_VERIFY(box.answerer.answered());
    }
}

void TestDeviceStatusExport::endsWithTheReadThatCompletesTheMarker_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<int>("endingRead");   // -1: the export goes on

    using L = QList<QByteArray>;
    QTest::newRow("identity in the second read") << L{"abc", "<ZELKARO1616>"} << 1;
    QTest::newRow("marker split after four bytes") << L{"<ZEL", "KARO1616>"} << 1;
    QTest::newRow("marker split before its last byte") << L{"xx<ZELKAR", "O1616>"} << 1;
    // The fourth read, "late", is never appended: the loop stops once the third read ends the
    // export.
    QTest::newRow("marker over three reads") << L{"<ZE", "LK", "ARO1616>", "late"} << 2;
    // The whole read is written, including the "\r\n<HeartBeat>" that follows the marker.
    QTest::newRow("identity mid-read, bytes after kept")
        << L{"V:1->2;<ZELKARO1616>\r\n<HeartBeat>"} << 0;
    QTest::newRow("incomplete marker") << L{"abc", "<ZELKAR"} << -1;
    QTest::newRow("other case is not the marker") << L{"<zelkaro1616>"} << -1;
    // An extra byte between the two pieces, as in "<ZELK" then "xARO", means the marker never
    // completes.
    QTest::newRow("split marker with a byte between") << L{"<ZELK", "xARO"} << -1;
}

void TestDeviceStatusExport::endsWithTheReadThatCompletesTheMarker()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(int, endingRead);
    LinkEnvironment env;
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QSignalSpy ended(exporter(), &CDeviceStatusExport::si_exportEnded);
    QVERIFY(exporter()->start(path));

    QByteArray expected;
    // The loop stops appending as soon as the export ends, so reads after the ending read reach
    // neither the exporter nor expected.
    for (int i = 0; i < reads.size() && exporter()->isExporting(); ++i) {
        const auto outcome = exporter()->append(reads[i]);
        expected += reads[i];
        // Only the read at endingRead may report Finished. With -1, no read may report it.
        QCOMPARE(outcome == CDeviceStatusExport::Outcome::Finished, i == endingRead);
    }

    if (endingRead < 0) {
        QVERIFY(exporter()->isExporting());
        // Nothing is in place before the identity reply.
        QVERIFY(!QFile::exists(path));
        QVERIFY(ended.isEmpty());
        return;
    }
    QVERIFY(!exporter()->isExporting());
    QCOMPARE(FileContent::bytesOf(path), expected);
    QCOMPARE(ended.count(), 1);
    // The first argument of si_exportEnded is true for a successful export.
    QCOMPARE(ended.first().first().toBool(), true);
}

void TestDeviceStatusExport::formerContentStaysAhead()
{
    LinkEnvironment env;
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QVERIFY(FileContent::put(path, "earlier export\r\n"));

    QVERIFY(exporter()->start(path));
    exporter()->append("abc");
    // Before the marker arrives, the collected "abc" is held back and the file keeps only its
    // former content.
    QCOMPARE(FileContent::bytesOf(path), QByteArray("earlier export\r\n"));   // untouched meanwhile
    exporter()->append("<ZELKARO1616>");

    QCOMPARE(FileContent::bytesOf(path), QByteArray("earlier export\r\nabc<ZELKARO1616>"));
}

void TestDeviceStatusExport::unwritableFileRefusesStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("folder missing") << QStringLiteral("no-such-folder/DeviceStatus.txt");
    QTest::newRow("the path is a folder") << QStringLiteral("Project");
    QTest::newRow("empty path") << QString();
}

void TestDeviceStatusExport::unwritableFileRefusesStart()
{
    QFETCH(QString, name);
    LinkEnvironment env;
    const QString path = name.isEmpty() ? QString() : env.folder.filePath(name);
    // start shows the refusal message itself, so the box is armed before start is called.
    BoxAnswer box;

    QVERIFY(!exporter()->start(path));

    QVERIFY(!exporter()->isExporting());
    QTRY_VERIFY(box.answerer.answered());
    QVERIFY2(box.answerer.seenText().contains(QStringLiteral("Cannot write the export file")),
             qPrintable(box.answerer.seenText()));
}

void TestDeviceStatusExport::tcpReadsGoToFileOnlyUntilIdentity()
{
    LinkEnvironment env;
    TcpLink link;
    QVERIFY(link.connect());
    DevicePeer &peer = link.peer;
    CTcpClient &client = link.client;
    int handed = 0;
    connect(&client, &CTcpClient::si_copyDataToThread, this, [&] { ++handed; });
    LinkStateRecorder state;
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QVERIFY(exporter()->start(path));

    peer.send("abc");
    // Once the socket has nothing left to read, the client has taken "abc". The pump lets its
    // handling finish before the test checks that the export still runs.
    QTRY_COMPARE(client.socket->bytesAvailable(), qint64(0));
    DevicePeer::pump(100);
    QVERIFY(exporter()->isExporting());
    // The success box opens while the marker read is being handled, so it is armed before the
    // marker is sent.
    ModalAnswerer succeeded;
    succeeded.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    peer.send("<ZELKARO1616>");

    QTRY_VERIFY(succeeded.answered());
    QVERIFY(succeeded.seenText().contains(QStringLiteral("Export Succeed!")));
    QVERIFY(!exporter()->isExporting());
    QCOMPARE(FileContent::bytesOf(path), QByteArray("abc<ZELKARO1616>"));
    // Neither the monitor nor the analysis thread saw the export's bytes.
    QVERIFY(state.shownChunks.isEmpty());
    QCOMPARE(handed, 0);

    // The next read takes the normal road again.
    peer.send("V:1->2;");
    // After the export has ended, the next read is shown on the monitor and handed to the analysis
    // thread exactly once. It is not added to the file.
    QTRY_COMPARE(state.shownChunks, QList<QByteArray>{"V:1->2;"});
    QCOMPARE(handed, 1);
    QCOMPARE(FileContent::bytesOf(path), QByteArray("abc<ZELKARO1616>"));
}

void TestDeviceStatusExport::serialReadsWithSplitMarkerEndExport()
{
    LinkEnvironment env;
    SerialLink link;
    QVERIFY(link.openThroughClient());
    QSerialPort &device = link.device;
    CSerialClient &client = link.client;
    client.bindReceive();
    LinkStateRecorder state;
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QVERIFY(exporter()->start(path));

    // Here the marker is split after "<ZEL", and the first serial read also carries bytes before
    // it.
    device.write("V:1->2;<ZEL");
    QVERIFY(device.waitForBytesWritten(1000));
    // The check of the exporter waits until the client has drained the port, so the first piece
    // has really been appended.
    QTRY_COMPARE(client.serialPort->bytesAvailable(), qint64(0));
    DevicePeer::pump(100);
    QVERIFY(exporter()->isExporting());
    ModalAnswerer succeeded;
    succeeded.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    device.write("KARO1616>");

    QTRY_VERIFY(succeeded.answered());
    QVERIFY(!exporter()->isExporting());
    QCOMPARE(FileContent::bytesOf(path), QByteArray("V:1->2;<ZELKARO1616>"));
    QVERIFY(state.shownChunks.isEmpty());
}

void TestDeviceStatusExport::peerClosingEndsExportAndKeepsOldFile()
{
    LinkEnvironment env;
    TcpLink link;
    DevicePeer &peer = link.peer;
    CTcpClient &client = link.client;
    g_pBaseHost->setTcpClient(&client);
    QVERIFY(link.connect());
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QVERIFY(FileContent::put(path, "earlier export\r\n"));
    QSignalSpy ended(exporter(), &CDeviceStatusExport::si_exportEnded);
    QVERIFY(exporter()->start(path));
    peer.send("abc");
    QTRY_COMPARE(client.socket->bytesAvailable(), qint64(0));
    // The box is armed after "abc" has been read and before the link is closed, because closing it
    // opens the failure message.
    BoxAnswer box;

    peer.disconnectClient();

    QTRY_VERIFY(box.answerer.answered());
    QVERIFY(box.answerer.seenText().contains(QStringLiteral("link to the device was lost")));
    QVERIFY(!exporter()->isExporting());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), false);
    // The "abc" collected before the loss is dropped, and the earlier content is left exactly as
    // it was.
    QCOMPARE(FileContent::bytesOf(path), QByteArray("earlier export\r\n"));
}

void TestDeviceStatusExport::dialogDisconnectEndsExport()
{
    LinkEnvironment env;
    CDlgCommunicate dlg;
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QVERIFY(exporter()->start(path));
    BoxAnswer box;

    // The export is checked right after this call without QTRY, so disconnectDevice must end the
    // export before it returns.
    dlg.disconnectDevice();

    QVERIFY(!exporter()->isExporting());
    QTRY_VERIFY(box.answerer.answered());
    // No file existed before, and a failed export creates none.
    QVERIFY(!QFile::exists(path));
}

void TestDeviceStatusExport::timeOutEndsExport()
{
    LinkEnvironment env;
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QSignalSpy ended(exporter(), &CDeviceStatusExport::si_exportEnded);
    QVERIFY(exporter()->start(path));
    exporter()->append("abc");
    // The box must still be waiting when the failure message appears after kTimeoutMs. ended.wait
    // allows 3 s of slack beyond the time-out, and the box allows 5 s.
    BoxAnswer box(CDeviceStatusExport::kTimeoutMs + 5000);

    QVERIFY(ended.wait(CDeviceStatusExport::kTimeoutMs + 3000));

    QCOMPARE(ended.first().first().toBool(), false);
    QVERIFY(!exporter()->isExporting());
    QTRY_VERIFY(box.answerer.answered());
    QVERIFY2(box.answerer.seenText().contains(QStringLiteral("did not identify itself")),
             qPrintable(box.answerer.seenText()));
    QVERIFY(!QFile::exists(path));
}

void TestDeviceStatusExport::fullDiskFailsAndKeepsOldFile()
{
    SmallDisk disk;
    QString why;
    // Without a small disk to fill, the test is skipped and the reason is reported.
    if (!disk.mount(&why))
        QSKIP(qPrintable(why));
    LinkEnvironment env;
    // The name is appended to disk.path() directly, so that path must already end with a
    // separator.
    const QString path = disk.path() + QStringLiteral("DeviceStatus.txt");
    const QByteArray earlier = "earlier export\r\n";
    QVERIFY(FileContent::put(path, earlier));
    QSignalSpy ended(exporter(), &CDeviceStatusExport::si_exportEnded);

    // A small reply stays in the write buffer until the end.
    QVERIFY(disk.fill());
    QVERIFY(exporter()->start(path));
    // Even on a full disk, "abc" reports Collecting: nothing is written until the marker arrives.
    QCOMPARE(exporter()->append("abc"), CDeviceStatusExport::Outcome::Collecting);
    BoxAnswer box;
    // Writing fails at the end, so the read that completes the marker returns Failed rather than
    // Finished.
    QCOMPARE(exporter()->append("<ZELKARO1616>"), CDeviceStatusExport::Outcome::Failed);

    QTRY_VERIFY(box.answerer.answered());
    QVERIFY2(box.answerer.seenText().contains(QStringLiteral("could not be written")),
             qPrintable(box.answerer.seenText()));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), false);
    QVERIFY(!exporter()->isExporting());
    QCOMPARE(FileContent::bytesOf(path), earlier);
    // Only the filler and the old file remain, so the failed export leaves no other file behind,
    // hidden ones included.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{".filler", "DeviceStatus.txt"}));

    disk.release();
    QVERIFY(exporter()->start(path));
    QCOMPARE(exporter()->append("<ZELKARO1616>"), CDeviceStatusExport::Outcome::Finished);
    // With space freed, a new export at the same path adds only its own marker after the earlier
    // content. The "abc" from the failed export is not kept.
    QCOMPARE(FileContent::bytesOf(path), earlier + "<ZELKARO1616>");
}

void TestDeviceStatusExport::readsGoOnWhileSuccessIsShown_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("tcp") << false;
    QTest::newRow("serial") << true;
}

void TestDeviceStatusExport::readsGoOnWhileSuccessIsShown()
{
    QFETCH(bool, serial);
    LinkEnvironment env;
    TcpLink tcp;
    SerialLink line;
    QByteArray handed;
    // Collects, in order, every byte that either client hands to the analysis thread.
    const auto record = [&handed](unsigned char *buf, uint n) {
        handed += QByteArray(reinterpret_cast<const char *>(buf), int(n));
    };
    // Hides which device side writes, so the same box handling serves both links.
    std::function<void(const QByteArray &)> send;
    if (serial) {
        QVERIFY(line.openThroughClient());
        line.client.bindReceive();
        connect(&line.client, &CSerialClient::si_copyDataToThread, this, record);
        send = [&line](const QByteArray &bytes) { line.device.write(bytes); };
    } else {
        QVERIFY(tcp.connect());
        connect(&tcp.client, &CTcpClient::si_copyDataToThread, this, record);
        send = [&tcp](const QByteArray &bytes) { tcp.peer.send(bytes); };
    }
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QVERIFY(exporter()->start(path));

    // While the box is open the device answers; its reply must get through.
    QByteArray handedWhileOpen = "<box not shown>";
    bool closed = false;
    ModalAnswerer succeeded;
    // This runs once the success box is shown. The device replies while the box is open, and 1.5 s
    // later the handed bytes are captured and OK is clicked.
    succeeded.answerWith([&](QWidget *box) {
        send("V:1->2;");
        // The timer's context is the box, so the lambda does not run if the box is gone before it
        // fires.
        QTimer::singleShot(1500, box, [&, box] {
            handedWhileOpen = handed;
            ModalAnswerer::clickObject(QStringLiteral("btnOK"))(box);
            closed = true;
        });
    });
    send("<ZELKARO1616>");

    QTRY_VERIFY_WITH_TIMEOUT(closed, 10000);
    QVERIFY(succeeded.seenText().contains(QStringLiteral("Export Succeed!")));
    // Only the reply sent while the box was open was handed over; none of the export's own bytes
    // were.
    QCOMPARE(handedWhileOpen, QByteArray("V:1->2;"));
    QCOMPARE(FileContent::bytesOf(path), QByteArray("<ZELKARO1616>"));
}

void TestDeviceStatusExport::serialHeartbeatsGoOnWhileSuccessIsShown()
{
    // Held beyond the time in which three unanswered heartbeats show the link lost.
    constexpr int kHoldMs = 20000;
    LinkEnvironment env;
    PtyPair pty;
    QVERIFY(pty.start());
    QSerialPort device;
    QVERIFY(openDeviceSide(device, pty));
    CDlgCommunicate dlg;
    chooseSerialPort(dlg, pty.programSide());

    // The device answers every heartbeat at once.
    QByteArray incoming;
    QByteArray answered;
    connect(&device, &QSerialPort::readyRead, this, [&] {
        incoming += device.readAll();
        // Each complete "/:HeartBeat;" is answered and removed along with everything before it; 12
        // is the length of that text. For example, with "x/:HeartBeat;/:Hea" the match is at 1, so
        // 13 bytes go and "/:Hea" waits for the rest.
        for (int at; (at = incoming.indexOf("/:HeartBeat;")) >= 0;) {
            incoming.remove(0, at + 12);
            device.write("<HeartBeat>\r\n");
            answered += "<HeartBeat>\r\n";
        }
    });
    QByteArray handed;
    connect(dlg.serialClient, &CSerialClient::si_copyDataToThread, this,
            [&handed](unsigned char *buf, uint n) { handed += QByteArray(reinterpret_cast<const char *>(buf), int(n)); });
    int matched = 0;
    connect(dlg.analysisThread, &CThreadAnalysisData::si_receiveHeartBeat, this, [&matched] { ++matched; });

    dlg.connectDevice();
    QVERIFY(dlg.serialClient->isOpen());
    QTRY_VERIFY(incoming.contains("/*Type;"));
    device.write("<HeartBeat>\r\n");
    QTRY_VERIFY(g_bConnected);
    QTRY_COMPARE(matched, 1);
    // The counters are reset so that only what happens during the export and while the box is open
    // is checked below.
    handed.clear();
    matched = 0;

    LinkStateRecorder state;
    const QString path = env.folder.filePath(QStringLiteral("DeviceStatus.txt"));
    QVERIFY(exporter()->start(path));
    QByteArray handedWhileOpen;
    QStringList titlesWhileOpen;
    bool connectedWhileOpen = false;
    bool closed = false;
    ModalAnswerer succeeded;
    succeeded.answerWith([&](QWidget *box) {
        // The box stays open for kHoldMs; the title history, handed bytes and connection flag are
        // captured just before OK is clicked.
        QTimer::singleShot(kHoldMs, box, [&, box] {
            handedWhileOpen = handed;
            titlesWhileOpen = state.titles;
            connectedWhileOpen = g_bConnected;
            ModalAnswerer::clickObject(QStringLiteral("btnOK"))(box);
            closed = true;
        });
    });
    device.write("<ZELKARO1616>\r\n");

    QTRY_VERIFY_WITH_TIMEOUT(closed, kHoldMs + 10000);
    QVERIFY(succeeded.seenText().contains(QStringLiteral("Export Succeed!")));
    // Any "(Disconnect)" title recorded while the box was open means the link was shown lost
    // during the hold.
    QVERIFY2(!titlesWhileOpen.contains(linkTitle(QStringLiteral("(Disconnect)"))),
             qPrintable(titlesWhileOpen.join('|')));
    QVERIFY(connectedWhileOpen);
    // A heartbeat every 4 s of silence, each answered and handed over while
    // the box was open.
    const int replies = handedWhileOpen.count("<HeartBeat>");
    // With the 4 s interval named above, 20000 / 4000 - 1 gives at least 4 replies. One fewer than
    // the full count leaves room for a heartbeat due at the moment the snapshot is taken.
    QVERIFY2(replies >= kHoldMs / CSerialClient::kHeartbeatIntervalMs - 1, handedWhileOpen.constData());
    // Every reply reaches the analysis thread, in the order sent, and is matched there.
    QTRY_COMPARE(handed, answered);
    QTRY_COMPARE(matched, answered.count("<HeartBeat>"));
    // A nonzero missCount would mean some heartbeat went unanswered as far as the client could
    // tell.
    QCOMPARE(dlg.serialClient->missCount, 0);
    // The file holds only the marker read. The heartbeats that follow it take the normal road and
    // are not written.
    QCOMPARE(FileContent::bytesOf(path), QByteArray("<ZELKARO1616>\r\n"));
}

QTEST_MAIN(TestDeviceStatusExport)
#include "tst_devicestatusexport.moc"
