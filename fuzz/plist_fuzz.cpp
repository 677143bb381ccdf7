// libFuzzer target: any bytes through the plist parser and, when they make a
// dictionary, through the particle settings reader. Neither may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "engine/scene/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    engine::Value root =
        engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (root.getType() == engine::Value::Type::MAP) {
        engine::ParticleConfig config;
        engine::readParticleConfig(root.asValueMap(), config, "fuzz.plist");
    }
    return 0;
}
