#pragma once
// A number label drawn from a char-map picture: cells of item width x item
// height holding the characters from the start character on. With a max
// width, a longer number is drawn smaller to fit it.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/FitWidth.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, char startChar);
    const char* getKind() const override { return "TextAtlas"; }
    bool isKindOf(std::string_view kind) const override {
        return kind == "TextAtlas" || Widget::isKindOf(kind);
    }

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return _atlas->getString(); }
    const std::string& getCharMapFile() const { return _charMapFile; }
    int getItemWidth() const { return _atlas->getItemWidth(); }
    int getItemHeight() const { return _atlas->getItemHeight(); }
    char getStartChar() const { return static_cast<char>(_atlas->getStartChar()); }
    // 0 lifts the limit.
    void setMaxWidth(float width);

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    TextAtlas() = default;
    bool init() override;
    Widget* createCloneInstance() const override { return TextAtlas::create(); }
    void copySpecialProperties(const Widget* source) override;
    Size naturalSize() const override { return _fit.fitted(_atlas->getContentSize()); }

private:
    RefPtr<LabelAtlas> _atlas;
    std::string _charMapFile;
    FitWidth _fit;
};

}  // namespace engine::ui
