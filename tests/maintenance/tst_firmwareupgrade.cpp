// The firmware dialog against devices on a pseudo-terminal pair: a script
// device that hands the line to lrzsz's rx (the real receiver checks blocks,
// CRC and EOT), and a device played by the test for the replies rx never
// sends (zero bytes, NAK after EOT, repeated "C", CAN).

#include "maintenance/cdlgfirmwareupgrade.h"
#include "helperprocess.h"

#include "helper_firmware.h"
#include "ptypair.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {

// The device as the test plays it, on the far end of the pair.
class PlayedDevice
{
public:
    bool open(const QString &path)
    {
        port.setPortName(path);
        // Opens the device end of the pair; the dialog uses the program end.
        return port.open(QIODevice::ReadWrite);
    }
    QByteArray take()
    {
        // Accumulates into received and returns everything since the last clear, so waits match
        // against the whole sequence, not just the newest read.
        received += port.readAll();
        return received;
    }
    void send(const QByteArray &bytes)
    {
        port.write(bytes);
        // Waits up to one second so the reply is on the line before the test starts waiting for
        // the dialog's answer.
        port.waitForBytesWritten(1000);
    }
    QSerialPort port;
    QByteArray received;
};

} // namespace

class TstFirmwareUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void controlCardUpgradeReachesReceiver();
    void endExitDuringTransfer();
    void playedReplies_data();
    void playedReplies();
    void cancelIsReportedAfterExit();
    void noCommandForChoices();
    void portThatCannotOpen_data();
    void portThatCannotOpen();
    void selectionRules();
    void sendWithoutFile();
    void closingReleasesPortAndAsksForLink();

private:
    QComboBox *combo(CDlgFirmwareUpgrade &dlg, const char *name)
    {
        return dlg.findChild<QComboBox *>(QLatin1String(name));
    }
    QPushButton *button(CDlgFirmwareUpgrade &dlg, const char *name)
    {
        return dlg.findChild<QPushButton *>(QLatin1String(name));
    }
    // Drives the played device through command, wake-up and "update" to block 1.
    bool reachFirstBlock(CDlgFirmwareUpgrade &dlg, PlayedDevice &device);

    QString m_script;
};

void TstFirmwareUpgrade::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    // With the variable unset the path starts at "/tests", and the check below fails showing that
    // path.
    m_script = qEnvironmentVariable("CORVEXA_SOURCE_DIR")
               + QStringLiteral("/tests/maintenance/firmware_device.py");
    QVERIFY2(QFile::exists(m_script), qPrintable(m_script));
    // A skip in initTestCase skips every test in the class.
    if (QStandardPaths::findExecutable(QStringLiteral("rx")).isEmpty())
        QSKIP("lrzsz (rx) is not installed");
}

void TstFirmwareUpgrade::controlCardUpgradeReachesReceiver()
{
    PtyPair pty;
    QVERIFY(pty.start());
    QTemporaryDir dir;
    const QByteArray firmware = randomBytes(5000);
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), firmware);
    const QString log = dir.filePath(QStringLiteral("device.log"));
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    HelperProcess device;
    // The script serves the device side and hands the line to rx. It logs each byte with its
    // arrival time and leaves the received file in out.bin.
    device.start(QStringLiteral("python3"), {m_script, pty.deviceSide(), QStringLiteral("rx"), log, out});
    QVERIFY(device.waitForStarted());
    // The log file's appearance shows the script is up and holds the port.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 20000);   // slow under load

    BoxCatcher boxes;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(pty.programSide());
    dlg.show();
    // Type entry 1 produces "DownLoadCode. ", the control-card upgrade.
    combo(dlg, "m_pCbxFirmwareType")->setCurrentIndex(1);
    dlg.setFirmwarePath(path);
    QTest::mouseClick(button(dlg, "m_pBtnSend"), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(allBytes(readLog(log)).endsWith("End."), 60000);
    const QList<Chunk> chunks = readLog(log);
    const QByteArray all = allBytes(chunks);
    QVERIFY(all.startsWith("DownLoadCode. "));

    QFile received(out);
    QVERIFY(received.open(QIODevice::ReadOnly));
    // 5000 bytes fill five blocks (5120 bytes), so rx keeps 120 filler bytes of 0x1A at the end.
    QCOMPARE(received.readAll(), firmware + QByteArray(120, '\x1A'));

    // "go" starts at index go, the carriage return is at go + 2, and "End." at go + 3. Each pause
    // between them must be at least 0.45 s.
    const int go = all.lastIndexOf("go\rEnd.");
    QVERIFY(go > 0);
    const double tGo = arrivalOf(chunks, go);
    const double tCr = arrivalOf(chunks, go + 2);
    const double tEnd = arrivalOf(chunks, go + 3);
    QVERIFY2(tCr - tGo >= 0.45 && tCr - tGo < 5, qPrintable(QString::number(tCr - tGo)));
    QVERIFY2(tEnd - tCr >= 0.45 && tEnd - tCr < 5, qPrintable(QString::number(tEnd - tCr)));

    QCOMPARE(boxes.boxes, QStringList());
    // A finished upgrade leaves the port open at 9600 baud, the type back at entry 0, and Send
    // disabled.
    QVERIFY(dlg.serialPort() && dlg.serialPort()->isOpen());
    QCOMPARE(dlg.serialPort()->baudRate(), 9600);
    QCOMPARE(dlg.firmwareTypeIndex(), 0);
    QVERIFY(combo(dlg, "m_pCbxFirmwareType")->isEnabled());
    QVERIFY(!button(dlg, "m_pBtnSend")->isEnabled());
    device.kill();
    device.waitForFinished();
}

