// The main window's device sweeps against a device on this machine, through
// the real connection dialog and reply-analysis thread: Refresh without a
// link, Refresh's twelve queries with their waits and its button lock, the
// one follow-up burst after the device has identified itself, and the
// device-status export's queries, cancel and missing link.

#include "mainwindow/widget.h"

#include "devicepeer.h"
#include "helper_devicelink.h"
#include "helper_mainwindow.h"
#include "modalanswerer.h"

#include "app/cappstatus.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "protocol/ccodecnotifier.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// What the peer received, without the zero bytes the device counts after
// some commands.
struct Stream {
    QByteArray text;
};

Stream streamOf(const DevicePeer &peer)
{
    Stream s{peer.received()};
    s.text.replace('\0', QByteArray());
    return s;
}

// True when the peer received exactly these commands, in this order, and nothing else.
bool receivedExactly(const DevicePeer &peer, const QList<QByteArray> &commands)
{
    QByteArray expected;
    for (const QByteArray &c : commands)
        expected += c;
    return streamOf(peer).text == expected;
}

// When each command was built: the builders echo every command on the GUI
// thread as they build it (the peer's read times would add the event loop's
// latency, which may shorten a measured wait).
class EchoClock : public QObject
{
public:
    EchoClock()
    {
        m_clock.start();
        connect(CCodecNotifier::instance(), &CCodecNotifier::si_setMonitorSendCommand, this,
                [this](const QString &text) { m_echoes.append({text.toLatin1(), m_clock.elapsed()}); });
    }

    // For each command with a wait after it, checks that the next command was
    // built at least that long after it; "" when every wait held, otherwise
    // what went wrong. Commands that are not echoed ("/:ScanPortAudio;",
    // "/:HeartBeat;") are skipped in the search.
    QString checkWaits(const QList<QByteArray> &commands, const QList<int> &waits) const
    {
        QVector<qint64> times;
        int from = 0;
        for (const QByteArray &command : commands) {
            if (command == "/:ScanPortAudio;" || command == "/:HeartBeat;") {
                times.append(-1);
                continue;
            }
            while (from < m_echoes.size() && m_echoes.at(from).first != command)
                ++from;
            if (from == m_echoes.size())
                return QStringLiteral("%1 not built").arg(QString::fromLatin1(command));
            times.append(m_echoes.at(from++).second);
        }
        for (int i = 0; i + 1 < commands.size(); ++i) {
            if (waits.at(i) == 0)
                continue;
            const qint64 gap = times.at(i + 1) - times.at(i);
            if (times.at(i) < 0 || times.at(i + 1) < 0 || gap < waits.at(i))
                return QStringLiteral("%1 then %2 after %3 ms")
                    .arg(QString::fromLatin1(commands.at(i)), QString::fromLatin1(commands.at(i + 1)))
                    .arg(gap);
        }
        return QString();
    }

private:
    QElapsedTimer m_clock;
    QList<QPair<QByteArray, qint64>> m_echoes;
};

const QList<QByteArray> kRefreshCommands = {
    "<^CardType>", "/:ScanPortType;", "Status.", "/*Type;", "<^SIZE>", "<^VIR>",
    "<^JOINT>", "<^MAP>", "/:ScanPortResolution;", "AllTemperatureIn!", "AllTemperatureOut!",
    "CheckPJ."};
// The wait after each command of Refresh, in the same order.
const QList<int> kRefreshWaits = {500, 0, 50, 300, 100, 0, 400, 100, 500, 200, 200, 400};

const QList<QByteArray> kFollowUpCommands = {
    "<^CardType>", "/:ScanPortType;", "Status.", "/:ScanPortResolution;", "AllTemperatureIn!",
    "AllTemperatureOut!", "/:ScanPortAudio;", "CheckPJ.", "/:HeartBeat;", "<^SIZE>", "<^VIR>",
    "<^JOINT>", "<^MAP>"};
const QList<int> kFollowUpWaits = {0, 0, 300, 300, 0, 0, 0, 0, 0, 0, 300, 0, 0};

