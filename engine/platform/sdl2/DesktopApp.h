#pragma once
// Runs an application in a desktop window until it ends.
#include "engine/platform/DesktopOptions.h"

namespace engine {

class ApplicationDelegate;

// Returns the process exit code.
int runDesktop(ApplicationDelegate& app, const DesktopOptions& options);

}  // namespace engine
