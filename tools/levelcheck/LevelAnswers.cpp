#include "LevelAnswers.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "game/board/MapLayer.h"
#include "game/board/MoveEvaluation.h"

using namespace board;

namespace {
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using CellSet = std::array<bool, kCells>;

void cell(Writer& w, int row, int col) {
    w.StartArray();
    w.Int(row);
    w.Int(col);
    w.EndArray();
}

void cells(Writer& w, const char* key, const CellSet& set) {
    w.Key(key);
    w.StartArray();
    for (int i = 0; i < kCells; ++i)
        if (set[i]) cell(w, i / kCols, i % kCols);
    w.EndArray();
}

bool holdsPiece(const MapLayer& b, int row, int col) {
    const EliminateElement* e = b.elementAt(row, col);
    return e && e->hasSprite();
}

// Every line of three or more as the board stands, the colours under locks counted too:
// a lock opened later must not uncover a line.
CellSet startLines(const MapLayer& b) {
    GridState grid = b.gridState();
    for (CellState& s : grid)
        s.stopped = false;
    return findLines(grid, -1, -1, -1, -1).marked;
}

// Each pair of neighbours once (upwards, rightwards) that the board lets swap and keeps swapped.
void keptSwaps(Writer& w, const MapLayer& b) {
    const GridState now = b.gridState();
    w.Key("moves");
    w.StartArray();
    for (const auto& [r1, c1, r2, c2] : b.movablePairs()) {
        if (!evaluateSwap(swappedGrid(now, r1, c1, r2, c2), r1, c1, r2, c2).kept()) continue;
        w.StartArray();
        for (int v : {r1, c1, r2, c2})
            w.Int(v);
        w.EndArray();
    }
    w.EndArray();
}

// Bottom first on every cell: the id, whether it can break, and whether it can come to the
// top (nothing that never breaks lies above it).
void obstacles(Writer& w, const MapLayer& b) {
    w.Key("obstacles");
    w.StartArray();
    for (int i = 0; i < kCells; ++i) {
        const auto& stack = b.obstructionGrid[i];
        for (size_t k = 0; k < stack.size(); ++k) {
            bool reachable = true;
            for (size_t above = k + 1; above < stack.size(); ++above)
                reachable = reachable && stack[above]->canBreak();
            w.StartObject();
            w.Key("cell");
            cell(w, i / kCols, i % kCols);
            w.Key("id");
            w.Int(stack[k]->id);
            w.Key("breakable");
            w.Bool(stack[k]->canBreak());
            w.Key("reachable");
            w.Bool(reachable);
            w.EndObject();
        }
    }
    w.EndArray();
}

// The tutorial's guided swap: its cells, which of them hold no piece, canMoveElement's answer,
// what it removes and the specials its runs leave, and the specials of the two pieces.
void guide(Writer& w, const MapLayer& b, const MapLayer::LevelGuide& g) {
    auto [r1, c1] = g.from;
    auto [r2, c2] = g.to;
    w.Key("guide");
    w.StartObject();
    w.Key("swap");
    w.StartArray();
    cell(w, r1, c1);
    cell(w, r2, c2);
    w.EndArray();
    std::vector<std::pair<int, int>> all = g.pulse;
    all.push_back(g.from);
    all.push_back(g.to);
    w.Key("empty");
    w.StartArray();
    for (auto [r, c] : all)
        if (!holdsPiece(b, r, c)) cell(w, r, c);
    w.EndArray();
    w.Key("allowed");
    w.Int(b.canMoveElement(r1, c1, r2, c2));
    const GridState now = b.gridState();
    const LineMatch lines = evaluateSwap(swappedGrid(now, r1, c1, r2, c2), r1, c1, r2, c2).lines;
    cells(w, "removes", lines.marked);
    w.Key("specials");
    w.StartArray();
    for (int i = 0; i < kCells; ++i)
        if (lines.newSpecial[i]) {
            w.StartArray();
            w.Int(i / kCols);
            w.Int(i % kCols);
            w.Int(lines.newSpecial[i]);
            w.EndArray();
        }
    w.EndArray();
    w.Key("effects");
    w.StartArray();
    w.Int(now[cellIndex(r1, c1)].effect);
    w.Int(now[cellIndex(r2, c2)].effect);
    w.EndArray();
    w.EndObject();
}

// Cells that take pieces but that no creator reaches, once every obstacle that can break has
// gone (a blocker delays a refill, it does not seal it). Takes those obstacles off this board.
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

void text(Writer& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}
}  // namespace

std::string levelAnswers(const std::string& mapFile, int level) {
    // The loader's own log lines (objects off the grid, two pieces on a cell) go with the answer.
    std::vector<std::string> logged;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    MapLayer::setMapFileOverride(mapFile);
    engine::RefPtr<MapLayer> b(MapLayer::create(level));
    MapLayer::setMapFileOverride("");
    engine::setLogSink(previous);

    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    text(w, "map", mapFile);
    w.Key("level");
    w.Int(level);
    if (!b) {
        std::string why;
        for (const std::string& line : logged)
            why += (why.empty() ? "" : "; ") + line;
        text(w, "error", why.empty() ? "the board cannot be built from it" : why);
    } else {
        cells(w, "startLines", startLines(*b));
        keptSwaps(w, *b);
        w.Key("hintFindsMove");
        w.Bool(b->haveEliminateStep());
        obstacles(w, *b);
        if (const MapLayer::LevelGuide* g = MapLayer::guideFor(level)) guide(w, *b, *g);
        cells(w, "starved", starvedCells(*b));
    }
    w.Key("log");
    w.StartArray();
    for (const std::string& line : logged)
        w.String(line.c_str(), static_cast<rapidjson::SizeType>(line.size()));
    w.EndArray();
    w.EndObject();
    b.reset();
    engine::AutoreleasePool::getInstance().clear();
    return out.GetString();
}
