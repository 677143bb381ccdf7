// A file first read in the middle of play stalls its frame: a picture 0.5-1.5 ms, a result
// dialog's layout with its pictures 10 ms. The level reads them while it loads; the
// dialogs' trees are built once and dropped, which leaves their pictures in the cache.
#include "engine/io/LayoutLoader.h"
#include "engine/render/TextureCache.h"
#include "game/board/MapLayer.h"
#include "game/data/TTItem.h"
#include "game/level/GameLossLayer.h"
#include "game/level/GameScene.h"
#include "game/level/GameWinLayer.h"
#include "game/shop/GiftLayer.h"
#include "game/ui/TTHelper.h"
#include "game/world/TurnTableLayer.h"

using namespace engine;

void GameScene::preloadPlay() {
    if (mapLayer) mapLayer->preloadPlay();
    preloadAnyLevel();
}

void GameScene::preloadAnyLevel() {
    for (const std::string& picture : girlPictures())
        TextureCache::getInstance()->addImage(picture);
    TTHelper::preloadGuideHand();
    TextureCache::getInstance()->addImage(kWavePointsFont);
    // Rewards show item pictures; the gift offers a closed box beside their layout.
    for (const std::string& picture : item_catalogue::allFileNames())
        TextureCache::getInstance()->addImage(picture);
    TextureCache::getInstance()->addImage(GiftLayer::kClosedBoxPicture);
    // The result dialogs, then what may follow them: the extra-moves offer, the new player's
    // gift after a first loss, the lucky wheel and the big offer after a level.
    const char* dialogs[] = {GameWinLayer::kLayout,
                             GameLossLayer::kLayout,
                             GiftLayer::layoutOf(OfferType::ADD_STEP),
                             GiftLayer::layoutOf(OfferType::GIFT_NEW),
                             GiftLayer::layoutOf(OfferType::GIFT_BIG),
                             TurnTableLayer::kLayout};
    // Their pictures stay in the cache until it is cleared, so once per cache generation.
    static unsigned builtFor = ~0u;
    unsigned generation = TextureCache::getInstance()->generation();
    if (builtFor == generation) return;
    builtFor = generation;
    for (const char* layout : dialogs)
        LayoutLoader::createNode(layout);
}
