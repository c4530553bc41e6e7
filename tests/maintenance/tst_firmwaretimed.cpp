// The timed firmware upgrade (a board type chosen) against the device script
// on a pseudo-terminal pair, which records every byte with its arrival time.
// The device answers as a real one would (banners, "C", and in one run NAK
// and CAN); the timed mode reads none of it.

#include "maintenance/cdlgfirmwareupgrade.h"
#include "maintenance/cthreadupdatefirmware.h"

#include "helper_firmware.h"
#include "ptypair.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

namespace {

// The preparation that follows the download command: five spaces, each sent on its own timer, then
// "update" and a carriage return, 12 bytes in all, so a stage can be told apart by how many of
// these bytes have arrived.
const QByteArray kPreparation("     update\r");
// The 12 bytes End/Exit writes in timed mode: four EOTs, then "go", a carriage return and "End.".
// The whole-run test expects a single EOT instead.
const QByteArray kAbort("\x04\x04\x04\x04go\rEnd.");

// CRC-16/XMODEM bit by bit, apart from the program's table.
quint16 crcXmodem(const QByteArray &bytes)
{
    // MSB-first CRC with polynomial 0x1021, start value 0 and no final XOR. For the single byte
    // 0x01, crc becomes 0x0100 and reaches 0x8000 after seven shifts; the eighth shift drops the
    // top bit and XORs in 0x1021, giving 0x1021.
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint16(quint8(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// Builds the 1029-byte frame the program must send: STX, block number, its complement, 1024 data
// bytes and the CRC high byte first. Callers pass at most 1024 data bytes.
QByteArray expectedBlock(int number, const QByteArray &data)
{
    QByteArray block;
    block += char(0x02);
    block += char(number & 0xFF);
    // Block 1 gives 0xFE and block 2 gives 0xFD; a number is masked to its low byte first, so
    // block 256 would carry 0 and 255.
    block += char(255 - (number & 0xFF));
    // Short data is padded with 0x1A to 1024 bytes. The 1500-byte file's second block holds 476
    // data bytes and 548 fillers.
    const QByteArray field = data + QByteArray(1024 - data.size(), '\x1A');
    block += field;
    // The CRC covers only the padded data field, not the three header bytes.
    const quint16 crc = crcXmodem(field);
    block += char(crc >> 8);
    block += char(crc & 0xFF);
    return block;
}

// Each value is a point at which a test interrupts the upgrade: the wait before the first space,
// the run of spaces, the long wait after "update", and the blocks.
enum Stage { FirstWait, Spaces, ReadyWait, Blocks };

} // namespace

// Registers Stage so it can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Stage)

class TstFirmwareTimed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mcuBoardSendsTimedBlocks();
    void endExitDuringPreparation_data();
    void endExitDuringPreparation();
    void endExitDuringBlocks();
    void closeDuringUpgrade_data();
    void closeDuringUpgrade();
    void unreadableFileStopsWithoutEot();

private:
    template <class T>
    T *child(CDlgFirmwareUpgrade &dlg, const char *name)
    {
        // Looks the widget up by object name; the helpers dereference the result directly, so
        // every name must match the dialog's widgets exactly.
        return dlg.findChild<T *>(QLatin1String(name));
    }
    // Chooses a firmware type, a side and a board type as the operator does.
    void choose(CDlgFirmwareUpgrade &dlg, int type, int side, int board)
    {
        // Passing through entry 0 first makes QComboBox emit a change even when the type is
        // already shown, so the dialog reacts to the type choice in every round of a reused
        // dialog.
        child<QComboBox>(dlg, "m_pCbxFirmwareType")->setCurrentIndex(0);
        child<QComboBox>(dlg, "m_pCbxFirmwareType")->setCurrentIndex(type);
        child<QComboBox>(dlg, "m_pCbxInOrOut")->setCurrentIndex(side);
        child<QComboBox>(dlg, "m_pCbxTypeSelect")->setCurrentIndex(board);
    }
    void click(CDlgFirmwareUpgrade &dlg, const char *name)
    {
        QTest::mouseClick(child<QPushButton>(dlg, name), Qt::LeftButton);
    }
    QString logText(CDlgFirmwareUpgrade &dlg)
    {
        return child<QTextBrowser>(dlg, "m_pTextBrower")->toPlainText();
    }
    // Waits until the upgrade has reached the stage.
    bool reach(Stage stage, CDlgFirmwareUpgrade &dlg, const ScriptDevice &peer, int prefix);
};

void TstFirmwareTimed::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    QVERIFY2(QFile::exists(ScriptDevice::script()), qPrintable(ScriptDevice::script()));
}

// Returns true once the upgrade is at the stage. Every case except FirstWait counts bytes past
// prefix, which is the offset where the command ends.
bool TstFirmwareTimed::reach(Stage stage, CDlgFirmwareUpgrade &dlg, const ScriptDevice &peer, int prefix)
{
    switch (stage) {
    case FirstWait:
        // One second lies well inside the first wait, which the whole-run test measures at 4.95 s
        // or more. Nothing past the command may have arrived yet.
        QTest::qWait(1000);
        return peer.bytes().size() == prefix;
    case Spaces:
        // Any byte after the command is the first space.
        return QTest::qWaitFor([&] { return peer.bytes().size() > prefix; }, 10000);
    case ReadyWait:
        return QTest::qWaitFor(
            [&] {
                // The whole preparation is on the line, and the thread still has over 10 s of its
                // ready wait left, so End/Exit lands inside that wait.
                return peer.bytes().endsWith(kPreparation)
                       && dlg.timedSendThread()->remainingWaitMs() > 10000;
            },
            20000);
    case Blocks:
        return QTest::qWaitFor(
            [&] { return peer.bytes().size() >= prefix + kPreparation.size() + 1029; }, 30000);
    }
    return false;
}

void TstFirmwareTimed::mcuBoardSendsTimedBlocks()
{
    // The English catalogue makes the log texts compared near the end of this test come out in
    // English.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/english")));
    QApplication::installTranslator(&english);
    ScriptDevice peer;
    // The "nakcan" device answers block 1 with NAK and CAN; the timed mode must not react to
    // either.
    QVERIFY(peer.start(QStringLiteral("nakcan")));
    const QByteArray firmware = randomBytes(1500);
    BoxCatcher boxes;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(peer.pty.programSide());
    dlg.show();
    QList<int> progress;
    connect(child<QProgressBar>(dlg, "m_pPgsSend"), &QProgressBar::valueChanged, this,
            [&progress](int value) { progress << value; });
    choose(dlg, 2, 2, 4);   // MCU, Out, SDI
    dlg.setFirmwarePath(writeFile(peer.dir, QStringLiteral("fw.bin"), firmware));
    click(dlg, "m_pBtnSend");

    // The timed waits add up to more than ten seconds before "End." arrives, hence the long
    // timeout.
    QTRY_VERIFY_WITH_TIMEOUT(peer.bytes().endsWith("End."), 60000);
    QApplication::removeTranslator(&english);
    const QList<Chunk> chunks = readLog(peer.log);
    const QByteArray command("DownLoadSDIOut.");
    // NAK and CAN after block 1 changed nothing: every block once, then EOT.
    QCOMPARE(allBytes(chunks), command + kPreparation + expectedBlock(1, firmware.left(1024))
                                   + expectedBlock(2, firmware.mid(1024)) + "\x04go\rEnd.");

    // The command is 15 bytes long, so byte 15 is the first space.
    const int spaces = command.size();
    // The first space must come about five seconds after the command's first byte.
    const double firstSpace = arrivalOf(chunks, spaces) - arrivalOf(chunks, 0);
    QVERIFY2(firstSpace >= 4.95 && firstSpace < 30, qPrintable(QString::number(firstSpace)));
    // Arrival times: a peer that reads late on a loaded machine narrows one
    // gap by its delay, a span of several gaps by no more.
    for (int i = 1; i < 5; ++i) {
        // Each of the four gaps between the five spaces must be at least 0.12 s.
        const double gap = arrivalOf(chunks, spaces + i) - arrivalOf(chunks, spaces + i - 1);
        QVERIFY2(gap >= 0.12 && gap < 5, qPrintable(QString::number(gap)));
    }
    const double span = arrivalOf(chunks, spaces + 4) - arrivalOf(chunks, spaces);
    // The four gaps together must span at least 0.72 s, which still holds when one late read
    // shortens a single gap.
    QVERIFY2(span >= 0.72, qPrintable(QString::number(span)));
    // Index 26 is the carriage return after "update"; index 27 is the first byte of block 1.
    const int cr = spaces + kPreparation.size() - 1;
    const double toBlock1 = arrivalOf(chunks, cr + 1) - arrivalOf(chunks, cr);
    QVERIFY2(toBlock1 >= 5.1 && toBlock1 < 30, qPrintable(QString::number(toBlock1)));
    // Block 2 starts one frame (1029 bytes) after block 1, and the EOT starts one frame after that
    // (2058 bytes).
    const double toBlock2 = arrivalOf(chunks, cr + 1 + 1029) - arrivalOf(chunks, cr + 1);
    QVERIFY2(toBlock2 >= 0.4 && toBlock2 < 5, qPrintable(QString::number(toBlock2)));
    const double toEot = arrivalOf(chunks, cr + 1 + 2058) - arrivalOf(chunks, cr + 1 + 1029);
    QVERIFY2(toEot >= 0.4 && toEot < 5, qPrintable(QString::number(toEot)));

    QTRY_VERIFY(!dlg.timedSendThread()->isRunning());
    QTest::qWait(200);   // the thread's last queued updates
    // The command takes one line, and the two wait messages and "Transmitting..." follow on the
    // next line with no break between them.
    QCOMPARE(logText(dlg), QStringLiteral("DownLoadSDIOut.\nWait for the machine to be ready1..."
                                          "Wait for the machine to be ready2...Transmitting..."));
    // The bar shows 1024 after block 1, then the file size of 1500 after block 2 (not 2048), then
    // is reset to 0.
    QCOMPARE(progress.mid(progress.size() - 3), (QList<int>{1024, 1500, 0}));
    QCOMPARE(child<QProgressBar>(dlg, "m_pPgsSend")->value(), 0);
    QCOMPARE(boxes.boxes, QStringList());
    QVERIFY(!dlg.isSending());
    // After a finished upgrade the port stays open at 9600 baud and the type returns to entry 0,
    // unlocked.
    QVERIFY(dlg.serialPort() && dlg.serialPort()->isOpen());
    QCOMPARE(dlg.serialPort()->baudRate(), 9600);
    QCOMPARE(dlg.firmwareTypeIndex(), 0);
    QVERIFY(child<QComboBox>(dlg, "m_pCbxFirmwareType")->isEnabled());
}

void TstFirmwareTimed::endExitDuringPreparation_data()
{
    // Type, side and board are combo indexes. The log's first line is the command the choice must
    // produce. An empty catalogue installs no translator, so the source texts show.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("board");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<QString>("log");

    QTest::newRow("MCU, first wait, source texts")
        << 2 << 2 << 4 << QString() << FirstWait
        << "DownLoadSDIOut.\nWaiting for the machine preparation1...\n";
    QTest::newRow("MCU, between the spaces, Chinese")
        << 2 << 2 << 4 << ":/chinese" << Spaces
        << QStringLiteral("DownLoadSDIOut.\n等待设备准备中1...等待设备准备中2...");
    QTest::newRow("FPGA, 100 s wait, English")
        << 3 << 1 << 1 << ":/english" << ReadyWait
        << "DownLoadFPGAHDMIIn.\nWait for the machine to be ready1..."
           "Wait for the machine to be ready2...";
    QTest::newRow("FPGA-A&FPGA-B, 100 s wait, English")
        << 4 << 2 << 7 << ":/english" << ReadyWait
        << "DownLoadFPGABrowseOut.\nWait for the machine to be ready1..."
           "Wait for the machine to be ready2...";
}

void TstFirmwareTimed::endExitDuringPreparation()
{
    QFETCH(int, type);
    QFETCH(int, side);
    QFETCH(int, board);
    QFETCH(QString, catalogue);
    QFETCH(Stage, stage);
    QFETCH(QString, log);

    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QApplication::installTranslator(&translator);
    }
    ScriptDevice peer;
    QVERIFY(peer.start(QStringLiteral("hold")));
    BoxCatcher boxes;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(peer.pty.programSide());
    dlg.show();
    choose(dlg, type, side, board);
    dlg.setFirmwarePath(writeFile(peer.dir, QStringLiteral("fw.bin"), randomBytes(3000)));
    click(dlg, "m_pBtnSend");
    // The command is the expected log up to its first newline, e.g. "DownLoadSDIOut.".
    const QByteArray command = log.section(QLatin1Char('\n'), 0, 0).toLatin1();
    QTRY_VERIFY(peer.bytes().startsWith(command));
    QVERIFY(reach(stage, dlg, peer, command.size()));
    if (stage == ReadyWait) {
        // The device gets 100 s to get ready before the first block.
        const qint64 left = dlg.timedSendThread()->remainingWaitMs();
        // The ready wait is 100 s, so just after it starts more than 95 s must remain.
        QVERIFY2(left > 95000 && left <= 100000, qPrintable(QString::number(left)));
    }

