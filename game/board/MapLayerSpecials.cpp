/*
 * Works out what special pieces do to the board: a swapped pair through applySwapCombination, a
 * single special through effectRemoveElement, which sets off the specials it reaches. Both mainly
 * set marks on pieces and top obstacles and remove nothing from elementGrid themselves. They share
 * effectVisited, which stops a cell from firing twice, and the bombTargets list of a colour bomb.
 * superEffect reads those marks and lists afterwards to show the flights, so it has to run once
 * the marking is finished and while the targets still exist.
 */
#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "game/board/BoardActions.h"
#include "game/board/BoardEffectFiles.h"
#include "game/board/MapLayer.h"

using namespace engine;
using namespace board;

// Marks the piece and the top obstacle independently of each other, so an obstacle with no piece
// under it is struck too. Cells off the grid are ignored, which lets callers run their loops past
// the edge.
void MapLayer::strikeCell(int row, int col) {
    if (!onGrid(row, col)) return;
    if (EliminateElement* e = elementAt(row, col)) e->marked = true;
    Obstruction* top = topObstruction(row, col);
    if (top && top->canEliminatedByEffect) top->marked = true;
}

void MapLayer::applySwapCombination(int r1, int c1, int r2, int c2) {
    EliminateElement* p = elementAt(r1, c1);
    EliminateElement* q = elementAt(r2, c2);
    if (!p || !q) return;
    auto strikeRow = [this](int r) {
        for (int c = 0; c < kCols; ++c)
            strikeCell(r, c);
    };
    auto strikeColumn = [this](int c) {
        for (int r = 0; r < kRows; ++r)
            strikeCell(r, c);
    };
    using E = EliminateElement;
    GridState grid = gridState();
    // The kind of combination does not depend on which piece is named first, but the place does:
    // lines and areas are centred on the second cell, (r2, c2).
    Combination kind = swapCombination(grid[cellIndex(r1, c1)], grid[cellIndex(r2, c2)]);
    switch (kind) {
        case Combination::NONE:
            return;
        case Combination::LINE_CROSS:
            strikeRow(r2);
            strikeColumn(c2);
            break;
        // At the edge one of the three columns is off the grid, for instance column -1 when c2 is
        // 0; strikeCell drops those cells.
        case Combination::THREE_COLUMNS:
            for (int c = c2 - 1; c <= c2 + 1; ++c)
                strikeColumn(c);
            break;
        case Combination::THREE_ROWS:
            for (int r = r2 - 1; r <= r2 + 1; ++r)
                strikeRow(r);
            break;
        case Combination::AREA_PAIR:
            for (int r = r2 - 2; r <= r2 + 1; ++r)
                for (int c = c2 - 2; c <= c2 + 2; ++c)
                    strikeCell(r, c);
            break;
        case Combination::COLOUR_OF_PIECE: {
            // Exactly one of the two is a colour bomb in this case, so if p is not the bomb, q is.
            E* bomb = p->effect == E::COLOUR_BOMB ? p : q;
            E* other = bomb == p ? q : p;
            int effect = other->effect, t = other->type;
            bomb->bombTargets.clear();
            for (int i = 0; i < kCells; ++i) {
                int r = i / kCols, c = i % kCols;
                if (!judgeSameElementType(r, c, t)) continue;
                E* target = elementGrid[i];
                // A special partner hands its effect to the pieces of its colour: a row line
                // swapped with a bomb turns them into row lines. A plain partner has effect 0 and
                // leaves the specials among them as they are.
                if (effect != 0) target->effect = effect;
                target->marked = true;
                // superEffect flies one strike to each entry, and the target's picture is
                // refreshed only when that strike lands.
                bomb->bombTargets.push_back(target);
                removeObsWhenElementEliminated(r, c);
            }
            // The bomb is not found by the colour search, so the pair is marked by hand.
            p->marked = q->marked = true;
            break;
        }
        case Combination::CLEAR_ALL:
            for (int i = 0; i < kCells; ++i)
                strikeCell(i / kCols, i % kCols);
            // With empty lists superEffect sends no flights for these two bombs, though they are
            // still marked and still give its 0.4 second wait.
            p->bombTargets.clear();
            q->bombTargets.clear();
            break;
    }
    removeObsWhenElementEliminated(r1, c1);
    removeObsWhenElementEliminated(r2, c2);
    // The pair has already acted as a combination. Marking both cells as visited keeps
    // effectRemoveElement from firing their single effects as well.
    effectVisited[cellIndex(r1, c1)] = 1;
    effectVisited[cellIndex(r2, c2)] = 1;
}

