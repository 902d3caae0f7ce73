// The window's own command line: how large to draw, whether to fill the screen, the look of the
// pixels, and the command to run inside (the menu when none is given).
//
//   ombrelin-window [--scale N] [--fullscreen] [--square-pixels] [-- COMMAND ARGS...]
//
// --help and --version are answered before this, by the program's main().
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::window {

inline constexpr int kMaxScale = 16;

struct WindowOptions {
    std::optional<int> scale;         // none: the largest whole multiple that fits the display
    bool fullscreen = false;          // fill the display, the picture centred on black
    bool square_pixels = false;       // 640x400 at scale 1 instead of the monitor's 4:3 look
    std::vector<std::string> command; // empty: run the menu
};

// Reads the options (the arguments after the program's name). nullopt, with `error` a sentence
// for the user, for an unknown option, a bad or missing scale, or an argument that is not an
// option before "--".
std::optional<WindowOptions> ParseWindowOptions(const std::vector<std::string_view>& args,
                                                std::string& error);

// The command started when none is given: the `menu` program beside this one when there is an
// executable one in `own_dir`, else `menu` looked up on PATH.
std::vector<std::string> DefaultCommand(const std::string& own_dir);

// The folder this program was started from (from /proc/self/exe), empty when unknown.
std::string OwnDirectory();

} // namespace host::window
