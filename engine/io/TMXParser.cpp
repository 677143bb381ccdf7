/*
 * Turns TMX bytes into a TMXMapInfo by walking the XML tree from the root. parseFile fetches the
 * bytes and hands them to parseBytes, which parses the XML and lets readMap check the root, then
 * read tilesets and finally layers. One Context travels through the whole walk, carrying the base
 * file name, the reader for external tilesets, the remaining cell budget and the first error.
 * Helpers return false on a fault, often adding their location to the message on the way out, and
 * parseBytes logs the result. Nested group layers are flattened: members go into flat lists with
 * their group's settings already applied.
 */
#include "engine/io/TMXParser.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TMXReading.h"

namespace engine {

using namespace tmxread;

namespace {

// What a group layer hands down to its members.
struct GroupState {
    // Names of the enclosing groups joined with "/", empty at the top level.
    std::string path;
    Vec2 offset;
    float opacity = 1;
    bool visible = true;
    int depth = 0;
};

// Offsets add up, opacities multiply and visibility needs both sides to be visible: a layer of
// opacity 0.5 in a group of opacity 0.5 gets 0.25. Since groups pass through here too, their
// results already include all outer groups.
template <typename Layer>
void readCommonLayerAttributes(const XMLElement* e, const GroupState& group, Layer& out) {
    out.id = intAttr(e, "id");
    out.name = stringAttr(e, "name");
    out.className = stringAttr(e, "class");
    out.offset = group.offset + Vec2(floatAttr(e, "offsetx"), floatAttr(e, "offsety"));
    out.opacity = group.opacity * floatAttr(e, "opacity", 1);
    out.visible = group.visible && boolAttr(e, "visible", true);
    out.groupPath = group.path;
    out.properties = readProperties(e);
}

bool readTileLayer(const XMLElement* e, const GroupState& group, TMXMapInfo& map, Context& ctx) {
    TMXLayerInfo layer;
    readCommonLayerAttributes(e, group, layer);
    // The map's size stands in for a missing one. Data in chunks replaces both numbers later, in
    // readChunks.
    layer.width = intAttr(e, "width", map.width);
    layer.height = intAttr(e, "height", map.height);
    const XMLElement* data = e->FirstChildElement("data");
    if (!data) return ctx.fail("tile layer \"" + layer.name + "\" has no <data>");
    if (!readLayerData(data, layer, ctx)) return ctx.within("tile layer \"" + layer.name + "\"");
    // The reference stores the index the layer is about to get, so it must be taken before the
    // push_back below. drawOrder keeps the document order across the separate lists for tiles,
    // objects and images.
    map.drawOrder.push_back({TMXLayerRef::Kind::TILES, map.layers.size()});
    map.layers.push_back(std::move(layer));
    return true;
}

bool readLayers(const XMLElement* parent, const GroupState& group, TMXMapInfo& map, Context& ctx) {
    for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // Elements of other names, such as <tileset> or <properties>, fall through all the
        // branches and are skipped.
        std::string kind = e->Name();
        if (kind == "layer") {
            if (!readTileLayer(e, group, map, ctx)) return false;
        } else if (kind == "objectgroup") {
            TMXObjectGroupInfo og;
            readCommonLayerAttributes(e, group, og);
            if (!readObjects(e, og.objects, ctx)) return ctx.within("object group \"" + og.name + "\"");
            map.drawOrder.push_back({TMXLayerRef::Kind::OBJECTS, map.objectGroups.size()});
            map.objectGroups.push_back(std::move(og));
        } else if (kind == "imagelayer") {
            TMXImageLayerInfo il;
            readCommonLayerAttributes(e, group, il);
            if (const XMLElement* image = e->FirstChildElement("image"))
                il.imageSource = resolvePath(ctx.filename, stringAttr(image, "source"));
            map.drawOrder.push_back({TMXLayerRef::Kind::IMAGE, map.imageLayers.size()});
            map.imageLayers.push_back(std::move(il));
        } else if (kind == "group") {
            // Top-level elements see depth 0, so 32 nested groups pass and the 33rd fails. This
            // bounds the recursion of readLayers.
            if (group.depth >= kMaxGroupDepth) return ctx.fail("group layers nested too deeply");
            TMXGroupInfo g;
            readCommonLayerAttributes(e, group, g);
            // Built before g is moved away below. A group "b" inside "a" hands down the path
            // "a/b"; its offset, opacity and visibility are already the accumulated ones.
            GroupState inner{group.path.empty() ? g.name : group.path + "/" + g.name, g.offset, g.opacity,
                             g.visible, group.depth + 1};
            map.groups.push_back(std::move(g));
            if (!readLayers(e, inner, map, ctx)) return false;
        }
    }
    return true;
}

bool parseXml(tinyxml2::XMLDocument& doc, const uint8_t* data, size_t length, Context& ctx) {
    if (!data || length == 0) return ctx.fail("the file is empty");
    if (doc.Parse(reinterpret_cast<const char*>(data), length) != tinyxml2::XML_SUCCESS)
        return ctx.fail(std::string("not well-formed XML (") + doc.ErrorStr() + ")");
    return true;
}

bool readExternalTileset(const std::string& source, TMXTilesetInfo& ts, Context& ctx) {
    std::string path = resolvePath(ctx.filename, source);
    std::string where = "tileset \"" + path + "\"";
    std::vector<uint8_t> bytes;
    // An unset reader is reported like an unreadable file, since calling an empty std::function
    // would throw.
    if (!ctx.readFile || !ctx.readFile(path, bytes)) return ctx.fail(where + ": cannot read the file");
    tinyxml2::XMLDocument doc;
    if (!parseXml(doc, bytes.data(), bytes.size(), ctx)) return ctx.within(where);
    const XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != "tileset")
        return ctx.fail(where + ": the root element is not <tileset>");
    // The first gid comes from the map's own <tileset> reference, so it is put back after the
    // external file has been read into ts.
    uint32_t firstGid = ts.firstGid;
    // Passing the tileset's own path makes its pictures resolve against that file and not against
    // the map.
    if (!readTileset(root, path, ts, ctx)) return ctx.within(where);
    ts.firstGid = firstGid;
    ts.sourceFile = path;
    return true;
}

