// The key strings a terminal's terminfo entry names, as data for the input decoder: for a
// sequence its own tables do not know, the decoder looks here before it drops it. The names
// are terminfo's: kf1..kf63 (kf13 on are F1-F12 again with Shift, Ctrl, Ctrl+Shift, Alt and
// Alt+Shift, twelve each), kcuu1 kcud1 kcuf1 kcub1, khome kend kich1 kdch1 kpp knp, kcbt, kent,
// kri kind, the shifted kHOM kEND kIC kDC kPRV kNXT kLFT kRIT, and the extended names with an
// xterm modifier number after them (kUP5, kNXT3, kDC6 ...: 2 Shift, 3 Alt, 5 Ctrl, sums of
// them plus one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/bios_keys.h"

namespace host::terminal {

struct KeyString {
    std::string bytes;
    machine::PcKey key = machine::PcKey::Escape;
    uint8_t modifiers = 0; // BIOS shift flags
};
using KeyStrings = std::vector<KeyString>;

struct NamedKey {
    machine::PcKey key;
    uint8_t modifiers;
};

// The PC key a terminfo key capability stands for; nothing for a name that has none (kbs, kmous,
// kb2 and the like, which the decoder's own rules cover, or keys a PC does not have).
std::optional<NamedKey> KeyOfCapability(std::string_view name);

// The key strings among (name, value) capabilities: those whose name stands for a PC key and
// whose value is an escape sequence (a lone byte is text or a control, decoded as such). A
// value named twice keeps its first key.
KeyStrings KeyStringsFrom(const std::vector<std::pair<std::string, std::string>>& capabilities);

} // namespace host::terminal
