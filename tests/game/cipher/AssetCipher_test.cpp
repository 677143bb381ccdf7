/*
 * Checks the asset cipher on raw buffers, then through the file reading that applies it. The
 * buffer tests compare with fixed vectors, undo one direction with the other, and hold each faster
 * path against the plain loop. The fixture then puts an enciphered file in an in-memory store and
 * installs the decipher step, so reads through FileUtils must give back the plain text. The last
 * test does the same with the really packed assets, reading once before the step is installed and
 * once after.
 */
#include "game/cipher/AssetCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "GameTestEnv.h"
#include "engine/io/FileUtils.h"
#include "game/cipher/AssetCipherPaths.h"

using asset_cipher::Key;
using game_testing::assetsAt;
using game_testing::GameTestEnv;

namespace {

// Given explicitly where the expected bytes are fixed, so those do not depend on the key used by
// the calls that pass none.
const Key kTestKey{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};

std::vector<uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Two lowercase digits per byte with the leading zero kept, so 0x0a gives "0a"; the third char of
// the buffer holds the terminator.
std::string hex(const std::vector<uint8_t>& data) {
    std::string out;
    char two[3];
    for (uint8_t b : data) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

TEST(AssetCipherTest, MatchesAnIndependentSixteenCycleReference) {
    // Vectors from a separate script of the same cipher: little-endian words, 16 cycles.
    std::vector<uint8_t> text = bytes("Berrytrek assets");
    // The text is 16 bytes, two whole 8-byte blocks, so no plain tail shows up in the expected
    // hex.
    asset_cipher::encipher(text.data(), text.size(), kTestKey);
    EXPECT_EQ(hex(text), "bc2d97c063fedba142b661b14e9a3a02");
    std::vector<uint8_t> zeros(8, 0);
    asset_cipher::encipher(zeros.data(), zeros.size(), Key{0, 0, 0, 0});
    EXPECT_EQ(hex(zeros), "98f789a883802d18");
    asset_cipher::decipher(text.data(), text.size(), kTestKey);
    EXPECT_EQ(text, bytes("Berrytrek assets"));
}

// Lengths 0 to 40 run from no block to five, with every tail of 0 to 7 bytes; the fixed seed
// repeats the same data on each run.
TEST(AssetCipherTest, RoundTripsEveryLength) {
    std::mt19937 random(7);
    for (size_t length = 0; length <= 40; ++length) {
        std::vector<uint8_t> plain(length);
        for (uint8_t& b : plain)
            b = static_cast<uint8_t>(random());
        std::vector<uint8_t> data = plain;
        asset_cipher::encipher(data.data(), data.size());
        // Under 8 bytes there is no whole block and the data stays as it was, so a difference can
        // only be expected from 8 on.
        if (length >= 8) {
            EXPECT_NE(data, plain) << length;
        }
        asset_cipher::decipher(data.data(), data.size());
        EXPECT_EQ(data, plain) << length;
    }
}

TEST(AssetCipherTest, ShortFilesAndTailsStayPlain) {
    std::vector<uint8_t> seven = bytes("1234567");
    asset_cipher::decipher(seven.data(), seven.size());
    EXPECT_EQ(seven, bytes("1234567"));

    // One block and a tail of four: the first 8 bytes change and "abcd" does not. Deciphering
    // plain text first also shows that the two directions undo each other in either order.
    std::vector<uint8_t> twelve = bytes("12345678abcd");
    asset_cipher::decipher(twelve.data(), twelve.size());
    EXPECT_NE(std::vector<uint8_t>(twelve.begin(), twelve.begin() + 8), bytes("12345678"));
    EXPECT_EQ(std::vector<uint8_t>(twelve.begin() + 8, twelve.end()), bytes("abcd"));
    asset_cipher::encipher(twelve.data(), twelve.size());
    EXPECT_EQ(twelve, bytes("12345678abcd"));

    // A null buffer with a non-zero length must be left alone; the check is that the call returns.
    asset_cipher::decipher(nullptr, 16);
}

TEST(AssetCipherTest, EveryPathGivesThePlainLoopsBytes) {
    // Every length up to 1000 covers each path's groups, whole-group tails and the
    // plain tail; offsets 0..7 into the buffer leave the blocks unaligned.
    std::mt19937 random(11);
    // The 8 spare bytes make room for the largest case: offset 7 plus length 1000 ends at 1007 of
    // 1008.
    std::vector<uint8_t> source(1000 + 8);
    for (uint8_t& b : source)
        b = static_cast<uint8_t>(random());
    for (asset_cipher::Path path : asset_cipher::availablePaths()) {
        SCOPED_TRACE(asset_cipher::pathName(path));
        for (size_t offset = 0; offset < 8; ++offset)
            for (size_t length = 0; length <= 1000; ++length) {
                // Both copies are compared whole, not just the deciphered range, so a path that
                // writes before the offset or past the length fails too.
                std::vector<uint8_t> expected = source, actual = source;
                asset_cipher::decipherWith(asset_cipher::Path::Plain, expected.data() + offset, length,
                                           kTestKey);
                asset_cipher::decipherWith(path, actual.data() + offset, length, kTestKey);
                ASSERT_EQ(actual, expected) << "length " << length << " offset " << offset;
            }
    }
}

TEST(AssetCipherTest, DecipherTakesTheWidestPathThisMachineHas) {
    std::vector<asset_cipher::Path> paths = asset_cipher::availablePaths();
    // The list starts with the plain loop and ends with the path that decipher should pick.
    ASSERT_EQ(paths.front(), asset_cipher::Path::Plain);
    EXPECT_EQ(asset_cipher::fastestPath(), paths.back());
#if defined(__x86_64__)
    // SSE2 is part of every x86-64 processor, while AVX2 must be listed exactly when the processor
    // reports it.
    EXPECT_NE(std::find(paths.begin(), paths.end(), asset_cipher::Path::Sse2), paths.end());
    EXPECT_EQ(std::find(paths.begin(), paths.end(), asset_cipher::Path::Avx2) != paths.end(),
              __builtin_cpu_supports("avx2") != 0);
#endif
}

TEST(AssetCipherTest, TheKeyChangesTheResult) {
    // Ten bytes make one block and two plain ones, so the difference has to come from the first 8.
    std::vector<uint8_t> a = bytes("same eight"), b = a;
    asset_cipher::encipher(a.data(), a.size(), kTestKey);
    asset_cipher::encipher(b.data(), b.size());
    EXPECT_NE(a, b);
}

// A store whose files arrive whole or cut short.
class ScriptedStore : public engine::AssetStore {
public:
    std::map<std::string, std::string> files;
    // Any value but 0 both cuts that many bytes off the end and turns the status into READ_FAILED.
    size_t shortBy = 0;
    bool exists(const std::string& name) const override { return files.count(name) != 0; }
    engine::ReadStatus read(const std::string& name, std::vector<uint8_t>& out) const override {
        const std::string& text = files.at(name);
        // The cut is capped at the file's size, so a larger shortBy gives an empty result instead
        // of an iterator before the start.
        out.assign(text.begin(), text.end() - static_cast<long>(std::min(shortBy, text.size())));
        return shortBy ? engine::ReadStatus::READ_FAILED : engine::ReadStatus::OK;
    }
};

class AssetReadTest : public ::testing::Test {
protected:
    // Members are built in this order, so the environment is up before the reference below asks
    // for the FileUtils instance.
    GameTestEnv env{assetsAt("")};
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();

    void SetUp() override {
        asset_cipher::installAssetDecipher();
        std::vector<uint8_t> packed = bytes("enciphered on disk");
        // Uses the default key, since the reads through FileUtils pass none. The 18 bytes give two
        // enciphered blocks and a plain tail of two.
        asset_cipher::encipher(packed.data(), packed.size());
        store->files["res/a.txt"] = std::string(packed.begin(), packed.end());
        files.setAssetStore(store);
    }
};

TEST_F(AssetReadTest, PackagedAssetsAreDecipheredOnRead) {
    std::vector<uint8_t> out;
    EXPECT_EQ(files.getContents("res/a.txt", out), engine::ReadStatus::OK);
    EXPECT_EQ(out, bytes("enciphered on disk"));
    // Through the search path the application adds, and with an "assets/" prefix.
    files.addSearchPath("res");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "enciphered on disk");
    EXPECT_EQ(files.getStringFromFile("assets/res/a.txt"), "enciphered on disk");
}

TEST_F(AssetReadTest, StatusesOfFailedReads) {
    std::vector<uint8_t> out;
    EXPECT_EQ(files.getContents("", out), engine::ReadStatus::NOT_EXISTS);
    // ScriptedStore never returns OPEN_FAILED itself, so this status has to come from FileUtils.
    EXPECT_EQ(files.getContents("res/missing.txt", out), engine::ReadStatus::OPEN_FAILED);
    files.setAssetStore(nullptr);
    EXPECT_EQ(files.getContents("res/a.txt", out), engine::ReadStatus::NOT_INITIALIZED);
}

TEST_F(AssetReadTest, PartialReadIsShortenedAndNotDeciphered) {
    store->shortBy = 5;
    std::vector<uint8_t> out;
    EXPECT_EQ(files.getContents("res/a.txt", out), engine::ReadStatus::READ_FAILED);
    const std::string& stored = store->files["res/a.txt"];
    // 13 of the 18 stored bytes arrive, still enciphered although the first block is complete;
    // getDataFromFile drops even these and returns nothing.
    EXPECT_EQ(out, bytes(stored.substr(0, stored.size() - 5)));
    EXPECT_TRUE(files.getDataFromFile("res/a.txt").empty());
}

TEST_F(AssetReadTest, ExpansionFilesAndFileSystemPathsArePlain) {
    auto expansion = std::make_shared<ScriptedStore>();
    // Stored unenciphered and longer than 8 bytes, so deciphering it by mistake would garble the
    // text.
    expansion->files["res/b.txt"] = "plain expansion";
    files.setExpansionStore(expansion);
    EXPECT_EQ(files.getStringFromFile("res/b.txt"), "plain expansion");

    DTCfgFile::defaultConfigure()->setStringForKey("last_login_date", "2024-01-05 10:00:00");
    EXPECT_EQ(DTCfgFile::defaultConfigure()->getStringForKey("last_login_date"), "2024-01-05 10:00:00");
    EXPECT_EQ(files.getStringFromFile(env.profilePath()), R"({"last_login_date":"2024-01-05 10:00:00"})");
}

TEST(PackedAssetsTest, TheBuildPacksAssetsAsTheGameReadsThem) {
    GameTestEnv env{assetsAt(testing_support::packedAssetsPath())};
    std::string source = game_testing::readFile(testing_support::sourcePath("assets/data/sound_config.xml"));
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    // A shorter source would have no block to encipher, and its packed form would equal it in the
    // next check.
    ASSERT_GE(source.size(), 8u);
    // Must run before the decipher step is installed, as it needs to see the packed bytes
    // themselves.
    EXPECT_NE(files.getStringFromFile("data/sound_config.xml"), source);
    asset_cipher::installAssetDecipher();
    EXPECT_EQ(files.getStringFromFile("data/sound_config.xml"), source);
    EXPECT_EQ(TTDataManager::getInstance()->soundFiles["tap_button"], "sound/tap_button.wav");
}

}  // namespace
