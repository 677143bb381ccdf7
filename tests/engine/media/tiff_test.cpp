// TIFF pictures through libtiff: pictures written by an independent encoder, hand-built variants, and
// refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/render/TiffReader.h"

using engine::Image;
using testing_support::LogCapture;

namespace {

// The braces pick the iterator-range constructor, since a stream iterator is no uint8_t. A file
// that does not open gives an empty vector and no error here, so a missing fixture shows up only
// in the caller's assertions.
std::vector<uint8_t> readFixture(const std::string& name) {
    std::ifstream in(testing_support::fixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Rows are counted from the first one in img.rgba, four bytes to a pixel: in a picture 2 wide,
// (1,2) starts at byte (2 * 2 + 1) * 4 = 20. There is no bounds check, so x and y must lie inside
// the picture.
std::vector<uint8_t> pixel(const Image& img, int x, int y) {
    auto it = img.rgba.begin() + (size_t(y) * img.width + x) * 4;
    return {it, it + 4};
}

// Writes a minimal TIFF: header, the strips, then one directory of SHORT/LONG entries.
struct TiffBuilder {
    bool bigEndian = true;
    int width = 2, height = 3, samples = 4, rowsPerStrip = 1;
    // An entry here replaces the tag's whole value list but leaves the strips alone, so a test can
    // make the directory disagree with the data.
    std::map<uint16_t, std::vector<uint32_t>> extra;  // tags to add or override (as LONG)
    std::vector<uint8_t> out;

    // Writes the low 16 bits of v in the chosen byte order: 42 becomes 00 2A big-endian and 2A 00
    // little-endian. The bytes must already exist in out.
    void put16(size_t at, uint32_t v) {
        out[at + (bigEndian ? 0 : 1)] = uint8_t(v >> 8);
        out[at + (bigEndian ? 1 : 0)] = uint8_t(v);
    }
    // Orders the two halves, while put16 orders the bytes inside them: 0x00012345 becomes 00 01 23
    // 45 or 45 23 01 00.
    void put32(size_t at, uint32_t v) {
        put16(at + (bigEndian ? 0 : 2), v >> 16);
        put16(at + (bigEndian ? 2 : 0), v & 0xFFFF);
    }
    // Returns an offset and not a pointer, because a later resize may move the buffer. The new
    // bytes are zero, which build relies on for the field that ends the directory.
    size_t append(size_t n) {
        size_t at = out.size();
        out.resize(at + n);
        return at;
    }

    // Lays out strips, then value arrays, then the directory, so that the offsets are known by the
    // time they are written. The pixels must hold at least width * height * samples bytes, in rows
    // from the top.
    std::vector<uint8_t> build(const std::vector<uint8_t>& pixels) {
        // Bytes 4 to 7 are the directory's offset; they stay zero until the directory has been
        // placed.
        out.assign({uint8_t(bigEndian ? 'M' : 'I'), uint8_t(bigEndian ? 'M' : 'I'), 0, 0, 0, 0, 0, 0});
        put16(2, 42);
        size_t rowBytes = size_t(width) * samples;
        std::vector<uint32_t> offsets, counts;
        for (int y = 0; y < height; y += rowsPerStrip) {
            // The last strip may be shorter: 3 rows at 2 per strip give strips of 2 and 1 rows, or
            // 16 and 8 bytes for the default RGBA rows of 8 bytes.
            size_t rows = std::min(rowsPerStrip, height - y);
            offsets.push_back(uint32_t(out.size()));
            counts.push_back(uint32_t(rows * rowBytes));
            out.insert(out.end(), pixels.begin() + y * rowBytes, pixels.begin() + (y + rows) * rowBytes);
        }
        // TIFF wants directory entries in ascending tag order, which the ordered map gives even
        // after extra tags are merged in. BitsPerSample (258) needs one value per sample, and
        // PhotometricInterpretation (262) is 2 for RGB or 1 for grey with black as zero.
        std::map<uint16_t, std::vector<uint32_t>> tags{{256, {uint32_t(width)}},
                                                       {257, {uint32_t(height)}},
                                                       {258, std::vector<uint32_t>(samples, 8)},
                                                       {259, {1}},
                                                       {262, {samples >= 3 ? 2u : 1u}},
                                                       {273, offsets},
                                                       {277, {uint32_t(samples)}},
                                                       {278, {uint32_t(rowsPerStrip)}},
                                                       {279, counts}};
        // This comes after the strips are written and before any array is placed, so an override
        // gets its own array and count like a built-in tag.
        for (auto& [tag, v] : extra)
            tags[tag] = v;
        std::map<uint16_t, size_t> arrays;  // values that do not fit in the entry
        for (auto& [tag, v] : tags) {
            // An entry's value field is four bytes wide, just enough for one LONG.
            if (v.size() <= 1) continue;
            arrays[tag] = append(v.size() * 4);
            for (size_t i = 0; i < v.size(); ++i)
                put32(arrays[tag] + i * 4, v[i]);
        }
        // Two bytes of entry count, 12 bytes per entry and four for the next directory's offset;
        // that last field stays zero, meaning there is none. Nine tags take 2 + 108 + 4 = 114
        // bytes.
        size_t ifd = append(2 + tags.size() * 12 + 4);
        put32(4, uint32_t(ifd));
        put16(ifd, uint32_t(tags.size()));
        size_t e = ifd + 2;
        for (auto& [tag, v] : tags) {
            put16(e, tag);
            put16(e + 2, 4);  // LONG
            put32(e + 4, uint32_t(v.size()));
            // A single value is stored in the entry itself, a longer list by the offset of its
            // array. An empty list makes at(0) throw, so a tag to be left out must not be in the
            // map at all.
            put32(e + 8, v.size() <= 1 ? v.at(0) : uint32_t(arrays[tag]));
            e += 12;
        }
        return out;
    }
};

// 2x3 RGBA: distinct colours, one half-transparent pixel.
const std::vector<uint8_t> kPixels = {255, 0,   0,  255, 0, 255, 0, 255, 0, 0, 255, 255,
                                      200, 100, 50, 128, 1, 2,   3, 255, 9, 8, 7,   255};

}  // namespace

TEST(Tiff, ReadsPicturesFromAnotherEncoder) {
    // Written by Pillow: little-endian, one strip, unassociated alpha.
    for (const char* name : {"image/le_rgba.tif", "image/le_rgb.tif"}) {
        auto bytes = readFixture(name);
        ASSERT_TRUE(engine::isTiff(bytes.data(), bytes.size())) << name;
        Image img;
        ASSERT_TRUE(engine::decodeTiff(bytes.data(), bytes.size(), img, name)) << name;
        EXPECT_EQ(img.width, 3);
        EXPECT_EQ(img.height, 2);
        // The two fixtures are told apart by file name, which selects the expected values below.
        bool rgba = std::string(name).find("rgba") != std::string::npos;
        EXPECT_EQ(pixel(img, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
        EXPECT_EQ(pixel(img, 0, 1), (std::vector<uint8_t>{10, 20, 30, 255}));
        // (0,255,0,128) premultiplied; the RGB file keeps full green and opaque.
        EXPECT_EQ(pixel(img, 1, 0),
                  rgba ? (std::vector<uint8_t>{0, 128, 0, 128}) : (std::vector<uint8_t>{0, 255, 0, 255}));
        if (rgba) {
            EXPECT_EQ(pixel(img, 2, 0)[3], 0);
        }
    }
}

// The same six pixels go through different byte orders, strip sizes and alpha kinds. Only the
// half-transparent pixel may come out differently, as premultiplying leaves opaque ones unchanged.
TEST(Tiff, ByteOrderStripsAndAlphaKinds) {
    struct Case {
        const char* what;
        bool bigEndian;
        int rowsPerStrip;
        std::vector<uint32_t> extraSamples;  // empty = tag absent
        std::vector<uint8_t> halfPixel;      // pixel (1,1) after decoding
    };
    // Straight alpha is multiplied in: 200 * 128 / 255 is about 100, and likewise 100 gives 50 and
    // 50 gives 25. ExtraSamples 1 marks colours that are already multiplied, so they must pass
    // through as stored.
    const Case cases[] = {
        {"big-endian, a strip per row, straight alpha", true, 1, {2}, {100, 50, 25, 128}},
        {"little-endian, two strips, straight alpha", false, 2, {2}, {100, 50, 25, 128}},
        {"one strip, alpha already premultiplied", true, 3, {1}, {200, 100, 50, 128}},
        {"no ExtraSamples tag: the fourth sample is alpha", false, 1, {}, {100, 50, 25, 128}},
    };
    for (const Case& c : cases) {
        TiffBuilder b;
        b.bigEndian = c.bigEndian;
        b.rowsPerStrip = c.rowsPerStrip;
        if (!c.extraSamples.empty()) b.extra[338] = c.extraSamples;
        auto bytes = b.build(kPixels);
        Image img;
        ASSERT_TRUE(engine::decodeTiff(bytes.data(), bytes.size(), img, "built.tif")) << c.what;
        EXPECT_EQ(img.width, 2) << c.what;
        EXPECT_EQ(img.height, 3) << c.what;
        EXPECT_EQ(pixel(img, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255})) << c.what;
        EXPECT_EQ(pixel(img, 1, 1), c.halfPixel) << c.what;
        // This pixel is in the last row, which with two rows per strip is the short second strip.
        EXPECT_EQ(pixel(img, 1, 2), (std::vector<uint8_t>{9, 8, 7, 255})) << c.what;
    }
}

TEST(Tiff, GreyPictures) {
    TiffBuilder b;
    // One sample per pixel makes the builder declare a grey picture. Pixel (1,2) is the sixth
    // byte, 250, which must be copied to red, green and blue with full alpha.
    b.samples = 1;
    auto bytes = b.build({0, 50, 100, 150, 200, 250});
    Image img;
    ASSERT_TRUE(engine::decodeTiff(bytes.data(), bytes.size(), img, "grey.tif"));
    EXPECT_EQ(pixel(img, 1, 2), (std::vector<uint8_t>{250, 250, 250, 255}));
}

// Each case spoils one thing in a file that is otherwise readable. A refusal must return false,
// leave the image empty and name the file in the log exactly once.
TEST(Tiff, RefusesWhatItCannotReadWithALogLine) {
    struct Case {
        const char* what;
        std::map<uint16_t, std::vector<uint32_t>> tags;
        size_t cutTo;  // 0 = whole file
    };
    // The unspoiled file has 8 header bytes, 24 pixel bytes and 40 bytes of arrays, so its
    // directory starts at byte 72. A cut to 60 therefore leaves the header pointing past the end.
    // The short byte counts say 4 where a row of two RGBA pixels needs 8.
    const Case cases[] = {
        {"LZW compressed", {{259, {5}}}, 0},
        {"16 bits per sample", {{258, {16, 16, 16, 16}}}, 0},
        {"zero width", {{256, {0}}}, 0},
        {"huge height", {{257, {1u << 30}}}, 0},
        {"strip offset past the end", {{273, {100000, 100000, 100000}}}, 0},
        {"short strip byte count", {{279, {4, 4, 4}}}, 0},
        {"rotated orientation", {{274, {6}}}, 0},
        {"directory cut off", {}, 60},
        {"header only", {}, 8},
    };
    for (const Case& c : cases) {
        TiffBuilder b;
        b.extra = c.tags;
        auto bytes = b.build(kPixels);
        if (c.cutTo) bytes.resize(c.cutTo);
        // A new capture for each case keeps the count from including earlier refusals.
        LogCapture log;
        Image img;
        EXPECT_FALSE(engine::decodeTiff(bytes.data(), bytes.size(), img, "bad.tif")) << c.what;
        EXPECT_TRUE(img.empty()) << c.what;
        EXPECT_EQ(log.count("bad.tif"), 1u) << c.what;
    }
    const uint8_t png[] = {0x89, 'P', 'N', 'G'};
    EXPECT_FALSE(engine::isTiff(png, sizeof png));
}

TEST(Tiff, DirectoriesLibtiffRepairsGiveAPictureOfTheirSize) {
    // The reader before libtiff refused these; libtiff reads them as it best can
    // (strip tables rebuilt, a palette without colours taken as grey).
    const std::pair<const char*, std::map<uint16_t, std::vector<uint32_t>>> cases[] = {
        {"planar samples with a strip count for chunky ones", {{284, {2}}}},
        {"palette colour without a colour map", {{262, {3}}}},
        {"fewer strips than rows", {{273, {8}}, {279, {8}}}},
    };
    // Only the size is checked, because the pixel values depend on how libtiff repairs the
    // directory.
    for (const auto& [what, tags] : cases) {
        TiffBuilder b;
        b.extra = tags;
        auto bytes = b.build(kPixels);
        Image img;
        ASSERT_TRUE(engine::decodeTiff(bytes.data(), bytes.size(), img, "repaired.tif")) << what;
        EXPECT_EQ(img.rgba.size(), size_t(2 * 3 * 4)) << what;
    }
}

TEST(Tiff, OverTheLimitsIsRefusedBeforeReadingPixels) {
    TiffBuilder b;
    auto bytes = b.build(kPixels);
    engine::ImageLimits limits;
    limits.maxPixels = 5;  // the picture has 6
    LogCapture log;
    Image img;
    EXPECT_FALSE(engine::decodeTiff(bytes.data(), bytes.size(), img, "big.tif", limits));
    // Checked before the second decode, so the count covers the refused one alone.
    EXPECT_EQ(log.count("over the picture limit"), 1u);
    // The limit is inclusive: 2 * 3 = 6 pixels pass at 6 and fail at 5.
    limits.maxPixels = 6;
    EXPECT_TRUE(engine::decodeTiff(bytes.data(), bytes.size(), img, "big.tif", limits));
}

TEST(Tiff, FlippedOrientationsAreTurnedUpright) {
    // Orientation 4 (bottom-left): rows are stored bottom first.
    TiffBuilder b;
    b.extra[274] = {4};
    auto bytes = b.build(kPixels);
    Image img;
    ASSERT_TRUE(engine::decodeTiff(bytes.data(), bytes.size(), img, "flipped.tif"));
    // Stored row 2 becomes row 0 while x stays the same, so this tells a vertical flip from a half
    // turn.
    EXPECT_EQ(pixel(img, 1, 0), (std::vector<uint8_t>{9, 8, 7, 255}));
    EXPECT_EQ(pixel(img, 0, 2), (std::vector<uint8_t>{255, 0, 0, 255}));
}
