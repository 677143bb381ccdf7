// PNG and JPEG through libpng and libjpeg-turbo: pictures from another encoder, the
// files that broke the decoders before, and the size limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/render/Image.h"

using engine::Image;
using engine::ImageLimits;
using testing_support::LogCapture;

namespace {

// Reads the whole file as raw bytes. A file that can't be opened gives an empty vector and no
// error here, so in the tests that expect a picture it shows up as a failed decode.
std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(testing_support::fixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The pattern of tests/fixtures/image/make_pictures.py, premultiplied.
std::vector<uint8_t> pattern(int x, int y, bool grey) {
    // Pixel (1,1) is half transparent, (2,1) fully transparent and the rest opaque, so one small
    // picture covers all three cases of premultiplying.
    int a = x == 1 && y == 1 ? 128 : x == 2 && y == 1 ? 0 : 255;
    int r = 40 * x + 10, g = 60 * y + 5, b = 200;
    if (grey) r = b = g;
    // Adding 127 before the division rounds to nearest. At (1,1) red is 50, so (50 * 128 + 127) /
    // 255 gives 25; at (2,1) alpha is 0 and every channel becomes 0.
    auto pm = [a](int c) { return uint8_t((c * a + 127) / 255); };
    return {pm(r), pm(g), pm(b), uint8_t(a)};
}

// Rows are packed without padding, four bytes a pixel: (2,1) in a picture 5 wide starts at byte (5
// + 2) * 4 = 28. Nothing checks x and y, so callers assert the size first.
std::vector<uint8_t> pixel(const Image& img, int x, int y) {
    auto it = img.rgba.begin() + (size_t(y) * img.width + x) * 4;
    return {it, it + 4};
}

bool decode(const std::vector<uint8_t>& bytes, Image& img, const std::string& name,
            const ImageLimits& limits = {}) {
    return engine::decodeImage(bytes.data(), bytes.size(), img, name, limits);
}

}  // namespace

TEST(PictureDecoder, PngLayoutsAllGiveThePattern) {
    struct Case {
        const char* file;
        bool grey;
        bool alpha;
    };
    const Case cases[] = {
        {"image/pattern_rgba.png", false, true},    {"image/pattern_rgba_interlaced.png", false, true},
        {"image/pattern_palette.png", false, true}, {"image/pattern_grey_alpha.png", true, true},
        {"image/pattern_grey16.png", true, false},
    };
    for (const Case& c : cases) {
        Image img;
        // The ASSERTs leave the test at the first bad file, because the pixel loop below would
        // index outside a picture of another size.
        ASSERT_TRUE(decode(fixture(c.file), img, c.file)) << c.file;
        ASSERT_EQ(img.width, 5) << c.file;
        ASSERT_EQ(img.height, 4) << c.file;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // Grey without alpha: the green ramp, opaque.
                auto g = uint8_t(60 * y + 5);
                // A file without alpha can't carry the transparent pixels, so (1,1) is expected as
                // 65, 65, 65, 255 and not scaled by 128.
                auto want = c.alpha ? pattern(x, y, c.grey) : std::vector<uint8_t>{g, g, g, 255};
                EXPECT_EQ(pixel(img, x, y), want) << c.file << " at " << x << "," << y;
            }
    }
}

TEST(PictureDecoder, JpegLayoutsComeCloseToTheirSource) {
    // Lossy: within a few levels of the smooth gradient Pillow encoded (CMYK the Adobe way, inverted).
    for (const char* file : {"image/smooth.jpg", "image/smooth_progressive.jpg", "image/smooth_grey.jpg",
                             "image/smooth_cmyk.jpg"}) {
        bool grey = std::string(file).find("grey") != std::string::npos;
        Image img;
        ASSERT_TRUE(decode(fixture(file), img, file)) << file;
        ASSERT_EQ(img.width, 16) << file;
        ASSERT_EQ(img.height, 16) << file;
        int worst = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                int r = 10 * x + 40, g = 12 * y + 20, b = 200;
                // The right side is computed from the old r, g and b before any is overwritten.
                // The weights add up to 1000 and the 500 rounds: at (0,0), 40, 20 and 200 give
                // 47000 / 1000 = 47.
                if (grey) r = g = b = (r * 299 + g * 587 + b * 114 + 500) / 1000;
                auto p = pixel(img, x, y);
                // The bytes widen to int before the subtraction, so a negative difference survives
                // until abs. The largest error over all pixels and colour channels is kept and
                // judged once per file.
                worst = std::max({worst, std::abs(p[0] - r), std::abs(p[1] - g), std::abs(p[2] - b)});
                EXPECT_EQ(p[3], 255) << file;
            }
        EXPECT_LE(worst, 4) << file;
    }
}

