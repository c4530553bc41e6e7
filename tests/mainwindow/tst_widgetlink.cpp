// The main window's link controls: Connect through the connection dialog to
// a device on this machine, the title, buttons, link message and card-type
// label that follow; a device that answers the model query stays connected,
// a silent one is dropped after 1200 ms; each connect keeps its own
// time-out, and one whose time is up leaves a later connect's link alone,
// also where a third connect comes while the first one's still judges;
// Disconnect; the link button opens the dialog, whose OK connects through
// the main window's Connect handler.

#include "mainwindow/widget.h"

#include "devicepeer.h"
#include "helper_devicelink.h"
#include "helper_devicethread.h"
#include "helper_mainwindow.h"
#include "programfolder.h"

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgchannel.h"
#include "link/cdlgcommunicate.h"
#include "link/ctcpclient.h"
#include "mainwindow/cconnectanswerwatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

class TestWidgetLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void connectToAnsweringDeviceStays();
    void silentDeviceDroppedAfterAnswerTimeOut();
    void eachConnectKeepsItsOwnTimeOut_data();
    void eachConnectKeepsItsOwnTimeOut();
    void laterConnectOutlivesAnEarlierTimeOut_data();
    void laterConnectOutlivesAnEarlierTimeOut();
    void linkButtonOpensDialogWhoseOkConnects();
    void cardTypeLabel_data();
    void cardTypeLabel();
    void emptyLinkMessageKeepsPrevious();
    void languageChangeShowsTheLinkState();

private:
    QString title(const Widget &w) const
    {
        return w.findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text();
    }
    QAbstractButton *button(const Widget &w, const char *name) const
    {
        return w.findChild<QAbstractButton *>(QLatin1String(name));
    }
    QString label(const Widget &w, const char *name) const
    {
        return w.findChild<QLabel *>(QLatin1String(name))->text();
    }

    std::unique_ptr<ProgramFolder> m_folder;
    QString m_oldDir;
};

namespace {
const QString kConnected = QStringLiteral("Mireltra Switchers V1.0.22(05) (Connected)");
const QString kDisconnected = QStringLiteral("Mireltra Switchers V1.0.22(05) (Disconnect)");
} // namespace

void TestWidgetLink::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_folder->path());   // the analysis thread logs here
    g_strAppDir = m_folder->path();
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    g_pAppStatus->deviceAnswered = false;
    g_nLinkCardType = 0;
    g_bConnected = false;
}

void TestWidgetLink::cleanup()
{
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
    QDir::setCurrent(m_oldDir);
    g_strAppDir.clear();
    m_folder.reset();
}

