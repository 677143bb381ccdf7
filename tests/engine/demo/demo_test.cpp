/*
 * Runs the demo scene on the real asset directory and checks what a player would see and do. Both
 * tests start the scene through the Director, advance the harness, then look nodes up by name and
 * read their state. One covers the drawn content and its cost in draw calls, the other a tap and
 * the back key.
 */
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/demo/DemoScene.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
Harness::Options withAssets() {
    Harness::Options o;
    o.assetRoot = testing_support::sourcePath("assets");
    return o;
}
}  // namespace

TEST(Demo, ShowsClipsAnAnimationAndBatchesItsBerries) {
    Harness h(withAssets());
    Director::getInstance()->runWithScene(demo::DemoLayer::createScene());
    h.advance(1.0);
    ASSERT_NE(h.find("DemoLayer"), nullptr) << h.dumpTree();
    auto* clip = dynamic_cast<ClippingNode*>(h.find("clip"));
    auto* inverted = dynamic_cast<ClippingNode*>(h.find("inverted"));
    // A wrong name and a wrong node type both end as null here, so this one check covers both
    // before the pointers are used.
    ASSERT_TRUE(clip && inverted);
    EXPECT_TRUE(inverted->isInverted());
    auto* particles = dynamic_cast<ParticleSystem*>(h.find("particles"));
    ASSERT_NE(particles, nullptr);
    EXPECT_GT(particles->getParticleCount(), 20);
    // The animation keeps switching pictures.
    auto* animated = dynamic_cast<Sprite*>(h.find("animated"));
    ASSERT_NE(animated, nullptr);
    // Just two moments are compared, so an animation whose cycle fits evenly into 0.25 s would
    // show the same picture again and fail.
    Texture* before = animated->getTexture();
    h.advance(0.25);
    EXPECT_NE(animated->getTexture(), before);
    // Two dozen berries from four small pictures cost far fewer draw calls than sprites.
    const FrameStats& stats = h.renderer().lastFrameStats();
    // The lower bound on quads gives the draw call limit below its meaning: an empty scene would
    // also stay under 20 calls.
    EXPECT_GT(stats.quads, 40);
    EXPECT_LT(stats.drawCalls, 20);
}

TEST(Demo, AClickSpraysSparksAndDropsABerryAndTheBackKeyEndsIt) {
    Harness h(withAssets());
    Director::getInstance()->runWithScene(demo::DemoLayer::createScene());
    h.advance(0.1);
    auto* layer = dynamic_cast<demo::DemoLayer*>(h.find("DemoLayer"));
    ASSERT_NE(layer, nullptr);
    // Counted before the tap, so the test does not depend on how many berries the scene starts
    // with.
    size_t berries = layer->berryCount();
    h.tap(Vec2(320, 900));
    EXPECT_EQ(layer->berryCount(), berries + 1);
    EXPECT_EQ(layer->clicks(), 1);
    h.advance(0.1);
    ASSERT_NE(h.find("burst"), nullptr);
    // The spray ends and takes itself away.
    h.advance(2);
    EXPECT_EQ(h.find("burst"), nullptr);
    h.back();
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
}
