// libFuzzer target: any bytes as the player's profile file, through the profile
// store's real read and write path. Reading never crashes; a value set is read back,
// from memory and from the file the set wrote.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/data/DTCfgFile.h"

namespace {

// Memory-backed where there is one: every set flushes the profile to disk.
std::string profileDirectory() {
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/dev/shm") +
                          "/berrytrek-profile-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        pattern = "/tmp/berrytrek-profile-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
    }
    return pattern + "/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    static const std::string dir = profileDirectory();
    (void)quiet;
    engine::FileUtils::getInstance()->setWritablePath(dir);
    DTCfgFile cfg("fuzz.profile");
    if (!engine::FileUtils::getInstance()->writeStringToFile(
            std::string(reinterpret_cast<const char*>(data), size), cfg.getPath()))
        std::abort();
    cfg.getIntegerForKey("star_1");
    cfg.getInteger64ForKey("energyTimeStart");
    cfg.getDoubleForKey("item_2");
    cfg.getBoolForKey("first_run");
    cfg.getStringForKey("");
    if (!cfg.setIntegerForKey("star_1", 3) || cfg.getIntegerForKey("star_1", -1) != 3) __builtin_trap();
    if (DTCfgFile(cfg.getPath()).getIntegerForKey("star_1", -1) != 3) __builtin_trap();
    return 0;
}