void TstFirmwareUpgrade::endExitDuringTransfer()
{
    PtyPair pty;
    QVERIFY(pty.start());
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), randomBytes(3000));
    const QString log = dir.filePath(QStringLiteral("device.log"));
    HelperProcess device;
    device.start(QStringLiteral("python3"),
                 {m_script, pty.deviceSide(), QStringLiteral("hold"), log, QString()});
    QVERIFY(device.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 20000);   // slow under load

    BoxCatcher boxes;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(pty.programSide());
    dlg.show();
    combo(dlg, "m_pCbxFirmwareType")->setCurrentIndex(1);
    dlg.setFirmwarePath(path);
    QTest::mouseClick(button(dlg, "m_pBtnSend"), Qt::LeftButton);

    // Block 1 arrives; the device never acknowledges it.
    QTRY_VERIFY_WITH_TIMEOUT(allBytes(readLog(log)).contains(QByteArray("\x02\x01\xFE", 3)), 20000);
    // Waits for all 1029 bytes of the frame, counted from its header.
    QTRY_VERIFY(allBytes(readLog(log)).size()
                >= allBytes(readLog(log)).indexOf(QByteArray("\x02\x01\xFE", 3)) + 1029);
    // Everything before this offset was written before End/Exit.
    const int before = allBytes(readLog(log)).size();
    QVERIFY(button(dlg, "m_pBtnExit")->isEnabled());
    QTest::mouseClick(button(dlg, "m_pBtnExit"), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(allBytes(readLog(log)).endsWith("End."), 20000);
    const QList<Chunk> chunks = readLog(log);
    const QByteArray tail = allBytes(chunks).mid(before);
    // After End/Exit only the abort words arrive; block 1 is not resent.
    QCOMPARE(tail, QByteArray("\x04\x04\x04\x04go\rEnd."));
    // A peer that reads late on a loaded machine narrows one gap by its delay,
    // a span of several gaps by no more.
    for (int i = 1; i < 4; ++i) {
        const double gap = arrivalOf(chunks, before + i) - arrivalOf(chunks, before + i - 1);
        // Each gap between the four EOTs must be at least 0.12 s.
        QVERIFY2(gap >= 0.12 && gap < 5, qPrintable(QString::number(gap)));
    }
    const double span = arrivalOf(chunks, before + 3) - arrivalOf(chunks, before);
    // The three gaps together must span at least 0.54 s, and "go" must follow the last EOT after
    // at least 0.6 s.
    QVERIFY2(span >= 0.54, qPrintable(QString::number(span)));
    const double toGo = arrivalOf(chunks, before + 4) - arrivalOf(chunks, before + 3);
    QVERIFY2(toGo >= 0.6, qPrintable(QString::number(toGo)));
    QVERIFY(dlg.serialPort() && dlg.serialPort()->isOpen());
    QCOMPARE(dlg.serialPort()->baudRate(), 9600);
    QVERIFY(!dlg.isSending());
    QCOMPARE(boxes.boxes, QStringList());
    device.kill();
    device.waitForFinished();
}

