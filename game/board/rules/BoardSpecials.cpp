/*
 * Marks what special pieces hit and removes nothing itself. BoardRules::eliminate clears
 * effectVisited, lets applySwapCombination treat a swapped pair, then has effectRemoveElement fire
 * the marked specials; effectVisited, shared by both, keeps a cell from firing twice in one pass.
 * Colour bombs also record their victims in bombTargets. superEffect announces those lists, so it
 * must run before doEliminate empties the cells.
 */
#include "game/board/rules/BoardRules.h"

namespace board {

// The piece is marked even under a cover; eliminate takes the mark off again if the top obstacle
// protects it. Cells off the grid are ignored, so callers may pass ranges that run over the edge.
void BoardRules::strikeCell(int row, int col) {
    if (!onGrid(row, col)) return;
    if (Piece* p = state.pieceAt(row, col)) p->marked = true;
    Obstacle* top = state.top(row, col);
    if (top && top->canEliminatedByEffect) top->marked = true;
}

void BoardRules::applySwapCombination(int r1, int c1, int r2, int c2) {
    Piece* p = state.pieceAt(r1, c1);
    Piece* q = state.pieceAt(r2, c2);
    if (!p || !q) return;
    auto strikeRow = [this](int r) {
        for (int c = 0; c < kCols; ++c)
            strikeCell(r, c);
    };
    auto strikeColumn = [this](int c) {
        for (int r = 0; r < kRows; ++r)
            strikeCell(r, c);
    };
    GridState grid = state.gridState();
    switch (swapCombination(grid[cellIndex(r1, c1)], grid[cellIndex(r2, c2)])) {
        case Combination::NONE:
            return;
        case Combination::LINE_CROSS:
            strikeRow(r2);
            strikeColumn(c2);
            break;
        case Combination::THREE_COLUMNS:
            // With c2 = 0 the range is -1 to 1; strikeCell drops column -1, so two columns are
            // hit.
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
            Piece* bomb = p->effect == COLOUR_BOMB ? p : q;
            Piece* other = bomb == p ? q : p;
            int effect = other->effect, t = other->type;
            bomb->bombTargets.clear();
            for (int i = 0; i < kCells; ++i) {
                int r = i / kCols, c = i % kCols;
                if (!state.judgeSameElementType(r, c, t)) continue;
                Piece& target = state.pieces[i];
                // Takes on the partner's effect, so that eliminate's firing step finds the target
                // as a special of that kind; a plain partner (effect 0) changes nothing here.
                if (effect != 0) target.effect = effect;
                target.marked = true;
                bomb->bombTargets.push_back(i);
                removeObsWhenElementEliminated(r, c);
            }
            // Promotion gives a colour bomb type 0, which judgeSameElementType never matches, so
            // the loop above cannot have marked it.
            p->marked = q->marked = true;
            break;
        }
        case Combination::CLEAR_ALL:
            for (int i = 0; i < kCells; ++i)
                strikeCell(i / kCols, i % kCols);
            p->bombTargets.clear();
            q->bombTargets.clear();
            break;
    }
    removeObsWhenElementEliminated(r1, c1);
    removeObsWhenElementEliminated(r2, c2);
    // Both cells count as fired. Otherwise eliminate would fire their own effects on top of the
    // combination, and a colour bomb would clear its target list and draw a random colour.
    effectVisited[cellIndex(r1, c1)] = 1;
    effectVisited[cellIndex(r2, c2)] = 1;
}

// Works depth first: a struck special fires before the strike moves on to its next cell. The
// visited mark is set before any strike, so two lines that hit each other end the recursion
// instead of looping.
void BoardRules::effectRemoveElement(int row, int col) {
    int index = cellIndex(row, col);
    if (effectVisited[index]) return;
    effectVisited[index] = 1;
    if (!state.exists[index]) return;
    // Strikes a cell and fires the special it holds at once.
    auto strikeAndFire = [this](int r, int c) {
        if (!onGrid(r, c)) return;
        strikeCell(r, c);
        const Piece* hit = state.pieceAt(r, c);
        if (hit && hit->effect > 0) effectRemoveElement(r, c);
    };
    switch (state.pieces[index].effect) {
        case COLUMN_LINE:
            for (int r = 0; r < kRows; ++r)
                strikeAndFire(r, col);
            break;
        case ROW_LINE:
            for (int c = 0; c < kCols; ++c)
                strikeAndFire(row, c);
            break;
        case AREA_BOMB:
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = col - 1; c <= col + 1; ++c)
                    strikeAndFire(r, c);
            break;
        case COLOUR_BOMB: {
            // Colour of the first typed piece from a random start cell onwards, then backwards.
            int startRow = static_cast<int>(state.random.next() % kRows);
            int startCol = static_cast<int>(state.random.next() % kCols);
            int start = cellIndex(startRow, startCol);
            auto typed = [this](int i) {
                return state.exists[i] && state.pieces[i].present() && state.pieces[i].type;
            };
            // From start 30 the search runs from 30 to the last cell, then from 29 down to 0, so
            // it misses no typed piece.
            int found = -1;
            for (int i = start; i < kCells && found < 0; ++i)
                if (typed(i)) found = i;
            for (int i = start - 1; i >= 0 && found < 0; --i)
                if (typed(i)) found = i;
            // A bomb can fire and stay (a cover spared it): the pieces of an earlier
            // firing may be gone, so every firing starts its strike list afresh.
            Piece& bomb = state.pieces[index];
            bomb.bombTargets.clear();
            if (found < 0) return;
            int t = state.pieces[found].type;
            for (int i = 0; i < kCells; ++i) {
                int r = i / kCols, c = i % kCols;
                if (!state.judgeSameElementType(r, c, t)) continue;
                state.pieces[i].marked = true;
                bomb.bombTargets.push_back(i);
                removeObsWhenElementEliminated(r, c);
            }
            break;
        }
        default:
            break;
    }
}

// boardBusy stays set until runRemovalWave's delayed step clears it, which blocks touches
// meanwhile. The wait is 0 when no colour bomb is marked.
int BoardRules::superEffect() {
    sound("effect_5");
    boardBusy = true;
    int wait = 0;
    for (int i = 0; i < kCells; ++i) {
        const Piece& bomb = state.pieces[i];
        if (!state.exists[i] || !bomb.marked || bomb.effect != COLOUR_BOMB) continue;
        BoardEvent strikes{BoardEvent::BOMB_STRIKES, i};
        strikes.cells = bomb.bombTargets;
        emit(strikes);
        const auto& targets = bomb.bombTargets;
        // A last target that carries an effect, as after a swap with a special, makes the wait
        // 1000 instead of 400.
        wait = (!targets.empty() && state.pieces[targets.back()].effect > 0) ? 1000 : 400;
    }
    return wait;
}

}  // namespace board
