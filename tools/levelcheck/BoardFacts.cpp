/*
 * Loads a level map into the board's rules and asks them what they make of it: standing lines,
 * swaps worth making, obstacles, the tutorial's swap and cells no refill reaches. buildBoard comes
 * first and gives either a board or the log that explains why there is none; gatherFacts then
 * reads that board. Questions that have to change something work on copies, so the answers do not
 * depend on the order they are asked in.
 */
#include "BoardFacts.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "game/board/LevelMap.h"
#include "game/board/MapLayer.h"

using namespace board;

namespace {
CellSet startLines(const BoardState& s) {
    GridState grid = s.gridState();
    // `grid` is a copy, so lifting the locks here leaves the board's own cells locked.
    for (CellState& c : grid)
        c.stopped = false;
    return findLines(grid).marked;
}

std::vector<Swap> keptSwaps(const BoardState& s) {
    const GridState now = s.gridState();
    std::vector<Swap> kept;
    for (const Swap& swap : s.movablePairs())
        if (evaluateSwap(swappedGrid(now, swap), swap).kept()) kept.push_back(swap);
    return kept;
}

std::vector<ObstacleFact> obstacleFacts(const BoardState& s) {
    std::vector<ObstacleFact> facts;
    for (int i = 0; i < kCells; ++i) {
        const std::vector<Obstacle>& stack = s.stacks[i];
        for (size_t k = 0; k < stack.size(); ++k) {
            bool reachable = true;
            // Only what lies above is asked, not the obstacle itself. A stack that is breakable,
            // unbreakable, breakable from the bottom gives false, true, true.
            for (size_t above = k + 1; above < stack.size(); ++above)
                reachable = reachable && stack[above].canBreak();
            facts.push_back(
                {{i / kCols, i % kCols}, stack[k].id, stack[k].specialType, stack[k].canBreak(), reachable});
        }
    }
    return facts;
}

GuideFact guideFact(const BoardState& s, const MapLayer::LevelGuide& g) {
    GuideFact f;
    f.from = g.from;
    f.to = g.to;
    // The two swapped cells are checked as well as the pulsing ones; a cell in both lists can
    // appear twice in `empty`.
    std::vector<Cell> all = g.pulse;
    all.push_back(g.from);
    all.push_back(g.to);
    for (Cell c : all)
        if (!s.holdsPiece(c.row, c.col)) f.empty.push_back(c);
    f.allowed = s.canMoveElement(g.from.row, g.from.col, g.to.row, g.to.col);
    const GridState now = s.gridState();
    const Swap swap{g.from, g.to};
    // Evaluated whatever `allowed` says, so a swap the board refuses still has an outcome; read
    // the two together.
    f.outcome = evaluateSwap(swappedGrid(now, swap), swap);
    // Taken from the grid before the swap, in the order from, to.
    f.effects = {now[cellIndex(g.from)].effect, now[cellIndex(g.to)].effect};
    return f;
}

// Asked of a copy with every obstacle that can break taken off.
CellSet starvedCells(BoardState s) {
    for (std::vector<Obstacle>& stack : s.stacks)
        std::erase_if(stack, [](const Obstacle& o) { return o.canBreak(); });
    CellSet fed = s.refillableCells(), starved{};
    for (int i = 0; i < kCells; ++i)
        starved[i] = !fed[i] && s.takesFall(i / kCols, i % kCols);
    return starved;
}
}  // namespace

std::string BuiltBoard::error() const {
    std::string why;
    for (const std::string& line : log)
        why += (why.empty() ? "" : "; ") + line;
    return why.empty() ? "the board cannot be built from it" : why;
}

BuiltBoard buildBoard(const std::string& mapFile) {
    BuiltBoard built;
    engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { built.log.push_back(line); });
    {
        LevelMap map;
        if (loadLevelMap(mapFile, map)) {
            built.board.emplace();
            built.board->rules.load(map.elementObjects, map.obstructionGroups, map.elementProps);
            // Moved only after rules.load has read the same properties.
            built.board->elementProps = std::move(map.elementProps);
        }
    }
    // Must happen before `built` is returned, because the temporary sink holds a reference to this
    // local.
    engine::setLogSink(previous);
    // The map's tile node is only read here.
    engine::AutoreleasePool::getInstance().clear();
    return built;
}

BoardFacts gatherFacts(const LevelBoard& b, int level) {
    const BoardState& s = b.rules.state;
    BoardFacts f;
    f.startLines = startLines(s);
    f.moves = keptSwaps(s);
    // The move search notes the pieces it found: it runs on a copy.
    BoardRules search = b.rules;
    f.hintFindsMove = search.haveEliminateStep();
    f.obstacles = obstacleFacts(s);
    if (const MapLayer::LevelGuide* g = MapLayer::guideFor(level)) f.guide = guideFact(s, *g);
    f.starved = starvedCells(s);
    return f;
}
