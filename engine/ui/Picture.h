#pragma once
// A picture a widget draws: its file name and texture, and the drawing of it
// stretched or as a nine-patch. A missing file leaves the texture empty (the
// texture cache logs it once) and draws nothing.
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine::ui {

// Border widths of a nine-patch, in picture pixels; the middle stretches.
struct CapInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CapInsets&) const = default;
};

class Picture {
public:
    // Empty name clears the picture.
    void load(const std::string& file);
    const std::string& file() const { return _file; }
    Texture* texture() const { return _texture.get(); }
    bool empty() const { return !_texture; }
    Size size() const { return _texture ? _texture->getContentSize() : Size(); }

private:
    std::string _file;
    RefPtr<Texture> _texture;
};

// The whole picture stretched over `size` at the origin of `transform`.
void drawStretched(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
                   const Size& size, const Color4B& color);
// Corners keep their size, edges stretch one way, the middle both: nine quads.
// Borders wider than `size` shrink in proportion so they still fit.
void drawNinePatch(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
                   const Size& size, const CapInsets& insets, const Color4B& color);
// Nine-patch when `scale9` is set, stretched otherwise.
void drawPicture(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
                 const Size& size, const Color4B& color, bool scale9, const CapInsets& insets);

AffineTransform translated(const AffineTransform& t, float x, float y);

}  // namespace engine::ui