    QElapsedTimer exit;
    exit.start();
    // The click returns only after the thread has stopped, as the check that follows shows; the
    // elapsed time bounds how long that takes.
    click(dlg, "m_pBtnExit");
    // The thread's wait ends at once; the exit words take about 3 s.
    QVERIFY2(exit.elapsed() < 15000, qPrintable(QString::number(exit.elapsed())));
    QVERIFY(!dlg.timedSendThread()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(peer.bytes().endsWith("End."), 10000);
    // Leaves time for bytes still in flight to reach the device log.
    QTest::qWait(700);
    QApplication::removeTranslator(&translator);

    const QByteArray all = peer.bytes();
    QVERIFY(all.endsWith(kAbort));
    // The bytes between the command and the abort words show how far the preparation got: none in
    // the first wait, one to five spaces between them, all 12 bytes in the ready wait.
    const QByteArray prepared = all.mid(command.size(), all.size() - command.size() - kAbort.size());
    switch (stage) {
    case FirstWait:
        QCOMPARE(prepared, QByteArray());
        break;
    case Spaces:
        QVERIFY2(!prepared.isEmpty() && prepared.size() <= 5
                     && prepared == QByteArray(prepared.size(), ' '),
                 prepared.constData());
        break;
    default:
        QCOMPARE(prepared, kPreparation);
    }
    QCOMPARE(logText(dlg), log);
    QCOMPARE(child<QProgressBar>(dlg, "m_pPgsSend")->value(), 0);
    QCOMPARE(boxes.boxes, QStringList());
    QVERIFY(!dlg.isSending());
    QCOMPARE(dlg.serialPort()->baudRate(), 9600);
}

void TstFirmwareTimed::endExitDuringBlocks()
{
    ScriptDevice peer;
    QVERIFY(peer.start(QStringLiteral("hold")));
    // 20000 bytes make 20 blocks, so the transfer is still running when End/Exit comes.
    const QByteArray firmware = randomBytes(20000);
    BoxCatcher boxes;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(peer.pty.programSide());
    dlg.show();
    choose(dlg, 2, 1, 2);   // MCU, In, DVI
    dlg.setFirmwarePath(writeFile(peer.dir, QStringLiteral("fw.bin"), firmware));
    click(dlg, "m_pBtnSend");
    // "DownLoadDVIIn." (14 bytes) plus the 12-byte preparation puts block 1 at offset 26.
    const QByteArray prefix = QByteArray("DownLoadDVIIn.") + kPreparation;
    QTRY_VERIFY_WITH_TIMEOUT(peer.bytes().size() >= prefix.size() + 2 * 1029, 30000);
    // Number of blocks begun so far, rounded up: 2058 bytes past the prefix give (2058 + 1028) /
    // 1029 = 2, and 2059 give 3.
    const int seen = (peer.bytes().size() - prefix.size() + 1028) / 1029;
    click(dlg, "m_pBtnExit");
    QVERIFY(!dlg.timedSendThread()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(peer.bytes().endsWith("End."), 10000);
    QTest::qWait(700);

    const QByteArray all = peer.bytes();
    QVERIFY(all.startsWith(prefix));
    const int blockBytes = all.size() - prefix.size() - kAbort.size();
    // No partial block: a frame under way is finished before the abort words.
    QCOMPARE(blockBytes % 1029, 0);
    const int blocks = blockBytes / 1029;
    // At most the block being built when End/Exit came follows; the thread
    // writes no EOT of its own, the dialog its four.
    QVERIFY2(blocks >= 2 && blocks <= seen + 1,
             qPrintable(QStringLiteral("%1 blocks, %2 seen").arg(blocks).arg(seen)));
    // Each block carries its own number and its 1024-byte slice of the file.
    for (int i = 0; i < blocks; ++i)
        QCOMPARE(all.mid(prefix.size() + i * 1029, 1029),
                 expectedBlock(i + 1, firmware.mid(i * 1024, 1024)));
    // Only the dialog's abort words follow the blocks, with no extra EOT from the thread.
    QCOMPARE(all.mid(prefix.size() + blockBytes), kAbort);
    QCOMPARE(child<QProgressBar>(dlg, "m_pPgsSend")->value(), 0);
    QCOMPARE(boxes.boxes, QStringList());
}

void TstFirmwareTimed::closeDuringUpgrade_data()
{
    QTest::addColumn<Stage>("stage");
    // Rounds reuse one dialog and one device, to show that each close leaves it fit for another
    // upgrade.
    QTest::addColumn<int>("rounds");
    QTest::newRow("preparation") << FirstWait << 3;
    QTest::newRow("between the spaces") << Spaces << 2;
    QTest::newRow("blocks") << Blocks << 2;
}

void TstFirmwareTimed::closeDuringUpgrade()
{
    QFETCH(Stage, stage);
    QFETCH(int, rounds);
    ScriptDevice peer;
    QVERIFY(peer.start(QStringLiteral("hold")));
    const QString path = writeFile(peer.dir, QStringLiteral("fw.bin"), randomBytes(30000));
    BoxCatcher boxes;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(peer.pty.programSide());
    // Counts si_reconnectDevice; each close must emit it exactly once.
    QSignalSpy reconnect(&dlg, &CDlgFirmwareUpgrade::si_reconnectDevice);
    for (int round = 1; round <= rounds; ++round) {
        dlg.show();
        // "DownLoadCAT5Out." is 16 bytes, the offset passed to reach.
        choose(dlg, 2, 2, 5);   // MCU, Out, CAT5
        dlg.setFirmwarePath(path);
        // Bytes from earlier rounds are skipped by starting each check here.
        const int start = peer.bytes().size();
        click(dlg, "m_pBtnSend");
        QTRY_VERIFY(peer.bytes().mid(start).startsWith("DownLoadCAT5Out."));
        QVERIFY(reach(stage, dlg, peer, start + 16));
        const int before = peer.bytes().size();

        click(dlg, "btnCloseDialog");
        // The thread ended before the port went.
        QVERIFY(!dlg.timedSendThread()->isRunning());
        QVERIFY(!dlg.serialPort());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(reconnect.count(), round);
        {
            // Opening the program side from a second QSerialPort succeeds only if the dialog
            // released it; the scope closes it again.
            QSerialPort other(peer.pty.programSide());
            QVERIFY(other.open(QIODevice::ReadWrite));
        }
        // During blocks the rest of a frame may still be draining, so the wait is longer.
        QTest::qWait(stage == Blocks ? 800 : 400);
        const int after = peer.bytes().size();
        // At most the rest of the block under way; no space, "update" or EOT.
        QVERIFY2(after - before <= 1029, qPrintable(QString::number(after - before)));
        // In the preparation stages "update" must never follow a close. In the blocks stage it was
        // already sent before the close.
        if (stage != Blocks)
            QVERIFY(!peer.bytes().mid(before).contains("update"));
        QVERIFY(!peer.bytes().mid(before).endsWith('\x04'));
        // A further 600 ms with no new bytes shows writing has stopped for good.
        QTest::qWait(600);
        QCOMPARE(peer.bytes().size(), after);
    }
    QCOMPARE(boxes.boxes, QStringList());
}

void TstFirmwareTimed::unreadableFileStopsWithoutEot()
{
    // The file opens but every read fails.
    if (!QFile::exists(QStringLiteral("/proc/self/mem")))
        QSKIP("no /proc/self/mem");
    ScriptDevice peer;
    QVERIFY(peer.start(QStringLiteral("hold")));
    BoxCatcher boxes;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(peer.pty.programSide());
    dlg.show();
    choose(dlg, 2, 2, 4);
    dlg.setFirmwarePath(QStringLiteral("/proc/self/mem"));
    click(dlg, "m_pBtnSend");
    // The read fails only after the command and the full preparation, so the box appears after the
    // timed waits.
    QTRY_COMPARE_WITH_TIMEOUT(
        boxes.boxes,
        QStringList{QStringLiteral(
            "Warning / The firmware file could not be read; the upgrade was stopped.")},
        30000);
    QTRY_VERIFY(!dlg.timedSendThread()->isRunning());
    QTest::qWait(500);
    // The device got nothing past the preparation: no block and no EOT.
    QCOMPARE(peer.bytes(), QByteArray("DownLoadSDIOut.") + kPreparation);
    QVERIFY(!dlg.isSending());
    // End/Exit ends the upgrade at the device.
    QVERIFY(child<QPushButton>(dlg, "m_pBtnExit")->isEnabled());
    click(dlg, "m_pBtnExit");
    // The abort words still go out after a read failure.
    QTRY_VERIFY_WITH_TIMEOUT(peer.bytes().endsWith(kAbort), 10000);
}

QTEST_MAIN(TstFirmwareTimed)
#include "tst_firmwaretimed.moc"
