// Latency from the device writing a reply to the main window's notification,
// in milliseconds (median and 99th percentile over 1000 replies): a loopback
// device peer writes each reply; a socket read path like the TCP client's
// hands every read to sl_copyIn on this (the GUI) thread; the analysis thread
// runs its passes as in the program; the clock stops when the codec
// notifier's signal reaches a receiver on the GUI thread. The replies go out
// at random intervals, so that they fall anywhere in the pause between two
// passes, which bounds the latency.

#include "benchmain.h"
#include "replystreams.h"

#include "app/eventwait.h"
#include "devicepeer.h"
#include "link/cthreadanalysisdata.h"
#include "protocol/ccodecnotifier.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <algorithm>
#include <vector>

namespace {

constexpr int kReplies = 1000;

double percentile(std::vector<double> sorted, double p)
{
    std::sort(sorted.begin(), sorted.end());
    const size_t at = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[at];
}

void ReplyToNotification(benchmark::State &state)
{
    ReplyStreams::createProgramRegistries();
    DevicePeer peer;
    QTcpSocket socket;
    CThreadAnalysisData thread;

    // Each read copied into a zeroed hand-over buffer of one ring's size and
    // handed over at once, as the TCP client does.
    QByteArray handOver(int(CThreadAnalysisData::kRingSize), '\0');
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] {
        while (socket.bytesAvailable() > 0) {
            handOver.fill('\0');
            const qint64 n = socket.read(handOver.data(), handOver.size());
            if (n <= 0)
                break;
            thread.sl_copyIn(reinterpret_cast<unsigned char *>(handOver.data()), uint(n));
        }
    });
    socket.connectToHost(QHostAddress::LocalHost, peer.port());
    if (!socket.waitForConnected(5000) || !peer.waitForClient()) {
        state.SkipWithError("the loopback device peer did not connect");
        return;
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> sentAt(kReplies + 1, -1);
    std::vector<qint64> arrivedAt(kReplies + 1, -1);
    QObject receiver;   // lives in the GUI thread: the signal is queued to it
    QObject::connect(CCodecNotifier::instance(), &CCodecNotifier::si_updateAudioStatus, &receiver,
                     [&](int port, int) {
                         if (port >= 1 && port <= kReplies && arrivedAt[size_t(port)] < 0)
                             arrivedAt[size_t(port)] = clock.nsecsElapsed();
                     });

    thread.start(QThread::InheritPriority);
    QRandomGenerator random(6666);
    std::vector<double> latencies;
    for (auto _ : state) {
        for (int reply = 1; reply <= kReplies; ++reply) {
            sentAt[size_t(reply)] = clock.nsecsElapsed();
            peer.send("<Audio/" + QByteArray::number(reply) + "/1>\r\n");
            waitKeepingEvents(random.bounded(1, 20));
        }
        QDeadlineTimer deadline(5000);
        while (std::count(arrivedAt.begin() + 1, arrivedAt.end(), -1) > 0 && !deadline.hasExpired())
            waitKeepingEvents(5);
    }
    thread.requestInterruption();
    thread.wait();

    for (int reply = 1; reply <= kReplies; ++reply) {
        if (arrivedAt[size_t(reply)] >= 0)
            latencies.push_back(double(arrivedAt[size_t(reply)] - sentAt[size_t(reply)]) / 1e6);
    }
    if (latencies.size() != size_t(kReplies)) {
        state.SkipWithError("not every reply reached the main window's notification");
        return;
    }
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
    state.counters["replies"] = double(latencies.size());
    state.SetLabel("loopback peer -> socket read -> sl_copyIn -> pass -> queued signal");
}

} // namespace

BENCHMARK(ReplyToNotification)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

CORVEXA_BENCHMARK_MAIN()
