/*
 * Holds one replaceable picture with its nine-patch settings and takes its natural size from that
 * picture.
 */
#pragma once
// A picture widget whose picture can change at run time.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);
    const char* getKind() const override { return "ImageView"; }
    // Other names go to the base class, so an image view also answers to the kinds Widget accepts.
    bool isKindOf(std::string_view kind) const override {
        return kind == "ImageView" || Widget::isKindOf(kind);
    }

    void loadTexture(const std::string& file);
    const std::string& getFile() const { return _picture.file(); }
    // Null when no picture is loaded or its file is missing.
    Texture* getTexture() const { return _picture.texture(); }
    void setScale9Enabled(bool on) { _scale9 = on; }
    void setCapInsets(const CapInsets& insets) { _capInsets = insets; }
    const CapInsets& getCapInsets() const { return _capInsets; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    ImageView() = default;
    // Starts without a picture; copySpecialProperties() carries over the source's own settings.
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* source) override;
    // An empty Size when there is no texture.
    Size naturalSize() const override { return _picture.size(); }

private:
    Picture _picture;
    bool _scale9 = false;
    CapInsets _capInsets;
};

}  // namespace engine::ui