void TestWidgetLink::connectToAnsweringDeviceStays()
{
    DevicePeer peer;
    peer.addReply("/*Type;", "<ZLK-1600>\r\n");
    Widget w;
    QVERIFY(w.dlgChannel() && !w.dlgChannel()->isVisible());
    QVERIFY(button(w, "connectCPUButton")->isEnabled());
    QVERIFY(!button(w, "disconnectCPUButton")->isEnabled());
    w.dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    settleWindow();

    button(w, "connectCPUButton")->click();

    QVERIFY(peer.waitForText("/*Type;"));
    QTRY_COMPARE(title(w), kConnected);
    QVERIFY(!button(w, "connectCPUButton")->isEnabled());
    QVERIFY(button(w, "disconnectCPUButton")->isEnabled());
    QCOMPARE(label(w, "labLinkMessage"),
             QStringLiteral("IP:127.0.0.1  Port:") + QString::number(peer.port()));
    QCOMPARE(label(w, "labLinkCardType"),
             QStringLiteral("  current connected card type:control card   "));

    // The model reply arrives through the analysis thread: the time-out keeps the link.
    QTRY_VERIFY(g_pAppStatus->deviceAnswered.load());
    DevicePeer::pump(Widget::kConnectAnswerTimeoutMs + 300);
    QCOMPARE(w.dlgCommunicate()->tcpClient->socket->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(title(w), kConnected);

    button(w, "disconnectCPUButton")->click();
    QCOMPARE(title(w), kDisconnected);
    QVERIFY(button(w, "connectCPUButton")->isEnabled());
    QVERIFY(!button(w, "disconnectCPUButton")->isEnabled());
    QVERIFY(!g_pAppStatus->deviceAnswered.load());
    QVERIFY(!g_bConnected);
    QCOMPARE(label(w, "labLinkCardType"), QString());
}

void TestWidgetLink::silentDeviceDroppedAfterAnswerTimeOut()
{
    DevicePeer peer;
    Widget w;
    w.dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    settleWindow();
    QElapsedTimer clock;
    clock.start();

    button(w, "connectCPUButton")->click();
    QVERIFY(peer.waitForText("/*Type;"));
    QTRY_COMPARE(title(w), kConnected);
    DevicePeer::pump(int(Widget::kConnectAnswerTimeoutMs - 300 - clock.elapsed()));
    QCOMPARE(title(w), kConnected);   // not before the time-out

    QTRY_COMPARE(title(w), kDisconnected);
    QVERIFY(clock.elapsed() >= Widget::kConnectAnswerTimeoutMs);
    QCOMPARE(w.dlgCommunicate()->tcpClient->socket->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(button(w, "connectCPUButton")->isEnabled());
    QVERIFY(!button(w, "disconnectCPUButton")->isEnabled());
    QVERIFY(!g_bConnected);
}

// Connect, then 1000 ms later a connect again through the connection
// dialog's OK (Connect itself is disabled while connected): the first
// connect's time-out still falls 200 ms after the second one and drops the
// new link unless the device has answered the second model query by then.
void TestWidgetLink::eachConnectKeepsItsOwnTimeOut_data()
{
    QTest::addColumn<int>("answerMs");   // after the second query's arrival
    QTest::addColumn<bool>("kept");
    QTest::newRow("second query answered at once") << 0 << true;
    QTest::newRow("second query answered after 500 ms") << 500 << false;
}

void TestWidgetLink::eachConnectKeepsItsOwnTimeOut()
{
    QFETCH(int, answerMs);
    QFETCH(bool, kept);
    constexpr int kApartMs = 1000;
    DevicePeer peer;
    Widget w;
    w.dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    settleWindow();
    // Only the second connect's query is answered.
    bool second = false;
    bool answered = false;
    connect(&peer, &DevicePeer::bytesArrived, this, [&] {
        if (second && !answered && peer.received().contains("/*Type;")) {
            answered = true;
            QTimer::singleShot(answerMs, &peer, [&peer] { peer.send("<ZLK-1600>\r\n"); });
        }
    });
    QElapsedTimer clock;
    clock.start();

    button(w, "connectCPUButton")->click();
    QVERIFY(peer.waitForText("/*Type;"));
    DevicePeer::pump(int(kApartMs - clock.elapsed()));
    peer.clearReceived();
    second = true;
    const qint64 secondAt = clock.elapsed();
    w.dlgCommunicate()->findChild<QPushButton *>(QStringLiteral("btnNetMonitorOK"))->click();
    QVERIFY2(secondAt < Widget::kConnectAnswerTimeoutMs,
             qPrintable(QStringLiteral("the second connect came %1 ms after the first").arg(secondAt)));
    QVERIFY(peer.waitForText("/*Type;"));

    if (kept) {
        // Past both time-outs.
        DevicePeer::pump(int(secondAt + Widget::kConnectAnswerTimeoutMs + 500 - clock.elapsed()));
        QVERIFY(g_pAppStatus->deviceAnswered.load());
        QCOMPARE(w.dlgCommunicate()->tcpClient->socket->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(title(w), kConnected);
        return;
    }
    QTRY_COMPARE(title(w), kDisconnected);
    const qint64 droppedAt = clock.elapsed();
    // By the first connect's time-out: the second one's falls 1200 ms after it.
    QVERIFY2(droppedAt >= Widget::kConnectAnswerTimeoutMs, qPrintable(QString::number(droppedAt)));
    QVERIFY2(droppedAt < secondAt + Widget::kConnectAnswerTimeoutMs, qPrintable(QString::number(droppedAt)));
    QCOMPARE(w.dlgCommunicate()->tcpClient->socket->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!g_bConnected);
}

namespace {

// A connect before the last one: the device it connects to, and when, after
// the first connect's query arrived at its device (0 for the first).
struct EarlierConnect {
    DeviceThread::Answer answer;
    int atMs = 0;
};

} // namespace

Q_DECLARE_METATYPE(EarlierConnect)

// One connect or two come before the last, to devices that stay silent,
// send half their model reply, or send noise that keeps the program reading
// past an answer time-out; the last comes once the earlier connects' time is
// up, while their time-outs may still be judging, and its device answers its
// own query in time: its link stays, whatever the earlier time-outs still had
// to judge. The devices keep their pace on threads of their own.
void TestWidgetLink::laterConnectOutlivesAnEarlierTimeOut_data()
{
    QTest::addColumn<QList<EarlierConnect>>("earlier");
    QTest::addColumn<int>("lastAtMs");   // after the first query's arrival
    QTest::addColumn<int>("answerMs");   // the last device's, after its query's arrival
    const struct {
        const char *name;
        DeviceThread::Answer answer;
    } firsts[] = {
        {"silent", DeviceThread::silent()},
        {"half a model reply", DeviceThread::halfModelReply()},
        {"noise", DeviceThread::noise()},
    };
    for (const auto &first : firsts) {
        for (int answerMs : {900, 300})
            QTest::addRow("%s, then an answer after %d ms", first.name, answerMs)
                << QList<EarlierConnect>{{first.answer, 0}} << 1500 << answerMs;
    }
    // The first connect's time-out judges a busy reply path when the third
    // connect comes; the second's time is up by then too.
    const DeviceThread::Answer silent = DeviceThread::silent();
    const DeviceThread::Answer half = DeviceThread::halfModelReply();
    const DeviceThread::Answer noise = DeviceThread::noise();
    QTest::newRow("half a model reply, silent at 500 ms, an answer after 900 ms at 2000 ms")
        << QList<EarlierConnect>{{half, 0}, {silent, 500}} << 2000 << 900;
    QTest::newRow("half a model reply, silent at 300 ms, an answer after 300 ms at 2100 ms")
        << QList<EarlierConnect>{{half, 0}, {silent, 300}} << 2100 << 300;
    QTest::newRow("noise, noise at 500 ms, an answer after 300 ms at 1800 ms")
        << QList<EarlierConnect>{{noise, 0}, {noise, 500}} << 1800 << 300;
    QTest::newRow("silent, noise at 500 ms, an answer after 300 ms at 1800 ms")
        << QList<EarlierConnect>{{silent, 0}, {noise, 500}} << 1800 << 300;
    QTest::newRow("silent, silent at 500 ms, an answer after 300 ms at 1800 ms")
        << QList<EarlierConnect>{{silent, 0}, {silent, 500}} << 1800 << 300;
}

void TestWidgetLink::laterConnectOutlivesAnEarlierTimeOut()
{
    QFETCH(QList<EarlierConnect>, earlier);
    QFETCH(int, lastAtMs);
    QFETCH(int, answerMs);
    // Each wait ends with its event; the bound holds on a loaded machine,
    // where the program's reply-analysis thread may be held for seconds.
    constexpr int kEventBoundMs = 30000;
    std::vector<std::unique_ptr<DeviceThread>> devices;
    for (const EarlierConnect &connect : earlier) {
        devices.push_back(std::make_unique<DeviceThread>(connect.answer));
        QVERIFY(devices.back()->port());
    }
    DeviceThread last(DeviceThread::modelReply(answerMs));
    QVERIFY(last.port());
    DeviceThread &first = *devices.front();
    Widget w;
    CDlgCommunicate *dlg = w.dlgCommunicate();
    dlg->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(first.port()));
    settleWindow();

    button(w, "connectCPUButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(first.queryAt() >= 0, kEventBoundMs);
    const auto connectAt = [&](qint64 atMs, const DeviceThread &device) {
        DevicePeer::pump(int(first.queryAt() + atMs - first.elapsed()));
        dlg->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(device.port()));
        dlg->findChild<QPushButton *>(QStringLiteral("btnNetMonitorOK"))->click();
    };
    for (size_t i = 1; i < devices.size(); ++i) {
        connectAt(earlier.at(int(i)).atMs, *devices.at(i));
        QTRY_VERIFY_WITH_TIMEOUT(devices.at(i)->queryAt() >= 0, kEventBoundMs);
    }
    // Never before an earlier connect's time is up, which counts from its
    // query's leaving, before its arrival: a connect whose time is not up
    // yet may still drop the last link, as two clicks 1000 ms apart show.
    qint64 lastAt = first.queryAt() + lastAtMs;
    for (const auto &device : devices) {
        const qint64 timeUp = first.elapsed() - device->elapsed() + device->queryAt()
                              + Widget::kConnectAnswerTimeoutMs;
        lastAt = std::max(lastAt, timeUp + 50);
    }
    connectAt(lastAt - first.queryAt(), last);
    const qint64 lastConnectAt = last.elapsed();

    QTRY_VERIFY_WITH_TIMEOUT(last.answeredAt() >= 0 || last.dropped(), kEventBoundMs);
    QVERIFY2(last.answeredAt() >= 0,
             qPrintable(QStringLiteral("the last link was dropped %1 ms after the last connect, "
                                       "before its device answered")
                            .arg(last.elapsed() - lastConnectAt)));
    // Once no watch is left, nothing drops the link any more.
    QTRY_VERIFY_WITH_TIMEOUT(w.findChildren<CConnectAnswerWatch *>().isEmpty(), kEventBoundMs);
    QVERIFY2(!last.dropped(),
             qPrintable(QStringLiteral("the last link was dropped, though its device answered %1 ms "
                                       "after its query")
                            .arg(last.answeredAt() - last.queryAt())));
    QVERIFY(g_pAppStatus->deviceAnswered.load());
    QVERIFY(g_bConnected);
    QVERIFY(last.connected());
    for (const auto &device : devices)
        QTRY_VERIFY(!device->connected());
    QCOMPARE(dlg->tcpClient->socket->state(), QAbstractSocket::ConnectedState);
    QVERIFY2(title(w).endsWith(QLatin1String("(Connected)")), qPrintable(title(w)));
    QVERIFY(!button(w, "connectCPUButton")->isEnabled());
}

void TestWidgetLink::linkButtonOpensDialogWhoseOkConnects()
{
    DevicePeer peer;
    m_folder->writeConfig(ConfigKey::NetIp, QStringLiteral("127.0.0.1"));
    m_folder->writeConfig(ConfigKey::NetPort, QString::number(peer.port()));
    Widget w;
    CDlgCommunicate *dlg = w.dlgCommunicate();
    dlg->setNetAddress(QStringLiteral("10.9.9.9"), QStringLiteral("1"));   // replaced by the settings

    button(w, "communicationButton")->click();

    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->isModal());
    QCOMPARE(dlg->findChild<QLineEdit *>(QStringLiteral("edtAdviceIPAddress"))->text(),
             QStringLiteral("127.0.0.1"));

    settleWindow();
    dlg->findChild<QPushButton *>(QStringLiteral("btnNetMonitorOK"))->click();

    QVERIFY(!dlg->isVisible());
    QVERIFY(peer.waitForText("/*Type;"));
    QTRY_COMPARE(title(w), kConnected);
    QCOMPARE(m_folder->readConfig(ConfigKey::NetPort).toString(), QString::number(peer.port()));
    QCOMPARE(m_folder->readConfig(ConfigKey::ConnectType).toBool(), true);
}

void TestWidgetLink::cardTypeLabel_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("shown");
    const QString prefix = QStringLiteral("  current connected card type:");
    QTest::newRow("unknown") << true << 0 << 0 << prefix + QStringLiteral("unknown   ");
    QTest::newRow("control card") << true << 1 << 0 << prefix + QStringLiteral("control card   ");
    QTest::newRow("preview card, argument unused") << true << 2 << 7
                                                   << prefix + QStringLiteral("preview card   ");
    QTest::newRow("other value: prefix only") << true << 5 << 1 << prefix;
    QTest::newRow("negative argument changes nothing") << true << 1 << -1 << QStringLiteral("before");
    QTest::newRow("disconnected: cleared") << false << 0 << 0 << QString();
    QTest::newRow("disconnected, card still known") << false << 2 << 2
                                                    << prefix + QStringLiteral("preview card   ");
}

