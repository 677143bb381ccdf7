/*
 * Decodes the first picture of a TIFF held in memory into RGBA with premultiplied alpha.
 * decodeTiff checks the signature, opens libtiff on a MemoryFile through the callbacks here and
 * lets readPicture check and convert the picture. Failures travel as text: onError keeps libtiff's
 * first message, readPicture returns a reason or an empty string, and decodeTiff logs it and
 * empties the output.
 */
#include "engine/render/TiffReader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Serves both as libtiff's file handle and as the error handler's user data. It does not own the
// bytes, so they and this struct must outlive the TIFF handle.
struct MemoryFile {
    const uint8_t* data;
    size_t length;
    toff_t at = 0;
    std::string error;  // the first one libtiff reports
};

MemoryFile& fileOf(thandle_t handle) {
    return *static_cast<MemoryFile*>(handle);
}

tmsize_t readBytes(thandle_t handle, void* out, tmsize_t count) {
    MemoryFile& f = fileOf(handle);
    // Stopping at the end also keeps the subtraction below from wrapping. With 100 bytes, position
    // 90 and a count of 20, ten bytes are copied and 10 is returned.
    if (count < 0 || f.at >= f.length) return 0;
    size_t n = std::min<size_t>(size_t(count), f.length - size_t(f.at));
    std::memcpy(out, f.data + f.at, n);
    f.at += n;
    return tmsize_t(n);
}

tmsize_t writeBytes(thandle_t, void*, tmsize_t) {
    return 0;  // opened read-only
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
    MemoryFile& f = fileOf(handle);
    toff_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? f.length : 0;
    // Compared before adding, since the unsigned sum could wrap. A refused seek leaves the
    // position where it was.
    if (offset > UINT64_MAX - base) return toff_t(-1);
    f.at = base + offset;  // past the end is allowed; reads there get nothing
    return f.at;
}

int closeFile(thandle_t) {
    return 0;
}

toff_t sizeOf(thandle_t handle) {
    return fileOf(handle).length;
}

int noMap(thandle_t, void**, toff_t*) {
    return 0;
}

void noUnmap(thandle_t, void*, toff_t) {}

int onError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    MemoryFile& f = *static_cast<MemoryFile*>(user);
    if (f.error.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        f.error = std::string(module ? module : "libtiff") + ": " + text;
    }
    return 1;  // handled: nothing goes to stderr
}

// Unknown tags and the like: the picture still reads.
int onWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// Reads the first picture into `out`, or says why not.
std::string readPicture(TIFF* tif, MemoryFile& file, Image& out, const ImageLimits& limits) {
    uint32_t width = 0, height = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT, photometric = 0, samples = 0;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
        return "no picture size";
    // Checked before the pixel buffers are sized, because width and height are just what the file
    // claims.
    std::string over = overImageLimits(width, height, limits);
    if (!over.empty()) return over;
    // Without the tag a file counts as top-left. Orientations 1 to 4 go on and are brought to
    // top-left by the read below; 5 to 8 are refused.
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    // libtiff flips but does not turn: a turned picture would come out wrong.
    if (orientation > ORIENTATION_BOTLEFT) return "rotated orientation";
    // Four RGB samples with no word on the fourth: straight alpha, as editors write it
    // (libtiff alone would take it as premultiplied).
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // A file that declares its extra sample keeps its own meaning. The tag has to be set before
    // the RGBA read, which looks at it to decide whether to premultiply.
    if (photometric == PHOTOMETRIC_RGB && samples == 4 &&
        !TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra)) {
        const uint16_t straight = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &straight);
    }
    char why[1024] = "";
    if (!TIFFRGBAImageOK(tif, why)) return why;
    std::vector<uint32_t> raster;
    // Both buffers live at once at 4 bytes a pixel, so 1000x1000 takes 4 MB twice. Catching the
    // exception here lets decodeTiff still close the TIFF handle.
    try {
        raster.resize(size_t(width) * height);
        out.rgba.resize(raster.size() * 4);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    }
    // The final 1 makes libtiff stop at the first error, so a picture damaged partway is refused
    // rather than returned with gaps.
    if (!TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 1))
        return file.error.empty() ? "unreadable pixels" : file.error;
    // libtiff packs ABGR into native words and premultiplies straight alpha itself.
    for (size_t i = 0; i < raster.size(); ++i) {
        // The macros take bytes by shifting, so the result does not depend on the machine's byte
        // order: 0x80102030 gives R 0x30, G 0x20, B 0x10, A 0x80.
        uint8_t* p = &out.rgba[i * 4];
        p[0] = uint8_t(TIFFGetR(raster[i]));
        p[1] = uint8_t(TIFFGetG(raster[i]));
        p[2] = uint8_t(TIFFGetB(raster[i]));
        p[3] = uint8_t(TIFFGetA(raster[i]));
    }
    out.width = int(width);
    out.height = int(height);
    return {};
}

}  // namespace

// The asterisk is 42, the TIFF version number, stored low byte first after II and high byte first
// after MM. BigTIFF uses 43 and is not accepted.
bool isTiff(const uint8_t* data, size_t length) {
    return data && length >= 4 && ((!std::memcmp(data, "II*\0", 4)) || (!std::memcmp(data, "MM\0*", 4)));
}

bool decodeTiff(const uint8_t* data, size_t length, Image& out, const std::string& nameForLog,
                const ImageLimits& limits) {
    out = Image{};
    if (!isTiff(data, length)) {
        log("tiff: \"%s\" is not a TIFF picture", nameForLog.c_str());
        return false;
    }
    MemoryFile file{data, length, 0, {}};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    // Limits each single allocation libtiff makes, not their sum.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(limits.maxBytes));
    TIFFOpenOptionsSetErrorHandlerExtR(options, onError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, nullptr);
    // "m": no memory mapping, every read goes through readBytes.
    TIFF* tif = TIFFClientOpenExt(nameForLog.c_str(), "rm", &file, readBytes, writeBytes, seekTo, closeFile,
                                  sizeOf, noMap, noUnmap, options);
    // The open call has taken over the settings, so the options can go before any pixels are read.
    TIFFOpenOptionsFree(options);
    std::string why = tif                  ? readPicture(tif, file, out, limits)
                      : file.error.empty() ? "unreadable"
                                           : file.error;
    if (tif) TIFFClose(tif);
    if (!why.empty()) {
        log("tiff: cannot read \"%s\": %s", nameForLog.c_str(), why.c_str());
        // readPicture may have sized the pixel buffer before failing, so the output is reset to
        // empty.
        out = Image{};
        return false;
    }
    return true;
}

}  // namespace engine
