#pragma once
// The scenes the title hands over to.
#include "engine/scene/Scene.h"
#include "game/world/WorldMapEntry.h"

namespace scene_flow {

// The level scene of `level`; the world map at `level` when its map cannot be read.
engine::Scene* createLevelScene(int level);
// The world map, the one way there: {.level = n} for a plain entry; after a level, what it
// hands over and what the map does next.
engine::Scene* createWorldMapScene(const WorldMapEntry& entry);

}  // namespace scene_flow
