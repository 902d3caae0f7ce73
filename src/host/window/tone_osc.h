// The speaker's tones sent to the window: ESC ] 7700 ; <hz> ESC \ with the frequency in decimal
// Hz and 0 for silence, sent the moment the program turns the speaker on, changes its tone or
// turns it off. The terminal host sends it only to a terminal that named itself ombrelin-window;
// the window's emulator reads it and plays the tone until the next one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::window {

inline constexpr int kToneOscNumber = 7700;
// The highest tone a sequence carries (the PC's timer cannot make more).
inline constexpr uint32_t kMaxToneHz = 1'193'182;

inline std::string ToneSequence(uint32_t hz) {
    return "\x1b]" + std::to_string(kToneOscNumber) + ";" + std::to_string(hz) + "\x1b\\";
}

// The tone of a sequence's text: what stands between ESC ] and the terminator ("7700;440"), or
// only what follows the number and its ';' ("440", as a terminal's parser hands it over).
// Nothing for anything else: no digits, other characters, a tone above kMaxToneHz.
inline std::optional<uint32_t> ParseTonePayload(std::string_view payload) {
    const std::string prefix = std::to_string(kToneOscNumber) + ";";
    if (payload.substr(0, prefix.size()) == prefix) {
        payload.remove_prefix(prefix.size());
    }
    if (payload.empty() || payload.size() > 7) {
        return std::nullopt;
    }
    uint32_t hz = 0;
    for (const char c : payload) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        hz = hz * 10 + static_cast<uint32_t>(c - '0');
    }
    if (hz > kMaxToneHz) {
        return std::nullopt;
    }
    return hz;
}

} // namespace host::window
