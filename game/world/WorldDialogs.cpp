#include "game/world/WorldDialogs.h"

#include "game/shop/BagLayer.h"
#include "game/shop/ShopLayer.h"
#include "game/world/DailyLayer.h"
#include "game/world/TaskLayer.h"

namespace world_dialogs {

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
