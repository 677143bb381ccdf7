// The level scene's head-up display: the layout, the board's place in it and
// what the HUD shows of the counters (moves, score, star bar, target slots).
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScreenDock.h"
#include "game/board/BoardActions.h"
#include "game/board/MapLayer.h"
#include "game/data/LevelTargets.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"
#include "game/ui/WorldPosition.h"

using namespace engine;

namespace {

// Slot places in the slots' parent by the number of targets shown (row n-1).
constexpr float kSlotPlaces[GameScene::kTargetSlots][GameScene::kTargetSlots][2] = {
    {{87, 99}},
    {{121, 99}, {45, 99}},
    {{121, 75}, {45, 75}, {84, 135}},
    {{121, 63}, {48, 63}, {48, 123}, {121, 123}},
    {{121, 52}, {48, 52}, {48, 142}, {121, 142}, {84, 96}},
    {{121, 52}, {48, 52}, {30, 120}, {89, 158}, {143, 119}, {87, 99}},
};

// Fewer targets get bigger slots: the jar has room, and one icon should read at a glance.
constexpr float kSlotScales[GameScene::kTargetSlots] = {1.4f, 1.2f, 1.05f, 1.0f, 1.0f, 1.0f};

// The board's middle sits halfway between the HUD's lowest edge (the jar's
// bottom) and the top of the item bar, whatever the board's height; on a tall
// screen the HUD keeps to the top and the item bar to the bottom.
constexpr float kHudBottom = 852, kItemBarTop = 198;

// Without any screen shift the middle is (852 + 198) / 2 = 525. Shifts of 80 up at the top and 80
// down at the bottom cancel out, while a shift on one side alone moves the board by half of it.
float boardMidY() {
    return (kHudBottom + ui::screenShift(ui::Dock::TOP) + kItemBarTop + ui::screenShift(ui::Dock::BOTTOM)) /
           2;
}

// A collected piece flies to the jar's mouth, then into it, under the bottle's picture.
constexpr Vec2 kJarMouth(350, 992), kJarInside(528, 988);
// One below the bottle's z-order of 13 in decorateHud, so that pieces pass behind the glass.
// Change the two together.
constexpr int kPieceFlightZOrder = 12;

// Accepts a null parent and a missing child, so callers can pass on the result of a lookup
// unchecked.
void setVisibleChild(Node* parent, const std::string& name, bool visible) {
    if (Node* child = parent ? parent->getChildByName(name) : nullptr) child->setVisible(visible);
}

}  // namespace

void GameScene::loadLayout() {
    rootLayout = LayoutLoader::createNode(kLayoutFile);
    // A missing layout is not fatal: rootLayout stays null, and the later HUD steps check for it
    // or for the widgets they looked up.
    if (!rootLayout) {
        log("level %d: no level layout, the board runs without its HUD", level);
        return;
    }
    addChild(rootLayout);
    ui::ActionTimeline* timeline = LayoutLoader::createTimeline(kLayoutFile);
    if (!timeline) return;
    rootLayout->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

void GameScene::placeBoard() {
    Node* panel = ui::find(rootLayout, "panel_map");
    float width = panel ? panel->getContentSize().width : getContentSize().width;
    if (panel) {
        panel->setLocalZOrder(1);
        panel->addChild(mapLayer);
    } else {
        addChild(mapLayer, 1);
    }
    // The board's own midpoint lands on the target point. With a width of 640 and a map middle of
    // 280, x becomes 320 - 280 = 40, so maps of different sizes all end up centred.
    mapLayer->setPosition(width * 0.5f - mapLayer->getMapMidX(), boardMidY() - mapLayer->getMapMidY());
}

void GameScene::decorateHud() {
    bottleSprite = Sprite::create("res/GameLayer/glass_bottle_mouth.png");
    if (bottleSprite) {
        bottleSprite->setScale(1.2f);
        bottleSprite->setPosition(533, 1041 + ui::screenShift(ui::Dock::TOP));
        // The bottle belongs to the scene layer and not to the layout, which puts it above both
        // the HUD and the flying pieces.
        addChild(bottleSprite, 13);
    }
    if (!rootLayout) return;
    if (auto* label = ui::find<ui::TextAtlas>(rootLayout, "level")) label->setString(std::to_string(level));
    if (ui::Widget* pause = ui::find(rootLayout, "pause"))
        pause->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { pauseCallback(sender, type); });
    TTDataManager* data = TTDataManager::getInstance();
    if (auto* head = ui::find<ui::ImageView>(rootLayout, "head"))
        head->loadTexture(data->getRoleFileName(data->getCurRole()));
}

void GameScene::initHud() {
    // Cleared before the layout check, so a bare scene holds no slots and showTargetSlot and
    // showTargetArrival simply find nothing.
    targetWidgets.clear();
    if (!rootLayout) return;
    stepLabel = ui::find<ui::TextAtlas>(rootLayout, "step_left");
    if (stepLabel) stepLabel->setString(std::to_string(movesTotal));
    starBar = ui::find<ui::LoadingBar>(rootLayout, "bar");
    if (starBar) {
        starBar->setPercent(0);
        for (int i = 1; i <= 3; ++i) {
            Node* star = starBar->getChildByName("star" + std::to_string(i) + "_bg");
            setVisibleChild(star, "star", false);
            setVisibleChild(star, "star_effect", false);
        }
        if (Node* tail = starBar->getChildByName("bar_tail")) tail->setPositionX(0);
    }
    scoreLabel = ui::find<ui::TextAtlas>(rootLayout, "score");
    if (scoreLabel) scoreLabel->setString("0");

    // All six slots are hidden first, because the loop below shows only those that a target takes.
    for (int k = 1; k <= kTargetSlots; ++k)
        if (Node* slot = ui::find(rootLayout, "target_" + std::to_string(k))) slot->setVisible(false);
    int k = 0;
    for (const auto& [key, required] : targets) {
        // k counts every target, even one without a slot. With eight targets the last two are
        // logged, and the clamp after the loop brings 8 down to 6 for the placement tables.
        if (++k > kTargetSlots) {
            log("level %d: target \"%s\" has no slot on the HUD", level, key.c_str());
            continue;
        }
        ui::Widget* slot = ui::find(rootLayout, "target_" + std::to_string(k));
        if (!slot) continue;
        targetWidgets[key] = slot;
        if (auto* number = ui::find<ui::TextAtlas>(slot, "number")) {
            number->setString(std::to_string(required));
            number->setVisible(true);
        }
        setVisibleChild(slot, "finish", false);
        slot->setVisible(true);
        // The slot widget is itself the picture; its number and "finish" mark are children on top
        // of it.
        if (auto* picture = dynamic_cast<ui::ImageView*>(slot)) picture->loadTexture(targetPicture(key));
    }
    placeTargetSlots(std::min(k, static_cast<int>(kTargetSlots)));
}

