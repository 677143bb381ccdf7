/*
 * Renders the board as one line per row, combining each cell's token with the ids of its
 * obstacles.
 */
#include "game/board/BoardText.h"

#include "game/board/MapLayer.h"

using namespace board;

std::string pieceToken(const MapLayer& b, int row, int col) {
    const EliminateElement* e = b.elementAt(row, col);
    if (!e) return ".";
    if (!e->hasSprite()) return "0";
    // Colour bombs and collectables return before the id is added, so their colour does not appear
    // in the text.
    if (e->effect == EliminateElement::COLOUR_BOMB) return "B";
    if (e->canBeCollected) return "C";
    std::string t = std::to_string(e->id);
    if (e->effect == EliminateElement::COLUMN_LINE) t += "|";
    if (e->effect == EliminateElement::ROW_LINE) t += "-";
    if (e->effect == EliminateElement::AREA_BOMB) t += "*";
    return t;
}

std::string boardText(const MapLayer& b) {
    std::string out;
    // Row 0 is the bottom of the board, so counting down puts the top row first.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int col = 0; col < kCols; ++col) {
            if (col) out += ' ';
            out += pieceToken(b, row, col);
            // Read even when the cell has no element, so ".[7]" is possible. A column line of
            // colour 3 under obstacles 7 and 12 reads "3|[7,12]".
            const auto& stack = b.obstructionGrid[cellIndex(row, col)];
            if (stack.empty()) continue;
            out += '[';
            for (size_t i = 0; i < stack.size(); ++i)
                out += (i ? "," : "") + std::to_string(stack[i]->id);
            out += ']';
        }
        out += '\n';
    }
    return out;
}
