// A display of its own for tests and benchmarks of the window: an Xvfb server started on a free
// display number (Xvfb picks it and tells it through -displayfd), with xdotool for keys and clicks
// and ImageMagick's import for screenshots. The server is ended by the pid it was started with.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/png/png_file.h"

namespace window_e2e {

class XDisplay {
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Starts the server with a screen of `screen` (WIDTHxHEIGHTxDEPTH); false with the reason
    // in `error` when it cannot (no Xvfb installed).
    bool Start(std::string& error, const std::string& screen = "1280x1024x24");
    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }

    // Runs an X tool (xdotool, import) on this display; its standard output, or nothing when it
    // failed.
    std::optional<std::string> Run(const std::vector<std::string>& argv) const;
    // The first window that process `pid` owns, waiting for it to be mapped up to `timeout`.
    std::optional<std::string> WaitWindowOf(pid_t pid, std::chrono::milliseconds timeout) const;
    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW);
    // false when the display or the window cannot be reached.
    bool CloseWindow(const std::string& window) const;
    // The window's picture as it is on the screen now.
    std::optional<host::png::RgbImage> Screenshot(const std::string& window) const;

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string shot_dir_;
};

// Starts `window` (ombrelin-window) on `display` (":N") at `scale`, with `command` inside (the
// menu when empty) and `environment` ("NAME=value") added to this process's own, less its
// DISPLAY, OMBRELIN_ and SDL_ variables; its pid, or -1 when it could not be started.
pid_t StartWindow(const std::string& display, const std::string& window, int scale,
                  const std::vector<std::string>& command,
                  const std::vector<std::string>& environment);

} // namespace window_e2e
