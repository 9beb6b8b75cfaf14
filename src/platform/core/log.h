// The developer log: one sink for the whole run. The window and headless modes print it to
// standard error, the driver also keeps the lines for its `log` command, tests capture it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line to the current sink (standard error when none was set).
void Log(std::string_view line);

// Replaces the sink; returns the previous one so a scope can put it back.
LogSink SetLogSink(LogSink sink);

// Collects every line logged while it lives, for tests; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace engine
