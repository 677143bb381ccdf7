// Particle effects: reading the effect files, simulating with a seed, drawing as one batch, finishing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleTexture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using engine::ParticleConfig;
using engine::ParticleSystem;
using engine::Vec2;
using testing_support::LogCapture;

namespace {

// The name is appended as it stands, so it must carry its extension; the tests pass both effect
// files and pictures such as fire.png.
std::string effect(const std::string& name) {
    return testing_support::thirdPartyPath("particles/" + name);
}

// Callers construct their Harness before calling this. The scene is already handed to the director
// when the pointer comes back, so children can be added and frames run at once.
engine::Scene* runScene() {
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

// Averages the four corners, which gives the middle of the quad whatever its rotation: corners at
// x = 95, 105, 95 and 105 average to 100. Tests can therefore check a position without caring
// about size or spin.
Vec2 quadCenter(const engine::Quad& q) {
    return {(q.v[0].x + q.v[1].x + q.v[2].x + q.v[3].x) / 4, (q.v[0].y + q.v[1].y + q.v[2].y + q.v[3].y) / 4};
}

// One still particle that lives long: positions are easy to predict.
ParticleConfig stillParticle() {
    // With a life of 100 s against runs of half a second at most, nothing dies during a test. At
    // 1000 particles a second one is due after a millisecond, so the first frame emits it, and
    // totalParticles = 1 keeps a second from following. Equal start and end values leave size and
    // colour the same at any age.
    ParticleConfig c;
    c.totalParticles = 1;
    c.life = 100;
    c.emissionRate = 1000;
    c.startSize = c.endSize = 10;
    c.startColor = c.endColor = {1, 1, 1, 1};
    return c;
}

// Gives the tests that build a config by hand a plain picture without reading a file. The 16 bytes
// are 2 x 2 pixels of 4 channels, all 255, so white and fully opaque.
engine::Texture* whiteTexture() {
    engine::Image img;
    img.width = img.height = 2;
    img.rgba.assign(16, 255);
    return engine::TextureCache::getInstance()->addImage(img, "white");
}

}  // namespace

// What one effect file must yield once loaded. The rows below are filled in by position, so
// changing the order of the fields means changing the rows too.
struct ConfigFacts {
    const char* file;
    ParticleConfig::Mode mode;
    engine::BlendFunc blend;
    // In seconds. A duration of -1 stands for an effect without an end: fire.plist has it and is
    // still active after five seconds in the test further down.
    float duration, life;
    int total;
    int textureWidth, textureHeight;  // the separate file or the embedded picture
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as ConfigFacts. Without it a failure would show the raw bytes of the
// struct.
void PrintTo(const ConfigFacts& f, std::ostream* os) {
    *os << f.file;
}

class ParticleEffectFile : public ::testing::TestWithParam<ConfigFacts> {};

// Runs once per row of the table below, with a Harness of its own. The pointers are checked with
// ASSERT because the lines after them dereference the effect and its texture.
TEST_P(ParticleEffectFile, LoadsSettingsAndPicture) {
    const ConfigFacts& f = GetParam();
    engine::Harness h;
    LogCapture log;
    ParticleSystem* p = ParticleSystem::create(effect(f.file));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getEmitterMode(), f.mode);
    // The getter gives the factors as the file states them. Fire reads {770, 1} here although its
    // batch is later drawn with {1, 1}.
    EXPECT_EQ(p->getBlendFunc(), f.blend);
    EXPECT_FLOAT_EQ(p->getDuration(), f.duration);
    EXPECT_FLOAT_EQ(p->getLife(), f.life);
    EXPECT_EQ(p->getTotalParticles(), f.total);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), f.textureWidth);
    EXPECT_EQ(p->getTexture()->getPixelsHigh(), f.textureHeight);
    // The message is evaluated only when the check fails, that is when there is at least one line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

INSTANTIATE_TEST_SUITE_P(
    ThirdParty, ParticleEffectFile,
    ::testing::Values(
        ConfigFacts{"fire.plist", ParticleConfig::Mode::GRAVITY, {770, 1}, -1, 0.7237f, 500, 64, 64},
        ConfigFacts{"hyperflash.plist",
                    ParticleConfig::Mode::RADIUS,
                    {1, 1},
                    0.2f,
                    0.18869729999999998f,
                    10,
                    256,
                    256},
        ConfigFacts{"dust.plist", ParticleConfig::Mode::GRAVITY, {770, 771}, 0.1f, 0.05f, 150, 56, 56},
        ConfigFacts{"duman-2.plist", ParticleConfig::Mode::GRAVITY, {1, 771}, 0.2f, 0.05f, 2000, 193, 139},
        ConfigFacts{"ex.plist", ParticleConfig::Mode::GRAVITY, {1, 772}, 0.5f, 0.6525621f, 343, 64, 64}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the file name
        // is cut at its first dot or dash: "duman-2.plist" becomes "duman". A new file must differ
        // before that point, as the names have to be unique.
        std::string name = info.param.file;
        return name.substr(0, name.find_first_of(".-"));
    });

