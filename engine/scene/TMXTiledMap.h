#pragma once
// A Tiled map on screen: one child node per tile layer and image layer, in
// the file's order, over the map's area with its lower-left corner at the
// node's origin. Object groups are not drawn; they are data for the game.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/TMXMapInfo.h"
#include "engine/scene/Node.h"
#include "engine/scene/TMXLayer.h"
#include "engine/scene/TMXMapFrame.h"
#include "engine/scene/TMXObjectGroup.h"

namespace engine {

class TMXTiledMap : public Node {
public:
    // Null, with a log line, when the map or one of its tilesets is missing or broken.
    static TMXTiledMap* create(const std::string& filename);
    static TMXTiledMap* createWithInfo(std::unique_ptr<TMXMapInfo> info);

    const TMXMapInfo& getMapInfo() const { return *_info; }
    const TMXMapFrame& getFrame() const { return _frame; }
    // In tiles, and the size of one tile in pixels.
    Size getMapSize() const {
        return Size(static_cast<float>(_frame.columns), static_cast<float>(_frame.rows));
    }
    Size getTileSize() const { return _info->tileSize; }

    const ValueMap& getProperties() const { return _info->properties; }
    // A null value when the map has no such property.
    Value getProperty(const std::string& name) const;

    // Null when the map has no group of that name, so a caller walking
    // numbered groups sees where the numbers stop. Valid while the map lives.
    const TMXObjectGroup* getObjectGroup(const std::string& name) const;
    // Null when there is no tile layer of that name.
    TMXLayer* getLayer(const std::string& name) const;

    // Tiled tile coordinates (column, row from the top) of a point in this node's space.
    Vec2 tileCoordForPosition(Vec2 position) const;

private:
    TMXTiledMap() = default;
    bool initWithInfo(std::unique_ptr<TMXMapInfo> info);
    void addImageLayer(const TMXImageLayerInfo& layer, int z);

    std::shared_ptr<const TMXMapInfo> _info;
    TMXMapFrame _frame;
    std::vector<TMXObjectGroup> _objectGroups;
    std::vector<RefPtr<TMXLayer>> _layers;
};

}  // namespace engine
