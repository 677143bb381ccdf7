// Layout files: reading the biggest layout the game ships (the world map), one
// frame of it on screen, and re-laying a list as items come and go.
#include <benchmark/benchmark.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"

namespace {

constexpr const char* kWorldMap = "LevelSelect/LevelSelectLayer.csb";

engine::Harness::Options gameAssets() {
    engine::Harness::Options o;
    o.assetRoot = testing_support::sourcePath("assets");
    return o;
}

void BM_LoadWorldMapLayout(benchmark::State& state) {
    engine::Harness h(gameAssets());
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::LayoutLoader::createNode(kWorldMap));
        engine::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(BM_LoadWorldMapLayout)->Unit(benchmark::kMicrosecond);

void BM_WorldMapFrame(benchmark::State& state) {
    engine::Harness h(gameAssets());
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::ui::Widget* root = engine::LayoutLoader::createNode(kWorldMap);
    if (!root) {
        state.SkipWithError("the world map layout does not load");
        return;
    }
    scene->addChild(root);
    for (auto _ : state) h.frame();
    state.counters["quads"] = h.renderer().lastFrameStats().quads;
    state.counters["draw_calls"] = h.renderer().lastFrameStats().drawCalls;
}
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMicrosecond);

void BM_ListViewAddAndRemove(benchmark::State& state) {
    // A list of 30 rows of a template with two children; each round adds one
    // clone at the end and removes the first row, re-laying the list twice.
    engine::Harness h;
    auto* list = engine::ui::ListView::create();
    list->retain();
    list->setContentSize(engine::Size(500, 800));
    list->setItemsMargin(8);
    auto* row = engine::ui::Layout::create();
    row->setContentSize(engine::Size(500, 100));
    row->addChild(engine::ui::Widget::create());
    row->addChild(engine::ui::Widget::create());
    list->setItemModel(row);
    for (int i = 0; i < 30; ++i) list->pushBackDefaultItem();
    for (auto _ : state) {
        list->pushBackDefaultItem();
        list->removeItem(0);
        engine::AutoreleasePool::getInstance().clear();
    }
    state.counters["items"] = static_cast<double>(list->getItems().size());
    list->release();
}
BENCHMARK(BM_ListViewAddAndRemove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
