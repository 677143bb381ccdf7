#include "Policy.h"

#include <string>
#include <tuple>

#include "game/board/MapLayer.h"
#include "game/board/MoveEvaluation.h"
#include "game/level/GameScene.h"

using namespace board;

namespace {
// Weights of the policy (docs/bot.md).
constexpr double kTargetPiece = 10;     // a piece or obstacle a target still needs
constexpr double kCollectableDrop = 4;  // a piece going from under a collectable a target needs
constexpr double kSpecialFired = 3;     // a special in a match: it fires
constexpr double kPieceCleared = 0.2;
constexpr double kTieBreak = 0.5;
double specialMade(int effect) {
    switch (effect) {
        case EliminateElement::COLUMN_LINE:
        case EliminateElement::ROW_LINE:
            return 6;
        case EliminateElement::AREA_BOMB:
            return 7;
        case EliminateElement::COLOUR_BOMB:
            return 12;
        default:
            return 0;
    }
}
double combination(Combination c) {
    switch (c) {
        case Combination::NONE:
            return 0;
        case Combination::CLEAR_ALL:
            return 40;
        case Combination::COLOUR_OF_PIECE:
            return 25;
        default:
            return 20;
    }
}

// The board after the swap, as the rules read it: pieces trade places, and a top obstacle
// that moves with its piece goes along (the one beneath it is not known here).
GridState swapped(const MapLayer& board, GridState grid, const BotSwap& s) {
    CellState& a = grid[cellIndex(s.r1, s.c1)];
    CellState& b = grid[cellIndex(s.r2, s.c2)];
    std::swap(a.piece, b.piece);
    std::swap(a.type, b.type);
    std::swap(a.effect, b.effect);
    std::swap(a.marked, b.marked);
    std::swap(a.collectable, b.collectable);
    const Obstruction* topA = board.topObstruction(s.r1, s.c1);
    const Obstruction* topB = board.topObstruction(s.r2, s.c2);
    bool moveA = topA && topA->canMove, moveB = topB && topB->canMove;
    if (moveA && moveB) {
        std::swap(a.stopped, b.stopped);
        std::swap(a.topEliminateType, b.topEliminateType);
    } else if (moveA || moveB) {
        CellState& from = moveA ? a : b;
        CellState& to = moveA ? b : a;
        to.stopped = from.stopped;
        to.topEliminateType = from.topEliminateType;
        from.stopped = false;
        from.topEliminateType = CellState::kNoObstacle;
    }
    return grid;
}

struct Scorer {
    const MapLayer& board;
    const GameScene& scene;
    bool needs(char letter, int id) const {
        return scene.remainingOf(std::string(1, letter) + std::to_string(id)) > 0;
    }
    // The piece now at `cell` of the swapped board.
    const EliminateElement* pieceAt(int cell, const BotSwap& s) const {
        int a = cellIndex(s.r1, s.c1), b = cellIndex(s.r2, s.c2);
        return board.elementGrid[cell == a ? b : cell == b ? a : cell];
    }
    // Nothing when the board would send the swap back.
    std::optional<double> score(const GridState& now, const BotSwap& s) const {
        GridState grid = swapped(board, now, s);
        const CellState& a = grid[cellIndex(s.r1, s.c1)];
        const CellState& b = grid[cellIndex(s.r2, s.c2)];
        Combination combo = a.stopped || b.stopped ? Combination::NONE : swapCombination(a, b);
        LineMatch lines = findLines(grid, s.r1, s.c1, s.r2, s.c2);
        if (!lines.any() && combo == Combination::NONE) return std::nullopt;
        double value = combination(combo);
        bool wantsCollectables = needs('e', EliminateElement::kCollectableId);
        for (int i = 0; i < kCells; ++i) {
            value += specialMade(lines.newSpecial[i]);
            if (lines.obstacleHit[i]) {
                const Obstruction* top = board.topObstruction(i / kCols, i % kCols);
                if (top && needs('o', top->id)) value += kTargetPiece;
            }
            if (!lines.marked[i] || now[i].marked) continue;
            const EliminateElement* e = pieceAt(i, s);
            if (!e) continue;
            value += kPieceCleared;
            if (needs('e', e->id)) value += kTargetPiece;
            if (grid[i].effect > 0) value += kSpecialFired;
            if (wantsCollectables)
                for (int r = i / kCols + 1; r < kRows; ++r)
                    if (grid[cellIndex(r, i % kCols)].collectable) value += kCollectableDrop;
        }
        return value;
    }
};
}  // namespace

std::optional<BotSwap> chooseSwap(const MapLayer& board, const GameScene& scene, std::mt19937& rng,
                                  const std::set<BotSwap>& refused) {
    const GridState now = board.gridState();
    const Scorer scorer{board, scene};
    std::uniform_real_distribution<double> tie(0, kTieBreak);
    std::optional<BotSwap> best, fallback;
    double bestScore = -1, fallbackScore = -1;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            for (auto [dr, dc] : {std::pair{1, 0}, std::pair{0, 1}}) {
                BotSwap s{row, col, row + dr, col + dc};
                if (!onGrid(s.r2, s.c2) || board.canMoveElement(s.r1, s.c1, s.r2, s.c2) != 1 ||
                    refused.count(s))
                    continue;
                double noise = tie(rng);
                if (auto value = scorer.score(now, s)) {
                    if (*value + noise > bestScore) bestScore = *value + noise, best = s;
                } else if (noise > fallbackScore) {
                    fallbackScore = noise, fallback = s;
                }
            }
    // No swap lines anything up by these rules: try any the board may still take.
    return best ? best : fallback;
}
