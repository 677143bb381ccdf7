#pragma once
// One debug log for the whole game: stderr on desktop, a capture in tests.
#include <functional>
#include <string>

namespace engine {

// printf-style debug line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go (null restores stderr); returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
