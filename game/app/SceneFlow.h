#pragma once
// The scenes the title hands over to. The level scene and the world map are
// built by their own parts of the game; until they exist these return stand-in
// scenes ("LevelSceneStandIn", "WorldMapStandIn", tagged with their level) that say so
// on screen and in the log.
#include "engine/scene/Scene.h"

namespace scene_flow {

// The level scene of `level`.
engine::Scene* createLevelScene(int level);
// The world map at `level`, with no rewards to hand out and no first clear, next level or e50 flag.
engine::Scene* createWorldMapScene(int level);

}  // namespace scene_flow
