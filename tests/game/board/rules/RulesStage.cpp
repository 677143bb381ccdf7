/*
 * Turns a text-picture fixture into a loaded board and keeps score of what happens on it. The
 * stage's constructor passes the fixture's objects to the rules and makes the level their referee.
 * From then on each reported event goes through the level's handler, which stores it, tallies
 * removals and moves, and at a settle may write the verdict back into the rules' levelState. Tests
 * then read both sides: the board through the rules, the history through the level.
 */
#include "RulesStage.h"

#include <algorithm>
#include <sstream>

using namespace board;

namespace {
// A property's value as the map reader types it; the fixtures only write values that fit.
engine::Value typed(const std::string& type, const std::string& value) {
    if (type == "int") return std::stoi(value);
    if (type == "bool") return value == "true" || value == "1";
    return value;
}

engine::ValueMap propertiesOf(const std::vector<FixtureProperty>& props) {
    engine::ValueMap out;
    for (const FixtureProperty& p : props)
        out[p.name] = typed(p.type, p.value);
    return out;
}

// The level's targets: "e7-3 o5-1" -> {e7: 3, o5: 1}.
std::map<std::string, int> targetsOf(const std::string& text) {
    // A token with no dash, or with nothing before it, is skipped; a repeated key keeps its last
    // count.
    std::map<std::string, int> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) {
        size_t dash = t.find('-');
        if (dash != std::string::npos && dash > 0) out[t.substr(0, dash)] = std::stoi(t.substr(dash + 1));
    }
    return out;
}
}  // namespace

FixtureObjects levelObjectsOf(const LevelMapFixture& map) {
    FixtureObjects out;
    out.elementProps = propertiesOf(map.elementProperties());
    for (const FixturePieceObject& p : map.pieceObjects()) {
        LevelObject object{{p.row, p.col}, propertiesOf(p.props)};
        // A second piece on a cell overwrites the first in place, so the list holds one object per
        // cell and keeps the order in which cells first appeared.
        auto same = std::find_if(out.elements.begin(), out.elements.end(),
                                 [&](const LevelObject& o) { return o.cell == object.cell; });
        if (same != out.elements.end())
            *same = object;
        else
            out.elements.push_back(object);
    }
    for (int group = 1;; ++group) {
        bool any = false, hidden = false;
        std::vector<LevelObject> objects;
        for (const FixtureObstacle& o : map.obstacles) {
            if (o.group != group) continue;
            any = true;
            std::vector<FixtureProperty> props;
            for (const auto& [name, tv] : o.props)
                props.push_back({name, tv.first, tv.second});
            objects.push_back({{o.row, o.col}, propertiesOf(props)});
        }
        for (int h : map.hiddenGroups)
            hidden = hidden || h == group;
        // The gap test comes before the hidden test, so a hidden group is left out without ending
        // the search: groups 1, 2 (hidden), 3 and 5 give 1 and 3.
        if (!any) break;
        if (!hidden) out.groups.push_back(std::move(objects));
    }
    return out;
}

void RulesLevel::handle(BoardRules& rules, const BoardEvent& event) {
    heard.push_back(event);
    switch (event.kind) {
        case BoardEvent::PIECE_REMOVED:
            // The key is spelled as in the targets text, so removing a piece of id 7 counts
            // towards "e7".
            collected["e" + std::to_string(event.id)] += 1;
            break;
        case BoardEvent::OBSTACLE_REMOVED:
            collected["o" + std::to_string(event.id)] += 1;
            break;
        case BoardEvent::MOVE_USED:
        case BoardEvent::BONUS_MOVE_CONVERTED:
            movesUsed += 1;
            break;
        case BoardEvent::SETTLED:
            // Once won, later settles leave levelState alone. Targets are checked before moves, so
            // meeting them on the last move still wins.
            if (finished) break;
            if (targetsMet()) {
                finished = true;
                rules.levelState = LevelState::TARGETS_MET;
            } else if (movesUsed >= moves) {
                rules.levelState = LevelState::OUT_OF_MOVES;
            }
            break;
        case BoardEvent::BONUS_ENDED:
            resultOpened = true;
            break;
        default:
            break;
    }
}

bool RulesLevel::targetsMet() const {
    // Without targets the loop below would find nothing unmet and report a win at the first
    // settle.
    if (targets.empty()) return false;
    for (const auto& [key, wanted] : targets) {
        auto got = collected.find(key);
        if (got == collected.end() || got->second < wanted) return false;
    }
    return true;
}

std::vector<BoardEvent> RulesLevel::of(BoardEvent::Kind kind) const {
    std::vector<BoardEvent> out;
    for (const BoardEvent& e : heard)
        if (e.kind == kind) out.push_back(e);
    return out;
}

RulesStage::RulesStage(const LevelMapFixture& map, long seed) {
    FixtureObjects objects = levelObjectsOf(map);
    rules.load(objects.elements, objects.groups, objects.elementProps);
    rules.state.random.reseed(seed);
    // The rules keep this address and report through it, so the level must stay where it is while
    // they run.
    rules.setReferee(&level);
    level.moves = map.moves;
    level.targets = targetsOf(map.targets);
}

std::string RulesStage::marks() const {
    std::string out;
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = 0; c < kCols; ++c) {
            const Piece* p = rules.state.pieceAt(r, c);
            out += p && p->marked ? 'x' : '.';
        }
        out += '\n';
    }
    return out;
}

int RulesStage::cellOf(int uid) const {
    // An empty cell still has an entry in pieces, so exists has to be checked before its uid
    // counts.
    for (int i = 0; i < kCells; ++i)
        if (rules.state.exists[i] && rules.state.pieces[i].uid == uid) return i;
    return -1;
}

void RulesStage::swap(int r1, int c1, int r2, int c2) {
    rules.moveElemet(r1, c1, r2, c2);
    rules.runToEnd();
}
