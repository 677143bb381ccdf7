/*
 * Turns the pending rewards into sprites that spread out from the screen centre and fly to their
 * HUD nodes. queueRewardFlyIn schedules flyIn on the reward layer; flyIn starts one action
 * sequence per pending entry and empties the list, and each sequence calls arrive as it lands. The
 * HUD is fetched again from the data manager when the delay ends and at each landing, as it may
 * have changed or gone by then.
 */
#include "game/ui/RewardFlyIn.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "game/data/RewardHud.h"
#include "game/data/TTDataManager.h"
#include "game/services/ZOrders.h"
#include "game/ui/TTHelper.h"

namespace {

// A reward lands: the HUD node bounces, the count shows, touches come back.
void arrive(TTDataManager& data, TTItem item) {
    RewardHud* hud = data.getRewardHud();
    if (!hud) return;
    if (engine::Node* target = hud->rewardTarget(item)) {
        // Starting at half size gives the elastic scale something to spring back from.
        target->setScale(0.5f);
        target->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.3f, 1.0f), 0.3f));
    }
    TTHelper::getInstance()->playSoundEffect("match_3");
    if (item == TTItem::GOLD || item == TTItem::ENERGY) hud->refreshItemDisplay(item);
    hud->forbiddenTouch(false);
}

void flyIn(TTDataManager& data, RewardHud& hud) {
    engine::Node* layer = hud.rewardLayer();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    int i = 0;
    for (const auto& [item, count] : data.pendingRewards) {
        (void)count;  // one sprite per kind; the count shows in the HUD
        engine::Node* target = hud.rewardTarget(item);
        // Steps of about 60 degrees on a circle of radius 100: the first sprite moves by (100, 0),
        // the second by about (50, 87), and a seventh would share the first one's direction.
        float angle = i++ * 3.14f / 3;
        engine::Vec2 offset(100 * std::cos(angle), 100 * std::sin(angle));
        engine::Sprite* sprite = engine::Sprite::create(data.getItemFileName(item));
        layer->addChild(sprite, z_order::kAboveDialogs);
        sprite->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        sprite->setScale(0);
        hud.forbiddenTouch(true);
        // Worked out once at launch, so a HUD node that moves during the flight is not followed.
        // Without a target the sprite returns to the centre.
        engine::Vec2 destination =
            target ? layer->convertToNodeSpace(target->convertToWorldSpaceAR(engine::Vec2()))
                   : sprite->getPosition();
        // item refers into pendingRewards, which is cleared below, so the landing needs its own
        // copy.
        TTItem kind = item;
        // The spawn lasts as long as its longer part, 1 s, and the move adds 0.5 s. Every sprite
        // of a run therefore lands about 1.5 s after launch.
        sprite->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveBy::create(0.3f, offset),
                                  engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 1.0f), 0.3f)),
            engine::MoveTo::create(0.5f, destination),
            engine::CallFunc::create([kind] { arrive(*TTDataManager::getInstance(), kind); }),
            engine::RemoveSelf::create()));
    }
    data.pendingRewards.clear();
}

}  // namespace

void queueRewardFlyIn(TTDataManager& data, RewardHud& hud) {
    engine::Node* layer = hud.rewardLayer();
    if (!layer) return;
    // The callback holds data by reference, so data must outlive the wait; hud is used only to
    // find the layer.
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([&data] {
                                                  if (RewardHud* current = data.getRewardHud())
                                                      flyIn(data, *current);
                                              })));
}
