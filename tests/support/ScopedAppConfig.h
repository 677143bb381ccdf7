#pragma once
// Installs another application configuration while in scope, then puts the previous one back.
#include "engine/base/AppConfig.h"

namespace testing_support {

class ScopedAppConfig {
public:
    explicit ScopedAppConfig(engine::AppConfig config) { engine::setAppConfig(std::move(config)); }
    ~ScopedAppConfig() { engine::setAppConfig(_previous); }
    ScopedAppConfig(const ScopedAppConfig&) = delete;
    ScopedAppConfig& operator=(const ScopedAppConfig&) = delete;

private:
    engine::AppConfig _previous = engine::appConfig();
};

}  // namespace testing_support
