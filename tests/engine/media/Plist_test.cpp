// The plist parser on hand-written cases and on the Particle Designer files in the shared test data.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/io/Plist.h"

using engine::Value;
using engine::ValueMap;
using testing_support::LogCapture;

namespace {

// Puts the XML declaration, the doctype and the plist root around a body. The body goes in
// unescaped, so a test can pass broken markup on purpose and be sure that the frame around it is
// sound.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">" +
           body + "</plist>";
}

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string rather than an error, so callers have to check.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(Plist, ReadsEveryValueKind) {
    Value v = engine::parsePlist(wrap(R"(<dict>
        <key>name</key><string>fish &amp; chips</string>
        <key>empty</key><string></string>
        <key>real</key><real> -2.5e1 </real>
        <key>int</key><integer>-42</integer>
        <key>big</key><integer>9000000000</integer>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>when</key><date>2015-02-05T10:00:00Z</date>
        <key>blob</key><data>
            AAEC
            /w==
        </data>
        <key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict><array/></array>
    </dict>)"),
                                 "kinds.plist");
    ASSERT_EQ(v.getType(), Value::Type::MAP);
    const ValueMap& m = v.asValueMap();
    // Counts the top-level keys; the "k" inside the nested dictionary does not add to it.
    EXPECT_EQ(m.size(), 10u);
    EXPECT_EQ(m.at("name").asString(), "fish & chips");
    // An empty string element is still a string, not a null value.
    EXPECT_EQ(m.at("empty").getType(), Value::Type::STRING);
    EXPECT_EQ(m.at("empty").asString(), "");
    // The number is written with spaces around it and an exponent: " -2.5e1 " reads as -2.5 x 10 =
    // -25.
    EXPECT_EQ(m.at("real").getType(), Value::Type::FLOAT);
    EXPECT_DOUBLE_EQ(m.at("real").asDouble(), -25.0);
    EXPECT_EQ(m.at("int").getType(), Value::Type::INTEGER);
    EXPECT_EQ(m.at("int").asInt(), -42);
    // Beyond the int range the value is kept as a double rather than wrapped.
    EXPECT_DOUBLE_EQ(m.at("big").asDouble(), 9e9);
    EXPECT_EQ(m.at("yes"), Value(true));
    EXPECT_EQ(m.at("no"), Value(false));
    // Dates are kept as the text in the file and not converted.
    EXPECT_EQ(m.at("when").asString(), "2015-02-05T10:00:00Z");
    // The line breaks and indentation inside the data element are skipped. The length of 4 has to
    // be given because the expected bytes begin with a zero, where a plain C string would end.
    EXPECT_EQ(m.at("blob").asString(), std::string("\x00\x01\x02\xff", 4));
    const auto& list = m.at("list").asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asValueMap().at("k").asString(), "v");
    // An empty array stays an array and does not turn into null.
    EXPECT_EQ(list[2].getType(), Value::Type::VECTOR);
}

// The root may be an array as well as a dictionary.
TEST(Plist, TopLevelArray) {
    Value v = engine::parsePlist(wrap("<array><real>1</real><string>x</string></array>"), "array.plist");
    ASSERT_EQ(v.getType(), Value::Type::VECTOR);
    EXPECT_EQ(v.asValueVector().size(), 2u);
}

// Whatever is wrong, the parser returns null instead of the part it managed to read, and logs
// exactly one line with the name it was given.
TEST(Plist, MalformedInputIsNullWithALogLineNamingTheFile) {
    std::string deep;
    // The 200 opening tags get 200 closing ones, so the depth is the only thing wrong with this
    // input.
    for (int i = 0; i < 200; ++i)
        deep += "<array>";
    for (int i = 0; i < 200; ++i)
        deep += "</array>";
    std::string fire = slurp(testing_support::thirdPartyPath("particles/fire.plist"));
    // If the file could not be read, the "cut off half way" case would silently become a second
    // empty input.
    ASSERT_FALSE(fire.empty());
    const std::pair<const char*, std::string> cases[] = {
        {"empty input", ""},
        {"not XML", "this is not a plist"},
        {"cut off half way", fire.substr(0, fire.size() / 2)},
        {"no plist root", "<dict><key>a</key><string>b</string></dict>"},
        {"empty plist", wrap("")},
        {"two top-level values", wrap("<dict/><dict/>")},
        {"key without a value", wrap("<dict><key>a</key></dict>")},
        {"value without a key", wrap("<dict><string>a</string></dict>")},
        {"unknown element", wrap("<dict><key>a</key><float>1</float></dict>")},
        {"word in an integer", wrap("<dict><key>a</key><integer>twelve</integer></dict>")},
        {"fraction in an integer", wrap("<dict><key>a</key><integer>1.5</integer></dict>")},
        {"empty real", wrap("<dict><key>a</key><real></real></dict>")},
        {"trailing junk in a real", wrap("<dict><key>a</key><real>1.5x</real></dict>")},
        {"bad base64 data", wrap("<dict><key>a</key><data>@@@@</data></dict>")},
        {"element inside a string", wrap("<dict><key>a</key><string>x<b/>y</string></dict>")},
        {"nesting beyond any real file", wrap(deep)},
    };
    for (const auto& [what, text] : cases) {
        // A new capture for each case, so the count of one cannot include lines from the case
        // before.
        LogCapture log;
        Value v = engine::parsePlist(text, "broken.plist");
        EXPECT_TRUE(v.isNull()) << what;
        EXPECT_EQ(log.count("broken.plist"), 1u) << what;
    }
}