// Works on parsed dictionaries alone, so it needs no Harness. Fire and dust cover the gravity
// settings and hyperflash the radial ones; the last argument is the label used in log lines.
TEST(ParticleConfig, ReadsGravityAndRadialSettings) {
    ParticleConfig fire, flash, dust;
    ASSERT_TRUE(
        engine::readParticleConfig(engine::readPlistFile(effect("fire.plist")).asValueMap(), fire, "fire"));
    ASSERT_TRUE(engine::readParticleConfig(engine::readPlistFile(effect("hyperflash.plist")).asValueMap(),
                                           flash, "hf"));
    ASSERT_TRUE(
        engine::readParticleConfig(engine::readPlistFile(effect("dust.plist")).asValueMap(), dust, "dust"));
    EXPECT_FLOAT_EQ(fire.angle, 244.11000061035156f);
    EXPECT_FLOAT_EQ(fire.angleVar, 142.6199951171875f);
    EXPECT_FLOAT_EQ(fire.gravity.speedVar, 190.79000000000002f);
    EXPECT_EQ(fire.gravity.gravity, Vec2(0, 671.0499877929688f));
    EXPECT_FLOAT_EQ(fire.gravity.tangentialAccel, 144.74000549316406f);
    EXPECT_EQ(fire.startColor, engine::Color4F(0.8582663536071777f, 0.34931084513664246f, 0, 1));
    EXPECT_FLOAT_EQ(fire.endColor.a, 0);
    EXPECT_FLOAT_EQ(fire.startSize, 50.95f);
    EXPECT_FLOAT_EQ(fire.endSize, 64);
    EXPECT_EQ(fire.sourcePosition, Vec2(160, 240));
    EXPECT_EQ(fire.positionType, ParticleConfig::PositionType::FREE);
    EXPECT_FLOAT_EQ(flash.radius.startRadius, 3);
    EXPECT_FLOAT_EQ(flash.radius.startRadiusVar, 3);
    EXPECT_FLOAT_EQ(flash.radius.endRadius, 0);
    EXPECT_FLOAT_EQ(flash.startSize, 204);
    EXPECT_FLOAT_EQ(flash.endSize, 256);
    // A negative acceleration must keep its sign through the reading.
    EXPECT_FLOAT_EQ(dust.gravity.radialAccel, -100);
    EXPECT_EQ(dust.posVar, Vec2(0, 4));
}

// A well-formed dictionary without any effect settings is turned down as a whole, and the one log
// line carries the label passed in.
TEST(ParticleConfig, RefusesADictionaryThatIsNoEffect) {
    LogCapture log;
    ParticleConfig c;
    EXPECT_FALSE(engine::readParticleConfig({{"name", engine::Value("level 3")}}, c, "level.plist"));
    EXPECT_EQ(log.count("level.plist"), 1u);
}

// Unusable numbers do not make the reading fail: it still returns true, and the settings concerned
// end up at usable values. The infinite speed and the NaN angle both become 0.
TEST(ParticleConfig, BrokenNumbersFallBackSafely) {
    LogCapture log;
    ParticleConfig c;
    engine::ValueMap d{{"maxParticles", engine::Value(1e12)},
                       {"blendFuncSource", engine::Value(12345)},
                       {"positionType", engine::Value(std::nan(""))},
                       {"particleLifespan", engine::Value(2)},
                       {"speed", engine::Value(INFINITY)},
                       {"angle", engine::Value(std::nan(""))}};
    ASSERT_TRUE(engine::readParticleConfig(d, c, "odd.plist"));
    EXPECT_EQ(c.gravity.speed, 0);
    EXPECT_EQ(c.angle, 0);
    EXPECT_EQ(c.blend, engine::BlendFunc::additive());
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::FREE);
    // 1e12 does not fit a 32-bit int. The test asks only that the count does not come out negative
    // and leaves the exact value open.
    EXPECT_GE(c.totalParticles, 0);
    EXPECT_EQ(log.count("odd.plist"), 1u);  // the unknown blend factor
}

