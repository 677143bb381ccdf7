/*
 * Keeps the one process-wide bridge through which the game calls its host. Callers fetch the
 * current bridge at each call, so installing another takes effect from the next fetch.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// Built on first use, so it is ready even for calls made during static initialisation.
LoggingHostBridge& fallback() {
    static LoggingHostBridge bridge;
    return bridge;
}
HostBridge*& slot() {
    static HostBridge* current = &fallback();
    return current;
}
}  // namespace

// Strings are quoted and integers are not: show with 3 and "a" gives show(3, "a").
std::string describeHostCall(const std::string& method, const std::vector<HostArg>& args) {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        if (const int* n = std::get_if<int>(&args[i]))
            out += std::to_string(*n);
        else
            out += "\"" + std::get<std::string>(args[i]) + "\"";
    }
    return out + ")";
}

void LoggingHostBridge::callStaticVoid(const std::string& method, const std::string&,
                                       const std::vector<HostArg>& args) {
    log("host: %s", describeHostCall(method, args).c_str());
}

HostBridge& hostBridge() {
    return *slot();
}

void installHostBridge(HostBridge* bridge) {
    // Only the pointer is kept, so the caller must keep the bridge alive until it installs another
    // or null.
    slot() = bridge ? bridge : &fallback();
}

}  // namespace engine
