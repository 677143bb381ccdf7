#pragma once
// A real GL frame for pixel tests: one SDL window (under Xvfb, Mesa's
// software GL) shared by the binary, the headless harness for everything
// else, and the frame read back before it is shown.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/sdl2/SdlView.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace gltest {

struct Pixel {
    int r, g, b;
};
inline constexpr Pixel kBlack{0, 0, 0}, kGreen{0, 255, 0}, kRed{255, 0, 0};

// Each channel within `tolerance`.
::testing::AssertionResult near(const Pixel& got, const Pixel& want, int tolerance = 3);
// A colour layer w x h at (x, y).
engine::LayerColor* rect(engine::Color4B c, float x, float y, float w, float h);

// Fails each test at once when no window can be opened.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
};

class GlStage {
public:
    // 320 x 568 window: half the design size, so a design unit is half a pixel.
    GlStage();
    // A window of another size (its shape need not be 9:16).
    explicit GlStage(engine::Size window);
    ~GlStage();
    engine::Scene* scene() const { return _scene; }
    // Draws one frame through the director and keeps its pixels.
    void frame();
    // The colour at a design point (origin bottom-left) of the last frame.
    Pixel at(float x, float y) const;
    // The colour at a window pixel (origin top-left); -1s outside the window.
    Pixel atWindow(int x, int y) const;
    engine::SdlView& view() const;
    engine::GLRenderer& renderer();

    // Whether a window could be opened at all.
    static bool available();

private:
    engine::Harness _harness;
    engine::Scene* _scene;
    std::vector<uint8_t> _pixels;
    int _width = 0, _height = 0;
};

}  // namespace gltest
