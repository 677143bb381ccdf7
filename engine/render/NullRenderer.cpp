/*
 * Keeps a record of pages and submitted batches without drawing anything. During a frame submit
 * fills the working lists, and ending the frame hands them over as the last frame's, which the
 * accessors read.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

uint32_t NullRenderer::createPage(int width, int height, const uint8_t*) {
    uint32_t id = _nextPage++;
    _pages[id] = {width, height};
    return id;
}

void NullRenderer::updatePage(uint32_t, int, int, int, int, const uint8_t*) {}

void NullRenderer::deletePage(uint32_t page) {
    _pages.erase(page);
}

std::vector<uint8_t> NullRenderer::readPixels(int& width, int& height) {
    width = height = 0;
    return {};
}

void NullRenderer::doBeginFrame(const Color4F&) {
    _batches.clear();
    _quads.clear();
}

void NullRenderer::doEndFrame() {
    // The swap copies nothing. It leaves the older frame in the working lists until the next
    // doBeginFrame clears them.
    _lastBatches.swap(_batches);
    _lastQuads.swap(_quads);
}

void NullRenderer::submit(const BatchState& state, const Quad* quads, size_t count) {
    _batches.push_back({state.page, state.blend, state.depth, state.mode == StencilMode::WRITE, count});
    if (_keepQuads) _quads.insert(_quads.end(), quads, quads + count);
}

}  // namespace engine