// Each step waits up to 10 s, and any timeout returns false. The steps are: a trailing space, then
// the "Enter Update!" banner in reply, then "update" and a carriage return, then "CCC", then one
// full frame.
bool TstFirmwareUpgrade::reachFirstBlock(CDlgFirmwareUpgrade &dlg, PlayedDevice &device)
{
    QTest::mouseClick(button(dlg, "m_pBtnSend"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return device.take().endsWith(' '); }, 10000))
        return false;
    device.send("Enter Update!>>>>");
    if (!QTest::qWaitFor([&] { return device.take().endsWith("update\r"); }, 10000))
        return false;
    // Clearing here leaves only block 1 in received, which playedReplies reads as its first 1029
    // bytes.
    device.received.clear();
    device.send("CCC");
    return QTest::qWaitFor([&] { return device.take().size() >= 1029; }, 10000);
}

void TstFirmwareUpgrade::playedReplies_data()
{
    QTest::addColumn<int>("fileSize");
    // An empty answer means nothing may be written. "block1" and "block2" are markers that
    // playedReplies replaces with the expected frames.
    QTest::addColumn<QByteArrayList>("replies");   // after block 1, one at a time
    QTest::addColumn<QByteArrayList>("answers");   // what each reply makes the dialog write

    const QByteArray eot("\x04");
    const QByteArray ack("\x06");
    const QByteArray nak("\x15");
    // A one-byte file has a single block, so the acknowledgement of block 1 is answered with EOT.
    QTest::newRow("a read starting with a zero byte acts as an ACK")
        << 1 << QByteArrayList{QByteArray("\x00\x06", 2)} << QByteArrayList{eot};
    QTest::newRow("NAK after EOT writes EOT again")
        << 1 << QByteArrayList{ack, nak, nak} << QByteArrayList{eot, eot, eot};
    // 2000 bytes make two blocks: 1024 bytes, then 976 bytes and 48 fillers.
    QTest::newRow("NAK repeats block 1")
        << 2000 << QByteArrayList{nak} << QByteArrayList{QByteArray("block1")};
    QTest::newRow("a third C again repeats block 1")
        << 2000 << QByteArrayList{"CCC"} << QByteArrayList{QByteArray("block1")};
    QTest::newRow("ACK gives block 2, then EOT")
        << 2000 << QByteArrayList{ack, ack} << QByteArrayList{QByteArray("block2"), eot};
    QTest::newRow("skipped bytes are no reply")
        << 2000 << QByteArrayList{"/*", ack} << QByteArrayList{QByteArray(), QByteArray("block2")};
}

void TstFirmwareUpgrade::playedReplies()
{
    QFETCH(int, fileSize);
    QFETCH(QByteArrayList, replies);
    QFETCH(QByteArrayList, answers);

    PtyPair pty;
    QVERIFY(pty.start());
    PlayedDevice device;
    QVERIFY(device.open(pty.deviceSide()));
    QTemporaryDir dir;
    const QByteArray firmware = randomBytes(fileSize);
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), firmware);

    BoxCatcher boxes;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(pty.programSide());
    dlg.show();
    combo(dlg, "m_pCbxFirmwareType")->setCurrentIndex(1);
    dlg.setFirmwarePath(path);
    QVERIFY(reachFirstBlock(dlg, device));
    const QByteArray block1 = device.received.left(1029);
    QCOMPARE(block1.left(3), QByteArray("\x02\x01\xFE", 3));
    // For the one-byte file only one data byte is compared.
    QCOMPARE(block1.mid(3, qMin(fileSize, 1024)), firmware.left(1024));

    for (int i = 0; i < replies.size(); ++i) {
        device.received.clear();
        device.send(replies[i]);
        QByteArray expected = answers[i];
        // A block is compared without its two CRC bytes: the header plus 1024 data bytes, 1027 in
        // all.
        if (expected == "block1")
            expected = block1.left(1027);
        else if (expected == "block2")
            expected = QByteArray("\x02\x02\xFD", 3) + firmware.mid(1024, 1024);
        // Frames are longer than 3 bytes; control answers such as EOT are a single byte.
        const bool isBlock = expected.size() > 3;
        if (isBlock)
            expected += QByteArray(1027 - expected.size(), '\x1A');   // header, data, filler
        // For no answer, 300 ms of silence is required.
        if (expected.isEmpty()) {
            QTest::qWait(300);
            QCOMPARE(device.take(), QByteArray());
            continue;
        }
        const int size = isBlock ? 1029 : expected.size();
        QTRY_VERIFY_WITH_TIMEOUT(device.take().size() >= size, 5000);
        // After 50 ms more the count must still be exact, so no stray byte follows the answer.
        QTest::qWait(50);
        QCOMPARE(device.take().size(), size);
        QCOMPARE(device.received.left(expected.size()), expected);
    }
    QCOMPARE(boxes.boxes, QStringList());
    QVERIFY(dlg.serialPort()->isOpen());
    // While a transfer runs the port is at 115200 baud; finished and aborted runs find it back at
    // 9600.
    QCOMPARE(dlg.serialPort()->baudRate(), 115200);
}

