#include "engine/platform/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "engine/Director.h"
#include "engine/audio/LateAudioEngine.h"
#include "engine/audio/openal/OpenALAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/AssetArrival.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformView.h"
#include "engine/platform/web/WebEvents.h"
#include "engine/platform/web/WebView.h"

namespace engine {

namespace {

// Longest step real time may take in one frame (a tab that was in the background).
constexpr double kMaxFrameStep = 0.1;

// Lives as long as the page: the browser calls the frame loop after main has returned.
struct WebRun {
    std::unique_ptr<WebView> view;
    // Opened on the first touch, click or key: browsers refuse sound before one.
    LateAudioEngine audio;
    OpenALAudioEngine* openal = nullptr;  // the music is pumped here: no threads in a page
    std::unique_ptr<WebEvents> events;
    double last = 0;
};

// The page's date: this libc's time_t is 32-bit and would end in 2038.
class WebClock : public WallClock {
public:
    int64_t now() const override { return static_cast<int64_t>(emscripten_date_now() / 1000.0); }
};

void frame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    double now = emscripten_get_now() / 1000.0;
    double dt = std::min(now - run.last, kMaxFrameStep);
    run.last = now;
    Director* director = Director::getInstance();
    if (director->isEnded()) {
        emscripten_cancel_main_loop();
        return;
    }
    run.view->updateViewport();
    director->mainLoop(static_cast<float>(dt));
    if (run.openal) run.openal->pumpMusic();
}

}  // namespace

bool runWeb(ApplicationDelegate& app, const WebOptions& options) {
    GLContextAttrs attrs;
    app.initGLContextAttrs(attrs);
    clock::install(std::make_shared<WebClock>());
    static WebRun run;
    run.view = WebView::create(options.canvas, attrs);
    if (!run.view) return false;
    Director* director = Director::getInstance();
    director->setRenderer(&run.view->renderer());
    installAudioEngine(&run.audio);
    WebView* view = run.view.get();
    setPlatformViewFactory([view](const std::string& title) -> View* {
        view->setTitle(title);
        return view;
    });
    if (!options.assetRoot.empty())
        FileUtils::getInstance()->setAssetStore(std::make_shared<DirectoryAssetStore>(options.assetRoot));
    // The page streams part of the assets in after the start: Module.assetsArrived, 0..1
    // (missing: all there).
    setAssetArrivalProbe([] {
        return float(
            EM_ASM_DOUBLE({ return typeof Module.assetsArrived == 'number' ? Module.assetsArrived : 1; }));
    });
    run.events = std::make_unique<WebEvents>(app, *view, [] {
        if (!run.audio.isOpen())
            run.audio.open(createDesktopAudioEngine(nullptr, MusicPump::CALLER, &run.openal));
    });
    run.events->install();
    if (!app.applicationDidFinishLaunching()) {
        log("web: the application did not start");
        return false;
    }
    if (!director->getOpenGLView()) director->setOpenGLView(view);
    run.last = emscripten_get_now() / 1000.0;
    // The browser paces the loop to the screen; the game's own interval is not imposed here.
    emscripten_set_main_loop_arg(frame, &run, 0, 0);
    return true;
}

}  // namespace engine
