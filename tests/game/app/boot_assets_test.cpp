// The browser build sends the assets listed in web/boot-assets.txt with the game and the
// rest later; the title waits for the rest only at its last step. So everything the splash
// and the title read before that step must be on the list, or the page would show the
// title without it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "GameTestEnv.h"
#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/io/AssetStore.h"
#include "engine/io/FileUtils.h"
#include "game/app/SplashLayer.h"
#include "game/app/StartScene.h"
#include "game/services/GameFiles.h"

namespace {

// The packed assets, remembering every name read.
class RecordingStore : public engine::DirectoryAssetStore {
public:
    using DirectoryAssetStore::DirectoryAssetStore;
    engine::ReadStatus read(const std::string& name, std::vector<uint8_t>& out) const override {
        names.insert(name);
        return DirectoryAssetStore::read(name, out);
    }
    mutable std::set<std::string> names;
};

std::set<std::string> bootList() {
    std::ifstream in(testing_support::sourcePath("web/boot-assets.txt"));
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

}  // namespace

TEST(BootAssets, EverythingTheSplashAndTheTitleReadIsSentFirst) {
    game_testing::GameTestEnv env{game_testing::assetsAt(testing_support::packedAssetsPath())};
    game_files::setUp();
    auto store = std::make_shared<RecordingStore>(testing_support::packedAssetsPath());
    engine::FileUtils::getInstance()->setAssetStore(store);
    engine::Director::getInstance()->runWithScene(SplashLayer::createScene());
    env.harness.advance(3.1);
    auto* title = dynamic_cast<StartScene*>(env.harness.find("StartScene"));
    ASSERT_NE(title, nullptr);
    for (int guard = 0; title->progress < 99 && guard < 200; ++guard)
        env.harness.frame();
    ASSERT_EQ(title->progress, 99);
    ASSERT_FALSE(store->names.empty());
    std::set<std::string> listed = bootList();
    for (const std::string& name : store->names)
        EXPECT_TRUE(listed.count(name)) << name << " is read by the splash or the title but not in "
                                        << "web/boot-assets.txt (web/list-boot-assets.sh rewrites it)";
}