const QList<QByteArray> kExportCommands = {
    "/^Version;", "/:ScanPortType;", "/:ScanPortResolution;", "AllAnalyseIn!", "AllAnalyseOut!",
    "AllTemperatureIn!", "AllTemperatureOut!", "<^SIPR>", "<^SPORT>", "<^GAR>", "<^SUBR>",
    "<^SHAR>", "<^SIZE>", "<^VIR>", "<^MAP>", "<^JOINT>", "/*Type;"};

} // namespace

class TestConnect : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refreshWithoutLinkWarnsAndSendsNothing();
    void answeringDeviceGetsOneFollowUpBurst();
    void answerTimeOutWithTheWindowHeld_data();
    void answerTimeOutWithTheWindowHeld();
    void refreshSendsItsQueriesAndHoldsTheButton_data();
    void refreshSendsItsQueriesAndHoldsTheButton();
    void answerDuringRefreshRunsABurstInsideIt();
    void exportSendsTheStatusQueriesInExportMode();
    void exportCancelledSendsNothing();
    void exportWithoutLinkTellsTheOperator();
    void refreshLockSignalStaysUnconnected();

private:
    bool connectAnswered(DevicePeer &peer) { return connectToAnsweringDevice(m_link->window(), peer); }
    QAbstractButton *button(const char *name) const { return m_link->window().button(QLatin1String(name)); }
    QAbstractButton *refreshButton() const { return button("btnRefresh"); }

    std::unique_ptr<DeviceLinkFixture> m_link;
};

void TestConnect::init()
{
    m_link = std::make_unique<DeviceLinkFixture>();
}

void TestConnect::cleanup()
{
    m_link.reset();
}

void TestConnect::refreshWithoutLinkWarnsAndSendsNothing()
{
    DevicePeer peer;   // never connected to
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));

    refreshButton()->click();

    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QCoreApplication::translate("Widget", "Warning")));
    QVERIFY(answerer.seenText().contains(QCoreApplication::translate(
        "Widget", "No connection to the host device to refresh!Please connect host devices.")));
    QVERIFY(refreshButton()->isEnabled());
    DevicePeer::pump(100);
    QVERIFY(peer.received().isEmpty());
}

void TestConnect::answeringDeviceGetsOneFollowUpBurst()
{
    DevicePeer peer;
    peer.addReply("/*Type;", "<ZLK-1600>\r\n");
    Widget &w = m_link->widget();
    w.dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    EchoClock echoes;
    settleWindow();

    button("connectCPUButton")->click();
    QVERIFY(peer.waitForText("<^MAP>", 5000));
    // Long enough for a second burst, and past the answer time-out.
    DevicePeer::pump(Widget::kConnectAnswerTimeoutMs + 1000);

    QVERIFY(g_bConnected);
    QVERIFY2(receivedExactly(peer, QList<QByteArray>{"/*Type;"} + kFollowUpCommands),
             streamOf(peer).text.constData());
    const QString waits = echoes.checkWaits(kFollowUpCommands, kFollowUpWaits);
    QVERIFY2(waits.isEmpty(), qPrintable(waits));
}

// Where the window's thread is held.
enum Hold {
    HeldFromTheClick,    // until kHeldMs after the click: the model query leaves late
    HeldAfterTheAnswer   // for kHeldMs from the device's answer: it waits unread past the time-out
};
constexpr int kHeldMs = 1500;

// The answer time-out counts from the model query leaving for the link, and
// takes up what the link has delivered before it judges: a window held on a
// loaded machine (or by the widgets' first polish) keeps the link of a
// device that answered in time, and still drops a silent one, 1200 ms after
// its query.
void TestConnect::answerTimeOutWithTheWindowHeld_data()
{
    QTest::addColumn<int>("hold");
    QTest::addColumn<int>("answerMs");   // after the query's arrival; -1: never
    QTest::addColumn<bool>("kept");
    QTest::newRow("held from the click, answered after 200 ms") << int(HeldFromTheClick) << 200 << true;
    QTest::newRow("held from the answer past the time-out") << int(HeldAfterTheAnswer) << 0 << true;
    QTest::newRow("held from the click, never answered") << int(HeldFromTheClick) << -1 << false;
}

