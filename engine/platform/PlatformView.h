#pragma once
// The application asks for "the platform's view" without knowing the
// platform: the desktop runner answers with its window, headless runs have
// none (their harness installs a view on the director itself).
#include <functional>
#include <string>

namespace engine {

class View;

using PlatformViewFactory = std::function<View*(const std::string& title)>;

// Installed by the platform runner; null removes it.
void setPlatformViewFactory(PlatformViewFactory factory);
// The platform's view titled `title`, or null when the platform has none.
View* createPlatformView(const std::string& title);

}  // namespace engine
