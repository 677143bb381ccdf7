#pragma once
// What the player data asks of the world map while it is on stage. The world
// map registers itself with TTDataManager::setRewardHud and clears it on exit.
#include "game/data/TTItem.h"

namespace engine {
class Node;
}

class RewardHud {
public:
    virtual ~RewardHud() = default;
    // The world-map scene: reward sprites fly above it.
    virtual engine::Node* rewardLayer() = 0;
    // Where a reward lands: the energy node, the gold node, or the bag button for any other item.
    virtual engine::Node* rewardTarget(TTItem item) = 0;
    // Shows the new gold (GOLD) or energy (ENERGY) count.
    virtual void refreshItemDisplay(TTItem item) = 0;
    // Blocks (true) or unblocks the world map's touches while rewards fly.
    virtual void forbiddenTouch(bool on) = 0;
    // New pendingRewards of TTDataManager wait: the HUD queues their fly-in
    // (queueRewardFlyIn), which lives above the player data.
    virtual void flyInPendingRewards() = 0;
};
