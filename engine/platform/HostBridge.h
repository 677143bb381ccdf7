#pragma once
// Calls from the game to the host that embeds it (the Android activity, a
// logging desktop host, a recorder in tests).
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<int, std::string>;

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Calls a static void method of the host; `signature` is its JNI
    // signature, e.g. "(IILjava/lang/String;)V", and `args` match it in order.
    // A host without the method skips the call quietly.
    virtual void callStaticVoid(const std::string& method, const std::string& signature,
                                const std::vector<HostArg>& args) = 0;
};

// Logs every call with its arguments: the desktop default.
class LoggingHostBridge : public HostBridge {
public:
    void callStaticVoid(const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) override;
};

// Keeps every call for tests and the simulator.
class RecordingHostBridge : public HostBridge {
public:
    struct Call {
        std::string method;
        std::string signature;
        std::vector<HostArg> args;
    };
    void callStaticVoid(const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) override {
        calls.push_back({method, signature, args});
    }
    std::vector<Call> calls;
};

// The bridge in force (a logging host until another is installed; null restores it).
HostBridge& hostBridge();
void installHostBridge(HostBridge* bridge);

// "method(arg, arg)" for logs.
std::string describeHostCall(const std::string& method, const std::vector<HostArg>& args);

}  // namespace engine
