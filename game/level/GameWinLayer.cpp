/*
 * Builds the win dialog and settles the result behind it. Opening it records the win at once,
 * fills the reward slots from the awards that step worked out, starts the star animation and arms
 * two delays, one for the exits and one for the follow-up. The awards are not yet paid then: the
 * dialog holds them until an exit is chosen, and they go to the world map or, for a replay,
 * straight into the player's data. The exits and the back key pass through one lock, so the
 * rewards leave the dialog once.
 */
#include "game/level/GameWinLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "game/data/ItemManager.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"
#include "game/level/ResultExits.h"
#include "game/services/DTUtils.h"
#include "game/shop/GiftLayer.h"
#include "game/ui/SlotRow.h"
#include "game/ui/TTHelper.h"

using namespace engine;

namespace {

constexpr const char* kWinAd = "8749";
// How long the landed stars show alone before a follow-up covers them.
constexpr float kStarsAlone = 0.8f;

// The scene takes the looked-up file, while the helper takes the sound's key, so the fallback
// passes "star" and not the path.
void playStarSound() {
    const std::string& file = TTDataManager::getInstance()->soundFiles["star"];
    if (GameScene* scene = GameScene::getRunningGameScene())
        scene->playSoundEffect(file);
    else
        TTHelper::getInstance()->playSoundEffect("star");
}

}  // namespace

GameWinLayer* GameWinLayer::create(int level, int score, int stars) {
    auto* layer = new GameWinLayer();
    return autoreleased(layer, layer->initWith(level, score, stars));
}

bool GameWinLayer::initWith(int lvl, int score, int stars) {
    // Reported before the base init, so the call goes out even when that init fails.
    TTHelper::getInstance()->JniCall(0, lvl, "finish");
    if (!MyBaseLayer::init()) return false;
    setName("GameWinLayer");
    level = lvl;
    rootLayout = LayoutLoader::createNode(kLayout);
    if (rootLayout)
        addChild(rootLayout);
    else
        log("win: \"%s\" could not be loaded; the result is still recorded and the back key leaves", kLayout);
    TTDataManager::getInstance()->levelItems.clear();
    TTHelper::getInstance()->removeGuideHand();

    nextButton = ui::find(rootLayout, "next");
    againButton = ui::find(rootLayout, "again");
    homeButton = ui::find(rootLayout, "home");
    // Only a touch that ends on the button counts. The listeners are live from the start; until
    // the exits unlock, chooseExit() turns their touches away.
    auto onEnded = [](ui::Widget* b, void (GameWinLayer::*handler)(), GameWinLayer* self) {
        if (b)
            b->addTouchEventListener([self, handler](Ref*, ui::TouchEventType type) {
                if (type == ui::TouchEventType::ENDED) (self->*handler)();
            });
    };
    onEnded(nextButton, &GameWinLayer::nextCallback, this);
    onEnded(againButton, &GameWinLayer::againCallback, this);
    onEnded(homeButton, &GameWinLayer::homeCallback, this);
    result_exits::dim({nextButton, againButton, homeButton});

    // Must come before showRewards(), which reads the awards filled in here.
    recordWin(stars);
    showRewards();
    showStars(stars);
    if (auto* label = ui::find<ui::TextAtlas>(rootLayout, "score")) label->setString(std::to_string(score));

    // With three stars the exits unlock at 2.2 s, just before the third star lands at 2.4 s, so a
    // quick player need not wait for the whole show.
    runAction(Sequence::create(DelayTime::create(unlockDelay(stars)), CallFunc::create([this] {
                                   _exitsUsable = true;
                                   result_exits::brighten({nextButton, againButton, homeButton});
                               })));
    // Due at 3.2 s for three stars, a second after the exits unlock; an exit chosen in between
    // cancels it through chooseExit().
    showTurnLayer(level, followUpDelay(stars));
    // Stars, highest level and task counts are stored now, whichever exit follows and whenever it
    // comes.
    TTDataManager::getInstance()->saveData();
    DTUtils::showAdInterstitial(kWinAd);
    return true;
}

float GameWinLayer::followUpDelay(int stars) {
    return starsLanded(stars) + kStarsAlone;
}

// Must run once per win, since a second run would add the task counts again; gameWin() ensures
// this with resultOpened. It needs `level` to be set already.
void GameWinLayer::recordWin(int stars) {
    TTDataManager* data = TTDataManager::getInstance();
    // Strictly lower, so replaying the highest level already won leaves reachedNewLevel false and
    // the world map is not told of a new unlock.
    if (data->getCurMaxLevel() < level) {
        data->setCurMaxLevel(level);
        reachedNewLevel = true;
    }
    GameScene* scene = GameScene::getRunningGameScene();
    if (scene) {
        scene->levelTaskCounts[TaskType::WIN_LEVEL] += 1;
        if (stars == 3) scene->levelTaskCounts[TaskType::WIN_THREE_STARS] += 1;
    }
    // The old stars are read before the new ones are stored, because the award depends on both. A
    // level held at one star and won with three asks for the award from 1 to 3; the next
    // three-star win asks from 3 to 3.
    int oldStars = data->getLevelStar(level);
    awards = data->getLevelAward(level, oldStars, stars);
    // Every win pays at least this much.
    awards[TTItem::GOLD] += 2;
    // Stars are never lowered by a poorer replay.
    if (stars > oldStars) data->setLevelStar(level, stars);
    if (scene)
        for (const auto& [type, count] : scene->levelTaskCounts)
            data->addDailyTaskCount(type, count);
}

