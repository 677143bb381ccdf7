#include "game/shop/ShopPurchase.h"

#include "game/data/OfferType.h"
#include "game/data/TTDataManager.h"
#include "game/ui/FollowUpDialogs.h"
#include "game/ui/MyBaseLayer.h"

namespace shop_purchase {

bool buyWithGold(TTItem item, int count, int cost, engine::Node* parent) {
    TTDataManager* data = TTDataManager::getInstance();
    if (!data->cutItem(TTItem::GOLD, cost)) {
        if (engine::Node* offer = follow_up::createOffer(OfferType::GIFT_GOLD); offer && parent)
            parent->addChild(offer, MyBaseLayer::kDialogZOrder);
        return false;
    }
    data->addItem(item, count, true);
    return true;
}

bool takeOne(TTItem item) {
    return TTDataManager::getInstance()->cutItem(item, 1);
}

}  // namespace shop_purchase
