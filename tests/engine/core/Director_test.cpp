/*
 * Drives the Director frame by frame through a Harness and checks when scene changes happen, which
 * callbacks they send and what a frame does while the loop or the rendering is off. LoggingScene
 * writes its callbacks into a list owned by the test, so the order across several scenes can be
 * compared at once; DrawCounter counts how often it is drawn. The tests create the Harness before
 * they reach for the Director. Time passes only through frame and advance, with half a second
 * worth 30 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/action/IntervalActions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Borrows the log and does not own it. Scenes that share one log give a single sequence, in which
// the exit of one scene can be placed against the entry of another.
class LoggingScene : public Scene {
public:
    static LoggingScene* create(std::vector<std::string>* log, std::string name) {
        auto* s = new LoggingScene();
        s->_log = log;
        s->_tag = std::move(name);
        // A failed init makes autoreleased free the scene and return null, so the fields set above
        // are then gone too.
        return autoreleased(s, s->init());
    }
    void onEnter() override {
        Scene::onEnter();
        _log->push_back(_tag + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        _log->push_back(_tag + ".finish");
    }
    void onExit() override {
        _log->push_back(_tag + ".exit");
        Scene::onExit();
    }

private:
    std::vector<std::string>* _log = nullptr;
    std::string _tag;
};
}  // namespace

TEST(Director, ReplaceSceneTakesEffectOnTheNextFrame) {
    std::vector<std::string> log;  // outlives the harness, whose teardown exits the scene
    Harness h;
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::create(&log, "a"));
    h.frame();
    d->replaceScene(LoggingScene::create(&log, "b"));
    // Read before the next frame: replaceScene has so far only noted the request, so scene a has
    // not exited and b has not entered.
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.finish"}));
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.finish", "a.exit", "b.enter", "b.finish"}));
}

TEST(Director, FadeTransitionExitsTheOldSceneThenFinishesTheNewOne) {
    std::vector<std::string> log;  // outlives the harness, whose teardown exits the scene
    Harness h;
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::create(&log, "old"));
    h.frame();
    log.clear();
    Scene* next = LoggingScene::create(&log, "new");
    d->replaceScene(TransitionFade::create(1.0f, next));
    // Halfway through, both scenes are on stage: the new one has entered but not finished, and the
    // old one has not exited.
    h.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"new.enter"}));
    EXPECT_NE(d->getRunningScene(), next);
    // Brings the total to 1.1 s, past the 1.0 s fade.
    h.advance(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"new.enter", "old.exit", "new.finish"}));
    EXPECT_EQ(d->getRunningScene(), next);
}

TEST(Director, TouchesAreOffDuringATransition) {
    Harness h;
    Director* d = Director::getInstance();
    d->runWithScene(Scene::create());
    h.frame();
    d->replaceScene(TransitionFade::create(1.0f, Scene::create()));
    // The replacement waits for the next frame, so the fade is not up, and touches are not off,
    // until this has run.
    h.frame();
    EXPECT_FALSE(d->getEventDispatcher()->isEnabled());
    h.advance(1.1);
    EXPECT_TRUE(d->getEventDispatcher()->isEnabled());
}

TEST(Director, StoppedFrameLoopRunsNoSchedules) {
    Harness h;
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    h.frame();
    int ticks = 0;
    // An interval of 0 fires on every frame, which makes ticks a frame count.
    scene->schedule([&](float) { ++ticks; }, 0, "t");
    d->stopAnimation();
    h.advance(0.5);
    EXPECT_EQ(ticks, 0);
    d->startAnimation();
    h.advance(0.5);
    // Exactly the 30 frames since the restart: the half second spent stopped is not made up for.
    EXPECT_EQ(ticks, 30);
}

// Counts how often the scene walk reaches it.
class DrawCounter : public LayerColor {
public:
    static DrawCounter* create() {
        auto* n = new DrawCounter();
        return autoreleased(n, n->initWithColor(Color4B(255, 0, 0, 255), 10, 10));
    }
    // The base call has to stay, since the layer's own drawing is what produces the draw call that
    // the statistics are checked for.
    void draw(Renderer& r, const AffineTransform& t, uint8_t opacity, const Color3B& color) override {
        ++draws;
        LayerColor::draw(r, t, opacity, color);
    }
    int draws = 0;
};

// Bulk headless play: schedules and actions run as ever, the scene walk does not.
TEST(Director, RenderingOffRunsTheFrameWithoutDrawing) {
    Harness h;
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    DrawCounter* sprite = DrawCounter::create();
    scene->addChild(sprite);
    d->runWithScene(scene);
    h.frame();
    EXPECT_EQ(d->getLastFrameDrawCalls(), 1);
    EXPECT_EQ(h.renderer().lastFrameStats().drawCalls, 1);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "t");
    sprite->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    d->setRenderingEnabled(false);
    // Thirty frames without drawing: the timer ticks 30 times and the move reaches its end, while
    // the draw count stays at the 1 from the frame before.
    h.advance(0.5);
    EXPECT_EQ(ticks, 30);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 30);
    EXPECT_EQ(d->getLastFrameDrawCalls(), 0);
    EXPECT_EQ(sprite->draws, 1);
    // Every frame went into the harness's statistics, drawn or not.
    FrameTimer::Summary s = h.frameStats().summary();
    // One drawn frame plus 30 undrawn ones. The maximum of 1 draw call comes from the drawn one.
    EXPECT_EQ(s.frames, 31u);
    EXPECT_EQ(s.drawCallsMax, 1);
    EXPECT_GE(s.cpuMsMax, s.cpuMsP50);
    d->setRenderingEnabled(true);
    h.frame();
    EXPECT_EQ(d->getLastFrameDrawCalls(), 1);
    EXPECT_EQ(sprite->draws, 2);
}

// Counting batches without copying quads: the same draw calls, no quads kept.
TEST(Director, NullRendererCountsWithoutKeepingQuads) {
    Harness::Options o;
    o.keepQuads = false;
    Harness h(o);
    Scene* scene = Scene::create();
    for (int i = 0; i < 3; ++i)
        scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 10, 10));
    Director::getInstance()->runWithScene(scene);
    h.frame();
    // Three layers make three quads but share one batch, and the counts hold although the quads
    // themselves are not kept.
    EXPECT_EQ(h.renderer().lastFrameStats().quads, 3);
    EXPECT_EQ(h.renderer().lastFrameBatches().size(), 1u);
    EXPECT_TRUE(h.renderer().lastFrameQuads().empty());
}

TEST(Director, EndExitsTheRunningSceneAndStopsTheLoop) {
    std::vector<std::string> log;  // outlives the harness, whose teardown exits the scene
    Harness h;
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::create(&log, "s"));
    h.frame();
    d->end();
    // The checks wait for one more frame after end, so nothing is claimed here about the state
    // right after end returns.
    h.frame();
    EXPECT_TRUE(d->isEnded());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(log.back(), "s.exit");
}

TEST(Director, ExactFitStretchesTheDesignAreaOverTheWindow) {
    Harness::Options o;
    o.frameSize = Size(450, 800);
    Harness h(o);
    View& v = h.view();
    // The axes are scaled apart, 450 / 640 across and 800 / 1136 down, so the whole design area
    // stays visible although the proportions differ slightly.
    v.setDesignResolutionSize(640, 1136, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(640, 1136));
    // Window y runs down and design y runs up, so the window's bottom right corner is (640, 0) in
    // the design.
    Vec2 bottomRight = v.windowToDesign({450, 800});
    EXPECT_NEAR(bottomRight.x, 640, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    Vec2 centre = v.windowToDesign({225, 400});
    EXPECT_NEAR(centre.x, 320, 1e-3);
    EXPECT_NEAR(centre.y, 568, 1e-3);
}

TEST(Director, LongFadesEndOnTheirLastFrame) {
    for (float seconds : {1.5f, 2.0f, 3.0f}) {
        SCOPED_TRACE(seconds);
        Harness h;
        Director* d = Director::getInstance();
        d->runWithScene(Scene::create());
        h.frame();
        Scene* next = Scene::create();
        d->replaceScene(TransitionFade::create(seconds, next));
        // 90, 120 and 180 frames, counted from the replaceScene call, so the frame that brings the
        // fade up is one of them. Adding up 1/60 steps can fall a hair short of the duration,
        // which would end the fade a frame late.
        long frames = std::lround(seconds * 60);
        for (long i = 1; i < frames; ++i)
            h.frame();
        // One frame before the end the new scene must not be running yet; the single frame after
        // this check has to finish the job.
        EXPECT_NE(d->getRunningScene(), next);
        h.frame();
        EXPECT_EQ(d->getRunningScene(), next);
    }
}

// A scene (or another fade) asked for halfway through a fade.
TEST(Director, AReplacementDuringAFadeStillTakesTheStage) {
    for (bool viaFade : {false, true}) {
        SCOPED_TRACE(viaFade ? "fade" : "scene");
        std::vector<std::string> log;  // outlives the harness, whose teardown exits the scene
        Harness h;
        Director* d = Director::getInstance();
        d->runWithScene(LoggingScene::create(&log, "old"));
        h.frame();
        log.clear();
        d->replaceScene(TransitionFade::create(1.0f, LoggingScene::create(&log, "fading")));
        h.advance(0.5);
        Scene* next = LoggingScene::create(&log, "next");
        d->replaceScene(viaFade ? TransitionFade::create(1.0f, next) : next);
        // A second fade needs its full 60 frames, a plain scene only the next one.
        h.advance(viaFade ? 1.0 : 1.0 / 60);
        // Both routes leave the same log. The scene that was fading in exits without ever
        // finishing, and the old scene, still on stage during the fade, has to be exited as well.
        EXPECT_EQ(log, (std::vector<std::string>{"fading.enter", "fading.exit", "old.exit", "next.enter",
                                                 "next.finish"}));
        EXPECT_EQ(d->getRunningScene(), next);
        EXPECT_TRUE(next->isRunning());
        // The interrupted fade had switched touches off, and its removal must not leave them off.
        EXPECT_TRUE(d->getEventDispatcher()->isEnabled());
    }
}