TEST(ParticleSystem, EmbeddedPicturesDecodeGzippedOrNot) {
    for (const char* file : {"duman-2.plist", "ex.plist"}) {
        // Kept as a string of its own because the parsed Value is a temporary that is gone at the
        // end of this statement.
        std::string data = engine::readPlistFile(effect(file)).asValueMap().at("textureImageData").asString();
        engine::Image img;
        ASSERT_TRUE(engine::decodeEmbeddedPicture(data, img, file)) << file;
        EXPECT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4);
        // Premultiplied: no channel above alpha.
        bool premultiplied = true;
        // Each step of 4 bytes is one RGBA pixel, with alpha at i + 3. The results are gathered in
        // one flag so that a bad picture gives one failure instead of thousands.
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            premultiplied &= img.rgba[i] <= img.rgba[i + 3] && img.rgba[i + 1] <= img.rgba[i + 3];
        EXPECT_TRUE(premultiplied) << file;
    }
    LogCapture log;
    engine::Image img;
    EXPECT_FALSE(engine::decodeEmbeddedPicture("H4sIAAAA", img, "cut.plist"));  // gzip magic, then nothing
    EXPECT_FALSE(engine::decodeEmbeddedPicture("not base64!", img, "junk.plist"));
    EXPECT_EQ(log.count("cut.plist"), 1u);
    EXPECT_EQ(log.count("junk.plist"), 1u);
}

