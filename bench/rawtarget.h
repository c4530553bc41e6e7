#pragma once
// The counters of a benchmark measured against SQLite itself: the program's
// and the raw time per run, the pauses the program must make, and the target
// 2 x raw + pauses.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <cstdint>

inline void reportAgainstRaw(benchmark::State &state, double programMs, double rawMs, double pausesMs,
                             int64_t runs)
{
    const double program = runs ? programMs / double(runs) : 0;
    const double raw = runs ? rawMs / double(runs) : 0;
    state.counters["program_ms"] = program;
    state.counters["raw_sqlite_ms"] = raw;
    state.counters["pauses_ms"] = pausesMs;
    state.counters["target_ms"] = 2 * raw + pausesMs;
    state.counters["within_target"] = program <= 2 * raw + pausesMs ? 1 : 0;
}

// The project's save and open pauses: ten milliseconds after each of a save's
// six steps and once more; five milliseconds in an open.
constexpr double kProjectSavePausesMs = 7 * 10.0;
constexpr double kProjectOpenPausesMs = 5.0;

// Runs the benchmark's iterations: prepare (untimed, may be empty), the
// program's timed run (false when it failed), then the raw run outside the
// timing (its milliseconds, negative when it failed). A failure ends the
// benchmark with failure as its error.
template <typename Prepare, typename Program, typename Raw>
void measureAgainstRaw(benchmark::State &state, double pausesMs, const char *failure, Prepare prepare,
                       Program program, Raw raw)
{
    double programMs = 0, rawMs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        const bool ok = program();
        programMs += double(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        const double rawRun = raw();
        state.ResumeTiming();
        if (!ok || rawRun < 0) {
            state.SkipWithError(failure);
            return;
        }
        rawMs += rawRun;
        ++runs;
    }
    reportAgainstRaw(state, programMs, rawMs, pausesMs, runs);
}
