#pragma once
// The game's entry into the engine: launch, background, foreground, destruction.
#include "engine/platform/Application.h"

class AppDelegate : public engine::ApplicationDelegate {
public:
    // RGBA 8 bits each, depth 24, stencil 8.
    void initGLContextAttrs(engine::GLContextAttrs& attrs) override;
    // The game's files (game_files::setUp), view, 60 frames per second,
    // the design area of berrytrekConfig() for phones, the launch advertisement, then the splash.
    bool applicationDidFinishLaunching() override;
    // Saves the player data, then stops the frame loop.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop; the world map and a running level catch up.
    void applicationWillEnterForeground() override;
    // Saves the player data.
    void applicationWillTerminate() override;
};
