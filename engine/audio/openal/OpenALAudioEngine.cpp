/*
 * Plays music and effects through OpenAL. Music goes from a SoundStream through the scratch block
 * into four buffers that circulate on one source: the pump takes back played buffers, refills them
 * and queues them again. Effects are decoded whole once, cached by file name and played on a fixed
 * pool of sources. The game's calls and the pump share this state under _lock, which the private
 * helpers expect to be held already. The lock is not recursive, so a helper must not call a public
 * method.
 */
#include "engine/audio/openal/OpenALAudioEngine.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Frames per music buffer: four of these queued cover about 0.75 s at 44.1 kHz.
constexpr size_t kMusicChunkFrames = 8192;
// A chunk lasts about 186 ms at 44.1 kHz, so the pump looks roughly nine times while one plays.
constexpr auto kPumpInterval = std::chrono::milliseconds(20);

ALenum formatFor(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// std::clamp and std::max do not reliably filter out NaN, so playEffect passes its numbers through
// here first. An infinite pitch becomes the fallback 1, not the upper bound 2.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

std::unique_ptr<AudioEngine> createDesktopAudioEngine(const char* deviceName, MusicPump pump,
                                                      OpenALAudioEngine** openal) {
    std::string error;
    if (auto engine = OpenALAudioEngine::open(deviceName, error, pump)) {
        // The caller gets a plain pointer that lives as long as the returned engine; with no
        // device, `*openal` is left as it was.
        if (openal) *openal = engine.get();
        return engine;
    }
    log("audio: %s; sound is off", error.c_str());
    return std::make_unique<RecordingAudioEngine>();
}

std::unique_ptr<OpenALAudioEngine> OpenALAudioEngine::open(const char* deviceName, std::string& error,
                                                           MusicPump pump) {
    // Handles go into the object as soon as they exist, so an early return lets the destructor
    // release what was opened so far.
    std::unique_ptr<OpenALAudioEngine> e(new OpenALAudioEngine());
    e->_device = alcOpenDevice(deviceName);
    if (!e->_device) {
        error = std::string("no sound device") + (deviceName ? std::string(" \"") + deviceName + "\"" : "");
        return nullptr;
    }
    e->_context = alcCreateContext(e->_device, nullptr);
    if (!e->_context || !alcMakeContextCurrent(e->_context)) {
        error = "the sound device gives no context";
        return nullptr;
    }
    e->_effects.resize(EFFECT_SOURCES);
    for (auto& s : e->_effects) {
        alGenSources(1, &s.source);
        // Positions count from the listener, so the pan set in playEffect does not depend on where
        // the listener is.
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    alGenSources(1, &e->_music.source);
    alSourcei(e->_music.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alGenBuffers(4, e->_music.buffers);
    // OpenAL keeps the first error until it is read, so this one check covers all the generating
    // calls above.
    if (alGetError() != AL_NO_ERROR) {
        error = "the sound device gives no sources";
        return nullptr;
    }
    // Room for one chunk in stereo, 16384 samples; both kinds of stream refuse more than two
    // channels.
    e->_scratch.resize(kMusicChunkFrames * 2);
    // Started last, because pumpLoop uses the music source and the scratch block from another
    // thread at once.
    if (pump == MusicPump::THREAD) e->_pump = std::thread([raw = e.get()] { raw->pumpLoop(); });
    return e;
}

OpenALAudioEngine::~OpenALAudioEngine() {
    if (_pump.joinable()) {
        {
            // The flag is set under the lock so the pump cannot miss the wake-up between testing
            // _quit and starting to wait. The lock must be free again before join, since the pump
            // needs it to return.
            std::lock_guard<std::mutex> g(_lock);
            _quit = true;
        }
        _wake.notify_all();
        _pump.join();
    }
    if (_context) {
        // No lock is needed here: the pump thread has been joined.
        stopMusicLocked();
        for (auto& s : _effects) {
            alSourceStop(s.source);
            alDeleteSources(1, &s.source);
        }
        if (_music.source) alDeleteSources(1, &_music.source);
        alDeleteBuffers(4, _music.buffers);
        // Buffers go after the sources, because OpenAL refuses to delete a buffer that a source
        // still holds.
        for (auto& [file, buffer] : _buffers)
            if (buffer) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
    }
    if (_device) alcCloseDevice(_device);
}

// Music ---------------------------------------------------------------------

void OpenALAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // The file is read before the lock is taken, so a slow disk does not hold up the pump. The old
    // piece stops even when the new one cannot be read.
    std::vector<uint8_t> bytes;
    ReadStatus status = FileUtils::getInstance()->getContents(file, bytes);
    std::lock_guard<std::mutex> g(_lock);
    stopMusicLocked();
    if (status != ReadStatus::OK) {
        log("audio: cannot read music \"%s\" (%s)", file.c_str(), toString(status));
        return;
    }
    _music.stream = SoundStream::open(std::move(bytes), file);
    if (!_music.stream) return;
    _music.file = file;
    _music.loop = loop;
    int queued = 0;
    for (unsigned buffer : _music.buffers) {
        // A short piece may fill fewer than four buffers. If none fills, the source is not started
        // and the next pump clears the music.
        if (!fillMusicBuffer(buffer)) break;
        alSourceQueueBuffers(_music.source, 1, &buffer);
        ++queued;
    }
    if (queued) alSourcePlay(_music.source);
}

void OpenALAudioEngine::stopBackgroundMusic() {
    std::lock_guard<std::mutex> g(_lock);
    stopMusicLocked();
}

void OpenALAudioEngine::stopMusicLocked() {
    // The order matters: OpenAL lets AL_BUFFER change only on a source that is not playing or
    // paused, and a buffer still queued could not be refilled for the next piece.
    alSourceStop(_music.source);
    alSourcei(_music.source, AL_BUFFER, 0);  // unqueues everything
    _music.stream.reset();
    _music.file.clear();
    _music.paused = _music.pausedByAll = false;
}

void OpenALAudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> g(_lock);
    if (!_music.stream) return;
    alSourcePause(_music.source);
    // While this is set pumpMusicLocked returns early; otherwise it would see a source that is not
    // playing and start it again.
    _music.paused = true;
}

void OpenALAudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> g(_lock);
    if (!_music.stream || !_music.paused) return;
    alSourcePlay(_music.source);
    _music.paused = _music.pausedByAll = false;
}

