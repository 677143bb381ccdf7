/*
 * Draws test scenes in one real SDL window and keeps each frame's pixels for comparison. A stage
 * puts the shared view and its renderer into the director and hooks the moment before the swap;
 * frame() then runs the main loop, the hook copies the pixels, and at() and atWindow() read that
 * copy. The view outlives the stages, so each one sets its own window size and unhooks itself at
 * the end.
 */
#include "GlStage.h"

#include <SDL.h>

#include <cstdlib>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/base/Log.h"

namespace gltest {

namespace {

engine::SdlView* sharedView() {
    // Built on the first call only; a failed start leaves null, which later calls return without
    // trying again.
    static std::unique_ptr<engine::SdlView> view = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            engine::log("gl test: SDL does not start: %s", SDL_GetError());
            return std::unique_ptr<engine::SdlView>();
        }
        return engine::SdlView::create("gl test", engine::GLContextAttrs{}, 320, 568);
    }();
    return view.get();
}

engine::Harness::Options stageOptions() {
    engine::Harness::Options o;
    o.assetRoot = testing_support::sourcePath("assets");
    o.frameSize = engine::Size(320, 568);
    return o;
}

}  // namespace

::testing::AssertionResult near(const Pixel& got, const Pixel& want, int tolerance) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "), want ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

engine::LayerColor* rect(engine::Color4B c, float x, float y, float w, float h) {
    engine::LayerColor* l = engine::LayerColor::create(c, w, h);
    l->setPosition(x, y);
    return l;
}

void GlTest::SetUp() {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a stage built there does
    // not meet a null view.
    if (!GlStage::available()) GTEST_FAIL() << "no GL window (is an X server or xvfb-run there?)";
}

bool GlStage::available() {
    return sharedView() != nullptr;
}

GlStage::GlStage() : GlStage(engine::Size(320, 568)) {}

GlStage::GlStage(engine::Size window) : _harness(stageOptions()) {
    engine::SdlView* view = sharedView();
    // An earlier stage may have left the shared window at another size.
    if (view->getFrameSize() != window) view->setFrameSize(window);
    engine::Director* d = engine::Director::getInstance();
    d->setOpenGLView(view);
    d->setRenderer(&view->renderer());
    d->setClearColor(engine::Color4F(0, 0, 0, 1));
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::EXACT_FIT);
    view->updateViewport();
    // Read before the swap, because the back buffer's contents are undefined after it.
    view->setBeforeSwap([this, view] { _pixels = view->renderer().readPixels(_width, _height); });
    _scene = engine::Scene::create();
    d->runWithScene(_scene);
}

GlStage::~GlStage() {
    // The hook captures this stage, so it must not stay in the longer-lived view.
    sharedView()->setBeforeSwap(nullptr);
}

engine::GLRenderer& GlStage::renderer() {
    return sharedView()->renderer();
}

void GlStage::frame() {
    engine::Director::getInstance()->mainLoop(1.0f / 60);
}

engine::SdlView& GlStage::view() const {
    return *sharedView();
}

Pixel GlStage::at(float x, float y) const {
    engine::Vec2 p = sharedView()->designToWindow(engine::Vec2(x, y));
    return atWindow(static_cast<int>(p.x), static_cast<int>(p.y));
}

Pixel GlStage::atWindow(int px, int py) const {
    // Before the first frame both sizes are 0, so every point counts as outside.
    if (px < 0 || py < 0 || px >= _width || py >= _height) return {-1, -1, -1};
    // Four bytes a pixel, row by row: in a 320-wide window, pixel (10, 2) starts at byte (2 * 320
    // + 10) * 4 = 2600.
    const uint8_t* p = &_pixels[(static_cast<size_t>(py) * _width + px) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace gltest
