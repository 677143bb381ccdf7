#pragma once
// Draws nothing but keeps the books: pages, draw calls, quads, and the
// batches of the last frame, so headless tests can assert what would be drawn.
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct Batch {
        uint32_t page;
        BlendFunc blend;
        int clipDepth;
        bool stencilWrite;
        size_t quads;
    };
    uint32_t createPage(int width, int height, const uint8_t* rgba) override;
    void updatePage(uint32_t page, int x, int y, int width, int height, const uint8_t* rgba) override;
    void deletePage(uint32_t page) override;
    std::vector<uint8_t> readPixels(int& width, int& height) override;

    const std::vector<Batch>& lastFrameBatches() const { return _lastBatches; }
    // Every quad of the last frame, in draw order.
    const std::vector<Quad>& lastFrameQuads() const { return _lastQuads; }
    size_t livePages() const { return _pages.size(); }
    // Off: batches are still counted, but their quads are not copied (bulk headless play).
    void setKeepQuads(bool keep) { _keepQuads = keep; }

protected:
    void doBeginFrame(const Color4F&) override;
    void doEndFrame() override;
    void submit(const BatchState& state, const Quad* quads, size_t count) override;
    void clearStencilLevel(int) override {}

private:
    uint32_t _nextPage = 1;
    bool _keepQuads = true;
    std::unordered_map<uint32_t, std::pair<int, int>> _pages;
    std::vector<Batch> _batches, _lastBatches;
    std::vector<Quad> _quads, _lastQuads;
};

}  // namespace engine
