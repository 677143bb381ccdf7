#pragma once
// A button: normal, pressed and disabled pictures. While a finger holds it,
// it shows the pressed picture, or grows a little when it has none; dimmed,
// it shows the disabled picture (or a darkened normal one) and ignores touches.
// An optional title is drawn centred on the picture.
#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    const char* getKind() const override { return "Button"; }
    bool isKindOf(std::string_view kind) const override { return kind == "Button" || Widget::isKindOf(kind); }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalFile() const { return _normal.file(); }
    const std::string& getPressedFile() const { return _pressed.file(); }

    // Growth while held when there is no pressed picture (0.1 = 10 % larger).
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }
    void setScale9Enabled(bool on) { _scale9 = on; }
    void setCapInsets(const CapInsets& insets) { _capInsets = insets; }
    const CapInsets& getCapInsets() const { return _capInsets; }

    // Title (created on first use, in the game's font).
    void setTitleText(const std::string& text);
    std::string getTitleText() const { return _title ? _title->getString() : ""; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _title ? _title->getFontSize() : kTitleFontSize; }
    void setTitleFontName(const std::string& fontFile);

    // The picture drawn now (pressed, disabled or normal).
    const Texture* getShownTexture() const;
    // Scale the picture is drawn at around the centre (1 when not held).
    float getShownZoom() const;

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Button();
    bool init() override;
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* source) override;
    Size naturalSize() const override { return _normal.size(); }

private:
    static constexpr float kTitleFontSize = 24;
    Label* title();

    RefPtr<Label> _title;
    Picture _normal, _pressed, _disabled;
    float _zoomScale = 0.1f;
    bool _scale9 = false;
    CapInsets _capInsets;
};

}  // namespace engine::ui
