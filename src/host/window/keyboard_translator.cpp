#include "host/window/keyboard_translator.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <optional>
#include <vector>

#include "machine/cp437.h"

namespace host::window {

// SDL's scan codes are the USB HID usages the encoder names keys by.
static_assert(SDL_SCANCODE_A == hid::kA && SDL_SCANCODE_Z == hid::kZ);
static_assert(SDL_SCANCODE_1 == hid::k1 && SDL_SCANCODE_0 == hid::k0);
static_assert(SDL_SCANCODE_RETURN == hid::kReturn && SDL_SCANCODE_SPACE == hid::kSpace);
static_assert(SDL_SCANCODE_MINUS == hid::kMinus && SDL_SCANCODE_SLASH == hid::kSlash);
static_assert(SDL_SCANCODE_F1 == hid::kF1 && SDL_SCANCODE_F12 == hid::kF12);
static_assert(SDL_SCANCODE_PRINTSCREEN == hid::kPrintScreen && SDL_SCANCODE_UP == hid::kUp);
static_assert(SDL_SCANCODE_NUMLOCKCLEAR == hid::kNumLock && SDL_SCANCODE_KP_0 == hid::kKp0);
static_assert(SDL_SCANCODE_KP_1 == hid::kKp1 && SDL_SCANCODE_KP_PERIOD == hid::kKpPeriod);
static_assert(SDL_SCANCODE_NONUSBACKSLASH == hid::kNonUsBackslash);
static_assert(SDL_SCANCODE_APPLICATION == hid::kApplication && SDL_SCANCODE_MENU == hid::kMenu);
static_assert(SDL_SCANCODE_KP_EQUALS == hid::kKpEquals && SDL_SCANCODE_KP_COMMA == hid::kKpComma);
static_assert(SDL_SCANCODE_F13 == hid::kF13 && SDL_SCANCODE_F24 == hid::kF24);
static_assert(SDL_SCANCODE_LCTRL == hid::kLeftCtrl && SDL_SCANCODE_RGUI == hid::kRightGui);

namespace {

// The code points of `utf8`; a damaged sequence is skipped a byte at a time.
std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    while (!utf8.empty()) {
        const std::optional<machine::Utf8Char> c = machine::DecodeUtf8(utf8);
        if (!c) {
            utf8.remove_prefix(1);
            continue;
        }
        out.push_back(c->code_point);
        utf8.remove_prefix(static_cast<size_t>(c->length));
    }
    return out;
}

// Whether SDL follows this key's press with text: the keys of the main block that type, and
// the keypad's characters while they are not its navigation keys.
bool KeyTypes(uint16_t scancode, uint16_t mods) {
    if ((scancode >= hid::kA && scancode <= hid::kZ) ||
        (scancode >= hid::k1 && scancode <= hid::k0) ||
        (scancode >= hid::kMinus && scancode <= hid::kSlash) || scancode == hid::kSpace ||
        scancode == hid::kNonUsBackslash) {
        return true;
    }
    switch (scancode) {
    case hid::kKpDivide:
    case hid::kKpMultiply:
    case hid::kKpMinus:
    case hid::kKpPlus:
    case hid::kKpEquals:
    case hid::kKpComma:
        return true;
    default:
        break;
    }
    const bool digit =
        (scancode >= hid::kKp1 && scancode <= hid::kKp0) || scancode == hid::kKpPeriod;
    return digit && (mods & kModNumLock) != 0 && (mods & kModShift) == 0;
}

// The US layout's characters of a key, to tell Alt+key from what AltGr types.
bool UsCharacterOf(uint16_t scancode, char32_t c) {
    const KeyPress plain{scancode, 0, 0, false, false};
    const KeyPress shifted{scancode, kModShift, 0, false, false};
    const std::string typed(1, static_cast<char>(c));
    return c < 0x80 && (EncodeKey(plain, {}) == typed || EncodeKey(shifted, {}) == typed);
}

} // namespace

