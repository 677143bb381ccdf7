#pragma once
// A panel: a sized container with an optional background (solid colour or a
// picture) that can clip its children to its rectangle.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    const char* getKind() const override { return "Layout"; }
    bool isKindOf(std::string_view kind) const override { return kind == "Layout" || Widget::isKindOf(kind); }

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    void setBackGroundColor(const Color3B& color) { _backColor = color; }
    void setBackGroundColorOpacity(uint8_t opacity) { _backOpacity = opacity; }
    // Stretched over the panel (or as a nine-patch); "" removes it.
    void setBackGroundImage(const std::string& file) { _backImage.load(file); }
    void setBackGroundImageScale9Enabled(bool on) { _backScale9 = on; }
    void setBackGroundImageCapInsets(const CapInsets& insets) { _backInsets = insets; }

    // Children are drawn and touched only inside the panel's rectangle.
    void setClippingEnabled(bool on) { _clipping = on; }
    bool isClippingEnabled() const override { return _clipping; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Layout();
    Widget* createCloneInstance() const override { return Layout::create(); }
    void copySpecialProperties(const Widget* source) override;
    // Drawn above the children, inside the clip (a scroll bar).
    virtual void drawOverlay(Renderer&, const AffineTransform&, uint8_t) {}

private:
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backColor;
    uint8_t _backOpacity = 255;
    Picture _backImage;
    bool _backScale9 = false;
    CapInsets _backInsets;
    bool _clipping = false;
};

}  // namespace engine::ui
