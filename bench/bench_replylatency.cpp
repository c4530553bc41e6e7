// Latency from the device writing a reply to the main window's notification,
// in milliseconds (median and 99th percentile over 1000 replies): a loopback
// device peer writes each reply; a socket read path like the TCP client's
// hands every read to sl_copyIn on this (the GUI) thread; the analysis thread
// runs its passes as in the program; the clock stops when the codec
// notifier's signal reaches a receiver on the GUI thread. The replies go out
// at random intervals, so that they fall anywhere in the pause between two
// passes, which bounds the latency.
//
// - ReplyToNotification: the replies alone (light traffic).
// - ReplyToNotificationInFlood: the same replies while this thread also
//   hands over a recorded 288x288 session at the rate of a saturated
//   100 Mbit/s link (12.5 MB/s), with every port shown.
// - GuiTimerInFlood: for 10 s this thread hands over that session as fast as
//   the analysis thread takes it (a read whenever less than a ring's worth
//   waits) and carries out the effects, while a 100 ms single-shot timer is
//   armed again and again; max_late_ms is how late it fired at worst.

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
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kReplies = 1000;

double percentile(std::vector<double> sorted, double p)
{
    std::sort(sorted.begin(), sorted.end());
    const size_t at = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[at];
}

// Hands the session over at the rate of a saturated 100 Mbit/s link while it
// runs, on this thread (from its event loop).
class LinkFlood : public QObject
{
public:
    explicit LinkFlood(CThreadAnalysisData &thread)
        : m_thread(thread)
        , m_stream(ReplyStreams::realisticSession(8 << 20))
    {
        ReplyStreams::showAllPorts();
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { handOver(); });
        m_timer.start(1);
    }

private:
    static constexpr double kBytesPerMs = 12500.0;

    // Whole replies only (each read ends behind a line break), so that the
    // probes, handed over between two reads, never land inside a reply.
    void handOver()
    {
        const qint64 due = qint64(double(m_clock.nsecsElapsed()) / 1e6 * kBytesPerMs);
        while (m_sent < due) {
            int end = std::min(m_at + kRead, m_stream.size());
            const int lineEnd = m_stream.indexOf('\n', end - 1);
            end = lineEnd < 0 ? m_stream.size() : lineEnd + 1;
            const int n = end - m_at;
            m_thread.sl_copyIn(reinterpret_cast<unsigned char *>(m_stream.data() + m_at), uint(n));
            m_sent += n;
            m_at = end == m_stream.size() ? 0 : end;
        }
    }

    // What a busy socket has gathered between two turns of the event loop.
    static constexpr int kRead = 8192;
    CThreadAnalysisData &m_thread;
    QByteArray m_stream;
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_sent = 0;
    int m_at = 0;
};

void measureReplies(benchmark::State &state, bool flood)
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
    // The probes' ports lie above the session's (1 to 288).
    constexpr int kFirstProbe = 1000;
    QObject::connect(CCodecNotifier::instance(), &CCodecNotifier::si_updateAudioStatus, &receiver,
                     [&](int port, int) {
                         const int reply = port - kFirstProbe;
                         if (reply >= 1 && reply <= kReplies && arrivedAt[size_t(reply)] < 0)
                             arrivedAt[size_t(reply)] = clock.nsecsElapsed();
                     });

    thread.start(QThread::InheritPriority);
    std::unique_ptr<LinkFlood> linkFlood;
    if (flood)
        linkFlood = std::make_unique<LinkFlood>(thread);
    QRandomGenerator random(6666);
    std::vector<double> latencies;
    for (auto _ : state) {
        for (int reply = 1; reply <= kReplies; ++reply) {
            sentAt[size_t(reply)] = clock.nsecsElapsed();
            peer.send("<Audio/" + QByteArray::number(kFirstProbe + reply) + "/1>\r\n");
            waitKeepingEvents(random.bounded(1, 20));
        }
        QDeadlineTimer deadline(5000);
        while (std::count(arrivedAt.begin() + 1, arrivedAt.end(), -1) > 0 && !deadline.hasExpired())
            waitKeepingEvents(5);
    }
    linkFlood.reset();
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
    state.SetLabel(flood ? "as below, behind a 12.5 MB/s session"
                         : "loopback peer -> socket read -> sl_copyIn -> pass -> notification");
}

void ReplyToNotification(benchmark::State &state)
{
    measureReplies(state, false);
}

void ReplyToNotificationInFlood(benchmark::State &state)
{
    measureReplies(state, true);
}

void GuiTimerInFlood(benchmark::State &state)
{
    ReplyStreams::showAllPorts();
    QByteArray stream = ReplyStreams::realisticSession(8 << 20);
    constexpr int kChunk = int(CThreadAnalysisData::kRingSize);
    constexpr int kTimerMs = 100;
    CThreadAnalysisData thread;
    thread.start(QThread::InheritPriority);

    double worstLateMs = 0;
    qint64 handedOver = 0;
    int fired = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 armedAt = clock.nsecsElapsed();
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            worstLateMs = std::max(worstLateMs, double(now - armedAt) / 1e6 - kTimerMs);
            ++fired;
            armedAt = now;
            timer.start(kTimerMs);
        });
        timer.start(kTimerMs);
        int at = 0;
        while (clock.elapsed() < 10000) {
            if (thread.unreadCount() + uint(thread.pendingCount()) < uint(kChunk)) {
                const int n = std::min(kChunk, stream.size() - at);
                thread.sl_copyIn(reinterpret_cast<unsigned char *>(stream.data() + at), uint(n));
                handedOver += n;
                at = (at + n) % (stream.size() - kChunk);
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    thread.requestInterruption();
    thread.wait();
    QCoreApplication::processEvents();
    state.counters["max_late_ms"] = worstLateMs;
    state.counters["timeouts"] = fired;
    state.counters["flood_MB/s"] = double(handedOver) / 1e6 / 10.0;
    state.SetLabel("10 s flood of a 288x288 session; 100 ms single-shot timer");
}

} // namespace

BENCHMARK(ReplyToNotification)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReplyToNotificationInFlood)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GuiTimerInFlood)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

CORVEXA_BENCHMARK_MAIN()
