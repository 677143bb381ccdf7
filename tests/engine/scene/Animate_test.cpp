/*
 * Plays picture animations on a sprite in a running scene and checks which texture shows after
 * given stretches of time. Textures are compared by pointer, which works because the cache hands
 * out the same object for the same file. The fixture starts the scene and loads the pictures;
 * tests then run an action and advance the harness clock.
 */
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/action/Animate.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::fixturePath;

namespace {

struct AnimatedSprite {
    // A member, so it is built before the constructor body touches the director and the texture
    // cache.
    Harness h;
    Sprite* sprite = nullptr;
    Texture* red = nullptr;
    Texture* blue = nullptr;
    Texture* big = nullptr;
    AnimatedSprite() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        sprite = Sprite::create(fixturePath("render/small_red.png"));
        scene->addChild(sprite);
        TextureCache* cache = TextureCache::getInstance();
        red = cache->addImage(fixturePath("render/small_red.png"));
        blue = cache->addImage(fixturePath("render/small_blue.png"));
        big = cache->addImage(fixturePath("render/big_green.png"));
    }
    Animation* animation(float delay, unsigned loops) {
        Animation* a = Animation::createWithFiles(
            {fixturePath("render/small_blue.png"), fixturePath("render/big_green.png")}, delay, loops);
        return a;
    }
};

}  // namespace

TEST(Animate, ShowsEachPictureForItsDelay) {
    AnimatedSprite f;
    f.sprite->runAction(Animate::create(f.animation(0.5f, 2)));
    struct Step {
        double advance;
        Texture* shown;
    };
    // Starts on the first frame, switches every 0.5 s, loops twice, keeps the last.
    const Step steps[] = {{0.1, f.blue}, {0.5, f.big}, {0.5, f.blue}, {0.5, f.big}, {1.0, f.big}};
    // The advances add up to 0.1, 0.6, 1.1, 1.6 and 2.6 s. Two pictures of 0.5 s played twice end
    // at 2.0 s, so the last step looks well past the end.
    for (const Step& s : steps) {
        f.h.advance(s.advance);
        EXPECT_EQ(f.sprite->getTexture(), s.shown) << f.h.frames();
    }
    EXPECT_EQ(f.sprite->getNumberOfRunningActions(), 0u);
    // The sprite takes the size of the picture it shows, here the last one.
    EXPECT_EQ(f.sprite->getContentSize(), Size(300, 200));
}

TEST(Animate, RestoresTheOriginalPictureWhenAsked) {
    AnimatedSprite f;
    Animation* a = f.animation(0.1f, 1);
    a->setRestoreOriginalFrame(true);
    f.sprite->runAction(Animate::create(a));
    // Halfway through the first 0.1 s picture; the next advance reaches 0.55 s, past the 0.2 s
    // total.
    f.h.advance(0.05);
    EXPECT_EQ(f.sprite->getTexture(), f.blue);
    f.h.advance(0.5);
    EXPECT_EQ(f.sprite->getTexture(), f.red);
    EXPECT_EQ(f.sprite->getContentSize(), Size(32, 32));
}

TEST(Animate, MissingPicturesAreLeftOut) {
    AnimatedSprite f;
    Animation* a =
        Animation::createWithFiles({fixturePath("render/small_blue.png"), fixturePath("render/nope.png"),
                                    fixturePath("render/big_green.png")},
                                   0.2f);
    // Only the two loadable files count, so the duration is 2 x 0.2 = 0.4 s, with no gap for the
    // missing one.
    ASSERT_EQ(a->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.4f);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}
