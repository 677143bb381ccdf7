#pragma once
// `berrytrek --level N` / `--map PATH`: the game as usual, but straight into a
// level scene (with PATH as its map), so a board can be played and looked at
// without the title and the world map; `--world-map N`: straight onto the world map at level N.
#include <string>

#include "game/app/AppDelegate.h"

class LevelJumpApp : public AppDelegate {
public:
    LevelJumpApp(int level, std::string mapFile, bool worldMap = false)
        : _level(level), _mapFile(std::move(mapFile)), _worldMap(worldMap) {}
    bool applicationDidFinishLaunching() override;

private:
    int _level;
    std::string _mapFile;
    bool _worldMap;
};

namespace engine {
class CommandLine;
}

// Adds "--level N", "--map PATH" and "--world-map N"; level stays 0 without them.
void addLevelJumpOptions(engine::CommandLine& line, int& level, std::string& mapFile, bool& worldMap);
