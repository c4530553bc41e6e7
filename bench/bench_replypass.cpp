// Throughput of the reply path on the analysis side, in MB/s (the "MB/s"
// column), on a recorded session of a 288-input, 288-output device (port
// scan, switch echoes, heartbeats, temperature reports) and on random bytes.
//
// - PassDirect: the passes over the receive ring, called one after another
//   on this thread; the chunks are appended (sl_copyIn, with the program log)
//   outside the timing. The effects of the matches run here at once, as they
//   do when the pass runs on the GUI thread.
// - PassQueued: the same appends and passes on a worker thread, as the
//   analysis thread makes them: every effect on a GUI object is posted to
//   the GUI thread, which carries them out between the timed rounds.
// - SustainedFlood: the analysis thread running as in the program, with its
//   pause between passes, while this thread hands over a flood as fast as the
//   thread takes it and carries out the queued effects; the figure is the
//   rate at which the flood is drained.
//
// A saturated 100 Mbit/s link delivers 12.5 MB/s.

#include "benchmain.h"
#include "replystreams.h"

#include "link/cthreadanalysisdata.h"
#include "protocol/ccodecnotifier.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QThread>

#include <algorithm>
#include <memory>
#include <thread>

// Stands in for the main window and the dialogs: every signal of the codec
// notifier and the thread's heartbeat reach a slot on the GUI thread, so a
// signal emitted on the analysis thread is queued there as in the program.
class GuiReceivers : public QObject
{
    Q_OBJECT
public:
    explicit GuiReceivers(CThreadAnalysisData &thread)
    {
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("received()"));
        QObject *notifier = CCodecNotifier::instance();
        const QMetaObject *meta = notifier->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(notifier, meta->method(i), this, slot);
        }
        connect(&thread, &CThreadAnalysisData::si_receiveHeartBeat, this, &GuiReceivers::received);
    }

public slots:
    void received() { ++count; }

public:
    quint64 count = 0;
};

namespace {

enum Stream { Session, Random };

constexpr int kStreamBytes = 1 << 20;
// The clients hand over at most one ring's worth per read.
constexpr int kChunk = int(CThreadAnalysisData::kRingSize);

QByteArray makeStream(Stream kind, int bytes)
{
    return kind == Session ? ReplyStreams::realisticSession(bytes)
                           : ReplyStreams::randomBytes(bytes, 2024);
}

void copyIn(CThreadAnalysisData &thread, QByteArray &stream, int at, int n)
{
    thread.sl_copyIn(reinterpret_cast<unsigned char *>(stream.data() + at), uint(n));
}

void setLabel(benchmark::State &state, Stream kind)
{
    state.SetLabel(kind == Session ? "288x288 scan, echoes, heartbeats, temperatures"
                                   : "random bytes");
}

void PassDirect(benchmark::State &state)
{
    const Stream kind = Stream(state.range(0));
    ReplyStreams::createProgramRegistries();
    QByteArray stream = makeStream(kind, kStreamBytes);
    auto thread = std::make_unique<CThreadAnalysisData>();
    GuiReceivers receivers(*thread);

    for (auto _ : state) {
        for (int at = 0; at < stream.size(); at += kChunk) {
            // The append (and the program log it writes) is the receiving
            // thread's work, not the pass's.
            state.PauseTiming();
            copyIn(*thread, stream, at, std::min(kChunk, stream.size() - at));
            state.ResumeTiming();
            thread->parseReceivedData();
        }
        while (thread->pendingCount() > 0)
            thread->parseReceivedData();
    }
    state.counters["MB/s"] = benchmark::Counter(double(stream.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    setLabel(state, kind);
}

// The same passes on a worker thread, as the analysis thread runs them: each
// effect on the GUI thread is queued there (and carried out between the
// timed rounds).
void PassQueued(benchmark::State &state)
{
    const Stream kind = Stream(state.range(0));
    ReplyStreams::createProgramRegistries();
    QByteArray stream = makeStream(kind, kStreamBytes);
    auto thread = std::make_unique<CThreadAnalysisData>();
    GuiReceivers receivers(*thread);

    for (auto _ : state) {
        std::thread worker([&] {
            for (int at = 0; at < stream.size(); at += kChunk) {
                copyIn(*thread, stream, at, std::min(kChunk, stream.size() - at));
                thread->parseReceivedData();
            }
            while (thread->pendingCount() > 0)
                thread->parseReceivedData();
        });
        worker.join();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["MB/s"] = benchmark::Counter(double(stream.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    setLabel(state, kind);
}

void SustainedFlood(benchmark::State &state)
{
    const Stream kind = Stream(state.range(0));
    ReplyStreams::createProgramRegistries();
    QByteArray stream = makeStream(kind, 4 * kStreamBytes);
    auto thread = std::make_unique<CThreadAnalysisData>();
    GuiReceivers receivers(*thread);
    thread->start(QThread::InheritPriority);

    // Well below the backlog's capacity, so nothing is ever refused.
    const int backlogLimit = CThreadAnalysisData::kMaxPendingBytes / 4;
    bool drained = true;
    for (auto _ : state) {
        for (int at = 0; at < stream.size(); at += kChunk) {
            while (thread->pendingCount() > backlogLimit) {
                QCoreApplication::processEvents();
                QThread::usleep(100);
            }
            copyIn(*thread, stream, at, std::min(kChunk, stream.size() - at));
            QCoreApplication::processEvents();
        }
        QDeadlineTimer deadline(120000);
        while (thread->unreadCount() > 0 || thread->pendingCount() > 0) {
            if (deadline.hasExpired()) {
                drained = false;
                break;
            }
            QCoreApplication::processEvents();
            QThread::usleep(100);
        }
    }
    thread->requestInterruption();
    thread->wait();
    QCoreApplication::processEvents();
    if (!drained)
        state.SkipWithError("the flood was not drained within two minutes");
    state.counters["MB/s"] = benchmark::Counter(double(stream.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    setLabel(state, kind);
}

} // namespace

BENCHMARK(PassDirect)->Arg(Session)->Arg(Random)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PassQueued)->Arg(Session)->Arg(Random)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SustainedFlood)
    ->Arg(Session)
    ->Arg(Random)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

CORVEXA_BENCHMARK_MAIN()

#include "bench_replypass.moc"
