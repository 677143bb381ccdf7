/*
 * Finds places for pictures on a square page and builds the bordered copies that go there.
 * AtlasPage holds no pixels, only the packer's record of used space.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>

namespace engine {

struct AtlasPage::Packer {
    stbrp_context context;
    std::vector<stbrp_node> nodes;
};

AtlasPage::AtlasPage() : _packer(std::make_unique<Packer>()) {
    // The packer's context points into this array, so it must not be resized afterwards.
    _packer->nodes.resize(kSize);
    stbrp_init_target(&_packer->context, kSize, kSize, _packer->nodes.data(),
                      static_cast<int>(_packer->nodes.size()));
}

AtlasPage::~AtlasPage() = default;

bool AtlasPage::reserve(int w, int h, AtlasSlot& slot) {
    stbrp_rect rect{};
    // A 10x10 picture takes 14x14 on the page; placed at 0,0, its slot is 2,2.
    rect.w = w + 2 * kBorder;
    rect.h = h + 2 * kBorder;
    if (!stbrp_pack_rects(&_packer->context, &rect, 1) || !rect.was_packed) return false;
    slot.x = rect.x + kBorder;
    slot.y = rect.y + kBorder;
    return true;
}

Image withExtrudedBorder(const Image& image, int border) {
    Image out;
    out.width = image.width + 2 * border;
    out.height = image.height + 2 * border;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // With a border of 2 and ten rows, output rows 0 to 2 read row 0 and rows 11 to 13 read
        // row 9. The picture needs at least one pixel, or the clamp range is invalid.
        int sy = std::clamp(y - border, 0, image.height - 1);
        for (int x = 0; x < out.width; ++x) {
            int sx = std::clamp(x - border, 0, image.width - 1);
            const uint8_t* src = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
            std::copy(src, src + 4, &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4]);
        }
    }
    return out;
}

}  // namespace engine