void TstFirmwareUpgrade::cancelIsReportedAfterExit()
{
    PtyPair pty;
    QVERIFY(pty.start());
    PlayedDevice device;
    QVERIFY(device.open(pty.deviceSide()));
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("fw.bin"), randomBytes(4000));

    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(pty.programSide());
    dlg.show();
    combo(dlg, "m_pCbxFirmwareType")->setCurrentIndex(1);
    dlg.setFirmwarePath(path);
    QVERIFY(reachFirstBlock(dlg, device));
    device.received.clear();

    // Created after block 1, so only boxes caused by the CAN are counted.
    BoxCatcher boxes;
    // 0x18 is CAN, sent in place of an acknowledgement of block 1.
    device.send("\x18");
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), 1, 10000);
    // The box comes after the exit words have gone out.
    QCOMPARE(device.take(), QByteArray("go\rEnd."));
    QCOMPARE(boxes.boxes.first(),
             QStringLiteral("Warning / The device cancelled the firmware upgrade."));
    QVERIFY(dlg.serialPort()->isOpen());
    // The CAN also returns the port to 9600 baud.
    QCOMPARE(dlg.serialPort()->baudRate(), 9600);
}

void TstFirmwareUpgrade::noCommandForChoices()
{
    PtyPair pty;
    QVERIFY(pty.start());
    PlayedDevice device;
    QVERIFY(device.open(pty.deviceSide()));
    QTemporaryDir dir;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(pty.programSide());
    dlg.show();
    // At the first showing every control is enabled and the type is at entry 0.
    dlg.setFirmwarePath(writeFile(dir, QStringLiteral("fw.bin"), randomBytes(10)));
    BoxCatcher boxes;
    QTest::mouseClick(button(dlg, "m_pBtnSend"), Qt::LeftButton);
    // Type entry 0 has no command, so this box appears in place of an upgrade.
    QTRY_COMPARE(boxes.boxes, QStringList{QStringLiteral("错误 / 指令匹配错误!")});
    // The port is opened at 9600 baud before the command is checked, yet the device receives
    // nothing.
    QVERIFY(dlg.serialPort()->isOpen());
    QCOMPARE(dlg.serialPort()->baudRate(), 9600);
    QTest::qWait(200);
    QCOMPARE(device.take(), QByteArray());
}

void TstFirmwareUpgrade::portThatCannotOpen_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("firstBox");
    // Only the first box is translated; the second is the same in all three rows.
    QTest::newRow("source texts") << QString() << "Warning / Open serial %1 failed";
    QTest::newRow("English catalogue") << ":/english" << "Warning / Fail to open serial port %1";
    QTest::newRow("Chinese catalogue") << ":/chinese" << "警告 / 打开串口%1失败";
}

void TstFirmwareUpgrade::portThatCannotOpen()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, firstBox);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QApplication::installTranslator(&translator);
    }
    QTemporaryDir dir;
    // A name in an empty temporary folder, so the open always fails.
    const QString missing = dir.filePath(QStringLiteral("no-such-tty"));
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(missing);
    dlg.show();
    combo(dlg, "m_pCbxFirmwareType")->setCurrentIndex(1);
    dlg.setFirmwarePath(writeFile(dir, QStringLiteral("fw.bin"), randomBytes(10)));
    BoxCatcher boxes;
    QTest::mouseClick(button(dlg, "m_pBtnSend"), Qt::LeftButton);
    QTRY_COMPARE(boxes.boxes.size(), 2);
    // The boxes are already captured, so the translator can go before the comparison.
    QApplication::removeTranslator(&translator);
    QCOMPARE(boxes.boxes[0], firstBox.arg(missing));
    QCOMPARE(boxes.boxes[1], QStringLiteral("错误 / 打开串口失败!错误代码:0x0001"));
    // Send stays enabled, so the operator can try again.
    QVERIFY(button(dlg, "m_pBtnSend")->isEnabled());
}

