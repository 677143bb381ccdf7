#include "game/world/WorldDialogs.h"

#include "engine/base/Log.h"
#include "game/shop/GiftLayer.h"

DialogStandIn* DialogStandIn::create(const std::string& name) {
    auto* layer = new DialogStandIn();
    return engine::autoreleased(layer, layer->initWithName(name));
}

bool DialogStandIn::initWithName(const std::string& name) {
    if (!MyBaseLayer::init()) return false;
    setName(name);
    setSwallowLayer(true, true);
    engine::log("world map: %s stand-in; the dialog itself is not built yet", name.c_str());
    return true;
}

namespace world_dialogs {

namespace {
OfferOpener& opener() {
    static OfferOpener current;
    return current;
}
}  // namespace

engine::Node* openOffer(OfferType kind, Continuation granted, Continuation closed) {
    if (opener()) return opener()(kind, std::move(granted), std::move(closed));
    return GiftLayer::create(kind, std::move(granted), std::move(closed));
}

void setOfferOpener(OfferOpener replacement) {
    opener() = std::move(replacement);
}

engine::Node* createTasks() {
    return DialogStandIn::create("TaskLayer");
}
engine::Node* createSignIn() {
    return DialogStandIn::create("DailyLayer");
}
engine::Node* createShop() {
    return DialogStandIn::create("ShopLayer");
}
engine::Node* createBag() {
    return DialogStandIn::create("BagLayer");
}

}  // namespace world_dialogs
