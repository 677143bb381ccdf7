#pragma once
// Where a node stands on the screen: its position in its parent, in world space. Flights,
// hands and flashes start or land on widgets that sit deep in a layout.
#include "engine/scene/Node.h"

// A node without a parent is its own world.
inline engine::Vec2 worldPositionOf(const engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}
