#pragma once
// A real GL frame for pixel tests: one SDL window (under Xvfb, Mesa's
// software GL) shared by the binary, the headless harness for everything
// else, and the frame read back before it is shown.
#include <memory>
#include <vector>

#include "engine/platform/sdl2/SdlView.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace gltest {

struct Pixel {
    int r, g, b;
};

class GlStage {
public:
    // 320 x 568 window: half the design size, so a design unit is half a pixel.
    GlStage();
    ~GlStage();
    engine::Scene* scene() const { return _scene; }
    // Draws one frame through the director and keeps its pixels.
    void frame();
    // The colour at a design point (origin bottom-left) of the last frame.
    Pixel at(float x, float y) const;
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
