#include "BoardFacts.h"

#include "engine/base/Log.h"

using namespace board;

namespace {
CellSet startLines(const MapLayer& b) {
    GridState grid = b.gridState();
    for (CellState& s : grid)
        s.stopped = false;
    return findLines(grid).marked;
}

std::vector<Swap> keptSwaps(const MapLayer& b) {
    const GridState now = b.gridState();
    std::vector<Swap> kept;
    for (const Swap& swap : b.movablePairs())
        if (evaluateSwap(swappedGrid(now, swap), swap).kept()) kept.push_back(swap);
    return kept;
}

std::vector<ObstacleFact> obstacleFacts(const MapLayer& b) {
    std::vector<ObstacleFact> facts;
    for (int i = 0; i < kCells; ++i) {
        const auto& stack = b.obstructionGrid[i];
        for (size_t k = 0; k < stack.size(); ++k) {
            bool reachable = true;
            for (size_t above = k + 1; above < stack.size(); ++above)
                reachable = reachable && stack[above]->canBreak();
            facts.push_back({{i / kCols, i % kCols},
                             stack[k]->id,
                             int(stack[k]->specialType),
                             stack[k]->canBreak(),
                             reachable});
        }
    }
    return facts;
}

bool holdsPiece(const MapLayer& b, Cell c) {
    const EliminateElement* e = b.elementAt(c);
    return e && e->hasSprite();
}

GuideFact guideFact(const MapLayer& b, const MapLayer::LevelGuide& g) {
    GuideFact f;
    f.from = g.from;
    f.to = g.to;
    auto [r1, c1] = g.from;
    auto [r2, c2] = g.to;
    std::vector<Cell> all = g.pulse;
    all.push_back(g.from);
    all.push_back(g.to);
    for (Cell c : all)
        if (!holdsPiece(b, c)) f.empty.push_back(c);
    f.allowed = b.canMoveElement(r1, c1, r2, c2);
    const GridState now = b.gridState();
    const Swap swap{g.from, g.to};
    f.outcome = evaluateSwap(swappedGrid(now, swap), swap);
    f.effects = {now[cellIndex(g.from)].effect, now[cellIndex(g.to)].effect};
    return f;
}

CellSet starvedCells(MapLayer& b) {
    for (auto& stack : b.obstructionGrid)
        for (auto it = stack.begin(); it != stack.end();) {
            if (!(*it)->canBreak()) {
                ++it;
                continue;
            }
            (*it)->removeFromParent();
            it = stack.erase(it);
        }
    CellSet fed = b.refillableCells(), starved{};
    for (int i = 0; i < kCells; ++i)
        starved[i] = !fed[i] && b.takesFall(i / kCols, i % kCols);
    return starved;
}
}  // namespace

std::string BuiltBoard::error() const {
    std::string why;
    for (const std::string& line : log)
        why += (why.empty() ? "" : "; ") + line;
    return why.empty() ? "the board cannot be built from it" : why;
}

BuiltBoard buildBoard(const std::string& mapFile, int level) {
    BuiltBoard built;
    engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { built.log.push_back(line); });
    MapLayer::setMapFileOverride(mapFile);
    built.board = MapLayer::create(level);
    MapLayer::setMapFileOverride("");
    engine::setLogSink(previous);
    return built;
}

BoardFacts gatherFacts(MapLayer& b, int level) {
    BoardFacts f;
    f.startLines = startLines(b);
    f.moves = keptSwaps(b);
    f.hintFindsMove = b.haveEliminateStep();
    f.obstacles = obstacleFacts(b);
    if (const MapLayer::LevelGuide* g = MapLayer::guideFor(level)) f.guide = guideFact(b, *g);
    f.starved = starvedCells(b);
    return f;
}
