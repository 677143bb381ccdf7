/*
 * Turns what the board's rules say about one level map into a single JSON object, returned as a
 * string. levelAnswers builds the board, gathers its facts and passes one streaming writer through
 * the helpers, which append their parts in turn. The order of the calls is the order of the keys,
 * and each Key must be followed by one complete value. A map that gives no board still yields a
 * whole object, with the error in place of the facts.
 */
#include "LevelAnswers.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "BoardFacts.h"
#include "LevelProblems.h"

using namespace board;

namespace {
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void cell(Writer& w, int row, int col) {
    w.StartArray();
    w.Int(row);
    w.Int(col);
    w.EndArray();
}

// The set is flat, row after row: if kCols were 9, index 21 would be written as [2,3].
void cells(Writer& w, const char* key, const CellSet& set) {
    w.Key(key);
    w.StartArray();
    for (int i = 0; i < kCells; ++i)
        if (set[i]) cell(w, i / kCols, i % kCols);
    w.EndArray();
}

// Passing the size keeps a value whole even if it contains a null character.
void text(Writer& w, const std::string& value) {
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void texts(Writer& w, const char* key, const std::vector<std::string>& values) {
    w.Key(key);
    w.StartArray();
    for (const std::string& v : values)
        text(w, v);
    w.EndArray();
}

// Each swap is one flat array, not two cells as in the guide: (1,2) with (1,3) becomes [1,2,1,3].
void moves(Writer& w, const BoardFacts& f) {
    w.Key("moves");
    w.StartArray();
    for (const auto& move : f.moves) {
        w.StartArray();
        for (int v : {move.a.row, move.a.col, move.b.row, move.b.col})
            w.Int(v);
        w.EndArray();
    }
    w.EndArray();
}

// One entry for each obstacle, so a stack repeats its cell, bottom first.
void obstacles(Writer& w, const BoardFacts& f) {
    w.Key("obstacles");
    w.StartArray();
    for (const ObstacleFact& o : f.obstacles) {
        w.StartObject();
        w.Key("cell");
        cell(w, o.cell.row, o.cell.col);
        w.Key("id");
        w.Int(o.id);
        w.Key("breakable");
        w.Bool(o.breakable);
        w.Key("reachable");
        w.Bool(o.reachable);
        w.EndObject();
    }
    w.EndArray();
}

// The tutorial's guided swap: its cells, which of them hold no piece, canMoveElement's answer,
// what it removes and the specials its runs leave, and the specials of the two pieces.
void guide(Writer& w, const GuideFact& g) {
    w.Key("guide");
    w.StartObject();
    w.Key("swap");
    w.StartArray();
    cell(w, g.from.row, g.from.col);
    cell(w, g.to.row, g.to.col);
    w.EndArray();
    w.Key("empty");
    w.StartArray();
    for (auto [r, c] : g.empty)
        cell(w, r, c);
    w.EndArray();
    w.Key("allowed");
    w.Int(g.allowed);
    const LineMatch& lines = g.outcome.lines;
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
    w.Int(g.effects[0]);
    w.Int(g.effects[1]);
    w.EndArray();
    w.EndObject();
}
}  // namespace

std::string levelAnswers(const std::string& mapFile, int level) {
    BuiltBoard built = buildBoard(mapFile);
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("map");
    text(w, mapFile);
    w.Key("level");
    w.Int(level);
    if (!built.board) {
        w.Key("error");
        text(w, built.error());
        // "problems" is written in both branches, so a reader can rely on that key whether or not
        // the board was built.
        texts(w, "problems", {"the game cannot build the board: " + built.error()});
    } else {
        BoardFacts f = gatherFacts(*built.board, level);
        cells(w, "startLines", f.startLines);
        moves(w, f);
        w.Key("hintFindsMove");
        w.Bool(f.hintFindsMove);
        obstacles(w, f);
        // Without a guide the key is absent, not null.
        if (f.guide) guide(w, *f.guide);
        cells(w, "starved", f.starved);
        texts(w, "problems", levelProblems(*built.board, f));
    }
    texts(w, "log", built.log);
    w.EndObject();
    // The returned string copies the text before `out`, which owns it, is destroyed.
    return out.GetString();
}
