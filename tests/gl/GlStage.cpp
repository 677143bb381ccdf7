#include "GlStage.h"

#include <SDL.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/base/Log.h"

namespace gltest {

namespace {

engine::SdlView* sharedView() {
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

bool GlStage::available() {
    return sharedView() != nullptr;
}

GlStage::GlStage() : _harness(stageOptions()) {
    engine::SdlView* view = sharedView();
    engine::Director* d = engine::Director::getInstance();
    d->setOpenGLView(view);
    d->setRenderer(&view->renderer());
    d->setClearColor(engine::Color4F(0, 0, 0, 1));
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::EXACT_FIT);
    view->updateViewport();
    view->setBeforeSwap([this, view] { _pixels = view->renderer().readPixels(_width, _height); });
    _scene = engine::Scene::create();
    d->runWithScene(_scene);
}

GlStage::~GlStage() {
    sharedView()->setBeforeSwap(nullptr);
}

engine::GLRenderer& GlStage::renderer() {
    return sharedView()->renderer();
}

void GlStage::frame() {
    engine::Director::getInstance()->mainLoop(1.0f / 60);
}

Pixel GlStage::at(float x, float y) const {
    int px = static_cast<int>(x * _width / 640), py = static_cast<int>((1136 - y) * _height / 1136);
    if (px < 0 || py < 0 || px >= _width || py >= _height) return {-1, -1, -1};
    const uint8_t* p = &_pixels[(static_cast<size_t>(py) * _width + px) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace gltest
