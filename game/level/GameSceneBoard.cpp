// The level scene as its board's listener: what the board reports lands in the level's
// counters and on the HUD, and the board's questions are answered from them.
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"

using namespace engine;

void GameScene::levelLoaded(int moves, const LevelTargets& levelTargets) {
    initInfo(moves, levelTargets);
}

// The counters grow piece by piece, while the score label waits for passRemoved. Three removed
// pieces add 3 gauge points and 3 * kPiecePoints to score, and the pass then floats that same sum.
void GameScene::pieceRemoved() {
    skillPoints += 1;
    updateSkillInfo();
    score += kPiecePoints;
}

bool GameScene::pieceCollected(const EliminateElement& piece) {
    // An empty key means the piece counts toward no target, so nothing flies and the board is told
    // false. Otherwise the counter has already changed before the flight starts.
    std::string key = collect('e', piece.id);
    if (key.empty()) return false;
    flyToTarget(key, piece);
    return true;
}

void GameScene::obstacleCollected(int id) {
    collect('o', id);
}

void GameScene::obstacleRemoved() {
    levelTaskCounts[TaskType::REMOVE_OBSTACLE] += 1;
}

void GameScene::passRemoved(int pieces, const Vec2& where) {
    updateTargetInfo();
    // A pass that removed no pieces still redraws the slots above, since obstacles may have
    // counted, but floats no "0".
    if (pieces > 0) showWavePoints(pieces * kPiecePoints, where);
}

void GameScene::moveUsed() {
    movesUsed += 1;
    updateStepInfo();
}

void GameScene::boardSettled() {
    updateInfo();
}

void GameScene::itemUsed(TTItem) {
    updateItemInfo();
    levelTaskCounts[TaskType::USE_ITEM] += 1;
}

void GameScene::strikeDone() {
    hideItemOverlay();
}

void GameScene::giftGranted(TTItem item, const Vec2& from) {
    flyGiftToItem(item, from);
}

void GameScene::bonusMoveConverted() {
    // A converted move is spent like a played one, so the moves label runs down during the bonus.
    movesUsed += 1;
    updateStepInfo();
    updateStarBarInfo(0, 1);
}

void GameScene::bonusEnded() {
    gameWin();
}

void GameScene::sound(const std::string& key) {
    playSoundEffect(TTDataManager::getInstance()->soundFiles[key]);
}

int GameScene::movesLeft() const {
    return movesTotal - movesUsed;
}

bool GameScene::levelFinished() const {
    return finished;
}

bool GameScene::targetsMet() const {
    return isTargetFinish();
}

Node* GameScene::overlay() {
    return this;
}

Vec2 GameScene::movesPosition() const {
    return stepLabelWorldPosition();
}
