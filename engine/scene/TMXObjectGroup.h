#pragma once
// An object group as the game reads it: its properties and one value map per
// object. docs/levels.md explains the keys and where "x" and "y" point.
#include <string>

#include "engine/base/Value.h"
#include "engine/io/TMXMapInfo.h"
#include "engine/scene/TMXMapFrame.h"

namespace engine {

// The position reported for an object: the lower-left corner of a tile-sized
// box centred on the object, in the map node's space, lowered by one tile.
// So a map node at (-tw/2, -th/2) puts an object authored on the tile in
// column c, row r (counted from the bottom) at x/tw + 0.5 in [c, c+1) and
// y/th + 1.5 in [r, r+1), whatever its kind.
Vec2 reportedObjectPosition(const TMXObjectInfo& object, Vec2 groupOffset, const TMXMapFrame& frame);
// The centre of the object's shape, in Tiled's pixel space (rotation included).
Vec2 objectCentre(const TMXObjectInfo& object);

class TMXObjectGroup {
public:
    TMXObjectGroup(const TMXObjectGroupInfo& info, const TMXMapFrame& frame);

    const std::string& getGroupName() const { return _info->name; }
    const ValueMap& getProperties() const { return _info->properties; }
    // A null value when the group has no such property.
    Value getProperty(const std::string& name) const;
    // In file order. Keys: "id", "name", "type", "x", "y", "width", "height",
    // "rotation", "gid", "visible", then the object's properties, which win
    // over those of the same name.
    const ValueVector& getObjects() const { return _objects; }
    // The first object of that name; empty when there is none.
    ValueMap getObject(const std::string& name) const;
    const TMXObjectGroupInfo& getInfo() const { return *_info; }

private:
    const TMXObjectGroupInfo* _info;
    ValueVector _objects;
};

}  // namespace engine
