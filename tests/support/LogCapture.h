#pragma once
// Collects engine log lines while in scope, so tests can check what bad input reports.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        _previous = engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    // Lines that contain `text`.
    size_t count(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : _lines)
            n += l.find(text) != std::string::npos;
        return n;
    }

private:
    engine::LogSink _previous;
    std::vector<std::string> _lines;
};

}  // namespace testing_support
