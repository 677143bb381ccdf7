// Base64 and zlib/gzip inflation, as embedded pictures use them.
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/io/Base64.h"
#include "engine/io/Inflate.h"

namespace {

// Returns the decoded bytes as a string so that they compare directly with literals. The verdict
// goes to ok; for refused input the returned text carries no meaning and the callers ignore it.
std::string decoded(const std::string& text, bool& ok) {
    std::vector<uint8_t> out;
    ok = engine::base64Decode(text, out);
    return std::string(out.begin(), out.end());
}

// Compresses with zlib's own writer, wrapped as zlib (15) or gzip (31).
std::vector<uint8_t> deflateWith(const std::string& text, int windowBits) {
    // Zeroed, because deflateInit2() reads the allocator fields and takes null as a request for
    // the default ones.
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() is an upper limit for the packed size, so the single deflate() call with
    // Z_FINISH can complete the stream.
    std::vector<uint8_t> out(deflateBound(&zs, text.size()) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = uInt(text.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts off the unused room, so that size() is the true stream length. The truncation test
    // halves that number.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

}  // namespace

TEST(Base64, DecodesTheStandardVectors) {
    // RFC 4648 section 10, plus line breaks and a missing padding.
    const std::pair<const char*, const char*> good[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {" Zm9v\n\tYmFy\r\n", "foobar"},
        {"Zm9vYg", "foob"},
        {"+/8=", "\xfb\xff"},
    };
    for (const auto& [in, want] : good) {
        // ok starts with the opposite of the wanted result, here and in the loop below, so a
        // decoder that leaves it untouched is caught.
        bool ok = false;
        EXPECT_EQ(decoded(in, ok), want) << in;
        EXPECT_TRUE(ok) << in;
    }
    // Padding may be left out entirely but not by half: "Zg" is accepted, "Zg=" is not. A single
    // character holds 6 bits, too few for a byte, and nothing but line breaks or spaces may follow
    // complete padding.
    for (const char* bad : {"Zm9v!", "Z", "Zg=a", "=Zg=", "Zg=", "Zm9v====", "Zg==Zg=="}) {
        bool ok = true;
        decoded(bad, ok);
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Inflate, ZlibAndGzipStreams) {
    std::string text;
    // The lines repeat after 97 entries, so the packed data relies on references back to earlier
    // output.
    for (int i = 0; i < 5000; ++i)
        text += "particle " + std::to_string(i % 97) + "\n";
    for (int bits : {15, 31}) {
        auto packed = deflateWith(text, bits);
        EXPECT_EQ(engine::isGzip(packed.data(), packed.size()), bits == 31);
        std::vector<uint8_t> out;
        ASSERT_TRUE(engine::inflateBytes(packed.data(), packed.size(), out)) << bits;
        EXPECT_EQ(std::string(out.begin(), out.end()), text);

        auto cut = packed;
        cut.resize(cut.size() / 2);
        EXPECT_FALSE(engine::inflateBytes(cut.data(), cut.size(), out)) << bits;
        // out still held the full text of the successful call, so a failed call has to clear it.
        EXPECT_TRUE(out.empty());
        // A stream that would grow past the limit is refused, not inflated.
        EXPECT_FALSE(engine::inflateBytes(packed.data(), packed.size(), out, text.size() / 2)) << bits;
    }
    // Starts like a gzip stream but ends inside the 10-byte header.
    const uint8_t junk[] = {0x1F, 0x8B, 0x08, 0x00, 0xFF, 0xFF};
    std::vector<uint8_t> out;
    EXPECT_FALSE(engine::inflateBytes(junk, sizeof junk, out));
}
