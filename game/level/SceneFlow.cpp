/*
 * Chooses and builds the next scene but leaves showing it to the caller. A level whose map cannot
 * be read goes through createWorldMapScene(), so that fallback is logged like a plain map entry.
 */
#include "game/level/SceneFlow.h"

#include <string>

#include "engine/base/Log.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"
#include "game/world/LevelSelectScene.h"

namespace scene_flow {

engine::Scene* createLevelScene(int level) {
    // A scene without its board would take no touch and no key: the map instead.
    if (!MapLayer::mapReadable(level)) {
        engine::log("scene: level %d cannot be built, its map cannot be read; the world map instead", level);
        return createWorldMapScene({.level = level});
    }
    return GameScene::createScene(level);
}

engine::Scene* createWorldMapScene(const WorldMapEntry& entry) {
    // Each reward becomes item number, x, count: two of item 3 log as [ 3x2 ], and no rewards as [
    // ].
    std::string given;
    for (const auto& [item, count] : entry.rewards)
        given += " " + std::to_string(static_cast<int>(item)) + "x" + std::to_string(count);
    engine::log("scene: world map at level %d; given rewards [%s ], first clear %d, next %d, e50 %d",
                entry.level, given.c_str(), entry.newLevelUnlocked, entry.openNextLevel, entry.reserved);
    return LevelSelectScene::createScene(entry);
}

}  // namespace scene_flow
