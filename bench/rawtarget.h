#pragma once
// The counters of a benchmark measured against SQLite itself: the program's
// and the raw time per run, the pauses the program must make, and the target
// 2 x raw + pauses.

#include <benchmark/benchmark.h>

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
