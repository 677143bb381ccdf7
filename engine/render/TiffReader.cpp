#include "engine/render/TiffReader.h"

#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

enum Tag : uint16_t {
    IMAGE_WIDTH = 256,
    IMAGE_LENGTH = 257,
    BITS_PER_SAMPLE = 258,
    COMPRESSION = 259,
    PHOTOMETRIC = 262,
    STRIP_OFFSETS = 273,
    ORIENTATION = 274,
    SAMPLES_PER_PIXEL = 277,
    ROWS_PER_STRIP = 278,
    STRIP_BYTE_COUNTS = 279,
    PLANAR_CONFIG = 284,
    PREDICTOR = 317,
    EXTRA_SAMPLES = 338,
};

constexpr uint32_t kMaxSide = 16384;

class TiffFile {
public:
    TiffFile(const uint8_t* data, size_t length) : _data(data), _length(length) {
        _bigEndian = length >= 2 && data[0] == 'M';
    }

    bool u16(size_t at, uint32_t& v) const {
        if (at > _length || _length - at < 2) return false;
        v = _bigEndian ? (_data[at] << 8) | _data[at + 1] : (_data[at + 1] << 8) | _data[at];
        return true;
    }
    bool u32(size_t at, uint32_t& v) const {
        uint32_t hi, lo;
        if (!u16(at, _bigEndian ? hi : lo) || !u16(at + 2, _bigEndian ? lo : hi)) return false;
        v = (hi << 16) | lo;
        return true;
    }

    // The values of one directory entry (BYTE, SHORT or LONG), inline or at their offset.
    bool values(size_t entry, std::vector<uint32_t>& out) const {
        uint32_t type, count;
        if (!u16(entry + 2, type) || !u32(entry + 4, count)) return false;
        size_t size = type == 1 ? 1 : type == 3 ? 2 : type == 4 ? 4 : 0;
        if (size == 0 || count == 0 || count > _length / size) return false;
        size_t at = entry + 8;
        if (size * count > 4) {
            uint32_t offset;
            if (!u32(entry + 8, offset)) return false;
            at = offset;
        }
        if (at > _length || _length - at < size * count) return false;
        out.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            size_t p = at + i * size;
            if (size == 1) {
                out[i] = _data[p];
            } else if (!(size == 2 ? u16(p, out[i]) : u32(p, out[i]))) {
                return false;
            }
        }
        return true;
    }

    const uint8_t* bytes(size_t at, size_t count) const {
        return at <= _length && _length - at >= count ? _data + at : nullptr;
    }

private:
    const uint8_t* _data;
    size_t _length;
    bool _bigEndian;
};

struct Fields {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> bitsPerSample{1};
    uint32_t compression = 1, photometric = 2, samplesPerPixel = 1, planar = 1, predictor = 1,
             orientation = 1;
    uint32_t rowsPerStrip = UINT32_MAX;
    std::vector<uint32_t> stripOffsets, stripByteCounts, extraSamples;
};

