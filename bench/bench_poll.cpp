// A timed poll of three matrix plans of 288 outputs at a cycle time of 5 s,
// recalled into the main window's matrix scene and sent to a device on this
// machine at port count 289 (the sender waits between its commands). Each
// plan switches 18 inputs to 16 outputs each, so one recall takes about
// 1.5 s of pacing. Printed:
//   late_median_ms, late_max_ms, late_min_ms, late_sum_ms
//                 each step's lateness: its first byte at the device minus
//                 the previous recall's last byte minus the cycle time
//                 (target within +-50 ms);
//   late_first10_ms, late_last10_ms
//                 mean lateness of the first and the last ten steps (no
//                 growth along the run);
//   first_step_ms the first recall's first byte after the start (2000).
// CORVEXA_POLL_STEPS sets the number of steps (default 100, about 11 minutes).
// The device's clock is the event loop's: arrival times are noted when the
// program's own thread takes the bytes.

#include "benchmain.h"

#include "app/cappstatus.h"
#include "app/cdatamatrixoutput.h"
#include "app/cplanmatrix.h"
#include "app/cplanmgr.h"
#include "app/globals.h"
#include "app/startup.h"
#include "devicepeer.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"
#include "plans/cdlgpoll.h"
#include "plans/ctreewidgetplan.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QHostAddress>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <numeric>

static void initResources()
{
    Q_INIT_RESOURCE(corvexa);
}

namespace {

constexpr int kPorts = 288;
constexpr int kPlans = 3;
constexpr int kCycleSeconds = 5;
constexpr int kOutputsPerInput = 16;
// Chunks closer than this belong to one recall (its waits are 80 ms at most).
constexpr qint64 kRecallGapMs = 1000;

struct Recall
{
    qint64 firstMs = 0;
    qint64 lastMs = 0;
};

QList<Recall> recallsOf(const DevicePeer &peer)
{
    QList<Recall> recalls;
    for (const DevicePeer::Chunk &chunk : peer.chunks()) {
        if (recalls.isEmpty() || chunk.msecs - recalls.last().lastMs >= kRecallGapMs)
            recalls.append({chunk.msecs, chunk.msecs});
        recalls.last().lastMs = chunk.msecs;
    }
    return recalls;
}

void addPlan(Widget *widget, int number)
{
    auto *item = new QTreeWidgetItem(QStringList(QStringLiteral("Plan %1").arg(number)));
    widget->getMatrixPlanTree()->addTopLevelItem(item);
    auto *plan = new CPlanMatrix;
    for (int port = 1; port <= kPorts; ++port) {
        auto *output = new CDataMatrixOutput;
        output->outputPort = port;
        output->name = QStringLiteral("Output%1").arg(port);
        output->inputPort = ((port - 1) / kOutputsPerInput + number) % (kPorts / kOutputsPerInput) + 1;
        plan->ports.append(port);
        plan->setOutput(port, output);
    }
    plan->selected = true;
    plan->delayTime = kCycleSeconds;
    g_pPlanMgr->setPlanMatrix(item, plan);
    g_pPlanMgr->planItems.append(item);
}

void BM_TimedPoll(benchmark::State &state)
{
    const int steps = qEnvironmentVariableIsSet("CORVEXA_POLL_STEPS")
                          ? qEnvironmentVariableIntValue("CORVEXA_POLL_STEPS")
                          : 100;
    initResources();
    createGlobalManagers();
    const QString folder = QDir::currentPath() + QStringLiteral("/program/");
    QDir().mkpath(folder + QStringLiteral("Project"));
    g_strAppDir = folder;
    g_strProjectFile = folder + QStringLiteral("Project/poll.qxw");
    if (!g_pAppStatus)
        g_pAppStatus = new CAppStatus;
    g_pAppStatus->portLimit = kPorts + 1;
    auto *widget = new Widget;
    g_pWidget = widget;
    widget->getMainView()->initScene();
    for (int number = 1; number <= kPlans; ++number)
        addPlan(widget, number);

    DevicePeer peer;
    CTcpClient client;
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    if (!client.socket->waitForConnected(3000) || !peer.waitForClient()) {
        state.SkipWithError("no loopback link");
        return;
    }
    g_pBaseHost->setTcpClient(&client);
    g_bConnected = true;

    CDlgPoll *poll = widget->getPollDialog();
    poll->setPollMode(CDlgPoll::MatrixPlans);
    poll->reloadPlanTable();

    QList<double> lateness;
    qint64 firstStep = 0;
    for (auto _ : state) {
        peer.clearReceived();
        const qint64 startMs = peer.elapsed();
        poll->findChild<QAbstractButton *>(QStringLiteral("m_pBtnBeginOrStop"))->click();
        // One more recall than steps, and the cycle after it, so the last one is whole.
        while (recallsOf(peer).size() < steps + 1 || peer.elapsed() - recallsOf(peer).last().lastMs < 2000)
            DevicePeer::pump(200);
        poll->stopMatrixPlanPoll();
        const QList<Recall> recalls = recallsOf(peer);
        firstStep = recalls.first().firstMs - startMs;
        for (int i = 1; i <= steps; ++i)
            lateness.append(double(recalls.at(i).firstMs - recalls.at(i - 1).lastMs - kCycleSeconds * 1000));
    }
    QList<double> sorted = lateness;
    std::sort(sorted.begin(), sorted.end());
    const auto mean = [](const QList<double> &values) {
        return values.isEmpty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    };
    const int ten = std::min(10, int(lateness.size()));
    state.counters["steps"] = steps;
    state.counters["late_median_ms"] = sorted.at(sorted.size() / 2);
    state.counters["late_max_ms"] = sorted.last();
    state.counters["late_min_ms"] = sorted.first();
    state.counters["late_sum_ms"] = std::accumulate(sorted.begin(), sorted.end(), 0.0);
    state.counters["late_first10_ms"] = mean(lateness.mid(0, ten));
    state.counters["late_last10_ms"] = mean(lateness.mid(lateness.size() - ten));
    state.counters["first_step_ms"] = double(firstStep);
    g_pBaseHost->setTcpClient(nullptr);
    g_bConnected = false;
}

} // namespace

BENCHMARK(BM_TimedPoll)->Iterations(1)->Unit(benchmark::kMillisecond);

CORVEXA_BENCHMARK_MAIN()