void TstFirmwareUpgrade::selectionRules()
{
    CDlgFirmwareUpgrade dlg;
    dlg.show();
    QComboBox *type = combo(dlg, "m_pCbxFirmwareType");
    QComboBox *side = combo(dlg, "m_pCbxInOrOut");
    QComboBox *channel = combo(dlg, "m_pCbxChanelSelect");
    QComboBox *board = combo(dlg, "m_pCbxTypeSelect");
    // Entry 0 is blank and entries 1 to 144 carry their own numbers, 145 in all.
    QCOMPARE(channel->count(), 145);
    QCOMPARE(channel->itemText(144), QStringLiteral("144"));
    QCOMPARE(channel->itemText(0).trimmed(), QString());

    // With type entry 3 and no side chosen, Send stays disabled.
    type->setCurrentIndex(3);
    QVERIFY(side->isEnabled() && !button(dlg, "m_pBtnSend")->isEnabled());
    side->setCurrentIndex(2);
    QVERIFY(channel->isEnabled() && board->isEnabled());
    // Channel and board exclude each other: picking a channel disables the board, and picking a
    // board disables the channel.
    channel->setCurrentIndex(7);
    QVERIFY(!board->isEnabled());
    QVERIFY(button(dlg, "m_pBtnSend")->isEnabled());
    channel->setCurrentIndex(0);
    board->setCurrentIndex(3);
    QVERIFY(!channel->isEnabled());

    // A board with no side chosen picks "In".
    side->setCurrentIndex(0);
    // With no side chosen the board combo is disabled.
    QVERIFY(!board->isEnabled());
    side->setCurrentIndex(1);
    board->setCurrentIndex(0);
    side->setCurrentIndex(0);
    QVERIFY(!board->isEnabled());
    type->setCurrentIndex(2);
    side->setCurrentIndex(0);
    // The test enables the board itself so it can pick a board with no side chosen.
    board->setEnabled(true);
    board->setCurrentIndex(1);
    QCOMPARE(side->currentIndex(), 1);
    // Board entry 1 with side "In" gives "DownLoadHDMIIn.".
    QCOMPARE(dlg.buildDownloadCommand(), QStringLiteral("DownLoadHDMIIn."));
    // The command is also written to the log, followed by a newline.
    QCOMPARE(dlg.findChild<QTextBrowser *>(QStringLiteral("m_pTextBrower"))->toPlainText(),
             QStringLiteral("DownLoadHDMIIn.\n"));
}

void TstFirmwareUpgrade::sendWithoutFile()
{
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(QStringLiteral("/dev/null-port"));
    dlg.show();
    combo(dlg, "m_pCbxFirmwareType")->setCurrentIndex(1);
    BoxCatcher boxes;
    // The file check comes first: the box appears and the port name, which names no device, is
    // never opened.
    QTest::mouseClick(button(dlg, "m_pBtnSend"), Qt::LeftButton);
    QTRY_COMPARE(boxes.boxes,
                 QStringList{QStringLiteral("Warning / Please select the file that need update *.bin")});
    QVERIFY(!dlg.serialPort());
    QVERIFY(button(dlg, "m_pBtnSend")->isEnabled());
}

void TstFirmwareUpgrade::closingReleasesPortAndAsksForLink()
{
    PtyPair pty;
    QVERIFY(pty.start());
    PlayedDevice device;
    QVERIFY(device.open(pty.deviceSide()));
    QTemporaryDir dir;
    CDlgFirmwareUpgrade dlg;
    dlg.setPortName(pty.programSide());
    dlg.show();
    dlg.setFirmwarePath(writeFile(dir, QStringLiteral("fw.bin"), randomBytes(10)));
    {
        BoxCatcher boxes;
        // With type entry 0, Send only raises the command box.
        QTest::mouseClick(button(dlg, "m_pBtnSend"), Qt::LeftButton);   // leaves the port open
        QTRY_COMPARE(boxes.boxes.size(), 1);
    }
    QVERIFY(dlg.serialPort() && dlg.serialPort()->isOpen());
    QSignalSpy reconnect(&dlg, &CDlgFirmwareUpgrade::si_reconnectDevice);
    QTest::mouseClick(button(dlg, "btnCloseDialog"), Qt::LeftButton);
    // Closing emits si_reconnectDevice once and drops the port, so the link can take it back.
    QCOMPARE(reconnect.count(), 1);
    QVERIFY(!dlg.serialPort());
    QVERIFY(!dlg.isVisible());
    // The port is free again: another client can take it at once.
    QSerialPort other(pty.programSide());
    // The open succeeds only because closing released the port.
    QVERIFY(other.open(QIODevice::ReadWrite));
}

QTEST_MAIN(TstFirmwareUpgrade)
#include "tst_firmwareupgrade.moc"
