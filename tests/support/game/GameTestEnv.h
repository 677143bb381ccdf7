#pragma once
// A headless engine plus fresh game singletons, on the plain source assets
// (or another asset root) with the game's search paths, and a temporary writable directory.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/data/DTCfgFile.h"
#include "game/data/TTDataManager.h"
#include "game/services/GameFiles.h"

namespace game_testing {

inline void resetGameSingletons() {
    TTDataManager::destroyInstance();
    DTCfgFile::destroyDefault();
}

inline engine::Harness::Options assetsAt(const std::string& root) {
    engine::Harness::Options options;
    options.assetRoot = root;
    return options;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GameTestEnv {
public:
    explicit GameTestEnv(
        const engine::Harness::Options& options = assetsAt(testing_support::sourcePath("assets")))
        : harness(options) {
        resetGameSingletons();
        game_files::addSearchPaths();
    }
    ~GameTestEnv() { resetGameSingletons(); }

    // Layouts from tests/fixtures/game_layouts, looked up before the assets (and never deciphered).
    static void useFixtureLayouts() {
        engine::FileUtils::getInstance()->setExpansionStore(
            std::make_shared<engine::DirectoryAssetStore>(testing_support::fixturePath("game_layouts")));
    }

    std::string profilePath() const { return harness.writablePath() + DTCfgFile::kDefaultName; }
    std::string readProfile() const { return readFile(profilePath()); }
    // A new file in the profile's place, as the game writes it: the store sees it is another file
    // even when the old one had the same size and times.
    void writeProfile(const std::string& text) const {
        writeFile(profilePath() + ".test", text);
        std::filesystem::rename(profilePath() + ".test", profilePath());
    }

    engine::Harness harness;
};

}  // namespace game_testing
