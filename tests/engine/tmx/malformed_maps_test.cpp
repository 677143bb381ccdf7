// Broken maps and tilesets give null and one log line naming the file and the fault.
#include <gtest/gtest.h>

#include <zlib.h>

#include <map>

#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/io/TMXParser.h"
#include "engine/scene/TMXTiledMap.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

// Wraps a body in a 2 x 2 map of 64 pixel tiles. Replacing the attributes lets a case break the
// orientation while the rest of the map stays valid.
std::string mapXml(const std::string& body,
                   const std::string& mapAttributes = R"(orientation="orthogonal")") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" )" +
           mapAttributes + R"( width="2" height="2" tilewidth="64" tileheight="64">
)" + body + "\n</map>\n";
}

// The layer is 2 x 2 like the map, so its data must come to four cells, or 16 bytes once decoded.
std::string layerXml(const std::string& dataAttributes, const std::string& text) {
    return R"(<layer id="1" name="ground" width="2" height="2"><data )" + dataAttributes + ">" + text +
           "</data></layer>";
}

// Encodes three bytes at a time as four digits of six bits. The tail is padded with '=' to a full
// group: 16 bytes are five groups and one byte over, which gives 20 + 4 = 24 characters.
std::string base64Of(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size, since size() - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to uint8_t stop bytes of 0x80 and above from being sign-extended, which would
        // spoil the higher bits of v.
        uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += alphabet[(v >> s) & 63];
    }
    if (bytes.size() - i == 1) {
        // One leftover byte fills the first digit and two bits of the second, so two digits and
        // two '=' are written. With two leftover bytes it is three digits and one '='.
        uint32_t v = uint8_t(bytes[i]) << 16;
        out += std::string{alphabet[v >> 18], alphabet[(v >> 12) & 63], '=', '='};
    } else if (bytes.size() - i == 2) {
        uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8;
        out += std::string{alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// Four little-endian gids 1..4.
std::string fourCells() {
    // The length is given explicitly because the data contains zero bytes, and a plain C string
    // would end after the first one.
    return std::string("\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0", 16);
}

// compressBound gives the largest size the result can need. compress then stores the real length
// in size, and the string is cut to it so that no zero padding follows the stream.
std::string zlibOf(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    out.resize(size);
    return out;
}

// Four tiles in two columns of 64 pixels match the 128 x 128 picture and cover the gids 1 to 4
// used by the layers.
const char* kTileset =
    R"(<tileset firstgid="1" name="t" tilewidth="64" tileheight="64" tilecount="4" columns="2">
<image source="t.png" width="128" height="128"/></tileset>)";

// External tilesets served from memory.
struct Files {
    std::map<std::string, std::string> byPath;
    // The returned function keeps a pointer to this object, so the Files must outlive it. A path
    // that is not in the map counts as an unreadable file.
    TMXParser::FileReader reader() const {
        return [this](const std::string& path, std::vector<uint8_t>& out) {
            auto it = byPath.find(path);
            if (it == byPath.end()) return false;
            out.assign(it->second.begin(), it->second.end());
            return true;
        };
    }
};

// The path is not opened here. It is the name that log lines quote and the base against which
// relative tileset paths are resolved. The default Files is empty, so any external tileset then
// fails to load.
std::unique_ptr<TMXMapInfo> parse(const std::string& xml, const Files& files = {}) {
    return TMXParser::parseBytes(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), "maps/bad.tmx",
                                 files.reader());
}

}  // namespace

