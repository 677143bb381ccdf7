// Tiled maps: reading a big zlib map with an external tileset, the 100 x 100 layer
// in each encoding, and one frame of a level-sized map node.
#include <benchmark/benchmark.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/io/TMXParser.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TMXTiledMap.h"
#include "engine/testing/Harness.h"

namespace {

std::string tiled(const char* name) {
    return testing_support::thirdPartyPath(std::string("tiled/") + name);
}

void BM_ParsePlatformMap(benchmark::State& state) {
    // 200 x 40 tiles, three zlib layers, 30 objects, a tileset in another directory.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::TMXParser::parseFile(tiled("tmxlite/maps/platform.tmx")));
}
BENCHMARK(BM_ParsePlatformMap)->Unit(benchmark::kMicrosecond);

void BM_ParseEncoding(benchmark::State& state, const char* file) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::TMXParser::parseFile(tiled(file)));
}
BENCHMARK_CAPTURE(BM_ParseEncoding, csv, "rs-tiled/tiled_csv.tmx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseEncoding, base64, "rs-tiled/tiled_base64_external.tmx")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseEncoding, gzip, "rs-tiled/tiled_base64_gzip.tmx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseEncoding, zstd, "rs-tiled/tiled_base64_zstandard.tmx")
    ->Unit(benchmark::kMicrosecond);

void BM_BoardMapFrame(benchmark::State& state) {
    // The map node of a board-sized map, drawn headless: the scene walk and the batching.
    engine::Harness h;
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::TMXTiledMap* map =
        engine::TMXTiledMap::create(testing_support::sourcePath("assets/map/map_60.tmx"));
    if (!map) {
        state.SkipWithError("assets/map/map_60.tmx does not load");
        return;
    }
    scene->addChild(map);
    for (auto _ : state)
        h.frame();
    state.counters["quads"] = h.renderer().lastFrameStats().quads;
    state.counters["draw_calls"] = h.renderer().lastFrameStats().drawCalls;
}
BENCHMARK(BM_BoardMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
