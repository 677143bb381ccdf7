#pragma once
// The widest a label may draw: a longer text is drawn smaller, keeping its
// proportions, so a count that grows never runs out of its box.
#include "engine/base/Types.h"

namespace engine::ui {

struct FitWidth {
    float max = 0;  // 0: no limit

    // The scale that brings a text `width` wide within the limit (1 when it fits).
    float scale(float width) const { return max > 0 && width > max ? max / width : 1.0f; }
    Size fitted(const Size& natural) const {
        float s = scale(natural.width);
        return Size(natural.width * s, natural.height * s);
    }
    // The widget's transform with the shrink applied from its lower left.
    AffineTransform apply(const AffineTransform& transform, float width) const {
        float s = scale(width);
        return s == 1.0f ? transform : transform * AffineTransform{s, 0, 0, s, 0, 0};
    }
};

}  // namespace engine::ui
