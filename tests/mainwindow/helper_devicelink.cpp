#include "helper_devicelink.h"

#include "devicepeer.h"
#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"

#include <QAbstractButton>
#include <QEventLoop>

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
    fixture.widget().dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"),
                                                     QString::number(peer.port()));
    // Rarely, in a long run of tests, the first model answer is not taken up
    // (seen only after an sqlite3 run), and on a loaded machine the answer
    // can come after the program's answer time-out: the connect is made
    // again, and the last one is the one checked. The waits only bound a
    // machine that has stopped.
    constexpr int kAttempts = 3;
    constexpr int kWaitMs = 20000;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        settleWindow();
        peer.clearReceived();
        peer.addReply("/*Type;", "<ZLK-1600>\r\n");
        fixture.button(QStringLiteral("connectCPUButton"))->click();
        // "<^MAP>" ends the follow-up queries.
        if (peer.waitForText("/*Type;", kWaitMs) && peer.waitForText("<^MAP>", kWaitMs)) {
            DevicePeer::pump(300);
            peer.clearReceived();
            return g_bConnected && g_pAppStatus->deviceAnswered;
        }
        qWarning("attempt %d: the device received only: %s", attempt, peer.received().constData());
        fixture.widget().dlgCommunicate()->disconnectDevice();
    }
    return false;
}
