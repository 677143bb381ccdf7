#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/audio/SoundDecoder.h"
#include "engine/base/Log.h"

namespace {

// stb_vorbis (1.22) frees what it allocated when a stream is closed, but on some
// broken files it returns from a failed open without freeing a codebook's
// scratch. Its allocations are tied to the stream being worked on, so whatever
// is left when the stream goes is freed too.
struct VorbisHeap {
    std::unordered_set<void*> blocks;
    ~VorbisHeap() {
        for (void* p : blocks)
            std::free(p);
    }
};
thread_local VorbisHeap* tHeap = nullptr;

// Decoder state is a few hundred KiB; sizes read from a broken header can be anything.
constexpr size_t kMaxVorbisBlock = size_t(64) << 20;

void* vorbisMalloc(size_t n) {
    void* p = n <= kMaxVorbisBlock ? std::malloc(n) : nullptr;
    if (p && tHeap) tHeap->blocks.insert(p);
    return p;
}

void vorbisFree(void* p) {
    if (p && tHeap) tHeap->blocks.erase(p);
    std::free(p);
}

// Makes `heap` the one stb_vorbis allocates from on this thread, for one call.
class HeapScope {
public:
    explicit HeapScope(VorbisHeap& heap) : _previous(tHeap) { tHeap = &heap; }
    ~HeapScope() { tHeap = _previous; }

private:
    VorbisHeap* _previous;
};

}  // namespace

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define malloc(n) vorbisMalloc(n)
#define free(p) vorbisFree(p)
#if defined(__clang__)
// Its float-to-int tricks overflow on garbage samples and codebook sizes
// (the results are clamped or the file is refused); the clang fuzz build would
// stop there, and its UBSan cannot take suppressions without recovery.
#pragma clang attribute push(__attribute__((no_sanitize("signed-integer-overflow", "float-cast-overflow"))), \
                             apply_to = function)
#endif
#include <stb_vorbis.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
#undef malloc
#undef free

namespace engine {

namespace {

// Effects are decoded whole; past this a file is no effect (about 6 min of 44.1 kHz stereo).
constexpr size_t kMaxDecodedSamples = size_t(32) << 20;

uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

// The first two packets of an Ogg stream (Vorbis identification and comments),
// joined from their pages; false when the pages are broken or end first.
bool firstTwoPackets(const std::vector<uint8_t>& ogg, std::vector<uint8_t> packets[2]) {
    size_t at = 0;
    int packet = 0;
    while (packet < 2) {
        if (ogg.size() - at < 27 || std::memcmp(ogg.data() + at, "OggS", 4)) return false;
        size_t segments = ogg[at + 26];
        size_t body = at + 27 + segments;
        if (body > ogg.size()) return false;
        for (size_t i = 0; i < segments && packet < 2; ++i) {
            size_t n = ogg[at + 27 + i];
            if (ogg.size() - body < n) return false;
            packets[packet].insert(packets[packet].end(), ogg.begin() + body, ogg.begin() + body + n);
            body += n;
            if (n < 255) ++packet;  // a segment shorter than 255 ends the packet
        }
        at = body;
    }
    return true;
}

// stb_vorbis trusts the lengths in the comment header: a count too big to
// allocate makes it free a list it never got (a crash). Every length must fit
// in the packet that holds it.
bool commentHeaderFits(const std::vector<uint8_t>& ogg) {
    std::vector<uint8_t> packets[2];
    if (!firstTwoPackets(ogg, packets)) return false;
    const std::vector<uint8_t>& c = packets[1];
    size_t at = 7;  // packet type 3 and "vorbis"
    auto field = [&](uint64_t& v) {
        if (c.size() < at + 4) return false;
        v = le32(c.data() + at);
        at += 4;
        return true;
    };
    uint64_t vendor = 0, count = 0;
    if (c.size() < 7 || c[0] != 3 || !field(vendor) || vendor > c.size() - at) return false;
    at += vendor;
    if (!field(count) || count > (c.size() - at) / 4) return false;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t len = 0;
        if (!field(len) || len > c.size() - at) return false;
        at += len;
    }
    return true;
}

class OggStream : public SoundStream {
public:
    static std::unique_ptr<OggStream> open(std::vector<uint8_t> bytes, const std::string& name) {
        std::unique_ptr<OggStream> s(new OggStream(std::move(bytes)));
        int error = 0;
        if (s->_bytes.size() > INT32_MAX) {
            log("sound: \"%s\" is too big", name.c_str());
            return nullptr;
        }
        if (!commentHeaderFits(s->_bytes)) {
            log("sound: cannot read Ogg Vorbis \"%s\": broken stream headers", name.c_str());
            return nullptr;
        }
        HeapScope scope(s->_heap);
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
        HeapScope scope(_heap);
        if (_vorbis) stb_vorbis_close(_vorbis);
    }
    size_t read(int16_t* out, size_t maxFrames) override {
        size_t shorts = maxFrames * _channels;
        if (shorts > INT32_MAX) shorts = INT32_MAX - INT32_MAX % _channels;
        HeapScope scope(_heap);
        int got = stb_vorbis_get_samples_short_interleaved(_vorbis, _channels, out, static_cast<int>(shorts));
        return got > 0 ? static_cast<size_t>(got) : 0;
    }
    void rewind() override {
        HeapScope scope(_heap);
        stb_vorbis_seek_start(_vorbis);
    }

private:
    explicit OggStream(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}
    std::vector<uint8_t> _bytes;  // stb_vorbis reads from these while the stream lives
    VorbisHeap _heap;             // outlives the decoder: members go in reverse order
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
