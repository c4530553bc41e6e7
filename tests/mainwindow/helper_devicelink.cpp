#include "helper_devicelink.h"

#include "devicepeer.h"
#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/cdlgcommunicate.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QtTest>

namespace {

constexpr int kAttempts = 3;
// Each wait of a connect is over within the answer time-out (1.2 s) or the
// follow-up queries' 900 ms of waits, a few seconds on a loaded machine.
constexpr int kWaitBoundMs = 10000;
// How long past the answer time-out (on a clock started before the click)
// the helper waits before it takes the link as kept.
constexpr int kPastTimeOutMs = 300;

// When the model query reached the device, in milliseconds after clickAt
// (on the peer's clock); -1 when it did not.
qint64 queryArrival(const DevicePeer &peer, qint64 clickAt)
{
    QByteArray bytes;
    for (const DevicePeer::Chunk &chunk : peer.chunks()) {
        bytes += chunk.bytes;
        if (bytes.contains("/*Type;"))
            return chunk.msecs - clickAt;
    }
    return -1;
}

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
    // The device answers the model query of each connect once.
    bool answered = false;
    const QMetaObject::Connection answering = QObject::connect(&peer, &DevicePeer::bytesArrived, [&] {
        if (!answered && peer.received().contains("/*Type;")) {
            answered = true;
            peer.send("<ZLK-1600>\r\n");
        }
    });
    const auto stopAnswering = qScopeGuard([&] { QObject::disconnect(answering); });

    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        settleWindow();
        peer.clearReceived();
        answered = false;
        QElapsedTimer sinceClick;
        sinceClick.start();
        const qint64 clickAt = peer.elapsed();
        connectButton->click();

        // Once the device's answer has been taken up, the answer time-out
        // leaves the link; without it the time-out drops the link, and
        // Connect comes back.
        const auto decided = [&] {
            return connectButton->isEnabled()
                   || (g_pAppStatus->deviceAnswered
                       && sinceClick.elapsed() >= Widget::kConnectAnswerTimeoutMs + kPastTimeOutMs);
        };
        if (!QTest::qWaitFor(decided, kWaitBoundMs)) {
            qWarning("the link was neither kept nor dropped within %d ms of the click; the device "
                     "received: %s", kWaitBoundMs, peer.received().constData());
            return false;
        }
        if (!connectButton->isEnabled()) {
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
        // Dropped: only the answer time-out may have done it.
        if (sinceClick.elapsed() < Widget::kConnectAnswerTimeoutMs) {
            qWarning("the program dropped the link within %lld ms of the click, before its answer "
                     "time-out; the device received: %s",
                     sinceClick.elapsed(), peer.received().constData());
            return false;
        }
        qWarning("connect %d was dropped by the program's answer time-out; the model query reached "
                 "the device %lld ms after the click (-1: not at all)",
                 attempt, queryArrival(peer, clickAt));
    }
    qWarning("%d connects were dropped by the answer time-out", kAttempts);
    return false;
}
