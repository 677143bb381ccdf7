// The engine demo on the desktop (`berrytrek-demo --help` lists its options).
// It shows what the engine draws without any of the game.
#include "engine/base/Log.h"
#include "engine/demo/DemoApp.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/sdl2/DesktopApp.h"

int main(int argc, char** argv) {
    engine::DesktopOptions options;
    engine::CommandLine line("berrytrek-demo");
    engine::addDesktopOptions(line, options);
    if (int exitCode = 0; !line.read(argc, argv, exitCode)) return exitCode;
    if (options.assetRoot.empty()) options.assetRoot = BERRYTREK_PLAIN_ASSETS;
    engine::demo::DemoApp app;
    return engine::runDesktop(app, options);
}