bool readTilesets(const XMLElement* mapElement, TMXMapInfo& map, Context& ctx) {
    for (const XMLElement* e = mapElement->FirstChildElement("tileset"); e;
         e = e->NextSiblingElement("tileset")) {
        TMXTilesetInfo ts;
        unsigned firstGid = 0;
        // gidOf(~0u) is what remains of an all-ones number once the flag bits are gone, hence the
        // highest gid a cell can name. Zero is refused as well.
        if (e->QueryUnsignedAttribute("firstgid", &firstGid) != tinyxml2::XML_SUCCESS || firstGid == 0 ||
            firstGid > tmx::gidOf(~0u))
            return ctx.fail("a tileset has no valid firstgid");
        ts.firstGid = firstGid;
        const char* source = e->Attribute("source");
        bool ok = source ? readExternalTileset(source, ts, ctx) : readTileset(e, ctx.filename, ts, ctx);
        if (!ok) return false;
        map.tilesets.push_back(std::move(ts));
    }
    return true;
}

// Map width and height must be set before readLayers runs, because tile layers fall back on them.
// Zero is allowed for the map size but not for the tile size.
bool readMap(const XMLElement* e, TMXMapInfo& map, Context& ctx) {
    if (!e || std::string(e->Name()) != "map") return ctx.fail("the root element is not <map>");
    map.orientation = stringAttr(e, "orientation");
    if (map.orientation != "orthogonal")
        return ctx.fail("orientation \"" + map.orientation + "\" is not supported (only orthogonal)");
    map.version = stringAttr(e, "version");
    map.tiledVersion = stringAttr(e, "tiledversion");
    map.className = stringAttr(e, "class");
    map.renderOrder = stringAttr(e, "renderorder", "right-down");
    map.width = intAttr(e, "width");
    map.height = intAttr(e, "height");
    map.tileSize =
        Size(static_cast<float>(intAttr(e, "tilewidth")), static_cast<float>(intAttr(e, "tileheight")));
    map.infinite = boolAttr(e, "infinite", false);
    map.nextLayerId = intAttr(e, "nextlayerid");
    map.nextObjectId = intAttr(e, "nextobjectid");
    if (map.width < 0 || map.height < 0) return ctx.fail("negative map size");
    if (map.tileSize.width <= 0 || map.tileSize.height <= 0) return ctx.fail("tile size must be positive");
    if (const char* bg = e->Attribute("backgroundcolor")) map.backgroundColor = parseColor(bg);
    map.properties = readProperties(e);
    // The short circuit skips the layers once a tileset has failed, so the tileset's error is the
    // one reported.
    return readTilesets(e, map, ctx) && readLayers(e, GroupState{}, map, ctx);
}

}  // namespace

bool TMXParser::readThroughFileUtils(const std::string& path, std::vector<uint8_t>& out) {
    return FileUtils::getInstance()->getContents(path, out) == ReadStatus::OK;
}

std::unique_ptr<TMXMapInfo> TMXParser::parseFile(const std::string& filename) {
    // The resolved path, not the name as given, becomes the base for the map's relative
    // references.
    std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    std::vector<uint8_t> bytes;
    if (!readThroughFileUtils(path, bytes)) {
        log("tmx: cannot load \"%s\": cannot read the file", filename.c_str());
        return nullptr;
    }
    return parseBytes(bytes.data(), bytes.size(), path, readThroughFileUtils);
}

std::unique_ptr<TMXMapInfo> TMXParser::parseBytes(const uint8_t* data, size_t length,
                                                  const std::string& filename, const FileReader& readFile) {
    // A fresh Context for each call gives each map its own full cell budget and an empty error.
    Context ctx;
    ctx.filename = filename;
    ctx.readFile = readFile;
    tinyxml2::XMLDocument doc;
    auto map = std::make_unique<TMXMapInfo>();
    map->filename = filename;
    // The order matters: the root element is asked for only after parsing succeeded. On a fault
    // the partly filled map is destroyed with its unique_ptr and never reaches the caller.
    if (!parseXml(doc, data, length, ctx) || !readMap(doc.RootElement(), *map, ctx)) {
        log("tmx: cannot load \"%s\": %s", filename.c_str(), ctx.error.c_str());
        return nullptr;
    }
    return map;
}

}  // namespace engine
