// The level scene's end of a level: the result dialogs dropped onto the
// scene, and the extra-moves offer when the moves run out.
#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Find.h"
#include "game/board/MapLayer.h"
#include "game/data/DTCfgFile.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameLossLayer.h"
#include "game/level/GameScene.h"
#include "game/level/GameWinLayer.h"
#include "game/level/TargetTally.h"
#include "game/services/ZOrders.h"
#include "game/shop/GiftLayer.h"
#include "game/ui/TTHelper.h"
#include "game/ui/WorldPosition.h"

using namespace engine;

namespace {

constexpr const char* kNewPlayGiftDone = "new_play_gift_done";
constexpr int kExtraMoves = 5;

// The dialog falls in from above the screen, bounces into place and holds the touches.
void dropInResult(MyBaseLayer* dialog, float period) {
    GameScene::dropIn(dialog->rootLayout, period);
    dialog->setSwallowLayer(true, false);
}

}  // namespace

void GameScene::hurryBonus() {
    if (bonusHurried || !finished || resultOpened || !mapLayer ||
        mapLayer->levelState != LevelState::TARGETS_MET)
        return;
    bonusHurried = true;
    // The whole scheduler, in whole steps of the frame's time: every step is one the unhurried
    // bonus takes too, so the result cannot differ. The idle advertisement's quiet time would
    // run fast too: it waits, and starts again from the win.
    unschedule(kIdleAdKey);
    Director::getInstance()->getScheduler()->setTimeScale(kHurriedBonusScale);
}

bool GameScene::endBonusHurry() {
    if (!bonusHurried) return false;
    bonusHurried = false;
    Director::getInstance()->getScheduler()->setTimeScale(1);
    return true;
}

void GameScene::gameWin() {
    if (endBonusHurry()) restartIdleAd();
    // The bonus may end more than once; the player sees one result.
    if (resultOpened) return;
    resultOpened = true;
    log("level %d won: score %d, %d star(s)", level, score, stars);
    GameWinLayer* dialog = GameWinLayer::create(level, score, stars);
    if (!dialog) return;
    dropInResult(dialog, 0.5f);
    addChild(dialog, z_order::kDialog);
}

void GameScene::gameLoss() {
    if (resultOpened) return;
    resultOpened = true;
    log("level %d lost: score %d", level, score);
    GameLossLayer* dialog = GameLossLayer::create(remainingTargets(), level);
    if (!dialog) return;
    dropInResult(dialog, 0.3f);
    addChild(dialog, z_order::kDialog);
}

void GameScene::openExtraMovesOffer() {
    // Settles while the offer is open decide nothing more.
    if (!mapLayer || !runOutOfMoves(mapLayer->levelState)) return;
    // The hand at the extra-moves item would point under the offer, which sells the same moves.
    TTHelper::getInstance()->removeGuideHand();
    auto accept = [this] {
        // Met while the offer was open: the moves are not needed, nor paid for.
        if (isTargetFinish()) return loseLevel();
        bool taken = mapLayer->useItem(
            TTItem::STEP_5,
            [this] {
                Node* button = ui::find(rootLayout, "item_4");
                if (Node* touch = ui::find(button, "item_bt")) button = touch;
                Vec2 from = button ? worldPositionOf(button) : stepLabelWorldPosition();
                useAddStep(from, kExtraMoves);
            },
            [this] { loseLevel(); });
        // An armed item or a decided level refuses the use without calling back.
        if (!taken) loseLevel();
    };
    GiftLayer* offer = GiftLayer::create(OfferType::ADD_STEP, accept, [this] { loseLevel(); });
    if (!offer) return loseLevel();
    // How far the level got, so the player knows what the five moves are for.
    target_tally::show(ui::find(offer->rootLayout, "panel_target"), remainingTargets(),
                       "extra moves of level " + std::to_string(level));
    addChild(offer, z_order::kAboveDialogs);
}

void GameScene::loseLevel() {
    if (!mapLayer) return;
    Verdict verdict = lose(mapLayer->levelState);
    if (verdict == Verdict::WON) {
        decideWon();
        mapLayer->endOfLevelBonus();
        return;
    }
    if (verdict != Verdict::LOST) return;
    gameLoss();
    // The new-player offer comes once, after the first loss.
    DTCfgFile* cfg = DTCfgFile::defaultConfigure();
    if (cfg->getBoolForKey(kNewPlayGiftDone, false)) return;
    cfg->setBoolForKey(kNewPlayGiftDone, true);
    if (GiftLayer* gift = GiftLayer::create(OfferType::GIFT_NEW)) addChild(gift, z_order::kDialog);
}

void GameScene::useAddStep(const Vec2& from, int moves) {
    movesUsed -= moves;
    TTDataManager* data = TTDataManager::getInstance();
    playSoundEffect(data->soundFiles["add_step"]);
    if (!stepLabel) return;
    Vec2 target = stepLabelWorldPosition();
    stepLabel->setVisible(true);
    if (ParticleSystem* trail = ParticleSystem::create("effect/5effect_1.plist")) {
        trail->setPosition(from);
        addChild(trail, z_order::kDialog);
        trail->runAction(Sequence::create(MoveTo::create(1.0f, target), RemoveSelf::create()));
    }
    // The label shows the new count when the second effect lands.
    auto land = CallFunc::create([this] {
        stepLabel->setString(std::to_string(movesTotal - movesUsed));
        ui::Widget* echo = stepLabel->clone();
        echo->setPosition(stepLabel->getPosition());
        stepLabel->getParent()->addChild(echo, stepLabel->getLocalZOrder() + 1);
        echo->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.5f, 5.0f), FadeTo::create(0.4f, 0)),
                                         RemoveSelf::create()));
    });
    ParticleSystem* spark = ParticleSystem::create("effect/5effect_2.plist");
    if (!spark) {
        log("level %d: no move-flight effect; the moves show at once", level);
        runAction(land);
        return;
    }
    spark->setPosition(from);
    addChild(spark, z_order::kDialog);
    spark->runAction(Sequence::create(MoveTo::create(1.0f, target), land, RemoveSelf::create()));
}
