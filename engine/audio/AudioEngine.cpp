/*
 * Records requests for music and effects without making sound, and holds the pointer through which
 * callers reach the current engine, initially the built-in recorder.
 */
#include "engine/audio/AudioEngine.h"

namespace engine {

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    _music = file;
    _loop = loop;
    _musicPaused = _musicPausedByAll = false;
    _musicHistory.push_back(file);
}

void RecordingAudioEngine::stopBackgroundMusic() {
    _music.clear();
    _musicPaused = _musicPausedByAll = false;
}

void RecordingAudioEngine::pauseAll() {
    // Music the game has already paused returns here with the flag unset, so resumeAll leaves it
    // paused.
    if (!isBackgroundMusicPlaying()) return;
    _musicPaused = _musicPausedByAll = true;
}

void RecordingAudioEngine::resumeAll() {
    if (!_musicPausedByAll) return;
    _musicPaused = _musicPausedByAll = false;
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool, float, float, float gain) {
    _effects.push_back({file, gain});
    // Ids start at 1, as 0 means the effect could not play.
    return _nextId++;
}

std::vector<RecordingAudioEngine::Effect> RecordingAudioEngine::takeEffects() {
    std::vector<Effect> out;
    out.swap(_effects);
    return out;
}

namespace {
RecordingAudioEngine& fallback() {
    static RecordingAudioEngine engine;
    return engine;
}
AudioEngine*& slot() {
    static AudioEngine* current = &fallback();
    return current;
}
}  // namespace

AudioEngine& audioEngine() {
    return *slot();
}

// The pointer is stored without taking ownership, so the engine must stay alive while installed.
void installAudioEngine(AudioEngine* engine) {
    slot() = engine ? engine : &fallback();
}

}  // namespace engine
