#pragma once
// The board's rules built straight from a text-picture fixture, with no map file, scene or
// director: the fixture's objects go to BoardRules::load as the level loader would hand them
// on, and a small level hears what the rules report.
#include <map>
#include <string>
#include <vector>

#include "BoardGrid.h"
#include "LevelMapFixture.h"
#include "game/board/rules/BoardRules.h"

// What a level map of the fixture holds, as the loader reads it: the pieces (the later of two
// on a cell), the obstruction groups up to the first gap without the hidden ones, and the
// "element" group's properties. Objects placed by x/y text are the loader's own tests'.
struct FixtureObjects {
    std::vector<LevelObject> elements;
    std::vector<std::vector<LevelObject>> groups;
    engine::ValueMap elementProps;
};
FixtureObjects levelObjectsOf(const LevelMapFixture& map);

// A level in miniature: writes down every event (each with its moment), counts moves and
// targets the way the level does, and at the settle decides as the level would (targets met:
// won; no move left: out of moves).
struct RulesLevel : board::BoardReferee {
    std::vector<board::BoardEvent> heard;
    int moves = 20;
    int movesUsed = 0;
    // "e7" -> the count the level asks for, and the count it got.
    std::map<std::string, int> targets, collected;
    bool finished = false;
    bool resultOpened = false;

    void handle(board::BoardRules& rules, const board::BoardEvent& event) override;
    int movesLeft() const override { return moves - movesUsed; }
    bool levelFinished() const override { return finished; }
    bool targetsMet() const override;

    std::vector<board::BoardEvent> of(board::BoardEvent::Kind kind) const;
    size_t count(board::BoardEvent::Kind kind) const { return of(kind).size(); }
};

struct RulesStage {
    board::BoardRules rules;
    RulesLevel level;

    explicit RulesStage(const LevelMapFixture& map, long seed = 1);

    board::BoardState& state() { return rules.state; }
    board::Piece& at(int row, int col) { return *rules.state.pieceAt(row, col); }
    const board::Obstacle* top(int row, int col) const { return rules.state.top(row, col); }
    size_t stackSize(int row, int col) const { return rules.state.stacks[board::cellIndex(row, col)].size(); }
    std::string token(int row, int col) const { return board::pieceToken(rules.state, row, col); }
    std::string text() const { return board::boardText(rules.state); }
    // The cells whose pieces are marked, as a picture: rows top first, "x" marked.
    std::string marks() const;
    // The cell of the piece `uid`, or -1 when it is not on the board.
    int cellOf(int uid) const;
    // A player's swap, and everything after it until the board rests.
    void swap(int r1, int c1, int r2, int c2);
};
