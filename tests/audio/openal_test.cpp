// The OpenAL backend. Without a sound card these run on OpenAL Soft's silent
// "null" output, which mixes like a real device; the fallback test names a
// device that cannot exist, so it takes the failure path everywhere.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/audio/openal/OpenALAudioEngine.h"
#include "engine/testing/Harness.h"

using engine::OpenALAudioEngine;
using testing_support::LogCapture;

namespace {

// Before the first OpenAL call of the process; a developer's own choice of driver wins.
const bool kSilentDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

std::string sound(const std::string& name) {
    return testing_support::fixturePath("audio/" + name);
}

class OpenAL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kSilentDriver);
        std::string error;
        _engine = OpenALAudioEngine::open(nullptr, error);
        ASSERT_NE(_engine, nullptr) << error;
    }
    engine::Harness _harness;
    std::unique_ptr<OpenALAudioEngine> _engine;
};

}  // namespace

TEST(DesktopAudio, MissingDeviceFallsBackToTheRecorderWithOneLogLine) {
    LogCapture log;
    auto audio = engine::createDesktopAudioEngine("Berrytrek No Such Device");
    ASSERT_NE(audio, nullptr);
    auto* recorder = dynamic_cast<engine::RecordingAudioEngine*>(audio.get());
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("No Such Device"), std::string::npos);
    // The game carries on and its requests are still heard.
    audio->playBackgroundMusic("sound/main_bgm.ogg", true);
    EXPECT_NE(audio->playEffect("sound/star.wav", false, 1, 0, 0.5f), 0u);
    EXPECT_EQ(recorder->currentMusic(), "sound/main_bgm.ogg");
}