uint16_t ModsFromSdl(int sdl_keymod) {
    uint16_t mods = 0;
    if ((sdl_keymod & KMOD_SHIFT) != 0) {
        mods |= kModShift;
    }
    if ((sdl_keymod & KMOD_ALT) != 0) {
        mods |= kModAlt;
    }
    if ((sdl_keymod & KMOD_CTRL) != 0) {
        mods |= kModCtrl;
    }
    if ((sdl_keymod & KMOD_GUI) != 0) {
        mods |= kModSuper;
    }
    if ((sdl_keymod & KMOD_CAPS) != 0) {
        mods |= kModCapsLock;
    }
    if ((sdl_keymod & KMOD_NUM) != 0) {
        mods |= kModNumLock;
    }
    return mods;
}

std::optional<KeyPress> KeyboardTranslator::StartKey(int sdl_scancode, int sdl_keymod,
                                                     const KeyModes& modes, std::string& out) {
    out = Flush(modes);
    swallow_text_ = false;
    if (sdl_scancode <= 0 || sdl_scancode >= SDL_NUM_SCANCODES) {
        return std::nullopt;
    }
    KeyPress key;
    key.scancode = static_cast<uint16_t>(sdl_scancode);
    key.mods = ModsFromSdl(sdl_keymod);
    return key;
}

std::string KeyboardTranslator::KeyDown(int sdl_scancode, int sdl_keymod, bool repeat,
                                        const KeyModes& modes) {
    std::string out;
    std::optional<KeyPress> started = StartKey(sdl_scancode, sdl_keymod, modes, out);
    if (!started) {
        return out;
    }
    KeyPress key = *started;
    key.repeat = repeat;
    const bool right_alt_alone = (sdl_keymod & KMOD_ALT) == KMOD_RALT;
    const bool shortcut =
        (key.mods & (kModCtrl | kModSuper)) != 0 || ((key.mods & kModAlt) != 0 && !right_alt_alone);
    if (KeyTypes(key.scancode, key.mods)) {
        if (!shortcut) {
            held_ = key;
            held_alt_gr_ = (key.mods & kModAlt) != 0;
            return out;
        }
        swallow_text_ = true;
    }
    out += EncodeKey(key, modes);
    return out;
}

std::string KeyboardTranslator::KeyUp(int sdl_scancode, int sdl_keymod, const KeyModes& modes) {
    std::string out;
    std::optional<KeyPress> key = StartKey(sdl_scancode, sdl_keymod, modes, out);
    if (!key) {
        return out;
    }
    key->release = true;
    out += EncodeKey(*key, modes); // nothing unless the program asked for releases
    return out;
}

std::string KeyboardTranslator::Text(std::string_view utf8, const KeyModes& modes) {
    std::string out;
    if (swallow_text_) {
        swallow_text_ = false;
        return out;
    }
    for (const char32_t c : CodePoints(utf8)) {
        if (c < 0x20 || c == 0x7F) {
            continue;
        }
        KeyPress key;
        if (held_) {
            key = *held_;
            held_.reset();
            if (held_alt_gr_ && !UsCharacterOf(key.scancode, c)) {
                // AltGr made a character of its own: typed, not a shortcut.
                key.mods = static_cast<uint16_t>(key.mods & ~kModAlt);
            } else if (held_alt_gr_) {
                out += EncodeKey(key, modes); // Right Alt as Alt: the key from its scan code
                continue;
            }
        }
        key.text = c;
        out += EncodeKey(key, modes);
    }
    return out;
}

std::string KeyboardTranslator::Flush(const KeyModes& modes) {
    if (!held_) {
        return "";
    }
    const KeyPress key = *held_;
    held_.reset();
    // Right Alt that typed nothing is Alt. Any other key that typed nothing was a dead key or
    // the start of a composition: its character comes with a later key's text (^ then e gives
    // ê), or late from an input method, and sending the key's own character now would type a
    // character the user never saw on the keycap's layout, or type it twice.
    return held_alt_gr_ ? EncodeKey(key, modes) : std::string();
}

} // namespace host::window