// Fires the special on one cell and, through strikeAndFire, the specials it hits, depth first. The
// cell must be on the grid, since it is used as an index unchecked.
void MapLayer::effectRemoveElement(int row, int col) {
    int index = cellIndex(row, col);
    if (effectVisited[index]) return;
    // Set before anything is struck: a line strikes its own cell as well, and two specials can
    // reach each other, so a later mark would let the recursion run without end.
    effectVisited[index] = 1;
    EliminateElement* e = elementGrid[index];
    if (!e) return;
    // Strikes a cell and fires the special it holds at once.
    auto strikeAndFire = [this](int r, int c) {
        if (!onGrid(r, c)) return;
        strikeCell(r, c);
        EliminateElement* hit = elementAt(r, c);
        if (hit && hit->effect > 0) effectRemoveElement(r, c);
    };
    switch (e->effect) {
        case EliminateElement::COLUMN_LINE:
            for (int r = 0; r < kRows; ++r)
                strikeAndFire(r, col);
            break;
        case EliminateElement::ROW_LINE:
            for (int c = 0; c < kCols; ++c)
                strikeAndFire(row, c);
            break;
        case EliminateElement::AREA_BOMB:
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = col - 1; c <= col + 1; ++c)
                    strikeAndFire(r, c);
            break;
        case EliminateElement::COLOUR_BOMB: {
            // Colour of the first typed piece from a random start cell onwards, then backwards.
            int startRow = static_cast<int>(ProcessRandom::next() % kRows);
            int startCol = static_cast<int>(ProcessRandom::next() % kCols);
            int start = cellIndex(startRow, startCol);
            auto typed = [this](int i) {
                return elementGrid[i] && elementGrid[i]->hasSprite() && elementGrid[i]->type;
            };
            // The two scans together look at each cell once: from start 10 they go 10 to the last
            // cell, then 9 down to 0. So found stays -1 only when the board holds no typed piece.
            int found = -1;
            for (int i = start; i < kCells && found < 0; ++i)
                if (typed(i)) found = i;
            for (int i = start - 1; i >= 0 && found < 0; --i)
                if (typed(i)) found = i;
            // A bomb can fire and stay (a cover spared it): the pieces of an earlier
            // firing may be gone, so every firing starts its strike list afresh.
            e->bombTargets.clear();
            if (found < 0) return;
            int t = elementGrid[found]->type;
            for (int i = 0; i < kCells; ++i) {
                int r = i / kCols, c = i % kCols;
                if (!judgeSameElementType(r, c, t)) continue;
                elementGrid[i]->marked = true;
                // Targets are marked and listed but not fired from here, unlike the cells a line
                // or an area bomb reaches.
                e->bombTargets.push_back(elementGrid[i]);
                removeObsWhenElementEliminated(r, c);
            }
            break;
        }
        default:
            break;
    }
}

// Shows the flights of the marked colour bombs and returns the seconds to wait for them. It sets
// boardBusy and leaves it set on return.
float MapLayer::superEffect() {
    events().sound("effect_5");
    boardBusy = true;
    // Like the flights, the strikes only show in a level.
    bool inLevel = events().overlay() != nullptr;
    float wait = 0;
    for (EliminateElement* bomb : elementGrid) {
        if (!bomb || !bomb->marked || bomb->effect != EliminateElement::COLOUR_BOMB) continue;
        // The strikes go from cell to cell: in the board, on its cells and under the HUD.
        Vec2 from = bomb->getPosition();
        for (EliminateElement* target : bomb->bombTargets) {
            if (!inLevel) break;
            ParticleSystem* strike = ParticleSystem::create(kSpecialFlightEffect);
            if (!strike) continue;
            Vec2 to = target->getPosition();
            strike->setPosition(from);
            // The strike stays invisible until its action starts; the ScaleTo of zero seconds then
            // brings it to full size at once.
            strike->setScale(0);
            mapNode->addChild(strike, kEffectZOrder);
            // The flight lasts 0.4 seconds and the piece may leave the board meanwhile. The
            // reference keeps it alive for refreshSp on landing.
            RefPtr<EliminateElement> keep(target);
            auto arrive = CallFunc::create([this, to, keep]() {
                addLandingBurst(to);
                keep->refreshSp();
            });
            strike->runAction(Sequence::create(ScaleTo::create(0, 1.0f), MoveTo::create(0.4f, to), arrive,
                                               ScaleTo::create(0.4f, 0, 1.0f), RemoveSelf::create()));
        }
        const auto& targets = bomb->bombTargets;
        // 0.4 seconds is just the flight. When the last target holds a special the wait is 1.0,
        // which also covers the strike's 0.4 second shrinking after it lands.
        wait = (!targets.empty() && targets.back()->effect > 0) ? 1.0f : 0.4f;
    }
    return wait;
}
