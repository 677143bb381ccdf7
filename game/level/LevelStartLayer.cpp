/*
 * Builds the dialog from a layout and turns its taps into purchases and a level change. A tick's
 * visibility is the only record here of a bought item, so itemCall() and refundPurchases() both go
 * by bought() and change the tick with each deal. The start path runs start(), spendEnergy() and
 * onStarted(), and the scene is replaced at the end of a short flight of an energy icon. Setting
 * _levelStarting before that replacement keeps onExit() from refunding the items taken into the
 * level.
 */
#include "game/level/LevelStartLayer.h"

#include <vector>

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScreenDock.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/board/MapLayer.h"
#include "game/data/DTCfgFile.h"
#include "game/data/LevelTargets.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"
#include "game/services/DTUtils.h"
#include "game/services/ZOrders.h"
#include "game/shop/OfferOpener.h"
#include "game/ui/SlotRow.h"
#include "game/ui/TTHelper.h"
#include "game/ui/TipLayer.h"
#include "game/world/LevelSelectScene.h"

using namespace engine;
using player_keys::numbered;

int LevelStartLayer::passlevel = 0;

namespace {
constexpr const char* kGuideBuyBomb = "guideBuyBomb";
constexpr int kAdEvery = 5;

// Number labels in the layouts are atlases or plain text.
void setNumber(Node* label, int value) {
    if (auto* atlas = dynamic_cast<ui::TextAtlas*>(label)) atlas->setString(std::to_string(value));
    if (auto* text = dynamic_cast<ui::Text*>(label)) text->setString(std::to_string(value));
}

// The slot number is used directly as the TTItem value, so slots 1 to 4 must match those
// enumerators. Buying and refunding both ask here for the price.
int startPrice(int item) {
    return static_cast<int>(TTDataManager::getInstance()->getItemPrice_start(static_cast<TTItem>(item)));
}
}  // namespace

LevelStartLayer* LevelStartLayer::create(int level) {
    auto* layer = new LevelStartLayer();
    return autoreleased(layer, layer->initWithLevel(level));
}

LevelStartLayer::~LevelStartLayer() = default;

bool LevelStartLayer::initWithLevel(int lvl) {
    ++passlevel;
    if (!MyBaseLayer::init()) return false;
    // The count was raised before init(), so a failed opening counts too. At the fifth one 5 % 5
    // is 0: the advertisement shows and counting begins again at 0.
    if (passlevel % kAdEvery == 0) {
        DTUtils::showAdInterstitial("8732");
        passlevel = 0;
    }
    setName("LevelStartLayer");
    level = lvl;
    rootLayout = LayoutLoader::createNode(kLayout);
    // Returning true keeps an empty dialog alive. Its widget pointers stay null, which start() and
    // bought() allow for.
    if (!rootLayout) {
        log("level start: no layout \"%s\"; the dialog is empty", kLayout);
        return true;
    }
    addChild(rootLayout);
    startButton = ui::find(rootLayout, "start");
    auto onEnded = [](ui::Widget* button, std::function<void()> action) {
        if (!button) return;
        button->addTouchEventListener([action](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) action();
        });
    };
    onEnded(startButton, [this] { start(); });
    ui::Widget* closeButton = ui::find(rootLayout, "close");
    onEnded(closeButton, [this, closeButton] {
        closeButton->setBright(false);
        close();
    });
    setNumber(ui::find(rootLayout, "title/level_number"), level);
    showStars();
    showTargets();
    wireItems();
    return true;
}

void LevelStartLayer::showStars() {
    Node* panel = ui::find(rootLayout, "panel_stars");
    if (!panel) return;
    // A level outside 1 to kLevelCount is shown with no stars and is not looked up. With 2 stars,
    // the first two are visible and the third is hidden.
    int stars = level >= 1 && level <= TTDataManager::kLevelCount
                    ? TTDataManager::getInstance()->getLevelStar(level)
                    : 0;
    for (int i = 1; i <= 3; ++i) {
        if (Node* star = ui::find(panel, numbered("star%d_bg/star", i))) star->setVisible(i <= stars);
    }
}

