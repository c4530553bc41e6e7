// The firmware dialog in a main window linked to a device over a
// pseudo-terminal pair: closing the dialog (close button, Escape, or End/Exit
// during a transfer and then the close button) releases the port and
// connects the link again at once, and the device answers it.

#include "helper_firmware.h"
#include "helper_firmwarelink.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/clinknotifier.h"
#include "link/cserialclient.h"
#include "maintenance/cdlgfirmwareupgrade.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The three ways of closing the dialog that the test tries.
enum class CloseWay { CloseButton, Escape, EndExitThenCloseButton };
} // namespace

// Lets CloseWay be used as a Qt Test data column.
Q_DECLARE_METATYPE(CloseWay)

class TstFirmwareLink : public QObject, public FirmwareLinkWindow
{
    Q_OBJECT

private slots:
    // Each row gets a freshly built window, torn down again after the row.
    void init() { setUpWindow(); }
    void cleanup() { tearDownWindow(); }
    void closingConnectsTheLinkAgain_data();
    void closingConnectsTheLinkAgain();
};

void TstFirmwareLink::closingConnectsTheLinkAgain_data()
{
    QTest::addColumn<CloseWay>("way");
    QTest::newRow("close button") << CloseWay::CloseButton;
    QTest::newRow("Escape") << CloseWay::Escape;
    QTest::newRow("End/Exit during a transfer, then the close button")
        << CloseWay::EndExitThenCloseButton;
}

void TstFirmwareLink::closingConnectsTheLinkAgain()
{
    QFETCH(CloseWay, way);
    PtyPair pty;
    // The program opens one end of the pseudo-terminal pair and the answering device the other.
    QVERIFY(pty.start(kDeviceWaitMs));
    AnsweringDevice device;
    QVERIFY(device.open(pty.deviceSide()));
    BoxCatcher boxes;
    QVERIFY(connectOverSerial(pty.programSide()));
    QVERIFY(openFirmwareDialog(pty.programSide()));

    if (way == CloseWay::EndExitThenCloseButton) {
        QTemporaryDir dir;
        // A 3000-byte file is chosen, so the transfer is still running after its first block.
        QVERIFY(chooseControlCardFile(writeFile(dir, QStringLiteral("fw.bin"), randomBytes(3000))));
        device.received.clear();
        QTest::mouseClick(dialogChild<QPushButton>("m_pBtnSend"), Qt::LeftButton);
        // Waits until the command sent ends with a space, then checks it is the control card's
        // download command.
        QTRY_VERIFY_WITH_TIMEOUT(device.received.endsWith(' '), kDeviceWaitMs);
        QVERIFY(device.received.startsWith("DownLoadCode. "));
        // Sending the long banner makes the program reply with a line that ends in "update\r".
        device.send("Enter Update!>>>>");
        QTRY_VERIFY_WITH_TIMEOUT(device.received.endsWith("update\r"), kDeviceWaitMs);
        device.received.clear();
        // "CCC" starts the block transfer; 1029 bytes are one whole block: 3 header bytes, 1024
        // data bytes and 2 CRC bytes.
        device.send("CCC");
        QTRY_VERIFY_WITH_TIMEOUT(device.received.size() >= 1029, kDeviceWaitMs);
        QVERIFY(device.received.startsWith(QByteArray("\x02\x01\xFE", 3)));
        device.received.clear();
        // End/Exit during the transfer sends four 0x04 bytes and then "go\rEnd.", and the dialog
        // keeps the port open.
        QTest::mouseClick(dialogChild<QPushButton>("m_pBtnExit"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.received, QByteArray("\x04\x04\x04\x04go\rEnd."), kDeviceWaitMs);
        QVERIFY(dialog()->serialPort() && dialog()->serialPort()->isOpen());
    }

    // When the link is asked back, the dialog has let go of the port: any
    // other client can open it.
    bool portFree = false;
    // The lambda runs during the signal's emission, so it sees the state at the moment the
    // reconnect is asked for.
    bool askedTwice = false;
    int asked = 0;
    QObject watch;   // ends the watching with this test
    connect(dialog(), &CDlgFirmwareUpgrade::si_reconnectDevice, &watch, [&] {
        askedTwice = ++asked > 1;
        QSerialPort probe(pty.programSide());
        // Port is free only if the dialog holds no serial port and a new QSerialPort can open the
        // same end; the probe closes when it goes out of scope.
        portFree = !dialog()->serialPort() && probe.open(QIODevice::ReadWrite);
    });
    QSignalSpy titles(CLinkNotifier::instance(), &CLinkNotifier::si_setWindowTitleText);
    // Cleared first, so the later wait proves the device answered after the reconnect.
    g_pAppStatus->deviceAnswered = false;
    device.received.clear();
    // Times from the close to the reconnect query, which must arrive within two seconds.
    QElapsedTimer clock;
    clock.start();
    if (way == CloseWay::Escape)
        QTest::keyClick(dialog(), Qt::Key_Escape);
    else
        QTest::mouseClick(dialogChild<QPushButton>("btnCloseDialog"), Qt::LeftButton);

    // By the time the close returns, the dialog is hidden and the reconnect has been asked for
    // exactly once.
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(asked, 1);
    QVERIFY(portFree);
    QTRY_VERIFY_WITH_TIMEOUT(device.received.contains("/*Type;"), kDeviceWaitMs);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!titles.isEmpty());
    // The first title sent after the close must end in "(Connecting...)".
    QVERIFY2(titles.first().first().toString().endsWith(QLatin1String("(Connecting...)")),
             qPrintable(titles.first().first().toString()));
    // The reopened client uses the same port, is the one the global host holds, and runs its
    // heartbeat.
    QVERIFY(link()->serialClient->isOpen());
    QCOMPARE(link()->serialClient->portName, pty.programSide());
    QCOMPARE(g_pBaseHost->m_pSerialClient, link()->serialClient);
    QVERIFY(link()->serialClient->isHeartbeatRunning());
    // The device answers the model query and then the heartbeat.
    QTRY_VERIFY_WITH_TIMEOUT(g_pAppStatus->deviceAnswered.load(), kDeviceWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(title().endsWith(QLatin1String("(Connected)")), kDeviceWaitMs);
    QVERIFY(g_bConnected);
    // No second reconnect request arrived while the link was coming up.
    QVERIFY(!askedTwice);
    // No message box appeared at any point during the row.
    QCOMPARE(boxes.boxes, QStringList());
}

// Needs a full application object, because the test drives widgets.
QTEST_MAIN(TstFirmwareLink)
#include "tst_firmwarelink.moc"
