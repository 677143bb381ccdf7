#pragma once
// Runs the engine demo as an application (tools/demo's berrytrek-demo).
#include "engine/platform/Application.h"

namespace engine::demo {

class DemoApp : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override {}
};

}  // namespace engine::demo
