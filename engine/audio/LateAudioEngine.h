#pragma once
// An audio engine for a platform that may open its sound only later: a browser refuses
// audio before the first touch, and asking earlier costs a warning. Until it is opened it
// keeps what the game asked of the music (the piece, paused or not) and drops effects;
// opening plays that music on the real engine, which then takes every call.
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

class LateAudioEngine : public AudioEngine {
public:
    bool isOpen() const { return _engine != nullptr; }
    // Hands over to `engine` (once; later calls are ignored) and starts the music asked for.
    void open(std::unique_ptr<AudioEngine> engine);

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

private:
    std::unique_ptr<AudioEngine> _engine;
    std::string _music;
    bool _loop = false;
    bool _musicPaused = false;
    bool _allPaused = false;
};

}  // namespace engine
