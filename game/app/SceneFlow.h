#pragma once
// The scenes the title hands over to.
#include "engine/scene/Scene.h"
#include "game/data/DataTables.h"

namespace scene_flow {

// The level scene of `level`; the world map at `level` when its map cannot be read.
engine::Scene* createLevelScene(int level);
// The world map at `level`, the one way there. After a level: the rewards it
// hands out, whether the level was cleared for the first time, whether to open
// the next level at once, and whether the level had the "e50" target.
engine::Scene* createWorldMapScene(int level, const data_tables::ItemCounts& rewards = {},
                                   bool reachedNewLevel = false, bool goNext = false,
                                   bool levelHasE50Target = false);

}  // namespace scene_flow
