#include "machine/bios_keys.h"

#include <array>
#include <cstddef>

namespace machine {
namespace {

// What the BIOS stores for a key, per modifier: scan code << 8 | ASCII code.
struct KeyRow {
    uint16_t normal;
    uint16_t shift;
    uint16_t ctrl;
    uint16_t alt;
};

// Indexed by PcKey. Alt+Enter is 1C00h (the main Enter key), Alt+Space 3920h as on the BIOS.
constexpr std::array<KeyRow, kPcKeyCount> kKeyRows = {{
    {0x011B, 0x011B, 0x011B, 0x0100}, // Escape
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}, // Enter
    {0x0F09, 0x0F00, 0x9400, 0xA500}, // Tab
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00}, // Backspace
    {0x3920, 0x3920, 0x3920, 0x3920}, // Space
    {0x3B00, 0x5400, 0x5E00, 0x6800}, // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900}, // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00}, // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00}, // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00}, // F5
    {0x4000, 0x5900, 0x6300, 0x6D00}, // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00}, // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00}, // F8
    {0x4300, 0x5C00, 0x6600, 0x7000}, // F9
    {0x4400, 0x5D00, 0x6700, 0x7100}, // F10
    {0x8500, 0x8700, 0x8900, 0x8B00}, // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00}, // F12
    {0x5200, 0x5200, 0x9200, 0xA200}, // Insert
    {0x5300, 0x5300, 0x9300, 0xA300}, // Delete
    {0x4700, 0x4700, 0x7700, 0x9700}, // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00}, // End
    {0x4900, 0x4900, 0x8400, 0x9900}, // PageUp
    {0x5100, 0x5100, 0x7600, 0xA100}, // PageDown
    {0x4800, 0x4800, 0x8D00, 0x9800}, // Up
    {0x5000, 0x5000, 0x9100, 0xA000}, // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00}, // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00}, // Right
}};

struct KeyNames {
    const char* name;  // the one KeyName gives
    const char* alias; // also accepted by KeyFromName
};

constexpr std::array<KeyNames, kPcKeyCount> kKeyNames = {{
    {"Esc", "Escape"},  {"Enter", "Return"}, {"Tab", "Tab"},       {"Backspace", "BS"},
    {"Space", "Space"}, {"F1", "F1"},        {"F2", "F2"},         {"F3", "F3"},
    {"F4", "F4"},       {"F5", "F5"},        {"F6", "F6"},         {"F7", "F7"},
    {"F8", "F8"},       {"F9", "F9"},        {"F10", "F10"},       {"F11", "F11"},
    {"F12", "F12"},     {"Ins", "Insert"},   {"Del", "Delete"},    {"Home", "Home"},
    {"End", "End"},     {"PgUp", "PageUp"},  {"PgDn", "PageDown"}, {"Up", "Up"},
    {"Down", "Down"},   {"Left", "Left"},    {"Right", "Right"},
}};

// A character key of the US layout: its scan code, and the characters it makes without and
// with Shift. Space is a PcKey.
struct UsKey {
    uint8_t scan;
    char plain;
    char shifted;
};

