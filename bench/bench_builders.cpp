// Builder throughput in commands per second (the "commands/s" column): each
// command built the way a sender builds it, with a zeroed 1024-byte buffer
// and a temporary codec, echoing its text to the command monitor's signal.
// The mix is what an operator's work sends most: switches of one input to
// many outputs and to one, window moves and opens, queries, plan recalls.

#include "benchmain.h"

#include "protocol/cprotocolcodec.h"

#include <QList>
#include <QString>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Build = std::function<int(CProtocolCodec &, char *)>;

const std::vector<Build> &commandMix()
{
    static const QList<uint> sixteenOutputs = {1, 2,  3,  4,  5,  6,  7,  8,
                                               9, 10, 11, 12, 13, 14, 15, 16};
    static const std::vector<Build> mix = {
        [](CProtocolCodec &c, char *b) { return c.buildSwitchV(b, 5, sixteenOutputs); },
        [](CProtocolCodec &c, char *b) { return c.buildSwitchSingle(b, 3, 7); },
        [](CProtocolCodec &c, char *b) {
            return c.buildOpenWindow(b, 1, 2, 3, 1, 0, 0, 1920, 1080);
        },
        [](CProtocolCodec &c, char *b) { return c.buildMoveWindow(b, 1, 2, 640, 360); },
        [](CProtocolCodec &c, char *b) { return c.buildResizeWindow(b, 1, 2, 0, 0, 960, 540); },
        [](CProtocolCodec &c, char *b) { return c.buildCloseWindow(b, 1, 2); },
        [](CProtocolCodec &c, char *b) { return c.buildReadInResolution(b, 17); },
        [](CProtocolCodec &c, char *b) { return c.buildQueryType(b); },
        [](CProtocolCodec &c, char *b) { return c.buildSetNetIP(b, 192, 168, 1, 100); },
        [](CProtocolCodec &c, char *b) { return c.buildRecall(b, 3); },
        [](CProtocolCodec &c, char *b) {
            return c.buildSetOutResolution(b, 3, QStringLiteral("1920x1080x60Hz"));
        },
        [](CProtocolCodec &c, char *b) { return c.buildSetTitleColor(b, 1, 255, 0, 0); },
        [](CProtocolCodec &c, char *b) { return c.buildHeartBeat(b); },
    };
    return mix;
}

void BuildCommands(benchmark::State &state)
{
    char buffer[CProtocolCodec::kCommandBufferSize];
    const std::vector<Build> &mix = commandMix();
    qint64 bytes = 0;
    for (auto _ : state) {
        for (const Build &build : mix) {
            std::memset(buffer, 0, sizeof buffer);
            CProtocolCodec codec;
            bytes += build(codec, buffer);
            benchmark::DoNotOptimize(buffer);
        }
    }
    if (bytes == 0)
        state.SkipWithError("no command was built");
    state.counters["commands/s"] =
        benchmark::Counter(double(mix.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel("zeroed buffer, temporary codec, echo");
}

} // namespace

BENCHMARK(BuildCommands)->Unit(benchmark::kMicrosecond)->UseRealTime();

CORVEXA_BENCHMARK_MAIN()
