// Throughput of the reply path, in MB/s (the "MB/s" column), on a recorded
// session of a 288-input, 288-output device (port scan, switch echoes,
// heartbeats, temperature and resolution reports, wall and network replies)
// and on random bytes. "filled": the 288 inputs and 288 outputs are shown in
// the input tree and the matrix view, as in the running program; "empty": no
// port is shown.
//
// - PassDirect: the passes over the receive ring, called one after another
//   on this (the GUI) thread, so the effects of each batch of matches are
//   carried out here at once; the chunks are appended (sl_copyIn, with the
//   program log) outside the timing.
// - EndToEnd: the analysis thread running as in the program while this
//   thread, as the link clients do, hands the stream over in reads of one
//   ring's size as fast as the thread takes them and carries out the queued
//   effects; timed from the first byte handed over to the last reply's
//   notification on this thread.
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

enum Stream { Session, SessionFilled, Random };

constexpr int kStreamBytes = 1 << 20;
// The clients hand over at most one ring's worth per read.
constexpr int kChunk = int(CThreadAnalysisData::kRingSize);

QByteArray makeStream(Stream kind, int bytes)
{
    if (kind == SessionFilled)
        ReplyStreams::showAllPorts();
    else
        ReplyStreams::createProgramRegistries();
    QByteArray stream = kind == Random ? ReplyStreams::randomBytes(bytes, 2024)
                                       : ReplyStreams::realisticSession(bytes);
    return stream + ReplyStreams::marker();
}

void copyIn(CThreadAnalysisData &thread, QByteArray &stream, int at, int n)
{
    thread.sl_copyIn(reinterpret_cast<unsigned char *>(stream.data() + at), uint(n));
}

void setLabel(benchmark::State &state, Stream kind)
{
    switch (kind) {
    case Session:
        state.SetLabel("288x288 session, no port shown");
        break;
    case SessionFilled:
        state.SetLabel("288x288 session, 288 inputs and outputs shown");
        break;
    case Random:
        state.SetLabel("random bytes");
        break;
    }
}

void setRate(benchmark::State &state, const QByteArray &stream)
{
    state.counters["MB/s"] = benchmark::Counter(double(stream.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// The marker's notification, as the main window would receive it.
class MarkerWatch : public QObject
{
public:
    MarkerWatch()
    {
        connect(CCodecNotifier::instance(), &CCodecNotifier::si_updateAudioStatus, this,
                [this](int port, int) { seen = seen || port == ReplyStreams::kMarkerPort; });
    }
    bool seen = false;
};

void PassDirect(benchmark::State &state)
{
    const Stream kind = Stream(state.range(0));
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
    setRate(state, stream);
    setLabel(state, kind);
}

void EndToEnd(benchmark::State &state)
{
    const Stream kind = Stream(state.range(0));
    QByteArray stream = makeStream(kind, 4 * kStreamBytes);
    auto thread = std::make_unique<CThreadAnalysisData>();
    GuiReceivers receivers(*thread);
    MarkerWatch marker;
    thread->start(QThread::InheritPriority);

    // A read is handed over while less than a ring's worth waits, so the
    // backlog never fills (nothing is refused) and the thread never starves.
    const auto waiting = [&] { return thread->unreadCount() + uint(thread->pendingCount()); };
    bool done = true;
    for (auto _ : state) {
        marker.seen = false;
        QDeadlineTimer deadline(120000);
        for (int at = 0; at < stream.size(); at += kChunk) {
            while (waiting() >= uint(kChunk) && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            copyIn(*thread, stream, at, std::min(kChunk, stream.size() - at));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        while (!marker.seen && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        done = done && marker.seen;
    }
    thread->requestInterruption();
    thread.reset();
    QCoreApplication::processEvents();
    if (!done)
        state.SkipWithError("the stream's last reply was not notified within two minutes");
    setRate(state, stream);
    setLabel(state, kind);
}

} // namespace

BENCHMARK(PassDirect)
    ->Arg(Session)
    ->Arg(SessionFilled)
    ->Arg(Random)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(EndToEnd)
    ->Arg(Session)
    ->Arg(SessionFilled)
    ->Arg(Random)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

CORVEXA_BENCHMARK_MAIN()

#include "bench_replypass.moc"