void GameScene::placeTargetSlots(int used) {
    // Zero would index row -1 of the tables. The upper bound of six is the caller's to keep.
    if (used < 1) return;
    for (int k = 1; k <= used; ++k) {
        // Rows go by the number of targets, columns by slot. With three targets, slot 3 sits at
        // (84, 135) and all three are scaled to 1.05.
        const float* place = kSlotPlaces[used - 1][k - 1];
        if (Node* slot = ui::find(rootLayout, "target_" + std::to_string(k))) {
            slot->setPosition(place[0], place[1]);
            slot->setScale(kSlotScales[used - 1]);
        }
    }
}

void GameScene::updateTargetInfoText() {
    for (const auto& entry : targets)
        showTargetSlot(entry.first, remainingOf(entry.first));
}

void GameScene::showTargetSlot(const std::string& key, int remaining) {
    auto slot = targetWidgets.find(key);
    if (slot == targetWidgets.end()) return;
    auto* number = ui::find<ui::TextAtlas>(slot->second, "number");
    // A met target swaps its number for the "finish" mark. Nothing here swaps it back; initHud
    // does that when the level's targets are set up.
    if (remaining < 1) {
        if (number) number->setVisible(false);
        setVisibleChild(slot->second, "finish", true);
    } else if (number) {
        number->setString(std::to_string(remaining));
    }
}

void GameScene::updateStepInfo() {
    if (!stepLabel) return;
    int left = movesTotal - movesUsed;
    stepLabel->setString(std::to_string(left));
    // The label disappears at zero: with 20 moves in total and 20 used it is set to "0" and
    // hidden. Moves added later show it again at the next call.
    stepLabel->setVisible(left > 0);
}

void GameScene::showStarBar() {
    if (!starBar) return;
    starBar->setPercent(static_cast<float>(starBarPercent));
    // Stars once earned stay lit for the rest of the level.
    for (int i = 1; i <= starBarStars; ++i) {
        Node* star = starBar->getChildByName("star" + std::to_string(i) + "_bg");
        setVisibleChild(star, "star", true);
        setVisibleChild(star, "star_effect", true);
    }
    // The tail rides on the end of the filled part: 40 percent of a bar 250 wide puts it at x =
    // 100.
    if (Node* tail = starBar->getChildByName("bar_tail"))
        tail->setPositionX(static_cast<float>(starBarPercent * starBar->getContentSize().width / 100));
}

void GameScene::flyToTarget(const std::string& key, const EliminateElement& piece) {
    Node* copy = piece.getViewCopy();
    Vec2 start = worldPositionOf(&piece);
    copy->setPosition(start);
    addChild(copy, kPieceFlightZOrder);
    // The jar keeps to the top of a tall screen.
    const Vec2 hud(0, ui::screenShift(ui::Dock::TOP));
    const Vec2 mouth = kJarMouth + hud;
    // The first leg runs at 500 units a second, so a piece 750 away takes 1.5 s to reach the
    // mouth.
    float t = start.distance(mouth) / 500.f;
    copy->runAction(Sequence::create(
        Spawn::create(RotateBy::create(t, 360), EliminateElement::createBesi(t, start, mouth, 100, 45)),
        MoveTo::create(0.3f, kJarInside + hud), CallFunc::create([this]() { updateTargetInfoText(); }),
        RemoveSelf::create()));
    // The piece is inside the jar after t + 0.3 and the slot answers 0.1 s later: for t = 1.5 that
    // is 1.8 s and 1.9 s. Change this sum along with the flight's durations.
    showTargetArrival(key, targetPicture(key), t + 0.1f + 0.3f);
}

void GameScene::showTargetArrival(const std::string& key, const std::string& picture, float delay) {
    auto slot = targetWidgets.find(key);
    // A target past the sixth has no slot; its piece still flies, but nothing bursts.
    if (slot == targetWidgets.end()) return;
    ui::Widget* widget = slot->second;
    Sprite* flash = Sprite::create(picture);
    if (!flash) return;
    // The flash is a child of the scene layer and not of the slot, so the slot's world position is
    // converted into this layer's space.
    flash->setPosition(convertToNodeSpace(worldPositionOf(widget)));
    int z = widget->getLocalZOrder();
    addChild(flash, z - 1);
    // Hidden under the HUD until the piece lands, then it bursts out of the slot.
    flash->runAction(Sequence::create(
        DelayTime::create(delay), CallFunc::create([this, flash, z]() { reorderChild(flash, z + 1); }),
        Spawn::create(ScaleTo::create(0.5f, 5.0f), FadeTo::create(0.3f, 0)), RemoveSelf::create()));
}