// Reads the first directory; a string naming the fault, or null.
const char* readFields(const TiffFile& f, Fields& out) {
    uint32_t ifd, entries;
    if (!f.u32(4, ifd) || !f.u16(ifd, entries)) return "directory out of range";
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < entries; ++i) {
        size_t entry = ifd + 2 + size_t(i) * 12;
        uint32_t tag;
        if (!f.u16(entry, tag)) return "directory out of range";
        auto one = [&](uint32_t& field) {
            if (!f.values(entry, v)) return false;
            field = v[0];
            return true;
        };
        auto many = [&](std::vector<uint32_t>& field) { return f.values(entry, field); };
        bool ok = true;
        switch (tag) {
            case IMAGE_WIDTH:
                ok = one(out.width);
                break;
            case IMAGE_LENGTH:
                ok = one(out.height);
                break;
            case BITS_PER_SAMPLE:
                ok = many(out.bitsPerSample);
                break;
            case COMPRESSION:
                ok = one(out.compression);
                break;
            case PHOTOMETRIC:
                ok = one(out.photometric);
                break;
            case STRIP_OFFSETS:
                ok = many(out.stripOffsets);
                break;
            case ORIENTATION:
                ok = one(out.orientation);
                break;
            case SAMPLES_PER_PIXEL:
                ok = one(out.samplesPerPixel);
                break;
            case ROWS_PER_STRIP:
                ok = one(out.rowsPerStrip);
                break;
            case STRIP_BYTE_COUNTS:
                ok = many(out.stripByteCounts);
                break;
            case PLANAR_CONFIG:
                ok = one(out.planar);
                break;
            case PREDICTOR:
                ok = one(out.predictor);
                break;
            case EXTRA_SAMPLES:
                ok = many(out.extraSamples);
                break;
            default:
                break;  // resolution, software, colour profile...: not needed to show the picture
        }
        if (!ok) return "bad directory entry";
    }
    if (out.width == 0 || out.height == 0 || out.width > kMaxSide || out.height > kMaxSide) return "bad size";
    if (out.compression != 1) return "compressed (only uncompressed is read)";
    if (out.planar != 1) return "planar samples (only chunky is read)";
    if (out.predictor != 1) return "predictor set";
    if (out.orientation != 1) return "orientation other than top-left";
    for (uint32_t b : out.bitsPerSample)
        if (b != 8) return "not 8 bits per sample";
    bool rgb = out.photometric == 2 && out.samplesPerPixel >= 3;
    bool grey = out.photometric == 1 && out.samplesPerPixel >= 1;
    if (!rgb && !grey) return "not RGB or grey";
    if (out.samplesPerPixel > 8) return "too many samples per pixel";
    if (out.stripOffsets.empty()) return "no strips";
    if (out.rowsPerStrip == 0) return "zero rows per strip";
    return nullptr;
}

}  // namespace

bool isTiff(const uint8_t* data, size_t length) {
    return length >= 4 && ((!std::memcmp(data, "II*\0", 4)) || (!std::memcmp(data, "MM\0*", 4)));
}

bool decodeTiff(const uint8_t* data, size_t length, Image& out, const std::string& nameForLog) {
    out = Image{};
    if (!data || !isTiff(data, length)) {
        log("tiff: \"%s\" is not a TIFF picture", nameForLog.c_str());
        return false;
    }
    TiffFile file(data, length);
    Fields f;
    if (const char* fault = readFields(file, f)) {
        log("tiff: cannot read \"%s\": %s", nameForLog.c_str(), fault);
        return false;
    }
    const uint32_t spp = f.samplesPerPixel;
    const uint32_t colours = f.photometric == 2 ? 3 : 1;
    // The first extra sample is alpha; 1 means it is premultiplied already.
    const bool hasAlpha = spp > colours;
    const bool associated = hasAlpha && !f.extraSamples.empty() && f.extraSamples[0] == 1;
    const size_t rowBytes = size_t(f.width) * spp;
    const uint32_t rowsPerStrip = f.rowsPerStrip < f.height ? f.rowsPerStrip : f.height;

    Image img;
    img.width = static_cast<int>(f.width);
    img.height = static_cast<int>(f.height);
    img.rgba.resize(size_t(f.width) * f.height * 4);
    for (uint32_t y = 0; y < f.height; ++y) {
        size_t strip = y / rowsPerStrip;
        if (strip >= f.stripOffsets.size()) {
            log("tiff: cannot read \"%s\": fewer strips than rows need", nameForLog.c_str());
            return false;
        }
        size_t inStrip = size_t(y % rowsPerStrip) * rowBytes;
        if (strip < f.stripByteCounts.size() && f.stripByteCounts[strip] < inStrip + rowBytes) {
            log("tiff: cannot read \"%s\": strip %zu is short", nameForLog.c_str(), strip);
            return false;
        }
        const uint8_t* src = file.bytes(size_t(f.stripOffsets[strip]) + inStrip, rowBytes);
        if (!src) {
            log("tiff: cannot read \"%s\": pixel data past the end", nameForLog.c_str());
            return false;
        }
        uint8_t* dst = img.rgba.data() + size_t(y) * f.width * 4;
        for (uint32_t x = 0; x < f.width; ++x, src += spp, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[colours == 3 ? 1 : 0];
            dst[2] = src[colours == 3 ? 2 : 0];
            dst[3] = hasAlpha ? src[colours] : 255;
        }
    }
    if (!associated) premultiplyAlpha(img);
    out = std::move(img);
    return true;
}

}  // namespace engine
