// The firmware dialog in a main window linked to a device over a
// pseudo-terminal pair: the Firmware button drops the link and hands its
// port to the dialog, Send uploads over that port and no other, and closing
// the dialog (close button, Escape, or End/Exit during a transfer and then
// the close button) releases the port and connects the link again.

#include "helper_firmware.h"
#include "helper_mainwindow.h"
#include "helper_projectfiles.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/clinknotifier.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "maintenance/cdlgfirmwareupgrade.h"
#include "mainwindow/widget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The device's end of a pair, played by the test: it answers the link's
// model query and heartbeats as a device does and keeps every byte received.
class AnsweringDevice : public QObject
{
public:
    bool open(const QString &path)
    {
        m_port.setPortName(path);
        if (!m_port.open(QIODevice::ReadWrite))
            return false;
        connect(&m_port, &QSerialPort::readyRead, this, &AnsweringDevice::take);
        return true;
    }
    void send(const QByteArray &bytes)
    {
        m_port.write(bytes);
        m_port.waitForBytesWritten(1000);
    }
    QByteArray received;

private:
    void take()
    {
        const QByteArray bytes = m_port.readAll();
        received += bytes;
        m_pending += bytes;
        static const QList<QPair<QByteArray, QByteArray>> replies = {
            {"/*Type;", "<ZLK-1600>\r\n"}, {"/:HeartBeat;", "<HeartBeat>\r\n"}};
        for (;;) {
            int first = -1;
            const QPair<QByteArray, QByteArray> *hit = nullptr;
            for (const auto &r : replies) {
                const int at = m_pending.indexOf(r.first);
                if (at >= 0 && (first < 0 || at < first)) {
                    first = at;
                    hit = &r;
                }
            }
            if (!hit)
                break;
            send(hit->second);
            m_pending.remove(0, first + hit->first.size());
        }
        m_pending = m_pending.right(16);   // the start of a query still to come
    }

    QSerialPort m_port;
    QByteArray m_pending;
};

enum class CloseWay { CloseButton, Escape, EndExitThenCloseButton };

} // namespace

Q_DECLARE_METATYPE(CloseWay)

class TstFirmwareLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closingConnectsTheLinkAgain_data();
    void closingConnectsTheLinkAgain();
    void sendUsesTheLinksPortOnly();

private:
    Widget &widget() const { return m_fixture->widget(); }
    CDlgCommunicate *link() const { return widget().dlgCommunicate(); }
    CDlgFirmwareUpgrade *dialog() const { return widget().firmwareDialog(); }
    QString title() const
    {
        return widget().findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text();
    }
    template <class T>
    T *dialogChild(const char *name) const
    {
        return dialog()->findChild<T *>(QLatin1String(name));
    }
    // Chooses the port in the connection dialog and connects; true once the
    // device has answered the model query.
    bool connectOverSerial(const QString &path);
    // Presses Firmware; true when the dialog is up with the link dropped and
    // its port in the dialog's port row.
    bool openFirmwareDialog(const QString &path);
    // Control card and the file, chosen through the Upload file button.
    bool chooseControlCardFile(const QString &file);

    std::unique_ptr<MainWindowFixture> m_fixture;
    QString m_startDir;
};

void TstFirmwareLink::initTestCase()
{
    m_startDir = QDir::currentPath();
    QVERIFY2(QFile::exists(ScriptDevice::script()), qPrintable(ScriptDevice::script()));
    if (QStandardPaths::findExecutable(QStringLiteral("rx")).isEmpty())
        QSKIP("lrzsz (rx) is not installed");
}

void TstFirmwareLink::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // The analysis thread logs into the working directory: the test's own folder.
    QVERIFY(QDir::setCurrent(m_fixture->folder().path()));
    m_fixture->login(QStringLiteral("Administrators"));
}

void TstFirmwareLink::cleanup()
{
    if (dialog())
        dialog()->hide();
    link()->disconnectDevice();
    QDir::setCurrent(m_startDir);
    m_fixture.reset();
}

bool TstFirmwareLink::connectOverSerial(const QString &path)
{
    link()->findChild<QRadioButton *>(QStringLiteral("rdoCOMConnect"))->click();
    link()->findChild<QComboBox *>(QStringLiteral("cmbCom"))->setCurrentText(path);
    g_pAppStatus->deviceAnswered = false;
    link()->connectDevice();
    return link()->serialClient->isOpen()
           && QTest::qWaitFor([] { return g_pAppStatus->deviceAnswered.load(); }, 20000);
}

bool TstFirmwareLink::openFirmwareDialog(const QString &path)
{
    m_fixture->button(QStringLiteral("firmwareUpgradeButton"))->click();
    return dialog() && dialog()->isVisible() && !link()->serialClient->isOpen() && !g_bConnected
           && title().contains(QLatin1String("Disconnect")) && dialog()->portName() == path
           && dialogChild<QComboBox>("m_pCbxCOM")->currentText() == path;
}

