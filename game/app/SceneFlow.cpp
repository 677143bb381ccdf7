/*
 * Builds the level scene or the world map for callers; the map opens without rewards and its flags
 * off.
 */
#include "game/app/SceneFlow.h"

#include "game/level/GameScene.h"
#include "game/world/LevelSelectScene.h"

namespace scene_flow {

engine::Scene* createLevelScene(int level) {
    return GameScene::createScene(level);
}

engine::Scene* createWorldMapScene(int level) {
    return LevelSelectScene::createScene(level, {}, false, false, false);
}

}  // namespace scene_flow
