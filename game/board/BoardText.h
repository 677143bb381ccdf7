#pragma once
// The board as text, rows top first, for logs and readable test failures.
// A cell reads "." (no cell), "0" (empty), the colour id with "|" (column
// line), "-" (row line) or "*" (area bomb), "B" (colour bomb), "C"
// (collectable); a cell's obstacle stack follows in brackets, bottom first.
#include <string>

class MapLayer;

std::string boardText(const MapLayer& board);
// One cell's token without its obstacles.
std::string pieceToken(const MapLayer& board, int row, int col);
