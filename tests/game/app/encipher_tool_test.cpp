// The packing tool over a small tree: what it writes is what the game reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameTestEnv.h"
#include "game/cipher/AssetCipher.h"

namespace fs = std::filesystem;
using game_testing::readFile;
using game_testing::writeFile;

namespace {

TEST(EncipherToolTest, PacksEveryFileRemovesStaleOnesAndSkipsDotFiles) {
    // The process id keeps concurrent runs apart, and remove_all clears whatever an earlier run
    // with the same id left behind.
    fs::path work = fs::temp_directory_path() / ("berrytrek-pack-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::path source = work / "assets", packed = work / "packed";
    fs::create_directories(source / "res" / "deep");
    // The output tree starts with a file that has no source, to give the tool something stale to
    // remove.
    fs::create_directories(packed / "old");
    writeFile((source / "res/deep/table.xml").string(), "<rows><row id=\"1\"/></rows>\n");
    writeFile((source / "tiny.txt").string(), "7 bytes");
    writeFile((source / ".DS_Store").string(), "junk");
    writeFile((packed / "old/gone.png").string(), "stale");

    // Output is redirected to a file beside both trees, so it is neither packed as a source nor
    // removed as stale.
    std::string command = std::string(BERRYTREK_ENCIPHER_TOOL) + " " + source.string() + " " +
                          packed.string() + " > " + (work / "out.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::string table = readFile((packed / "res/deep/table.xml").string());
    // The packed bytes must differ first; otherwise a plain copy could not be told from an
    // enciphered file.
    EXPECT_NE(table, "<rows><row id=\"1\"/></rows>\n");
    // Deciphers in place, in the string's own buffer, so the length stays the same.
    asset_cipher::decipher(reinterpret_cast<uint8_t*>(table.data()), table.size());
    EXPECT_EQ(table, "<rows><row id=\"1\"/></rows>\n");
    // This file is expected to come through byte for byte, readable without deciphering.
    EXPECT_EQ(readFile((packed / "tiny.txt").string()), "7 bytes");
    EXPECT_FALSE(fs::exists(packed / ".DS_Store"));
    EXPECT_FALSE(fs::exists(packed / "old/gone.png"));
    // One progress line per folder.
    std::string progress = readFile((work / "out.txt").string());
    EXPECT_NE(progress.find("res/deep/"), std::string::npos) << progress;
    // Each source folder with files holds one that counts, since .DS_Store is skipped.
    EXPECT_NE(progress.find("1 files"), std::string::npos) << progress;
    fs::remove_all(work);
}

}  // namespace
