// What the level scene puts around the board besides the counters: the help
// sign, the item buttons with their pop and float, the item overlay, the
// tutorial that opens a level, and the girl picture.
#include <cstdio>

#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/scene/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Find.h"
#include "engine/ui/ScreenDock.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"
#include "game/level/GuideLayer.h"
#include "game/services/ZOrders.h"

using namespace engine;

namespace {

// Pictures are numbered from 1 to this count, with the number padded to two digits: 7 gives
// "girl/07.png". Raising the count needs the matching files.
constexpr int kGirlPictures = 21;

std::string girlPicture(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "girl/%02d.png", n);
    return name;
}

std::string girlPicture() {
    return girlPicture(RandomEngine::getInstance().randomInt(1, kGirlPictures));
}

// Seconds 3.0 to 7.9 in tenths, drawn once when the pop is built.
float popDelay() {
    return static_cast<float>(ProcessRandom::next() % 50) / 10.0f + 3.0f;
}

// Seconds 2.0 to 2.9 in tenths: a remainder of 7 gives 2.7. The way out and the way back draw
// separately, so their speeds may differ while their distance stays equal.
float floatTime() {
    return static_cast<float>(ProcessRandom::next() % 10) / 10.0f + 2.0f;
}

}  // namespace

void GameScene::addHelpButton() {
    Node* bg = ui::find(rootLayout, "bg");
    if (!bg) return;
    auto* button = ui::Button::create("res/GameLayer/helpButton.png");
    button->setPosition(580, 885 + ui::screenShift(ui::Dock::TOP));
    // Anchored at its top middle, the sign swings from its upper edge like something hanging.
    button->setAnchorPoint(Vec2(0.5f, 1.0f));
    button->setScale(1.5f);
    button->addTouchEventListener(
        [this](Ref* sender, ui::TouchEventType type) { helpCallBack(sender, type); });
    // The angles are absolute, so the swing goes 10, 0, -10, 0 in four seconds and cannot drift
    // over many rounds.
    button->runAction(RepeatForever::create(Sequence::create(
        RotateTo::create(1, 10), RotateTo::create(1, 0), RotateTo::create(1, -10), RotateTo::create(1, 0))));
    bg->addChild(button, 0);
    helpButton = button;
}

void GameScene::setupItemButtons() {
    for (int i = 1; i <= kItemButtons; ++i) {
        ui::Widget* item = ui::find(rootLayout, "item_" + std::to_string(i));
        // Missing widgets are stored as null too, so index i - 1 stays item i for updateItemInfo.
        // The three vectors are only appended to here and must be empty before this runs.
        itemWidgets.push_back(item);
        itemAdds.push_back(ui::find(item, "add"));
        itemNumbers.push_back(ui::find(item, "number"));
        if (!item) continue;
        if (auto* touch = ui::find(item, "item_bt")) {
            // The tag carries the TTItem value that itemCallback reads back.
            touch->setTag(i);
            touch->addTouchEventListener(
                [this](Ref* sender, ui::TouchEventType type) { itemCallback(sender, type); });
        }
        // The pop drops to 0.9 at once and springs back to 1.0. Its delay is drawn once per
        // button, so a button keeps its own rhythm while the four drift apart.
        item->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(popDelay()), CallFunc::create([item]() { item->setScale(0.9f); }),
            EaseElasticOut::create(ScaleTo::create(1.5f, 1.0f), 0.3f))));
        // Odd buttons bob down first, even ones up, so the row never moves as one.
        float s = i % 2 == 1 ? -1.0f : 1.0f;
        // Half the travel is taken off first so the float centres on the layout's place. Button 1
        // starts 20 above it, moves 40 down to 20 below, then returns.
        item->setPosition(item->getPosition() + Vec2(0, -20 * s));
        item->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(floatTime(), Vec2(0, 40 * s)), MoveBy::create(floatTime(), Vec2(0, -40 * s)))));
    }
    updateItemInfo();
}

