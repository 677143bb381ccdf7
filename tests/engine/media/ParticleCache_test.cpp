// Particle files are read and parsed once per process; effects copy the cached settings.
#include <gtest/gtest.h>

#include <map>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/testing/Harness.h"

using engine::ParticleSystem;

namespace {

// The third-party particle files as packaged assets, counting each name's reads.
class CountingStore : public engine::DirectoryAssetStore {
public:
    CountingStore() : DirectoryAssetStore(testing_support::thirdPartyPath("")) {}
    // Mutable because read is const. Asking for a name that was never read adds it with a count of
    // 0.
    mutable std::map<std::string, int> reads;
    engine::ReadStatus read(const std::string& name, std::vector<uint8_t>& out) const override {
        // Counted before the read, so failed attempts count too.
        ++reads[name];
        return DirectoryAssetStore::read(name, out);
    }
};

// A new fixture is made for each test, so the read counts start from nothing every time.
class ParticleCacheTest : public ::testing::Test {
protected:
    engine::Harness h;
    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
    // The fixture keeps its own share of the store, so a test can look at the counts while the
    // file utilities use it.
    void SetUp() override { engine::FileUtils::getInstance()->setAssetStore(store); }
};

TEST_F(ParticleCacheTest, AHundredEffectsOfOneFileReadItOnce) {
    // fire.plist names its picture beside it (fire.png); ex.plist embeds a gzipped TIFF.
    for (const char* file : {"particles/fire.plist", "particles/ex.plist"}) {
        SCOPED_TRACE(file);
        engine::Texture* first = nullptr;
        for (int i = 0; i < 100; ++i) {
            ParticleSystem* p = ParticleSystem::create(file);
            ASSERT_NE(p, nullptr);
            ASSERT_NE(p->getTexture(), nullptr);
            // Remembers the texture of the first effect; the other 99 must point to the same
            // object.
            if (!first) first = p->getTexture();
            EXPECT_EQ(p->getTexture(), first);  // one picture, decoded once
        }
        EXPECT_EQ(store->reads[file], 1);
    }
    // The picture is a separate asset with its own count, so sharing the settings alone would not
    // satisfy this.
    EXPECT_EQ(store->reads["particles/fire.png"], 1);
}

TEST_F(ParticleCacheTest, EachEffectChangesItsOwnCopyOfTheSettings) {
    ParticleSystem* a = ParticleSystem::create("particles/fire.plist");
    ASSERT_NE(a, nullptr);
    // Changed before the second effect is made, so a write that reached the cached settings would
    // show up in b.
    a->setDuration(3);
    a->setTotalParticles(7);
    a->setPosition({1, 2});
    ParticleSystem* b = ParticleSystem::create("particles/fire.plist");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getDuration(), ParticleSystem::DURATION_FOREVER);
    EXPECT_EQ(b->getTotalParticles(), 500);
    EXPECT_EQ(b->getPosition(), b->getConfig().sourcePosition);
}

TEST_F(ParticleCacheTest, ClearingTheTextureCacheReadsTheFileAgain) {
    ASSERT_NE(ParticleSystem::create("particles/fire.plist"), nullptr);
    // Drops the parsed settings along with the textures, which is why both the plist and the
    // picture are read a second time below.
    engine::TextureCache::getInstance()->removeAllTextures();
    ParticleSystem* again = ParticleSystem::create("particles/fire.plist");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getTexture(), nullptr);  // a fresh picture on the renderer
    EXPECT_EQ(store->reads["particles/fire.plist"], 2);
    EXPECT_EQ(store->reads["particles/fire.png"], 2);
}

TEST_F(ParticleCacheTest, AFileThatIsNoEffectIsReadAndReportedOnce) {
    testing_support::LogCapture log;
    // Covers two ways to fail: a file that is no particle file, and a missing one.
    auto tryBoth = [] {
        EXPECT_EQ(ParticleSystem::create("README.md"), nullptr);
        EXPECT_EQ(ParticleSystem::create("particles/missing.plist"), nullptr);
    };
    tryBoth();
    // The first try sets the measure. Four more must add no line, which shows that failures are
    // remembered like successes.
    const size_t linesOfOneTry = log.lines().size();
    EXPECT_GE(log.count("README.md"), 1u);
    EXPECT_GE(log.count("missing.plist"), 1u);
    for (int i = 0; i < 4; ++i)
        tryBoth();
    EXPECT_EQ(log.lines().size(), linesOfOneTry);
    // Ten calls in all, five of them for this name, and still one read.
    EXPECT_EQ(store->reads["README.md"], 1);
}

}  // namespace
