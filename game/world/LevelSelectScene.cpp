/*
 * Builds the world map and plays what follows a finished level. init publishes the map as
 * _selectScene and as the reward HUD, finds its widgets in one loaded layout, then lets wireHud
 * and wireRoles attach the buttons. Timed actions do the rest: the map scrolls to the current
 * level, a newly freed role is shown, and runEntrySequence grants the rewards, walks the marker
 * and may open the next level. Level numbers travel in widget tags from the stops and the marker
 * to openLevel. A replacing map may already have taken over the shared pointers, so teardown
 * checks them before clearing.
 */
#include "game/world/LevelSelectScene.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/LayoutLoader.h"
#include "engine/ui/Find.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/services/ForegroundHooks.h"
#include "game/services/ZOrders.h"
#include "game/ui/RewardFlyIn.h"
#include "game/ui/TTHelper.h"
#include "game/world/DailyLayer.h"

using namespace engine;
using player_keys::numbered;

// The map set up last, which may differ from the one still leaving the stage; onExit and the
// destructor clear it only for their own map.
LevelSelectScene* LevelSelectScene::_selectScene = nullptr;
// Static, so the delayed step in tapSound can judge and reset it without a pointer to the map.
int LevelSelectScene::soundTapCount = 0;

namespace {
// Where the marker and the glow stand relative to a level widget.
const Vec2 kMarkerOffset(26.5f, 105);
const Vec2 kGlowOffset(25, 19);
}  // namespace

Scene* LevelSelectScene::createScene(const WorldMapEntry& entry) {
    Scene* scene = Scene::create();
    scene->setName("LevelSelectScene");
    if (LevelSelectScene* layer = create(entry)) scene->addChild(layer);
    return scene;
}

Scene* LevelSelectScene::createScene(int level, const Rewards& rewards, bool newLevelUnlocked,
                                     bool openNextLevel, bool reserved) {
    return createScene({level, rewards, newLevelUnlocked, openNextLevel, reserved});
}

LevelSelectScene* LevelSelectScene::create(const WorldMapEntry& entry) {
    auto* layer = new LevelSelectScene();
    return autoreleased(layer, layer->init(entry));
}

LevelSelectScene::~LevelSelectScene() {
    // A map that never went on stage still holds the HUD; one that left cleared it in onExit.
    if (_selectScene != this) return;
    _selectScene = nullptr;
    if (TTDataManager::getInstance()->getRewardHud() == this)
        TTDataManager::getInstance()->setRewardHud(nullptr);
    foreground_hooks::setWorldMapHook(nullptr);
}

bool LevelSelectScene::init(const WorldMapEntry& entry) {
    if (!Layer::init()) return false;
    setName("LevelSelectScene");
    _selectScene = this;
    // A tap window still open when the last map left never closed: its action died with that map.
    soundTapCount = 0;
    TTDataManager* data = TTDataManager::getInstance();
    data->setRewardHud(this);
    // Captures nothing and goes through _selectScene, so the hook reaches the current map or none.
    foreground_hooks::setWorldMapHook([] {
        if (_selectScene) _selectScene->updateEnergyRecover();
    });

    rootLayout = LayoutLoader::createNode(kLayout);
    if (rootLayout) {
        addChild(rootLayout);
        if (ui::ActionTimeline* timeline = LayoutLoader::createTimeline(kLayout)) {
            rootLayout->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    } else {
        log("world map: no layout \"%s\"; the map shows nothing but still answers the back key", kLayout);
    }
    scrollMap = ui::find<ui::ScrollView>(rootLayout, "scrollbg");
    if (scrollMap) {
        scrollMap->setScrollBarEnabled(false);
        scrollMap->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::BEGAN) closeSetAndRole();
        });
    }
    setUpLevelButtons();
    int current = std::min(entry.level, TTDataManager::kLevelCount);
    placeMarker(current);
    // Done before unlockRolesByProgress changes the flags below: a role freed on this entry still
    // shows its badge, from which the unlock show takes off.
    for (int r = 2; r <= TTDataManager::kRoleCount; ++r)
        if (ui::Widget* badge = ui::find(rootLayout, numbered("head_unlock_%d", r)))
            badge->setVisible(!data->roleUnlocked[r - 1]);

    energyLabel = ui::find<ui::TextAtlas>(rootLayout, "energy_num");
    energyTime = ui::find<ui::Text>(rootLayout, "time_text");
    // Writes the stored count first, because updateEnergyRecover returns early when energy is full
    // or the online time is unknown.
    updateEnergy();
    updateEnergyRecover();
    goldLabel = ui::find<ui::TextAtlas>(rootLayout, "gold_num");
    updateGold();
    scrollToLevel(current);
    wireHud();
    wireRoles();

    // Needs the role panel found by wireRoles. The entry sequence waits for this delay: 1.0 s, or
    // 2.3 s when a role is freed.
    float delay = unlockRolesByProgress();
    // The entry is copied into the action, which runs after init has returned, when the caller's
    // object may be gone.
    runAction(Sequence::create(DelayTime::create(delay),
                               CallFunc::create([entry, this] { runEntrySequence(entry); })));
    registerBackKey();
    openSignInOnEntry(entry.newLevelUnlocked);
    return true;
}

