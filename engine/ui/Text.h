#pragma once
// A text widget: a label in a TrueType font. Its size follows the text until
// a size is set; then the text wraps and aligns inside that area. With a
// max width, a longer unwrapped text is drawn smaller to fit it.
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/ui/FitWidth.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    const char* getKind() const override { return "Text"; }
    bool isKindOf(std::string_view kind) const override { return kind == "Text" || Widget::isKindOf(kind); }

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    void setFontName(const std::string& fontFile);
    void setTextColor(const Color4B& color) { _label->setTextColor(color); }
    const Color4B& getTextColor() const { return _label->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment a);
    void enableOutline(const Color4B& color, int size);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Vec2& offset = Vec2(2, -2));
    // The area the text wraps in: the same as setting the size.
    void setTextAreaSize(const Size& size) { setContentSize(size); }
    void setContentSize(const Size& size) override;
    Label* getLabel() const { return _label.get(); }
    // 0 lifts the limit.
    void setMaxWidth(float width);

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Text() = default;
    bool init() override;
    Widget* createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget* source) override;
    Size naturalSize() const override { return _fit.fitted(_label->getContentSize()); }

private:
    struct Outline {
        Color4B color;
        int size;
    };
    struct Shadow {
        Color4B color;
        Vec2 offset;
    };
    RefPtr<Label> _label;
    std::optional<Outline> _outline;
    std::optional<Shadow> _shadow;
    FitWidth _fit;
};

}  // namespace engine::ui