void LevelStartLayer::showTargets() {
    Node* panel = ui::find(rootLayout, "panel_target");
    if (!panel) return;
    LevelTargets targets = TTDataManager::getInstance()->getLevelTarget(level);
    std::vector<ui::ImageView*> slots;
    for (int k = 1; k <= kTargetSlots; ++k)
        slots.push_back(ui::find<ui::ImageView>(panel, numbered("target_%d", k)));
    int slot = 1;
    for (const auto& [key, required] : targets) {
        if (slot > kTargetSlots) break;
        // The slot number moves on even when its image is missing, so that target is left out and
        // not shifted to the next slot.
        ui::ImageView* image = slots[slot++ - 1];
        if (!image) continue;
        image->setVisible(true);
        setNumber(ui::find(image, "number"), required);
        std::string picture = targetPicture(key);
        if (!picture.empty()) image->loadTexture(picture);
    }
    // slot is now one past the last used. Two targets leave it at 3, so 2 is passed as the used
    // count and slots 3 to 6 are hidden below.
    slot_row::centre({slots.begin(), slots.end()}, static_cast<size_t>(slot - 1));
    for (; slot <= kTargetSlots; ++slot)
        if (slots[slot - 1]) slots[slot - 1]->setVisible(false);
}

void LevelStartLayer::wireItems() {
    for (int i = 1; i <= kItemSlots; ++i) {
        Node* slot = ui::find(rootLayout, numbered("item_%d", i));
        if (!slot) continue;
        if (auto* bubble = ui::find(slot, "bubble")) {
            bubble->setTag(i);
            bubble->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) {
                if (type != ui::TouchEventType::ENDED) return;
                removeChildByName("hand");
                DTCfgFile* cfg = DTCfgFile::defaultConfigure();
                // A tap on a bubble sets the flag, and while it is set wireItems() returns before
                // making the hand.
                if (!cfg->getBoolForKey(kGuideBuyBomb, false)) cfg->setBoolForKey(kGuideBuyBomb, true);
                TTHelper::getInstance()->playButtonSound();
                itemCall(static_cast<Node*>(sender)->getTag());
            });
        }
        itemChecks[i - 1] = ui::find(slot, "check_circle/check");
        if (itemChecks[i - 1]) itemChecks[i - 1]->setVisible(false);
    }
    if (DTCfgFile::defaultConfigure()->getBoolForKey(kGuideBuyBomb, false)) return;
    Sprite* hand = Sprite::create("GuideLayer/27.png");
    hand->setName("hand");
    hand->setAnchorPoint(Vec2(0, 1));
    hand->setPosition(277, 500);
    addChild(hand, 1);
    hand->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.8f, Vec2(307, 470)), MoveTo::create(0.5f, Vec2(277, 500)))));
}

bool LevelStartLayer::bought(int item) const {
    return itemChecks[item - 1] && itemChecks[item - 1]->isVisible();
}

void LevelStartLayer::itemCall(int item) {
    // The number indexes itemChecks as item - 1, so anything outside 1 to 4 is turned away before
    // bought() reads the array.
    if (item < 1 || item > kItemSlots) return;
    TTDataManager* data = TTDataManager::getInstance();
    TTItem kind = static_cast<TTItem>(item);
    int price = startPrice(item);
    if (bought(item)) {
        itemChecks[item - 1]->setVisible(false);
        data->cutItem(kind, 1);
        data->addItem(TTItem::GOLD, price, false);
        return;
    }
    // cutItem() both tests and pays: the tick and the item follow only when it reports true.
    if (data->cutItem(TTItem::GOLD, price)) {
        if (itemChecks[item - 1]) itemChecks[item - 1]->setVisible(true);
        data->addLevelItem(kind, 1);
        return;
    }
    // Short of gold: the gold offer, and the same choice again once it was bought.
    WeakPtr<Node> self(this);
    // The offer's callback may come after this dialog is gone, so it holds a weak pointer. If the
    // gold is still short, itemCall() opens another offer.
    Node* offer = offer_opener::open(OfferType::GIFT_GOLD, [self, item] {
        if (auto* dialog = static_cast<LevelStartLayer*>(self.get())) dialog->itemCall(item);
    });
    if (offer) addChild(offer, z_order::kDialog);
}