void GameScene::updateItemInfo() {
    TTDataManager* data = TTDataManager::getInstance();
    for (int i = 0; i < static_cast<int>(itemWidgets.size()); ++i) {
        int count = data->getItemNumber(static_cast<TTItem>(i + 1));
        // The "add" sign and the number exclude each other: a count of 0 shows the sign, 1 or more
        // shows the number.
        if (itemAdds[i]) itemAdds[i]->setVisible(count <= 0);
        if (!itemNumbers[i]) continue;
        itemNumbers[i]->setVisible(count >= 1);
        if (auto* label = dynamic_cast<ui::TextAtlas*>(itemNumbers[i]))
            label->setString(std::to_string(count));
    }
}

void GameScene::setupItemOverlay() {
    ui::Widget* panel = ui::find(rootLayout, "panel_item_effect");
    // Needs the board's clip node, so the board must be built before this. On an early return
    // itemEffectPanel is not set and showItemOverlay leaves the panel out.
    if (!panel || !panel->getParent() || !mapLayer->clipNode) return;
    // Shows everywhere but over the board's cells, which the player is to touch.
    ClippingNode* clip = ClippingNode::create(mapLayer->clipNode->getStencil());
    clip->setAlphaThreshold(1.0f);
    clip->setInverted(true);
    panel->setVisible(false);
    Node* parent = panel->getParent();
    // The stencil is drawn in the clip's space: the clip sits where the board's does,
    // and the panel is shifted back so it stays where the layout put it.
    Vec2 boardOrigin = parent->convertToNodeSpace(mapLayer->clipNode->convertToWorldSpace(Vec2(0, 0)));
    clip->setPosition(boardOrigin);
    parent->addChild(clip);
    // Holds the panel while it has no parent; the old parent's reference may be the last one, and
    // removal would then destroy it.
    RefPtr<ui::Widget> keep(panel);
    panel->removeFromParentAndCleanup(false);
    // With the board's origin at (40, 200), a panel at (320, 480) moves to (280, 280) inside the
    // clip, which adds the same (40, 200) back.
    panel->setPosition(panel->getPosition() - boardOrigin);
    clip->addChild(panel);
    itemEffectPanel = panel;
}

void GameScene::startTutorial() {
    bool tutorial = GuideLayer::layoutOf(level) != nullptr;
    if (helpButton) {
        helpButton->setVisible(tutorial);
        helpButton->setTouchEnabled(tutorial);
    }
    GuideLayer* guide = tutorial ? GuideLayer::create(level) : nullptr;
    // The girl appears only when no guide opens, which covers both a level without a guide layout
    // and a guide that could not be created.
    if (guide)
        addChild(guide, z_order::kDialog);
    else
        initgirlAction();
}

std::vector<std::string> GameScene::girlPictures() {
    std::vector<std::string> all;
    for (int n = 1; n <= kGirlPictures; ++n)
        all.push_back(girlPicture(n));
    return all;
}

void GameScene::initgirl() {
    Node* bg = ui::find(rootLayout, "bg");
    if (!bg) return;
    // The old picture goes first, so a repeated call never leaves two girls on the background.
    bg->removeChildByTag(kGirlTag, true);
    Sprite* girl = Sprite::create(girlPicture());
    if (!girl) return;
    girl->setPosition(260, 1025 + ui::screenShift(ui::Dock::TOP));
    girl->setTag(kGirlTag);
    bg->addChild(girl);
    // The action runs on the girl herself, so the captured pointer is not used after she is
    // removed. A draw may repeat the current pose.
    girl->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(5.0f), CallFunc::create([girl]() { girl->setTexture(girlPicture()); }))));
}

void GameScene::initgirlAction() {
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this]() { initgirl(); })));
}

void GameScene::ShowguideTip() {
    // The flag is set only once a board exists, so a call that comes too early does not use up the
    // single hint.
    if (guideTipShown || !mapLayer) return;
    guideTipShown = true;
    mapLayer->guideTip();
}
