/*
 * Turns a WAV file held in memory into interleaved 16-bit samples, and picks the decoder for a
 * sound of either kind. decodeWav walks the chunks until it meets the samples, then checks the
 * format collected on the way, and makes room for the output last. A failure logs a line and
 * leaves `out` empty. SoundStream::open also comes through decodeSound for bytes that do not start
 * with "OggS", so WAV music is decoded whole.
 */
#include <cstring>

#include "engine/audio/SoundDecoder.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Low byte first: the bytes 44 AC give 0xAC44 = 44100.
uint32_t le16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t le32(const uint8_t* p) {
    return le16(p) | (le16(p + 2) << 16);
}

constexpr uint32_t kFormatPcm = 1;
constexpr uint32_t kFormatExtensible = 0xFFFE;

}  // namespace

bool decodeWav(const uint8_t* data, size_t length, PcmSound& out, const std::string& nameForLog,
               const SoundLimits& limits) {
    out = PcmSound{};
    auto fail = [&](const char* why) {
        log("sound: cannot read WAV \"%s\": %s", nameForLog.c_str(), why);
        return false;
    };
    if (!data || length < 12 || std::memcmp(data, "RIFF", 4) || std::memcmp(data + 8, "WAVE", 4))
        return fail("no RIFF/WAVE header");
    uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    // Chunks follow each other, padded to even sizes; unknown ones (LIST, fact...) are skipped.
    size_t at = 12;
    // Asking for a whole 8-byte chunk header keeps `length - body` below from wrapping under zero.
    while (at + 8 <= length && !samples) {
        const uint8_t* chunk = data + at;
        size_t size = le32(chunk + 4);
        size_t body = at + 8;
        size_t available = length - body;
        if (!std::memcmp(chunk, "fmt ", 4)) {
            // 16 bytes reach just past the bits field at chunk + 22, the last one a plain fmt
            // chunk is read for.
            if (size < 16 || size > available) return fail("short fmt chunk");
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = le32(chunk + 12);
            bits = le16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format GUID.
            if (format == kFormatExtensible && size >= 40) format = le16(chunk + 32);
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (!channels) return fail("data before fmt");
            samples = data + body;
            // Writers that never came back to fix the size leave it too big: take what is there.
            sampleBytes = size < available ? size : available;
        }
        // Past this line the size fits in the file, so the sum below cannot overflow. An oversized
        // data chunk leaves here too, with `samples` already set.
        if (size > available) break;
        // A 5-byte chunk with its body at 20 is followed by a pad byte, so the next one starts at
        // 26.
        at = body + size + (size & 1);
    }
    if (!channels) return fail("no fmt chunk");
    if (format != kFormatPcm) return fail("not integer PCM");
    if (channels > 2) return fail("more than two channels");
    if (bits != 8 && bits != 16) return fail("not 8 or 16 bits per sample");
    if (rate == 0 || rate > 384000) return fail("bad sample rate");
    if (!samples) return fail("no data chunk");
    // The checks above leave 1, 2 or 4 here, so the division is never by zero. 10 bytes of 16-bit
    // stereo make 2 frames, and the odd 2 bytes are dropped.
    size_t frameBytes = channels * bits / 8;
    size_t frames = sampleBytes / frameBytes;
    if (frames == 0) return fail("no samples");
    if (frames * channels > limits.maxSamples) {
        log("sound: \"%s\" is %zu samples, over the limit of %zu for a sound decoded whole",
            nameForLog.c_str(), size_t(frames * channels), limits.maxSamples);
        out = PcmSound{};
        return false;
    }

    out.channels = static_cast<int>(channels);
    out.sampleRate = static_cast<int>(rate);
    out.samples.resize(frames * channels);
    // 8-bit values spread over the 16-bit range: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (size_t i = 0; i < out.samples.size(); ++i) {
        // 8-bit WAV is unsigned around 128.
        out.samples[i] = bits == 8 ? static_cast<int16_t>((samples[i] - 128) * 256)
                                   : static_cast<int16_t>(le16(samples + 2 * i));
    }
    return true;
}

bool decodeSound(const uint8_t* data, size_t length, PcmSound& out, const std::string& nameForLog,
                 const SoundLimits& limits) {
    if (data && length >= 4 && !std::memcmp(data, "OggS", 4))
        return decodeOgg(data, length, out, nameForLog, limits);
    if (data && length >= 4 && !std::memcmp(data, "RIFF", 4))
        return decodeWav(data, length, out, nameForLog, limits);
    out = PcmSound{};
    log("sound: \"%s\" is neither WAV nor Ogg Vorbis", nameForLog.c_str());
    return false;
}

}  // namespace engine