// Two different failures with the same outcome: a path that does not exist, and a file that exists
// but is no plist. In both cases the log line must name the file.
TEST(ParticleSystem, MissingOrBrokenFileGivesNullWithALogLine) {
    engine::Harness h;
    LogCapture log;
    EXPECT_EQ(ParticleSystem::create("/nonexistent/effect/Red.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create(testing_support::thirdPartyPath("README.md")), nullptr);
    EXPECT_EQ(log.count("Red.plist"), 1u);
    EXPECT_EQ(log.count("README.md"), 1u);
}

TEST(ParticleSystem, PictureFoundThroughTheSearchPathsOrMissing) {
    namespace fs = std::filesystem;
    engine::Harness h;
    fs::path root = fs::path(h.writablePath()) / "assets";
    fs::create_directories(root / "effect");
    // The picture goes in the root under a new name, not beside the effect, so looking in the
    // effect's own folder is not enough to find it.
    fs::copy_file(effect("fire.png"), root / "spark.png");
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(effect("fire.plist"));
    // Each call starts from a fresh copy of the text and swaps the 8 characters of "fire.png" for
    // the given name. The text must contain that name, since replace throws when the position is
    // npos.
    auto withPicture = [&](const std::string& name) {
        std::string t = text;
        size_t at = t.find("fire.png");
        return t.replace(at, 8, name);
    };
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before create reads it.
    std::ofstream(root / "effect" / "found.plist") << withPicture("spark.png");
    std::ofstream(root / "effect" / "lost.plist") << withPicture("gone.png");
    fs::copy_file(effect("fire.png"), root / "effect" / "flame.png");
    std::ofstream(root / "effect" / "foreign.plist") << withPicture("/Users/artist/Desktop/flame.png");
    // From here on, relative names such as "effect/found.plist" are looked up under root. The
    // original effect text was read before the switch.
    engine::FileUtils::getInstance()->setAssetStore(
        std::make_shared<engine::DirectoryAssetStore>(root.string()));

    ParticleSystem* found = ParticleSystem::create("effect/found.plist");
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->getTexture(), nullptr);
    // The name has no folder in front, which shows that the picture came from the root.
    EXPECT_EQ(found->getTexture()->getName(), "spark.png");

    // A path from the artist's machine: the picture of that name beside the effect.
    ParticleSystem* foreign = ParticleSystem::create("effect/foreign.plist");
    ASSERT_NE(foreign, nullptr);
    ASSERT_NE(foreign->getTexture(), nullptr);
    EXPECT_EQ(foreign->getTexture()->getName(), "effect/flame.png");

    // Opened after the two successful loads, so the count belongs to the lost picture alone.
    LogCapture log;
    ParticleSystem* lost = ParticleSystem::create("effect/lost.plist");
    ASSERT_NE(lost, nullptr);  // the effect still runs, it just draws nothing
    EXPECT_EQ(lost->getTexture(), nullptr);
    EXPECT_EQ(log.count("gone.png"), 1u);
}

TEST(ParticleSystem, ContinuousEffectFillsUpAndKeepsRunning) {
    engine::Harness h;
    auto* scene = runScene();
    ParticleSystem* fire = ParticleSystem::create(effect("fire.plist"));
    ASSERT_NE(fire, nullptr);
    // The emitter starts at the source position stored in the file.
    EXPECT_EQ(fire->getPosition(), Vec2(160, 240));
    scene->addChild(fire);
    // In the first ten frames the count must rise strictly, so a frame that emits nothing fails
    // the test.
    int last = 0;
    for (int i = 0; i < 10; ++i) {
        h.frame();
        EXPECT_GT(fire->getParticleCount(), last) << "frame " << i;
        last = fire->getParticleCount();
    }
    // Five seconds are about seven times the file's life of 0.7237 s, so particles have been dying
    // and being replaced for a while. The count must stay high without passing the total.
    h.advance(5);
    EXPECT_TRUE(fire->isActive());
    EXPECT_GT(fire->getParticleCount(), 100);
    EXPECT_LE(fire->getParticleCount(), fire->getTotalParticles());
    EXPECT_EQ(fire->getParent(), scene);
}

TEST(ParticleSystem, SeededRunsReplayExactly) {
    auto run = [](uint32_t seed) {
        engine::Harness h;
        auto* scene = runScene();
        scene->addChild(ParticleSystem::create(effect("fire.plist")));
        // Seeded after the effect is created and added, so whatever was drawn from the generator
        // before this point has no influence on the simulated half second.
        engine::RandomEngine::getInstance().seed(seed);
        h.advance(0.5);
        // The lambda returns the quads by value, so they outlive the Harness that dies with this
        // call.
        return h.renderer().lastFrameQuads();
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    // The sizes must agree before the memcmp below, which would otherwise read past the shorter
    // buffer. Comparing bytes allows no rounding difference at all between the two runs.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::Quad)));
    // The size test comes first and short-circuits, so memcmp runs only on buffers of equal
    // length.
    EXPECT_TRUE(a.size() != c.size() ||
                std::memcmp(a.data(), c.data(), a.size() * sizeof(engine::Quad)) != 0);
}

TEST(ParticleSystem, OneShotEffectFinishesAndRemovesItself) {
    engine::Harness h;
    auto* scene = runScene();
    ParticleSystem* flash = ParticleSystem::create(effect("hyperflash.plist"));
    ASSERT_NE(flash, nullptr);
    flash->setAutoRemoveOnFinish(true);
    // The raw pointer cannot tell when the effect is deleted; the weak one turns false. That is
    // how the test sees the removal.
    engine::WeakPtr<ParticleSystem> alive(flash);
    scene->addChild(flash);
    // Half of the 0.2 s duration, so the effect is still emitting.
    h.advance(0.1);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(flash->isActive());
    EXPECT_GT(flash->getParticleCount(), 0);
    // Emission stops after its 0.2 s; the last particle dies within a lifespan (plus variance).
    h.advance(0.2 + flash->getLife() + flash->getLifeVar() + 0.1);
    // The effect is gone by now, so flash must not be used from here on. Its life values were read
    // for the argument, before the time advanced.
    EXPECT_FALSE(alive);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(ParticleSystem, StoppedEffectWithoutAutoRemoveStays) {
    engine::Harness h;
    auto* scene = runScene();
    ParticleSystem* dust = ParticleSystem::create(effect("dust.plist"));
    scene->addChild(dust);
    // Far longer than the file's 0.1 s of emission and 0.05 s of life, so the effect has stopped
    // and emptied itself.
    h.advance(1.5);
    EXPECT_FALSE(dust->isActive());
    EXPECT_EQ(dust->getParticleCount(), 0);
    EXPECT_EQ(dust->getParent(), scene);
    // Staying in the scene makes the effect reusable: after a reset, one frame is enough to have
    // it active with new particles.
    dust->resetSystem();
    h.frame();
    EXPECT_TRUE(dust->isActive());
    EXPECT_GT(dust->getParticleCount(), 0);
}

TEST(ParticleSystem, DrawsAllParticlesAsOneBatchWithPremultipliedColour) {
    engine::Harness h;
    auto* scene = runScene();
    ParticleSystem* fire = ParticleSystem::create(effect("fire.plist"));
    scene->addChild(fire);
    h.advance(0.3);
    const auto& batches = h.renderer().lastFrameBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].page, fire->getTexture()->getPage());
    // One quad per living particle, so none is dropped or drawn twice.
    EXPECT_EQ(int(batches[0].quads), fire->getParticleCount());
    // The file's SRC_ALPHA/ONE on premultiplied colour is ONE/ONE.
    EXPECT_EQ(batches[0].blend, engine::BlendFunc({1, 1}));
    for (const auto& q : h.renderer().lastFrameQuads())
        for (const auto& v : q.v)
            ASSERT_TRUE(v.r <= v.a && v.g <= v.a && v.b <= v.a);
}

TEST(ParticleSystem, SpinTurnsTheQuadClockwise) {
    engine::Harness h;
    auto* scene = runScene();
    ParticleConfig c = stillParticle();
    // Equal start and end spin hold the angle at 90 degrees at any age. With size 10 around the
    // origin the bottom-left corner is at (-5, -5), and a clockwise quarter turn takes (x, y) to
    // (y, -x), giving (-5, 5).
    c.startSpin = c.endSpin = 90;
    scene->addChild(ParticleSystem::createWithConfig(c, whiteTexture()));
    h.frame();
    const auto& quads = h.renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Turned 90 degrees clockwise, the bottom-left corner ends up top-left.
    EXPECT_NEAR(quads[0].v[0].x, -5, 1e-3);
    EXPECT_NEAR(quads[0].v[0].y, 5, 1e-3);
}

TEST(ParticleSystem, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    using PT = ParticleConfig::PositionType;
    // Where the particle should be after the emitter moves from (100, 100) to (150, 100). Only
    // GROUPED carries it along; the other two leave it where it was emitted.
    const std::pair<PT, Vec2> cases[] = {
        {PT::FREE, {100, 100}}, {PT::RELATIVE, {100, 100}}, {PT::GROUPED, {150, 100}}};
    for (const auto& [type, expected] : cases) {
        engine::Harness h;
        auto* scene = runScene();
        // A node between scene and emitter lets the test move the parent separately, which is what
        // tells FREE and RELATIVE apart.
        auto* holder = engine::Node::create();
        scene->addChild(holder);
        ParticleConfig c = stillParticle();
        c.positionType = type;
        ParticleSystem* p = ParticleSystem::createWithConfig(c, whiteTexture());
        p->setPosition(100, 100);
        holder->addChild(p);
        // This frame emits the single particle at (100, 100). Without it the particle would be
        // born at the new position and the three types would look alike.
        h.frame();
        p->setPosition(150, 100);
        h.frame();
        ASSERT_EQ(h.renderer().lastFrameQuads().size(), 1u);
        Vec2 center = quadCenter(h.renderer().lastFrameQuads()[0]);
        EXPECT_NEAR(center.x, expected.x, 1e-3) << int(type);
        EXPECT_NEAR(center.y, expected.y, 1e-3) << int(type);
        // Moving the parent: only FREE particles stay put in the world.
        holder->setPosition(0, 50);
        h.frame();
        center = quadCenter(h.renderer().lastFrameQuads()[0]);
        // Raising the parent by 50 takes RELATIVE and GROUPED particles from y = 100 to 150.
        EXPECT_NEAR(center.y, type == PT::FREE ? 100 : 150, 1e-3) << int(type);
    }
}

TEST(ParticleSystem, RadialModeCirclesAtTheGivenRadius) {
    engine::Harness h;
    auto* scene = runScene();
    ParticleConfig c = stillParticle();
    c.mode = ParticleConfig::Mode::RADIUS;
    c.totalParticles = 20;
    // Spreads the starting angles around the circle, so the radius is checked in many directions.
    c.angleVar = 180;
    c.radius.startRadius = c.radius.endRadius = 40;
    // Half a second at 90 degrees a second is a turn of 45 degrees. It moves the particles along
    // the circle but must not change their distance from the centre.
    c.radius.rotatePerSecond = 90;
    ParticleSystem* p = ParticleSystem::createWithConfig(c, whiteTexture());
    p->setPosition(200, 300);
    scene->addChild(p);
    h.advance(0.5);
    const auto& quads = h.renderer().lastFrameQuads();
    // At 1000 a second the 20 particles are out after about 20 ms, and their long life keeps them
    // all there.
    ASSERT_EQ(quads.size(), 20u);
    for (const auto& q : quads)
        EXPECT_NEAR(quadCenter(q).distance({200, 300}), 40, 1e-2);
}

TEST(ParticleSystem, BrokenEmbeddedPictureIsReportedOnce) {
    engine::Harness h;
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(effect("ex.plist"));
    size_t at = text.find("TU0AKgAA");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same 8 characters in length, so the rest of the file keeps its place
    // and still parses as a plist.
    text.replace(at, 8, "H4sIAAAA");  // a gzip header where the TIFF began: broken
    std::string path = h.writablePath() + "broken_embedded.plist";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path));
    LogCapture log;
    // Loads the same path three times under one log capture. Each load gives an effect without a
    // texture, yet the complaint must appear once, not three times.
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* p = ParticleSystem::create(path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getTexture(), nullptr);
    }
    EXPECT_EQ(log.count("broken_embedded.plist"), 1u);
}
