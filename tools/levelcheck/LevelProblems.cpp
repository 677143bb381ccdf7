/*
 * Turns the facts gathered about a board into sentences that name what is wrong with it. The
 * checks run in a fixed order, from the lines and moves at the start, through cells and obstacles,
 * to the targets and the tutorial guide, and append to one list, so an empty list means that no
 * check fired. Targets are compared with an upper bound on what can be removed, so passing that
 * check does not prove that the level can be won.
 */
#include "LevelProblems.h"

#include <set>

#include "game/data/LevelTargets.h"

using namespace board;

namespace {
std::string cellText(Cell c) {
    return "(" + std::to_string(c.row) + ", " + std::to_string(c.col) + ")";
}

// Cells are listed row by row: the index splits into i / kCols as the row and i % kCols as the
// column, so index kCols + 2 prints as (1, 2).
std::string cellsText(const CellSet& set) {
    std::string out;
    for (int i = 0; i < kCells; ++i)
        if (set[i]) out += (out.empty() ? "" : " ") + cellText({i / kCols, i % kCols});
    return out;
}

bool any(const CellSet& set) {
    for (bool b : set)
        if (b) return true;
    return false;
}

bool hasObstacle(const BoardFacts& f, SpecialType kind) {
    for (const ObstacleFact& o : f.obstacles)
        if (o.special == kind) return true;
    return false;
}

// How many pieces of `id` the level can remove: unbounded (-1) when new pieces or specials
// bring it, else the ones on the board. Collectables go only into a collector, and each one
// collected has a creator make another.
int piecesToRemove(const BoardState& s, const BoardFacts& f, int id) {
    if (id == kColourBombId) return -1;
    // Draws run from 1 to 100 inclusive, so a piece that only one draw in the hundred yields
    // already counts as unbounded.
    for (long r = 1; r <= 100; ++r)
        if (s.elementIdForDraw(r) == id) return -1;
    bool collector = hasObstacle(f, COLLECTOR);
    bool creator = hasObstacle(f, CREATOR);
    int n = 0;
    // Three collectable pieces of this id count as 3 with a collector alone and as 0 without one.
    // With a creator as well, the first of them already makes the answer unbounded.
    for (const Piece& p : s.pieces) {
        if (!p.present() || p.id != id) continue;
        if (!p.canBeCollected)
            ++n;
        else if (collector && creator)
            return -1;
        else if (collector)
            ++n;
    }
    return n;
}

int obstaclesToBreak(const BoardFacts& f, int id) {
    int n = 0;
    for (const ObstacleFact& o : f.obstacles)
        if (o.id == id && o.breakable && o.reachable) ++n;
    return n;
}

void targetProblems(const LevelBoard& b, const BoardFacts& f, std::vector<std::string>& out) {
    auto it = b.elementProps.find("target");
    // A board without the property is parsed as if its text were empty, which keeps the parser the
    // one place that decides what counts as no target.
    LevelTargets targets = parseLevelTargets(it == b.elementProps.end() ? "" : it->second.asString());
    if (targets.empty()) out.push_back("no target: the level cannot be won");
    for (const auto& [key, count] : targets) {
        char letter = 0;
        int id = 0;
        if (!readTargetKey(key, letter, id) || (letter != 'e' && letter != 'o')) {
            out.push_back("target " + key + ": neither a piece (e) nor an obstacle (o); it cannot be met");
            continue;
        }
        // This does not end the checks for the key, but a count of zero or less never exceeds the
        // bound below, so it gets just this message.
        if (count <= 0) out.push_back("target " + key + " asks for " + std::to_string(count));
        bool piece = letter == 'e';
        int most = piece ? piecesToRemove(b.rules.state, f, id) : obstaclesToBreak(f, id);
        // A negative bound means unlimited. With a bound of 9, a target of 9 passes, while one of
        // 12 is reported with "only 9 such pieces can go".
        if (most < 0 || count <= most) continue;
        std::string what =
            most == 0 ? (piece ? "no piece " + std::to_string(id) + " is on the board nor among the new ones"
                               : "no obstacle " + std::to_string(id) + " on the board can break")
                      : "only " + std::to_string(most) +
                            (piece ? " such pieces can go" : " such obstacles can break");
        out.push_back("target " + key + "-" + std::to_string(count) + " cannot be met: " + what);
    }
}

void guideProblems(const GuideFact& g, std::vector<std::string>& out) {
    std::string swap = cellText(g.from) + " onto " + cellText(g.to);
    if (!g.empty.empty()) {
        std::string where;
        for (Cell c : g.empty)
            where += (where.empty() ? "" : " ") + cellText(c);
        out.push_back("tutorial: guide cells " + where + " hold no piece");
    }
    // The outcome is looked at only for a swap the board allows, so a guide gets at most one of
    // these two messages. The message about empty cells is independent and can come with either.
    if (g.allowed != 1)
        out.push_back("tutorial: the guided swap " + swap +
                      " is not a move (the board does not let it swap)");
    else if (!g.outcome.kept())
        out.push_back("tutorial: the guided swap " + swap +
                      " is not a move (it makes no line; the board sends it back)");
}
}  // namespace

std::vector<std::string> levelProblems(const LevelBoard& b, const BoardFacts& f) {
    std::vector<std::string> out;
    if (any(f.startLines)) out.push_back("a line stands at the start: " + cellsText(f.startLines));
    if (f.moves.empty()) out.push_back("no swap at the start makes a line");
    if (!f.hintFindsMove) out.push_back("the game's own move search finds no move (it would show no hint)");
    if (any(f.starved))
        out.push_back("cells no piece can reach (no creator refills them): " + cellsText(f.starved));
    // Such an obstacle is also left out of the count in obstaclesToBreak, so one buried obstacle
    // can lead to a second message about its target.
    for (const ObstacleFact& o : f.obstacles)
        if (o.breakable && !o.reachable)
            out.push_back("obstacle " + std::to_string(o.id) + " at " + cellText(o.cell) +
                          " lies under one that never breaks");
    targetProblems(b, f, out);
    if (f.guide) guideProblems(*f.guide, out);
    return out;
}
