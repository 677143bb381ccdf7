// libFuzzer target: any bytes through the WAV and Ogg Vorbis (libvorbisfile) decoders, whole and streamed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundDecoder.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    engine::PcmSound pcm;
    if (engine::decodeSound(data, size, pcm, "fuzz.snd") && pcm.samples.size() != pcm.frames() * pcm.channels)
        __builtin_trap();
    if (auto stream = engine::SoundStream::open(std::vector<uint8_t>(data, data + size), "fuzz.snd")) {
        // A few bytes can hold hours of sound: the first minutes tell enough.
        std::vector<int16_t> piece(512 * stream->channels());
        for (size_t frames = 0; frames < (size_t(1) << 23);) {
            size_t n = stream->read(piece.data(), 512);
            if (n == 0) break;
            if (n > 512) __builtin_trap();
            frames += n;
        }
    }
    return 0;
}
