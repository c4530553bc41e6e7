// Dragging a window by its title strip on a full wall: 288 windows, one on
// each screen of a wall of 16 columns × 18 rows of 1920 × 1080 screens, shown
// in a 1920 × 1080 view. Each step sends one pointer move to the view and
// renders the view offscreen, as a frame on screen would. Printed: frames per
// second (the target is 60 or more).

#include "benchmain.h"

#include "app/cappstatus.h"
#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "wall/citemopenwindow.h"
#include "wall/citemopenwindowmgr.h"
#include "wall/citemopenwindowtotalmgr.h"
#include "wall/copenwindowchildmgr.h"
#include "wall/csceneopenwindow.h"
#include "wall/wallneighbours.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kWall = 1;
constexpr int kRows = 18;
constexpr int kColumns = 16;

void sendMouse(QWidget *port, QEvent::Type type, const QPoint &p, Qt::MouseButtons held)
{
    QMouseEvent event(type, p, port->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton
                                                                               : Qt::LeftButton,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &event);
}

void DragWindowByTitle(benchmark::State &state)
{
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    if (!g_pProjectModified)
        g_pProjectModified = new CProjectModified;
    if (!g_pItemOpenWindowTotalMgr)
        g_pItemOpenWindowTotalMgr = new CItemOpenWindowTotalMgr;
    g_pAppStatus->currentWall = kWall;
    WallNeighbours::setUserLevelSource([] { return 2; });

    CSceneOpenWindow scene;
    scene.m_nSceneNum = kWall;
    scene.m_nRow = kRows;
    scene.m_nColumn = kColumns;
    scene.setScreenResolution(1920, 1080);
    COpenWindowChildMgr::getInstance()->removeWall(kWall);
    scene.createScreenCells();
    CItemOpenWindowMgr mgr;
    g_pItemOpenWindowTotalMgr->setMgr(kWall, &mgr);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QRectF rect(column * 480 + 20, row * 270 + 20, 400, 220);
            COpenWindowChildMgr::getInstance()->addWindow(kWall, rect);
            auto *window = new CItemOpenWindow;
            window->setWindowRect(rect);
            scene.addItem(window);
            mgr.m_listWindow.append(window);
            mgr.m_pTopWindow = window;
            window->m_nWindowId = mgr.takeWindowId();
            window->setLayer(mgr.takeLayer());
        }
    }

    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(1920, 1080);
    view.scale(0.22, 0.22);   // the whole wall in the view
    view.show();
    QCoreApplication::processEvents();
    QWidget *port = view.viewport();
    QImage frame(port->size(), QImage::Format_ARGB32_Premultiplied);

    // Grip the title strip of the window on screen 1, past the quick-flick time.
    CItemOpenWindow *window = mgr.m_listWindow.first();
    const QPoint grip = view.mapFromScene(window->mapToScene(QPointF(40, 10)));
    sendMouse(port, QEvent::MouseMove, grip, Qt::NoButton);
    sendMouse(port, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    QElapsedTimer wait;
    wait.start();
    while (window->m_bJustPressed && wait.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    int step = 0;
    for (auto _ : state) {
        // Back and forth over the first screens of the wall.
        const int dx = (step % 40) < 20 ? step % 20 : 20 - step % 20;
        ++step;
        sendMouse(port, QEvent::MouseMove, grip + QPoint(4 * dx, 2 * dx), Qt::LeftButton);
        QPainter painter(&frame);
        view.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.bits());
    }
    sendMouse(port, QEvent::MouseButtonRelease, grip, Qt::NoButton);
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);

    mgr.removeAllWindows(kWall);
    g_pItemOpenWindowTotalMgr->setMgr(kWall, nullptr);
    COpenWindowChildMgr::getInstance()->removeWall(kWall);
    WallNeighbours::setUserLevelSource(nullptr);
}

} // namespace

BENCHMARK(DragWindowByTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

CORVEXA_BENCHMARK_MAIN()
