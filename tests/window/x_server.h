// A virtual X server for the window tests when no display is there: Xvfb on a display
// number it picks itself, stopped when the object goes.
#pragma once

#include <memory>
#include <string>

namespace window_test {

class XServer {
public:
    // Starts Xvfb with a 1280x720 screen and waits until it takes clients. Null, with `why`
    // set, when it cannot be started (not installed, or it exits at once).
    static std::unique_ptr<XServer> Start(std::string* why);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N"
    const std::string& display() const { return display_; }

private:
    XServer() = default;
    int pid_ = -1;
    std::string display_;
};

}  // namespace window_test
