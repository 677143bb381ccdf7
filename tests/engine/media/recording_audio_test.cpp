#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"

using namespace engine;

// The headless recorder answers as the desktop backend does, so tests of the
// background round trip mean the same on both.
TEST(RecordingAudio, ResumeAllBringsBackOnlyTheMusicPauseAllStopped) {
    RecordingAudioEngine audio;
    audio.playBackgroundMusic("res/music.ogg", true);
    audio.pauseAll();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeAll();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.pauseBackgroundMusic();  // the game's own pause
    audio.pauseAll();
    audio.resumeAll();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}
