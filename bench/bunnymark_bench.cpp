// Bunnymark: bouncing, alpha-blended 32 x 32 sprites from four small pictures, drawn on
// the same window size and the same GL (Mesa llvmpipe under Xvfb in CI) by our renderer
// through the scene walk and by a plain SDL_Renderer program doing the same. Two modes:
// - search (BM_OurRenderer, BM_SdlRenderer): the most sprites each fits in a 60-fps frame;
// - fixed count (BM_FixedCount): the median frame time of each at 1 000, 5 000 and 20 000
//   sprites over 300 frames, in rounds that alternate the two programs, at the window size
//   given by --window=WxH (default 640x1136).
// Each program runs in a child process of its own, as a real program would.
// Mesa's software rasteriser runs on LP_NUM_THREADS threads (4 unless set), so the figures
// do not follow how many cores the other work on the machine leaves free.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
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

constexpr int kSearchW = 450, kSearchH = 800;
int g_fixedW = 640, g_fixedH = 1136;
constexpr int kSpriteSize = 32;
constexpr double kFrameBudget = 1.0 / 60;
constexpr size_t kFixedCounts[] = {1000, 5000, 20000};
constexpr int kFixedFrames = 300, kRounds = 3;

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

void move(std::vector<Bunny>& bunnies, size_t n, float dt) {
    for (size_t i = 0; i < n; ++i) {
        Bunny& b = bunnies[i];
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

// One program drawing the crowd into its own window: n sprites a frame, moved first.
class Stage {
public:
    virtual ~Stage() = default;
    virtual bool ok() const = 0;
    virtual void frame(size_t n) = 0;
    virtual const char* name() const = 0;
    // Draw calls of the last frame, or -1 where the program does not tell.
    virtual int drawCalls() const { return -1; }

protected:
    std::vector<Bunny> _bunnies;
};

// The real engine path: sprites are scene nodes, the director walks the scene, the renderer
// batches quads into GL ES 2 draws; the four pictures share one atlas page.
class OurStage : public Stage {
public:
    OurStage(int w, int h) {
        _view = SdlView::create("bunnymark: ours", GLContextAttrs{}, w, h);
        if (!_view) return;
        SDL_GL_SetSwapInterval(0);
        Director* d = Director::getInstance();
        d->setOpenGLView(_view.get());
        d->setRenderer(&_view->renderer());
        _view->setDesignResolutionSize(640, 1136, ResolutionPolicy::EXACT_FIT);
        _view->updateViewport();
        for (int k = 0; k < 4; ++k)
            _textures.push_back(TextureCache::getInstance()->addImage(
                demo::shapePicture(kShapes[k], kSpriteSize, kColors[k]), "bunny" + std::to_string(k), true));
        _scene = Scene::create();
        d->runWithScene(_scene);
    }
    ~OurStage() override {
        TextureCache::getInstance()->removeAllTextures();
        Director* d = Director::getInstance();
        d->reset();
        d->setRenderer(nullptr);
        d->setOpenGLView(nullptr);
    }
    bool ok() const override { return bool(_view); }
    void frame(size_t n) override {
        spawn(_bunnies, n);
        while (_sprites.size() < n) {
            Sprite* s = Sprite::createWithTexture(_textures[_sprites.size() % 4]);
            _scene->addChild(s);
            _sprites.push_back(s);
        }
        for (size_t i = 0; i < _sprites.size(); ++i)
            _sprites[i]->setVisible(i < n);
        move(_bunnies, n, 1.0f / 60);
        for (size_t i = 0; i < n; ++i)
            _sprites[i]->setPosition(_bunnies[i].x, _bunnies[i].y);
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    const char* name() const override { return "ours"; }
    int drawCalls() const override { return _view->renderer().lastFrameStats().drawCalls; }

private:
    Harness _harness;
    std::unique_ptr<SdlView> _view;
    std::vector<Texture*> _textures;
    Scene* _scene = nullptr;
    std::vector<Sprite*> _sprites;
};

// A plain SDL2 program: the same pictures and premultiplied blending through SDL_RenderCopyF.
class SdlStage : public Stage {
public:
    SdlStage(int w, int h) : _sx(float(w) / 640), _sy(float(h) / 1136) {
        RandomEngine::getInstance().seed(1);
        _window = SDL_CreateWindow("bunnymark: SDL_Renderer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   w, h, 0);
        _renderer = _window ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!_renderer) return;
        SDL_RendererInfo info;
        SDL_GetRendererInfo(_renderer, &info);
        _name = info.name;
        for (int k = 0; k < 4; ++k) {
            Image img = demo::shapePicture(kShapes[k], kSpriteSize, kColors[k]);
            SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                               img.width, img.height);
            SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
            // Ours samples linearly; SDL's default, nearest, would draw other pixels at the
            // sprites' fractional positions.
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            // Our pictures are premultiplied; SDL's premultiplied-alpha blend mode matches them.
            SDL_SetTextureBlendMode(
                t, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
            _textures.push_back(t);
        }
    }
    ~SdlStage() override {
        for (SDL_Texture* t : _textures)
            SDL_DestroyTexture(t);
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
    }
    bool ok() const override { return _renderer != nullptr; }
    const char* name() const override { return _name; }
    void frame(size_t n) override {
        spawn(_bunnies, n);
        move(_bunnies, n, 1.0f / 60);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        for (size_t i = 0; i < n; ++i) {
            const Bunny& b = _bunnies[i];
            SDL_FRect dst{(b.x - kSpriteSize / 2.f) * _sx, (1136 - b.y - kSpriteSize / 2.f) * _sy,
                          kSpriteSize * _sx, kSpriteSize * _sy};
            SDL_RenderCopyF(_renderer, _textures[b.kind], nullptr, &dst);
        }
        SDL_RenderPresent(_renderer);
    }

private:
    float _sx, _sy;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    const char* _name = "";
    std::vector<SDL_Texture*> _textures;
};

// Seconds per frame with n sprites, averaged over 30 frames after a warm-up.
double averageFrame(Stage& stage, size_t n) {
    for (int i = 0; i < 5; ++i)
        stage.frame(n);
    constexpr int kFrames = 30;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        stage.frame(n);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

// The largest sprite count whose frame fits the 60-fps budget: doubling, then bisection.
size_t spritesPerFrame(Stage& stage) {
    size_t low = 0, high = 1000;
    while (averageFrame(stage, high) <= kFrameBudget && high < 2'000'000) {
        low = high;
        high *= 2;
    }
    for (int i = 0; i < 6 && high - low > high / 50; ++i) {
        size_t mid = (low + high) / 2;
        (averageFrame(stage, mid) <= kFrameBudget ? low : high) = mid;
    }
    return low;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double middle(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs one program in a child process of its own, as it would run in use, and returns
// the label and numbers it reports. Sharing a process skews the comparison: GL attributes
// one program sets carry over to the other's window, and the allocator tuned by one (glibc
// raises its mmap threshold after a large free) spares the other page faults it would pay
// alone (a plain SDL_Renderer program here spends 12 ms of a 20 ms frame at 1 000 sprites
// mapping and unmapping driver buffers; after our stage in the same process, 8 ms in all).
struct Report {
    std::string label;
    std::vector<double> numbers;
};

Report inOwnProcess(const std::function<Report()>& program) {
    std::fflush(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        std::string out;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            Report r = program();
            if (!r.numbers.empty()) {
                out = r.label.empty() ? "-" : r.label;
                char number[32];
                for (double v : r.numbers) {
                    std::snprintf(number, sizeof number, " %.17g", v);
                    out += number;
                }
            }
            SDL_Quit();
        } else {
            std::fprintf(stderr, "bunnymark: SDL does not start: %s\n", SDL_GetError());
        }
        for (size_t done = 0; done < out.size();) {
            ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string in;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        in.append(buf, size_t(n));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    Report r;
    std::istringstream words(in);
    words >> r.label;
    for (double v; words >> v;)
        r.numbers.push_back(v);
    return r;
}

// One program at one count: per round, the median of 300 frames in wall time and in CPU time
// of the whole process (the rasteriser's threads included, so time the machine's other work
// takes from it does not count).
struct Medians {
    std::vector<double> wall, cpu;
};

// Wall and CPU medians of 300 frames after a warm-up.
void fixedFrames(Stage& stage, size_t n, std::vector<double>& out) {
    for (int i = 0; i < 10; ++i)
        stage.frame(n);
    std::vector<double> wall, cpu;
    auto lastWall = std::chrono::steady_clock::now();
    double lastCpu = processCpuSeconds();
    for (int i = 0; i < kFixedFrames; ++i) {
        stage.frame(n);
        auto nowWall = std::chrono::steady_clock::now();
        double nowCpu = processCpuSeconds();
        wall.push_back(std::chrono::duration<double>(nowWall - lastWall).count());
        cpu.push_back(nowCpu - lastCpu);
        lastWall = nowWall;
        lastCpu = nowCpu;
    }
    out.push_back(middle(wall));
    out.push_back(middle(cpu));
}

// A program's round: wall and CPU medians at every fixed count, then its draw calls per
// frame at each (ours only; SDL does not tell).
template <typename StageT>
Report fixedRound(int w, int h) {
    StageT stage(w, h);
    if (!stage.ok()) return {};
    Report r{stage.name(), {}};
    std::vector<double> drawCalls;
    for (size_t n : kFixedCounts) {
        fixedFrames(stage, n, r.numbers);
        drawCalls.push_back(stage.drawCalls());
    }
    r.numbers.insert(r.numbers.end(), drawCalls.begin(), drawCalls.end());
    return r;
}

// The search's result: sprites per 60-fps frame and the draw calls of such a frame.
template <typename StageT>
Report searchRun() {
    StageT stage(kSearchW, kSearchH);
    if (!stage.ok()) return {};
    size_t sprites = spritesPerFrame(stage);
    averageFrame(stage, sprites);
    return {stage.name(), {double(sprites), double(stage.drawCalls())}};
}

struct SearchResult {
    size_t sprites = 0;
    double drawCalls = 0;
};
SearchResult g_ours, g_sdl;

template <typename StageT>
void searchBenchmark(benchmark::State& state, SearchResult& result) {
    for (auto _ : state) {
        Report r = inOwnProcess(searchRun<StageT>);
        if (r.numbers.size() < 2) return state.SkipWithError("the program did not start (no GL window?)");
        result = {size_t(r.numbers[0]), r.numbers[1]};
        state.SetLabel(r.label);
    }
    state.counters["sprites_per_60fps_frame"] = double(result.sprites);
    if (result.drawCalls >= 0) state.counters["draw_calls_per_frame"] = result.drawCalls;
}

void BM_OurRenderer(benchmark::State& state) {
    searchBenchmark<OurStage>(state, g_ours);
}

void BM_SdlRenderer(benchmark::State& state) {
    searchBenchmark<SdlStage>(state, g_sdl);
}

// Per sprite count, each program's medians over the rounds.
struct FixedResult {
    Medians ours, sdl;
    int drawCalls = 0;
};
std::map<size_t, FixedResult> g_fixed;

// Round by round SDL_Renderer's median over ours.
std::vector<double> ratios(const std::vector<double>& ours, const std::vector<double>& sdl) {
    std::vector<double> r;
    for (size_t i = 0; i < ours.size() && i < sdl.size(); ++i)
        r.push_back(sdl[i] / ours[i]);
    return r;
}

constexpr size_t kCounts = sizeof kFixedCounts / sizeof kFixedCounts[0];

// Files one program's round under each count; false when it did not run.
bool addRound(const Report& r, bool ours) {
    if (r.numbers.size() != 3 * kCounts) return false;
    for (size_t i = 0; i < kCounts; ++i) {
        FixedResult& f = g_fixed[kFixedCounts[i]];
        Medians& m = ours ? f.ours : f.sdl;
        m.wall.push_back(r.numbers[2 * i]);
        m.cpu.push_back(r.numbers[2 * i + 1]);
        if (ours) f.drawCalls = int(r.numbers[2 * kCounts + i]);
    }
    return true;
}

void BM_FixedCount(benchmark::State& state) {
    for (auto _ : state) {
        g_fixed.clear();
        for (int round = 0; round < kRounds; ++round) {
            if (!addRound(inOwnProcess([] { return fixedRound<OurStage>(g_fixedW, g_fixedH); }), true))
                return state.SkipWithError("our program did not start (no GL window?)");
            Report sdl = inOwnProcess([] { return fixedRound<SdlStage>(g_fixedW, g_fixedH); });
            if (!addRound(sdl, false)) return state.SkipWithError("the SDL_Renderer program did not start");
            state.SetLabel(sdl.label);
        }
    }
    for (auto& [n, r] : g_fixed) {
        std::string k = std::to_string(n);
        state.counters["ours_ms_" + k] = middle(r.ours.wall) * 1000;
        state.counters["sdl_ms_" + k] = middle(r.sdl.wall) * 1000;
        state.counters["ratio_" + k] = middle(ratios(r.ours.wall, r.sdl.wall));
        state.counters["cpu_ratio_" + k] = middle(ratios(r.ours.cpu, r.sdl.cpu));
    }
}

BENCHMARK(BM_OurRenderer)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SdlRenderer)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FixedCount)->Iterations(1)->Unit(benchmark::kSecond);

// Takes --window=WxH out of the arguments before the benchmark library reads them.
bool readWindowSize(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--window=", 9) != 0) continue;
        if (std::sscanf(argv[i] + 9, "%dx%d", &g_fixedW, &g_fixedH) != 2 || g_fixedW <= 0 || g_fixedH <= 0)
            return false;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        --i;
    }
    return true;
}

void printFixed() {
    if (g_fixed.empty()) return;
    std::printf(
        "bunnymark fixed counts, %dx%d, medians of %d frames in each of %d rounds "
        "(median round, lowest-highest round):\n",
        g_fixedW, g_fixedH, kFixedFrames, kRounds);
    auto line = [](const char* what, const std::vector<double>& ours, const std::vector<double>& sdl) {
        std::vector<double> r = ratios(ours, sdl);
        auto [lo, hi] = std::minmax_element(r.begin(), r.end());
        std::printf("    %s: ours %.2f ms, SDL_Renderer %.2f ms, ratio %.2f (%.2f-%.2f)\n", what,
                    middle(ours) * 1000, middle(sdl) * 1000, middle(r), *lo, *hi);
    };
    for (const auto& [n, r] : g_fixed) {
        std::printf("  %zu sprites (ours %d draw calls):\n", n, r.drawCalls);
        line("wall", r.ours.wall, r.sdl.wall);
        line("CPU ", r.ours.cpu, r.sdl.cpu);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!readWindowSize(argc, argv)) {
        std::fprintf(stderr, "bunnymark: --window needs WxH, such as --window=640x1136\n");
        return 2;
    }
    setenv("LP_NUM_THREADS", "4", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ours.sprites && g_sdl.sprites)
        std::printf(
            "bunnymark: ours %zu sprites per 60-fps frame (%.0f draw calls), SDL_Renderer %zu, ratio %.2f\n",
            g_ours.sprites, g_ours.drawCalls, g_sdl.sprites, double(g_ours.sprites) / double(g_sdl.sprites));
    printFixed();
    return 0;
}
