/*
 * Stores each music request in its own fields, then forwards it if an engine is there, so open can
 * replay the latest state. The game's pause and pauseAll have separate flags, so lifting one
 * leaves the other set.
 */
#include "engine/audio/LateAudioEngine.h"

namespace engine {

void LateAudioEngine::open(std::unique_ptr<AudioEngine> engine) {
    if (_engine || !engine) return;
    _engine = std::move(engine);
    if (_music.empty()) return;
    _engine->playBackgroundMusic(_music, _loop);
    // The game's own pause goes first, so pauseAll meets music already paused and a later
    // resumeAll does not count it as its own to restart.
    if (_musicPaused) _engine->pauseBackgroundMusic();
    if (_allPaused) _engine->pauseAll();
}

void LateAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    _music = file;
    _loop = loop;
    _musicPaused = false;
    if (_engine) _engine->playBackgroundMusic(file, loop);
}

void LateAudioEngine::stopBackgroundMusic() {
    // An empty name means no music, so open starts nothing.
    _music.clear();
    if (_engine) _engine->stopBackgroundMusic();
}

void LateAudioEngine::pauseBackgroundMusic() {
    _musicPaused = true;
    if (_engine) _engine->pauseBackgroundMusic();
}

void LateAudioEngine::resumeBackgroundMusic() {
    _musicPaused = false;
    if (_engine) _engine->resumeBackgroundMusic();
}

bool LateAudioEngine::isBackgroundMusicPlaying() const {
    if (_engine) return _engine->isBackgroundMusicPlaying();
    return !_music.empty() && !_musicPaused && !_allPaused;
}

// Before opening, the result is 0, the interface's id for an effect that could not play.
unsigned LateAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    return _engine ? _engine->playEffect(file, loop, pitch, pan, gain) : 0;
}

void LateAudioEngine::stopAllEffects() {
    if (_engine) _engine->stopAllEffects();
}

void LateAudioEngine::pauseAll() {
    _allPaused = true;
    if (_engine) _engine->pauseAll();
}

void LateAudioEngine::resumeAll() {
    _allPaused = false;
    if (_engine) _engine->resumeAll();
}

}  // namespace engine
