#pragma once
// `berrytrek --level N` / `--map PATH`: the game as usual, but straight into a
// level scene (with PATH as its map), so a board can be played and looked at
// without the title and the world map; `--world-map N`: straight onto the world map at level N.
#include <string>

#include "game/app/AppDelegate.h"
#include "game/main/desktop_scripted_input.h"

class LevelJumpApp : public AppDelegate {
public:
    LevelJumpApp(int level, std::string mapFile, bool worldMap = false, ScriptedInput input = {})
        : _level(level), _mapFile(std::move(mapFile)), _worldMap(worldMap), _input(std::move(input)) {}
    bool applicationDidFinishLaunching() override;
    // The launch stopped because the level's map cannot be read.
    bool mapUnreadable() const { return _mapUnreadable; }

private:
    int _level;
    std::string _mapFile;
    bool _worldMap;
    ScriptedInput _input;
    bool _mapUnreadable = false;
};

namespace engine {
class CommandLine;
}

// Adds "--level N", "--map PATH" and "--world-map N"; level stays 0 without them.
void addLevelJumpOptions(engine::CommandLine& line, int& level, std::string& mapFile, bool& worldMap);
