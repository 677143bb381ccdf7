#include <algorithm>
#include <cstring>

#include "engine/audio/SoundDecoder.h"
#include "engine/base/Log.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

namespace {

// Effects are decoded whole; past this a file is no effect (about 6 min of 44.1 kHz stereo).
constexpr size_t kMaxDecodedSamples = size_t(32) << 20;

class OggStream : public SoundStream {
public:
    static std::unique_ptr<OggStream> open(std::vector<uint8_t> bytes, const std::string& name) {
        std::unique_ptr<OggStream> s(new OggStream(std::move(bytes)));
        int error = 0;
        if (s->_bytes.size() > INT32_MAX) {
            log("sound: \"%s\" is too big", name.c_str());
            return nullptr;
        }
        s->_vorbis =
            stb_vorbis_open_memory(s->_bytes.data(), static_cast<int>(s->_bytes.size()), &error, nullptr);
        if (!s->_vorbis) {
            log("sound: cannot read Ogg Vorbis \"%s\" (stb_vorbis error %d)", name.c_str(), error);
            return nullptr;
        }
        stb_vorbis_info info = stb_vorbis_get_info(s->_vorbis);
        if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0) {
            log("sound: \"%s\" has %d channels; only mono and stereo play", name.c_str(), info.channels);
            return nullptr;
        }
        s->_channels = info.channels;
        s->_sampleRate = static_cast<int>(info.sample_rate);
        return s;
    }
    ~OggStream() override {
        if (_vorbis) stb_vorbis_close(_vorbis);
    }
    size_t read(int16_t* out, size_t maxFrames) override {
        size_t shorts = maxFrames * _channels;
        if (shorts > INT32_MAX) shorts = INT32_MAX - INT32_MAX % _channels;
        int got = stb_vorbis_get_samples_short_interleaved(_vorbis, _channels, out, static_cast<int>(shorts));
        return got > 0 ? static_cast<size_t>(got) : 0;
    }
    void rewind() override { stb_vorbis_seek_start(_vorbis); }

private:
    explicit OggStream(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}
    std::vector<uint8_t> _bytes;  // stb_vorbis reads from these while the stream lives
    stb_vorbis* _vorbis = nullptr;
};

class PcmStream : public SoundStream {
public:
    explicit PcmStream(PcmSound sound) : _sound(std::move(sound)) {
        _channels = _sound.channels;
        _sampleRate = _sound.sampleRate;
    }
    size_t read(int16_t* out, size_t maxFrames) override {
        size_t frames = std::min(maxFrames, _sound.frames() - _frame);
        std::memcpy(out, _sound.samples.data() + _frame * _channels, frames * _channels * sizeof(int16_t));
        _frame += frames;
        return frames;
    }
    void rewind() override { _frame = 0; }

private:
    PcmSound _sound;
    size_t _frame = 0;
};

}  // namespace

std::unique_ptr<SoundStream> SoundStream::open(std::vector<uint8_t> bytes, const std::string& nameForLog) {
    if (bytes.size() >= 4 && !std::memcmp(bytes.data(), "OggS", 4))
        return OggStream::open(std::move(bytes), nameForLog);
    PcmSound pcm;
    if (!decodeSound(bytes.data(), bytes.size(), pcm, nameForLog)) return nullptr;
    return std::make_unique<PcmStream>(std::move(pcm));
}

bool decodeOgg(const uint8_t* data, size_t length, PcmSound& out, const std::string& nameForLog) {
    out = PcmSound{};
    auto stream = OggStream::open(std::vector<uint8_t>(data, data + (data ? length : 0)), nameForLog);
    if (!stream) return false;
    PcmSound pcm;
    pcm.channels = stream->channels();
    pcm.sampleRate = stream->sampleRate();
    const size_t chunk = 4096;
    for (;;) {
        size_t used = pcm.samples.size();
        if (used > kMaxDecodedSamples) {
            log("sound: \"%s\" is too long to decode whole", nameForLog.c_str());
            return false;
        }
        pcm.samples.resize(used + chunk * pcm.channels);
        size_t frames = stream->read(pcm.samples.data() + used, chunk);
        pcm.samples.resize(used + frames * pcm.channels);
        if (frames == 0) break;
    }
    if (pcm.samples.empty()) {
        log("sound: \"%s\" holds no samples", nameForLog.c_str());
        return false;
    }
    out = std::move(pcm);
    return true;
}

}  // namespace engine