TEST(TMXMalformed, WellFormedBaselineLoads) {
    // The cases below break this map one way each.
    auto map = parse(mapXml(std::string(kTileset) + layerXml(R"(encoding="base64" compression="zlib")",
                                                             base64Of(zlibOf(fourCells())))));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layers[0].cells, (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST(TMXMalformed, BrokenMapsGiveNullAndSayWhy) {
    // This map loads as it stands. It is used only as the source for the truncated case, where
    // half of the text is kept.
    std::string good = mapXml(std::string(kTileset) + layerXml(R"(encoding="csv")", "1,2,3,4"));
    struct Case {
        const char* what;
        // The values are chosen to pass the earlier checks and fail at one step. The bad gzip data
        // starts with a real gzip header, the long zlib stream is intact but unpacks to 20 bytes
        // where 16 are wanted, and the last CSV number exceeds the 32-bit maximum of 4294967295.
        std::string xml;
        // A part of the expected message, not the whole line. The counts in it follow from the
        // input: three gids of four bytes give "12 bytes for 4 cells".
        const char* logged;
    } cases[] = {
        {"empty file", "", "empty"},
        {"truncated XML", good.substr(0, good.size() / 2), "not well-formed XML"},
        {"not XML", "this is not a map", "not well-formed XML"},
        {"other root", "<tileset name=\"x\"/>", "root element is not <map>"},
        {"isometric", mapXml("", R"(orientation="isometric")"), "orientation \"isometric\""},
        {"no tile size", R"(<map orientation="orthogonal" width="2" height="2"/>)", "tile size"},
        {"bad base64", mapXml(layerXml(R"(encoding="base64")", "@@@@")), "bad base64"},
        {"bad zlib", mapXml(layerXml(R"(encoding="base64" compression="zlib")", base64Of("not zlib at all"))),
         "zlib data does not inflate"},
        {"bad gzip",
         mapXml(layerXml(R"(encoding="base64" compression="gzip")", base64Of("\x1f\x8b\x08 then junk"))),
         "gzip data does not inflate"},
        {"bad zstd", mapXml(layerXml(R"(encoding="base64" compression="zstd")", base64Of(fourCells()))),
         "zstd data does not decompress"},
        {"unknown encoding", mapXml(layerXml(R"(encoding="base32")", "AAAA")), "unknown encoding \"base32\""},
        {"unknown compression",
         mapXml(layerXml(R"(encoding="base64" compression="lzma")", base64Of(fourCells()))),
         "unknown compression \"lzma\""},
        {"short base64", mapXml(layerXml(R"(encoding="base64")", base64Of(fourCells().substr(0, 12)))),
         "12 bytes for 4 cells"},
        {"long zlib",
         mapXml(layerXml(R"(encoding="base64" compression="zlib")", base64Of(zlibOf(fourCells() + "xxxx")))),
         "does not inflate to the layer's 16 bytes"},
        {"short CSV", mapXml(layerXml(R"(encoding="csv")", "1,2,3")), "3 values for 4 cells"},
        {"CSV garbage", mapXml(layerXml(R"(encoding="csv")", "1,2,x,4")), "bad character in CSV"},
        {"CSV overflow", mapXml(layerXml(R"(encoding="csv")", "1,2,3,99999999999")), "does not fit 32 bits"},
        {"no data", mapXml(R"(<layer id="1" name="ground" width="2" height="2"/>)"), "has no <data>"},
        {"huge layer",
         mapXml(R"(<layer name="big" width="100000" height="100000"><data encoding="csv">0</data></layer>)"),
         "too many cells"},
        {"no firstgid", mapXml(R"(<tileset name="t" tilewidth="64" tileheight="64"/>)"), "no valid firstgid"},
        {"bad points",
         mapXml(R"(<objectgroup name="o"><object id="7"><polygon points="0,0 1"/></object></objectgroup>)"),
         "object 7 has bad polygon points"},
        {"endless points",
         mapXml(
             R"(<objectgroup name="o"><object id="8"><polyline points="0,0 nan,1"/></object></objectgroup>)"),
         "object 8 has bad polyline points"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the line count below covers this parse alone.
        LogCapture log;
        EXPECT_FALSE(parse(c.xml)) << c.what;
        // Exactly one line: a fault must not be reported again by the callers further up. It is an
        // ASSERT because the next checks index lines()[0].
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].find("\"maps/bad.tmx\""), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << c.what << ": " << log.lines()[0];
    }
}

TEST(TMXMalformed, BrokenExternalTilesetsNameTheTilesetFile) {
    // The tileset path is relative to the map's directory: "maps/" joined with "../tiles/t.tsx"
    // becomes "tiles/t.tsx", which is the key the in-memory files must use.
    std::string xml = mapXml(R"(<tileset firstgid="1" source="../tiles/t.tsx"/>)" +
                             layerXml(R"(encoding="csv")", "1,2,3,4"));
    struct Case {
        const char* what;
        // An empty optional means that the file does not exist, which differs from a file that
        // exists with broken content. The truncated case keeps 40 characters and so ends inside
        // the opening tag.
        std::optional<std::string> tsx;
        const char* logged;
    } cases[] = {
        {"missing", std::nullopt, "cannot read the file"},
        {"truncated", std::string(kTileset).substr(0, 40), "not well-formed XML"},
        {"a map instead", mapXml(""), "root element is not <tileset>"},
        {"no tile size", R"(<tileset name="t"/>)", "no positive tile size"},
    };
    for (const Case& c : cases) {
        Files files;
        if (c.tsx) files.byPath["tiles/t.tsx"] = *c.tsx;
        LogCapture log;
        EXPECT_FALSE(parse(xml, files)) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        // The line names the tileset and not just the map, because the fault lies in the tileset's
        // file.
        EXPECT_NE(log.lines()[0].find("tileset \"tiles/t.tsx\""), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << c.what << ": " << log.lines()[0];
    }
    Files good;
    // The same map text loads once the tileset is sound, which shows that the failures above came
    // from the tileset alone.
    good.byPath["tiles/t.tsx"] = kTileset;
    auto map = parse(xml, good);
    ASSERT_TRUE(map);
    // The tileset's picture is found beside the tileset, not the map.
    EXPECT_EQ(map->tilesets[0].imageSource, "tiles/t.png");
    EXPECT_EQ(map->tilesets[0].firstGid, 1u);
}

TEST(TMXMalformed, MissingMapFileGivesNullWithALogLine) {
    Harness h;
    // The capture is set up before create, since the line is written while loading.
    LogCapture log;
    EXPECT_FALSE(TMXTiledMap::create("/nonexistent/dir/level.tmx"));
    // Goes through the node's create function instead of the parser, so this checks the message of
    // the outer layer.
    EXPECT_EQ(log.count("tmx: cannot load \"/nonexistent/dir/level.tmx\""), 1u);
}

TEST(TMXMalformed, OddButReadableValuesDoNotFailTheMap) {
    // Properties whose text does not fit their type stay text; unknown elements are passed over.
    auto map = parse(mapXml(R"(<properties><property name="n" type="int" value="lots"/>
<property name="b" type="bool" value="maybe"/><property name="later" type="vector3" value="1,2,3"/></properties>
<editorsettings><chunksize width="16" height="16"/></editorsettings><futurelayer/>)"));
    // The map has neither tilesets nor layers, and that alone is no fault.
    ASSERT_TRUE(map);
    EXPECT_EQ(map->properties.at("n"), Value("lots"));
    EXPECT_EQ(map->properties.at("b"), Value("maybe"));
    EXPECT_EQ(map->properties.at("later"), Value("1,2,3"));
}

// Coordinates that are nan, infinite or too large for a float, such as 1e99, become 0 without
// failing the map. The object still remembers that its position was not usable.
TEST(TMXMalformed, NumbersThatAreNotFiniteReadAsZero) {
    auto map = parse(mapXml(R"(<objectgroup name="o"><object id="1" x="nan" y="-inf" width="1e99" height="2"/>
</objectgroup>)"));
    ASSERT_TRUE(map);
    const TMXObjectInfo& o = map->objectGroups[0].objects[0];
    // Only the valid height of 2 survives, and the other three fields fall back to 0.
    EXPECT_EQ(Rect(o.x, o.y, o.width, o.height), Rect(0, 0, 0, 2));
    EXPECT_FALSE(o.finitePosition);
    // The counterpart: an infinite width does not clear finitePosition, which speaks for x and y
    // only. The missing y does not clear it either.
    auto plain = parse(mapXml(R"(<objectgroup name="o"><object id="1" x="3" width="inf"/></objectgroup>)"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->objectGroups[0].objects[0].finitePosition);
}

// Records the paths the parser asks for. The reader answers any path with a valid tileset, so an
// unwanted read would not make parsing fail and shows up only in the recorded list.
TEST(TMXMalformed, FilePropertiesAreNeverOpened) {
    std::vector<std::string> asked;
    auto reader = [&](const std::string& path, std::vector<uint8_t>& out) {
        asked.push_back(path);
        std::string tsx = kTileset;
        out.assign(tsx.begin(), tsx.end());
        return true;
    };
    std::string xml =
        mapXml(R"(<properties><property name="script" type="file" value="../../../../etc/passwd"/>
</properties><tileset firstgid="1" source="t.tsx"/>
<objectgroup name="o"><object id="1"><properties><property name="f" type="file" value="secret.lua"/></properties>
</object></objectgroup>)");
    auto map =
        TMXParser::parseBytes(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), "maps/m.tmx", reader);
    ASSERT_TRUE(map);
    // The map names three files, but only the tileset's source is requested. The two file
    // properties, on the map and on an object, come back as the text that was written.
    EXPECT_EQ(asked, std::vector<std::string>{"maps/t.tsx"});
    EXPECT_EQ(map->properties.at("script"), Value("../../../../etc/passwd"));
    EXPECT_EQ(map->objectGroups[0].objects[0].properties.at("f"), Value("secret.lua"));
}
