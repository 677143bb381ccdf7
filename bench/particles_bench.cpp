// Particle effects: a frame of four continuous fires (2000 particles) through the
// headless engine, and reading an effect whose picture is embedded (plist + gzip + TIFF).
#include <benchmark/benchmark.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleTexture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

std::string effect(const char* name) {
    return testing_support::thirdPartyPath(std::string("particles/") + name);
}

void BM_FourFiresFrame(benchmark::State& state) {
    engine::Harness h;
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 4; ++i)
        scene->addChild(engine::ParticleSystem::create(effect("fire.plist")));
    h.advance(2);  // full pools
    for (auto _ : state)
        h.frame();
    state.counters["quads"] = h.renderer().lastFrameStats().quads;
    state.counters["draw_calls"] = h.renderer().lastFrameStats().drawCalls;
}
BENCHMARK(BM_FourFiresFrame)->Unit(benchmark::kMicrosecond);

void BM_ReadEmbeddedEffect(benchmark::State& state) {
    engine::Harness h;
    for (auto _ : state) {
        engine::Value root = engine::readPlistFile(effect("duman-2.plist"));
        engine::Image image;
        engine::decodeEmbeddedPicture(root.asValueMap().at("textureImageData").asString(), image, "duman-2");
        benchmark::DoNotOptimize(image.rgba.data());
    }
}
BENCHMARK(BM_ReadEmbeddedEffect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