void TestConnect::answerTimeOutWithTheWindowHeld()
{
    QFETCH(int, hold);
    QFETCH(int, answerMs);
    QFETCH(bool, kept);
    DevicePeer peer;
    Widget &w = m_link->widget();
    w.dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    settleWindow();

    QElapsedTimer sinceClick;
    qint64 queryAt = -1;   // when the model query reached the device
    connect(&peer, &DevicePeer::bytesArrived, this, [&] {
        if (queryAt >= 0 || !peer.received().contains("/*Type;"))
            return;
        queryAt = sinceClick.elapsed();
        if (answerMs < 0)
            return;
        QTimer::singleShot(answerMs, &peer, [&] {
            peer.send("<ZLK-1600>\r\n");
            if (hold == HeldAfterTheAnswer)
                QThread::msleep(kHeldMs);
        });
    });
    QAbstractButton *connectButton = button("connectCPUButton");
    // After the program's own handling of the click.
    connect(connectButton, &QAbstractButton::clicked, this, [&] {
        if (hold == HeldFromTheClick)
            QThread::msleep(ulong(qMax<qint64>(0, kHeldMs - sinceClick.elapsed())));
    });
    sinceClick.start();
    connectButton->click();
    QTRY_VERIFY(queryAt >= 0);

    if (!kept) {
        QTRY_VERIFY_WITH_TIMEOUT(connectButton->isEnabled(), 10000);
        const qint64 droppedAt = sinceClick.elapsed();
        // The query left once the window ran again, and the device had its
        // 1200 ms from then.
        QVERIFY2(droppedAt >= kHeldMs + Widget::kConnectAnswerTimeoutMs, qPrintable(QString::number(droppedAt)));
        QVERIFY(!g_bConnected);
        return;
    }
    QVERIFY(peer.waitForText("<^MAP>", 10000));
    // Past the time-out of the query as it arrived, with room for a second burst.
    DevicePeer::pump(int(queryAt + Widget::kConnectAnswerTimeoutMs + 1000 - sinceClick.elapsed()));
    QVERIFY(g_bConnected);
    QVERIFY(!connectButton->isEnabled());
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text().endsWith(QLatin1String("(Connected)")));
    QVERIFY2(receivedExactly(peer, QList<QByteArray>{"/*Type;"} + kFollowUpCommands),
             streamOf(peer).text.constData());
}

void TestConnect::refreshSendsItsQueriesAndHoldsTheButton_data()
{
    QTest::addColumn<int>("portLimit");
    QTest::addColumn<int>("heldMs");
    QTest::newRow("288 ports") << 289 << 2750 + 10000 + 1000;
    QTest::newRow("144 ports") << 145 << 2750 + 8000 + 1000;
}

void TestConnect::refreshSendsItsQueriesAndHoldsTheButton()
{
    QFETCH(int, portLimit);
    QFETCH(int, heldMs);
    DevicePeer peer;
    QVERIFY(connectAnswered(peer));
    g_pAppStatus->portLimit = portLimit;
    g_pUsablePortMgr->inputPorts = {1, 2};
    g_pUsablePortMgr->outputPorts = {3};
    g_pUsablePortMgr->spliceOutputPorts = {4};

    // Samples the button while the sweep runs inside the click.
    bool enabledDuringSweep = false;
    QTimer sampler;
    sampler.setInterval(100);
    connect(&sampler, &QTimer::timeout, this, [&] {
        enabledDuringSweep = enabledDuringSweep || refreshButton()->isEnabled();
    });
    sampler.start();
    EchoClock echoes;
    QElapsedTimer clock;
    clock.start();
    refreshButton()->click();
    const qint64 held = clock.elapsed();
    sampler.stop();

    QVERIFY(!enabledDuringSweep);
    QVERIFY(refreshButton()->isEnabled());
    QVERIFY2(held >= heldMs, qPrintable(QString::number(held)));
    // The sweep also rebuilds the preview tiles, whose players start during
    // its waits: each start of a decoder process holds the window for a
    // moment (long under the sanitizers).
    QVERIFY2(held < heldMs + 15000, qPrintable(QString::number(held)));
    QVERIFY(g_pUsablePortMgr->inputPorts.isEmpty());
    QVERIFY(g_pUsablePortMgr->outputPorts.isEmpty());
    QVERIFY(g_pUsablePortMgr->spliceOutputPorts.isEmpty());

    QVERIFY2(receivedExactly(peer, kRefreshCommands), streamOf(peer).text.constData());
    const QString waits = echoes.checkWaits(kRefreshCommands, kRefreshWaits);
    QVERIFY2(waits.isEmpty(), qPrintable(waits));
}

