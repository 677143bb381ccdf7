// The level scene's item and skill buttons: starting an item's use with its
// overlay, the skill gauge and the current role's skill.
#include <cmath>

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"
#include "game/services/ZOrders.h"
#include "game/shop/GiftLayer.h"
#include "game/ui/TTHelper.h"
#include "game/ui/WorldPosition.h"

using namespace engine;

namespace {

// Moves granted by role 3's skill; the constant below is what the STEP_5 item grants.
constexpr int kRoleMoves = 3;
constexpr int kItemMoves = 5;

// Returns a key into TTDataManager's texts, not the text itself. STEP_5 would fall to the default,
// but showItemUsed returns before asking for it.
const char* itemText(TTItem item) {
    switch (item) {
        case TTItem::TALISMAN:
            return "talisman_des";
        case TTItem::BOMB:
            return "bomb_des";
        default:
            return "shovel_des";
    }
}

}  // namespace

void GameScene::setupSkillButton() {
    skillButton = ui::find(rootLayout, "bt_cover");
    skillBar = ui::find<ui::LoadingBar>(rootLayout, "skill_bar");
    skillFullEffect = ui::find(rootLayout, "ex_skill/full_effect");
    if (skillButton)
        skillButton->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { skillCallback(sender, type); });
    // A maximum of zero or less keeps skillReady false, so a tap on the skill button leads to the
    // offer instead.
    if (skillMax <= 0)
        log("level %d: role %d has no skill points; its skill is never ready", level,
            TTDataManager::getInstance()->getCurRole());
}

bool GameScene::takesButtons() const {
    // An armed item or skill waits for its cell; a second one would take its place.
    return mapLayer && mapLayer->canTouchMap() && !finished && !mapLayer->isArmed();
}

void GameScene::itemCallback(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED || !takesButtons()) return;
    auto* button = dynamic_cast<Node*>(sender);
    // A sender that is no node gets id 0 and is turned away by the range check, which is why
    // button can be used unchecked further down.
    int id = button ? button->getTag() : 0;
    if (id < 1 || id > kItemButtons) return;
    TTHelper::getInstance()->playButtonSound();
    auto item = static_cast<TTItem>(id);
    // Taken by value at the tap, so the callback needs neither the button nor its position, which
    // keeps changing as the button floats.
    Vec2 from = worldPositionOf(button);
    mapLayer->useItem(item, [this, item, from] { showItemUsed(item, from); }, {});
}

void GameScene::showItemUsed(TTItem item, const Vec2& from) {
    TTHelper::getInstance()->removeGuideHand();
    // Extra moves need no cell, so they fly to the label at once and no overlay opens. Other items
    // show the overlay until strikeDone hides it.
    if (item == TTItem::STEP_5) {
        useAddStep(from, kItemMoves);
        return;
    }
    showItemOverlay(TTDataManager::getInstance()->getItemFileName(item), itemText(item));
}

void GameScene::showItemOverlay(const std::string& picture, const std::string& textKey) {
    // The bottle lies above the layout and would cover the panel, so it steps aside. This happens
    // even without a panel, and hideItemOverlay brings it back either way.
    if (bottleSprite) bottleSprite->setVisible(false);
    if (!itemEffectPanel) return;
    itemEffectPanel->setVisible(true);
    if (auto* image = ui::find<ui::ImageView>(itemEffectPanel, "img_item")) {
        // Role 2's skill passes no picture. Hiding the image keeps the last item's picture from
        // showing beside the skill's text.
        image->setVisible(!picture.empty());
        if (!picture.empty()) image->loadTexture(picture);
    }
    if (auto* des = ui::find<ui::Text>(itemEffectPanel, "des"))
        des->setString(TTDataManager::getInstance()->texts[textKey]);
}

void GameScene::hideItemOverlay() {
    if (itemEffectPanel) itemEffectPanel->setVisible(false);
    if (bottleSprite) bottleSprite->setVisible(true);
}

void GameScene::flyGiftToItem(TTItem item, const Vec2& from) {
    // Under the level's dialogs, like everything the board flies.
    Sprite* picture = Sprite::create(TTDataManager::getInstance()->getItemFileName(item));
    picture->setPosition(convertToNodeSpace(from));
    // Grows from nothing in 0.5 s, then shrinks to nothing during the 0.5 s flight. The button's
    // count is refreshed after that full second, as the picture arrives.
    picture->setScale(0);
    addChild(picture, kOverBoardZOrder);
    picture->runAction(
        Sequence::create(EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.3f),
                         Spawn::create(MoveTo::create(0.5f, getItemPos(item)), ScaleTo::create(0.5f, 0)),
                         CallFunc::create([this]() { updateItemInfo(); })));
}

