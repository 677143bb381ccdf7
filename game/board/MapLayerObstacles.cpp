/*
 * Looks up obstacles in the stack of a cell, where the last entry is the top, and runs or marks
 * them. Lookups off the grid give null, so callers may probe past the edge. Marking only sets
 * flags; the removal is left to others.
 */
#include "game/board/BoardActions.h"
#include "game/board/MapLayer.h"

using namespace engine;
using namespace board;

Obstruction* MapLayer::topObstruction(int row, int col) const {
    if (!onGrid(row, col)) return nullptr;
    const auto& stack = obstructionGrid[cellIndex(row, col)];
    return stack.empty() ? nullptr : stack.back();
}

// Searches the whole stack, so a gate under another obstacle is found as well.
WarpGate* MapLayer::findWarpGate(int row, int col, WarpGate::GateType gateType) const {
    if (!onGrid(row, col)) return nullptr;
    for (Obstruction* o : obstructionGrid[cellIndex(row, col)]) {
        if (o->specialType != Obstruction::WARP_GATE) continue;
        auto* gate = static_cast<WarpGate*>(o);
        if (gate->gateType == gateType) return gate;
    }
    return nullptr;
}

Obstruction* MapLayer::findStick(int row, int col, Obstruction::SpecialType type) const {
    if (!onGrid(row, col)) return nullptr;
    for (Obstruction* o : obstructionGrid[cellIndex(row, col)])
        if (o->specialType == type) return o;
    return nullptr;
}

// The hooks are copied out first, because one that adds or removes obstacles would upset a loop
// over the stacks.
float MapLayer::doSpecialFunc(int phase) {
    std::vector<std::function<float(int)>> hooks;
    for (const auto& stack : obstructionGrid)
        for (Obstruction* o : stack)
            if (o->specialFunc) hooks.push_back(o->specialFunc);
    float longest = 0;
    for (auto& hook : hooks)
        longest = std::max(longest, hook(phase));
    return longest;
}

// Hits the whole stack, not just its top. Of three obstacles, one of them BREAK_NEVER, two are
// marked and 2 is returned; the piece is not counted.
int MapLayer::markShovelStrike(int row, int col) {
    if (!onGrid(row, col)) return 0;
    EliminateElement* e = elementAt(row, col);
    if (e && !e->canBeCollected) e->marked = true;
    int count = 0;
    for (Obstruction* o : obstructionGrid[cellIndex(row, col)]) {
        if (o->eliminateType == BREAK_NEVER) continue;
        o->marked = true;
        ++count;
    }
    return count;
}
