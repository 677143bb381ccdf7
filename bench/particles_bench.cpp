// Particle effects: a frame of four continuous fires (2000 particles) through the
// headless engine, reading an effect whose picture is embedded (plist + gzip + TIFF),
// and making the game's piece effects from its packed (enciphered) assets.
#include <benchmark/benchmark.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "engine/scene/ParticleCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleTexture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "game/cipher/AssetCipher.h"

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

// What removed pieces cost: effects of one colour made from the packed assets, ten a
// frame, dropped again. Reported as effects per second. Uncached: the file is read,
// deciphered and parsed for every effect, as before the particle cache.
void createPieceEffects(benchmark::State& state, bool cached) {
    engine::Harness::Options options;
    options.assetRoot = testing_support::packedAssetsPath();
    engine::Harness h(options);
    asset_cipher::installAssetDecipher();
    constexpr int kPerFrame = 10;
    for (auto _ : state) {
        for (int i = 0; i < kPerFrame; ++i) {
            if (!cached) engine::ParticleCache::getInstance().clear();
            benchmark::DoNotOptimize(engine::ParticleSystem::create("effect/Yellow.plist"));
        }
        h.frame();  // drains the pool, as the game's frame does
    }
    state.counters["effects_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPerFrame, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(createPieceEffects, Cached, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(createPieceEffects, Uncached, false)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
