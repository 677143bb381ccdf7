// The board's rules on full boards: match evaluation, the fall, the move
// search, a whole move replayed headless, and a wave of ~40 specials.
#include <benchmark/benchmark.h>

#include <memory>

#include "BoardStage.h"
#include "engine/base/Log.h"

namespace {
void quiet() {
    engine::setLogSink([](const std::string&) {});
}

LevelMapFixture fullBoard(Grid g) {
    LevelMapFixture f;
    f.rows = g.rows();
    return f;
}

// A full board of lines everywhere: five kinds in bands of rows.
Grid stripes() {
    Grid g;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            g.set(r, c, std::to_string(r % 5 + 1));
    return g;
}

void BM_EliminateFullBoard(benchmark::State& state) {
    quiet();
    BoardStage s(fullBoard(stripes()));
    for (auto _ : state) {
        bool found = s.board->eliminate(-1, -1, -1, -1);
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        for (EliminateElement* e : s.board->elementGrid) {
            e->marked = false;
            e->pendingEffect = 0;
            if (e->effect) e->effect = 0, e->type = e->id = 1;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EliminateFullBoard);

// Stages a fresh board while the timer is paused (one harness at a time: the old one goes first).
void restage(benchmark::State& state, std::unique_ptr<BoardStage>& stage, const Grid& g) {
    state.PauseTiming();
    stage.reset();
    stage = std::make_unique<BoardStage>(fullBoard(g));
}

void BM_DownAfterThreeRows(benchmark::State& state) {
    quiet();
    std::unique_ptr<BoardStage> s;
    for (auto _ : state) {
        restage(state, s, Grid::noLines());
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 11; ++c)
                s->at(r, c)->marked = true;
        s->board->doEliminate();
        state.ResumeTiming();
        s->board->down();
        benchmark::DoNotOptimize(s->board->maxElementStep);
    }
    s.reset();
}
BENCHMARK(BM_DownAfterThreeRows)->Unit(benchmark::kMicrosecond);

void BM_HaveEliminateStepNoMove(benchmark::State& state) {
    quiet();
    Grid g = Grid::noLines();
    g.set(9, 7, "4").set(9, 8, "1").set(8, 9, "2");  // without its spare move
    BoardStage s(fullBoard(g));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.board->haveEliminateStep());
}
BENCHMARK(BM_HaveEliminateStepNoMove);

// One frame of a settled board (scheduler, actions, scene walk into the null renderer):
// what every frame of virtual time costs whatever the board does.
void BM_IdleBoardFrame(benchmark::State& state) {
    quiet();
    BoardStage s(fullBoard(Grid::noLines()));
    for (auto _ : state)
        s.h.frame();
}
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond);

// From the swap to the settled board, frames included; its frame count is reported so the
// cost beyond the frames themselves can be read off (frames x BM_IdleBoardFrame).
void BM_WholeMoveHeadless(benchmark::State& state) {
    quiet();
    std::unique_ptr<BoardStage> s;
    unsigned frames = 0;
    for (auto _ : state) {
        restage(state, s, Grid::noLines().set(4, 2, "6").set(4, 3, "6").set(5, 4, "6"));
        unsigned start = s->h.frames();
        state.ResumeTiming();
        s->swap(5, 4, 4, 4);
        s->settle();
        frames = s->h.frames() - start;
    }
    s.reset();
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeMoveHeadless)->Unit(benchmark::kMicrosecond);

// A colour bomb swapped with a row line: every piece of that colour becomes a line and fires.
void BM_ColourBombWithLineWave(benchmark::State& state) {
    quiet();
    Grid g;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            g.set(r, c, (r + c) % 3 == 0 ? "2" : std::to_string(3 + (r * 7 + c * 3) % 3));
    g.set(5, 5, "B").set(5, 6, "2-");
    std::unique_ptr<BoardStage> s;
    int fired = 0;
    for (auto _ : state) {
        restage(state, s, g);
        state.ResumeTiming();
        s->board->eliminate(5, 5, 5, 6);
        fired = 0;
        for (unsigned char v : s->board->effectVisited)
            fired += v;
    }
    s.reset();
    state.counters["specials_fired"] = fired;
}
BENCHMARK(BM_ColourBombWithLineWave)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
