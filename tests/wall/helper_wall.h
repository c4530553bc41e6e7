#pragma once
// Fixtures for the wall tests: a device on this machine that receives the
// window commands (splice card present, splice log in a temporary folder),
// and a wall of 4 × 4 screens of 1280 × 720 pixels (320 × 180 scene units)
// with its screen cells and window manager.

#include "devicepeer.h"

#include "link/ctcpclient.h"

#include <QByteArray>
#include <QRectF>
#include <QTemporaryDir>

#include <memory>

class CItemOpenWindow;
class CItemOpenWindowMgr;
class CSceneOpenWindow;

// A TCP client of the send facade connected to a DevicePeer, with the
// splice-card flag set. Restores the facade, the flag and the working
// folder when it goes.
class SpliceDevice
{
public:
    SpliceDevice();
    ~SpliceDevice();
    bool connect();
    // Every byte received within ms milliseconds (after the call).
    QByteArray receivedAfter(int ms = 100);

    DevicePeer peer;
    CTcpClient client;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};

// The program-wide state record and window registry, made when missing.
void setUpWallGlobals();

// Sets up wall on scene: rows × columns screens of 1280 × 720 pixels, its
// cells built afresh, and a new window manager registered for it.
CItemOpenWindowMgr *setUpWall(CSceneOpenWindow *scene, int wall, int rows = 4, int columns = 4);
// Empties the wall's manager, drops its cells and unregisters the manager.
void tearDownWall(int wall);

// Opens a window as the scene does: counted on its screens, added to the
// scene, appended to the manager as its top window, given the next ID and
// layer. Null when the screens refuse it.
CItemOpenWindow *openWindow(CItemOpenWindowMgr *mgr, CSceneOpenWindow *scene, int wall,
                            const QRectF &rect);
