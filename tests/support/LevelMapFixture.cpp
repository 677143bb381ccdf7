/*
 * Turns a text picture of a board into Tiled map XML. Rows are split into tokens, tokens are
 * parsed into piece numbers, and these become objects with properties, printed into the "element"
 * group; obstacles follow in groups of their own. Board rows count up from the bottom while the
 * picture and the map count down from the top, so a row is flipped once when the picture is read
 * and again when its object is printed.
 */
#include "LevelMapFixture.h"

#include <fstream>
#include <sstream>

namespace {
struct PieceToken {
    int id = 0, type = 0, effect = 0, gift = 0;
    bool collectable = false;
    bool exists = true;
};

// A leading digit serves as both id and type, and a second character picks the effect or the gift:
// "3*" gives id 3, type 3, effect 3, while "1g" gives id 1, type 1, gift 1.
PieceToken parseToken(const std::string& t) {
    PieceToken p;
    if (t == ".") {
        p.exists = false;
    } else if (t == "B") {
        p.id = 100;
        p.effect = 4;
    } else if (t == "C") {
        p.id = 50;
        p.collectable = true;
    } else {
        p.id = p.type = t[0] - '0';
        if (t.size() > 1) {
            switch (t[1]) {
                case '|':
                    p.effect = 1;
                    break;
                case '-':
                    p.effect = 2;
                    break;
                case '*':
                    p.effect = 3;
                    break;
                case 'g':
                    p.gift = 1;
                    break;
            }
        }
    }
    return p;
}

// Extraction skips runs of whitespace, so extra spaces that line up a picture add no cells.
std::vector<std::string> tokens(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    std::string t;
    while (in >> t)
        out.push_back(t);
    return out;
}

void property(std::ostringstream& out, const std::string& name, const std::string& type,
              const std::string& value) {
    out << "     <property name=\"" << name << "\"";
    if (!type.empty()) out << " type=\"" << type << "\"";
    out << " value=\"" << value << "\"/>\n";
}

// A rectangle object covering the tile of (row, col), as the Tiled editor writes it; `x` and
// `y` replace the position's text when given. Leaves the object open.
void objectOnCell(std::ostringstream& out, int& nextId, int row, int col, const std::string& x = "",
                  const std::string& y = "") {
    // Row 10 is the map's top edge with y 0, row 0 lands at y 640; column 3 gives x 192.
    int tileRow = 10 - row;
    out << "  <object id=\"" << nextId++ << "\" x=\"" << (x.empty() ? std::to_string(col * 64) : x)
        << "\" y=\"" << (y.empty() ? std::to_string(tileRow * 64) : y) << "\" width=\"64\" height=\"64\">\n";
}

// The object a token writes on its cell; false for a cell that does not exist.
bool pieceObjectOf(const std::string& token, int row, int col, FixturePieceObject& out) {
    PieceToken p = parseToken(token);
    if (!p.exists) return false;
    out = FixturePieceObject{row, col, "", "", {}};
    // Returns before the numbers parsed from "_", which is no digit, can reach the properties.
    if (token == "_") return true;
    out.props.push_back({"id", "int", std::to_string(p.id)});
    out.props.push_back({"e_type", "int", std::to_string(p.type)});
    // Unset values are left out: "0" gets just id and e_type, "B" gets id 100, e_type 0 and effect
    // 4.
    if (p.effect) out.props.push_back({"effect", "int", std::to_string(p.effect)});
    if (p.collectable) out.props.push_back({"canBeCollected", "bool", "true"});
    if (p.gift) out.props.push_back({"giftType", "int", std::to_string(p.gift)});
    return true;
}
}  // namespace

FixtureObstacle obstacle(int row, int col, int id, std::map<std::string, std::string> flags) {
    FixtureObstacle o;
    o.row = row;
    o.col = col;
    // Goes in before the flags, so a flag named "id" would replace it.
    o.props["id"] = {"int", std::to_string(id)};
    for (auto& [name, value] : flags) {
        bool isBool = value == "true" || value == "false";
        // canDown is read as a string on purpose.
        std::string type = name == "canDown" ? "" : isBool ? "bool" : "int";
        o.props[name] = {type, value};
    }
    return o;
}

