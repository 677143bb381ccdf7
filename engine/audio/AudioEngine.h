#pragma once
// Background music and sound effects. Backends: OpenAL on desktop, a
// recorder headless; a missing device falls back to the recorder.
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Returns an id for the effect (0 when it could not play).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                                float gain = 1) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

// Plays nothing and remembers what was asked.
class RecordingAudioEngine : public AudioEngine {
public:
    struct Effect {
        std::string file;
        float gain;
    };
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override { _musicPaused = true; }
    void resumeBackgroundMusic() override { _musicPaused = _musicPausedByAll = false; }
    bool isBackgroundMusicPlaying() const override { return !_music.empty() && !_musicPaused; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override {}
    void pauseAll() override;
    // Only what pauseAll stopped: music the game paused itself stays paused.
    void resumeAll() override;

    const std::string& currentMusic() const { return _music; }
    bool musicLoops() const { return _loop; }
    // Effects played since the last take.
    std::vector<Effect> takeEffects();
    const std::vector<Effect>& effects() const { return _effects; }
    const std::vector<std::string>& musicHistory() const { return _musicHistory; }

private:
    std::string _music;
    bool _loop = false;
    bool _musicPaused = false;
    bool _musicPausedByAll = false;
    unsigned _nextId = 1;
    std::vector<Effect> _effects;
    std::vector<std::string> _musicHistory;
};

// The engine in force (a recorder until a backend is installed; null restores it).
AudioEngine& audioEngine();
void installAudioEngine(AudioEngine* engine);

}  // namespace engine
