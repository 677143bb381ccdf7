// What the board shows beyond its pieces' own moves: the colour bombs' strikes, the combo
// words, the colour changer's turn, the bonus flights, the gifts and the reshuffle tip.
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/board/BoardActions.h"
#include "game/board/BoardEffectFiles.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/ui/TTHelper.h"
#include "game/ui/TipLayer.h"

using namespace engine;
using namespace board;

namespace {
// A pop-in: scale 0 to 1 with an elastic ease.
void popIn(Node* node, float seconds) {
    node->setScale(0);
    node->runAction(EaseElasticOut::create(ScaleTo::create(seconds, 1.0f), 0.3f));
}
}  // namespace

void MapLayer::addLandingBurst(const Vec2& at) {
    // In the board, so the burst stays on its cells and under the HUD.
    if (ParticleSystem* boom = ParticleSystem::create(kSpecialLandingEffect)) {
        boom->setPosition(at);
        boom->setAutoRemoveOnFinish(true);
        mapNode->addChild(boom, kEffectZOrder);
    }
}

void MapLayer::playBombStrikes(const BoardEvent& e) {
    EliminateElement* bomb = elementGrid[e.a];
    bomb->bombTargets.clear();
    for (int cell : e.cells)
        bomb->bombTargets.push_back(elementGrid[cell]);
    // Like the flights, the strikes only show in a level.
    if (!events().overlay()) return;
    // The strikes go from cell to cell: in the board, on its cells and under the HUD.
    Vec2 from = bomb->getPosition();
    for (EliminateElement* target : bomb->bombTargets) {
        ParticleSystem* strike = ParticleSystem::create(kSpecialFlightEffect);
        if (!strike) continue;
        Vec2 to = target->getPosition();
        strike->setPosition(from);
        strike->setScale(0);
        mapNode->addChild(strike, kEffectZOrder);
        RefPtr<EliminateElement> keep(target);
        auto arrive = CallFunc::create([this, to, keep]() {
            addLandingBurst(to);
            keep->refreshSp();
        });
        strike->runAction(Sequence::create(ScaleTo::create(0, 1.0f), MoveTo::create(0.4f, to), arrive,
                                           ScaleTo::create(0.4f, 0, 1.0f), RemoveSelf::create()));
    }
}

std::vector<std::string> MapLayer::comboWordPictures() {
    return {"GameLayer/combo_word_3.png", "GameLayer/combo_word_5.png",  "GameLayer/combo_word_7.png",
            "GameLayer/combo_word_9.png", "GameLayer/combo_word_12.png", "GameLayer/combo_word_16.png"};
}

void MapLayer::playComboWord(int w) {
    log("combo %d", w);
    events().comboShown(w);
    const char* sound = w <= 3 ? "Good" : w <= 5 ? "Great" : w <= 7 ? "Perfect" : "Unbelievable";
    // The longest cascades get bigger words than the four every cascade can reach.
    int picture = w <= 3 ? 0 : w <= 5 ? 1 : w <= 7 ? 2 : w <= 11 ? 3 : w <= 15 ? 4 : 5;
    events().sound(sound);
    // Over the board but under the dialogs: the extra-moves offer may open while it grows.
    Node* host = events().overlay();
    if (!host) return;
    Sprite* word = Sprite::create(comboWordPictures()[picture]);
    Size visible = Director::getInstance()->getVisibleSize();
    Vec2 origin = Director::getInstance()->getVisibleOrigin();
    word->setPosition(
        host->convertToNodeSpace(Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2)));
    word->setScale(0);
    host->addChild(word, BoardEvents::kOverBoardZOrder);
    word->runAction(Sequence::create(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f),
                                     Spawn::create(FadeTo::create(0.5f, 0), ScaleTo::create(0.5f, 2.0f)),
                                     RemoveSelf::create()));
}

void MapLayer::playColourChange(int cell) {
    EliminateElement* piece = elementGrid[cell];
    const Piece& p = rules.state.pieces[cell];
    piece->changeType(p.id, p.type);
    popIn(piece, 0.8f);
    for (Obstruction* o : obstructionGrid[cell])
        if (o->id == Obstruction::kColourChangerId) o->popInPicture();
}

void MapLayer::playBonusFlight(const BoardEvent& e) {
    // Flights only show in a level; the rules land them all the same.
    Node* overlay = events().overlay();
    if (!overlay) return;
    ParticleSystem* flight = ParticleSystem::create(kSpecialFlightEffect);
    if (!flight) return;
    Vec2 to = mapNode->convertToWorldSpace(elementGrid[e.a]->getPosition());
    flight->setPosition(events().movesPosition());
    flight->setScale(0);
    overlay->addChild(flight, BoardEvents::kOverBoardZOrder);
    flight->runAction(Sequence::create(DelayTime::create(e.value / 1000.f), ScaleTo::create(0, 1.0f),
                                       MoveTo::create(0.4f, to), ScaleTo::create(0.4f, 0, 1.0f),
                                       RemoveSelf::create()));
}

void MapLayer::playBonusLanding(int cell) {
    // Not the level's sound: its 0.2 s guard against doubling would drop every other
    // landing, and each landing counts down a move.
    TTHelper::getInstance()->playSoundEffect("step_left_effect");
    addLandingBurst(elementGrid[cell]->getPosition());
    showPiece(cell);
    events().bonusMoveConverted();
}

void MapLayer::grantGift(const BoardEvent& e) {
    log("gift element eliminated!");
    auto item = static_cast<TTItem>(e.value);
    TTDataManager::getInstance()->addItem(item, 1, false);
    events().giftGranted(item, mapNode->convertToWorldSpace(cellCentre(e.a / kCols, e.a % kCols)));
}

void MapLayer::showReshuffleTip() {
    const std::string& text = TTDataManager::getInstance()->texts["no_element_can_be_eliminated"];
    // The rules deal the pieces again when it has gone; closed early (the back key), it
    // only goes sooner.
    TipLayer* tip = TipLayer::create(text, nullptr, nullptr, BoardRules::kReshuffleTipMs / 1000.f);
    if (!tip) return;
    tip->setTextScale(0.8f);
    for (Node* button : {static_cast<Node*>(tip->sure), static_cast<Node*>(tip->closeButton)})
        if (button) button->setVisible(false);
    if (Node* overlay = events().overlay())
        overlay->addChild(tip, z_order::kDialog);
    else
        addChild(tip, z_order::kDialog);
}
