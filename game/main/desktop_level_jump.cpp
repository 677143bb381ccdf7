/*
 * Lets the usual launch run, then replaces its scene with the world map or with one level. The
 * scripted input is scheduled as soon as the base launch succeeds, so its times count from there.
 * For a level, the map override is set before the map is checked and the scene is made. A map that
 * cannot be read ends the launch with false and leaves _mapUnreadable set, which main() reads
 * after the run to choose its message and exit code.
 */
#include "game/main/desktop_level_jump.h"

#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/CommandLine.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"
#include "game/level/SceneFlow.h"

namespace {
// The level a map given alone is played as.
constexpr int kMapLevel = 7;
}  // namespace

bool LevelJumpApp::applicationDidFinishLaunching() {
    if (!AppDelegate::applicationDidFinishLaunching()) return false;
    _input.start();
    if (_worldMap) {
        engine::Director::getInstance()->replaceScene(scene_flow::createWorldMapScene({.level = _level}));
        return true;
    }
    std::string map;
    if (!_mapFile.empty()) {
        map = engine::FileUtils::getInstance()->resolveUserPath(_mapFile);
        // Stops here because an empty path handed on as the override would look the same as no
        // --map at all.
        _mapUnreadable = map.empty();
        if (_mapUnreadable) return false;
    }
    MapLayer::setMapFileOverride(map);
    // A level scene without its board would sit there taking no touch and no key.
    _mapUnreadable = !MapLayer::mapReadable(_level);
    if (_mapUnreadable) return false;
    engine::Director::getInstance()->replaceScene(GameScene::createScene(_level));
    return true;
}

void addLevelJumpOptions(engine::CommandLine& line, int& level, std::string& mapFile, bool& worldMap) {
    // The whole text has to be a number: "12" passes, "12x" stops at the x, and an empty text
    // leaves end at its start. The options keep copies of this lambda, which refer to the caller's
    // level, so that variable must live until the line has been read.
    auto readLevel = [&level](const std::string& v) {
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        level = static_cast<int>(n);
        return end != v.c_str() && *end == '\0' && n >= 1 && n <= TTDataManager::kLevelCount;
    };
    std::string range = " (1 to " + std::to_string(TTDataManager::kLevelCount) + ")";
    line.option("--level", "N", "open level N" + range + " straight away, without the title", readLevel);
    line.option("--world-map", "N",
                "open the world map at level N" + range + " straight away, without the title",
                [readLevel, &worldMap](const std::string& v) {
                    worldMap = true;
                    return readLevel(v);
                });
    line.option("--map", "PATH",
                "open a level on the map PATH (level " + std::to_string(kMapLevel) + " unless --level says)",
                [&level, &mapFile](const std::string& v) {
                    mapFile = v;
                    // Makes the order of the options not matter: after --level 3 the level is
                    // already 3 and stays, and a --level 3 that comes later overwrites the 7.
                    if (level == 0) level = kMapLevel;
                    return true;
                });
}