bool OpenALAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> g(_lock);
    // Answers from the engine's own flags, not the source's state, so a queue that runs dry for a
    // moment still counts as playing.
    return _music.stream && !_music.paused;
}

std::string OpenALAudioEngine::currentMusic() const {
    std::lock_guard<std::mutex> g(_lock);
    return _music.file;
}

bool OpenALAudioEngine::fillMusicBuffer(unsigned buffer) {
    SoundStream& s = *_music.stream;
    // A looping piece wraps inside the buffer, so even a very short loop keeps whole buffers queued.
    size_t frames = 0;
    bool rewound = false;
    // A looping piece of 5000 frames gives 5000, then 0, is rewound and gives the remaining 3192.
    // Any progress clears `rewound`, so a short piece may wrap many times in one buffer.
    while (frames < kMusicChunkFrames) {
        size_t got = s.read(_scratch.data() + frames * s.channels(), kMusicChunkFrames - frames);
        if (got == 0) {
            if (!_music.loop || rewound) break;  // twice nothing: an empty stream
            s.rewind();
            rewound = true;
            continue;
        }
        rewound = false;
        frames += got;
    }
    if (frames == 0) return false;
    alBufferData(buffer, formatFor(s.channels()), _scratch.data(),
                 static_cast<ALsizei>(frames * s.channels() * sizeof(int16_t)), s.sampleRate());
    return true;
}

void OpenALAudioEngine::pumpMusicLocked() {
    // The paused test also protects the restart below, which takes a source that is not playing
    // for one that ran dry.
    if (!_music.stream || _music.paused) return;
    ALint processed = 0, queued = 0, state = 0;
    alGetSourcei(_music.source, AL_BUFFERS_PROCESSED, &processed);
    // Once the stream has ended, the other played buffers are still unqueued but no longer
    // refilled, so the queue can drain to zero.
    bool more = true;
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_music.source, 1, &buffer);
        if (more && (more = fillMusicBuffer(buffer))) alSourceQueueBuffers(_music.source, 1, &buffer);
    }
    alGetSourcei(_music.source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(_music.source, AL_SOURCE_STATE, &state);
    // After a piece's last samples are queued the source plays on through them; a later pump finds
    // the queue empty and clears the music.
    if (state == AL_PLAYING) return;
    if (queued > 0) {
        alSourcePlay(_music.source);  // ran dry for a moment (a slow frame): carry on
    } else {
        stopMusicLocked();  // a non-looping piece has ended
    }
}

void OpenALAudioEngine::pumpMusic() {
    std::lock_guard<std::mutex> g(_lock);
    pumpMusicLocked();
}

void OpenALAudioEngine::pumpLoop() {
    std::unique_lock<std::mutex> g(_lock);
    while (!_quit) {
        pumpMusicLocked();
        // Waiting gives up the lock, which is when the game's calls get in. An early wake-up just
        // pumps once more.
        _wake.wait_for(g, kPumpInterval);
    }
}

// Effects -------------------------------------------------------------------

