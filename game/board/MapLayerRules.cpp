// The rules' steps by the names the board has always had: each runs on the rules, and what
// it did reaches the nodes as events (MapLayerPlay). Times come back in seconds.
#include "game/board/MapLayer.h"

using namespace board;

namespace {
// The rules count whole milliseconds. The cast comes before the division, so a part of a second
// survives: 250 gives 0.25, where dividing the long by 1000 first would give 0.
float seconds(long ms) {
    return static_cast<float>(ms) / 1000.f;
}
}  // namespace

bool MapLayer::judgeSameElementType(int row, int col, int type) const {
    return rules.state.judgeSameElementType(row, col, type);
}

// The array comes back by value, so a caller holds a snapshot: board changes made after the call
// do not show in it and it has to be asked for again.
GridState MapLayer::gridState() const {
    return rules.state.gridState();
}

void MapLayer::removeObsWhenElementEliminated(int row, int col) {
    rules.removeObsWhenElementEliminated(row, col);
}

bool MapLayer::eliminate(int r1, int c1, int r2, int c2) {
    return rules.eliminate(r1, c1, r2, c2);
}

bool MapLayer::obstacleMarked() const {
    return rules.state.obstacleMarked();
}

bool MapLayer::recursionEliminate(int r1, int c1, int r2, int c2) {
    return rules.recursionEliminate(r1, c1, r2, c2);
}

float MapLayer::doEliminate() {
    return seconds(rules.doEliminate());
}

void MapLayer::effectRemoveElement(int row, int col) {
    rules.effectRemoveElement(row, col);
}

float MapLayer::superEffect() {
    return seconds(rules.superEffect());
}

void MapLayer::applySwapCombination(int r1, int c1, int r2, int c2) {
    rules.applySwapCombination(r1, c1, r2, c2);
}

void MapLayer::strikeCell(int row, int col) {
    rules.strikeCell(row, col);
}

void MapLayer::down() {
    rules.down();
}

void MapLayer::downOnce(int row, int col) {
    rules.downOnce(row, col);
}

bool MapLayer::takesFall(int row, int col) const {
    return rules.state.takesFall(row, col);
}

std::array<bool, kCells> MapLayer::refillableCells() const {
    return rules.state.refillableCells();
}

int MapLayer::getRdElementIDCanCreate() {
    return rules.state.drawElementId();
}

int MapLayer::elementIdForDraw(long r) const {
    return rules.state.elementIdForDraw(r);
}

// Only the sign of the rules' answer counts here: a positive value of whatever size becomes a wait
// of one second, and zero or less becomes no wait. That is why it does not go through seconds().
float MapLayer::showComboWord() {
    return rules.showComboWord() > 0 ? 1.0f : 0.0f;
}

// The result is kept in a local because the hints have to be taken over after the search and
// before returning. This happens on a failed search too.
bool MapLayer::haveEliminateStep() {
    bool found = rules.haveEliminateStep();
    hintsFromRules();
    return found;
}

// Takes the hints over after the check, found or not, just as haveEliminateStep does.
bool MapLayer::quickJudgeCanEliminateByMove(int r1, int c1, int r2, int c2) {
    bool found = rules.quickJudgeCanEliminateByMove(r1, c1, r2, c2);
    hintsFromRules();
    return found;
}

bool MapLayer::canReload(int row, int col) const {
    return rules.state.canReload(row, col);
}

float MapLayer::reloadElement(bool withTip) {
    return seconds(rules.reloadElement(withTip));
}

void MapLayer::reshuffle() {
    rules.reshuffle();
}

float MapLayer::doSpecialFunc(int phase) {
    return seconds(rules.doSpecialFunc(phase));
}

int MapLayer::markShovelStrike(int row, int col) {
    return rules.markShovelStrike(row, col);
}

void MapLayer::endOfLevelBonus() {
    rules.endOfLevelBonus();
}

bool MapLayer::gameWinLeftEffect() {
    return rules.gameWinLeftEffect();
}

float MapLayer::leftStepEffect(int left) {
    return seconds(rules.leftStepEffect(left));
}

// The code tells touchElement what to do with the selected piece: 1 swaps, 2 drops the selection
// and tries the new cell, 3 only drops it, 0 and 4 keep it. New codes need a case there.
int MapLayer::canMoveElement(int r1, int c1, int r2, int c2) const {
    return rules.state.canMoveElement(r1, c1, r2, c2);
}

std::vector<Swap> MapLayer::movablePairs() const {
    return rules.state.movablePairs();
}

// The wait is the fixed swap time and does not depend on what the rules did with the two cells.
float MapLayer::exchange(int r1, int c1, int r2, int c2) {
    rules.exchange(r1, c1, r2, c2);
    return seconds(BoardRules::kSwapMs);
}

// The selection goes first, while selectedElement still points at the piece, so its picture is
// refreshed without the selected look before the swap starts.
void MapLayer::moveElemet(int r1, int c1, int r2, int c2) {
    deselect();
    rules.moveElemet(r1, c1, r2, c2);
}
