/*
 * Builds the rules' starting state from a level map's objects and prints a state as text. load
 * clears the state, then reads the weights, the pieces and the obstacle groups, with obstacleFrom
 * turning each map object into an obstacle. A property the map leaves out reads as 0, false or an
 * empty string. boardText writes the grid row by row, using pieceToken for each cell.
 */
#include <string>

#include "game/board/rules/BoardRules.h"

using namespace engine;

namespace board {

namespace {
int intProp(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0 : it->second.asInt();
}
bool boolProp(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it != m.end() && it->second.asBool();
}
std::string stringProp(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second.asString();
}

// A gate's partner in its group: the other kind of gate with the same "gateId".
Cell gatePartner(const std::vector<LevelObject>& group, int gateId, int gateType) {
    for (const LevelObject& partner : group) {
        const ValueMap& p = partner.properties;
        // A gate cannot pair with itself, since its own type is equal. The first match in the
        // group wins.
        if (intProp(p, "gateId") == gateId && intProp(p, "gateType") != gateType) return partner.cell;
    }
    return kNoCell;
}

// An obstacle of the map: a kind with a behaviour of its own has its fixed flags, a plain one the map's.
Obstacle obstacleFrom(const LevelObject& lo, const std::vector<LevelObject>& group) {
    const ValueMap& o = lo.properties;
    Obstacle ob = flagsOfKind(static_cast<SpecialType>(intProp(o, "specialType")));
    ob.id = intProp(o, "id");
    ob.zorder = intProp(o, "zorder");
    switch (ob.specialType) {
        case WARP_GATE:
            ob.gateType = static_cast<GateType>(intProp(o, "gateType"));
            if (ob.gateType == EXIT || ob.gateType == ENTRY) {
                // An exit gate keeps its entry's cell, where downOnce fetches pieces; an entry
                // gate keeps its exit's cell, where moveFromSource sends them.
                Cell partner = gatePartner(group, intProp(o, "gateId"), ob.gateType);
                (ob.gateType == EXIT ? ob.entryCell : ob.exitCell) = partner;
            }
            break;
        case COLLECTOR:
        case CREATOR:
        case JUMP_MONSTER:
            break;
        default: {
            ob.eliminateType = static_cast<EliminateType>(intProp(o, "eliminateType"));
            ob.canThrough = boolProp(o, "canThrough");
            ob.canMove = boolProp(o, "canMove");
            ob.canEliminatedByEffect = boolProp(o, "canEliminatedByEffect");
            ob.protectElement = boolProp(o, "protectElement");
            ob.stopElement = boolProp(o, "stopElement");
            std::string canDown = stringProp(o, "canDown");
            // Read as text to tell a missing value from "false": without canDown, or with other
            // text, the obstacle falls if it can move.
            ob.canDown = canDown == "true" ? true : canDown == "false" ? false : ob.canMove;
        }
    }
    return ob;
}
}  // namespace

void BoardRules::load(const std::vector<LevelObject>& elements,
                      const std::vector<std::vector<LevelObject>>& groups, const ValueMap& elementProps) {
    // The stacks are only appended to below, so without this reset the obstacles of an earlier
    // load would stay under the new ones.
    state = BoardState{};
    for (int i = 1; i <= 9; ++i)
        state.weights[i] = intProp(elementProps, ("e_" + std::to_string(i)).c_str());
    // Cells must lie on the grid, as their index goes straight into the arrays. If two elements
    // share a cell, the later one replaces the earlier.
    for (const LevelObject& lo : elements) {
        const ValueMap& o = lo.properties;
        int index = cellIndex(lo.cell);
        Piece p;
        p.id = intProp(o, "id");
        p.uid = state.newUid();
        p.type = intProp(o, "e_type");
        p.effect = intProp(o, "effect");
        p.canBeCollected = boolProp(o, "canBeCollected");
        p.giftType = static_cast<GiftType>(intProp(o, "giftType"));
        // Only cells with an element are marked as existing, even if that element holds no piece.
        state.exists[index] = true;
        state.pieces[index] = p;
    }
    // Group order is stacking order: a later group's obstacle lies on top of an earlier one's in
    // the same cell. Obstacles and pieces draw their uids from the same source.
    for (const std::vector<LevelObject>& group : groups)
        for (const LevelObject& lo : group) {
            Obstacle ob = obstacleFrom(lo, group);
            ob.uid = state.newUid();
            state.stacks[cellIndex(lo.cell)].push_back(ob);
        }
}

// The first matching case decides, so a collectable prints C whatever line or area effect it has.
// A plain id 3 with a column effect prints 3|.
std::string pieceToken(const BoardState& s, int row, int col) {
    const Piece* p = s.pieceAt(row, col);
    if (!p) return ".";
    if (!p->present()) return "0";
    if (p->effect == COLOUR_BOMB) return "B";
    if (p->canBeCollected) return "C";
    std::string t = std::to_string(p->id);
    if (p->effect == COLUMN_LINE) t += "|";
    if (p->effect == ROW_LINE) t += "-";
    if (p->effect == AREA_BOMB) t += "*";
    return t;
}

std::string boardText(const BoardState& s) {
    std::string out;
    // The highest row comes first, because row 0 is the bottom of the board.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int col = 0; col < kCols; ++col) {
            if (col) out += ' ';
            out += pieceToken(s, row, col);
            const auto& stack = s.stacks[cellIndex(row, col)];
            if (stack.empty()) continue;
            // Obstacle ids follow the piece from bottom to top: piece 5 under obstacle 12 and then
            // 22 prints 5[12,22].
            out += '[';
            for (size_t i = 0; i < stack.size(); ++i)
                out += (i ? "," : "") + std::to_string(stack[i].id);
            out += ']';
        }
        out += '\n';
    }
    return out;
}

}  // namespace board
