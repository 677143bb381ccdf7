/*
 * Picks the bot's next swap by looking one move ahead. Each movable pair that is not refused is
 * tried on a swapped copy of the grid, scored by what it would match, and given a little random
 * noise; the highest sum wins. Swaps the board would send back compete separately and are used
 * when no other is left. The randomness comes from the caller's generator, so the same board,
 * targets, refusals and generator state give the same choice.
 */
#include "Policy.h"

#include <string>
#include <tuple>

#include "game/board/MoveEvaluation.h"
#include "game/level/LevelProgress.h"

using namespace board;

namespace {
// Weights of the policy (docs/bot.md).
constexpr double kTargetPiece = 10;     // a piece or obstacle a target still needs
constexpr double kCollectableDrop = 4;  // a piece going from under a collectable a target needs
constexpr double kSpecialFired = 3;     // a special in a match: it fires
constexpr double kPieceCleared = 0.2;
// Upper bound of the noise. It can outweigh two cleared pieces (0.4) but not a fired special (3)
// or a target piece (10).
constexpr double kTieBreak = 0.5;
// Called for every cell of the grid, so the default of 0 also covers cells where no special is
// made.
double specialMade(int effect) {
    switch (effect) {
        case COLUMN_LINE:
        case ROW_LINE:
            return 6;
        case AREA_BOMB:
            return 7;
        case COLOUR_BOMB:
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

// Holds references only, so the board and the progress must outlive it; scoring changes neither.
struct Scorer {
    const BoardState& board;
    const LevelProgress& level;
    // Targets are looked up by letter and number together, such as "e3" for piece 3.
    bool needs(char letter, int id) const {
        return level.remainingOf(std::string(1, letter) + std::to_string(id)) > 0;
    }
    // The piece now at `cell` of the swapped board.
    const Piece* pieceAt(int cell, const BotSwap& s) const {
        // The board itself is never swapped, so the two cells look each other up: with a = 5 and b
        // = 6, cell 5 gives the piece still stored at 6.
        int a = cellIndex(s.a), b = cellIndex(s.b);
        int from = cell == a ? b : cell == b ? a : cell;
        return board.exists[from] ? &board.pieces[from] : nullptr;
    }
    // Nothing when the board would send the swap back.
    std::optional<double> score(const GridState& now, const BotSwap& s) const {
        const GridState grid = swappedGrid(now, s);
        const SwapOutcome outcome = evaluateSwap(grid, s);
        if (!outcome.kept()) return std::nullopt;
        const LineMatch& lines = outcome.lines;
        double value = combination(outcome.combination);
        bool wantsCollectables = needs('e', kCollectableId);
        for (int i = 0; i < kCells; ++i) {
            value += specialMade(lines.newSpecial[i]);
            // Just the top obstacle of a hit cell is credited, even if others lie beneath it.
            if (lines.obstacleHit[i]) {
                const Obstacle* top = board.top(i / kCols, i % kCols);
                if (top && needs('o', top->id)) value += kTargetPiece;
            }
            // Cells already marked before the swap earn nothing, since the swap did not bring them
            // about.
            if (!lines.marked[i] || now[i].marked) continue;
            const Piece* e = pieceAt(i, s);
            if (!e) continue;
            value += kPieceCleared;
            if (needs('e', e->id)) value += kTargetPiece;
            if (grid[i].effect > 0) value += kSpecialFired;
            // Rows count upwards, so this looks at the cells above in the same column. Each
            // collectable there adds 4: two of them make 8.
            if (wantsCollectables)
                for (int r = i / kCols + 1; r < kRows; ++r)
                    if (grid[cellIndex(r, i % kCols)].collectable) value += kCollectableDrop;
        }
        return value;
    }
};
}  // namespace

std::optional<BotSwap> chooseSwap(const BoardState& board, const LevelProgress& level, std::mt19937& rng,
                                  const std::set<BotSwap>& refused) {
    const GridState now = board.gridState();
    const Scorer scorer{board, level};
    std::uniform_real_distribution<double> tie(0, kTieBreak);
    std::optional<BotSwap> best, fallback;
    // Scores and noise are never negative, so -1 lets the first candidate of either kind win.
    double bestScore = -1, fallbackScore = -1;
    for (const BotSwap& s : board.movablePairs()) {
        // ModelPlayer::play refuses swaps that used no move, which keeps the same one from being
        // picked again on an unchanged board.
        if (refused.count(s)) continue;
        // Drawn before scoring, so a pair takes its draw from the generator whether or not the
        // board would keep the swap.
        double noise = tie(rng);
        if (auto value = scorer.score(now, s)) {
            if (*value + noise > bestScore) bestScore = *value + noise, best = s;
        } else if (noise > fallbackScore) {
            // With no score to compare, the highest noise decides, which makes this a random pick.
            // If every pair is refused or none exists, the result is empty.
            fallbackScore = noise, fallback = s;
        }
    }
    // No swap lines anything up by these rules: try any the board may still take.
    return best ? best : fallback;
}
