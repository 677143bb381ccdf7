#pragma once
// Runs an application in the browser: the page's canvas, sound through
// OpenAL (Web Audio underneath), the browser's frame loop. Returns at once;
// the frame loop goes on after main returns.
#include <string>

namespace engine {

class ApplicationDelegate;

struct WebOptions {
    std::string canvas = "#canvas";
    // The packed assets in the page's file system.
    std::string assetRoot;
};

// False, with a log line, when the page offers no WebGL (the game does not start).
bool runWeb(ApplicationDelegate& app, const WebOptions& options);

}  // namespace engine
