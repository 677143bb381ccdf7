#pragma once
// Plays a frame animation on a sprite by switching its picture.
#include "engine/action/Action.h"
#include "engine/render/Texture.h"
#include "engine/scene/Animation.h"

namespace engine {

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

    RefPtr<Animation> _animation;
    RefPtr<Texture> _original;
    int _shown = -1;
};

}  // namespace engine
