#pragma once
// The dialogs the world map's HUD opens, each null (with a log line) without its
// layout. Offers open through offer_opener (game/shop/OfferOpener.h).
#include "engine/scene/Node.h"

namespace world_dialogs {
engine::Node* createTasks();
engine::Node* createSignIn();
engine::Node* createShop();
engine::Node* createBag();
}  // namespace world_dialogs
