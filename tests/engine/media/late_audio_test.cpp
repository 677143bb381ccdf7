/*
 * Checks an audio engine that takes calls before a real backend exists and hands over to one given
 * to it later. Music requested early is remembered, along with pauses and stops, and takes effect
 * on opening, while early effects are lost. The tests issue calls, open with a recording engine,
 * then compare what the recorder was told.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/LateAudioEngine.h"

using namespace engine;

namespace {
struct Opened {
    LateAudioEngine late;
    // Borrowed view of the recorder, which late owns after open(); null until then.
    RecordingAudioEngine* real = nullptr;
    void open() {
        auto engine = std::make_unique<RecordingAudioEngine>();
        // Must be taken before the move below, which leaves engine null.
        real = engine.get();
        late.open(std::move(engine));
    }
};
}  // namespace

TEST(LateAudio, MusicAskedForBeforeTheFirstTouchStartsWhenSoundOpens) {
    Opened a;
    a.late.playBackgroundMusic("sound/title.ogg", true);
    EXPECT_EQ(a.late.playEffect("sound/tap.wav", false, 1, 0, 1), 0u);  // no sound yet: dropped
    EXPECT_TRUE(a.late.isBackgroundMusicPlaying());
    a.open();
    EXPECT_EQ(a.real->currentMusic(), "sound/title.ogg");
    EXPECT_TRUE(a.real->musicLoops());
    EXPECT_TRUE(a.real->isBackgroundMusicPlaying());
    EXPECT_TRUE(a.real->effects().empty());
    // From now on every call goes through.
    EXPECT_NE(a.late.playEffect("sound/tap.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(a.real->effects().size(), 1u);
}

TEST(LateAudio, WhatTheGameDidToTheMusicMeanwhileHolds) {
    struct Case {
        const char* what;
        void (*before)(LateAudioEngine&);
        const char* music;
        bool playing;
    };
    const Case cases[] = {
        {"nothing asked", [](LateAudioEngine&) {}, "", false},
        {"paused (sound off)",
         [](LateAudioEngine& l) {
             l.playBackgroundMusic("a.ogg", true);
             l.pauseBackgroundMusic();
         },
         "a.ogg", false},
        {"stopped",
         [](LateAudioEngine& l) {
             l.playBackgroundMusic("a.ogg", true);
             l.stopBackgroundMusic();
         },
         "", false},
        {"the page hidden",
         [](LateAudioEngine& l) {
             l.playBackgroundMusic("a.ogg", true);
             l.pauseAll();
         },
         "a.ogg", false},
        {"hidden and shown again",
         [](LateAudioEngine& l) {
             l.playBackgroundMusic("a.ogg", true);
             l.pauseAll();
             l.resumeAll();
         },
         "a.ogg", true},
        {"a later piece",
         [](LateAudioEngine& l) {
             l.playBackgroundMusic("a.ogg", true);
             l.playBackgroundMusic("b.ogg", false);
         },
         "b.ogg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opened a;
        c.before(a.late);
        // The answer must be the same before and after opening, so one expected value serves both
        // checks.
        EXPECT_EQ(a.late.isBackgroundMusicPlaying(), c.playing);
        a.open();
        EXPECT_EQ(a.real->currentMusic(), c.music);
        EXPECT_EQ(a.real->isBackgroundMusicPlaying(), c.playing);
    }
}

TEST(LateAudio, OpensOnce) {
    Opened a;
    a.open();
    // The second open() repoints a.real at the second recorder, so the first is kept here. Music
    // started afterwards must still reach it, which shows that the later engine did not replace
    // it.
    RecordingAudioEngine* first = a.real;
    a.open();
    a.late.playBackgroundMusic("a.ogg", true);
    EXPECT_EQ(first->currentMusic(), "a.ogg");
}
