// Objects of object groups and of tile collision shapes.
#include <cmath>
#include <cstdlib>

#include "engine/io/TMXReading.h"

namespace engine::tmxread {

namespace {

// "x,y x,y ..." as Tiled writes polygon and polyline points.
bool parsePoints(const char* text, std::vector<Vec2>& out) {
    // A null text counts as an empty list, so a polygon without a "points" attribute is accepted
    // with no points.
    const char* p = text ? text : "";
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (!*p) return true;
        char* end = nullptr;
        float x = std::strtof(p, &end);
        // The comma must follow x directly: "0,0 16,8" gives (0,0) and (16,8), while "5 6" fails
        // because strtof stops at the blank.
        if (end == p || *end != ',') return false;
        p = end + 1;
        float y = std::strtof(p, &end);
        // strtof also accepts "nan" and "inf", so both numbers must prove finite before they
        // become a point.
        if (end == p || !std::isfinite(x) || !std::isfinite(y)) return false;
        p = end;
        out.emplace_back(x, y);
    }
}

// Needs o.gid and o.id set by the caller. A later match overwrites an earlier one, so an object
// with a gid and an <ellipse> child ends up as ELLIPSE.
bool readShape(const XMLElement* e, TMXObjectInfo& o, Context& ctx) {
    if (o.gid) o.shape = TMXObjectShape::TILE;
    if (e->FirstChildElement("ellipse")) o.shape = TMXObjectShape::ELLIPSE;
    if (e->FirstChildElement("point")) o.shape = TMXObjectShape::POINT;
    if (const XMLElement* text = e->FirstChildElement("text")) {
        o.shape = TMXObjectShape::TEXT;
        o.text = text->GetText() ? text->GetText() : "";
    }
    for (auto [tag, shape] :
         {std::pair{"polygon", TMXObjectShape::POLYGON}, {"polyline", TMXObjectShape::POLYLINE}}) {
        const XMLElement* poly = e->FirstChildElement(tag);
        if (!poly) continue;
        o.shape = shape;
        if (!parsePoints(poly->Attribute("points"), o.points))
            return ctx.fail("object " + std::to_string(o.id) + " has bad " + tag + " points");
    }
    return true;
}

}  // namespace

bool readObjects(const XMLElement* group, std::vector<TMXObjectInfo>& out, Context& ctx) {
    for (const XMLElement* e = group->FirstChildElement("object"); e; e = e->NextSiblingElement("object")) {
        TMXObjectInfo o;
        o.id = intAttr(e, "id");
        o.name = stringAttr(e, "name");
        o.type = stringAttr(e, "type", stringAttr(e, "class").c_str());
        o.x = floatAttr(e, "x");
        o.y = floatAttr(e, "y");
        // Queried directly, so finitePosition judges the file's own numbers and not what floatAttr
        // made of them; a missing attribute stays 0 and counts as finite.
        float rawX = 0, rawY = 0;
        e->QueryFloatAttribute("x", &rawX);
        e->QueryFloatAttribute("y", &rawY);
        o.finitePosition = std::isfinite(rawX) && std::isfinite(rawY);
        o.width = floatAttr(e, "width");
        o.height = floatAttr(e, "height");
        o.rotation = floatAttr(e, "rotation");
        o.visible = boolAttr(e, "visible", true);
        unsigned raw = 0;
        e->QueryUnsignedAttribute("gid", &raw);
        // One raw number carries both the gid and the flip flags. The split has to come before
        // readShape, which tests o.gid.
        o.gid = tmx::gidOf(raw);
        o.flipFlags = tmx::flagsOf(raw);
        if (!readShape(e, o, ctx)) return false;
        o.properties = readProperties(e);
        out.push_back(std::move(o));
    }
    return true;
}

}  // namespace engine::tmxread
