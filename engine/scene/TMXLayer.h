#pragma once
// One tile layer of a map, drawn as textured quads, one draw call per
// picture page as long as no tile reaches out of its cell.
#include <memory>
#include <optional>
#include <vector>

#include "engine/io/TMXMapInfo.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/TMXMapFrame.h"

namespace engine {

class TMXLayer : public Node {
public:
    // `map` must hold `layer`; the layer keeps the map data alive.
    static TMXLayer* create(std::shared_ptr<const TMXMapInfo> map, const TMXLayerInfo& layer,
                            const TMXMapFrame& frame);

    const std::string& getLayerName() const { return _layer->name; }
    const TMXLayerInfo& getInfo() const { return *_layer; }
    const ValueMap& getProperties() const { return _layer->properties; }
    Value getProperty(const std::string& name) const;
    // Gid at Tiled tile coordinates (row 0 at the top), flip flags stripped
    // and handed back in `flags`; 0 for an empty cell or one outside.
    uint32_t getTileGIDAt(int column, int row, uint32_t* flags = nullptr) const;
    // Quads drawn per frame (tiles whose picture is there).
    size_t getDrawnTileCount() const { return _tiles.size(); }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

private:
    struct TileQuad {
        const Texture* texture;
        AffineTransform local;  // cell placement and diagonal flip
        Size size;
        float u0, v0, u1, v1;
    };
    TMXLayer() = default;
    bool initWithLayer(std::shared_ptr<const TMXMapInfo> map, const TMXLayerInfo& layer,
                       const TMXMapFrame& frame);
    void addTile(uint32_t raw, int column, int row, const TMXMapFrame& frame);
    const Texture* textureFor(const TMXTilesetInfo& ts, const std::string& source);

    std::shared_ptr<const TMXMapInfo> _map;
    const TMXLayerInfo* _layer = nullptr;
    std::vector<TileQuad> _tiles;
    std::vector<RefPtr<Texture>> _textures;
    bool _overlapping = false;
};

// The picture of a tileset or tile, with the tileset's colour key made
// transparent. Null, with a log line, when the picture cannot be had.
Texture* tilesetTexture(const std::string& source, const std::optional<Color3B>& transparentColor);

}  // namespace engine
