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
    peer.addReply("/*Type;", "<ZLK-1600>\r\n");
    fixture.widget().dlgCommunicate()->setNetAddress(QStringLiteral("127.0.0.1"),
                                                     QString::number(peer.port()));
    fixture.button(QStringLiteral("connectCPUButton"))->click();
    // "<^MAP>" ends the follow-up queries.
    if (!peer.waitForText("/*Type;") || !peer.waitForText("<^MAP>", 5000)) {
        qWarning("the device received only: %s", peer.received().constData());
        return false;
    }
    DevicePeer::pump(300);
    peer.clearReceived();
    return g_bConnected && g_pAppStatus->deviceAnswered;
}