void GameWinLayer::showRewards() {
    if (!rootLayout) return;
    if (awards.size() > kRewardSlots)
        log("win: level %d has %zu reward kinds; the first %d show", level, awards.size(), kRewardSlots);
    auto award = awards.begin();
    std::vector<Node*> slots;
    for (int k = 1; k <= kRewardSlots; ++k) {
        ui::Widget* slot = ui::find(rootLayout, "item_" + std::to_string(k));
        // A missing slot keeps its place as null, so entry k - 1 is still "item_k"; it uses up no
        // award, and the next slot found shows it.
        slots.push_back(slot);
        if (!slot) continue;
        bool used = award != awards.end();
        slot->setVisible(used);
        if (!used) continue;
        if (auto* picture = ui::find<ui::ImageView>(slot, "item"))
            picture->loadTexture(TTDataManager::getInstance()->getItemFileName(award->first));
        if (auto* number = ui::find<ui::TextAtlas>(slot, "number"))
            number->setString(std::to_string(award->second));
        ++award;
    }
    slot_row::centre(slots, awards.size());
}

void GameWinLayer::showStars(int stars) {
    Node* panel = ui::find(rootLayout, "panel_stars");
    if (!panel) return;
    for (int k = 1; k <= 3; ++k) {
        Node* star = ui::find(panel, "star" + std::to_string(k) + "_bg/star");
        if (!star) continue;
        star->setVisible(false);
        if (k > stars) continue;
        // The layout's own scale is kept as the landing size before the star is blown up tenfold.
        // Show comes after the delay, so the star is not seen waiting at that size.
        float scale = star->getScale();
        star->setScale(10 * scale);
        // Star k starts at 1.0 + (k - 1) * 0.5 s and takes 0.4 s: the second starts at 1.5 and
        // lands at 1.9. starsLanded() repeats these numbers, so change both together.
        star->runAction(Sequence::create(DelayTime::create((k - 1) * 0.5f + 1.0f), Show::create(),
                                         EaseExponentialOut::create(ScaleTo::create(0.4f, scale)),
                                         CallFunc::create(playStarSound)));
    }
}

// The lock is taken before anything else happens, so a second tap or the back key finds it closed.
// Nothing reopens it, as the unlocking action runs only once.
bool GameWinLayer::chooseExit() {
    if (!_exitsUsable) return false;
    _exitsUsable = false;
    // The scene is on its way out: a wheel opened now would spin where nobody sees it.
    cancelFollowUp();
    TTHelper::getInstance()->playButtonSound();
    result_exits::dim({nextButton, againButton, homeButton});
    return true;
}

void GameWinLayer::leave(bool goNext) {
    result_exits::leaveToWorldMap({.level = level,
                                   .rewards = awards,
                                   .newLevelUnlocked = reachedNewLevel,
                                   .openNextLevel = goNext,
                                   .reserved = result_exits::levelHasE50Target()});
    DTUtils::showAdInterstitial(kWinAd);
}

void GameWinLayer::close() {
    homeCallback();
}

void GameWinLayer::homeCallback() {
    if (chooseExit()) leave(false);
}

void GameWinLayer::nextCallback() {
    if (chooseExit()) leave(true);
}

void GameWinLayer::againCallback() {
    if (!chooseExit()) return;
    // Short of energy and declining the offer goes home with the rewards.
    int lvl = level;
    // Copies, because the callbacks below capture no `this` and so do not depend on the dialog
    // still being there when they run.
    data_tables::ItemCounts rewards = awards;
    bool firstClear = reachedNewLevel;
    ItemManager::getInstance()->useItem(
        TTItem::ENERGY, kReplayEnergy,
        [lvl, rewards] {
            // The stars are stored already, so no later win pays them: the replay pays them now.
            TTDataManager* data = TTDataManager::getInstance();
            // A replay skips the world map, which would otherwise pay these, so they are added and
            // saved before the level restarts.
            for (const auto& [item, count] : rewards)
                data->addItem(item, count, false);
            data->saveData();
            result_exits::replayNextFrame(lvl);
        },
        [lvl, rewards, firstClear] {
            result_exits::leaveToWorldMap({.level = lvl,
                                           .rewards = rewards,
                                           .newLevelUnlocked = firstClear,
                                           .reserved = result_exits::levelHasE50Target()});
        });
    DTUtils::showAdInterstitial(kWinAd);
}
