/*
 * Turns the command line into the WindowOptions that RunWindow reads, and finds the command to run
 * when none was given. Parsing goes left to right and stops at the first bad argument, with a
 * sentence for the user in `error`. OwnDirectory feeds DefaultCommand, and an empty string between
 * them means the directory could not be found.
 */
#include "host/window/window_options.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <string>

namespace host::window {
namespace {

std::optional<int> ParseScale(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "3x" stops before `end` and is refused, as are "+3", " 3"
    // and a value too big for an int.
    if (text.empty() || ec != std::errc{} || ptr != end || value < 1 || value > kMaxScale) {
        return std::nullopt;
    }
    return value;
}

std::string BadScale(std::string_view text) {
    return "invalid scale '" + std::string(text) + "': a whole number from 1 to " +
           std::to_string(kMaxScale);
}

} // namespace

std::optional<WindowOptions> ParseWindowOptions(const std::vector<std::string_view>& args,
                                                std::string& error) {
    WindowOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            // Everything after "--" is taken verbatim, even what looks like an option: "--scale 2
            // -- vi --help" runs "vi --help" at scale 2.
            options.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            if (options.command.empty()) {
                error = "no command after '--'";
                return std::nullopt;
            }
            return options;
        }
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--square-pixels") {
            options.square_pixels = true;
        } else if (arg == "--scale" || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg == "--scale") {
                if (i + 1 == args.size()) {
                    error = "option '--scale' needs a number";
                    return std::nullopt;
                }
                // Stepping `i` here keeps the loop from reading the number again as a stray
                // argument.
                value = args[++i];
            } else {
                value = arg.substr(std::string_view("--scale=").size());
            }
            options.scale = ParseScale(value);
            if (!options.scale) {
                error = BadScale(value);
                return std::nullopt;
            }
        } else if (arg.starts_with("-")) {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        } else {
            error =
                "unexpected argument '" + std::string(arg) + "': put the command to run after '--'";
            return std::nullopt;
        }
    }
    return options;
}

std::vector<std::string> DefaultCommand(const std::string& own_dir) {
    if (!own_dir.empty()) {
        const std::string beside = own_dir + "/menu";
        if (access(beside.c_str(), X_OK) == 0) {
            return {beside};
        }
    }
    return {"menu"};
}

std::string OwnDirectory() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a result that fills the buffer counts as a
    // failure.
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    // "/opt/app/window" gives "/opt/app"; "/window" keeps its slash and gives "/", since an empty
    // result would mean failure.
    return slash == std::string::npos ? std::string{} : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace host::window
