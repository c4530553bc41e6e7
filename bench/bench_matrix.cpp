// The matrix view with 288 inputs and 288 outputs, on the main window's
// matrix scene shown in a 1600 × 900 view, a device on this machine taking
// the commands. Printed, each in its own column:
//   rebuild_ms    a rebuild after a port scan: cells removed, made and painted
//                 once (target 50 or less);
//   repaint_ms    one repaint of the 1600 × 900 view at zoom 150 and at zoom
//                 10, where every cell is visible (target 16 or less);
//   settled_ms    288 switch echoes arriving back to back from the reply
//                 thread: from the last one until the view has painted it
//                 (target 50 or less); paints_per_round shows the coalescing;
//   overhead_pct  a drop on all 288 selected cells at port count 289: time
//                 spent beyond the sender's pacing waits, in percent of them
//                 (target 5 or less); max_block_ms the longest time the event
//                 loop went without running a timer meanwhile (target 16 or
//                 less). longest_paint_ms is the longest view paint meanwhile,
//                 and longest_paint_cpu_ms the processor time that paint took
//                 on the GUI thread: on a busy machine the wall-clock figures
//                 also hold the time other processes had the processor.

#include "benchmain.h"

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdatamatrixoutputmgr.h"
#include "app/ctreewidgetsignalmgr.h"
#include "app/cusableportmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "devicepeer.h"
#include "inputs/ctreewidgetsignal.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "matrix/citemmatrix.h"
#include "matrix/cmainview.h"
#include "matrix/cscenematrix.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsSceneDragDropEvent>
#include <QHostAddress>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <ctime>

// Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void initResources()
{
    Q_INIT_RESOURCE(corvexa);
    Q_INIT_RESOURCE(fontawesome);
}

namespace {

constexpr int kPorts = 288;
constexpr int kPortsPerCommand = 15;
constexpr double kFirstWaitMs = 50.0;   // before each switch command at port count 289

QList<int> allPorts()
{
    QList<int> ports;
    for (int port = 1; port <= kPorts; ++port)
        ports << port;
    return ports;
}

double msSince(const QElapsedTimer &clock, qint64 startNs)
{
    return double(clock.nsecsElapsed() - startNs) / 1e6;
}

// A 1600 × 900 view of the matrix scene that notes when each paint ends.
class TimedView : public CMainView
{
public:
    TimedView()
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        resize(1600, 900);
        clock.start();
    }
    QElapsedTimer clock;
    std::atomic<int> paints{0};
    qint64 lastPaintEndNs = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const qint64 startNs = clock.nsecsElapsed();
        const qint64 startCpuNs = threadCpuNs();
        CMainView::paintEvent(event);
        lastPaintEndNs = clock.nsecsElapsed();
        if (lastPaintEndNs - startNs > longestPaintNs) {
            longestPaintNs = lastPaintEndNs - startNs;
            longestPaintCpuNs = threadCpuNs() - startCpuNs;
        }
        ++paints;
    }

    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

public:
    // The longest paint since the last reset, and its processor time.
    qint64 longestPaintNs = 0;
    qint64 longestPaintCpuNs = 0;
};

// The main window after a scan of 288 inputs and 288 outputs, logged in as
// an administrator, linked to a device on this machine. Kept until the
// process ends.
struct Desk
{
    Widget *widget = nullptr;
    CSceneMatrix *scene = nullptr;
    TimedView *view = nullptr;
    DevicePeer *peer = nullptr;
    CTcpClient *client = nullptr;
    bool ok = false;

    Desk()
    {
        initResources();
        createGlobalManagers();
        const QString folder = QDir::currentPath() + QStringLiteral("/program/");
        if (!QDir().mkpath(folder + QStringLiteral("Project")))
            return;
        g_strAppDir = folder;
        if (!g_pAppStatus)
            g_pAppStatus = new CAppStatus;
        widget = new Widget;
        g_pWidget = widget;
        widget->getMainView()->initScene();
        widget->setCurrentUser(1, QStringLiteral("admin"), QStringLiteral("Administrators"), {}, {}, {});
        scene = widget->getMainView()->getScene();

        g_pUsablePortMgr->clear();
        for (int port = 1; port <= kPorts; ++port) {
            auto *input = new CDataInput;
            input->cardType = 5;
            input->name = QStringLiteral("Camera %1").arg(port);
            g_pUsablePortMgr->inputPorts.append(port);
            g_pUsablePortMgr->setInputPort(port, input);
            auto *output = new CDataMatrixOutput;
            output->cardType = 18;
            output->inputPort = (port * 7) % kPorts + 1;
            g_pUsablePortMgr->outputPorts.append(port);
            g_pUsablePortMgr->setOutputPort(port, output);
        }
        widget->getSignalTree()->removeAllInputItems();
        widget->getSignalTree()->createInputItems(allPorts());
        scene->removeAllOutputItems();
        scene->createOutputItems(allPorts());

        view = new TimedView;
        view->setScene(scene);
        view->setZoomValue(150);
        view->show();
        QCoreApplication::processEvents();

        peer = new DevicePeer;
        client = new CTcpClient;
        client->socket->connectToHost(QHostAddress::LocalHost, peer->port());
        if (!client->socket->waitForConnected(3000) || !peer->waitForClient())
            return;
        g_pBaseHost->setTcpClient(client);
        ok = g_pDataMatrixOutputMgr->items.size() == kPorts;
    }

