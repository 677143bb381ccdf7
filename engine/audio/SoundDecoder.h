#pragma once
// Sound files into PCM, from the bytes FileUtils returns: WAV (PCM, 8 or 16
// bits, mono or stereo) and Ogg Vorbis. Bad bytes are refused with a log line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Interleaved signed 16-bit samples.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;
    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// What a sound decoded whole may hold: effects are short, and a small Ogg file
// can unpack to hours. 32 Mi samples (64 MiB) is about 6 minutes of 44.1 kHz
// stereo. Streams (music) are not held whole and have no such limit.
struct SoundLimits {
    size_t maxSamples = size_t(32) << 20;
};

bool decodeWav(const uint8_t* data, size_t length, PcmSound& out, const std::string& nameForLog,
               const SoundLimits& limits = {});
// Ogg Vorbis through libvorbisfile.
bool decodeOgg(const uint8_t* data, size_t length, PcmSound& out, const std::string& nameForLog,
               const SoundLimits& limits = {});
// Either of the two, told apart by the file's magic ("RIFF" or "OggS").
bool decodeSound(const uint8_t* data, size_t length, PcmSound& out, const std::string& nameForLog,
                 const SoundLimits& limits = {});

// A sound read a piece at a time, so long music never sits decoded in memory.
class SoundStream {
public:
    // Takes the file's bytes; null (with a log line) when they are no sound.
    static std::unique_ptr<SoundStream> open(std::vector<uint8_t> bytes, const std::string& nameForLog);
    virtual ~SoundStream() = default;
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    // Up to `maxFrames` frames into `out` (room for maxFrames * channels); 0 at the end.
    virtual size_t read(int16_t* out, size_t maxFrames) = 0;
    // Back to the first frame (for looping).
    virtual void rewind() = 0;

protected:
    int _channels = 0;
    int _sampleRate = 0;
};

}  // namespace engine
