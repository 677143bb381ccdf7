#pragma once
// A nine-patch picture: corners keep their size, edges and middle stretch to
// the content size. Used for panels and frames that change size.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Scale9Sprite : public Widget {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const CapInsets& insets);
    const char* getKind() const override { return "Scale9Sprite"; }
    bool isKindOf(std::string_view kind) const override {
        return kind == "Scale9Sprite" || Widget::isKindOf(kind);
    }

    void setTexture(const std::string& file);
    const std::string& getFile() const { return _picture.file(); }
    void setCapInsets(const CapInsets& insets) { _capInsets = insets; }
    const CapInsets& getCapInsets() const { return _capInsets; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Scale9Sprite() = default;
    Widget* createCloneInstance() const override { return Scale9Sprite::create(); }
    void copySpecialProperties(const Widget* source) override;
    Size naturalSize() const override { return _picture.size(); }

private:
    Picture _picture;
    CapInsets _capInsets;
};

}  // namespace engine::ui
