#pragma once
// The renderer interface. The scene walk hands it textured quads; quads that
// follow each other with the same page, blend and stencil state go out as one
// draw call. Backends (GL, null) only implement the primitive operations.
#include <cstdint>
#include <vector>

#include "engine/base/AppConfig.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

// GL blend factors, by their GL values so layouts and plists can name them.
struct BlendFunc {
    uint32_t src = 1;      // GL_ONE
    uint32_t dst = 0x303;  // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc premultiplied() { return {1, 0x303}; }
    static constexpr BlendFunc additive() { return {0x302, 1}; }
};

struct QuadVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex v[4];
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    void beginFrame(const Color4F& clear);
    void endFrame();

    // Queues a quad drawn with the texture's page (null = untextured white).
    void drawQuad(const Texture* texture, const BlendFunc& blend, const Quad& quad);
    // Convenience: a rectangle of `size` at the origin of `transform`, with the texture's full picture.
    void drawTexturedRect(const Texture* texture, const BlendFunc& blend, const AffineTransform& transform,
                          const Size& size, const Color4B& color, bool flipX = false, bool flipY = false);
    // The same with an explicit texture sub-rectangle in page coordinates.
    void drawTexturedRect(const Texture* texture, const BlendFunc& blend, const AffineTransform& transform,
                          const Size& size, const Color4B& color, float u0, float v0, float u1, float v1);

    // Clipping: quads between beginStencil and beginClippedContent write the
    // stencil mask (fragments with alpha <= threshold do not count); content
    // quads then draw only inside it (or outside, inverted). Levels nest.
    void beginStencil(float alphaThreshold, bool inverted);
    void beginClippedContent();
    void endClip();
    int getClipDepth() const { return static_cast<int>(_clips.size()); }

    // Counters of the last finished frame, and of the one being drawn.
    const FrameStats& lastFrameStats() const { return _last; }

    // Texture pages: RGBA8 pixels, premultiplied alpha, rows top to bottom;
    // null pixels make a transparent page (atlas pages are filled piece by piece).
    virtual uint32_t createPage(int width, int height, const uint8_t* rgba) = 0;
    virtual void updatePage(uint32_t page, int x, int y, int width, int height, const uint8_t* rgba) = 0;
    virtual void deletePage(uint32_t page) = 0;
    // Reads back the last frame as RGBA8, rows top to bottom (empty if the backend cannot).
    virtual std::vector<uint8_t> readPixels(int& width, int& height) = 0;
    // Design size the frame is drawn in.
    void setDesignSize(const Size& s) { _designSize = s; }
    const Size& getDesignSize() const { return _designSize; }

protected:
    enum class StencilMode { OFF, WRITE, TEST };
    struct BatchState {
        uint32_t page = 0;
        BlendFunc blend;
        StencilMode mode = StencilMode::OFF;
        int depth = 0;  // clip nesting level the state refers to
        float alphaThreshold = 0;
        bool inverted = false;
        bool operator==(const BatchState&) const = default;
    };
    virtual void doBeginFrame(const Color4F& clear) = 0;
    virtual void doEndFrame() = 0;
    // One draw call of consecutive quads with one state.
    virtual void submit(const BatchState& state, const Quad* quads, size_t count) = 0;
    // Clears the stencil bits of a clip level before its mask is drawn.
    virtual void clearStencilLevel(int depth) = 0;
    // Whether the open clip at `level` (1 = outermost) is inverted; a backend
    // needs every enclosing level to test nested content.
    bool isClipInverted(int level) const {
        return level >= 1 && level <= getClipDepth() && _clips[level - 1].inverted;
    }

private:
    struct Clip {
        float alphaThreshold;
        bool inverted;
        bool writing;
    };
    BatchState stateFor(const Texture* texture, const BlendFunc& blend) const;
    void flush();

    std::vector<Quad> _pending;
    BatchState _pendingState;
    std::vector<Clip> _clips;
    FrameStats _current, _last;
    Size _designSize = appConfig().designSize;
};

}  // namespace engine
