#pragma once
// A number-atlas label: characters cut from one char-map picture in cells of
// item width x item height, row by row, starting at `startChar`. One quad per
// character, all from one texture, so a whole label is one draw call.
// Characters the map does not hold leave a gap.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Texture* getTexture() const { return _texture.get(); }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartChar() const { return _startChar; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    LabelAtlas() = default;
    using Node::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              int startChar);

private:
    // Cell of a character in the map, false when the map has none.
    bool cellOf(unsigned char c, int& column, int& row) const;

    std::string _text;
    RefPtr<Texture> _texture;
    int _itemWidth = 0, _itemHeight = 0, _startChar = 0;
};

}  // namespace engine
