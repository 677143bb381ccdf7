// Every particle effect the game ships loads with its picture and, when it is a
// one-shot, finishes and removes itself in the time its settings promise.
#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

TEST(ShippedParticleEffects, LoadRunAndFinish) {
    namespace fs = std::filesystem;
    engine::Harness::Options options;
    options.assetRoot = testing_support::sourcePath("assets");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(options.assetRoot + "/effect"))
        if (entry.path().extension() == ".plist")
            names.push_back("effect/" + entry.path().filename().string());
    // With an empty list the loop below would pass without checking a single effect.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // Each effect gets its own harness, so nothing left by one can reach the next. The log
        // capture starts after it and hears only what follows.
        engine::Harness h(options);
        testing_support::LogCapture log;
        auto* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::ParticleSystem* p = engine::ParticleSystem::create(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_NE(p->getTexture(), nullptr) << name;
        EXPECT_GT(p->getLife(), 0) << name;
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(log.lines().empty()) << name << ": " << log.lines().front();
        // An endless effect has no end to wait for, so the checks above are all it gets.
        if (p->getDuration() == engine::ParticleSystem::DURATION_FOREVER) continue;
        // The weak pointer sees the removal without keeping the effect alive. After the advance
        // below, p may dangle and must not be used.
        engine::WeakPtr<engine::ParticleSystem> alive(p);
        p->setAutoRemoveOnFinish(true);
        scene->addChild(p);
        h.frame();
        EXPECT_GT(p->getParticleCount(), 0) << name;
        // A particle born at the very end of the duration can still live for life plus variance:
        // 0.2, 0.3 and 0.1 make 0.6 s, and 0.1 s is slack.
        h.advance(p->getDuration() + p->getLife() + p->getLifeVar() + 0.1);
        EXPECT_FALSE(alive) << name << " still running";
    }
}

TEST(ShippedParticleEffects, TheWhiteFlashesOfRemovalsAreGoneWithinHalfASecond) {
    // A big cascade throws dozens of them over the board at once.
    engine::Harness::Options options;
    options.assetRoot = testing_support::sourcePath("assets");
    engine::Harness h(options);
    for (const char* name :
         {"effect/single_explode.plist", "effect/4around_effect.plist", "effect/5effect_explode.plist"}) {
        engine::ParticleSystem* p = engine::ParticleSystem::create(name);
        ASSERT_NE(p, nullptr) << name;
        // The small tolerance absorbs float rounding in the sum.
        EXPECT_LE(p->getDuration() + p->getLife() + p->getLifeVar(), 0.5f + 1e-4f) << name;
    }
}
