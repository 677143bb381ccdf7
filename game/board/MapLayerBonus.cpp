#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "game/board/BoardActions.h"
#include "game/board/BoardEffectFiles.h"
#include "game/board/MapLayer.h"
#include "game/ui/TTHelper.h"

using namespace engine;
using namespace board;

void MapLayer::endOfLevelBonus() {
    if (gameWinLeftEffect()) {
        recursionEliminate(-1, -1, -1, -1);
        return;
    }
    int left = events().movesLeft();
    if (left <= 0) {
        events().bonusEnded();
        return;
    }
    float t = leftStepEffect(left);
    delayFunc(t, [this]() {
        boardBusy = false;
        // No piece was left to convert: no wave comes back here, so the win is now.
        if (!recursionEliminate(-1, -1, -1, -1)) events().bonusEnded();
    });
}

bool MapLayer::gameWinLeftEffect() {
    // Only specials that can leave the board count: one that is spared every round
    // (a collectable, or under a cover that nothing here breaks) would keep the
    // bonus going forever. A cover that strikes can break is struck with its piece,
    // so the piece goes in the round after (a colour bomb never strikes its own cell).
    bool any = false;
    for (int i = 0; i < kCells; ++i) {
        EliminateElement* e = elementGrid[i];
        if (!e || !e->hasSprite() || e->effect <= 0 || e->canBeCollected) continue;
        Obstruction* top = topObstruction(i / kCols, i % kCols);
        if (top && top->protectElement) {
            if (!top->canEliminatedByEffect) continue;
            top->marked = true;
        }
        e->marked = true;
        any = true;
    }
    return any;
}

void MapLayer::addLandingBurst(const Vec2& at) {
    // In the board, so the burst stays on its cells and under the HUD.
    if (ParticleSystem* boom = ParticleSystem::create(kSpecialLandingEffect)) {
        boom->setPosition(at);
        boom->setAutoRemoveOnFinish(true);
        mapNode->addChild(boom, kEffectZOrder);
    }
}

float MapLayer::leftStepEffect(int left) {
    events().bonusStarted();
    if (left == 0) return 0;
    boardBusy = true;
    std::array<bool, kCells> taken{};
    std::vector<EliminateElement*> picked;
    auto available = [&](int i) {
        EliminateElement* e = elementGrid[i];
        return e && e->hasSprite() && e->type != 0 && !taken[i];
    };
    for (int n = 0; n < left; ++n) {
        int startRow = static_cast<int>(ProcessRandom::next() % kRows);
        int startCol = static_cast<int>(ProcessRandom::next() % kCols);
        int start = cellIndex(startRow, startCol), found = -1;
        for (int i = start; i < kCells && found < 0; ++i)
            if (available(i)) found = i;
        for (int i = start - 1; i >= 0 && found < 0; --i)
            if (available(i)) found = i;
        if (found < 0) break;
        taken[found] = true;
        picked.push_back(elementGrid[found]);
    }
    Node* overlay = events().overlay();
    if (!overlay) return picked.empty() ? 0 : 0.8f + 0.2f * picked.size();
    Vec2 from = events().movesPosition();
    float delay = 0;
    for (EliminateElement* piece : picked) {
        piece->marked = true;
        piece->effect =
            (ProcessRandom::next() % 2 == 0) ? EliminateElement::COLUMN_LINE : EliminateElement::ROW_LINE;
        ParticleSystem* flight = ParticleSystem::create(kSpecialFlightEffect);
        Vec2 to = mapNode->convertToWorldSpace(piece->getPosition());
        RefPtr<EliminateElement> keep(piece);
        auto arrive = CallFunc::create([this, keep]() {
            // Not the level's sound: its 0.2 s guard against doubling would drop every
            // other landing, and each landing counts down a move.
            TTHelper::getInstance()->playSoundEffect("step_left_effect");
            addLandingBurst(keep->getPosition());
            keep->refreshSp();
            events().bonusMoveConverted();
        });
        if (flight) {
            flight->setPosition(from);
            flight->setScale(0);
            overlay->addChild(flight, BoardEvents::kOverBoardZOrder);
            flight->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0, 1.0f),
                                               MoveTo::create(0.4f, to), arrive,
                                               ScaleTo::create(0.4f, 0, 1.0f), RemoveSelf::create()));
        } else {
            runAction(Sequence::create(DelayTime::create(delay + 0.4f), arrive));
        }
        delay += 0.2f;
    }
    return picked.empty() ? 0 : 0.8f + 0.2f * picked.size();
}
