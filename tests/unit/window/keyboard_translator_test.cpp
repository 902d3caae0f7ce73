/*
 * Replays short runs of SDL keyboard events through a KeyboardTranslator and checks which bytes
 * leave on which event. SDL reports a typed key twice, as a key down and then as text, so the
 * translator holds a key that may type until its text or a flush comes, while shortcuts and
 * navigation keys go out at once. That makes the order of calls part of what is tested, and each
 * row gets a translator of its own. A separate test checks how SDL's modifier bits map to kitty's.
 */
#include "host/window/keyboard_translator.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/key_printers.h"

namespace host::window {
namespace {

using test_support::Printable;

// One SDL event: a key going down (or repeating), coming up, text, or the loop's flush.
struct Event {
    enum class Kind { Down, Repeat, Up, Text, Flush };
    Kind kind;
    // A plain int, so that rows can pass values no key has, such as -1 and 100000, which are
    // expected to send nothing.
    int scancode = 0;
    // The modifiers as SDL reports them with this event. On the release of Left Shift the row
    // passes none, which is why it expects modifier number 1 in ESC [57441;1:3u, after 2 on the
    // press.
    int keymod = 0;
    const char* text = "";
};

Event Down(int scancode, int keymod = 0) { return {Event::Kind::Down, scancode, keymod}; }
Event Repeat(int scancode, int keymod = 0) { return {Event::Kind::Repeat, scancode, keymod}; }
Event Up(int scancode, int keymod = 0) { return {Event::Kind::Up, scancode, keymod}; }
Event Text(const char* text) { return {Event::Kind::Text, 0, 0, text}; }
// Tells the translator that no text is coming for the key it holds. Right Alt+x is then sent as
// ESC x, while a plain a sends nothing and is typed only if its text still arrives later.
Event Flush() { return {Event::Kind::Flush}; }

// The bytes the events send, each event's bytes in brackets so that the order shows: a key held
// for its text sends nothing on its own event.
std::string Translate(const std::vector<Event>& events, const KeyModes& modes) {
    // Lives through the whole run, because a key held on one event is settled by a later one.
    KeyboardTranslator translator;
    std::string out;
    for (const Event& e : events) {
        std::string bytes;
        switch (e.kind) {
        case Event::Kind::Down:
        case Event::Kind::Repeat:
            // A repeat goes through KeyDown too, marked by the flag. For a letter it is held again
            // and typed by the text that follows, giving "[][a][][a]".
            bytes = translator.KeyDown(e.scancode, e.keymod, e.kind == Event::Kind::Repeat, modes);
            break;
        case Event::Kind::Up:
            bytes = translator.KeyUp(e.scancode, e.keymod, modes);
            break;
        case Event::Kind::Text:
            bytes = translator.Text(e.text, modes);
            break;
        case Event::Kind::Flush:
            bytes = translator.Flush(modes);
            break;
        }
        // The brackets are added even when nothing was sent, so there is one pair for each event.
        // In "[ESC [120;3u][]" the second opening bracket belongs to the escape sequence, and the
        // empty pair is the text event that was dropped.
        out += "[" + Printable(bytes) + "]";
    }
    return out;
}

// A run of events and the output of Translate for it. A row that gains an event needs one more
// pair of brackets in its expected bytes, even if the event sends nothing.
struct Case {
    const char* label;
    std::vector<Event> events;
    // 0 selects xterm's forms; 3 adds repeats and releases to flag 1, 5 adds the shifted key, and
    // 11 is 1 + 2 + 8, where modifier keys report themselves as well.
    int kitty_flags;
    const char* bytes;
};

// Right Alt is the subtle case, since it may be Alt or AltGr and only the text decides. Q with "@"
// is a character of its own and is typed as it is; X with "x" is what the key types anyway, so Alt
// is meant and ESC x goes out. Left Alt has no such doubt and is sent on the key down, its later
// text being dropped.
const std::vector<Case>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In the damaged UTF-8 row, 0xFF can never occur and 0xC3 lacks the byte that should
    // follow it, so only the a between them is left.
    static const std::vector<Case> cases = {
        {"a: sent once, with its text",
         {Down(SDL_SCANCODE_A), Text("a"), Up(SDL_SCANCODE_A)},
         0,
         "[][a][]"},
        {"Shift+a", {Down(SDL_SCANCODE_A, KMOD_LSHIFT), Text("A")}, 0, "[][A]"},
        {"the user's layout decides what a key types (AZERTY's a on the Q key)",
         {Down(SDL_SCANCODE_Q), Text("a")},
         0,
         "[][a]"},
        {"a letter of another script",
         {Down(SDL_SCANCODE_F), Text("\xd0\xb0")},
         0,
         "[][\\xD0\\xB0]"},
        {"through kitty's form too", {Down(SDL_SCANCODE_A), Text("a")}, 5, "[][a]"},
        {"Alt+x at once; the text SDL sends after it is dropped",
         {Down(SDL_SCANCODE_X, KMOD_LALT), Text("x"), Up(SDL_SCANCODE_X, KMOD_LALT)},
         0,
         "[ESC x][][]"},
        {"Alt+x in kitty's form",
         {Down(SDL_SCANCODE_X, KMOD_LALT), Text("x")},
         5,
         "[ESC [120;3u][]"},
        {"Ctrl+c at once", {Down(SDL_SCANCODE_C, KMOD_LCTRL)}, 0, "[\\x03]"},
        {"Ctrl+Enter in kitty's form", {Down(SDL_SCANCODE_RETURN, KMOD_RCTRL)}, 5, "[ESC [13;5u]"},
        {"Shift+Enter in kitty's form",
         {Down(SDL_SCANCODE_RETURN, KMOD_LSHIFT | KMOD_NUM)},
         5,
         "[ESC [13;130u]"},
        {"Enter and F12 at once",
         {Down(SDL_SCANCODE_RETURN), Down(SDL_SCANCODE_F12)},
         0,
         "[\\x0D][ESC [24~]"},
        {"a dead key types nothing: its character comes with the next key's text",
         {Down(SDL_SCANCODE_LEFTBRACKET), Up(SDL_SCANCODE_LEFTBRACKET), Down(SDL_SCANCODE_E),
          Text("\xc3\xaa")},
         0,
         "[][][][\\xC3\\xAA]"},
        {"text that comes late (an input method) is typed once",
         {Down(SDL_SCANCODE_A), Flush(), Text("a")},
         0,
         "[][][a]"},
        {"a second text after the key's own is typed text",
         {Down(SDL_SCANCODE_A), Text("ab")},
         0,
         "[][ab]"},
        {"text with no key (an input method)", {Text("\xe6\x97\xa5")}, 0, "[\\xE6\\x97\\xA5]"},
        {"AltGr makes a character of its own: typed",
         {Down(SDL_SCANCODE_Q, KMOD_RALT), Text("@")},
         0,
         "[][@]"},
        {"Right Alt that types the key's own character is Alt",
         {Down(SDL_SCANCODE_X, KMOD_RALT), Text("x")},
         0,
         "[][ESC x]"},
        {"Right Alt with no text is Alt",
         {Down(SDL_SCANCODE_X, KMOD_RALT), Flush()},
         0,
         "[][ESC x]"},
        {"the keypad with Num Lock on types",
         {Down(SDL_SCANCODE_KP_5, KMOD_NUM), Text("5")},
         0,
         "[][5]"},
        {"the keypad with Num Lock off navigates at once",
         {Down(SDL_SCANCODE_KP_4), Down(SDL_SCANCODE_KP_8)},
         0,
         "[ESC [D][ESC [A]"},
        {"releases only when the program asked for them",
         {Down(SDL_SCANCODE_UP), Up(SDL_SCANCODE_UP)},
         0,
         "[ESC [A][]"},
        {"releases with kitty flag 2",
         {Down(SDL_SCANCODE_A), Text("a"), Up(SDL_SCANCODE_A)},
         3,
         "[][a][ESC [97;1:3u]"},
        {"a repeat with kitty flag 2",
         {Down(SDL_SCANCODE_UP), Repeat(SDL_SCANCODE_UP), Up(SDL_SCANCODE_UP)},
         3,
         "[ESC [A][ESC [1;1:2A][ESC [1;1:3A]"},
        {"a repeated letter is typed again",
         {Down(SDL_SCANCODE_A), Text("a"), Repeat(SDL_SCANCODE_A), Text("a")},
         0,
         "[][a][][a]"},
        {"modifier keys alone send nothing", {Down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)}, 5, "[]"},
        {"modifier keys alone with all keys",
         {Down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Up(SDL_SCANCODE_LSHIFT)},
         11,
         "[ESC [57441;2u][ESC [57441;1:3u]"},
        {"control characters in text are not typed", {Text("\t")}, 0, "[]"},
        {"damaged UTF-8 is skipped",
         {Text("\xff"
               "a\xc3")},
         0,
         "[a]"},
        {"a scan code out of range", {Down(-1), Down(100000)}, 0, "[][]"},
    };
    return cases;
}

