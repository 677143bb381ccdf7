#pragma once
// What one rule step did, for whoever shows the board: the rules emit these in the order
// things happen, each at the moment (on the rules' own clock) it is to be seen. Cells are
// indices (board::cellIndex); -1 where a field does not apply.
#include <string>
#include <vector>

namespace board {

struct BoardEvent {
    enum Kind {
        // Two cells' pieces traded places (a swap, or one sent back); `a`, `b` cells.
        PIECES_SWAPPED,
        // An obstacle travelled with its piece in a swap: `uid` from `a` to `b`.
        OBSTACLE_CARRIED,
        // The player's swap made a line: one move is spent.
        MOVE_USED,
        // A firing colour bomb at `a` strikes the cells of `cells`.
        BOMB_STRIKES,
        // The piece at `a` goes (`uid`, `id`, `effect` as it was; `value` 1 for a collection).
        PIECE_REMOVED,
        // A gift piece at `a` gave the item `value`.
        GIFT_GRANTED,
        // The obstacle `uid` (`id`) at `a` broke.
        OBSTACLE_REMOVED,
        // The piece at `a` shows a new look (a special made, an effect given).
        PIECE_CHANGED,
        // A removal pass is over: `value` pieces went.
        PASS_REMOVED,
        // The piece at `a` falls to `b` in pass `value` (through a gate when they are apart).
        PIECE_FELL,
        // A creator above `b` made the piece `uid` (`id`, `type`), falling in pass `value`.
        PIECE_MADE,
        // The obstacle `uid` falls from `a` to `b`.
        OBSTACLE_FELL,
        // The colour changer at `a` gave its piece the id `id`.
        COLOUR_CHANGED,
        // The jumping monster `uid` jumped from `a` to `b`.
        MONSTER_JUMPED,
        // The collectable at `a` goes into the collector at `b` (it lands 0.4 s later).
        COLLECTION_STARTED,
        // A cascade ended with a combo word of strength `value`.
        COMBO,
        // No more falls or chains: the level decides.
        SETTLED,
        // No move is left: the tip shows, the pieces are dealt again after it.
        RESHUFFLE_TIP,
        // The cells of `cells` got new pieces (`a` -1).
        RESHUFFLED,
        // Hints: the idle timer starts again (`value` 1) or stops (0).
        IDLE_TIMER,
        // A board item `value` was had.
        ITEM_USED,
        // The armed item or skill struck its cell.
        STRIKE_DONE,
        // The end-of-level bonus: started; one spare move (`value` its flight's delay in ms)
        // became the special `effect` at `a`, which lands now; over.
        BONUS_STARTED,
        BONUS_FLIGHT,
        BONUS_MOVE_CONVERTED,
        BONUS_ENDED,
        // A sound by key.
        SOUND,
    };
    BoardEvent(Kind k, int cellA = -1, int cellB = -1) : kind(k), a(cellA), b(cellB) {}
    Kind kind;
    // The moment it is shown at: milliseconds on the rules' clock.
    long at = 0;
    int a = -1;
    int b = -1;
    int uid = 0;
    int id = 0;
    int type = 0;
    int effect = 0;
    int value = 0;
    std::vector<int> cells;
    std::string key;
};

}  // namespace board