bool TstFirmwareLink::chooseControlCardFile(const QString &file)
{
    dialogChild<QComboBox>("m_pCbxFirmwareType")->setCurrentIndex(1);
    answerFileDialog(file);
    QTest::mouseClick(dialogChild<QPushButton>("m_pBtnLoadFile"), Qt::LeftButton);
    return dialog()->firmwarePath() == file;
}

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
    QVERIFY(pty.start(15000));
    AnsweringDevice device;
    QVERIFY(device.open(pty.deviceSide()));
    BoxCatcher boxes;
    QVERIFY(connectOverSerial(pty.programSide()));
    QVERIFY(openFirmwareDialog(pty.programSide()));

    if (way == CloseWay::EndExitThenCloseButton) {
        QTemporaryDir dir;
        QVERIFY(chooseControlCardFile(writeFile(dir, QStringLiteral("fw.bin"), randomBytes(3000))));
        device.received.clear();
        QTest::mouseClick(dialogChild<QPushButton>("m_pBtnSend"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(device.received.endsWith(' '), 20000);
        QVERIFY(device.received.startsWith("DownLoadCode. "));
        device.send("Enter Update!>>>>");
        QTRY_VERIFY_WITH_TIMEOUT(device.received.endsWith("update\r"), 20000);
        device.received.clear();
        device.send("CCC");
        QTRY_VERIFY_WITH_TIMEOUT(device.received.size() >= 1029, 20000);
        QVERIFY(device.received.startsWith(QByteArray("\x02\x01\xFE", 3)));
        device.received.clear();
        QTest::mouseClick(dialogChild<QPushButton>("m_pBtnExit"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.received, QByteArray("\x04\x04\x04\x04go\rEnd."), 20000);
        QVERIFY(dialog()->serialPort() && dialog()->serialPort()->isOpen());
    }

    // When the link is asked back, the dialog has let go of the port: any
    // other client can open it.
    bool portFree = false;
    bool askedTwice = false;
    int asked = 0;
    connect(dialog(), &CDlgFirmwareUpgrade::si_reconnectDevice, this, [&] {
        askedTwice = ++asked > 1;
        QSerialPort probe(pty.programSide());
        portFree = !dialog()->serialPort() && probe.open(QIODevice::ReadWrite);
    });
    QSignalSpy titles(CLinkNotifier::instance(), &CLinkNotifier::si_setWindowTitleText);
    g_pAppStatus->deviceAnswered = false;
    device.received.clear();
    QElapsedTimer clock;
    clock.start();
    if (way == CloseWay::Escape)
        QTest::keyClick(dialog(), Qt::Key_Escape);
    else
        QTest::mouseClick(dialogChild<QPushButton>("btnCloseDialog"), Qt::LeftButton);

    QVERIFY(!dialog()->isVisible());
    QCOMPARE(asked, 1);
    QVERIFY(portFree);
    QTRY_VERIFY_WITH_TIMEOUT(device.received.contains("/*Type;"), 10000);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!titles.isEmpty());
    QVERIFY2(titles.first().first().toString().endsWith(QLatin1String("(Connecting...)")),
             qPrintable(titles.first().first().toString()));
    QVERIFY(link()->serialClient->isOpen());
    QCOMPARE(link()->serialClient->portName, pty.programSide());
    QCOMPARE(g_pBaseHost->m_pSerialClient, link()->serialClient);
    QVERIFY(link()->serialClient->isHeartbeatRunning());
    // The device answers the model query and then the heartbeat.
    QTRY_VERIFY_WITH_TIMEOUT(g_pAppStatus->deviceAnswered.load(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(title().endsWith(QLatin1String("(Connected)")), 20000);
    QVERIFY(g_bConnected);
    QVERIFY(!askedTwice);
    QCOMPARE(boxes.boxes, QStringList());
}

// The link moves from pair B to pair A: the dialog, made at the first
// opening, follows it, and the upload reaches A's device alone.
void TstFirmwareLink::sendUsesTheLinksPortOnly()
{
    PtyPair other;
    QVERIFY(other.start(15000));
    AnsweringDevice otherDevice;
    QVERIFY(otherDevice.open(other.deviceSide()));
    ScriptDevice device;
    QVERIFY(device.start(QStringLiteral("rx")));
    BoxCatcher boxes;

    QVERIFY(connectOverSerial(other.programSide()));
    QVERIFY(openFirmwareDialog(other.programSide()));
    QTest::mouseClick(dialogChild<QPushButton>("btnCloseDialog"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(link()->serialClient->isOpen(), 10000);

    QVERIFY(connectOverSerial(device.pty.programSide()));
    // "<^MAP>" ends the queries that follow the model reply.
    QTRY_VERIFY_WITH_TIMEOUT(device.bytes().contains("<^MAP>"), 20000);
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

    QTRY_VERIFY_WITH_TIMEOUT(device.bytes().endsWith("End."), 90000);
    const QByteArray sent = device.bytes().mid(start);
    QVERIFY2(sent.startsWith("DownLoadCode. "), sent.left(40).toHex().constData());
    QVERIFY(sent.contains("update\r"));
    QFile received(device.out);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), firmware + QByteArray(3 * 1024 - firmware.size(), '\x1A'));
    QCOMPARE(otherDevice.received, QByteArray());

    // Closing gives the port back to the link, still on pair A.
    const int end = device.bytes().size();
    QTest::mouseClick(dialogChild<QPushButton>("btnCloseDialog"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(device.bytes().mid(end).contains("/*Type;"), 10000);
    QVERIFY(link()->serialClient->isOpen());
    QCOMPARE(link()->serialClient->portName, device.pty.programSide());
    QTest::qWait(300);
    QCOMPARE(otherDevice.received, QByteArray());
    QCOMPARE(boxes.boxes, QStringList());
}

QTEST_MAIN(TstFirmwareLink)
#include "tst_firmwarelink.moc"
