#pragma once
// A progress bar: shows the part of its picture that the percent covers,
// growing from the left (or from the right).
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0);
    const char* getKind() const override { return "LoadingBar"; }
    bool isKindOf(std::string_view kind) const override {
        return kind == "LoadingBar" || Widget::isKindOf(kind);
    }

    void loadTexture(const std::string& file);
    const std::string& getFile() const { return _picture.file(); }
    // Clamped to 0 .. 100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    // LEFT fills from the left edge rightwards.
    void setDirection(Direction d) { _direction = d; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget* source) override;
    Size naturalSize() const override { return _picture.size(); }

private:
    Picture _picture;
    float _percent = 0;
    Direction _direction = Direction::LEFT;
};

}  // namespace engine::ui