void TestWidgetLink::cardTypeLabel()
{
    QFETCH(bool, connected);
    QFETCH(int, cardType);
    QFETCH(int, argument);
    Widget w;
    w.findChild<QLabel *>(QStringLiteral("labLinkCardType"))->setText(QStringLiteral("before"));
    g_bConnected = connected;
    g_nLinkCardType = cardType;
    w.updateLinkCardType(argument);
    g_bConnected = false;
    QTEST(label(w, "labLinkCardType"), "shown");
}

void TestWidgetLink::emptyLinkMessageKeepsPrevious()
{
    Widget w;
    w.setLinkMessage(QStringLiteral("COM:/dev/ttyUSB0  Baudrate:9600"));
    w.setLinkMessage(QString());
    QCOMPARE(label(w, "labLinkMessage"), QStringLiteral("COM:/dev/ttyUSB0  Baudrate:9600"));
}

// A change of language shows the link's state word in the new language, as
// the link last announced it: connected stays connected. The English
// catalogue is installed, as at a start in English.
void TestWidgetLink::languageChangeShowsTheLinkState()
{
    DevicePeer peer;
    MainWindowFixture fixture;
    Widget &w = fixture.widget();
    QVERIFY(connectToAnsweringDevice(fixture, peer));
    QCOMPARE(title(w), kConnected);

    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    QTRY_COMPARE(title(w), QString::fromUtf8("Mireltra Switchers V1.0.22(05) (已连接)"));
    QCoreApplication::removeTranslator(&chinese);
    QTRY_COMPARE(title(w), kConnected);

    // Disconnected through the dialog: its own word, in either language.
    const QString disconnected = QStringLiteral("Mireltra Switchers V1.0.22(05) (Already Disconnected)");
    button(w, "disconnectCPUButton")->click();
    QCOMPARE(title(w), disconnected);
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    QTRY_COMPARE(title(w), QString::fromUtf8("Mireltra Switchers V1.0.22(05) (断开)"));
    QCoreApplication::removeTranslator(&chinese);
    QTRY_COMPARE(title(w), disconnected);
}

QTEST_MAIN(TestWidgetLink)
#include "tst_widgetlink.moc"
