/*
 * Formats a debug line in two passes, then hands it to the installed sink, or to stderr with the
 * configured prefix when the sink is empty.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/base/AppConfig.h"

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up the argument list it is given, so the second pass needs its own.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? n + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    va_end(args);
    std::string line(buf.data());
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s %s\n", appConfig().logPrefix.c_str(), line.c_str());
    }
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace engine
