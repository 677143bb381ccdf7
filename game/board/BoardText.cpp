/*
 * Writes the rules' state as text, not the drawn pieces, through the board functions.
 */
#include "game/board/BoardText.h"

#include "game/board/MapLayer.h"

std::string pieceToken(const MapLayer& b, int row, int col) {
    return board::pieceToken(b.rules.state, row, col);
}

std::string boardText(const MapLayer& b) {
    return board::boardText(b.rules.state);
}
