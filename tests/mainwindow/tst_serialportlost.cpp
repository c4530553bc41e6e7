// A serial link over a pseudo-terminal pair whose port fails (the far end of
// the pair gone, as an unplugged adapter) while the effect of a reply read
// just before still waits for the GUI thread: the reply belongs to the link
// that has ended, so the window stays disconnected and names no card. A
// Connect afterwards links as before, and the new link's replies show.

#include "helper_devicelink.h"
#include "helper_mainwindow.h"
#include "modalanswerer.h"
#include "ptypair.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "link/cthreadanalysisdata.h"
#include "mainwindow/widget.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QMetaEnum>
#include <QSerialPort>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString kConnected = QStringLiteral("Mireltra Switchers V1.0.22(05) (Connected)");
const QString kLost = QStringLiteral("Mireltra Switchers V1.0.22(05) (Disconnected)");
const QString kPreviewCard = QStringLiteral("  current connected card type:Preview card   ");

// Each wait below ends with the event it waits for; the bound holds on a
// loaded machine, where the program's reply-analysis thread may be held for
// seconds (under the sanitizers, up to 5 s seen).
constexpr int kEventBoundMs = 30000;

QString errorName(QSerialPort::SerialPortError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error));
}

} // namespace

class TestSerialPortLost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void queuedReplyOfLostPortChangesNothing_data();
    void queuedReplyOfLostPortChangesNothing();

private:
    bool connectOverSerial(const PtyPair &pty, QSerialPort &device)
    {
        return ::connectOverSerial(*m_fixture, pty, device);
    }
    QString text(const QString &labelName) const
    {
        return m_fixture->widget().findChild<QLabel *>(labelName)->text();
    }

    std::unique_ptr<MainWindowFixture> m_fixture;
    QString m_oldDir;
};

void TestSerialPortLost::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_fixture->folder().path());   // the analysis thread logs here
    g_nLinkCardType = 0;
    g_bConnected = false;
}

void TestSerialPortLost::cleanup()
{
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
    QDir::setCurrent(m_oldDir);
    m_fixture.reset();
}

void TestSerialPortLost::queuedReplyOfLostPortChangesNothing_data()
{
    // The device's reply, the label that shows its effect and what it shows
    // there on a live link, and the link state it leaves.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("connectedByReply");
    QTest::addColumn<int>("cardTypeByReply");
    // How the program finds the device gone, and the port errors that may
    // tell it: the write of a heartbeat fails (the error of an unplugged
    // adapter), or a read finds the line hung up (no byte read; the port
    // names the failure after the system's last error).
    QTest::addColumn<bool>("failsAtWrite");
    QTest::addColumn<QStringList>("portErrors");

    struct Reply {
        const char *name;
        QByteArray bytes;
        QString labelName;
        QString shown;
        bool connected;
        int cardType;
    };
    const Reply replies[] = {
        {"heartbeat answer", "<HeartBeat>\r\n", QStringLiteral("label_windowTitle"), kConnected,
         true, 1},
        {"card-type reply", "<CardTyep:Preview>\r\n", QStringLiteral("labLinkCardType"),
         kPreviewCard, false, 2},
    };
    struct Failure {
        const char *name;
        bool atWrite;
        QStringList errors;
    };
    const Failure failures[] = {
        {"a write fails", true, {QStringLiteral("ResourceError")}},
        {"a read finds the line hung up", false,
         {QStringLiteral("ReadError"), QStringLiteral("ResourceError")}},
    };
    for (const Failure &failure : failures) {
        for (const Reply &reply : replies) {
            QTest::addRow("%s, %s", reply.name, failure.name)
                << reply.bytes << reply.labelName << reply.shown << reply.connected
                << reply.cardType << failure.atWrite << failure.errors;
        }
    }
}

void TestSerialPortLost::queuedReplyOfLostPortChangesNothing()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, labelName);
    QFETCH(QString, shown);
    QFETCH(bool, failsAtWrite);
    QFETCH(QStringList, portErrors);
    PtyPair pty;
    if (!pty.start())
        QSKIP("socat is not available");
    QSerialPort device;
    QVERIFY(connectOverSerial(pty, device));
    CDlgCommunicate *dlg = m_fixture->widget().dlgCommunicate();
    QSerialPort *port = dlg->serialClient->serialPort;
    CThreadAnalysisData *analysis = dlg->analysisThread;
    QTRY_VERIFY_WITH_TIMEOUT(analysis->unreadCount() == 0 && analysis->effectsOnTheWay() == 0, kEventBoundMs);
    QVERIFY(text(labelName) != shown);

    // From here the event loop does not run until the port has failed. The
    // program reads the reply (as the port's notification would) and the
    // analysis thread matches it: its effect waits in the GUI thread's queue.
    device.write(reply);
    QVERIFY(device.waitForBytesWritten(2000));
    QDeadlineTimer deadline(kEventBoundMs);
    while (analysis->effectsOnTheWay() == 0 || analysis->unreadCount() != 0) {
        QVERIFY2(!deadline.hasExpired(), "the reply was not matched");
        port->waitForReadyRead(10);
    }

    // The device vanishes, and the program's next use of the port finds it gone.
    QStringList errors;
    connect(port, &QSerialPort::errorOccurred, this,
            [&errors](QSerialPort::SerialPortError e) { errors << errorName(e); });
    device.close();
    pty.killFarEnd();
    if (failsAtWrite) {
        g_pBaseHost->sendHeartBeat();
        port->flush();   // the write that the event loop would make
    } else {
        deadline.setRemainingTime(kEventBoundMs);
        while (dlg->serialClient->isOpen() && !deadline.hasExpired())
            port->waitForReadyRead(10);
    }
    QVERIFY(!dlg->serialClient->isOpen());
    QVERIFY2(std::any_of(errors.cbegin(), errors.cend(),
                         [&portErrors](const QString &e) { return portErrors.contains(e); }),
             qPrintable(errors.join(QLatin1Char(' '))));
    QCOMPARE(analysis->effectsOnTheWay(), 1);

    // The queued effect runs, then the operator is told.
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), kEventBoundMs);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered(), kEventBoundMs);
    QVERIFY2(answerer.seenText().contains(QStringLiteral("stopped working")),
             qPrintable(answerer.seenText()));
    QCOMPARE(analysis->effectsOnTheWay(), 0);
    QCOMPARE(text(QStringLiteral("label_windowTitle")), kLost);
    QVERIFY(!g_bConnected);
    QCOMPARE(g_nLinkCardType.load(), 0);
    QCOMPARE(text(QStringLiteral("labLinkCardType")), QString());
    QVERIFY(m_fixture->button(QStringLiteral("connectCPUButton"))->isEnabled());
    QVERIFY(!m_fixture->button(QStringLiteral("disconnectCPUButton"))->isEnabled());

    // Connect opens a port again, and the device's replies show as before.
    PtyPair again;
    QVERIFY(again.start());
    QSerialPort newDevice;
    QVERIFY(connectOverSerial(again, newDevice));
    QVERIFY(dlg->serialClient->serialPort != port);
    QVERIFY(dlg->serialClient->isHeartbeatRunning());
    newDevice.write(reply);
    QTRY_COMPARE_WITH_TIMEOUT(text(labelName), shown, kEventBoundMs);
    QTEST(bool(g_bConnected), "connectedByReply");
    QTEST(g_nLinkCardType.load(), "cardTypeByReply");
}

QTEST_MAIN(TestSerialPortLost)
#include "tst_serialportlost.moc"
