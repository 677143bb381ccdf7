// The file watcher sees the two ways an editor saves (in place, and a new file renamed over
// the old one) and nothing else in the folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileWatcher.h"

namespace fs = std::filesystem;

namespace {

struct WatchedFolder : ::testing::Test {
    fs::path dir;
    std::string map;
    std::unique_ptr<engine::FileWatcher> watcher = engine::createFileWatcher();

    void SetUp() override {
        char pattern[] = "/tmp/berrytrek_watch_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        map = (dir / "level.tmx").string();
        write(map, "first");
        ASSERT_TRUE(watcher);
        ASSERT_TRUE(watcher->watch(map));
        ASSERT_TRUE(watcher->changed().empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    static void write(const fs::path& path, const char* text) { std::ofstream(path) << text; }
};

TEST_F(WatchedFolder, ASaveInPlaceIsSeenOnce) {
    write(map, "second");
    write(map, "third");
    EXPECT_EQ(watcher->changed(), std::vector<std::string>{map});
    EXPECT_TRUE(watcher->changed().empty());
}

TEST_F(WatchedFolder, ASaveByRenameIsSeen) {
    write(dir / ".level.tmx.new", "second");
    fs::rename(dir / ".level.tmx.new", map);
    EXPECT_EQ(watcher->changed(), std::vector<std::string>{map});
    // The watch follows the name, so the file that took its place is watched too.
    write(map, "third");
    EXPECT_EQ(watcher->changed(), std::vector<std::string>{map});
}

TEST_F(WatchedFolder, OtherFilesInTheFolderAreNotSeen) {
    write(dir / "other.tmx", "x");
    EXPECT_TRUE(watcher->changed().empty());
}

TEST_F(WatchedFolder, AFolderThatIsNotThereCannotBeWatched) {
    EXPECT_FALSE(watcher->watch((dir / "missing" / "level.tmx").string()));
}

}  // namespace
