#pragma once
// Texture coordinates of a drawn vertex within its picture (0..1 across it), wherever the
// atlas put the picture on its page.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace testing_support {

inline engine::Vec2 inPicture(const engine::Texture& t, float u, float v) {
    return engine::Vec2((u - t.u0()) / (t.u1() - t.u0()), (v - t.v0()) / (t.v1() - t.v0()));
}

// The same for a quad's middle.
inline engine::Vec2 middleInPicture(const engine::Texture& t, const engine::Quad& q) {
    return inPicture(t, (q.v[0].u + q.v[3].u) / 2, (q.v[0].v + q.v[3].v) / 2);
}

// The cached picture of a file, which must be loaded already.
inline const engine::Texture& cachedPicture(const std::string& name) {
    return *engine::TextureCache::getInstance()->getTextureForKey(name);
}

}  // namespace testing_support
