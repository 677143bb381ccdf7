/*
 * Gathers quads into batches and passes each batch to the backend's submit. drawTexturedRect turns
 * a rectangle into a quad, drawQuad queues it, and flush sends the queue when the state changes, a
 * clip step comes or the frame ends. The clip stack supplies the stencil part of a batch's state.
 * A clip runs beginStencil, beginClippedContent, endClip, all between beginFrame and endFrame.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// Leaves _holdsPage false, so destroying the texture does not touch the page unless the cache
// claims it afterwards.
Texture* Texture::create(uint32_t page, int width, int height, float u0, float v0, float u1, float v1,
                         bool premultiplied, const std::string& name) {
    auto* t = new Texture();
    t->_page = page;
    t->_width = width;
    t->_height = height;
    t->_u0 = u0;
    t->_v0 = v0;
    t->_u1 = u1;
    t->_v1 = v1;
    t->_premultiplied = premultiplied;
    t->_name = name;
    t->autorelease();
    return t;
}

void Renderer::beginFrame(const Color4F& clear) {
    _pending.clear();
    _clips.clear();
    _current = {};
    doBeginFrame(clear);
}

void Renderer::endFrame() {
    // Has to come before doEndFrame, so the last batch still belongs to this frame, and before
    // _current is copied, so it is counted.
    flush();
    if (!_clips.empty()) {
        log("renderer: %zu clip level(s) left open at the end of the frame", _clips.size());
        _clips.clear();
    }
    doEndFrame();
    _last = _current;
}

Renderer::BatchState Renderer::stateFor(const Texture* texture, const BlendFunc& blend) const {
    BatchState s;
    s.page = texture ? texture->getPage() : 0;
    s.blend = blend;
    if (!_clips.empty()) {
        const Clip& c = _clips.back();
        s.mode = c.writing ? StencilMode::WRITE : StencilMode::TEST;
        // Levels count from 1, so a clip inside another gives 2 and 0 is left for unclipped
        // drawing. Only the innermost clip's settings go into the state.
        s.depth = static_cast<int>(_clips.size());
        s.alphaThreshold = c.alphaThreshold;
        s.inverted = c.inverted;
    }
    return s;
}

void Renderer::drawQuad(const Texture* texture, const BlendFunc& blend, const Quad& quad) {
    BatchState s = stateFor(texture, blend);
    // Queued quads share one state, so a different one sends them first. Pages A, A, B, A make
    // three draw calls, because draw order is kept.
    if (!_pending.empty() && !(s == _pendingState)) flush();
    _pendingState = s;
    _pending.push_back(quad);
}

void Renderer::drawTexturedRect(const Texture* texture, const BlendFunc& blend,
                                const AffineTransform& transform, const Size& size, const Color4B& color,
                                bool flipX, bool flipY) {
    float u0 = texture ? texture->u0() : 0, v0 = texture ? texture->v0() : 0;
    float u1 = texture ? texture->u1() : 1, v1 = texture ? texture->v1() : 1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    drawTexturedRect(texture, blend, transform, size, color, u0, v0, u1, v1);
}

void Renderer::drawTexturedRect(const Texture* texture, const BlendFunc& blend,
                                const AffineTransform& transform, const Size& size, const Color4B& color,
                                float u0, float v0, float u1, float v1) {
    Quad q;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    const float us[4] = {u0, u1, u0, u1};
    // The corners start at the bottom, so the first two take v1, the lower edge of the picture.
    const float vs[4] = {v1, v1, v0, v0};  // v runs top to bottom on the page
    for (int i = 0; i < 4; ++i) {
        Vec2 p = transform.apply(corners[i]);
        q.v[i] = {p.x, p.y, us[i], vs[i], color.r, color.g, color.b, color.a};
    }
    drawQuad(texture, blend, q);
}

void Renderer::beginStencil(float alphaThreshold, bool inverted) {
    // Earlier quads must reach the backend before clearStencilLevel runs, or they would be drawn
    // after the clear.
    flush();
    _clips.push_back({alphaThreshold, inverted, true});
    clearStencilLevel(static_cast<int>(_clips.size()));
}

void Renderer::beginClippedContent() {
    flush();
    if (!_clips.empty()) _clips.back().writing = false;
}

void Renderer::endClip() {
    flush();
    if (!_clips.empty()) _clips.pop_back();
}

void Renderer::flush() {
    if (_pending.empty()) return;
    submit(_pendingState, _pending.data(), _pending.size());
    _current.drawCalls += 1;
    _current.quads += static_cast<int>(_pending.size());
    _pending.clear();
}

}  // namespace engine