void LevelStartLayer::close() {
    TTHelper::getInstance()->playButtonSound();
    // Refunding here hides the ticks, so the pass onExit() makes during removal finds nothing
    // bought and no gold is returned twice.
    refundPurchases();
    removeFromParent();
}

void LevelStartLayer::onExit() {
    if (!_levelStarting) refundPurchases();
    MyBaseLayer::onExit();
}

void LevelStartLayer::refundPurchases() {
    TTDataManager* data = TTDataManager::getInstance();
    for (int i = 1; i <= kItemSlots; ++i) {
        if (!bought(i)) continue;
        itemChecks[i - 1]->setVisible(false);
        data->cutItem(static_cast<TTItem>(i), 1);
        data->addItem(TTItem::GOLD, startPrice(i), false);
    }
}

void LevelStartLayer::start() {
    if (startButton) {
        // The dimmed state is the lock: a second tap within the next second stops here and spends
        // no more energy. The button's own action lifts it, so the captured pointer is not used
        // after the button is gone.
        if (!startButton->isBright()) return;
        startButton->setBright(false);
        ui::Widget* button = startButton;
        startButton->runAction(Sequence::create(DelayTime::create(1.0f),
                                                CallFunc::create([button] { button->setBright(true); })));
    }
    TTHelper::getInstance()->playButtonSound();
    // No board could be built: the energy stays, and so does the player, on the map.
    if (!MapLayer::mapReadable(level)) {
        sayMapUnreadable();
        return;
    }
    spendEnergy();
}

void LevelStartLayer::sayMapUnreadable() {
    if (getChildByName("TipLayer")) return;
    const std::string& text = TTDataManager::getInstance()->texts["level_map_unreadable"];
    if (TipLayer* tip = TipLayer::create(text, {}, {})) addChild(tip, z_order::kDialog);
}

void LevelStartLayer::spendEnergy() {
    // True means the energy has already been taken, so onStarted() must not charge again.
    if (TTDataManager::getInstance()->cutItem(TTItem::ENERGY, kEnergyCost)) {
        onStarted();
        return;
    }
    // Short of energy: the energy offer above everything, then the same spending again.
    WeakPtr<Node> self(this);
    Node* offer = offer_opener::open(OfferType::GIFT_ENERGY, [self] {
        if (auto* dialog = static_cast<LevelStartLayer*>(self.get())) dialog->spendEnergy();
    });
    // Attached to the scene and not to this dialog, so the offer can outlive it; hence the weak
    // pointer above.
    if (Scene* scene = Director::getInstance()->getRunningScene(); offer && scene)
        scene->addChild(offer, z_order::kAboveDialogs);
}

void LevelStartLayer::onStarted() {
    TTHelper::getInstance()->removeGuideHand();
    int64_t now = TTHelper::getInstance()->getOnlineSecond();
    if (now != 0) TTDataManager::getInstance()->energyTimeStart = now;
    if (LevelSelectScene* map = LevelSelectScene::getInstance()) map->updateEnergyRecover();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    Sprite* energy = Sprite::create("LevelSelect/energy.png");
    energy->setPosition(42, 1106 + ui::screenShift(ui::Dock::TOP));
    // The icon belongs to the scene, so its flight goes on even if the dialog is removed; the
    // level number is copied for the same reason.
    scene->addChild(energy, z_order::kAboveDialogs);
    // Aims 42 right of the start button's anchor in world coordinates, or at a fixed spot when the
    // layout has no such button.
    Vec2 to = startButton ? startButton->convertToWorldSpaceAR(Vec2()) + Vec2(42, 0) : Vec2(320, 290);
    int lvl = level;
    WeakPtr<Node> self(this);
    energy->runAction(Sequence::create(
        MoveTo::create(0.5f, to), DelayTime::create(0.1f), CallFunc::create([lvl, self] {
            // Set before replaceScene(), since the change takes this dialog off the stage and
            // onExit() would otherwise refund the items.
            if (auto* dialog = static_cast<LevelStartLayer*>(self.get())) dialog->_levelStarting = true;
            Director::getInstance()->replaceScene(TransitionFade::create(1.0f, GameScene::createScene(lvl)));
        })));
}
