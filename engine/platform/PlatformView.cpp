/*
 * Holds one process-wide view factory and calls it on request, answering null while none is
 * installed.
 */
#include "engine/platform/PlatformView.h"

namespace engine {

namespace {
PlatformViewFactory& factory() {
    static PlatformViewFactory f;
    return f;
}
}  // namespace

void setPlatformViewFactory(PlatformViewFactory f) {
    factory() = std::move(f);
}

View* createPlatformView(const std::string& title) {
    return factory() ? factory()(title) : nullptr;
}

}  // namespace engine