unsigned OpenALAudioEngine::bufferFor(const std::string& file) {
    auto it = _buffers.find(file);
    if (it != _buffers.end()) return it->second;
    // The entry is created as 0 before the file is read, so a failure stays cached and playEffect
    // returns 0 for that file from then on. playEffect holds the lock throughout, so the pump
    // waits during a first load.
    unsigned& buffer = _buffers[file];
    std::vector<uint8_t> bytes;
    ReadStatus status = FileUtils::getInstance()->getContents(file, bytes);
    PcmSound pcm;
    if (status != ReadStatus::OK) {
        log("audio: cannot read effect \"%s\" (%s)", file.c_str(), toString(status));
    } else if (decodeSound(bytes.data(), bytes.size(), pcm, file)) {
        alGenBuffers(1, &buffer);
        // The byte count fits ALsizei: the default limit of 32 Mi samples is 64 MiB.
        alBufferData(buffer, formatFor(pcm.channels), pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            log("audio: OpenAL refused the samples of \"%s\"", file.c_str());
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    return buffer;
}

OpenALAudioEngine::EffectSource& OpenALAudioEngine::freeEffectSource() {
    EffectSource* oldest = &_effects.front();
    for (auto& s : _effects) {
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        // Whether a source is free comes from OpenAL, not from `id`, which keeps its value after
        // the effect ends. A paused effect counts as busy.
        if (state != AL_PLAYING && state != AL_PAUSED) return s;
        if (s.id < oldest->id) oldest = &s;
    }
    // All busy: the effect started longest ago gives way.
    return *oldest;
}

unsigned OpenALAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                       float gain) {
    std::lock_guard<std::mutex> g(_lock);
    unsigned buffer = bufferFor(file);
    if (!buffer) return 0;
    EffectSource& s = freeEffectSource();
    // A source taken from a running effect must be stopped before OpenAL accepts another buffer on
    // it.
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s.source, AL_PITCH, std::clamp(finiteOr(pitch, 1), 0.5f, 2.0f));
    alSourcef(s.source, AL_GAIN, std::max(0.f, finiteOr(gain, 1)));
    // On a unit circle in front of the listener, so panning keeps the loudness.
    float x = std::clamp(finiteOr(pan, 0), -1.f, 1.f);
    // The clamp keeps the root's argument from going negative. A pan of 0.6 gives z = -0.8, at
    // distance 1.
    alSource3f(s.source, AL_POSITION, x, 0, -std::sqrt(1 - x * x));
    alSourcePlay(s.source);
    // Without this, a source taken over after pauseAll would be played again by resumeAll,
    // restarting the new effect from its beginning.
    s.pausedByAll = false;
    s.id = _nextId++;
    // 0 means no effect to callers and to findEffect, so the counter skips it when it wraps.
    if (_nextId == 0) _nextId = 1;
    return s.id;
}

void OpenALAudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> g(_lock);
    for (auto& s : _effects) {
        alSourceStop(s.source);
        s.pausedByAll = false;
    }
}

void OpenALAudioEngine::pauseAll() {
    std::lock_guard<std::mutex> g(_lock);
    for (auto& s : _effects) {
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        // Sources already stopped or paused are not marked, so resumeAll does not start them.
        if (state != AL_PLAYING) continue;
        alSourcePause(s.source);
        s.pausedByAll = true;
    }
    if (_music.stream && !_music.paused) {
        alSourcePause(_music.source);
        _music.paused = _music.pausedByAll = true;
    }
}

void OpenALAudioEngine::resumeAll() {
    std::lock_guard<std::mutex> g(_lock);
    // Only what pauseAll stopped: music the game paused itself stays paused.
    for (auto& s : _effects) {
        if (!s.pausedByAll) continue;
        alSourcePlay(s.source);
        s.pausedByAll = false;
    }
    if (_music.pausedByAll) {
        alSourcePlay(_music.source);
        _music.paused = _music.pausedByAll = false;
    }
}

const OpenALAudioEngine::EffectSource* OpenALAudioEngine::findEffect(unsigned id) const {
    for (const auto& s : _effects)
        if (id && s.id == id) return &s;
    return nullptr;
}

// An effect that has ended is still found, with `playing` false, until its source is given to
// another. Gain and pitch come back as OpenAL holds them, after the clamping in playEffect.
OpenALAudioEngine::EffectState OpenALAudioEngine::effectState(unsigned id) const {
    std::lock_guard<std::mutex> g(_lock);
    EffectState st;
    const EffectSource* s = findEffect(id);
    if (!s) return st;
    ALint state = 0, looping = 0;
    ALfloat y = 0, z = 0;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    alGetSourcei(s->source, AL_LOOPING, &looping);
    alGetSourcef(s->source, AL_GAIN, &st.gain);
    alGetSourcef(s->source, AL_PITCH, &st.pitch);
    alGetSource3f(s->source, AL_POSITION, &st.x, &y, &z);
    st.found = true;
    st.playing = state == AL_PLAYING;
    st.looping = looping == AL_TRUE;
    return st;
}

}  // namespace engine
