#pragma once
// The OpenGL ES 2 backend: two shaders (plain, and alpha-tested for stencil
// masks), one streamed vertex buffer, pages as GL textures. Runs unchanged on a desktop GL 2.1 context (the shaders are
// written in the common subset and get a version line per API).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    // Needs a current GL context; false (with a log line) when the shaders do not build.
    bool init();
    ~GLRenderer() override;

    // Window pixels the frame is drawn into and the part of them the design area covers.
    void setFramebufferSize(int width, int height);
    void setViewport(int x, int y, int width, int height);
    // The same from a rectangle in window points, `kx` x `ky` pixels each (high-density screens).
    void setViewport(const Rect& points, float kx, float ky);

    uint32_t createPage(int width, int height, const uint8_t* rgba) override;
    void updatePage(uint32_t page, int x, int y, int width, int height, const uint8_t* rgba) override;
    void deletePage(uint32_t page) override;
    std::vector<uint8_t> readPixels(int& width, int& height) override;

    // Deepest clip nesting the stencil bits allow.
    static constexpr int kMaxClipDepth = 8;

protected:
    void doBeginFrame(const Color4F& clear) override;
    void doEndFrame() override;
    void submit(const BatchState& state, const Quad* quads, size_t count) override;
    void clearStencilLevel(int depth) override;

private:
    struct Program {
        uint32_t id = 0;
        int uProjection = -1, uTexture = -1, uAlphaThreshold = -1;
    };
    bool buildProgram(Program& program, const char* prelude, const char* fragmentShader);
    void applyState(const BatchState& state);
    void applyStencil(const BatchState& state);

    bool _es = true;
    Program _drawProgram, _maskProgram;
    const Program* _current = nullptr;
    uint32_t _vertexBuffer = 0, _indexBuffer = 0;
    uint32_t _whitePage = 0;
    int _aPosition = -1, _aTexCoord = -1, _aColor = -1;
    int _fbWidth = 0, _fbHeight = 0;
    int _vpX = 0, _vpY = 0, _vpWidth = 0, _vpHeight = 0;
    bool _warnedDepth = false;
};

}  // namespace engine
