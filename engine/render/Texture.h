#pragma once
// A picture on the renderer: either a page of its own or a rectangle packed
// into a shared atlas page (so small pictures batch together).
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    ~Texture() override;
    // Backend handle of the page the pixels live on (0 = none).
    uint32_t getPage() const { return _page; }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    // Texture coordinates of this picture on its page: u0,v0 top-left, u1,v1 bottom-right.
    float u0() const { return _u0; }
    float v0() const { return _v0; }
    float u1() const { return _u1; }
    float v1() const { return _v1; }
    const std::string& getName() const { return _name; }

    static Texture* create(uint32_t page, int width, int height, float u0, float v0, float u1, float v1,
                           bool premultiplied, const std::string& name);

private:
    friend class TextureCache;
    Texture() = default;
    // Set for textures the cache made: the last one on a page frees the page when it goes.
    bool _holdsPage = false;
    // The cache's clear count when made: after a clear the page number may belong to a new page.
    unsigned _cacheGeneration = 0;
    uint32_t _page = 0;
    int _width = 0, _height = 0;
    float _u0 = 0, _v0 = 0, _u1 = 1, _v1 = 1;
    bool _premultiplied = true;
    std::string _name;
};

}  // namespace engine
