#pragma once
// Where a node's centre is on screen, for taps on buttons and dialogs.
#include "engine/scene/Node.h"

namespace testing_support {

inline engine::Vec2 centreOf(const engine::Node* n) {
    return n->convertToWorldSpace(
        engine::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
}

}  // namespace testing_support
