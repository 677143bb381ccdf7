#include <algorithm>
#include <cstring>

#include "engine/audio/SoundDecoder.h"
#include "engine/audio/VorbisSetup.h"
#include "engine/base/Log.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

// Libvorbis's own encoder writes about 12 000 codebook entries for 44.1 kHz stereo;
// past this a file only costs time and memory before its first sample.
constexpr uint64_t kMaxCodebookEntries = uint64_t(1) << 18;

// The file's bytes, read by libvorbisfile front to back. Without a seek callback
// it reads them as a stream: no bisecting the whole file for its parts on open
// (libvorbisfile 1.3.7 leaks on some of those paths), and a chained part's
// headers are read when decoding reaches them.
struct MemorySource {
    std::vector<uint8_t> bytes;
    size_t at = 0;
};

size_t readSource(void* out, size_t size, size_t count, void* source) {
    auto& s = *static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    size_t items = std::min(count, (s.bytes.size() - s.at) / size);
    std::memcpy(out, s.bytes.data() + s.at, items * size);
    s.at += items * size;
    return items;
}

const char* vorbisError(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not Vorbis";
        case OV_EBADHEADER:
            return "broken stream headers";
        case OV_EVERSION:
            return "unknown Vorbis version";
        case OV_EREAD:
            return "read error";
        default:
            return "cannot open";
    }
}

class OggStream : public SoundStream {
public:
    static std::unique_ptr<OggStream> open(std::vector<uint8_t> bytes, const std::string& name) {
        uint64_t entries = vorbisCodebookEntries(bytes.data(), bytes.size());
        if (entries > kMaxCodebookEntries) {
            log("sound: \"%s\" declares %llu codebook entries (limit %llu); not decoded", name.c_str(),
                (unsigned long long)entries, (unsigned long long)kMaxCodebookEntries);
            return nullptr;
        }
        std::unique_ptr<OggStream> s(new OggStream(std::move(bytes), name));
        int error = s->start();
        if (error < 0) {
            log("sound: cannot read Ogg Vorbis \"%s\": %s", name.c_str(), vorbisError(error));
            return nullptr;
        }
        vorbis_info* info = ov_info(&s->_file, -1);
        if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
            log("sound: \"%s\" has %d channels; only mono and stereo play", name.c_str(),
                info ? info->channels : 0);
            return nullptr;
        }
        s->_channels = info->channels;
        s->_sampleRate = int(info->rate);
        return s;
    }
    ~OggStream() override { stop(); }
    size_t read(int16_t* out, size_t maxFrames) override {
        const size_t frameBytes = sizeof(int16_t) * size_t(_channels);
        size_t got = 0;  // bytes
        while (!_ended && got < maxFrames * frameBytes) {
            int link = 0;
            size_t want = std::min<size_t>(maxFrames * frameBytes - got, 1 << 16);
            long n = ov_read(&_file, reinterpret_cast<char*>(out) + got, int(want), 0, 2, 1, &link);
            if (n == OV_HOLE) continue;  // a gap in the pages: decoding goes on after it
            if (n <= 0) break;
            vorbis_info* info = ov_info(&_file, -1);  // the part these samples came from
            if (!info || info->channels != _channels || info->rate != _sampleRate) {
                // A chained file whose next part has another layout: what came before plays.
                log("sound: \"%s\" changes to %d channels at %ld Hz part way; the rest is dropped",
                    _name.c_str(), info ? info->channels : 0, info ? info->rate : 0);
                _ended = true;
                break;
            }
            got += size_t(n);
        }
        return got / frameBytes;
    }
    // From the first byte again (a stream cannot seek).
    void rewind() override {
        stop();
        _ended = start() < 0;
    }

private:
    int start() {
        _source.at = 0;
        ov_callbacks callbacks{readSource, nullptr, nullptr, nullptr};
        int error = ov_open_callbacks(&_source, &_file, nullptr, 0, callbacks);
        _opened = error == 0;
        return error;
    }
    void stop() {
        if (_opened) ov_clear(&_file);
        _opened = false;
    }
    OggStream(std::vector<uint8_t> bytes, const std::string& name) : _name(name) {
        _source.bytes = std::move(bytes);
    }
    std::string _name;
    MemorySource _source;  // libvorbisfile reads from here while the stream lives
    OggVorbis_File _file{};
    bool _opened = false;
    bool _ended = false;  // the layout changed: nothing more until rewound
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

bool decodeOgg(const uint8_t* data, size_t length, PcmSound& out, const std::string& nameForLog,
               const SoundLimits& limits) {
    out = PcmSound{};
    auto stream = OggStream::open(std::vector<uint8_t>(data, data + (data ? length : 0)), nameForLog);
    if (!stream) return false;
    PcmSound pcm;
    pcm.channels = stream->channels();
    pcm.sampleRate = stream->sampleRate();
    const size_t chunk = 4096;
    for (;;) {
        size_t used = pcm.samples.size();
        pcm.samples.resize(used + chunk * pcm.channels);
        size_t frames = stream->read(pcm.samples.data() + used, chunk);
        pcm.samples.resize(used + frames * pcm.channels);
        if (frames == 0) break;
        if (pcm.samples.size() > limits.maxSamples) {
            log("sound: \"%s\" is over the limit of %zu samples for a sound decoded whole",
                nameForLog.c_str(), limits.maxSamples);
            return false;
        }
    }
    if (pcm.samples.empty()) {
        log("sound: \"%s\" holds no samples", nameForLog.c_str());
        return false;
    }
    out = std::move(pcm);
    return true;
}

}  // namespace engine
