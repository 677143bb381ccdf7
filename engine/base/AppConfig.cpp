/*
 * Keeps one configuration in a function-local static; references from appConfig stay valid and
 * show later replacements.
 */
#include "engine/base/AppConfig.h"

namespace engine {

namespace {
AppConfig& current() {
    static AppConfig config;
    return config;
}
}  // namespace

void setAppConfig(AppConfig config) {
    current() = std::move(config);
}

const AppConfig& appConfig() {
    return current();
}

}  // namespace engine
