/*
 * Drives the game one frame at a time through a single shared object. A scene change is only
 * queued when requested and is carried out inside a frame, before or after the scheduler update,
 * so scheduled code doesn't have its scene swapped while it runs. The scheduler also steps the
 * actions, then the scene is drawn, the autorelease pool is drained and the view is swapped. An
 * end request is likewise acted on by the next frame, after which frames do nothing until a reset.
 */
#include "engine/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/AppConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FrameTimer.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

namespace {
// Actions run before every other per-frame update.
constexpr int kActionManagerPriority = -10000;
}  // namespace

Director* Director::getInstance() {
    // Allocated once and not deleted here, so reset() renews the state inside this same object and
    // held pointers to it stay valid.
    static Director* instance = new Director();
    return instance;
}

// The first use must not drain the pool: objects autoreleased before it are still wanted.
Director::Director() {
    makeLoop();
}

// The view, renderer, clear color and timing switch survive. The scene exits while the old
// scheduler, action manager and dispatcher still exist, since makeLoop() replaces them only at the
// end.
void Director::reset() {
    if (_runningScene) {
        RefPtr<Scene> old = _runningScene;
        _runningScene.reset();
        old->onExit();
        old->cleanup();
    }
    _nextScene.reset();
    if (_eventDispatcher) _eventDispatcher->removeAllEventListeners();
    if (_actionManager) _actionManager->removeAllActions();
    if (_scheduler) _scheduler->unscheduleAll();
    AutoreleasePool::getInstance().clear();
    makeLoop();
}

void Director::makeLoop() {
    _scheduler = std::make_unique<Scheduler>();
    _actionManager = std::make_unique<ActionManager>();
    _eventDispatcher = std::make_unique<EventDispatcher>();
    // The scheduler's callback holds this raw pointer, so the scheduler and the action manager
    // must be replaced together.
    ActionManager* actions = _actionManager.get();
    _scheduler->scheduleUpdate(
        actions, kActionManagerPriority, [actions](float dt) { actions->update(dt); }, false);
    _animating = true;
    _endRequested = false;
    _ended = false;
    _renderingEnabled = true;
    _totalFrames = 0;
    _totalTime = 0;
    _lastFrameCpu = 0;
    _lastFrameDrawCalls = 0;
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    // Null leaves any queued scene in place; a second request before the switch replaces the
    // first.
    if (!scene) return;
    _nextScene = scene;
}

void Director::setOpenGLView(View* view) {
    _view = view;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : appConfig().designSize;
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2();
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : appConfig().designSize;
}

void Director::setNextScene() {
    RefPtr<Scene> incoming = std::move(_nextScene);
    RefPtr<Scene> outgoing = _runningScene;
    // A transition enters the new scene itself and, when it ends, exits the
    // scene it replaced (from its own onExit).
    bool outgoingIsTransition = outgoing && outgoing->isTransition();
    // Another scene asked for while a fade runs: the fade's own new scene
    // entered already and has to leave again.
    auto* fade = outgoingIsTransition ? dynamic_cast<TransitionFade*>(outgoing.get()) : nullptr;
    // With a fade from A to B, the fade's end brings B in as incoming: this is false and B is not
    // entered twice. If C is requested midway, it is true: B leaves, then the fade, and C is
    // entered below.
    bool fadeCutShort = fade && fade->getInScene() != incoming.get();
    if (fadeCutShort && fade->getInScene()->isRunning()) {
        fade->getInScene()->onExitTransitionDidStart();
        fade->getInScene()->onExit();
        fade->getInScene()->cleanup();
    }
    if (outgoing) {
        if (outgoingIsTransition) {
            outgoing->onExit();
            outgoing->cleanup();
        } else if (!incoming->isTransition()) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
            outgoing->cleanup();
        }
    }
    _runningScene = incoming;
    if (!outgoingIsTransition || fadeCutShort) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::purge() {
    if (_runningScene) {
        RefPtr<Scene> old = std::move(_runningScene);
        old->onExit();
        old->cleanup();
    }
    _nextScene.reset();
    _ended = true;
    AutoreleasePool::getInstance().clear();
}

void Director::mainLoop(float dt) {
    if (_ended) return;
    // Tested before the animation flag, so a stopped loop can still end.
    if (_endRequested) {
        purge();
        return;
    }
    if (!_animating) return;
    double start = _frameTiming ? threadCpuSeconds() : 0;
    if (_nextScene) setNextScene();
    _scheduler->update(dt);
    // A schedule may have asked for a new scene; show it this frame.
    if (_nextScene) setNextScene();
    drawScene();
    AutoreleasePool::getInstance().clear();
    _lastFrameCpu = _frameTiming ? threadCpuSeconds() - start : 0;
    if (_view) _view->swapBuffers();
    ++_totalFrames;
    _totalTime += dt;
}

void Director::drawScene() {
    // Cleared first so that a skipped draw reports 0 instead of the previous frame's count.
    _lastFrameDrawCalls = 0;
    if (!_renderer || !_renderingEnabled) return;
    if (_view) _renderer->setDesignSize(_view->getDesignResolutionSize());
    _renderer->beginFrame(_clearColor);
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::identity(), 255, Color3B::white());
    _renderer->endFrame();
    _lastFrameDrawCalls = _renderer->lastFrameStats().drawCalls;
}

// Leaves a queued scene waiting and the frame and time totals unchanged.
void Director::redraw() {
    if (_ended || _endRequested) return;
    drawScene();
    AutoreleasePool::getInstance().clear();
    if (_view) _view->swapBuffers();
}

}  // namespace engine
