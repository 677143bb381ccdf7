#pragma once
// Keeps the world map and the level scene for the host's back key, which
// the scenes handle themselves through the engine's keyboard events.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class ADManager {
public:
    static ADManager* getInstance();
    // The host's back key: nothing to do here (see above).
    void keyback() {}

    // Set by the world map and the level scene in their init; read null once they are gone.
    engine::WeakPtr<engine::Node> selectScene;
    engine::WeakPtr<engine::Node> gameScene;

private:
    ADManager() = default;
};
