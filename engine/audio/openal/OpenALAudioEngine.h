#pragma once
// The desktop audio engine on OpenAL (OpenAL Soft): music streamed from its
// file by a small pump thread, effects from a pool of sources with their
// decoded buffers cached by file name. One at a time: it makes its context
// the process's current one.
#include <AL/alc.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundDecoder.h"

namespace engine {

// How the music's queue is kept topped up: by the engine's own thread, or by
// whoever runs the frames calling pumpMusic (a browser page has no threads).
enum class MusicPump { THREAD, CALLER };

class OpenALAudioEngine;

// OpenAL when a sound device opens (`deviceName` null = the default one),
// otherwise the recording engine, after one log line saying why. `openal` is
// set to the OpenAL engine when there is one.
std::unique_ptr<AudioEngine> createDesktopAudioEngine(const char* deviceName = nullptr,
                                                      MusicPump pump = MusicPump::THREAD,
                                                      OpenALAudioEngine** openal = nullptr);

class OpenALAudioEngine : public AudioEngine {
public:
    static constexpr int EFFECT_SOURCES = 16;

    // Null, with `error` set, when the device or its context cannot be opened.
    static std::unique_ptr<OpenALAudioEngine> open(const char* deviceName, std::string& error,
                                                   MusicPump pump = MusicPump::THREAD);
    ~OpenALAudioEngine() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    // Pitch is clamped to [0.5, 2]; pan (-1 left .. 1 right) places mono effects, stereo ones play as they
    // are.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

    // What OpenAL reports for an effect, while its source still holds it.
    struct EffectState {
        bool found = false;
        bool playing = false;
        bool looping = false;
        float gain = 0, pitch = 0, x = 0;
    };
    EffectState effectState(unsigned id) const;
    // Refills the music's queue; once a frame with MusicPump::CALLER.
    void pumpMusic();
    std::string currentMusic() const;

private:
    struct EffectSource {
        unsigned source = 0;
        unsigned id = 0;  // 0 = free
        bool pausedByAll = false;
    };
    struct Music {
        unsigned source = 0;
        unsigned buffers[4] = {};
        std::unique_ptr<SoundStream> stream;
        std::string file;
        bool loop = false;
        bool paused = false;
        bool pausedByAll = false;
    };

    OpenALAudioEngine() = default;
    unsigned bufferFor(const std::string& file);
    EffectSource& freeEffectSource();
    const EffectSource* findEffect(unsigned id) const;
    // Decodes the next piece of music into `buffer`; false at the end of a non-looping stream.
    bool fillMusicBuffer(unsigned buffer);
    void stopMusicLocked();
    // Keeps the music's queue topped up; runs on the pump thread.
    void pumpMusicLocked();
    void pumpLoop();

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    mutable std::mutex _lock;  // every OpenAL call, from the game and from the pump
    std::vector<EffectSource> _effects;
    std::map<std::string, unsigned> _buffers;  // 0 = the file failed once; not retried
    unsigned _nextId = 1;
    Music _music;
    std::vector<int16_t> _scratch;
    std::thread _pump;
    std::condition_variable _wake;
    bool _quit = false;
};

}  // namespace engine