bool GameScene::skillReady() const {
    // Without the first test, a role with a maximum of 0 would count as ready from the start,
    // since 0 >= 0.
    return skillMax > 0 && skillPoints >= skillMax;
}

void GameScene::updateSkillInfo() {
    // Points above the maximum are dropped, not saved for the next fill: 31 of 30 becomes 30, and
    // the bar never passes 100 percent.
    if (skillMax > 0 && skillPoints > skillMax) skillPoints = skillMax;
    if (skillBar)
        skillBar->setPercent(skillMax > 0 ? static_cast<float>(skillPoints) * 100.0f / skillMax : 0);
    bool ready = skillReady();
    // skillFull still holds the state of the last redraw, so the sound plays on the change to full
    // and not again for every piece removed while the gauge stays full.
    if (ready && !skillFull) {
        TTDataManager* data = TTDataManager::getInstance();
        playSoundEffect(data->soundFiles["skill_max"]);
        // guideSkill is set and saved only when the hand was really shown; without a skill button
        // the hint stays due.
        if (!data->guideSkill && skillButton) {
            TTHelper::getInstance()->addGuideHand(worldPositionOf(skillButton), this, kOverBoardZOrder);
            data->guideSkill = true;
            data->saveData();
        }
    }
    skillFull = ready;
    if (skillFullEffect) skillFullEffect->setVisible(ready);
}

void GameScene::skillCallback(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED || !takesButtons()) return;
    TTHelper::getInstance()->playButtonSound();
    // Both ways end in useSkill, which checks the board again because the offer's answer can come
    // much later than this tap.
    if (skillReady()) {
        useSkill();
        return;
    }
    // Short of points: the offer's grant fires the skill at once.
    if (GiftLayer* offer = GiftLayer::create(OfferType::GIFT_SKILL, [this] { useSkill(); }))
        addChild(offer, z_order::kAboveDialogs);
}

void GameScene::useSkill() {
    // The offer may answer after the level was decided or something was armed.
    if (!mapLayer || finished || mapLayer->isArmed()) return;
    TTDataManager* data = TTDataManager::getInstance();
    TTHelper::getInstance()->removeGuideHand();
    data->addDailyTaskCount(TaskType::USE_SKILL, 1);
    // Emptied before the skill acts. The redraw also clears skillFull, so the next fill sounds
    // again.
    skillPoints = 0;
    updateSkillInfo();
    switch (data->getCurRole()) {
        case 1:
            reshuffleSkill();
            break;
        case 2:
            // The overlay asks for a cell, so it opens only if the board really armed the skill.
            // The empty picture leaves just the text.
            if (mapLayer->armSkill(2)) showItemOverlay("", "person_2_skill_des");
            break;
        case 3:
            // The moves fly from the skill button, or from the moves label itself when the layout
            // has no such button.
            useAddStep(skillButton ? worldPositionOf(skillButton) : stepLabelWorldPosition(), kRoleMoves);
            break;
        default:
            break;
    }
}

void GameScene::reshuffleSkill() {
    Size visible = Director::getInstance()->getVisibleSize();
    Vec2 middle(visible.width * 0.5f, visible.height * 0.5f);
    ParticleSystem* glow = ParticleSystem::create("effect/person_skill_1_1.plist");
    ParticleSystem* sweep = ParticleSystem::create("effect/person_skill_1_2.plist");
    if (!sweep) log("level %d: no reshuffle effect; the board reshuffles at once", level);
    // The sweep alone sets the timing: both effects are removed after its life, and the board gets
    // the same time in milliseconds, so 1.25 s becomes 1250. Without a sweep the life is 0 and the
    // glow goes at once.
    float life = sweep ? sweep->getLife() : 0.0f;
    for (ParticleSystem* effect : {glow, sweep}) {
        if (!effect) continue;
        effect->setPosition(middle);
        addChild(effect, z_order::kAboveDialogs);
        effect->runAction(Sequence::create(DelayTime::create(life), RemoveSelf::create()));
    }
    // The pieces change under the effect, once it has burnt out.
    mapLayer->rules.reshuffleSkill(std::lround(life * 1000.0f));
}
