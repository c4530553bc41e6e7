// Opening windows by dropping an input of the input tree: 288 windows, one on
// each screen of a wall of 16 columns × 18 rows (1280 × 720 pixels each), the
// splice card present and a device on this machine receiving every
// "<#OPEN...>". Printed: microseconds of program time per opened window
// (drop event in, window registered and command written).

#include "benchmain.h"

#include "app/cappstatus.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "devicepeer.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QGraphicsSceneDragDropEvent>
#include <QHostAddress>
#include <QMimeData>
#include <QTcpSocket>

namespace {

constexpr int kWall = 1;
constexpr int kRows = 18;
constexpr int kColumns = 16;

QMimeData *inputDrag(int port)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(port) << QStringLiteral("Input");
    auto *data = new QMimeData;
    data->setData(QLatin1String(CSceneOpenWindow::kInputFormat), bytes);
    return data;
}

void OpenWindowsByDrop(benchmark::State &state)
{
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    if (!g_pProjectModified)
        g_pProjectModified = new CProjectModified;
    if (!g_pItemOpenWindowTotalMgr)
        g_pItemOpenWindowTotalMgr = new CItemOpenWindowTotalMgr;
    g_pAppStatus->spliceCardPresent = true;

    DevicePeer peer;
    CTcpClient client;
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    if (!client.socket->waitForConnected(3000) || !peer.waitForClient()) {
        state.SkipWithError("the device on this machine did not answer");
        return;
    }
    g_pBaseHost->setTcpClient(&client);

    CSceneOpenWindow scene;
    scene.m_nSceneNum = kWall;
    scene.m_nRow = kRows;
    scene.m_nColumn = kColumns;
    scene.setScreenResolution(1280, 720);
    COpenWindowChildMgr::getInstance()->removeWall(kWall);
    scene.createScreenCells();
    CItemOpenWindowMgr mgr;
    g_pItemOpenWindowTotalMgr->setMgr(kWall, &mgr);

    // The drags, one per screen centre, made before the clock runs.
    QList<QMimeData *> drags;
    QList<QPointF> points;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            drags << inputDrag(row * kColumns + column + 1);
            points << QPointF(column * 320 + 160, row * 180 + 90);
        }
    }
    bool allOpened = true;

    qint64 nanoseconds = 0;
    qint64 opened = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        for (int i = 0; i < drags.size(); ++i) {
            scene.m_bDropEnabled = true;   // the operator's one-second pause
            // The drop as the view hands it to the scene.
            QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
            drop.setScenePos(points.at(i));
            drop.setMimeData(drags.at(i));
            drop.setPossibleActions(Qt::CopyAction);
            drop.setProposedAction(Qt::CopyAction);
            drop.setButtons(Qt::LeftButton);
            clock.start();
            QCoreApplication::sendEvent(&scene, &drop);
            nanoseconds += clock.nsecsElapsed();
        }
        opened += mgr.m_listWindow.size();
        state.PauseTiming();
        allOpened = allOpened && mgr.m_listWindow.size() == drags.size();
        mgr.removeAllWindows(kWall);
        DevicePeer::pump(1);
        peer.clearReceived();
        state.ResumeTiming();
    }
    if (!allOpened)
        state.SkipWithError("not every drop opened a window");
    state.counters["us_per_open"] = opened ? double(nanoseconds) / 1000.0 / double(opened) : 0;
    state.counters["windows"] = double(drags.size());

    g_pItemOpenWindowTotalMgr->setMgr(kWall, nullptr);
    COpenWindowChildMgr::getInstance()->removeWall(kWall);
    g_pBaseHost->setTcpClient(nullptr);
    qDeleteAll(drags);
}

} // namespace

BENCHMARK(OpenWindowsByDrop)->Unit(benchmark::kMillisecond)->Iterations(20);

CORVEXA_BENCHMARK_MAIN()
