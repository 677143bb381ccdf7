#pragma once
// A text node: TrueType glyphs from a font file in the assets, laid out in
// a box (wrapping, alignment), drawn as one quad per glyph from the shared
// glyph atlas, with optional outline or shadow layers beneath the fill. Text
// and node colour tint the quads, so labels batch with each other and with
// pictures on the same atlas page. A label whose font is missing exists, empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextLayout.h"
#include "engine/scene/TextRaster.h"

namespace engine {

class Font;

class Label : public Node {
public:
    static constexpr const char* kDefaultFont = "fonts/Comfortaa-Bold.ttf";

    // `dimensions` 0 x 0: the box fits the text; a width wraps lines in it.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setDimensions(const Size& dimensions);
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return _box.hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return _box.vAlign; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _effects.fill; }
    void enableOutline(const Color4B& color, int size);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Vec2& offset = Vec2(2, -2));

    size_t getLineCount() const { return _layout.lines.size(); }
    const TextLayout& getLayout() const { return _layout; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Label();
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

private:
    enum class Layer : uint8_t { SHADOW, OUTLINE, FILL };
    struct GlyphQuad {
        RefPtr<Texture> texture;
        Vec2 origin;  // bottom-left corner in the node's space
        Layer layer;
    };
    void relayout();
    void updateGlyphs();

    std::string _text;
    std::string _fontFile;
    float _fontSize = 24;
    TextBox _box;
    TextEffects _effects;
    std::shared_ptr<Font> _font;
    TextLayout _layout;
    // Shadow quads first, then outline, then fill: each layer over the one before.
    std::vector<GlyphQuad> _quads;
    unsigned _textureGeneration = 0;  // the texture cache's, when the quads were made
    bool _glyphsDirty = true;
};

}  // namespace engine