void TestConnect::answerDuringRefreshRunsABurstInsideIt()
{
    DevicePeer peer;
    QVERIFY(connectAnswered(peer));
    g_pAppStatus->portLimit = 37;
    peer.addReply("/*Type;", "<ZLK-1600>\r\n");   // the refresh's model query is answered too

    refreshButton()->click();

    // The burst's own commands come between Refresh's "/*Type;" and its end.
    const QByteArray sent = streamOf(peer).text;
    const int type = sent.indexOf("/*Type;");
    QVERIFY(type >= 0);
    QVERIFY2(sent.indexOf("/:ScanPortAudio;", type) > type, sent.constData());
    QVERIFY(sent.indexOf("/:HeartBeat;", type) > type);
    QCOMPARE(sent.count("/:ScanPortAudio;"), 1);
    QVERIFY(refreshButton()->isEnabled());
}

void TestConnect::exportSendsTheStatusQueriesInExportMode()
{
    DevicePeer peer;
    QVERIFY(connectAnswered(peer));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DeviceStatus.txt"));
    Widget &w = m_link->widget();

    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::chooseFile(path));
    button("exportDeviceStatus")->click();
    QVERIFY(answerer.answered());

    QVERIFY(w.isExportingDeviceStatus());
    QCOMPARE(w.deviceStatusExportPath(), path);
    QVERIFY(peer.waitForText("/*Type;"));
    DevicePeer::pump(100);
    QVERIFY2(receivedExactly(peer, kExportCommands), streamOf(peer).text.constData());

    // The device's answers go into the file until its identity reply.
    ModalAnswerer succeeded;
    succeeded.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    peer.send("<V1.2><ZELKARO1616>");
    QTRY_VERIFY(succeeded.answered());
    QVERIFY(!w.isExportingDeviceStatus());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<V1.2><ZELKARO1616>"));
}

void TestConnect::exportCancelledSendsNothing()
{
    DevicePeer peer;
    QVERIFY(connectAnswered(peer));
    Widget &w = m_link->widget();

    ModalAnswerer answerer;
    answerer.answerWith([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    button("exportDeviceStatus")->click();
    QVERIFY(answerer.answered());

    QVERIFY(!w.isExportingDeviceStatus());
    QVERIFY(w.deviceStatusExportPath().isEmpty());
    DevicePeer::pump(200);
    QVERIFY(peer.received().isEmpty());
}

void TestConnect::exportWithoutLinkTellsTheOperator()
{
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    button("exportDeviceStatus")->click();
    QVERIFY(answerer.answered());
    QVERIFY(answerer.seenText().contains(QCoreApplication::translate("Widget", "Information")));
    QVERIFY(answerer.seenText().contains(QCoreApplication::translate(
        "Widget", "No connection to the host devices, impossible to export equipment "
                  "information!Please connect host devices.")));
    QVERIFY(!m_link->widget().isExportingDeviceStatus());
}

// The model reply emits the lock signal, but the button only follows Refresh.
void TestConnect::refreshLockSignalStaysUnconnected()
{
    Widget &w = m_link->widget();
    emit w.si_updateBtnRefreshTimer();
    QCoreApplication::processEvents();
    QVERIFY(refreshButton()->isEnabled());
}

QTEST_MAIN(TestConnect)
#include "tst_connect.moc"
