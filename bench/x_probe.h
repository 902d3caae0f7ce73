// A small X client for the window's benchmarks: it finds the window a process mapped, reads
// its pixels straight from the server (XGetImage on a few pixels, fast enough to poll), and
// presses keys and clicks through the XTEST extension, as a user's keyboard would.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct _XDisplay;

namespace bench {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 1;
    int h = 1;
};

class XProbe {
public:
    XProbe() = default;
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    // Connects to `display` (":N"); false when it cannot or the server has no XTEST.
    bool Open(const std::string& display);

    // The top-level window whose _NET_WM_PID is `pid` once it is viewable; nullopt until then.
    std::optional<unsigned long> FindWindowOf(pid_t pid) const;
    // The same, polled every 200 us until `timeout`.
    std::optional<unsigned long> WaitWindowOf(pid_t pid, std::chrono::milliseconds timeout) const;

    // The pixel at (x, y) of `window` as 0xRRGGBB; nullopt when it cannot be read (not mapped).
    std::optional<uint32_t> Pixel(unsigned long window, int x, int y) const;
    // Whether any pixel of `rect` differs from `colour` (0xRRGGBB).
    bool AnyPixelNot(unsigned long window, PixelRect rect, uint32_t colour) const;

    // Gives `window` the keyboard and puts the pointer over its middle.
    void Focus(unsigned long window) const;
    // Presses (or releases) the key that types the ASCII character `c`.
    void Key(char c, bool press) const;
    // A left click at (x, y) of `window`.
    void Click(unsigned long window, int x, int y) const;

private:
    _XDisplay* display_ = nullptr;
};

} // namespace bench
