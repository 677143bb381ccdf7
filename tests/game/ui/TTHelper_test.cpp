/*
 * Checks TTHelper's sound, music, host-call and clock functions through what the test harness
 * records. The sound and music flags live in TTDataManager, so a test sets them there or through
 * switchMusic and then looks at the audio log. The clock tests install a time in the harness and
 * compare the strings and seconds the helper derives from it.
 */
#include "game/ui/TTHelper.h"

#include <gtest/gtest.h>

#include "GameTestEnv.h"

using game_testing::GameTestEnv;

namespace {

class HelperTest : public ::testing::Test {
protected:
    GameTestEnv env;
    TTHelper& helper = *TTHelper::getInstance();
    TTDataManager& data = *TTDataManager::getInstance();
};

TEST_F(HelperTest, SoundOffSilencesEffectsButNotMusic) {
    data.soundOn = false;
    helper.playButtonSound();
    helper.playSoundEffect("match_3");
    EXPECT_TRUE(env.harness.audio().effects().empty());
    // Music has its own flag, so it starts and loops although sound is off.
    helper.playBGM("main_bgm");
    EXPECT_EQ(env.harness.audio().currentMusic(), "sound/main_bgm.ogg");
    EXPECT_TRUE(env.harness.audio().musicLoops());
}

TEST_F(HelperTest, MusicOffPlaysNoMusic) {
    data.musicOn = false;
    helper.playBGM("main_bgm");
    EXPECT_TRUE(env.harness.audio().musicHistory().empty());
}

TEST_F(HelperTest, MusicSwitchedBackOnPlaysWhatTheScreenAskedForLast) {
    auto& audio = env.harness.audio();
    struct Case {
        const char* askedWhileOff;  // null: the screen asked for nothing meanwhile
        const char* heard;
    };
    // Off in a level, then the level left for the map: on again is the map's theme, not the level's.
    for (Case c : {Case{nullptr, "sound/fight_bgm.ogg"}, Case{"main_bgm", "sound/main_bgm.ogg"},
                   Case{"fight_bgm", "sound/fight_bgm.ogg"}}) {
        SCOPED_TRACE(c.askedWhileOff ? c.askedWhileOff : "nothing");
        helper.playBGM("fight_bgm");
        // Read after the level's track was requested, so starts from earlier rounds of the loop do
        // not count.
        size_t started = audio.musicHistory().size();
        helper.switchMusic(false);
        EXPECT_FALSE(data.musicOn);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        // A request made while music is off is silent but remembered. Asking for fight_bgm again
        // also counts as a new start, so the third case adds one to the history although the track
        // is the same.
        if (c.askedWhileOff) helper.playBGM(c.askedWhileOff);
        helper.switchMusic(true);
        EXPECT_TRUE(data.musicOn);
        EXPECT_EQ(audio.currentMusic(), c.heard);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        // Untouched meanwhile, the track goes on where it was rather than from its start.
        EXPECT_EQ(audio.musicHistory().size(), started + (c.askedWhileOff ? 1 : 0));
    }
}

TEST_F(HelperTest, EffectsPlayTheFileOfTheirKey) {
    helper.playButtonSound();
    helper.playSoundEffect("match_3");
    auto effects = env.harness.audio().takeEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].file, "sound/tap_button.wav");
    EXPECT_EQ(effects[1].file, "sound/match_3.wav");
    EXPECT_FLOAT_EQ(effects[1].gain, 1.0f);
}

TEST_F(HelperTest, UnknownSoundKeyPlaysNothingAndIsAddedEmpty) {
    helper.playSoundEffect("no_such_key");
    EXPECT_TRUE(env.harness.audio().effects().empty());
    // The count has to be checked before the next line, whose operator[] would insert the key by
    // itself and hide whether the lookup had done so.
    EXPECT_EQ(data.soundFiles.count("no_such_key"), 1u);
    EXPECT_EQ(data.soundFiles["no_such_key"], "");
}

TEST_F(HelperTest, JniCallGoesToTheHostEventChannel) {
    helper.JniCall(0, 7, "start");
    ASSERT_EQ(env.harness.host().calls.size(), 1u);
    const auto& call = env.harness.host().calls[0];
    EXPECT_EQ(call.method, "das_call");
    // In JNI notation this is two ints and a String, returning void; the arguments must match it
    // in number and order.
    EXPECT_EQ(call.signature, "(IILjava/lang/String;)V");
    EXPECT_EQ(call.args, (std::vector<engine::HostArg>{0, 7, std::string("start")}));
}

TEST_F(HelperTest, ClockReadsTheInstalledClock) {
    struct Case {
        const char* now;
        const char* date;
        const char* dayOfYear;
    };
    // The day of the year counts from 0 and is not padded, unlike the time after it. 5 March 2023
    // gives 31 + 28 + 4 = 63, 31 December 2024 gives 365 because the year is a leap year, and 29
    // February 2040 gives 31 + 28 = 59.
    const Case cases[] = {
        {"2024-01-01 09:05:07", "2024-01-01 09:05:07", "0-09-05-07"},
        {"2024-12-31 23:59:59", "2024-12-31 23:59:59", "365-23-59-59"},
        {"2023-03-05 00:00:00", "2023-03-05 00:00:00", "63-00-00-00"},
        // Past the last second a 32-bit count holds (2038-01-19 03:14:07 UTC).
        {"2040-02-29 12:00:00", "2040-02-29 12:00:00", "59-12-00-00"},
    };
    for (const Case& c : cases) {
        // The last case needs more than 32 bits, so the seconds are held in an int64_t.
        int64_t t = engine::clock::parseLocal(c.now);
        env.harness.clock().set(t);
        EXPECT_EQ(helper.getOnlineDate(), c.date);
        EXPECT_EQ(helper.getOnlineDateOfYear(), c.dayOfYear);
        EXPECT_EQ(helper.getOnlineSecond(), t);
    }
}

}  // namespace
