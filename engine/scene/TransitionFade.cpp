/*
 * Runs a scene change as a scene of its own, which holds the old scene, the new scene and a colour
 * layer drawn over whichever of the two is showing. Entering it also enters the new scene and
 * schedules a step that makes the layer opaque by half time, switches the scene beneath and clears
 * the layer again. The last step hands the new scene to the director, and onExit then restores
 * events and closes the old scene.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <memory>

#include "engine/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    return autoreleased(t, t->initWithDuration(duration, scene, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!scene || !Scene::init()) return false;
    _duration = duration;
    _in = scene;
    // The old scene is whichever one runs at creation, not when the fade starts; it may be null,
    // hence the checks later on.
    _out = Director::getInstance()->getRunningScene();
    LayerColor* veil = LayerColor::create(Color4B(color, 0));
    _veil = veil;
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (_out) _out->onExitTransitionDidStart();
    _in->onEnter();
    _veil->onEnter();
    // The veil's opacity follows a triangle over the whole duration.
    float half = _duration / 2;
    // Summed in double: float frame steps drift a frame late over long fades.
    auto elapsed = std::make_shared<double>(0);
    schedule(
        [this, elapsed, half](float dt) {
            constexpr double kEpsilon = 1e-6;
            *elapsed += dt;
            float e = static_cast<float>(*elapsed);
            bool pastHalf = *elapsed + kEpsilon >= half;
            // With a duration of 1, alpha is 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s. A
            // zero duration skips the division and finishes on the first step.
            float alpha = half > 0 ? (pastHalf ? std::max(0.f, 2.f - e / half) : e / half) : 0.f;
            _showIn = pastHalf;
            _veil->setOpacity(static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255));
            if (*elapsed + kEpsilon >= _duration) finish();
        },
        0, "fade");
}

void TransitionFade::finish() {
    unschedule("fade");
    Director::getInstance()->replaceScene(_in.get());
}

void TransitionFade::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    _veil->onExit();
    if (_out) {
        _out->onExit();
        _out->cleanup();
    }
    // Unless the fade was cut short and its new scene left already.
    if (_in->isRunning()) _in->onEnterTransitionDidFinish();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    _veil->cleanup();
    // Drops the reference to the old scene; visit copes with the null this leaves.
    _out.reset();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                           const Color3B& parentColor) {
    Scene* shown = _showIn ? _in.get() : _out.get();
    if (shown) shown->visit(renderer, parentTransform, parentOpacity, parentColor);
    _veil->visit(renderer, parentTransform, parentOpacity, parentColor);
}

}  // namespace engine
