#include "helper_devicelink.h"

#include "devicepeer.h"
#include "helper_mainwindow.h"
#include "ptypair.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "link/ctcpclient.h"
#include "mainwindow/cconnectanswerwatch.h"
#include "mainwindow/widget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QtTest>

#include <functional>

namespace {
namespace helper_devicelink {

// Each wait of a connect is over within the answer time-out (1.2 s from the
// model query) or the follow-up queries' 900 ms of waits, and the time the
// program takes to match the answer: its reply-analysis thread may be held
// for seconds on a loaded machine (under the sanitizers, up to 5 s seen).
constexpr int kWaitBoundMs = 30000;
// How long past the answer time-out (counted from the model query's
// arrival) the helper waits before it takes the link as kept.
constexpr int kPastTimeOutMs = 300;

// Reads the device side, the event loop running, until its bytes hold text
// or stop() holds; the bytes read are added to received.
bool readUntil(QSerialPort &device, QByteArray &received, const QByteArray &text,
               const std::function<bool()> &stop)
{
    const QDeadlineTimer deadline(kWaitBoundMs);
    while (!received.contains(text)) {
        if (deadline.hasExpired() || stop())
            return false;
        DevicePeer::pump(10);
        received += device.readAll();
    }
    return true;
}

} // namespace helper_devicelink
} // namespace

void settleWindow()
{
    // Handling those events queues more (a polished widget tells its parent);
    // the rounds end when a round finds nothing to do.
    QEventLoop loop;
    for (int round = 0; round < 100 && loop.processEvents(); ++round) {
    }
}

bool connectToAnsweringDevice(MainWindowFixture &fixture, DevicePeer &peer)
{
    using namespace helper_devicelink;
    QAbstractButton *connectButton = fixture.button(QStringLiteral("connectCPUButton"));
    if (!connectButton->isEnabled()) {
        CBaseHost *host = g_pBaseHost;
        const bool otherClient = host && host->m_pTcpClient
                                 && host->m_pTcpClient != fixture.widget().dlgCommunicate()->tcpClient;
        qWarning("Connect is disabled, so a click would do nothing: the window already counts as "
                 "connected (%s); drop that link before connecting through the window",
                 otherClient ? "through a TCP client that is not the window's own"
                             : "through its own link");
        return false;
    }
    fixture.widget().dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"),
                                                     QString::number(peer.port()));
    settleWindow();
    peer.clearReceived();

    // The device answers the model query as soon as it arrives (peer clock).
    qint64 answeredAt = -1;
    const QMetaObject::Connection answering = QObject::connect(&peer, &DevicePeer::bytesArrived, [&] {
        if (answeredAt < 0 && peer.received().contains("/*Type;")) {
            answeredAt = peer.elapsed();
            peer.send("<ZLK-1600>\r\n");
        }
    });
    const auto stopAnswering = qScopeGuard([&] { QObject::disconnect(answering); });

    const qint64 clickAt = peer.elapsed();
    connectButton->click();

    // The program counts its answer time-out from the model query: once the
    // device's answer has been taken up and that time is over, the link is
    // kept; without the answer the time-out drops the link, and Connect
    // comes back.
    const auto decided = [&] {
        return connectButton->isEnabled()
               || (g_pAppStatus->deviceAnswered && answeredAt >= 0
                   && peer.elapsed() - answeredAt >= Widget::kConnectAnswerTimeoutMs + kPastTimeOutMs);
    };
    if (!QTest::qWaitFor(decided, kWaitBoundMs)) {
        qWarning("the link was neither kept nor dropped within %d ms of the click; the device "
                 "received: %s", kWaitBoundMs, peer.received().constData());
        return false;
    }
    if (connectButton->isEnabled()) {
        const qint64 droppedAt = peer.elapsed() - clickAt;
        if (answeredAt >= 0)
            qWarning("the link was dropped %lld ms after the click, though the device had answered the "
                     "model query %lld ms after the click, as soon as it arrived",
                     droppedAt, answeredAt - clickAt);
        else
            qWarning("the link was dropped %lld ms after the click, before the model query reached the "
                     "device; the device received: %s",
                     droppedAt, peer.received().constData());
        return false;
    }
    // Kept: "<^MAP>" ends the follow-up queries.
    if (!QTest::qWaitFor([&] { return peer.received().contains("<^MAP>"); }, kWaitBoundMs)) {
        qWarning("the follow-up queries did not end within %d ms; the device received: %s",
                 kWaitBoundMs, peer.received().constData());
        return false;
    }
    DevicePeer::pump(300);
    if (!g_bConnected || connectButton->isEnabled()) {
        qWarning("the link was lost during the follow-up queries");
        return false;
    }
    peer.clearReceived();
    return true;
}

bool connectOverSerial(MainWindowFixture &fixture, const PtyPair &pty, QSerialPort &device)
{
    using namespace helper_devicelink;
    device.setPortName(pty.deviceSide());
    if (!device.open(QIODevice::ReadWrite)) {
        qWarning("the device side of the line did not open: %s", qPrintable(device.errorString()));
        return false;
    }
    Widget &w = fixture.widget();
    CDlgCommunicate *dlg = w.dlgCommunicate();
    dlg->findChild<QRadioButton *>(QStringLiteral("rdoCOMConnect"))->click();
    dlg->findChild<QComboBox *>(QStringLiteral("cmbCom"))->setCurrentText(pty.programSide());
    settleWindow();

    fixture.button(QStringLiteral("connectCPUButton"))->click();
    const auto dropped = [dlg] { return !dlg->serialClient->isOpen(); };
    QByteArray received;
    if (!readUntil(device, received, "/*Type;", dropped)) {
        qWarning("the model query did not reach the device (the link %s); the device received: %s",
                 dropped() ? "was dropped" : "stands", received.constData());
        return false;
    }
    device.write("<ZLK-1600>\r\n");
    // "<^MAP>" ends the follow-up queries; the program has decided on the
    // connect once no answer watch is left.
    const bool followedUp = readUntil(device, received, "<^MAP>", dropped);
    const bool decided = QTest::qWaitFor(
        [&w] { return w.findChildren<CConnectAnswerWatch *>().isEmpty(); }, kWaitBoundMs);
    if (followedUp && decided && !dropped() && g_pAppStatus->deviceAnswered)
        return true;
    qWarning("the link of a device that answered the model query as soon as it was read was %s; the "
             "device received: %s",
             dropped() ? "dropped" : "neither kept nor dropped", received.constData());
    return false;
}

DeviceLinkFixture::DeviceLinkFixture()
    : m_window(std::make_unique<MainWindowFixture>())
    , m_oldDir(QDir::currentPath())
{
    QDir::setCurrent(m_window->folder().path());   // the analysis thread logs here
    g_pAppStatus->deviceAnswered = false;
    g_nLinkCardType = 0;
    g_bConnected = false;
}

DeviceLinkFixture::~DeviceLinkFixture()
{
    m_window->widget().dlgCommunicate()->disconnectDevice();
    g_pBaseHost->setTcpClient(nullptr);
    g_pBaseHost->setSerialClient(nullptr);
    m_window.reset();
    QDir::setCurrent(m_oldDir);
}

Widget &DeviceLinkFixture::widget()
{
    return m_window->widget();
}
