// CPU of the preview's decoder against plain decoding: four 1080p25 H.264
// streams of a loopback RTSP server, each played at the same time by one
// decoder (decode + RGB conversion into its frame segment) and by one
// "ffmpeg -rtsp_transport tcp -i URL -f null -" (decode only). The figure is
// the decoders' CPU seconds over ffmpeg's over the same window.

#include "rtspserverprocess.h"

#include "preview/kestrun/framesegment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// User + system CPU seconds of a process (all its threads).
double cpuSeconds(qint64 pid)
{
    // Reads /proc/<pid>/stat; if it cannot be opened, as after the process has ended, the process
    // counts as 0 seconds.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces or ')', so the split starts two characters
    // after the last ')', which makes f[0] the state field and f[11] and f[12] the user and system
    // times.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13)
        return 0;
    // Those times are in clock ticks, and dividing by _SC_CLK_TCK gives seconds: 1500 ticks at 100
    // a second is 15 s.
    return double(f.at(11).toLongLong() + f.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

int frameCounter(const QString &key)
{
    // The segment key is the stream URL the decoder was given; if attaching or a lock within 1000
    // ms fails, the result is -1, and callers add that into their sums as it is.
    FrameSegment segment(key);
    if (!segment.attach() || !segment.lock(1000))
        return -1;
    qint32 counter = 0;
    // The counter sits in bytes 8 to 11, the third 32-bit header word after width and height, and
    // is copied out while the lock is held.
    std::memcpy(&counter, segment.frame() + 8, 4);
    segment.unlock();
    return counter;
}

double sumCpu(const std::vector<std::unique_ptr<QProcess>> &processes)
{
    double sum = 0;
    for (const auto &p : processes)
        sum += cpuSeconds(p->processId());
    return sum;
}

void BM_DecoderCpuVsPlainDecode(benchmark::State &state)
{
    const int seconds = int(state.range(0));
    RtspServerProcess server;
    if (!server.start(QSize(1920, 1080), 25, 4000)) {
        state.SkipWithError("RTSP server did not start");
        return;
    }
    const QString decoder = QStringLiteral(CORVEXA_BUILD_DIR "/Kestrun");
    std::vector<std::unique_ptr<QProcess>> decoders;
    std::vector<std::unique_ptr<QProcess>> plain;
    for (int stream = 1; stream <= 4; ++stream) {
        decoders.push_back(std::make_unique<QProcess>());
        decoders.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each decoder gets the stream URL and a second argument of 0; both kinds of process send
        // their stderr to this process's.
        decoders.back()->start(decoder, {server.url(stream), QStringLiteral("0")});
        plain.push_back(std::make_unique<QProcess>());
        plain.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        plain.back()->start(QStringLiteral("ffmpeg"),
                            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                             QStringLiteral("-rtsp_transport"), QStringLiteral("tcp"), QStringLiteral("-i"),
                             server.url(stream), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    }
    // Connected and past the first key frame.
    QThread::sleep(4);

    // Frame counters and CPU totals are sampled before and after the same sleep, so only the work
    // done within the window is counted.
    for (auto _ : state) {
        int framesBefore = 0;
        for (int stream = 1; stream <= 4; ++stream)
            framesBefore += frameCounter(server.url(stream));
        const double decoderBefore = sumCpu(decoders);
        const double plainBefore = sumCpu(plain);
        QThread::sleep(unsigned(seconds));
        const double decoderCpu = sumCpu(decoders) - decoderBefore;
        const double plainCpu = sumCpu(plain) - plainBefore;
        int framesAfter = 0;
        for (int stream = 1; stream <= 4; ++stream)
            framesAfter += frameCounter(server.url(stream));
        state.counters["decoder_cpu_s"] = decoderCpu;
        state.counters["ffmpeg_cpu_s"] = plainCpu;
        // If ffmpeg used no CPU, the ratio is reported as 0 instead of dividing by zero.
        state.counters["ratio"] = plainCpu > 0 ? decoderCpu / plainCpu : 0;
        // The frame count is divided by seconds and then by streams: 1500 new frames in 15 s on
        // four streams gives 25 fps each.
        state.counters["decoder_fps_per_stream"] = double(framesAfter - framesBefore) / seconds / 4.0;
    }
    // Decoders get SIGTERM and the ffmpeg processes SIGKILL; each is waited on for up to 3 s
    // before the server stops.
    for (auto &p : decoders) {
        p->terminate();
        p->waitForFinished(3000);
    }
    for (auto &p : plain) {
        p->kill();
        p->waitForFinished(3000);
    }
    server.stop();
}

BENCHMARK(BM_DecoderCpuVsPlainDecode)->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CORVEXA_SOURCE_DIR"))
        qputenv("CORVEXA_SOURCE_DIR", CORVEXA_SOURCE_DIR);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize strips Google Benchmark's own flags, and any argument left over ends the program
    // with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
