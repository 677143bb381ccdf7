// Level frames as the player meets them, on levels 1, 30 and 60: the game's own CPU per
// frame (p50/p99/max) and draw calls, at rest and in play, through the simulator with the
// recorded games of bench/plays; and whole plays per second with and without the scene walk,
// many plays in one process.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "Simulator.h"
#include "TestPaths.h"
#include "engine/base/Log.h"

namespace {

// The recorded greedy game of a level: its setup (up to the first swap) and its moves.
struct Play {
    std::vector<SimCommand> setup, moves;
};

Play readPlay(int level) {
    std::ifstream in(
        testing_support::sourcePath("bench/plays/level_" + std::to_string(level) + "_seed_1.sim"));
    Play p;
    SimCommand c;
    int line = 0;
    while (readSimCommand(in, line, c))
        (c.name == "swap" || !p.moves.empty() ? p.moves : p.setup).push_back(c);
    return p;
}

SimCommand command(const std::string& name, std::vector<std::string> args = {}) {
    SimCommand c;
    c.name = name;
    c.args = std::move(args);
    return c;
}

Simulator::Options options(bool render) {
    Simulator::Options o;
    o.assets = testing_support::packedAssetsPath();
    o.render = render;
    return o;
}

bool runAll(benchmark::State& state, Simulator& sim, const std::vector<SimCommand>& commands) {
    for (const SimCommand& c : commands)
        if (auto error = sim.run(c)) {
            state.SkipWithError(error->c_str());
            return false;
        }
    return true;
}

void report(benchmark::State& state, const engine::FrameTimer::Summary& s) {
    state.counters["frames"] = double(s.frames);
    state.counters["cpu_ms_p50"] = s.cpuMsP50;
    state.counters["cpu_ms_p99"] = s.cpuMsP99;
    state.counters["cpu_ms_max"] = s.cpuMsMax;
    state.counters["draw_calls_max"] = s.drawCallsMax;
    state.counters["draw_calls_mean"] = s.drawCallsMean;
}

// The frames of `span`, run after the level's setup in a fresh simulator.
void measure(benchmark::State& state, const std::vector<SimCommand>& setup,
             const std::vector<SimCommand>& span) {
    engine::setLogSink([](const std::string&) {});
    std::ostringstream out;
    engine::FrameTimer::Summary s;
    for (auto _ : state) {
        Simulator sim(options(true), out);
        if (!runAll(state, sim, setup)) return;
        sim.frameStats().reset();
        if (!runAll(state, sim, span)) return;
        s = sim.frameStats().summary();
    }
    report(state, s);
}

// The settled board before the first move, 5 s of it (the idle hint starts pulsing at 3 s).
void BM_LevelAtRest(benchmark::State& state) {
    measure(state, readPlay(int(state.range(0))).setup, {command("wait", {"5"})});
}
BENCHMARK(BM_LevelAtRest)->Arg(1)->Arg(30)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every frame of the recorded game, from the first swap to the result.
void BM_LevelInPlay(benchmark::State& state) {
    Play play = readPlay(int(state.range(0)));
    measure(state, play.setup, play.moves);
}
BENCHMARK(BM_LevelInPlay)->Arg(1)->Arg(30)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

// Whole recorded games, one after another in one simulator: a play is `seed`, `level` (a fade
// from the last result) and its moves. Second argument: 1 = scene walk on, 0 = off.
void BM_PlaysPerSecond(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    Play play = readPlay(int(state.range(0)));
    std::vector<SimCommand> all = play.setup;
    all.insert(all.end(), play.moves.begin(), play.moves.end());
    std::ostringstream out;
    Simulator sim(options(state.range(1) != 0), out);
    for (auto _ : state) {
        if (!runAll(state, sim, all)) return;
        out.str("");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaysPerSecond)
    ->ArgsProduct({{1, 30, 60}, {1, 0}})
    ->ArgNames({"level", "render"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