TEST(DesktopAudio, AWorkingDeviceGivesOpenAL) {
    ASSERT_TRUE(kSilentDriver);
    LogCapture log;
    auto audio = engine::createDesktopAudioEngine();
    EXPECT_NE(dynamic_cast<OpenALAudioEngine*>(audio.get()), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(OpenAL, MusicPlaysReplacesPausesResumesStops) {
    _engine->playBackgroundMusic(sound("tone_mono.ogg"), true);
    EXPECT_TRUE(_engine->isBackgroundMusicPlaying());
    EXPECT_EQ(_engine->currentMusic(), sound("tone_mono.ogg"));
    _engine->playBackgroundMusic(sound("tone_stereo.ogg"), true);
    EXPECT_EQ(_engine->currentMusic(), sound("tone_stereo.ogg"));
    _engine->pauseBackgroundMusic();
    EXPECT_FALSE(_engine->isBackgroundMusicPlaying());
    _engine->resumeBackgroundMusic();
    EXPECT_TRUE(_engine->isBackgroundMusicPlaying());
    _engine->stopBackgroundMusic();
    EXPECT_FALSE(_engine->isBackgroundMusicPlaying());
    EXPECT_EQ(_engine->currentMusic(), "");
    // WAV works as music too.
    _engine->playBackgroundMusic(sound("tone_stereo16.wav"), true);
    EXPECT_TRUE(_engine->isBackgroundMusicPlaying());
}

TEST_F(OpenAL, BadMusicLeavesSilenceAndALogLine) {
    _engine->playBackgroundMusic(sound("tone_mono.ogg"), true);
    LogCapture log;
    _engine->playBackgroundMusic(sound("missing.ogg"), true);
    EXPECT_FALSE(_engine->isBackgroundMusicPlaying());
    EXPECT_EQ(log.count("missing.ogg"), 1u);
    _engine->playBackgroundMusic(testing_support::fixturePath("image/le_rgb.tif"), true);
    EXPECT_FALSE(_engine->isBackgroundMusicPlaying());
    EXPECT_EQ(log.count("le_rgb.tif"), 1u);
}

TEST_F(OpenAL, EffectsPlayWithTheirGainPitchAndPan) {
    unsigned id = _engine->playEffect(sound("tone_mono16.wav"), true, 1.5f, -1.f, 0.25f);
    ASSERT_NE(id, 0u);
    auto st = _engine->effectState(id);
    ASSERT_TRUE(st.found);
    EXPECT_TRUE(st.playing);
    EXPECT_TRUE(st.looping);
    EXPECT_FLOAT_EQ(st.gain, 0.25f);
    EXPECT_FLOAT_EQ(st.pitch, 1.5f);
    EXPECT_FLOAT_EQ(st.x, -1.f);
    // Out-of-range requests are kept within what players can hear.
    unsigned odd = _engine->playEffect(sound("tone_mono8.wav"), true, 40.f, 3.f, -2.f);
    st = _engine->effectState(odd);
    EXPECT_FLOAT_EQ(st.pitch, 2.f);
    EXPECT_FLOAT_EQ(st.x, 1.f);
    EXPECT_FLOAT_EQ(st.gain, 0.f);
}

TEST_F(OpenAL, PauseAllAndResumeAllTouchOnlyWhatWasPlaying) {
    unsigned id = _engine->playEffect(sound("tone_stereo16.wav"), true, 1, 0, 1);
    _engine->playBackgroundMusic(sound("tone_mono.ogg"), true);
    _engine->pauseAll();
    EXPECT_FALSE(_engine->effectState(id).playing);
    EXPECT_FALSE(_engine->isBackgroundMusicPlaying());
    _engine->resumeAll();
    EXPECT_TRUE(_engine->effectState(id).playing);
    EXPECT_TRUE(_engine->isBackgroundMusicPlaying());
    // Music the game paused itself stays paused across the background round trip.
    _engine->pauseBackgroundMusic();
    _engine->pauseAll();
    _engine->resumeAll();
    EXPECT_FALSE(_engine->isBackgroundMusicPlaying());
    _engine->stopAllEffects();
    EXPECT_FALSE(_engine->effectState(id).playing);
}

TEST_F(OpenAL, AFullPoolGivesWayToTheNewestEffect) {
    std::vector<unsigned> ids;
    for (int i = 0; i < OpenALAudioEngine::EFFECT_SOURCES + 3; ++i)
        ids.push_back(_engine->playEffect(sound("tone_mono16.wav"), true, 1, 0, 1));
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_NE(ids[i], 0u);
        // The three oldest lost their sources; every later one is playing.
        EXPECT_EQ(_engine->effectState(ids[i]).playing, i >= 3) << i;
    }
}

TEST_F(OpenAL, BrokenEffectsReturnZeroAndLogOnce) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(_engine->playEffect(sound("missing.wav"), false, 1, 0, 1), 0u);
        EXPECT_EQ(_engine->playEffect(testing_support::fixturePath("image/le_rgb.tif"), false, 1, 0, 1), 0u);
    }
    EXPECT_EQ(log.count("missing.wav"), 1u);
    EXPECT_EQ(log.count("le_rgb.tif"), 1u);
}

TEST_F(OpenAL, MusicWithoutLoopEndsAndLoopingMusicGoesOn) {
    // The silent device plays in real time: wait (at most a few seconds) for a 0.05 s piece.
    auto waitWhilePlaying = [&](double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (_engine->isBackgroundMusicPlaying() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    _engine->playBackgroundMusic(sound("tone_mono16.wav"), false);
    waitWhilePlaying(5);
    EXPECT_FALSE(_engine->isBackgroundMusicPlaying());
    EXPECT_EQ(_engine->currentMusic(), "");

    _engine->playBackgroundMusic(sound("tone_mono16.wav"), true);
    waitWhilePlaying(0.5);  // ten times its length
    EXPECT_TRUE(_engine->isBackgroundMusicPlaying());
}

// The browser build has no threads: its frame loop feeds the music.
TEST(OpenALCallerPump, MusicMovesOnlyWhenTheCallerPumps) {
    ASSERT_TRUE(kSilentDriver);
    engine::Harness harness;
    std::string error;
    auto e = OpenALAudioEngine::open(nullptr, error, engine::MusicPump::CALLER);
    ASSERT_NE(e, nullptr) << error;
    e->playBackgroundMusic(sound("tone_mono16.wav"), false);
    // Six times the piece's length, unpumped: nothing notices that it ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(e->isBackgroundMusicPlaying());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (e->isBackgroundMusicPlaying() && std::chrono::steady_clock::now() < until) {
        e->pumpMusic();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(e->isBackgroundMusicPlaying());
    EXPECT_EQ(e->currentMusic(), "");
}
