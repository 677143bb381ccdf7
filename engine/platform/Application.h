#pragma once
// What a game implements so a platform can drive it.
#include "engine/platform/View.h"

namespace engine {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void initGLContextAttrs(GLContextAttrs& attrs) { attrs = GLContextAttrs{}; }
    // Creates the first scene; false aborts start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The application is being destroyed (window closed, process ending).
    virtual void applicationWillTerminate() = 0;
};

}  // namespace engine
