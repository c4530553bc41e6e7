#include "helper_wall.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpSocket>

SpliceDevice::SpliceDevice()
{
    setUpWallGlobals();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());   // the splice log is written here
    g_pAppStatus->spliceCardPresent = true;
}

SpliceDevice::~SpliceDevice()
{
    g_pBaseHost->setTcpClient(nullptr);
    g_pAppStatus->spliceCardPresent = false;
    QDir::setCurrent(m_previousDir);
}

bool SpliceDevice::connect()
{
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    if (!client.socket->waitForConnected(3000) || !peer.waitForClient())
        return false;
    g_pBaseHost->setTcpClient(&client);
    return true;
}

QByteArray SpliceDevice::receivedAfter(int ms)
{
    DevicePeer::pump(ms);
    return peer.received();
}

void setUpWallGlobals()
{
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    if (!g_pItemOpenWindowTotalMgr)
        g_pItemOpenWindowTotalMgr = new CItemOpenWindowTotalMgr;
}

CItemOpenWindowMgr *setUpWall(CSceneOpenWindow *scene, int wall, int rows, int columns)
{
    setUpWallGlobals();
    scene->m_nSceneNum = wall;
    scene->m_nRow = rows;
    scene->m_nColumn = columns;
    scene->setScreenResolution(1280, 720);
    COpenWindowChildMgr::getInstance()->removeWall(wall);
    scene->createScreenCells();
    auto *mgr = new CItemOpenWindowMgr;
    delete g_pItemOpenWindowTotalMgr->setMgr(wall, mgr);
    return mgr;
}

void tearDownWall(int wall)
{
    if (CItemOpenWindowMgr *mgr = g_pItemOpenWindowTotalMgr->getMgr(wall)) {
        mgr->removeAllWindows(wall);
        g_pItemOpenWindowTotalMgr->setMgr(wall, nullptr);
        delete mgr;
    }
    COpenWindowChildMgr::getInstance()->removeWall(wall);
}

CItemOpenWindow *openWindow(CItemOpenWindowMgr *mgr, CSceneOpenWindow *scene, int wall,
                            const QRectF &rect)
{
    if (COpenWindowChildMgr::getInstance()->addWindow(wall, rect) != 0)
        return nullptr;
    auto *window = new CItemOpenWindow;
    window->setWindowRect(rect);
    window->m_rectPreZoom = rect;
    scene->addItem(window);
    mgr->m_listWindow.append(window);
    mgr->m_pTopWindow = window;
    window->m_nWindowId = mgr->takeWindowId();
    window->setLayer(mgr->takeLayer());
    return window;
}
