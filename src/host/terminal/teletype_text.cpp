#include "host/terminal/teletype_text.h"

#include <optional>

#include "host/terminal/colours.h"
#include "host/terminal/glyph_encoding.h"
#include "machine/cp437.h"

namespace host::terminal {
namespace {

constexpr uint8_t kDefaultForeground = 7;
constexpr uint8_t kDefaultBackground = 0;
constexpr uint8_t kBlinkBit = 0x80;
constexpr const char* kPenReset = "\x1b[0m";

bool IsControl(uint8_t ch) { return ch == '\r' || ch == '\n' || ch == '\b' || ch == '\a'; }

// The SGR sequence that gives the attribute's look over the terminal's defaults; empty when
// the attribute is the defaults.
std::string PenOf(uint8_t attr) {
    std::string params;
    const auto add = [&params](int value) {
        if (!params.empty()) {
            params += ';';
        }
        params += std::to_string(value);
    };
    const auto foreground = static_cast<uint8_t>(attr & 0x0F);
    // Three bits only, as bit 7 is blink: 0x9E gives background 1, foreground 14 and blink.
    const auto background = static_cast<uint8_t>(attr >> 4 & 0x07);
    if (foreground != kDefaultForeground) {
        const uint8_t ansi = AnsiIndex(foreground);
        // Bright colours have their own SGR range: index 12 becomes 90 + 12 - 8 = 94.
        add(ansi < 8 ? 30 + ansi : 90 + ansi - 8);
    }
    if (background != kDefaultBackground) {
        add(40 + AnsiIndex(background));
    }
    if ((attr & kBlinkBit) != 0) {
        add(5);
    }
    return params.empty() ? std::string() : "\x1b[" + params + "m";
}

} // namespace

std::string TeletypeBytes(std::string_view cp437, uint8_t attr, bool utf8) {
    const std::string pen = PenOf(attr);
    std::string out;
    bool in_run = false;
    for (const char c : cp437) {
        const auto ch = static_cast<uint8_t>(c);
        if (IsControl(ch)) {
            // The reset goes out before the control byte, so a line feed that scrolls cannot fill
            // the new row with the run's background.
            if (in_run && !pen.empty()) {
                out += kPenReset;
            }
            in_run = false;
            out += c;
            continue;
        }
        if (!in_run) {
            out += pen;
            in_run = true;
        }
        if (utf8) {
            machine::AppendUtf8(out, machine::Cp437ToUnicode(ch));
        } else {
            out += AsciiStandIn(ch);
        }
    }
    if (in_run && !pen.empty()) {
        out += kPenReset;
    }
    return out;
}

std::string SevenBitText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        const auto byte = static_cast<uint8_t>(utf8[at]);
        if (byte < 0x80) {
            out += utf8[at++];
            continue;
        }
        const std::optional<machine::Utf8Char> decoded = machine::DecodeUtf8(utf8.substr(at));
        const std::optional<uint8_t> cp437 =
            decoded ? machine::UnicodeToCp437(decoded->code_point) : std::nullopt;
        out += cp437 ? AsciiStandIn(*cp437) : '?';
        // A byte that does not decode is skipped alone, so the loop still advances and decoding
        // resumes at the next byte.
        at += decoded ? static_cast<size_t>(decoded->length) : 1;
    }
    return out;
}

} // namespace host::terminal
