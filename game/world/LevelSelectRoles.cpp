// The role panel on the world map: choosing a role, unlocking one by progress
// or by its offer, the unlock show and the tutorial hand after it.

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/services/ZOrders.h"
#include "game/shop/OfferOpener.h"
#include "game/ui/DialogButtons.h"
#include "game/ui/TTHelper.h"
#include "game/world/LevelSelectScene.h"

using namespace engine;
using player_keys::numbered;

namespace {
// Length of the show in unLockRoleAction: 0.5 s growing, 0.5 s waiting and 0.3 s flying to the
// role button. Change it together with that sequence, since later steps are timed by it.
constexpr float kUnlockShow = 1.3f;
// Levels whose first clear frees a role.
constexpr int kUnlockLevel[] = {0, 0, 18, 33};

constexpr float kDimmerFade = 0.2f;

void setShown(Node* parent, const char* name, bool shown) {
    if (Node* child = ui::find(parent, name)) child->setVisible(shown);
}
}  // namespace

void LevelSelectScene::wireRoles() {
    rolePanel = ui::find(rootLayout, "img_intr_bg");
    if (rolePanel) rolePanel->setScale(0);
    roleButton = ui::find<ui::Button>(rootLayout, "bt_role_select");
    if (roleButton) {
        roleButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) roleCallback();
        });
    }
    // The dimmer under the open panel and the panel's own close button both close it.
    auto closeByTouch = [this](ui::Widget*) {
        TTHelper::getInstance()->playButtonSound();
        if (rolePanelOpen) closeRolePanel();
    };
    roleDimmer = ui::find(rootLayout, "role_dimmer");
    if (roleDimmer) roleDimmer->setVisible(false);
    dialog_buttons::onEnded(roleDimmer, closeByTouch);
    dialog_buttons::onEnded(ui::find(rolePanel, "bt_role_close"), closeByTouch);
    showRolePortraits();
    for (int i = 1; i <= TTDataManager::kRoleCount; ++i) {
        Node* panel = ui::find(rolePanel, numbered("panel_role_%d", i));
        if (!panel) continue;
        // Stores the role number as the button's tag and reads it back at the touch, so the same
        // wiring serves both actions and each role.
        auto wire = [this, panel, i](const char* name, void (LevelSelectScene::*action)(int)) {
            ui::Widget* button = ui::find(panel, name);
            if (!button) return;
            button->setTag(i);
            button->addTouchEventListener([this, action](Ref* sender, ui::TouchEventType type) {
                if (type != ui::TouchEventType::ENDED) return;
                TTHelper::getInstance()->playButtonSound();
                (this->*action)(static_cast<Node*>(sender)->getTag());
            });
        };
        wire("bt_fight", &LevelSelectScene::changeRole);
        wire("bt_unlock", &LevelSelectScene::unlockRoleByOffer);
    }
    updateRole();
}

// placeMarker calls this before wireRoles has looked up roleButton; wireRoles calls it again so
// the button gets its picture as well.
void LevelSelectScene::showRolePortraits() {
    TTDataManager* data = TTDataManager::getInstance();
    std::string portrait = data->getRoleFileName(data->getCurRole());
    if (roleButton) roleButton->loadTextureNormal(portrait);
    if (auto* head = ui::find<ui::ImageView>(marker, "head")) head->loadTexture(portrait);
}

// Each role shows one of three states: locked with its unlock button, owned with the choose
// button, or in use. Role i is kept at roleUnlocked[i - 1]. With role 1 current and role 2 owned,
// panel 2 shows "bt_fight" and hides "have_fight".
void LevelSelectScene::updateRole() {
    if (!rolePanel) return;
    TTDataManager* data = TTDataManager::getInstance();
    for (int i = 1; i <= TTDataManager::kRoleCount; ++i) {
        Node* panel = ui::find(rolePanel, numbered("panel_role_%d", i));
        if (!panel) continue;
        bool owned = data->roleUnlocked[i - 1];
        bool inUse = owned && i == data->getCurRole();
        setShown(panel, "lock", !owned);
        setShown(panel, "bt_unlock", !owned);
        setShown(panel, "img_role_word", owned);
        setShown(panel, "bt_fight", owned && !inUse);
        setShown(panel, "have_fight", inUse);
    }
}

// Opens or closes the panel and moves the tutorial on. At step 1 the hand stands where the freed
// role landed; the touch moves it to a new place and the step becomes the number of that role, 2
// or 3. A further touch here, or choosing a role in changeRole, removes the hand and returns to
// step 0.
void LevelSelectScene::roleCallback() {
    TTHelper* helper = TTHelper::getInstance();
    helper->playButtonSound();
    if (roleGuideStep == 1) {
        helper->removeGuideHand();
        if (roleJustUnlocked == 2) {
            roleGuideStep = 2;
            helper->addGuideHand(300, 400);
        } else if (roleJustUnlocked == 3) {
            roleGuideStep = 3;
            helper->addGuideHand(300, 300);
        }
    } else if (roleGuideStep == 2 || roleGuideStep == 3) {
        helper->removeGuideHand();
        roleGuideStep = 0;
    }
    if (!rolePanel) return;
    if (rolePanelOpen)
        closeRolePanel();
    else
        openRolePanel();
}

