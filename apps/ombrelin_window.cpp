// ombrelin-window: a window of its own for the menu, drawn like the PC's screen, with its keys,
// its speaker and the saver's pixels. It runs `menu` (or the command given after "--") on a
// terminal of its own and ends with its status.
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gnu_options.h"
#include "host/window/window_loop.h"
#include "host/window/window_options.h"

namespace {

constexpr char kUsage[] =
    "Usage: ombrelin-window [--scale N] [--fullscreen] [--square-pixels] [-- COMMAND ARGS...]\n"
    "       ombrelin-window --help | --version\n"
    "Runs the Ombrelin menu (or COMMAND) in a window of its own that shows the PC's screen:\n"
    "80x25 cells in the VGA font and colours, every key and modifier, the speaker's tones and\n"
    "the screen saver's pixels. The window closes when the program ends.\n"
    "\n"
    "  --scale N        draw N times the size (1 to 16; default: the largest that fits)\n"
    "  --fullscreen     fill the screen, the picture centred on black\n"
    "  --square-pixels  640x400 pixels at scale 1 instead of the monitor's 4:3 look\n"
    "  -- COMMAND ARGS  run COMMAND instead of the menu\n"
    "  --help           show this text and end\n"
    "  --version        show the version and end\n"
    "\n"
    "Shift+Insert pastes; a drag with Shift held copies. See also ombrelin-window(1).\n";

constexpr int kBadUsage = 2;
constexpr int kCannotStart = 1;

// The options before "--", without the value of --scale, for the questions every program
// answers (--help anywhere among them is answered).
std::vector<char*> GnuQuestions(std::span<char* const> args) {
    std::vector<char*> questions;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg(args[i]);
        if (arg == "--") {
            break;
        }
        if (arg == "--scale") {
            ++i;
            continue;
        }
        if (arg.starts_with("--")) {
            questions.push_back(args[i]);
        }
    }
    return questions;
}

} // namespace

int main(int argc, char** argv) {
    const std::span<char* const> args = apps::ArgumentsOf(argc, argv);
    const std::vector<char*> questions = GnuQuestions(args);
    if (const std::optional<int> status =
            apps::AnswerGnuOptions(questions, {"ombrelin-window", kUsage}, true)) {
        return *status;
    }
    std::string error;
    const std::vector<std::string_view> words(args.begin(), args.end());
    const std::optional<host::window::WindowOptions> options =
        host::window::ParseWindowOptions(words, error);
    if (!options) {
        std::fprintf(stderr,
                     "ombrelin-window: %s\nTry 'ombrelin-window --help' for more information.\n",
                     error.c_str());
        return kBadUsage;
    }
    const std::optional<int> status = host::window::RunWindow(*options, error);
    if (!status) {
        std::fprintf(stderr, "ombrelin-window: %s\n", error.c_str());
        return kCannotStart;
    }
    return *status;
}
