// Tilesets: one picture cut into a grid, or one picture per tile.
#include <algorithm>

#include "engine/io/TMXReading.h"

namespace engine::tmxread {

namespace {

// A picture that does not state its size gets whatever intAttr falls back on, 0, and
// fillGridFromImage then leaves the grid alone.
void readImage(const XMLElement* image, const std::string& baseFile, std::string& source, Size& size) {
    source = resolvePath(baseFile, stringAttr(image, "source"));
    size = Size(static_cast<float>(intAttr(image, "width")), static_cast<float>(intAttr(image, "height")));
}

bool readTile(const XMLElement* e, const std::string& baseFile, TMXTileInfo& tile, Context& ctx) {
    // The fallback of -1 makes a missing id fail the same test as a negative one.
    tile.id = intAttr(e, "id", -1);
    if (tile.id < 0) return ctx.fail("a <tile> has no valid id");
    tile.type = stringAttr(e, "type", stringAttr(e, "class").c_str());
    tile.properties = readProperties(e);
    if (const XMLElement* image = e->FirstChildElement("image"))
        readImage(image, baseFile, tile.imageSource, tile.imageSize);
    if (const XMLElement* anim = e->FirstChildElement("animation"))
        for (const XMLElement* f = anim->FirstChildElement("frame"); f; f = f->NextSiblingElement("frame"))
            tile.animation.push_back({intAttr(f, "tileid"), intAttr(f, "duration")});
    if (const XMLElement* shapes = e->FirstChildElement("objectgroup"))
        if (!readObjects(shapes, tile.collision, ctx)) return ctx.within("tile " + std::to_string(tile.id));
    return true;
}

// Maps from before Tiled wrote "columns" and "tilecount" leave them to the picture.
void fillGridFromImage(TMXTilesetInfo& ts) {
    if (ts.imageSize.width <= 0 || ts.imageSize.height <= 0) return;
    // n tiles take n * tile + (n - 1) * spacing, so adding one spacing makes the division come out
    // even: a 72 pixel picture with margin 1, spacing 2 and tiles of 16 gives (72 - 2 + 2) / 18 =
    // 4. The cast drops a partial tile at the edge.
    auto fit = [&](float extent, float tile) {
        return static_cast<int>((extent - 2 * ts.margin + ts.spacing) / (tile + ts.spacing));
    };
    // Values from the file take precedence. Columns come first because the tile count is built on
    // them; max keeps a margin wider than the picture from giving a negative count.
    if (ts.columns <= 0) ts.columns = std::max(0, fit(ts.imageSize.width, ts.tileSize.width));
    if (ts.tileCount <= 0)
        ts.tileCount = ts.columns * std::max(0, fit(ts.imageSize.height, ts.tileSize.height));
}

}  // namespace

bool readTileset(const XMLElement* e, const std::string& baseFile, TMXTilesetInfo& ts, Context& ctx) {
    ts.name = stringAttr(e, "name");
    ts.className = stringAttr(e, "class");
    ts.tileSize =
        Size(static_cast<float>(intAttr(e, "tilewidth")), static_cast<float>(intAttr(e, "tileheight")));
    // Together with the clamped spacing below, this keeps the divisor in fillGridFromImage above
    // zero.
    if (ts.tileSize.width <= 0 || ts.tileSize.height <= 0)
        return ctx.fail("tileset \"" + ts.name + "\" has no positive tile size");
    ts.spacing = std::max(0, intAttr(e, "spacing"));
    ts.margin = std::max(0, intAttr(e, "margin"));
    ts.tileCount = std::max(0, intAttr(e, "tilecount"));
    ts.columns = std::max(0, intAttr(e, "columns"));
    if (const XMLElement* off = e->FirstChildElement("tileoffset"))
        ts.tileOffset = Vec2(floatAttr(off, "x"), floatAttr(off, "y"));
    if (const XMLElement* image = e->FirstChildElement("image")) {
        readImage(image, baseFile, ts.imageSource, ts.imageSize);
        // A colour that parseColor cannot read leaves transparentColor untouched and does not fail
        // the tileset.
        if (const char* trans = image->Attribute("trans"))
            if (auto c = parseColor(trans)) ts.transparentColor = Color3B(c->r, c->g, c->b);
        // Has to follow readImage and the reading of tile size, spacing and margin, all of which
        // it uses.
        fillGridFromImage(ts);
    }
    ts.properties = readProperties(e);
    for (const XMLElement* t = e->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        TMXTileInfo tile;
        if (!readTile(t, baseFile, tile, ctx)) return false;
        // Tiles are keyed by their id, not by position, and a repeated id replaces the earlier
        // entry.
        int id = tile.id;
        ts.tiles[id] = std::move(tile);
    }
    return true;
}

}  // namespace engine::tmxread
