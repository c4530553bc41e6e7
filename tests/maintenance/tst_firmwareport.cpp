// The firmware dialog in a main window linked to a device over a
// pseudo-terminal pair: the Firmware button hands the dialog the link's port,
// also when the link has moved to another port since the dialog was made,
// and Send uploads over that port (lrzsz's rx receives the file) and no other.

#include "helper_firmware.h"
#include "helper_firmwarelink.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "maintenance/cdlgfirmwareupgrade.h"

#include <QFile>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QtTest>

class TstFirmwarePort : public QObject, public FirmwareLinkWindow
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { setUpWindow(); }
    void cleanup() { tearDownWindow(); }
    void sendUsesTheLinksPortOnly();
};

void TstFirmwarePort::initTestCase()
{
    QVERIFY2(QFile::exists(ScriptDevice::script()), qPrintable(ScriptDevice::script()));
    if (QStandardPaths::findExecutable(QStringLiteral("rx")).isEmpty())
        QSKIP("lrzsz (rx) is not installed");
}

// The link moves from pair B to pair A: the dialog, made at the first
// opening, follows it, and the upload reaches A's device alone.
void TstFirmwarePort::sendUsesTheLinksPortOnly()
{
    PtyPair other;
    QVERIFY(other.start(kDeviceWaitMs));
    AnsweringDevice otherDevice;
    QVERIFY(otherDevice.open(other.deviceSide()));
    ScriptDevice device;
    QVERIFY(device.start(QStringLiteral("rx")));
    BoxCatcher boxes;

    QVERIFY(connectOverSerial(other.programSide()));
    QVERIFY(openFirmwareDialog(other.programSide()));
    g_pAppStatus->deviceAnswered = false;
    QTest::mouseClick(dialogChild<QPushButton>("btnCloseDialog"), Qt::LeftButton);
    // B's device has answered the link that came back before the link moves on.
    QTRY_VERIFY_WITH_TIMEOUT(g_pAppStatus->deviceAnswered.load(), kDeviceWaitMs);
    QVERIFY(link()->serialClient->isOpen());

    QVERIFY(connectOverSerial(device.pty.programSide()));
    // "<^MAP>" ends the queries that follow the model reply.
    QTRY_VERIFY_WITH_TIMEOUT(device.bytes().contains("<^MAP>"), kDeviceWaitMs);
    QVERIFY(!otherDevice.received.isEmpty());
    otherDevice.received.clear();
    const int start = device.bytes().size();
    QVERIFY(openFirmwareDialog(device.pty.programSide()));
    // Pseudo-terminals are not among the ports the system lists.
    for (const QSerialPortInfo &listed : QSerialPortInfo::availablePorts())
        QVERIFY(dialog()->portName() != listed.systemLocation());

    QTemporaryDir dir;
    const QByteArray firmware = randomBytes(3000);
    QVERIFY(chooseControlCardFile(writeFile(dir, QStringLiteral("fw.bin"), firmware)));
    QTest::mouseClick(dialogChild<QPushButton>("m_pBtnSend"), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(device.bytes().endsWith("End."), 2 * kDeviceWaitMs);
    // Only a heartbeat of the link may come between its queries and the
    // download command.
    const QByteArray all = device.bytes();
    const int command = all.indexOf("DownLoadCode. ", start);
    QVERIFY(command >= start);
    QCOMPARE(all.mid(start, command - start).replace("/:HeartBeat;", ""), QByteArray());
    QVERIFY(all.indexOf("update\r", command) > command);
    QFile received(device.out);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), firmware + QByteArray(3 * 1024 - firmware.size(), '\x1A'));
    QCOMPARE(otherDevice.received, QByteArray());

    // Closing gives the port back to the link, still on pair A.
    const int end = device.bytes().size();
    QTest::mouseClick(dialogChild<QPushButton>("btnCloseDialog"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(device.bytes().mid(end).contains("/*Type;"), kDeviceWaitMs);
    QVERIFY(link()->serialClient->isOpen());
    QCOMPARE(link()->serialClient->portName, device.pty.programSide());
    QTest::qWait(300);
    QCOMPARE(otherDevice.received, QByteArray());
    QCOMPARE(boxes.boxes, QStringList());
}

QTEST_MAIN(TstFirmwarePort)
#include "tst_firmwareport.moc"
