// A level's frame as the game draws it, headless on the packed assets: draw calls
// (as the renderer batches them) and CPU of the frame, at rest and in play.
// The figures are counters of the runs, not limits: the budget is 20 draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/testing/Harness.h"
#include "game/app/AssetCipher.h"
#include "game/board/BoardGeometry.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"

namespace {

struct DrawCalls {
    int max = 0;
    long total = 0, frames = 0;
    void add(int calls) {
        max = std::max(max, calls);
        total += calls;
        ++frames;
    }
    void report(benchmark::State& state) const {
        state.counters["draw_calls_max"] = max;
        state.counters["draw_calls_mean"] = frames ? double(total) / double(frames) : 0;
        state.counters["frames"] = double(frames);
    }
};

// Level N running in a headless harness on the packed assets.
class Level {
public:
    explicit Level(int level) : _harness(options()) {
        asset_cipher::installAssetDecipher();
        engine::Director::getInstance()->runWithScene(GameScene::createScene(level));
        _harness.advance(2);  // the opening animations settle
    }
    int frame() {
        _harness.frame();
        return _harness.renderer().lastFrameStats().drawCalls;
    }
    // The first swap that matches, through the real touch handlers; false when none is left.
    bool playAMove(DrawCalls& calls) {
        MapLayer* board = MapLayer::current();
        GameScene* scene = GameScene::getRunningGameScene();
        if (!board || !scene || scene->finished) return false;
        auto move = findMove(*board);
        if (!move) return false;
        auto [from, to] = *move;
        _harness.drag(onScreen(*board, from), onScreen(*board, to));
        // Until the board takes touches again (cascades, bonus, result dialog): at most 30 s.
        for (int i = 0; i < 1800; ++i) {
            calls.add(frame());
            if (board != MapLayer::current() || (i > 0 && board->canTouchMap())) break;
        }
        return true;
    }

private:
    using Cell = std::pair<int, int>;
    static engine::Harness::Options options() {
        engine::Harness::Options o;
        o.assetRoot = testing_support::packedAssetsPath();
        return o;
    }
    static engine::Vec2 onScreen(MapLayer& board, Cell c) {
        return board.mapNode->convertToWorldSpace(board::cellCentre(c.first, c.second));
    }
    static std::optional<std::pair<Cell, Cell>> findMove(MapLayer& board) {
        for (int row = 0; row < board::kRows; ++row)
            for (int col = 0; col < board::kCols; ++col)
                for (Cell to : {Cell{row + 1, col}, Cell{row, col + 1}}) {
                    if (!board::onGrid(to.first, to.second) ||
                        board.canMoveElement(row, col, to.first, to.second) != 1)
                        continue;
                    int a = board::cellIndex(row, col), b = board::cellIndex(to.first, to.second);
                    std::swap(board.elementGrid[a], board.elementGrid[b]);
                    bool matches = board.quickJudgeCanEliminateByMove(row, col, to.first, to.second) ||
                                   board.quickJudgeCanEliminateByMove(to.first, to.second, row, col);
                    std::swap(board.elementGrid[a], board.elementGrid[b]);
                    if (matches) return std::make_pair(Cell{row, col}, to);
                }
        return std::nullopt;
    }
    engine::Harness _harness;
};

void BM_LevelFrameAtRest(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    DrawCalls calls;
    for (auto _ : state)
        calls.add(level.frame());
    calls.report(state);
}
BENCHMARK(BM_LevelFrameAtRest)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every move of a level (its frames, from the drag to the settled board), until no
// move is left or the level is decided.
void BM_LevelInPlay(benchmark::State& state) {
    DrawCalls calls;
    int moves = 0;
    for (auto _ : state) {
        Level level(static_cast<int>(state.range(0)));
        while (level.playAMove(calls))
            ++moves;
    }
    calls.report(state);
    state.counters["moves"] = moves;
}
BENCHMARK(BM_LevelInPlay)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
