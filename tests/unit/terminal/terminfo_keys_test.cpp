// The terminal's terminfo key strings as the decoder's last look before it drops a sequence:
// which names stand for which PC keys, that sequences only an entry knows arrive as those keys
// (whole, a byte at a time, with an ESC before them for Alt), that the decoder's own rules
// still decide what they know, and that a sequence no one knows is still dropped quietly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/terminal/input_decoder.h"
#include "host/terminal/input_key_strings.h"
#include "host/terminal/terminfo_keys.h"
#include "machine/bios_keys.h"

namespace host::terminal {
namespace {

using machine::PcKey;

constexpr uint64_t kLater = 10'000'000'000; // long after every timeout

// The key names of what `bytes` decode to with `table`, fed whole and a byte at a time.
std::vector<std::string> Keys(const KeyStrings& table, std::string_view bytes, bool bytewise) {
    InputDecoder decoder;
    decoder.SetKeyStrings(table);
    std::vector<TerminalEvent> out;
    if (bytewise) {
        for (const char c : bytes) {
            decoder.Feed(std::string_view(&c, 1), 0, out);
        }
    } else {
        decoder.Feed(bytes, 0, out);
    }
    decoder.Expire(kLater, out);
    std::vector<std::string> names;
    for (const TerminalEvent& event : out) {
        if (event.kind == TerminalEvent::Kind::Host &&
            event.host.kind == machine::HostEvent::Kind::Key) {
            names.push_back(machine::KeyName(event.host.key));
        }
    }
    return names;
}

TEST(TerminfoKeysTest, NamesStandForTheirPcKeys) {
    struct Case {
        const char* name;
        std::optional<PcKey> key;
        uint8_t modifiers;
    };
    const uint8_t shift = machine::kShiftLeft;
    const uint8_t ctrl = machine::kShiftCtrl;
    const uint8_t alt = machine::kShiftAlt;
    const Case cases[] = {
        {"kf1", PcKey::F1, 0},
        {"kf12", PcKey::F12, 0},
        {"kf13", PcKey::F1, shift},
        {"kf25", PcKey::F1, ctrl},
        {"kf36", PcKey::F12, ctrl},
        {"kf37", PcKey::F1, static_cast<uint8_t>(ctrl | shift)},
        {"kf49", PcKey::F1, alt},
        {"kf63", PcKey::F3, static_cast<uint8_t>(alt | shift)},
        {"kpp", PcKey::PageUp, 0},
        {"knp", PcKey::PageDown, 0},
        {"kcuu1", PcKey::Up, 0},
        {"kcub1", PcKey::Left, 0},
        {"kLFT", PcKey::Left, shift},
        {"kRIT", PcKey::Right, shift},
        {"kNXT", PcKey::PageDown, shift},
        {"kri", PcKey::Up, shift},
        {"kcbt", PcKey::Tab, shift},
        {"kUP5", PcKey::Up, ctrl},
        {"kNXT5", PcKey::PageDown, ctrl},
        {"kDC6", PcKey::Delete, static_cast<uint8_t>(ctrl | shift)},
        {"kHOM3", PcKey::Home, alt},
        {"kf0", std::nullopt, 0},
        {"kf73", std::nullopt, 0},
        {"kUP9", std::nullopt, 0},
        {"kbs", std::nullopt, 0},
        {"kmous", std::nullopt, 0},
        {"kfnd", std::nullopt, 0},
        {"kb2", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<NamedKey> key = KeyOfCapability(c.name);
        ASSERT_EQ(key.has_value(), c.key.has_value()) << c.name;
        if (key) {
            EXPECT_EQ(key->key, *c.key) << c.name;
            EXPECT_EQ(key->modifiers, c.modifiers) << c.name;
        }
    }
}

TEST(TerminfoKeysTest, SequencesOnlyTheEntryKnowsArriveAsItsKeys) {
    // A hand-made entry: some strings the rules do not know, one they do (kf1 as xterm sends
    // it, named here as F5 to show the rules win), and values that are no sequence at all.
    const KeyStrings table = KeyStringsFrom({
        {"kf1", "\x1b[224z"},
        {"kNXT5", "\x1b[6q"},
        {"kLFT", "\x1bOZ"},
        {"kf5", "\x1bOP"},
        {"kbs", "\x7f"},
        {"kcuu1", "A"},
        {"kf2", "\x1b[224z"}, // the same string again: the first name keeps it
    });
    ASSERT_EQ(table.size(), 4u);
    struct Case {
        std::string bytes;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"\x1b[224z", {"F1"}},
        {"\x1b[6q", {"Ctrl+PgDn"}},
        {"\x1bOZ", {"Shift+Left"}},
        {"\x1b\x1b[224z", {"Alt+F1"}},
        {"\x1bOP", {"F1"}}, // the rules' own F1
        {"\x1b[225z"
         "a",
         {"a"}}, // unknown everywhere: dropped, the key after it stays
        {"\x1b[6q\x1b[224z", {"Ctrl+PgDn", "F1"}},
    };
    for (const Case& c : cases) {
        for (const bool bytewise : {false, true}) {
            EXPECT_EQ(Keys(table, c.bytes, bytewise), c.keys)
                << (bytewise ? "bytewise " : "whole ") << c.bytes.substr(1);
        }
    }
    EXPECT_EQ(Keys({}, "\x1b[224z", false), std::vector<std::string>{}) << "no table: dropped";
}

// The entry is read when a sequence first needs it, once, and never for keys the rules know.
TEST(TerminfoKeysTest, TheEntryIsReadOnlyWhenASequenceFirstNeedsIt) {
    int reads = 0;
    InputDecoder decoder;
    decoder.SetKeyStrings(std::function<KeyStrings()>([&reads] {
        ++reads;
        return KeyStringsFrom({{"kf1", "\x1b[224z"}});
    }));
    std::vector<TerminalEvent> out;
    decoder.Feed("\x1bOPa\x1b[A", 0, out);
    EXPECT_EQ(reads, 0) << "keys the rules know need no entry";
    decoder.Feed("\x1b[224z\x1b[224z\x1b[225z", 0, out);
    decoder.Expire(kLater, out);
    EXPECT_EQ(reads, 1);
    std::vector<std::string> names;
    for (const TerminalEvent& event : out) {
        if (event.kind == TerminalEvent::Kind::Host &&
            event.host.kind == machine::HostEvent::Kind::Key) {
            names.push_back(machine::KeyName(event.host.key));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"F1", "a", "Up", "F1", "F1"}));
}

TEST(TerminfoKeysTest, RealEntriesGiveTheirKeys) {
    struct Case {
        const char* term;
        std::string bytes;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"sun", "\x1b[224z\x1b[233z\x1b[222z\x1b[247z", {"F1", "F10", "PgDn", "Ins"}},
        {"rxvt-unicode", "\x1b[6^\x1b[5^\x1b[7$", {"Ctrl+PgDn", "Ctrl+PgUp", "Shift+Home"}},
        {"screen", "\x1bOA\x1b[1~", {"Up", "Home"}},
    };
    for (const Case& c : cases) {
        const KeyStrings table = TerminfoKeyStrings(c.term);
        if (table.empty()) {
            GTEST_SKIP() << "no terminfo entry for " << c.term << " on this machine";
        }
        EXPECT_EQ(Keys(table, c.bytes, false), c.keys) << c.term;
    }
    EXPECT_TRUE(TerminfoKeyStrings("no-such-terminal-here").empty());
    EXPECT_TRUE(TerminfoKeyStrings("").empty());
}

} // namespace
} // namespace host::terminal
