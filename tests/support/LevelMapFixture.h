#pragma once
// Writes small level maps (Tiled TMX, 11 x 11 tiles of 64) from a text picture
// of the board, so board tests read as the board looks. The map's objects can also be had
// without the file, for the board's rules on their own.
//
// Rows are given top first (row 10 first), one token a cell, separated by spaces:
//   .   no cell           0   an empty cell       1-9  a piece of that colour
//   1|  column line       1-  row line            1*   area bomb
//   B   colour bomb       C   collectable (id 50) 1g   gift piece of colour 1
//   _   an object without any property, as Tiled makes a new one
#include <map>
#include <string>
#include <vector>

// A property as Tiled writes it: type "" is a string.
struct FixtureProperty {
    std::string name, type, value;
};

struct FixtureObstacle {
    int row = 0, col = 0;
    // Properties as Tiled writes them: name -> (type, value); type "" is a string.
    std::map<std::string, std::pair<std::string, std::string>> props;
    // Number n of the group "obstruction_<n>" it goes in.
    int group = 1;
    // Text of the x and y attributes instead of the cell's ("nan", "inf"); empty = the cell's.
    std::string x, y;
};

// A piece object written after the grid's: a second object on a cell, or one at a position
// Tiled never writes.
struct FixturePiece {
    int row = 0, col = 0;
    std::string token = "1";
    std::string x, y;  // as for FixtureObstacle
};

// A piece object as the map holds it: its cell (x and y as for FixtureObstacle) and properties.
struct FixturePieceObject {
    int row = 0, col = 0;
    std::string x, y;
    std::vector<FixtureProperty> props;
};

struct LevelMapFixture {
    std::vector<std::string> rows;
    std::vector<FixtureObstacle> obstacles;
    std::vector<FixturePiece> laterPieces;
    int moves = 20;
    std::string targets = "e1-10";
    // Weights "e_1".."e_9" for new pieces; empty = colours 1..5 evenly.
    std::map<int, int> weights;
    // Groups written with isVisible "false".
    std::vector<int> hiddenGroups;

    // The "element" group's properties (moves, targets, weights) and its objects in the
    // order the map holds them: the grid's, top row first, then laterPieces.
    std::vector<FixtureProperty> elementProperties() const;
    std::vector<FixturePieceObject> pieceObjects() const;
    // Writes the map to `path`; returns the path.
    std::string writeTo(const std::string& path) const;
    std::string toTmx() const;
};

// An obstacle with the usual flags spelled out.
FixtureObstacle obstacle(int row, int col, int id, std::map<std::string, std::string> flags = {});
