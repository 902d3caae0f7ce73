// An Xvfb server of the benchmarks' own, on a display number it picks itself (-displayfd),
// with a screen large enough for the window at scale 3 (1920x1440). Ended by its pid.
#pragma once

#include <sys/types.h>

#include <string>

namespace bench {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server; false with the reason in `error` when it cannot (no Xvfb installed).
    bool Start(std::string& error);
    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

} // namespace bench
