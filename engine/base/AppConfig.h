#pragma once
// Who the application is, for the parts of the engine that show or keep it: the window title,
// the design area its screens are drawn for, the folder of its data, its log lines, the Android
// activity that hosts it. The application installs its own before it starts the engine (a view
// or a headless run takes the design size and name when it is made); until then the engine's
// neutral defaults hold.
#include <string>

#include "engine/base/Types.h"

namespace engine {

struct AppConfig {
    // The window's (or the page's) title.
    std::string name = "Engine";
    // The design area the screens are drawn for: a view starts with it, a headless frame has
    // it, a layout docks its widgets against its height.
    Size designSize{720, 1280};
    // Folder of the writable directory inside the platform's data directory
    // ($XDG_DATA_HOME/<dataFolder>/ on desktop).
    std::string dataFolder = "engine";
    // What every log line on stderr starts with.
    std::string logPrefix = "[engine]";
    // The Android host activity in JNI's form ("org/example/HostActivity"), as FindClass takes it:
    // the class whose static methods the host bridge calls and whose natives it registers.
    std::string hostActivityClass = "org/example/engine/HostActivity";
    // Environment variables the engine reads are named <envPrefix>_... (ENGINE_GL=desktop).
    std::string envPrefix = "ENGINE";
};

// Replaces the configuration; later reads see the new one.
void setAppConfig(AppConfig config);
const AppConfig& appConfig();

}  // namespace engine
