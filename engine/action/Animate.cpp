/*
 * Maps the action's fraction to a frame index across all loops and swaps the sprite's texture when
 * that index changes, keeping the first texture for an optional restore.
 */
#include "engine/action/Animate.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    return autoreleased(a, a->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    _animation = animation;
    return initWithDuration(animation->getDuration() *
                            static_cast<float>(std::max(1u, animation->getLoops())));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    _original = sprite ? sprite->getTexture() : nullptr;
    // No frame has index -1, so the first update sets a texture.
    _shown = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    const int perLoop = static_cast<int>(frames.size());
    const int total = perLoop * static_cast<int>(std::max(1u, _animation->getLoops()));
    // With 4 frames and 2 loops, t = 0.6 gives 4 of 8, which is frame 0 of the second loop; t = 1
    // gives 8, capped to 7, so frame 3.
    int index = std::min(static_cast<int>(t * static_cast<float>(total)), total - 1) % perLoop;
    if (index == _shown) return;
    _shown = index;
    sprite->setTexture(frames[index].get());
}

void Animate::stop() {
    // Must come before the base stop, which clears _target.
    if (auto* sprite = dynamic_cast<Sprite*>(_target); sprite && _animation->getRestoreOriginalFrame())
        sprite->setTexture(_original.get());
    _original.reset();
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(_animation.get());
}

}  // namespace engine