void LevelSelectScene::openRolePanel() {
    rolePanel->stopAllActions();
    rolePanelOpen = true;
    rolePanel->runAction(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f));
    if (roleDimmer) {
        roleDimmer->stopAllActions();
        roleDimmer->setVisible(true);
        // Closing hides the dimmer without a fade and leaves its opacity as it was, so each
        // opening starts again from 0.
        roleDimmer->setOpacity(0);
        roleDimmer->runAction(FadeTo::create(kDimmerFade, 255));
    }
}

void LevelSelectScene::closeRolePanel() {
    rolePanelOpen = false;
    if (!rolePanel) return;
    rolePanel->stopAllActions();
    rolePanel->runAction(ScaleTo::create(0.1f, 0));
    if (roleDimmer) {
        roleDimmer->stopAllActions();
        roleDimmer->setVisible(false);
    }
}

void LevelSelectScene::changeRole(int role) {
    if (roleGuideStep == 2 || roleGuideStep == 3) {
        TTHelper::getInstance()->removeGuideHand();
        roleGuideStep = 0;
    }
    // The choice is stored first: the portraits and the panel both read it back through
    // getCurRole.
    TTDataManager::getInstance()->setCurRole(role);
    showRolePortraits();
    updateRole();
    closeRolePanel();
}

void LevelSelectScene::unlockRoleByOffer(int role) {
    OfferType kind = role == 2 ? OfferType::UNLOCK_ROLE_2 : OfferType::UNLOCK_ROLE_3;
    // The offer's continuation runs later, perhaps after this map is gone, so it holds a weak
    // pointer and asks for the map again.
    engine::WeakPtr<Node> self(this);
    addDialog(offer_opener::open(kind, [self, role] {
        auto* map = static_cast<LevelSelectScene*>(self.get());
        if (!map) return;
        // Set before updateRole, which reads it to swap the unlock button for the choose button.
        TTDataManager::getInstance()->roleUnlocked[role - 1] = true;
        map->unLockRoleAction(role, 0);
        map->updateRole();
        map->closeRolePanel();
    }));
}

// Frees a role when getCurMaxLevel equals its entry in kUnlockLevel, and returns the seconds until
// the show is over. Without a new role that is 1.0; at level 18 role 2 is freed, its show starts
// after 1.0 and the result is 2.3. The flag keeps a later call from repeating the show. The table
// is indexed by role number, so a further role needs its own entry.
float LevelSelectScene::unlockRolesByProgress() {
    TTDataManager* data = TTDataManager::getInstance();
    float delay = 1.0f;
    for (int role = 2; role <= TTDataManager::kRoleCount; ++role) {
        if (data->getCurMaxLevel() != kUnlockLevel[role] || data->roleUnlocked[role - 1]) continue;
        data->roleUnlocked[role - 1] = true;
        updateRole();
        delay += unLockRoleAction(role, delay);
    }
    return delay;
}

// Queues the show and returns its length without the delay, which the caller adds itself.
// Positions are looked up when the show starts, in world space, because the picture is added to
// the map's parent.
float LevelSelectScene::unLockRoleAction(int role, float delay) {
    runAction(Sequence::create(
        DelayTime::create(delay), CallFunc::create([this, role] {
            Node* badge = ui::find(rootLayout, numbered("head_unlock_%d", role));
            Node* landing = ui::find(rootLayout, "role_bg");
            Vec2 to = landing ? landing->convertToWorldSpaceAR(Vec2()) : Vec2(62, 900);
            Size visible = Director::getInstance()->getVisibleSize();
            Vec2 middle(visible.width / 2, visible.height / 2);
            Vec2 from = badge ? badge->convertToWorldSpaceAR(Vec2()) : middle;
            if (badge) badge->setVisible(false);
            std::string picture = numbered("public/role_body_%d.png", role);
            Sprite* body = Sprite::create(picture);
            Node* scene = getParent() ? getParent() : this;
            scene->addChild(body, z_order::kDialog);
            body->setPosition(from);
            body->setScale(0);
            body->runAction(MoveTo::create(0.5f, middle));
            // A second copy grows to four times the size and fades. The raw body pointer holds
            // because this step runs in the body's own sequence, before RemoveSelf.
            auto echo = CallFunc::create([body, picture, scene] {
                Sprite* ring = Sprite::create(picture);
                scene->addChild(ring, z_order::kDialog);
                ring->setPosition(body->getPosition());
                ring->runAction(Sequence::create(
                    Spawn::create(ScaleTo::create(0.5f, 4), FadeOut::create(0.5f)), RemoveSelf::create()));
            });
            // Runs once the picture has reached its landing place: the hand appears there and
            // roleCallback takes over at step 1.
            auto landed = CallFunc::create([this, role, to] {
                TTHelper::getInstance()->addGuideHand(to);
                roleGuideStep = 1;
                roleJustUnlocked = role;
            });
            body->runAction(
                Sequence::create(ScaleTo::create(0.5f, 1.0f), echo, DelayTime::create(0.5f),
                                 Spawn::create(MoveTo::create(0.3f, to), ScaleTo::create(0.3f, 0)), landed,
                                 RemoveSelf::create()));
        })));
    return kUnlockShow;
}