void LevelSelectScene::onExit() {
    // A map replacing this one has set itself up already: leave what it set alone.
    if (_selectScene == this) {
        _selectScene = nullptr;
        foreground_hooks::setWorldMapHook(nullptr);
    }
    TTDataManager* data = TTDataManager::getInstance();
    if (data->getRewardHud() == this) data->setRewardHud(nullptr);
    Layer::onExit();
}

void LevelSelectScene::setUpLevelButtons() {
    if (!scrollMap) return;
    TTDataManager* data = TTDataManager::getInstance();
    // The layout decides where the loop ends: the first missing "level_%d" stops it, so stops
    // after a gap in the numbers would not be set up.
    for (int i = 1;; ++i) {
        ui::Widget* stop = ui::seekWidgetByName(scrollMap, numbered("level_%d", i));
        if (!stop) {
            if (i <= TTDataManager::kLevelCount) log("world map: the layout ends at level %d", i - 1);
            break;
        }
        auto* button = ui::find(stop, "bt_level_able");
        if (button) {
            button->setTag(i);
            button->addTouchEventListener(
                [this](Ref* sender, ui::TouchEventType type) { touchLevelCallback(sender, type); });
            // Stars are asked for up to kLevelCount only; a further stop in the layout shows none.
            int stars = i <= TTDataManager::kLevelCount ? data->getLevelStar(i) : 0;
            for (int k = 1; k <= 3; ++k)
                if (Node* star = ui::find(button, numbered("img_star_%d", k))) star->setVisible(k <= stars);
        }
        // One level past getCurMaxLevel is open: with 5 there, 6 can be played and 7 is locked.
        bool locked = i > data->getCurMaxLevel() + 1;
        if (ui::Widget* lockedLook = ui::find(stop, "img_level_dis")) {
            lockedLook->setVisible(locked);
            if (locked) wireLockedLevel(lockedLook);
        }
        if (button) button->setVisible(!locked);
    }
}

void LevelSelectScene::wireLockedLevel(ui::Widget* lockedLook) {
    constexpr int kShakeTag = 11;
    // Touchable only so the player learns the stop is shut; the map still scrolls from it.
    lockedLook->setTouchEnabled(true);
    lockedLook->addTouchEventListener([this, lockedLook](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::BEGAN) closeSetAndRole();
        if (type != ui::TouchEventType::ENDED) return;
        TTHelper::getInstance()->playSoundEffect(kLockedSound);
        // The four turns last 1, 2, 2 and 1 steps, six in all, so the shake takes
        // kLockedShakeSeconds.
        float step = kLockedShakeSeconds / 6;
        // A quick second touch can catch the first shake at an angle, so it is stopped and
        // straightened; stopping by tag lets other actions on the widget go on.
        lockedLook->stopAllActionsByTag(kShakeTag);
        lockedLook->setRotation(0);
        Action* shake = Sequence::create(RotateTo::create(step, -12), RotateTo::create(2 * step, 12),
                                         RotateTo::create(2 * step, -6), RotateTo::create(step, 0));
        shake->setTag(kShakeTag);
        lockedLook->runAction(shake);
    });
}

// Shared by the stops and the marker. The level comes from the sender's tag, which
// runEntrySequence updates when the marker walks on.
void LevelSelectScene::touchLevelCallback(Ref* sender, ui::TouchEventType type) {
    if (type == ui::TouchEventType::BEGAN) closeSetAndRole();
    if (type != ui::TouchEventType::ENDED) return;
    TTHelper::getInstance()->playButtonSound();
    openLevel(static_cast<Node*>(sender)->getTag());
}

Vec2 LevelSelectScene::levelPosition(int level) const {
    ui::Widget* stop = ui::find(scrollMap, numbered("level_%d", level));
    return stop ? stop->getPosition() : Vec2();
}

void LevelSelectScene::placeMarker(int level) {
    Vec2 at = levelPosition(level);
    if (Node* glow = ui::find(scrollMap, "bg/part_active_level")) glow->setPosition(at + kGlowOffset);
    marker = ui::find(rootLayout, "head_tip");
    if (!marker) return;
    marker->setPosition(at + kMarkerOffset);
    // The bob moves "by", so the marker's walk to the next level adds up with it.
    marker->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(0, 10)), MoveBy::create(0.5f, Vec2(0, -10)))));
    marker->setTag(level);
    marker->setTouchEnabled(true);
    marker->addTouchEventListener(
        [this](Ref* sender, ui::TouchEventType type) { touchLevelCallback(sender, type); });
    showRolePortraits();
}

