#include "game/shop/ShopPurchase.h"

#include "game/data/ItemManager.h"
#include "game/data/TTDataManager.h"

namespace shop_purchase {

void buyWithGold(TTItem item, int count, int cost) {
    // The item flow asks first and, short of gold, opens the gold offer and carries on after it.
    ItemManager::getInstance()->buyItem(item, count, cost, true, {}, {}, false);
}

bool takeOne(TTItem item) {
    return TTDataManager::getInstance()->cutItem(item, 1);
}

}  // namespace shop_purchase