    void renderOnce(QImage &frame) const
    {
        QPainter painter(&frame);
        view->render(&painter);
    }

    // Lets queued paints and bytes settle, then forgets what the device got.
    void settle() const
    {
        DevicePeer::pump(20);
        peer->clearReceived();
    }
};

Desk &desk()
{
    static Desk *instance = new Desk;
    return *instance;
}

void MatrixRebuildAfterScan(benchmark::State &state)
{
    Desk &d = desk();
    if (!d.ok) {
        state.SkipWithError("the matrix desk could not be set up");
        return;
    }
    d.view->setZoomValue(150);
    QImage frame(d.view->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    double totalMs = 0;
    for (auto _ : state) {
        const qint64 start = clock.nsecsElapsed();
        d.scene->removeAllOutputItems();
        d.scene->createOutputItems(allPorts());
        d.renderOnce(frame);
        totalMs += msSince(clock, start);
        benchmark::DoNotOptimize(frame.bits());
    }
    if (g_pDataMatrixOutputMgr->items.size() != kPorts)
        state.SkipWithError("the rebuild lost cells");
    state.counters["rebuild_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

void MatrixRepaint(benchmark::State &state)
{
    Desk &d = desk();
    if (!d.ok) {
        state.SkipWithError("the matrix desk could not be set up");
        return;
    }
    d.view->setZoomValue(int(state.range(0)));
    d.view->centerOn(0, 0);
    QImage frame(d.view->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    double totalMs = 0;
    for (auto _ : state) {
        const qint64 start = clock.nsecsElapsed();
        d.renderOnce(frame);
        totalMs += msSince(clock, start);
        benchmark::DoNotOptimize(frame.bits());
    }
    const QRectF shown = d.view->mapToScene(d.view->viewport()->rect()).boundingRect();
    int visible = 0;
    for (CItemMatrix *cell : g_pDataMatrixOutputMgr->items)
        visible += shown.intersects(cell->sceneBoundingRect()) ? 1 : 0;
    state.counters["repaint_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["cells_shown"] = visible;
    d.view->setZoomValue(150);
}

void MatrixEchoes(benchmark::State &state)
{
    Desk &d = desk();
    if (!d.ok) {
        state.SkipWithError("the matrix desk could not be set up");
        return;
    }
    d.view->setZoomValue(150);
    d.settle();
    std::atomic<int> delivered{0};
    int paintsAtLastEcho = -1;
    QObject probe;
    // Queued after the main window's own slot for each echo.
    QObject::connect(d.widget, &Widget::si_updateOutInterface, &probe, [&](int, int) {
        if (++delivered == kPorts)
            paintsAtLastEcho = d.view->paints;
    });
    double settledMs = 0;
    double paints = 0;
    int round = 0;
    bool allShown = true;
    for (auto _ : state) {
        ++round;
        delivered = 0;
        paintsAtLastEcho = -1;
        const int paintsBefore = d.view->paints;
        std::atomic<qint64> lastEmitNs{0};
        // The reply thread parses the echoes and emits them back to back.
        QThread *replies = QThread::create([&] {
            for (int output = 1; output <= kPorts; ++output)
                emit d.widget->si_updateOutInterface((output + round) % kPorts + 1, output);
            lastEmitNs = d.view->clock.nsecsElapsed();
        });
        replies->start();
        QElapsedTimer guard;
        guard.start();
        while ((delivered < kPorts || d.view->paints == paintsAtLastEcho) && guard.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        replies->wait();
        delete replies;
        settledMs += double(d.view->lastPaintEndNs - lastEmitNs) / 1e6;
        paints += d.view->paints - paintsBefore;
        allShown = allShown && delivered == kPorts
                   && g_pDataMatrixOutputMgr->getOutputByPort(kPorts)->inputPort == (kPorts + round) % kPorts + 1;
    }
    if (!allShown)
        state.SkipWithError("an echo did not reach its cell");
    state.counters["settled_ms"] = benchmark::Counter(settledMs, benchmark::Counter::kAvgIterations);
    state.counters["paints_per_round"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

void MatrixDropOnAll(benchmark::State &state)
{
    Desk &d = desk();
    if (!d.ok) {
        state.SkipWithError("the matrix desk could not be set up");
        return;
    }
    g_pAppStatus->portLimit = 289;
    d.view->setZoomValue(10);
    d.settle();
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << qint32(9) << QStringLiteral("Camera 9");
    }
    QMimeData data;
    data.setData(QLatin1String(CItemMatrix::kMimeTreeInput), bytes);
    CTreeWidgetSignal *tree = d.widget->getSignalTree();
    tree->setCurrentItem(g_pTreeWidgetSignalMgr->getItemByPort(9));

    QElapsedTimer clock;
    clock.start();
    // A timer that wants to run every millisecond: the largest gap between
    // two of its runs is the longest the event loop was held up.
    qint64 lastTickNs = 0;
    qint64 maxGapNs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        maxGapNs = qMax(maxGapNs, now - lastTickNs);
        lastTickNs = now;
    });
    const int commands = (kPorts + kPortsPerCommand - 1) / kPortsPerCommand;
    const double waitsMs = commands * kFirstWaitMs;
    double overheadPct = 0;
    double dropMs = 0;
    bool allSent = true;
    for (auto _ : state) {
        for (CItemMatrix *cell : g_pDataMatrixOutputMgr->items)
            cell->setSelected(true);
        const QPointF at = g_pDataMatrixOutputMgr->getItemByPort(1)->mapToScene(QPointF(100, 60));
        QGraphicsSceneDragDropEvent move(QEvent::GraphicsSceneDragMove);
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        for (QGraphicsSceneDragDropEvent *event : {&move, &drop}) {
            event->setScenePos(at);
            event->setMimeData(&data);
            event->setPossibleActions(Qt::CopyAction);
            event->setProposedAction(Qt::CopyAction);
            event->setButtons(Qt::LeftButton);
        }
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        enter.setScenePos(at);
        enter.setMimeData(&data);
        QCoreApplication::sendEvent(d.scene, &enter);
        QCoreApplication::sendEvent(d.scene, &move);

        ticker.start();
        d.view->longestPaintNs = 0;
        d.view->longestPaintCpuNs = 0;
        const qint64 start = clock.nsecsElapsed();
        lastTickNs = start;
        maxGapNs = 0;
        QCoreApplication::sendEvent(d.scene, &drop);
        const double ms = msSince(clock, start);
        ticker.stop();
        maxGapNs = qMax(maxGapNs, clock.nsecsElapsed() - lastTickNs);
        dropMs += ms;
        overheadPct += (ms - waitsMs) / waitsMs * 100.0;
        state.counters["max_block_ms"] = qMax(double(state.counters["max_block_ms"]), double(maxGapNs) / 1e6);
        if (double(d.view->longestPaintNs) / 1e6 > double(state.counters["longest_paint_ms"])) {
            state.counters["longest_paint_ms"] = double(d.view->longestPaintNs) / 1e6;
            state.counters["longest_paint_cpu_ms"] = double(d.view->longestPaintCpuNs) / 1e6;
        }

        state.PauseTiming();
        allSent = allSent && d.peer->waitForBytes(1, 1000);
        DevicePeer::pump(20);
        allSent = allSent && d.peer->received().count('V') == commands;
        d.peer->clearReceived();
        state.ResumeTiming();
    }
    if (!allSent)
        state.SkipWithError("the device did not get every switch command");
    state.counters["drop_ms"] = benchmark::Counter(dropMs, benchmark::Counter::kAvgIterations);
    state.counters["overhead_pct"] = benchmark::Counter(overheadPct, benchmark::Counter::kAvgIterations);
    d.view->setZoomValue(150);
    g_pAppStatus->portLimit = 289;
}

} // namespace

BENCHMARK(MatrixRebuildAfterScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(MatrixRepaint)->Arg(150)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);
BENCHMARK(MatrixEchoes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(MatrixDropOnAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

CORVEXA_BENCHMARK_MAIN()