void LevelSelectScene::scrollToLevel(int level) {
    if (!scrollMap) return;
    float inner = scrollMap->getInnerContainerSize().height;
    float view = scrollMap->getContentSize().height;
    float y = levelPosition(level).y;
    // Share of the way down that puts the level in the middle of the view. With inner 3000, view
    // 1000 and y 1500: (3000 - 500 - 1500) / 2000 = 0.5. At y 200 it would be 1.15 and is cut to
    // 1, the bottom. A map no taller than the view has nothing to scroll and would make the
    // divisor zero or negative, hence 0.
    float p = inner > view ? (inner - view * 0.5f - y) / (inner - view) : 0;
    p = std::clamp(p, 0.0f, 1.0f);
    // Starts at the bottom, holds for a second, then travels to the level.
    scrollMap->jumpToPercentVertical(100);
    scrollMap->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, p] {
                                              scrollMap->scrollToPercentVertical(p * 100, 1.0f, true);
                                          })));
}

void LevelSelectScene::runEntrySequence(const WorldMapEntry& entry) {
    TTDataManager* data = TTDataManager::getInstance();
    float t = 0;
    // t keeps what the last addItem returned and is the wait before the walk; without rewards it
    // stays 0.
    for (const auto& [item, count] : entry.rewards)
        t = data->addItem(item, count, true);
    int next = std::min(entry.level + 1, TTDataManager::kLevelCount);
    float e = 0;
    if (entry.newLevelUnlocked) {
        // After the last level both ends are clamped to the same stop, so the step is (0, 0) and
        // the marker stays.
        Vec2 step = levelPosition(next) - levelPosition(std::min(entry.level, TTDataManager::kLevelCount));
        if (marker) {
            marker->runAction(Sequence::create(DelayTime::create(t), MoveBy::create(1.0f, step)));
            // Retagged at once, so a touch during the walk already opens the next level.
            marker->setTag(next);
        }
        if (Node* glow = ui::find(scrollMap, "bg/part_active_level"))
            glow->runAction(Sequence::create(DelayTime::create(t), MoveBy::create(1.0f, step)));
        // The length of the walk, added so the next level opens after the marker has arrived.
        e = 1.0f;
    }
    if (entry.openNextLevel)
        runAction(Sequence::create(DelayTime::create(t + e), CallFunc::create([this, next] {
                                       // As if the player had touched the next level's button.
                                       TTHelper::getInstance()->playButtonSound();
                                       openLevel(next);
                                   })));
}

// Offers the sign-in by itself unless a level was just unlocked, it was offered already, or today
// is signed. signInShown is kept in TTDataManager, not in the map, so a newly built map does not
// offer it again.
void LevelSelectScene::openSignInOnEntry(bool newLevelUnlocked) {
    TTDataManager* data = TTDataManager::getInstance();
    if (newLevelUnlocked || data->signInShown) return;
    if (DailyLayer::daysSinceSigned() == 0) return;
    data->signInShown = true;
    TTHelper::getInstance()->playButtonSound();  // as the "daily" button does
    openClockDialog("DailyLayer");
}

// HUD --------------------------------------------------------------------

Node* LevelSelectScene::getEnergyNode() const {
    return ui::find(rootLayout, "bt_energy_bg");
}
Node* LevelSelectScene::getGoldNode() const {
    return ui::find(rootLayout, "bt_gold_bg");
}
Node* LevelSelectScene::getBagNode() const {
    return ui::find(rootLayout, "img_bag_bg");
}

void LevelSelectScene::updateGold() {
    if (goldLabel)
        goldLabel->setString(std::to_string(TTDataManager::getInstance()->getItemNumber(TTItem::GOLD)));
}

Node* LevelSelectScene::rewardLayer() {
    return this;
}

Node* LevelSelectScene::rewardTarget(TTItem item) {
    if (item == TTItem::ENERGY) return getEnergyNode();
    if (item == TTItem::GOLD) return getGoldNode();
    return getBagNode();
}

void LevelSelectScene::refreshItemDisplay(TTItem item) {
    if (item == TTItem::GOLD) updateGold();
    if (item == TTItem::ENERGY) updateEnergy();
}

void LevelSelectScene::flyInPendingRewards() {
    queueRewardFlyIn(*TTDataManager::getInstance(), *this);
}

void LevelSelectScene::forbiddenTouch(bool on) {
    // Calls are not counted: a repeated on is ignored, and a single off lifts the block.
    if (on == (touchBlocker != nullptr)) return;
    if (!on) {
        touchBlocker->removeFromParent();
        touchBlocker = nullptr;
        return;
    }
    Size visible = Director::getInstance()->getVisibleSize();
    touchBlocker = LayerColor::create(Color4B(0, 0, 0, 0), visible.width, visible.height);
    touchBlocker->setName("touchBlocker");
    addChild(touchBlocker, z_order::kAboveDialogs);
    // Tied to the blocker rather than to the map. Claiming each touch and swallowing it keeps it
    // from what lies below, dialogs included, since the blocker sits above them.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          touchBlocker);
}

void LevelSelectScene::playSoundEffect(const std::string& key) {
    TTHelper::getInstance()->playSoundEffect(key);
}
