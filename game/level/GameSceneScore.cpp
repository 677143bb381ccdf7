// The level scene's score as the player sees it: the label counts up to the score instead
// of jumping, and each removal wave's points float up where its pieces went. Only the
// display moves; `score` itself changes with every removed piece as before.
#include <algorithm>
#include <cmath>

#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "game/level/GameScene.h"

using namespace engine;

namespace {
constexpr const char* kScoreCountKey = "score_count";
constexpr int kWaveFontWidth = 34, kWaveFontHeight = 46;
constexpr float kWaveRise = 0.9f;
}  // namespace

void GameScene::countScoreUp() {
    if (!scoreLabel) return;
    _scoreFrom = _scoreShown;
    _scoreElapsed = 0;
    if (_scoreShown == score) {
        scoreLabel->setString(std::to_string(score));
        return;
    }
    schedule(
        [this](float dt) {
            _scoreElapsed += dt;
            float f = std::min(1.0f, _scoreElapsed / kScoreCountTime);
            float eased = 1 - (1 - f) * (1 - f);  // fast at first, settling on the score
            _scoreShown = _scoreFrom + static_cast<int>(std::lround((score - _scoreFrom) * eased));
            if (f >= 1) {
                _scoreShown = score;
                unschedule(kScoreCountKey);
            }
            scoreLabel->setString(std::to_string(_scoreShown));
        },
        0, kScoreCountKey);
}

void GameScene::showWavePoints(int points, const Vec2& where) {
    countScoreUp();
    if (points <= 0 || !rootLayout) return;
    // One number a wave, however many pieces went: a long cascade stays readable and costs
    // a few quads on the digits' page, never one label a piece.
    auto* number =
        ui::TextAtlas::create(std::to_string(points), kWavePointsFont, kWaveFontWidth, kWaveFontHeight, '0');
    if (!number) return;
    number->setPosition(convertToNodeSpace(where));
    number->setScale(0.5f);
    addChild(number, kOverBoardZOrder);
    number->runAction(Sequence::create(
        EaseElasticOut::create(ScaleTo::create(0.3f, 1.1f), 0.4f),
        Spawn::create(MoveBy::create(kWaveRise - 0.3f, Vec2(0, 50)),
                      Sequence::create(DelayTime::create(0.25f), FadeTo::create(kWaveRise - 0.55f, 0))),
        RemoveSelf::create()));
}
