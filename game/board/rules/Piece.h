#pragma once
// One piece of the board as the rules see it: a plain or special piece, a gift, a
// collectable, or nothing (an existing cell whose piece has gone). The drawing of a piece
// keeps the same fields and these kinds' names.
#include <vector>

namespace board {

// Special kinds.
enum Effect : int { PLAIN = 0, COLUMN_LINE = 1, ROW_LINE = 2, AREA_BOMB = 3, COLOUR_BOMB = 4 };
enum GiftType : int { NONE = 0, GIFT_1 = 1, GIFT_2 = 2, GIFT_3 = 3 };
inline constexpr int kColourBombId = 100;
inline constexpr int kCollectableId = 50;

struct Piece {
    // Who the piece is, for whoever draws it: 0 for no piece; a new piece gets a new number.
    int uid = 0;
    int id = 0;    // picture and target id; 0 for no piece
    int type = 0;  // colour; 0 for none (a colour bomb, a collectable)
    int effect = PLAIN;
    int pendingEffect = PLAIN;
    bool marked = false;
    bool canBeCollected = false;
    GiftType giftType = NONE;
    // The fall pass it last moved in.
    int lastMoveStep = 0;
    // A firing colour bomb's strikes, as cells.
    std::vector<int> bombTargets;

    bool present() const { return id != 0; }
};

}  // namespace board
