#pragma once
// The scenes the title hands over to. Until the world map is built, its place
// is taken by a stand-in scene ("WorldMapStandIn", tagged with its level) that
// says so on screen and in the log.
#include "engine/scene/Scene.h"

namespace scene_flow {

// The level scene of `level`.
engine::Scene* createLevelScene(int level);
// The world map at `level`, with no rewards to hand out and no first clear, next level or e50 flag.
engine::Scene* createWorldMapScene(int level);

}  // namespace scene_flow