std::vector<FixtureProperty> LevelMapFixture::elementProperties() const {
    std::vector<FixtureProperty> out = {{"count", "int", std::to_string(moves)}, {"target", "", targets}};
    std::map<int, int> w = weights;
    // The defaults apply only when no weight at all is given: weights of {3, 50} alone yield e_3
    // and no other colour.
    if (w.empty()) w = {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}};
    for (auto [id, weight] : w)
        out.push_back({"e_" + std::to_string(id), "int", std::to_string(weight)});
    return out;
}

std::vector<FixturePieceObject> LevelMapFixture::pieceObjects() const {
    std::vector<FixturePieceObject> out;
    // Reused for every cell; pieceObjectOf assigns it whole when it returns true, so nothing of an
    // earlier piece carries over.
    FixturePieceObject object;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> cells = tokens(rows[r]);
        // A "." adds no object but still uses up its column, so the cells after it keep their
        // places.
        for (size_t c = 0; c < cells.size(); ++c)
            if (pieceObjectOf(cells[c], 10 - static_cast<int>(r), static_cast<int>(c), object))
                out.push_back(object);
    }
    for (const FixturePiece& p : laterPieces)
        if (pieceObjectOf(p.token, p.row, p.col, object)) {
            object.x = p.x;
            object.y = p.y;
            out.push_back(object);
        }
    return out;
}

std::string LevelMapFixture::toTmx() const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"11\" "
           "height=\"11\""
        << " tilewidth=\"64\" tileheight=\"64\" infinite=\"0\" nextlayerid=\"9\" nextobjectid=\"999\">\n";
    out << " <layer id=\"1\" name=\"bg\" width=\"11\" height=\"11\">\n  <data encoding=\"csv\">\n";
    // One empty tile for each of the 11 x 11 cells, with a comma after all but the last.
    for (int i = 0; i < 121; ++i)
        out << "0" << (i == 120 ? "\n" : ",");
    out << "  </data>\n </layer>\n";
    // Shared by the piece and obstacle groups: objectOnCell raises it with each object, which
    // keeps ids unique across the map.
    int nextId = 1;
    out << " <objectgroup id=\"2\" name=\"element\">\n  <properties>\n";
    for (const FixtureProperty& p : elementProperties())
        property(out, p.name, p.type, p.value);
    out << "  </properties>\n";
    for (const FixturePieceObject& p : pieceObjects()) {
        objectOnCell(out, nextId, p.row, p.col, p.x, p.y);
        // A "_" piece has no properties and so gets no properties element either.
        if (!p.props.empty()) {
            out << "    <properties>\n";
            for (const FixtureProperty& prop : p.props)
                property(out, prop.name, prop.type, prop.value);
            out << "    </properties>\n";
        }
        out << "  </object>\n";
    }
    out << " </objectgroup>\n";
    // Stays 0 without obstacles, and the loop below then writes no group.
    int maxGroup = 0;
    for (const auto& o : obstacles)
        maxGroup = std::max(maxGroup, o.group);
    for (int g = 1; g <= maxGroup; ++g) {
        bool any = false;
        for (const auto& o : obstacles)
            any = any || o.group == g;
        if (!any) continue;  // leaves a gap in the numbering
        // Ids 1 and 2 belong to "bg" and "element", so obstruction_1 gets 3.
        out << " <objectgroup id=\"" << 2 + g << "\" name=\"obstruction_" << g << "\">\n";
        for (int hidden : hiddenGroups)
            if (hidden == g)
                out << "  <properties>\n   <property name=\"isVisible\" value=\"false\"/>\n  </properties>\n";
        for (const auto& o : obstacles) {
            if (o.group != g) continue;
            objectOnCell(out, nextId, o.row, o.col, o.x, o.y);
            out << "    <properties>\n";
            for (const auto& [name, tv] : o.props)
                property(out, name, tv.first, tv.second);
            out << "    </properties>\n  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

std::string LevelMapFixture::writeTo(const std::string& path) const {
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // a caller opens the returned path.
    std::ofstream(path) << toTmx();
    return path;
}
