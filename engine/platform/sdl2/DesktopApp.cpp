#include "engine/platform/sdl2/DesktopApp.h"

#include <SDL.h>

#include <memory>

#include "engine/Director.h"
#include "engine/audio/openal/OpenALAudioEngine.h"
#include "engine/base/AppConfig.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameTimer.h"
#include "engine/platform/PlatformView.h"
#include "engine/platform/sdl2/DesktopEvents.h"
#include "engine/platform/sdl2/SdlView.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Longest step real time may take in one frame (a debugger stop, a dragged window).
constexpr double kMaxFrameStep = 0.1;

void windowSize(const DesktopOptions& o, int& w, int& h) {
    if (o.width > 0 && o.height > 0) {
        w = o.width;
        h = o.height;
        return;
    }
    SDL_Rect usable{0, 0, 1920, 1080};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    defaultWindowSize(usable.w, usable.h, w, h);
}

// Takes the screenshot once game time reaches the wanted moment.
struct ScreenshotTaker {
    std::string path;
    double after = 0;
    bool done = false;
    bool ok = false;
    void capture(Renderer& r) {
        if (done || Director::getInstance()->getTotalTime() + 1e-6 < after) return;
        int w = 0, h = 0;
        std::vector<uint8_t> pixels = r.readPixels(w, h);
        ok = writeFramePng(path, w, h, pixels);
        done = true;
    }
};

}  // namespace

int runDesktop(ApplicationDelegate& app, const DesktopOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log("desktop: SDL does not start: %s", SDL_GetError());
        return 1;
    }
    GLContextAttrs attrs;
    app.initGLContextAttrs(attrs);
    int width = 0, height = 0;
    windowSize(options, width, height);
    std::unique_ptr<SdlView> view = SdlView::create(appConfig().name, attrs, width, height);
    if (!view) {
        SDL_Quit();
        return 1;
    }
    Director* director = Director::getInstance();
    // The window exists before launch so pictures loaded while launching have
    // a renderer; the application installs it as its view (and names it).
    director->setRenderer(&view->renderer());
    // Sound before launch too, so music the application starts while launching plays.
    std::unique_ptr<AudioEngine> audio = createDesktopAudioEngine();
    installAudioEngine(audio.get());
    SdlView* window = view.get();
    setPlatformViewFactory([window](const std::string& title) -> View* {
        window->setTitle(title);
        return window;
    });
    if (!options.assetRoot.empty())
        FileUtils::getInstance()->setAssetStore(std::make_shared<DirectoryAssetStore>(options.assetRoot));

    bool screenshotRun = !options.screenshotPath.empty();
    bool fixedFrames = screenshotRun && !options.screenshotInRealTime;
    ScreenshotTaker shot{options.screenshotPath, options.screenshotAfter};
    if (screenshotRun) view->setBeforeSwap([&shot, window] { shot.capture(window->renderer()); });
    DesktopEvents events(app, *view);
    events.setLifecycleEnabled(!screenshotRun);

    int exitCode = 0;
    if (!app.applicationDidFinishLaunching()) {
        log("desktop: the application did not start");
        exitCode = 1;
        director->end();
    }
    if (!director->getOpenGLView()) director->setOpenGLView(window);

    FrameTimer timer;
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double sinceStats = 0;
    while (!director->isEnded()) {
        SDL_Event e;
        // A stopped frame loop (in the background) waits for events instead of spinning.
        if (!director->isAnimating() && SDL_WaitEventTimeout(&e, 100)) events.handle(e);
        while (SDL_PollEvent(&e))
            events.handle(e);
        if (events.quitRequested()) director->end();

        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / frequency;
        last = now;
        double interval = director->getAnimationInterval();
        // Screenshot runs step fixed frames so the picture does not depend on machine speed.
        double dt = fixedFrames ? interval : std::min(elapsed, kMaxFrameStep);
        view->updateViewport();
        director->mainLoop(static_cast<float>(dt));
        if (shot.done) {
            if (!shot.ok) exitCode = 1;
            director->end();
        }
        if (!director->isAnimating()) continue;
        if (options.showStats) {
            timer.add(director->getLastFrameCpuSeconds(), director->getLastFrameDrawCalls());
            sinceStats += elapsed;
            if (sinceStats >= 1) {
                sinceStats = 0;
                log("desktop: stats %s", timer.summary().json().c_str());
                timer.reset();
            }
        }
        // Without vsync (or on a faster screen) wait out the rest of the frame interval.
        double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        if (!fixedFrames && spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    }
    if (screenshotRun && !shot.done) {
        log("desktop: the application ended before the screenshot at %.2f s", options.screenshotAfter);
        exitCode = 1;
    }
    app.applicationWillTerminate();

    TextureCache::getInstance()->removeAllTextures();
    setPlatformViewFactory(nullptr);
    director->setOpenGLView(nullptr);
    director->setRenderer(nullptr);
    installAudioEngine(nullptr);
    view.reset();
    SDL_Quit();
    return exitCode;
}

}  // namespace engine
