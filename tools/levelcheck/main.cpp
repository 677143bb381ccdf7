// berrytrek-levelcheck [--assets DIR] [MAP ...]
// Answers each map with one line of JSON from the board's own rules (LevelAnswers.h); a map
// named map_N.tmx is read as level N. Without MAP it reads map paths from stdin, one a line,
// and answers each as it arrives, so a level tool can keep one running.
#include <iostream>
#include <memory>
#include <regex>
#include <string>

#include "LevelAnswers.h"
#include "engine/io/AssetStore.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/CommandLine.h"
#include "game/services/GameFiles.h"

#ifndef BERRYTREK_PACKED_ASSETS
#define BERRYTREK_PACKED_ASSETS ""
#endif

namespace {
int levelOfName(const std::string& path) {
    static const std::regex name(R"((^|/)map_(\d{1,3})\.tmx$)");
    std::smatch m;
    return std::regex_search(path, m, name) ? std::stoi(m[2]) : 0;
}

// A path not found from here is looked up in the assets, as the game looks up "map/map_1.tmx".
void answer(const std::string& path) {
    std::string file = engine::FileUtils::getInstance()->resolveUserPath(path);
    std::cout << levelAnswers(file.empty() ? path : file, levelOfName(path)) << std::endl;
}
}  // namespace

int main(int argc, char** argv) {
    std::string assets = BERRYTREK_PACKED_ASSETS;
    std::vector<std::string> maps;
    engine::CommandLine line("berrytrek-levelcheck");
    line.directory("--assets", "the packed assets to read (default: the build's)", assets);
    line.arguments("[MAP]...", "maps to answer for (none: one path a line from standard input)",
                   [&maps](const std::string& map) {
                       maps.push_back(map);
                       return true;
                   });
    if (int exitCode = 0; !line.read(argc, argv, exitCode)) return exitCode;
    // The rules need the map files only: no window, scene or clock.
    if (!assets.empty())
        engine::FileUtils::getInstance()->setAssetStore(
            std::make_shared<engine::DirectoryAssetStore>(assets));
    game_files::setUp();
    if (!maps.empty()) {
        for (const std::string& m : maps)
            answer(m);
        return 0;
    }
    for (std::string line; std::getline(std::cin, line);)
        if (!line.empty()) answer(line);
    return 0;
}
