/*
 * Forwards the world map's dialogs to their layers' create(); the level start dialog instead comes
 * from a callback installed at run time.
 */
#include "game/world/WorldDialogs.h"

#include "engine/base/Log.h"
#include "game/shop/BagLayer.h"
#include "game/shop/ShopLayer.h"
#include "game/world/DailyLayer.h"
#include "game/world/TaskLayer.h"

namespace world_dialogs {

namespace {
// Built on first call, so an opener can be set even during static initialisation. It starts empty,
// which createLevelStart tests before calling it.
LevelStartOpener& levelStartOpener() {
    static LevelStartOpener current;
    return current;
}
}  // namespace

engine::Node* createLevelStart(int level) {
    if (levelStartOpener()) return levelStartOpener()(level);
    engine::log("world map: no level start dialog for level %d", level);
    return nullptr;
}

void setLevelStartOpener(LevelStartOpener opener) {
    levelStartOpener() = std::move(opener);
}

engine::Node* createTasks() {
    return TaskLayer::create();
}
engine::Node* createSignIn() {
    return DailyLayer::create();
}
engine::Node* createShop() {
    return ShopLayer::create();
}
engine::Node* createBag() {
    return BagLayer::create();
}

}  // namespace world_dialogs
