// The engine demo on the desktop: `berrytrek-demo [--assets DIR] [--screenshot PNG --after S]`.
// It shows what the engine draws without any of the game.
#include "engine/base/Log.h"
#include "engine/demo/DemoApp.h"
#include "engine/platform/sdl2/DesktopApp.h"

int main(int argc, char** argv) {
    engine::DesktopOptions options;
    if (!engine::parseDesktopOptions(argc, argv, options)) return 2;
    if (options.assetRoot.empty()) options.assetRoot = BERRYTREK_PLAIN_ASSETS;
    engine::demo::DemoApp app;
    return engine::runDesktop(app, options);
}
