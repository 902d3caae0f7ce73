/*
 * Splits the host's leading options from velsor's own arguments, and runs velsor with a preset
 * seed and step limit. The two halves share no state: the caller carries the values from one to
 * the other.
 */
#include "saver/snapshot.h"

#include <charconv>
#include <cstddef>
#include <string_view>

#include "saver/saver_state.h"
#include "saver/velsor.h"

namespace saver {
namespace {

// Succeeds only if the whole text is one decimal number that fits 32 bits: "", "-1", "12x" and
// "4294967296" all give nothing.
std::optional<uint32_t> ReadNumber(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::string> TakeHostOptions(std::vector<std::string>& args, HostOptions& options) {
    size_t taken = 1;
    for (; taken < args.size() && args[taken].starts_with("--"); ++taken) {
        const std::string_view option = args[taken];
        std::optional<uint32_t> number;
        // The prefix is 11 characters, so an empty file name falls through to the error.
        if (option.starts_with("--snapshot=") && option.size() > 11) {
            options.snapshot = std::string(option.substr(11));
        } else if (option.starts_with("--steps=") && (number = ReadNumber(option.substr(8)))) {
            if (*number > kMaxSnapshotSteps) {
                return "too many steps: " + args[taken] + " (at most " +
                       std::to_string(kMaxSnapshotSteps) + ")";
            }
            options.steps = number;
        } else if (option.starts_with("--seed=") && (number = ReadNumber(option.substr(7)))) {
            options.seed = number;
        } else {
            return "unknown or bad option: " + args[taken];
        }
    }
    if (taken > 1) {
        // Reached only without an error; a failed call leaves `args` whole, though `options` keeps
        // what was already read.
        args.erase(args.begin() + 1, args.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    return std::nullopt;
}

void DrawSnapshot(const SnapshotOptions& options) {
    SaverState state;
    VelsorRun run;
    run.seed = options.seed;
    run.step_limit = options.steps;
    // `hold_at_limit` stays false, so reaching the limit returns here instead of waiting for a
    // key.
    RunVelsor(options.args, run, state);
}

} // namespace saver
