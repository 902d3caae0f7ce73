/*
 * Checks how key names, key codes, typed characters and PC keys translate into the pairs of scan
 * code and ASCII that a PC BIOS stores. One table of named keys drives two tests in opposite
 * directions, from name to code and from code back to the pair, so an entry added there is covered
 * both ways. The other tests take the cases a table of names cannot show: modifiers combined,
 * characters without a key, refused names and pairs that no keyboard sends. Pair turns an event
 * into short text, so a failed comparison prints readable values.
 */
#include "machine/bios_keys.h"

#include <gtest/gtest.h>

#include "support/key_printers.h"

#include <cstdio>
#include <string>
#include <vector>

namespace machine {
namespace {

// Scan code first, then ASCII, both as two hex digits, then the modifier letters: a typed A gives
// "1E41/S". ModifierLetters shows S, C and A; the cases below expect no letter for Caps Lock.
std::string Pair(const KeyEvent& key) {
    char text[32];
    std::snprintf(text, sizeof text, "%02X%02X/%s", key.scan, key.ascii,
                  test_support::ModifierLetters(key.shift_flags).c_str());
    return text;
}

// One key under its three views. Codes below 256 are the ASCII value; from 256 on they are 256
// plus the scan code, so F1 with scan code 3Bh is 256 + 59 = 315.
struct NamedKey {
    const char* name;
    int key_code;
    const char* modifiers; // what the flags of the key say
};

// Every KeyCode the program's screens compare against, and the other keys of each kind.
const std::vector<NamedKey> kNamedKeys = {
    {"Backspace", 8, ""},
    {"Tab", 9, ""},
    {"Ctrl+Enter", 10, "C"},
    {"Enter", 13, ""},
    {"Shift+Enter", 13, "S"},
    {"Ctrl+Y", 25, "C"},
    {"Esc", 27, ""},
    {"Space", 32, ""},
    {"A", 65, "S"},
    {"Z", 90, "S"},
    {"a", 97, ""},
    {"Ctrl+Backspace", 127, "C"},
    {"Alt+Esc", 257, "A"},
    {"Alt+Backspace", 270, "A"},
    {"Shift+Tab", 271, "S"},
    {"Alt+Q", 272, "A"},
    {"Alt+R", 275, "A"},
    {"Alt+Y", 277, "A"},
    {"Alt+I", 279, "A"},
    {"Alt+O", 280, "A"},
    {"Alt+P", 281, "A"},
    {"Alt+Enter", 284, "A"},
    {"Alt+A", 286, "A"},
    {"Alt+S", 287, "A"},
    {"Alt+D", 288, "A"},
    {"Alt+F", 289, "A"},
    {"Alt+G", 290, "A"},
    {"Alt+H", 291, "A"},
    {"Alt+L", 294, "A"},
    {"Alt+X", 301, "A"},
    {"Alt+C", 302, "A"},
    {"Alt+B", 304, "A"},
    {"Alt+N", 305, "A"},
    {"F1", 315, ""},
    {"F10", 324, ""},
    {"Home", 327, ""},
    {"Up", 328, ""},
    {"PgUp", 329, ""},
    {"Left", 331, ""},
    {"Right", 333, ""},
    {"End", 335, ""},
    {"Down", 336, ""},
    {"PgDn", 337, ""},
    {"Ins", 338, ""},
    {"Del", 339, ""},
    {"Shift+F1", 340, "S"},
    {"Shift+F10", 349, "S"},
    {"Ctrl+F1", 350, "C"},
    {"Ctrl+F10", 359, "C"},
    {"Alt+F1", 360, "A"},
    {"Alt+F10", 369, "A"},
    {"Ctrl+Left", 371, "C"},
    {"Ctrl+Right", 372, "C"},
    {"Ctrl+End", 373, "C"},
    {"Ctrl+PgDn", 374, "C"},
    {"Ctrl+Home", 375, "C"},
    {"Alt+1", 376, "A"},
    {"Alt+0", 385, "A"},
    {"Alt+-", 386, "A"},
    {"Alt+=", 387, "A"},
    {"Ctrl+PgUp", 388, "C"},
    {"F11", 389, ""},
    {"F12", 390, ""},
    {"Shift+F11", 391, "S"},
    {"Shift+F12", 392, "S"},
    {"Ctrl+F11", 393, "C"},
    {"Ctrl+F12", 394, "C"},
    {"Alt+F11", 395, "A"},
    {"Alt+F12", 396, "A"},
    {"Ctrl+Up", 397, "C"},
    {"Ctrl+Down", 401, "C"},
    {"Ctrl+Ins", 402, "C"},
    {"Ctrl+Del", 403, "C"},
    {"Ctrl+Tab", 404, "C"},
    {"Alt+Home", 407, "A"},
    {"Alt+Up", 408, "A"},
    {"Alt+PgUp", 409, "A"},
    {"Alt+Left", 411, "A"},
    {"Alt+Right", 413, "A"},
    {"Alt+End", 415, "A"},
    {"Alt+Down", 416, "A"},
    {"Alt+PgDn", 417, "A"},
    {"Alt+Ins", 418, "A"},
    {"Alt+Del", 419, "A"},
    {"Alt+Tab", 421, "A"},
};

// Goes from the name to the event and back to the name, so the names in the table must be spelled
// exactly as KeyName writes them. A capital such as "A" implies Shift without its name saying so.
TEST(BiosKeys, NamesGiveTheKeyCodesOfAPc) {
    for (const NamedKey& named : kNamedKeys) {
        SCOPED_TRACE(named.name);
        const std::optional<KeyEvent> key = KeyFromName(named.name);
        // The event is dereferenced below, so a refused name has to end the test here.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(KeyCodeOf(*key), named.key_code);
        EXPECT_EQ(test_support::ModifierLetters(key->shift_flags), named.modifiers);
        // Extended keys read as 0 and then the scan code.
        if (named.key_code >= 256) {
            EXPECT_EQ(key->ascii, 0);
        }
        EXPECT_EQ(KeyName(*key), named.name);
    }
}

TEST(BiosKeys, KeyCodesGiveAPairWithTheModifiersTheKeyImplies) {
    for (const NamedKey& named : kNamedKeys) {
        // Enter and Shift+Enter share code 13, so the code cannot bring the Shift back.
        if (std::string(named.name) == "Shift+Enter") {
            continue; // 13 is plain Enter
        }
        SCOPED_TRACE(named.name);
        const KeyEvent key = KeyFromCode(named.key_code);
        // Comparing pairs and not codes also checks the scan code of plain characters, which the
        // code alone does not hold: 97 must become 1E61.
        EXPECT_EQ(Pair(key), Pair(*KeyFromName(named.name)));
    }
}

// Modifiers are what is held down besides the character itself. A character that needs Shift adds
// the flag on its own, as ! does on the 1 key.
TEST(BiosKeys, TypedCharacters) {
    struct Case {
        uint8_t ch;
        uint8_t modifiers;
        const char* expected; // scan, ASCII / modifiers; "" when the BIOS stores nothing
    };
    // Ctrl keeps the low five bits of a letter, so b, 62h, becomes 02h. With Caps Lock on, a
    // capital A needs no Shift. Alt sets the ASCII byte to 0 and leaves the scan code to tell the
    // key, except for 82h, which has no scan code to fall back on. Alt with a digit has scan codes
    // of its own: 78h for 1, so its key code is 256 + 120 = 376.
    const Case cases[] = {
        {'a', 0, "1E61/"},
        {'A', 0, "1E41/S"},
        {'1', 0, "0231/"},
        {'!', 0, "0221/S"},
        {'?', 0, "353F/S"},
        {0x82, 0, "0082/"}, // an accented letter: no key makes it
        {0x01, 0, "0001/"}, // the smiley glyph, typed as a character
        {'b', kShiftCtrl, "3002/C"},
        {'B', kShiftCtrl | kShiftLeft, "3002/SC"},
        {'2', kShiftCtrl, "0300/C"},
        {'[', kShiftCtrl, "1A1B/C"},
        {'-', kShiftCtrl, "0C1F/C"},
        {'1', kShiftCtrl, ""},
        {';', kShiftCtrl, ""},
        {'x', kShiftAlt, "2D00/A"},
        {'X', kShiftAlt, "2D00/SA"},
        {'A', kShiftCapsLock, "1E41/"},
        {'o', kShiftAlt | kShiftCtrl, "1800/CA"}, // Alt decides over Ctrl
        {'1', kShiftAlt, "7800/A"},
        {'0', kShiftAlt, "8100/A"},
        {'-', kShiftAlt, "8200/A"},
        {'=', kShiftAlt, "8300/A"},
        {'+', kShiftAlt, "8300/SA"},
        {'[', kShiftAlt, "1A00/A"},
        {0x82, kShiftAlt, "0082/A"},
        {' ', kShiftCtrl, "3920/C"},
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "char " << int{c.ch} << " modifiers " << int{c.modifiers});
        const std::optional<KeyEvent> key = BiosKeyForChar(c.ch, c.modifiers);
        // A character for which nothing is stored gives no event, shown as an empty string to
        // match the table.
        EXPECT_EQ(key ? Pair(*key) : "", c.expected);
    }
}

TEST(BiosKeys, ModifierPriorityAndFlagsKeptAsGiven) {
    // Alt over Ctrl over Shift, as the BIOS decides.
    EXPECT_EQ(Pair(*BiosKeyFor(PcKey::F1, kShiftCtrl | kShiftAlt)), "6800/CA");
    // Ctrl wins over Shift for the scan code, 94h being that of Ctrl+Tab, yet the flags still
    // report both keys.
    EXPECT_EQ(Pair(*BiosKeyFor(PcKey::Tab, kShiftLeft | kShiftCtrl)), "9400/SC");
    // Either Shift key, and the lock bits pass through into the flags.
    const KeyEvent key = *BiosKeyFor(PcKey::Enter, kShiftRight | kShiftNumLock);
    // Compared as raw flags, because the modifier letters would not tell the right Shift from the
    // left or show Num Lock.
    EXPECT_EQ(key.shift_flags, kShiftRight | kShiftNumLock);
    EXPECT_EQ(KeyCodeOf(key), 13);
    // A number cast to PcKey that matches no key must be refused, not looked up.
    EXPECT_FALSE(BiosKeyFor(static_cast<PcKey>(200), 0).has_value());
}

// Case is ignored and some keys have second names, such as Return and Control. In "Alt++" the last
// plus is the key itself, which shares code 387 with Alt+=. Shift changes the character, so
// Shift+1 is "!", 33. "Ctrl+1" is well formed but refused, since the BIOS stores nothing for it.
TEST(BiosKeys, NameParsing) {
    struct Case {
        const char* name;
        int key_code; // -1: refused
    };
    const Case cases[] = {
        {"ctrl+pgdn", 374}, {"ESCAPE", 27},  {"shift+f10", 349}, {"Return", 13},
        {"Control+b", 2},   {"alt+x", 301},  {"Alt++", 387},     {"+", 43},
        {"Shift+a", 65},    {"Shift+1", 33}, {"PageUp", 329},    {"Ctrl+Shift+A", 1},
        {"", -1},           {"Ctrl+", -1},   {"Hyper+A", -1},    {"F13", -1},
        {"ab", -1},         {"Ctrl+1", -1},  {"Ctrl+F1+", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<KeyEvent> key = KeyFromName(c.name);
        // -1 stands for a refused name, as no accepted name here has a negative code.
        EXPECT_EQ(key ? KeyCodeOf(*key) : -1, c.key_code);
    }
}

TEST(BiosKeys, OddPairsStillGetAName) {
    // The braces give ASCII first and the scan code second, the reverse of the order in which Pair
    // prints them.
    EXPECT_EQ(KeyName(KeyEvent{0x0D, 0x1C, kShiftRight}), "Shift+Enter");
    EXPECT_EQ(KeyName(KeyEvent{'a', 0x00, 0}), "a");      // no scan code
    EXPECT_EQ(KeyName(KeyEvent{0, 0xF0, 0}), "Scan F0h"); // no key has it
    // The scan code already says Alt+X, and the extra Shift is left out of the name.
    EXPECT_EQ(KeyName(KeyEvent{0, 0x2D, kShiftAlt | kShiftLeft}), "Alt+X");
    // KeyFromCode has no way to refuse, so codes outside 1 to 511 come back as an empty pair. The
    // last line is within that range: 256 + 4Ch keeps its scan code.
    EXPECT_EQ(Pair(KeyFromCode(0)), "0000/");
    EXPECT_EQ(Pair(KeyFromCode(-1)), "0000/");
    EXPECT_EQ(Pair(KeyFromCode(512)), "0000/");
    EXPECT_EQ(Pair(KeyFromCode(256 + 0x4C)), "4C00/");
}

} // namespace
} // namespace machine
