#pragma once
// The dialogs the world map's HUD opens, each null (with a log line) without its
// layout. Offers open through offer_opener (game/shop/OfferOpener.h).
#include <functional>

#include "engine/scene/Node.h"

namespace world_dialogs {
// The level start dialog of `level`, which lives above the world map (level/); set by
// game_hooks::install (game/app). Null (with a log line) when none is set.
using LevelStartOpener = std::function<engine::Node*(int level)>;
engine::Node* createLevelStart(int level);
void setLevelStartOpener(LevelStartOpener opener);

engine::Node* createTasks();
engine::Node* createSignIn();
engine::Node* createShop();
engine::Node* createBag();
}  // namespace world_dialogs
