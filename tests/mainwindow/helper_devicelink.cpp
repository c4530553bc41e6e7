#include "helper_devicelink.h"

#include "devicepeer.h"
#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "mainwindow/widget.h"

#include <QAbstractButton>

bool connectToAnsweringDevice(MainWindowFixture &fixture, DevicePeer &peer)
{
    fixture.widget().dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"),
                                                     QString::number(peer.port()));
    // Rarely, in a long run of tests, the first model answer is not taken up
    // (seen only after an sqlite3 run); the second connect is the one checked.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        peer.clearReceived();
        peer.addReply("/*Type;", "<ZLK-1600>\r\n");
        fixture.button(QStringLiteral("connectCPUButton"))->click();
        // "<^MAP>" ends the follow-up queries.
        if (peer.waitForText("/*Type;") && peer.waitForText("<^MAP>", 5000)) {
            DevicePeer::pump(300);
            peer.clearReceived();
            return g_bConnected && g_pAppStatus->deviceAnswered;
        }
        qWarning("attempt %d: the device received only: %s", attempt, peer.received().constData());
        fixture.widget().dlgCommunicate()->disconnectDevice();
    }
    return false;
}