TEST(KeyboardTranslatorTest, SdlEventsBecomeEachKeyOnce) {
    for (const Case& c : Cases()) {
        KeyModes modes;
        modes.kitty_flags = c.kitty_flags;
        EXPECT_EQ(Translate(c.events, modes), c.bytes) << c.label;
    }
}

// Left and right keys give the same bit, so the result of ModsFromSdl cannot tell Right Alt from
// Left Alt; that choice needs SDL's own value. Modifiers without a counterpart here, KMOD_MODE and
// KMOD_SCROLL, give 0, and the last row checks that several bits combine.
TEST(KeyboardTranslatorTest, SdlModifiersBecomeKittyBits) {
    const struct {
        int sdl;
        uint16_t mods;
    } cases[] = {
        {KMOD_LSHIFT, kModShift},
        {KMOD_RSHIFT, kModShift},
        {KMOD_LCTRL, kModCtrl},
        {KMOD_RCTRL, kModCtrl},
        {KMOD_LALT, kModAlt},
        {KMOD_RALT, kModAlt},
        {KMOD_LGUI, kModSuper},
        {KMOD_RGUI, kModSuper},
        {KMOD_CAPS, kModCapsLock},
        {KMOD_NUM, kModNumLock},
        {KMOD_MODE, 0},
        {KMOD_SCROLL, 0},
        {KMOD_LSHIFT | KMOD_RCTRL | KMOD_NUM, kModShift | kModCtrl | kModNumLock},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModsFromSdl(c.sdl), c.mods) << std::hex << c.sdl;
    }
}

} // namespace
} // namespace host::window
