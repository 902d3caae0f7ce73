/*
 * Turns a terminal's capability list into a table from escape sequence to PC key. Each name is
 * resolved first against fixed names, then as a numbered function key, then as a stem with a
 * modifier number. Pairs whose name resolves and whose value passes the sequence checks enter the
 * table in input order, which settles duplicates. The code keeps no state between calls.
 */
#include "host/terminal/input_key_strings.h"

#include <algorithm>
#include <array>

#include "host/terminal/input_sequence.h"

namespace host::terminal {
namespace {

using machine::PcKey;

// A capability tells that Shift is held but not which one, so the left Shift's bit stands for
// both.
constexpr uint8_t kShift = machine::kShiftLeft;

// In kNames the modifiers are final; in kModifiedStems they are unused, since the number after the
// stem supplies them.
struct Name {
    std::string_view name;
    PcKey key;
    uint8_t modifiers;
};

// Matched whole and case-sensitively: kend is End, kEND is Shift+End.
constexpr std::array kNames = {
    Name{"kcuu1", PcKey::Up, 0},         Name{"kcud1", PcKey::Down, 0},
    Name{"kcuf1", PcKey::Right, 0},      Name{"kcub1", PcKey::Left, 0},
    Name{"khome", PcKey::Home, 0},       Name{"kend", PcKey::End, 0},
    Name{"kich1", PcKey::Insert, 0},     Name{"kdch1", PcKey::Delete, 0},
    Name{"kpp", PcKey::PageUp, 0},       Name{"knp", PcKey::PageDown, 0},
    Name{"kcbt", PcKey::Tab, kShift},    Name{"kent", PcKey::Enter, 0},
    Name{"kri", PcKey::Up, kShift},      Name{"kind", PcKey::Down, kShift},
    Name{"kHOM", PcKey::Home, kShift},   Name{"kEND", PcKey::End, kShift},
    Name{"kIC", PcKey::Insert, kShift},  Name{"kDC", PcKey::Delete, kShift},
    Name{"kPRV", PcKey::PageUp, kShift}, Name{"kNXT", PcKey::PageDown, kShift},
    Name{"kLFT", PcKey::Left, kShift},   Name{"kRIT", PcKey::Right, kShift},
    Name{"kUP", PcKey::Up, kShift},      Name{"kDN", PcKey::Down, kShift},
};

// The stems that take an xterm modifier number: kUP5 is Ctrl+Up.
constexpr std::array kModifiedStems = {
    Name{"kUP", PcKey::Up, 0},        Name{"kDN", PcKey::Down, 0},   Name{"kLFT", PcKey::Left, 0},
    Name{"kRIT", PcKey::Right, 0},    Name{"kHOM", PcKey::Home, 0},  Name{"kEND", PcKey::End, 0},
    Name{"kIC", PcKey::Insert, 0},    Name{"kDC", PcKey::Delete, 0}, Name{"kPRV", PcKey::PageUp, 0},
    Name{"kNXT", PcKey::PageDown, 0},
};

// kf1..kf63: five sets of twelve after the plain ones, in terminfo's (ncurses') order.
constexpr std::array<uint8_t, 6> kFunctionSets = {
    0,
    kShift,
    machine::kShiftCtrl,
    static_cast<uint8_t>(machine::kShiftCtrl | kShift),
    machine::kShiftAlt,
    static_cast<uint8_t>(machine::kShiftAlt | kShift),
};

// A decimal number that makes up all of `text`; nothing for anything else.
std::optional<int> Number(std::string_view text) {
    // Two digits at most keep the value within 99, so the sum below cannot overflow. Signs and
    // spaces are refused, and a leading zero passes: "05" is 5.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<NamedKey> KeyOfCapability(std::string_view name) {
    for (const Name& entry : kNames) {
        if (entry.name == name) {
            return NamedKey{entry.key, entry.modifiers};
        }
    }
    if (name.starts_with("kf")) {
        const std::optional<int> n = Number(name.substr(2));
        // The upper bound, 12 * 6 = 72, keeps the index into kFunctionSets at 5 or less.
        if (!n || *n < 1 || *n > 12 * static_cast<int>(kFunctionSets.size())) {
            return std::nullopt;
        }
        // Counting from zero splits the number into key and set: kf30 gives 29 % 12 + 1 = 6 and 29
        // / 12 = 2, so Ctrl+F6.
        return NamedKey{machine::FunctionKey((*n - 1) % 12 + 1),
                        kFunctionSets[static_cast<size_t>((*n - 1) / 12)]};
    }
    for (const Name& stem : kModifiedStems) {
        // No stem is a prefix of another, so the first match decides and a bad number can end the
        // search. A bare kUP never gets here, as kNames has it.
        if (name.starts_with(stem.name)) {
            const std::optional<int> parameter = Number(name.substr(stem.name.size()));
            if (!parameter || *parameter < 2 || *parameter > 8) {
                return std::nullopt;
            }
            return NamedKey{stem.key, input_detail::ModifiersFromParameter(*parameter)};
        }
    }
    return std::nullopt;
}

KeyStrings KeyStringsFrom(const std::vector<std::pair<std::string, std::string>>& capabilities) {
    KeyStrings table;
    for (const auto& capability : capabilities) {
        const std::string& value = capability.second;
        const std::optional<NamedKey> key = KeyOfCapability(capability.first);
        // The value must already hold the raw ESC byte; a textual escape such as \E is not
        // translated here.
        if (!key || value.size() < 2 || value[0] != '\x1b') {
            continue;
        }
        const bool known = std::any_of(table.begin(), table.end(),
                                       [&value](const KeyString& k) { return k.bytes == value; });
        if (!known) {
            table.push_back(KeyString{value, key->key, key->modifiers});
        }
    }
    return table;
}

} // namespace host::terminal