TEST(PictureDecoder, FilesThatBrokeTheOldDecodersFailWithALogLine) {
    auto png = fixture("image/pattern_rgba.png");
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        // Wrote past a 257-entry table in the old decoder's Huffman set-up.
        {"Huffman table marker running past the end", fixture("regression/jpeg_dht_past_end.jpg")},
        // memcpy from a null buffer.
        {"image data only a zero-length IDAT", fixture("regression/png_empty_idat.png")},
        // Asked for gigabytes before reading a pixel.
        {"IHDR of 60000 x 40000", fixture("regression/png_huge_ihdr.png")},
        {"text chunk claiming 2 GB", fixture("regression/png_huge_chunk_length.png")},
        {"PNG cut inside its data", std::vector<uint8_t>(png.begin(), png.begin() + 60)},
        {"PNG with a bad IDAT checksum",
         [&] {
             // Works on a copy, since the lambda captures png by reference and the original must
             // stay intact.
             auto p = png;
             // IEND is 12 bytes (length, type and CRC of four each, no data), which puts the byte
             // before it at size - 13. Flipping a bit always changes the stored checksum, whatever
             // its value.
             p[p.size() - 13] ^= 1;  // last byte of the IDAT's CRC, before IEND
             return p;
         }()},
        {"JPEG cut after its header",
         [] {
             auto j = fixture("image/smooth.jpg");
             j.resize(j.size() / 2);
             return j;
         }()},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
        {"empty", {}},
    };
    for (const auto& [what, bytes] : cases) {
        // A fresh capture for each case keeps the count below to this one decode.
        LogCapture log;
        Image img;
        EXPECT_FALSE(decode(bytes, img, "bad.pic")) << what;
        // A refused picture must leave nothing behind, not even rows decoded before the error was
        // met.
        EXPECT_TRUE(img.empty() && img.rgba.empty()) << what;
        EXPECT_EQ(log.count("bad.pic"), 1u) << what;
    }
}

TEST(PictureDecoder, ZeroLengthIdatBeforeTheDataIsValid) {
    Image img;
    ASSERT_TRUE(decode(fixture("regression/png_empty_then_real_idat.png"), img, "idat.png"));
    // Comparing the whole buffer also pins the size: four bytes are exactly one opaque red pixel.
    EXPECT_EQ(img.rgba, (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(PictureDecoder, PicturesOverTheLimitsAreRefusedWithALogLine) {
    // Both pictures are 20 pixels or more (5 x 4 and 16 x 16): each limit alone refuses them.
    struct Case {
        const char* what;
        ImageLimits limits;
    };
    // The limits are longest side, pixel count and decoded bytes. The 5 x 4 picture needs 5, 20
    // and 80, so 4, 19 and 79 each miss by one while the other two limits stay roomy.
    const Case cases[] = {
        {"pixels", {8192, 19, size_t(64) << 20}},
        {"side", {4, uint64_t(1) << 24, size_t(64) << 20}},
        {"bytes", {8192, uint64_t(1) << 24, 79}},
    };
    for (const char* file : {"image/pattern_rgba.png", "image/smooth.jpg"}) {
        for (const Case& c : cases) {
            LogCapture log;
            Image img;
            EXPECT_FALSE(decode(fixture(file), img, "big.pic", c.limits)) << file << ": " << c.what;
            EXPECT_TRUE(img.rgba.empty()) << file << ": " << c.what;
            // Together with the next check this means the only line logged is the one naming the
            // picture.
            EXPECT_EQ(log.lines().size(), 1u) << file << ": " << c.what;
            EXPECT_EQ(log.count("big.pic"), 1u) << file << ": " << c.what;
        }
    }
    // Exactly at the limits still decodes.
    Image img;
    EXPECT_TRUE(decode(fixture("image/pattern_rgba.png"), img, "fits.png", {5, 20, 80}));
}
