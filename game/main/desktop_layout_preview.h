#pragma once
// `berrytrek --layout PATH`: shows one layout file alone, its timeline playing
// in a loop as its screen would play it, so every screen can be looked at (and
// screenshot with --screenshot) before or without its class.
#include <string>

#include "engine/platform/Application.h"

class LayoutPreviewApp : public engine::ApplicationDelegate {
public:
    // `backdrop`: a picture drawn under the layout, dimmed as a dialog dims the screen ("" = plain dark).
    LayoutPreviewApp(std::string layout, std::string backdrop)
        : _layout(std::move(layout)), _backdrop(std::move(backdrop)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override {}

private:
    std::string _layout;
    std::string _backdrop;
};

namespace engine {
class CommandLine;
}

// Adds "--layout PATH" and "--backdrop PICTURE".
void addLayoutPreviewOptions(engine::CommandLine& line, std::string& layout, std::string& backdrop);
