// The parts of the input decoder shared between its files: a parsed control sequence
// (CSI marker? parameters intermediate? final), the xterm modifier parameter, and what kind of
// sequence a CSI is before it is decoded.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/bios.h"

namespace host::terminal::input_detail {

inline constexpr int kMaxParameters = 16;
inline constexpr int kMaxSubParameters = 8; // kitty's text field holds several code points
inline constexpr int kNoValue = -1;
// Parameters saturate here: far above any key, code point or screen cell.
inline constexpr int kMaxParameterValue = 99'999'999;

struct CsiSequence {
    char marker = 0;       // '<', '=', '>' or '?' right after CSI, else 0
    char intermediate = 0; // the last byte of 20h-2Fh before the final byte, else 0
    char final_byte = 0;
    int count = 0; // parameters seen (';' separated), at most kMaxParameters
    // values[i][j]: sub-parameter j (':' separated) of parameter i; kNoValue when empty.
    std::array<std::array<int, kMaxSubParameters>, kMaxParameters> values{};
    std::array<int, kMaxParameters> sub_counts{};

    CsiSequence() {
        for (auto& parameter : values) {
            parameter.fill(kNoValue);
        }
    }

    int Value(int index, int sub = 0, int fallback = kNoValue) const {
        if (index < 0 || index >= count || sub < 0 || sub >= kMaxSubParameters) {
            return fallback;
        }
        const int value = values[static_cast<size_t>(index)][static_cast<size_t>(sub)];
        return value == kNoValue ? fallback : value;
    }
};

// Kitty's event types (sub-parameter 1 of the modifier parameter).
inline constexpr int kEventPress = 1;
inline constexpr int kEventRelease = 3;

// The modifier parameter of xterm and kitty (1 + Shift 1, Alt 2, Ctrl 4, Super 8, Hyper 16,
// Meta 32, Caps Lock 64, Num Lock 128) as BIOS shift flags. Super, Hyper and Meta have no PC
// key and are left out; absent or out-of-range parameters mean no modifier.
inline uint8_t ModifiersFromParameter(int parameter) {
    if (parameter < 2 || parameter > 256) {
        return 0;
    }
    const int bits = parameter - 1;
    uint8_t flags = 0;
    if ((bits & 1) != 0) {
        flags |= machine::kShiftLeft;
    }
    if ((bits & 2) != 0) {
        flags |= machine::kShiftAlt;
    }
    if ((bits & 4) != 0) {
        flags |= machine::kShiftCtrl;
    }
    if ((bits & 64) != 0) {
        flags |= machine::kShiftCapsLock;
    }
    if ((bits & 128) != 0) {
        flags |= machine::kShiftNumLock;
    }
    return flags;
}

// rxvt's Shift form of an editing or function key, CSI number $, ends at its $: a number alone,
// no marker and no intermediate byte before it. Elsewhere a $ is an intermediate byte, as in a
// mode report's CSI ... $ y, which always has two parameters.
inline bool EndsRxvtShiftKey(char marker, bool after_intermediate, std::string_view parameters,
                             uint8_t byte) {
    return byte == '$' && marker == 0 && !after_intermediate && !parameters.empty() &&
           parameters.find_first_not_of("0123456789") == std::string_view::npos;
}

// What a CSI at the front of some bytes is, told from its framing alone (input_origin.cpp).
// A terminal sends some sequences of its own accord, never as a typed key with an ESC before it
// for Alt and never inside a paste: its answers, mouse and focus reports.
enum class CsiOrigin : uint8_t {
    Unfinished, // the bytes end before the final byte
    Answer,     // CSI ? ... c, CSI ? ... u, CSI ? ... $ y
    SgrMouse,   // CSI < ... M, CSI < ... m
    X10Mouse,   // CSI M and three raw bytes
    Focus,      // CSI I, CSI O
    PasteStart, // CSI 200 ~
    KittyKey,   // CSI number ... u: kitty's keys, and xterm's in the same form
    Other,      // legacy keys, and sequences too long or too broken to be any of the above
};

// `bytes` starts with ESC [.
CsiOrigin OriginOfCsi(std::string_view bytes);

} // namespace host::terminal::input_detail