constexpr std::array<UsKey, 47> kUsKeys = {{
    {0x29, '`', '~'},  {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'},
    {0x06, '5', '%'},  {0x07, '6', '^'},  {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('},
    {0x0B, '0', ')'},  {0x0C, '-', '_'},  {0x0D, '=', '+'}, {0x10, 'q', 'Q'}, {0x11, 'w', 'W'},
    {0x12, 'e', 'E'},  {0x13, 'r', 'R'},  {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'},
    {0x17, 'i', 'I'},  {0x18, 'o', 'O'},  {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'},
    {0x1E, 'a', 'A'},  {0x1F, 's', 'S'},  {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'},
    {0x23, 'h', 'H'},  {0x24, 'j', 'J'},  {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'},
    {0x28, '\'', '"'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'},  {0x35, '/', '?'},
}};

// Scan codes of the digit row, 1 to '=', whose Alt codes are moved up to 78h-83h.
constexpr uint8_t kFirstDigitRowScan = 0x02;
constexpr uint8_t kLastDigitRowScan = 0x0D;
constexpr uint8_t kAltDigitRowOffset = 0x76;

const UsKey* FindUsKey(uint8_t ch) {
    for (const UsKey& key : kUsKeys) {
        if (static_cast<uint8_t>(key.plain) == ch || static_cast<uint8_t>(key.shifted) == ch) {
            return &key;
        }
    }
    return nullptr;
}

bool IsLetter(uint8_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

uint8_t Lower(uint8_t ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<uint8_t>(ch + 32) : ch; }

uint8_t Upper(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }

// The ASCII code Ctrl gives with a key, when the PC keyboard has one.
std::optional<uint8_t> CtrlCode(const UsKey& key) {
    const auto plain = static_cast<uint8_t>(key.plain);
    if (IsLetter(plain)) {
        return static_cast<uint8_t>(plain & 0x1F);
    }
    switch (plain) {
    case '2':
        return uint8_t{0}; // the 0300h pair, a NUL the program reads as 0 then 3
    case '6':
        return uint8_t{0x1E};
    case '-':
        return uint8_t{0x1F};
    case '[':
        return uint8_t{0x1B};
    case '\\':
        return uint8_t{0x1C};
    case ']':
        return uint8_t{0x1D};
    default:
        return std::nullopt;
    }
}

uint8_t AltScan(const UsKey& key) {
    if (key.scan >= kFirstDigitRowScan && key.scan <= kLastDigitRowScan) {
        return static_cast<uint8_t>(key.scan + kAltDigitRowOffset);
    }
    return key.scan;
}

// Shift, Ctrl and Alt as three bits, whichever Shift key it was.
uint8_t ModifierSet(uint8_t flags) {
    return static_cast<uint8_t>(((flags & kShiftEither) != 0 ? 1 : 0) |
                                ((flags & kShiftCtrl) != 0 ? 2 : 0) |
                                ((flags & kShiftAlt) != 0 ? 4 : 0));
}

// One way of making a pair: a key or a character with one modifier (or none).
struct Source {
    bool is_key = false;
    PcKey key = PcKey::Escape;
    uint8_t ch = 0;
    uint8_t modifier = 0;
    KeyEvent event{};
};

constexpr std::array<uint8_t, 4> kSingleModifiers = {0, kShiftLeft, kShiftCtrl, kShiftAlt};

// Visits every way of making a pair, the likeliest first, until `visit` returns true: the keys
// with each modifier, then characters as typed, then Ctrl and Alt with character keys, last the
// characters 01h-1Fh that no key makes (typed as their glyphs).
template <typename Visit> void ForEachSource(Visit&& visit) {
    for (const uint8_t modifier : kSingleModifiers) {
        for (int i = 0; i < kPcKeyCount; ++i) {
            const auto key = static_cast<PcKey>(i);
            if (visit(Source{true, key, 0, modifier, *BiosKeyFor(key, modifier)})) {
                return;
            }
        }
    }
    const auto visit_char = [&visit](uint8_t ch, uint8_t modifier) {
        const std::optional<KeyEvent> event = BiosKeyForChar(ch, modifier);
        return event && visit(Source{false, PcKey::Escape, ch, modifier, *event});
    };
    for (int ch = 0x21; ch <= 0xFF; ++ch) {
        if (visit_char(static_cast<uint8_t>(ch), 0)) {
            return;
        }
    }
    for (const uint8_t modifier : {kShiftCtrl, kShiftAlt}) {
        for (const UsKey& key : kUsKeys) {
            if (visit_char(static_cast<uint8_t>(key.plain), modifier)) {
                return;
            }
        }
    }
    for (int ch = 0x01; ch < 0x20; ++ch) {
        if (visit_char(static_cast<uint8_t>(ch), 0)) {
            return;
        }
    }
}

std::string SourceName(const Source& source) {
    std::string name;
    if (source.modifier == kShiftLeft) {
        name = "Shift+";
    } else if (source.modifier == kShiftCtrl) {
        name = "Ctrl+";
    } else if (source.modifier == kShiftAlt) {
        name = "Alt+";
    }
    if (source.is_key) {
        name += kKeyNames[static_cast<size_t>(source.key)].name;
    } else {
        name += static_cast<char>(source.modifier != 0 ? Upper(source.ch) : source.ch);
    }
    return name;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(static_cast<uint8_t>(a[i])) != Lower(static_cast<uint8_t>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<uint8_t> ModifierNamed(std::string_view word) {
    if (EqualsIgnoreCase(word, "Shift")) {
        return kShiftLeft;
    }
    if (EqualsIgnoreCase(word, "Ctrl") || EqualsIgnoreCase(word, "Control")) {
        return kShiftCtrl;
    }
    if (EqualsIgnoreCase(word, "Alt")) {
        return kShiftAlt;
    }
    return std::nullopt;
}

std::optional<PcKey> KeyNamed(std::string_view word) {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (EqualsIgnoreCase(word, kKeyNames[i].name) ||
            EqualsIgnoreCase(word, kKeyNames[i].alias)) {
            return static_cast<PcKey>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<KeyEvent> BiosKeyFor(PcKey key, uint8_t modifiers) {
    const auto index = static_cast<size_t>(key);
    if (index >= kKeyRows.size()) {
        return std::nullopt;
    }
    const KeyRow& row = kKeyRows[index];
    uint16_t pair = row.normal;
    if ((modifiers & kShiftAlt) != 0) {
        pair = row.alt;
    } else if ((modifiers & kShiftCtrl) != 0) {
        pair = row.ctrl;
    } else if ((modifiers & kShiftEither) != 0) {
        pair = row.shift;
    }
    return KeyEvent{static_cast<uint8_t>(pair & 0xFF), static_cast<uint8_t>(pair >> 8), modifiers};
}

std::optional<KeyEvent> BiosKeyForChar(uint8_t cp437_char, uint8_t modifiers) {
    if (cp437_char == 0) {
        return std::nullopt;
    }
    if (cp437_char == ' ') {
        return BiosKeyFor(PcKey::Space, modifiers);
    }
    const UsKey* key = FindUsKey(cp437_char);
    if (key == nullptr) {
        return KeyEvent{cp437_char, 0, modifiers};
    }
    // A shifted character says Shift was held, unless Caps Lock made the capital letter.
    uint8_t flags = modifiers;
    const bool caps = (flags & kShiftCapsLock) != 0 && IsLetter(cp437_char);
    if (static_cast<uint8_t>(key->shifted) == cp437_char && !caps) {
        if ((flags & kShiftEither) == 0) {
            flags |= kShiftLeft;
        }
    }
    if ((modifiers & kShiftAlt) != 0) {
        return KeyEvent{0, AltScan(*key), flags};
    }
    if ((modifiers & kShiftCtrl) != 0) {
        const std::optional<uint8_t> code = CtrlCode(*key);
        if (!code) {
            return std::nullopt;
        }
        return KeyEvent{*code, key->scan, flags};
    }
    return KeyEvent{cp437_char, key->scan, flags};
}

uint8_t ShiftedChar(uint8_t ch) {
    for (const UsKey& key : kUsKeys) {
        if (static_cast<uint8_t>(key.plain) == ch) {
            return static_cast<uint8_t>(key.shifted);
        }
    }
    return ch;
}

KeyEvent KeyFromCode(int key_code) {
    if (key_code < 1 || key_code > 511) {
        return KeyEvent{};
    }
    KeyEvent found{};
    bool have = false;
    ForEachSource([&](const Source& source) {
        if (KeyCodeOf(source.event) == key_code) {
            found = source.event;
            have = true;
        }
        return have;
    });
    if (have) {
        return found;
    }
    if (key_code < 256) {
        return KeyEvent{static_cast<uint8_t>(key_code), 0, 0};
    }
    return KeyEvent{0, static_cast<uint8_t>(key_code - 256), 0};
}

std::optional<KeyEvent> KeyFromName(std::string_view name) {
    uint8_t modifiers = 0;
    for (size_t plus = name.find('+', 1); plus != std::string_view::npos;
         plus = name.find('+', 1)) {
        const std::optional<uint8_t> modifier = ModifierNamed(name.substr(0, plus));
        if (!modifier) {
            break;
        }
        modifiers |= *modifier;
        name.remove_prefix(plus + 1);
    }
    if (name.empty()) {
        return std::nullopt;
    }
    if (const std::optional<PcKey> key = KeyNamed(name)) {
        return BiosKeyFor(*key, modifiers);
    }
    if (name.size() != 1) {
        return std::nullopt;
    }
    auto ch = static_cast<uint8_t>(name[0]);
    if ((modifiers & (kShiftCtrl | kShiftAlt)) != 0) {
        ch = Lower(ch);
    } else if ((modifiers & kShiftEither) != 0) {
        ch = ShiftedChar(ch);
    }
    return BiosKeyForChar(ch, modifiers);
}

std::string KeyName(const KeyEvent& key) {
    const uint8_t wanted = ModifierSet(key.shift_flags);
    std::optional<Source> first;
    std::optional<Source> exact;
    ForEachSource([&](const Source& source) {
        if (source.event.ascii != key.ascii || source.event.scan != key.scan) {
            return false;
        }
        if (!first) {
            first = source;
        }
        if (ModifierSet(source.event.shift_flags) == wanted) {
            exact = source;
        }
        return exact.has_value();
    });
    if (exact || first) {
        return SourceName(exact ? *exact : *first);
    }
    // A pair no key makes exactly (a scan code the tables lack, or a character with an unusual
    // scan code): name it by what the program reads.
    std::optional<Source> same_code;
    ForEachSource([&](const Source& source) {
        if (KeyCodeOf(source.event) == KeyCodeOf(key)) {
            same_code = source;
        }
        return same_code.has_value();
    });
    if (same_code) {
        return SourceName(*same_code);
    }
    if (key.ascii != 0) {
        return std::string(1, static_cast<char>(key.ascii));
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("Scan ") + kHex[key.scan >> 4] + kHex[key.scan & 0x0F] + "h";
}

} // namespace machine
