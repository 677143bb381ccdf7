#pragma once
// What the desktop runner takes from the command line.
#include <string>

namespace engine {

class CommandLine;

struct DesktopOptions {
    // 0 = a 9:16 window fitted to the screen.
    int width = 0, height = 0;
    // Directory of packaged assets installed before launch ("" = leave it to the application).
    std::string assetRoot;
    // When set: run `screenshotAfter` seconds of game time in fixed frames,
    // write the frame there as PNG and exit.
    std::string screenshotPath;
    double screenshotAfter = 1.0;
    // A screenshot run steps fixed frames as fast as it can, so the picture does not depend on
    // the machine; set, it keeps to real time instead, for a run that waits on the outside world
    // (a file saved while it runs).
    bool screenshotInRealTime = false;
    // Logs the frame statistics once a second.
    bool showStats = false;
};

// Adds --screenshot PATH, --after SECONDS, --size WxH, --assets DIR and --stats, read into `options`.
void addDesktopOptions(CommandLine& line, DesktopOptions& options);

}  // namespace engine
