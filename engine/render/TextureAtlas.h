#pragma once
// Shared atlas pages for small pictures, so sprites drawn from different
// small files still batch into one draw call. Each picture sits inside a
// border of its own edge pixels, so linear sampling at its rim never picks
// up a neighbour.
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace engine {

struct AtlasSlot {
    int x = 0, y = 0;  // top-left of the picture itself (inside its border), in page pixels
};

class AtlasPage {
public:
    // Large enough that a screen's HUD, dialog and board pictures share one page, so a
    // dialog over the board does not switch pages picture by picture.
    static constexpr int kSize = 2048;
    // Pictures up to this size on both sides are packed; larger get a page of their own.
    static constexpr int kMaxPackedSide = kSize / 2;
    // Border of repeated edge pixels around each packed picture.
    static constexpr int kBorder = 2;

    AtlasPage();
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    // Finds room for a picture of w x h; false when the page is full.
    bool reserve(int w, int h, AtlasSlot& slot);

    static bool fits(const Image& image) {
        return image.width <= kMaxPackedSide && image.height <= kMaxPackedSide;
    }

private:
    struct Packer;
    std::unique_ptr<Packer> _packer;
};

// The picture with a border of `border` pixels repeating its outermost rows and columns.
Image withExtrudedBorder(const Image& image, int border);

}  // namespace engine
