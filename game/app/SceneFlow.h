#pragma once
// The scenes the title hands over to.
#include "engine/scene/Scene.h"

namespace scene_flow {

// The level scene of `level`.
engine::Scene* createLevelScene(int level);
// The world map at `level`, with no rewards to hand out and no first clear, next level or e50 flag.
engine::Scene* createWorldMapScene(int level);

}  // namespace scene_flow
