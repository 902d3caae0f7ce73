/*
 * Turns the program's arguments into settings in the caller's SaverState. ReadCommandLine
 * upper-cases each argument, compares it with the options and hands the text after the delay
 * prefix to DelayNumber. FixDelay has to run afterwards, because the default delay depends on the
 * saver finally chosen.
 */
#include "saver/command_line.h"

#include <array>

namespace saver {
namespace {

constexpr std::string_view kDelayOption = "/DELAY=";
// The position is the saver number stored in state.current, so "/K" gives 0 and "/3" gives 3; keep
// the order.
constexpr std::array<std::string_view, kSaverCount> kSaverOptions = {"/K", "/1", "/2", "/3",
                                                                     "/4", "/5", "/6"};

// As the run-time's strupr: only the letters a to z change.
std::string UpperCase(std::string text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return text;
}

bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

} // namespace

int16_t DelayNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Sixteen bits wrap as they did in the run-time's int; no digit string can overflow.
    uint16_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // For example, 65537 wraps to 1, while 40000 fits here but returns as -25536, which
        // FixDelay replaces.
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
    }
    if (negative) {
        value = static_cast<uint16_t>(0u - value);
    }
    return static_cast<int16_t>(value);
}

CommandLine ReadCommandLine(std::span<const std::string> arguments, SaverState& state) {
    for (const std::string& argument : arguments) {
        const std::string option = UpperCase(argument);
        for (size_t n = 0; n < kSaverOptions.size(); ++n) {
            if (option == kSaverOptions[n]) {
                state.current = static_cast<uint8_t>(n);
            }
        }
        // Settings from earlier arguments stay in state when this returns.
        if (option.find('?') != std::string::npos) {
            return CommandLine::Usage;
        }
        if (option == "/A") {
            state.alternate = 1;
        }
        if (option == "/NOMOUSE") {
            state.mouseCheck = 0;
        }
        if (option.starts_with(kDelayOption)) {
            state.stepDelay = DelayNumber(std::string_view(option).substr(kDelayOption.size()));
            state.delayGiven = 1;
        }
    }
    return CommandLine::Run;
}

void FixDelay(SaverState& state) {
    // A "/DELAY=" without digits counts as given with value 0, which is in range and kept.
    if (state.delayGiven == 0 || state.stepDelay < kMinDelay || state.stepDelay > kMaxDelay) {
        state.stepDelay = DefaultDelay[state.current];
    }
}

} // namespace saver