// A file that cannot be read ends like a malformed one, so callers need to test only for null.
TEST(Plist, MissingFileIsNullWithALogLine) {
    LogCapture log;
    EXPECT_TRUE(engine::readPlistFile("/nonexistent/effect/none.plist").isNull());
    EXPECT_EQ(log.count("none.plist"), 1u);
}

// Facts read from the files themselves (see the shared test data's README).
struct ParticleFileFacts {
    const char* file;
    // The number of entries in the top-level dictionary, which catches a key that is lost or added
    // in parsing.
    size_t keys;
    double emitterType;
    int blendSrc, blendDst;
    // Some files write the blend factors as real and others as integer; the parser must keep the
    // kind it found.
    Value::Type blendType;
    double duration;
    double maxParticles;
    const char* textureFileName;
    // True when the file carries its picture in textureImageData; otherwise that entry is present
    // but empty.
    bool embedded;
};

// Makes GoogleTest print the file name for a failing parameter instead of the bytes of the struct.
void PrintTo(const ParticleFileFacts& f, std::ostream* os) {
    *os << f.file;
}

class ParticleFile : public ::testing::TestWithParam<ParticleFileFacts> {};

// Checks the raw parsed values, before anything interprets them as effect settings. The type is
// asserted first because the rest reads the root as a map.
TEST_P(ParticleFile, ParsesWithTheFactsOfTheFile) {
    const ParticleFileFacts& f = GetParam();
    LogCapture log;
    Value root = engine::readPlistFile(testing_support::thirdPartyPath(std::string("particles/") + f.file));
    ASSERT_EQ(root.getType(), Value::Type::MAP);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const ValueMap& m = root.asValueMap();
    EXPECT_EQ(m.size(), f.keys);
    EXPECT_EQ(m.at("emitterType").asDouble(), f.emitterType);
    // asInt must also work on a value stored as a real: fire.plist holds 770 as FLOAT.
    EXPECT_EQ(m.at("blendFuncSource").asInt(), f.blendSrc);
    EXPECT_EQ(m.at("blendFuncDestination").asInt(), f.blendDst);
    EXPECT_EQ(m.at("blendFuncSource").getType(), f.blendType);
    EXPECT_DOUBLE_EQ(m.at("duration").asDouble(), f.duration);
    // <real> in every file, even for a count.
    EXPECT_EQ(m.at("maxParticles").getType(), Value::Type::FLOAT);
    EXPECT_DOUBLE_EQ(m.at("maxParticles").asDouble(), f.maxParticles);
    EXPECT_EQ(m.at("yCoordFlipped"), Value(1));
    EXPECT_EQ(m.at("absolutePosition"), Value(false));
    EXPECT_EQ(m.at("positionType").asInt(), 0);
    EXPECT_EQ(m.at("textureFileName").asString(), f.textureFileName);
    // The key has to exist in both kinds of file, since at() throws on a missing one.
    EXPECT_EQ(m.at("textureImageData").asString().empty(), !f.embedded);
}

INSTANTIATE_TEST_SUITE_P(
    ThirdParty, ParticleFile,
    ::testing::Values(
        ParticleFileFacts{"fire.plist", 57, 0, 770, 1, Value::Type::FLOAT, -1, 500, "fire.png", false},
        ParticleFileFacts{"hyperflash.plist", 57, 1, 1, 1, Value::Type::INTEGER, 0.2, 10, "hyperflash.png",
                          false},
        ParticleFileFacts{"dust.plist", 57, 0, 770, 771, Value::Type::FLOAT, 0.1, 150, "dust.png", false},
        ParticleFileFacts{"duman-2.plist", 55, 0, 1, 771, Value::Type::INTEGER, 0.2, 2000, "duman-2.png",
                          true},
        ParticleFileFacts{"ex.plist", 55, 0, 1, 772, Value::Type::INTEGER, 0.5, 343, "Untitled 1.png", true}),
    [](const auto& info) {
        // Test names may not contain dots or dashes, so "duman-2.plist" is shortened to "duman".
        std::string name = info.param.file;
        return name.substr(0, name.find_first_of(".-"));
    });

TEST(Plist, KeepsFullPrecisionOfReals) {
    Value root = engine::readPlistFile(testing_support::thirdPartyPath("particles/fire.plist"));
    const ValueMap& m = root.asValueMap();
    EXPECT_DOUBLE_EQ(m.at("angle").asDouble(), 244.11000061035156);
    // Shows that reals are not squeezed through a float on the way: that would shift this number
    // by several millionths, far outside the few last-place units EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(m.at("speedVariance").asDouble(), 190.79000000000002);
    EXPECT_DOUBLE_EQ(m.at("startColorRed").asDouble(), 0.8582663536071777);
    EXPECT_EQ(m.at("configName").asString(), "fire");
}
