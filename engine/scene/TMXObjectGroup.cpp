/*
 * Converts a group's parsed objects to value maps in the constructor and answers lookups from
 * them. A position passes through localCentre(), which finds the middle of the shape,
 * objectCentre(), which rotates it about the object's (x, y), and reportedObjectPosition(), which
 * adds the group offset and changes to node space. The group keeps a pointer to its info, so that
 * data must outlive it.
 */
#include "engine/scene/TMXObjectGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Centre of the shape relative to the object's (x, y), before rotation.
Vec2 localCentre(const TMXObjectInfo& o) {
    switch (o.shape) {
        case TMXObjectShape::POINT:
            return {};
        case TMXObjectShape::TILE:
            // Tile objects stand on their (x, y): the picture lies above it.
            return Vec2(o.width / 2, -o.height / 2);
        case TMXObjectShape::POLYGON:
        case TMXObjectShape::POLYLINE: {
            if (o.points.empty()) return {};
            // This is the middle of the bounding box, not the average of the points: (0, 0), (10,
            // 0), (10, 4) give (5, 2).
            Vec2 lo = o.points[0], hi = o.points[0];
            for (Vec2 p : o.points) {
                lo = Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
                hi = Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
            }
            return (lo + hi) / 2;
        }
        default:
            return Vec2(o.width / 2, o.height / 2);
    }
}
}  // namespace

Vec2 objectCentre(const TMXObjectInfo& o) {
    // A 32x16 rectangle at (100, 50) has its local centre at (16, 8). Turned by 90 degrees that
    // becomes (-8, 16), so the result is (92, 66).
    Vec2 c = localCentre(o);
    // Tiled turns objects clockwise about (x, y); with y down that is the usual matrix.
    double a = o.rotation * M_PI / 180.0;
    auto ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
    return Vec2(o.x + c.x * ca - c.y * sa, o.y + c.x * sa + c.y * ca);
}

Vec2 reportedObjectPosition(const TMXObjectInfo& o, Vec2 groupOffset, const TMXMapFrame& frame) {
    Vec2 centre = frame.toNodeSpace(objectCentre(o) + groupOffset);
    // Half a tile leads from the centre to the box's corner; the further whole tile in y is the
    // lowering. With 32x32 tiles a centre at (48, 80) is reported as (32, 32).
    return Vec2(centre.x - frame.tileSize.width / 2, centre.y - frame.tileSize.height * 1.5f);
}

TMXObjectGroup::TMXObjectGroup(const TMXObjectGroupInfo& info, const TMXMapFrame& frame) : _info(&info) {
    for (const TMXObjectInfo& o : info.objects) {
        Vec2 p = reportedObjectPosition(o, info.offset, frame);
        ValueMap m{{"id", o.id},
                   {"name", o.name},
                   {"type", o.type},
                   {"x", p.x},
                   {"y", p.y},
                   {"width", o.width},
                   {"height", o.height},
                   {"rotation", o.rotation},
                   {"gid", static_cast<int>(o.gid)},
                   {"visible", o.visible}};
        for (const auto& [key, value] : o.properties)
            m[key] = value;
        _objects.emplace_back(std::move(m));
    }
}

Value TMXObjectGroup::getProperty(const std::string& name) const {
    auto it = _info->properties.find(name);
    return it == _info->properties.end() ? Value() : it->second;
}

ValueMap TMXObjectGroup::getObject(const std::string& name) const {
    // The constructor adds one map per object in the same order, so index i fits both lists. The
    // name is compared in the parsed data because a property called "name" may have replaced the
    // one in the map.
    for (size_t i = 0; i < _info->objects.size(); ++i)
        if (_info->objects[i].name == name) return _objects[i].asValueMap();
    return {};
}

}  // namespace engine
