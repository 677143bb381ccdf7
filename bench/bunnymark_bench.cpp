// Bunnymark: how many bouncing, alpha-blended 32 x 32 sprites from four small
// pictures each renderer draws within one 60-fps frame, on the same window
// size and the same GL (Mesa llvmpipe under Xvfb in CI): our renderer through
// the scene walk, and a plain SDL_Renderer program doing the same.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/demo/DemoArt.h"
#include "engine/platform/sdl2/SdlView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

constexpr int kWindowW = 450, kWindowH = 800;
constexpr int kSpriteSize = 32;
constexpr double kFrameBudget = 1.0 / 60;

const demo::Shape kShapes[] = {demo::Shape::DISC, demo::Shape::ROUNDED_SQUARE, demo::Shape::DIAMOND,
                               demo::Shape::STAR};
const Color3B kColors[] = {{230, 60, 80}, {150, 80, 210}, {60, 150, 240}, {250, 200, 50}};

// Bouncing in design units (640 x 1136), the same motion for both programs.
struct Bunny {
    float x, y, vx, vy;
    int kind;
};

void spawn(std::vector<Bunny>& bunnies, size_t n) {
    RandomEngine& rnd = RandomEngine::getInstance();
    while (bunnies.size() < n)
        bunnies.push_back({rnd.rand_0_1() * 640, 1136 - rnd.rand_0_1() * 200, rnd.rand_minus1_1() * 300,
                           rnd.rand_minus1_1() * 200, static_cast<int>(bunnies.size() % 4)});
}

void move(std::vector<Bunny>& bunnies, float dt) {
    for (Bunny& b : bunnies) {
        b.x += b.vx * dt;
        b.y += b.vy * dt;
        b.vy -= 1500 * dt;
        if (b.x < 0 || b.x > 640) b.vx = -b.vx;
        if (b.y < 0) {
            b.y = 0;
            b.vy = 600 + RandomEngine::getInstance().rand_0_1() * 900;
        }
    }
}

// Seconds per frame with n sprites, averaged after a warm-up.
using FrameFn = std::function<double(size_t n)>;

double timeFrames(const std::function<void()>& frame) {
    for (int i = 0; i < 5; ++i) frame();
    constexpr int kFrames = 30;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

// The largest sprite count whose frame fits the 60-fps budget: doubling, then bisection.
size_t spritesPerFrame(const FrameFn& frameTime) {
    size_t low = 0, high = 1000;
    while (frameTime(high) <= kFrameBudget && high < 2'000'000) {
        low = high;
        high *= 2;
    }
    for (int i = 0; i < 6 && high - low > high / 50; ++i) {
        size_t mid = (low + high) / 2;
        (frameTime(mid) <= kFrameBudget ? low : high) = mid;
    }
    return low;
}

struct Result {
    size_t sprites = 0;
    double drawCalls = 0;
};
Result g_ours, g_sdl;

void BM_OurRenderer(benchmark::State& state) {
    Harness h;
    std::unique_ptr<SdlView> view = SdlView::create("bunnymark: ours", GLContextAttrs{}, kWindowW, kWindowH);
    if (!view) {
        state.SkipWithError("no GL window");
        return;
    }
    SDL_GL_SetSwapInterval(0);
    Director* d = Director::getInstance();
    d->setOpenGLView(view.get());
    d->setRenderer(&view->renderer());
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::EXACT_FIT);
    view->updateViewport();
    std::vector<Texture*> textures;
    for (int k = 0; k < 4; ++k)
        textures.push_back(TextureCache::getInstance()->addImage(
            demo::shapePicture(kShapes[k], kSpriteSize, kColors[k]), "bunny" + std::to_string(k), true));
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    std::vector<Bunny> bunnies;
    std::vector<Sprite*> sprites;
    auto frameTime = [&](size_t n) {
        spawn(bunnies, n);
        while (sprites.size() < n) {
            Sprite* s = Sprite::createWithTexture(textures[sprites.size() % 4]);
            scene->addChild(s);
            sprites.push_back(s);
        }
        for (size_t i = n; i < sprites.size(); ++i) sprites[i]->setVisible(false);
        for (size_t i = 0; i < n; ++i) sprites[i]->setVisible(true);
        return timeFrames([&] {
            move(bunnies, 1.0f / 60);
            for (size_t i = 0; i < n; ++i) sprites[i]->setPosition(bunnies[i].x, bunnies[i].y);
            d->mainLoop(1.0f / 60);
        });
    };
    for (auto _ : state) g_ours.sprites = spritesPerFrame(frameTime);
    frameTime(g_ours.sprites);
    g_ours.drawCalls = view->renderer().lastFrameStats().drawCalls;
    state.counters["sprites_per_60fps_frame"] = double(g_ours.sprites);
    state.counters["draw_calls_per_frame"] = g_ours.drawCalls;
    TextureCache::getInstance()->removeAllTextures();
    d->reset();
    d->setRenderer(nullptr);
    d->setOpenGLView(nullptr);
}

void BM_SdlRenderer(benchmark::State& state) {
    SDL_Window* window = SDL_CreateWindow("bunnymark: SDL_Renderer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWindowW, kWindowH, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    std::vector<SDL_Texture*> textures;
    for (int k = 0; k < 4; ++k) {
        Image img = demo::shapePicture(kShapes[k], kSpriteSize, kColors[k]);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           img.width, img.height);
        SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
        // Our pictures are premultiplied; SDL's premultiplied-alpha blend mode matches them.
        SDL_SetTextureBlendMode(t, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                              SDL_BLENDOPERATION_ADD));
        textures.push_back(t);
    }
    std::vector<Bunny> bunnies;
    const float sx = float(kWindowW) / 640, sy = float(kWindowH) / 1136;
    auto frameTime = [&](size_t n) {
        spawn(bunnies, n);
        return timeFrames([&] {
            move(bunnies, 1.0f / 60);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (size_t i = 0; i < n; ++i) {
                const Bunny& b = bunnies[i];
                SDL_FRect dst{(b.x - kSpriteSize / 2.f) * sx, (1136 - b.y - kSpriteSize / 2.f) * sy,
                              kSpriteSize * sx, kSpriteSize * sy};
                SDL_RenderCopyF(renderer, textures[b.kind], nullptr, &dst);
            }
            SDL_RenderPresent(renderer);
        });
    };
    for (auto _ : state) g_sdl.sprites = spritesPerFrame(frameTime);
    state.counters["sprites_per_60fps_frame"] = double(g_sdl.sprites);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

BENCHMARK(BM_OurRenderer)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SdlRenderer)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bunnymark: SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ours.sprites && g_sdl.sprites)
        std::printf("bunnymark: ours %zu sprites per 60-fps frame (%.0f draw calls), SDL_Renderer %zu, ratio %.2f\n",
                    g_ours.sprites, g_ours.drawCalls, g_sdl.sprites, double(g_ours.sprites) / double(g_sdl.sprites));
    SDL_Quit();
    return 0;
}
