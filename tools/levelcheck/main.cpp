// berrytrek-levelcheck [--assets DIR] [MAP ...]
// Answers each map with one line of JSON from the board's own rules (LevelAnswers.h); a map
// named map_N.tmx is read as level N. Without MAP it reads map paths from stdin, one a line,
// and answers each as it arrives, so a level tool can keep one running.
#include <cstring>
#include <iostream>
#include <regex>
#include <string>

#include "LevelAnswers.h"
#include "engine/io/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/app/GameFiles.h"

#ifndef BERRYTREK_PACKED_ASSETS
#define BERRYTREK_PACKED_ASSETS ""
#endif

namespace {
int usage(const char* message) {
    std::cerr << "berrytrek-levelcheck: " << message << "\n"
              << "usage: berrytrek-levelcheck [--assets DIR] [MAP ...]\n";
    return 2;
}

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
    engine::Harness::Options options;
    options.assetRoot = BERRYTREK_PACKED_ASSETS;
    options.render = false;
    std::vector<std::string> maps;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--assets")) {
            if (i + 1 >= argc) return usage("--assets needs a directory");
            options.assetRoot = engine::FileUtils::getInstance()->resolveUserPath(
                argv[++i], engine::FileUtils::PathKind::DIRECTORY);
            if (options.assetRoot.empty()) return usage("--assets needs an existing directory");
        } else if (argv[i][0] == '-') {
            return usage("unknown option");
        } else {
            maps.push_back(argv[i]);
        }
    }
    engine::Harness harness(options);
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
