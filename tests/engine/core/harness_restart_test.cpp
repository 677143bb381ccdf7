/*
 * Checks two needs of bulk runs in one process: restart() must bring a used Harness back to its
 * starting state, and particle systems must end on time while drawing is off. The first test
 * records the opening random draws, disturbs the scene, clock, audio and files, restarts and
 * compares.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

// Many runs in one process (the level bot) must each start where a new harness would.
TEST(HarnessRestart, StartsAgainAsANewHarnessWould) {
    Harness h;
    // The first draw of each generator is kept, since an equal first draw after the restart shows
    // that both were seeded again.
    long first = ProcessRandom::next();
    float firstUniform = RandomEngine::getInstance().rand_0_1();
    Director::getInstance()->runWithScene(Scene::create());
    h.advance(1);
    h.clock().advance(3600);
    h.audio().playEffect("a.ogg", false, 1, 0, 1);
    std::ofstream(h.writablePath() + "profile") << "x";

    h.restart();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(ProcessRandom::next(), first);
    EXPECT_EQ(RandomEngine::getInstance().rand_0_1(), firstUniform);
    // The temporary second harness lives just for this statement and supplies the clock value that
    // a new one starts with.
    EXPECT_EQ(h.clock().now(), Harness().clock().now());
    EXPECT_TRUE(h.audio().effects().empty());
    EXPECT_EQ(h.frames(), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(h.writablePath()));
    EXPECT_TRUE(std::filesystem::is_empty(h.writablePath()));
}

// Headless bulk play draws nothing: particle systems then make no particles, yet end on time.
TEST(HarnessRestart, ParticlesWithDrawingOffMakeNothingAndStillEnd) {
    Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ParticleConfig config;
    config.totalParticles = 50;
    config.emissionRate = 100;
    config.duration = 0.5f;
    config.life = 1;
    for (bool drawing : {true, false}) {
        Director::getInstance()->setRenderingEnabled(drawing);
        ParticleSystem* p = ParticleSystem::createWithConfig(config, nullptr);
        p->setAutoRemoveOnFinish(true);
        // Finishing removes the system from its parent, so this reference keeps it alive for the
        // getParent() check.
        RefPtr<ParticleSystem> keep(p);
        scene->addChild(p);
        h.advance(0.25);
        // At 100 a second, a quarter second should have emitted about 25 of the 50 particles when
        // drawing is on, and none when it is off.
        EXPECT_EQ(p->getParticleCount() > 0, drawing);
        // With drawing on, the last particles are born near 0.5 s and live 1 s, so 2.25 s in total
        // covers them. With drawing off there are none to wait for, and 0.75 s is past the 0.5 s
        // duration.
        h.advance(drawing ? 2.0 : 0.5);
        EXPECT_EQ(p->getParent(), nullptr) << "drawing " << drawing;
    }
}
