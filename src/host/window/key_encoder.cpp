#include "host/window/key_encoder.h"

#include <optional>

#include "machine/cp437.h"

namespace host::window {
namespace {

constexpr const char* kCsi = "\x1b[";
constexpr const char* kSs3 = "\x1bO";
constexpr char kEsc = '\x1b';
constexpr uint16_t kPlainMods = kModShift | kModAlt | kModCtrl | kModSuper;

// Kitty's flags (1, disambiguate, is what any of them implies here).
constexpr int kFlagEventTypes = 2;
constexpr int kFlagAlternates = 4;
constexpr int kFlagAllKeys = 8;
constexpr int kFlagText = 16;
constexpr int kEventPress = 1;
constexpr int kEventRepeat = 2;
constexpr int kEventRelease = 3;

// Kitty's numbers for the keys that have no character.
constexpr int kKittyEnter = 13;
constexpr int kKittyTab = 9;
constexpr int kKittyBackspace = 127;
constexpr int kKittyEscape = 27;
constexpr int kKittyCapsLock = 57358;
constexpr int kKittyScrollLock = 57359;
constexpr int kKittyNumLock = 57360;
constexpr int kKittyPrintScreen = 57361;
constexpr int kKittyPause = 57362;
constexpr int kKittyMenu = 57363;
constexpr int kKittyF13 = 57376;
constexpr int kKittyKeypadZero = 57399; // KP_0..KP_9, then the operators below
constexpr int kKittyKeypadDecimal = 57409;
constexpr int kKittyKeypadDivide = 57410;
constexpr int kKittyKeypadMultiply = 57411;
constexpr int kKittyKeypadSubtract = 57412;
constexpr int kKittyKeypadAdd = 57413;
constexpr int kKittyKeypadEnter = 57414;
constexpr int kKittyKeypadEqual = 57415;
constexpr int kKittyKeypadSeparator = 57416;
constexpr int kKittyKeypadLeft = 57417;
constexpr int kKittyKeypadRight = 57418;
constexpr int kKittyKeypadUp = 57419;
constexpr int kKittyKeypadDown = 57420;
constexpr int kKittyKeypadPageUp = 57421;
constexpr int kKittyKeypadPageDown = 57422;
constexpr int kKittyKeypadHome = 57423;
constexpr int kKittyKeypadEnd = 57424;
constexpr int kKittyKeypadInsert = 57425;
constexpr int kKittyKeypadDelete = 57426;
constexpr int kKittyKeypadBegin = 57427;
constexpr int kKittyLeftShift = 57441; // LEFT_CONTROL, LEFT_ALT, LEFT_SUPER follow
constexpr int kKittyRightShift = 57447;

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char32_t AsciiLower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; }

// A key of the main block that types a character: what it types on the US layout.
struct TextKey {
    char32_t base = 0;
    char32_t shifted = 0;
};

std::optional<TextKey> UsTextKey(uint16_t scancode) {
    if (scancode >= hid::kA && scancode <= hid::kZ) {
        const auto offset = static_cast<char32_t>(scancode - hid::kA);
        return TextKey{U'a' + offset, U'A' + offset};
    }
    if (scancode >= hid::k1 && scancode <= hid::k0) {
        constexpr char kDigits[] = "1234567890";
        constexpr char kShifted[] = "!@#$%^&*()";
        const int i = scancode - hid::k1;
        return TextKey{static_cast<char32_t>(kDigits[i]), static_cast<char32_t>(kShifted[i])};
    }
    if (scancode >= hid::kMinus && scancode <= hid::kSlash) {
        constexpr char kKeys[] = "-=[]\\#;'`,./";
        constexpr char kShifted[] = "_+{}|~:\"~<>?";
        const int i = scancode - hid::kMinus;
        return TextKey{static_cast<char32_t>(kKeys[i]), static_cast<char32_t>(kShifted[i])};
    }
    if (scancode == hid::kSpace) {
        return TextKey{U' ', U' '};
    }
    if (scancode == hid::kNonUsBackslash) {
        return TextKey{U'\\', U'|'};
    }
    return std::nullopt;
}

// The control character Ctrl makes of a key on the US layout, as xterm sends it; nothing when
// Ctrl leaves the key as it is.
std::optional<char> ControlCharacter(char32_t base) {
    if (base >= 'a' && base <= 'z') {
        return static_cast<char>(base - 'a' + 1);
    }
    switch (base) {
    case ' ':
    case '2':
        return '\0';
    case '[':
    case '3':
        return '\x1b';
    case '\\':
    case '4':
        return '\x1c';
    case ']':
    case '5':
        return '\x1d';
    case '6':
        return '\x1e';
    case '-':
    case '7':
        return '\x1f';
    case '/':
    case '8':
        return '\x7f';
    default:
        return std::nullopt;
    }
}

// The keys that send an escape sequence in both forms: CSI number ; modifiers final.
// `number` 1 with a letter final is the letter form (CSI A, or CSI 1 ; m A with modifiers).
struct CsiKey {
    int number = 0;
    char final_byte = 0;
    char ss3 = 0; // its SS3 form: unmodified F1-F4 always, the cursor keys under DECCKM
    bool cursor = false;
};

std::optional<CsiKey> NavigationKey(uint16_t scancode) {
    switch (scancode) {
    case hid::kUp:
        return CsiKey{1, 'A', 'A', true};
    case hid::kDown:
        return CsiKey{1, 'B', 'B', true};
    case hid::kRight:
        return CsiKey{1, 'C', 'C', true};
    case hid::kLeft:
        return CsiKey{1, 'D', 'D', true};
    case hid::kHome:
        return CsiKey{1, 'H', 'H', true};
    case hid::kEnd:
        return CsiKey{1, 'F', 'F', true};
    case hid::kInsert:
        return CsiKey{2, '~'};
    case hid::kDelete:
        return CsiKey{3, '~'};
    case hid::kPageUp:
        return CsiKey{5, '~'};
    case hid::kPageDown:
        return CsiKey{6, '~'};
    default:
        return std::nullopt;
    }
}

// F1..F12 (n 1..12) as xterm sends them; F3 is CSI 13 ~ in kitty's form, where CSI 1 ; m R
// would be taken for a cursor position report.
CsiKey FunctionKey(int n, bool kitty) {
    if (n <= 4) {
        const char letter = static_cast<char>('P' + n - 1);
        if (n == 3 && kitty) {
            return CsiKey{13, '~', 'R'};
        }
        return CsiKey{1, letter, letter};
    }
    constexpr int kNumbers[] = {15, 17, 18, 19, 20, 21, 23, 24};
    return CsiKey{kNumbers[n - 5], '~'};
}

// The keypad's keys: the main-block key they stand for with Num Lock off, what they type with
// it on, their application-mode SS3 final and their kitty number.
struct KeypadKey {
    uint16_t navigation = 0; // 0: the key is the same with Num Lock on or off
    char32_t typed = 0;
    char application = 0;
    int kitty = 0;
    int kitty_navigation = 0;
};

std::optional<KeypadKey> KeypadKeyFor(uint16_t scancode) {
    if (scancode >= hid::kKp1 && scancode <= hid::kKp0) {
        // 1..9 then 0, in the order of the usages.
        constexpr uint16_t kNavigation[] = {
            hid::kEnd,   hid::kDown, hid::kPageDown, hid::kLeft,   0,
            hid::kRight, hid::kHome, hid::kUp,       hid::kPageUp, hid::kInsert};
        constexpr int kKittyNavigation[] = {
            kKittyKeypadEnd,    kKittyKeypadDown,  kKittyKeypadPageDown, kKittyKeypadLeft,
            kKittyKeypadBegin,  kKittyKeypadRight, kKittyKeypadHome,     kKittyKeypadUp,
            kKittyKeypadPageUp, kKittyKeypadInsert};
        const int i = scancode - hid::kKp1;
        const int digit = (i + 1) % 10;
        return KeypadKey{kNavigation[i], static_cast<char32_t>('0' + digit),
                         static_cast<char>('p' + digit), kKittyKeypadZero + digit,
                         kKittyNavigation[i]};
    }
    switch (scancode) {
    case hid::kKpPeriod:
        return KeypadKey{hid::kDelete, U'.', 'n', kKittyKeypadDecimal, kKittyKeypadDelete};
    case hid::kKpDivide:
        return KeypadKey{0, U'/', 'o', kKittyKeypadDivide};
    case hid::kKpMultiply:
        return KeypadKey{0, U'*', 'j', kKittyKeypadMultiply};
    case hid::kKpMinus:
        return KeypadKey{0, U'-', 'm', kKittyKeypadSubtract};
    case hid::kKpPlus:
        return KeypadKey{0, U'+', 'k', kKittyKeypadAdd};
    case hid::kKpEnter:
        return KeypadKey{0, U'\r', 'M', kKittyKeypadEnter};
    case hid::kKpEquals:
        return KeypadKey{0, U'=', 'X', kKittyKeypadEqual};
    case hid::kKpComma:
        return KeypadKey{0, U',', 'l', kKittyKeypadSeparator};
    default:
        return std::nullopt;
    }
}

// Whether a keypad key acts as its navigation key: Num Lock off, or Shift held with it on (as
// on the PC, Shift turns Num Lock over for the moment).
bool KeypadNavigates(const KeypadKey& key, uint16_t mods) {
    if (key.navigation == 0 && key.kitty_navigation == 0) {
        return false;
    }
    const bool num_lock = (mods & kModNumLock) != 0;
    const bool shift = (mods & kModShift) != 0;
    return num_lock == shift;
}

// The character a text key types: SDL's text when it came, else the US layout's with Shift and
// Caps Lock.
char32_t TypedCharacter(const KeyPress& key, const TextKey& us) {
    if (key.text != 0) {
        return key.text;
    }
    const bool shift = (key.mods & kModShift) != 0;
    char32_t c = shift ? us.shifted : us.base;
    if ((key.mods & kModCapsLock) != 0 && IsAsciiLetter(c)) {
        c ^= 0x20;
    }
    return c;
}

std::string CsiForm(int number, char final_byte, int modifier, int event) {
    std::string out = kCsi;
    const bool letter = final_byte != '~' && final_byte != 'u';
    const bool parameters = modifier > 1 || event > kEventPress;
    if (!letter || number != 1 || parameters) {
        out += std::to_string(number);
    }
    if (parameters) {
        out += ';';
        out += std::to_string(modifier);
        if (event > kEventPress) {
            out += ':';
            out += std::to_string(event);
        }
    }
    out += final_byte;
    return out;
}

// ---- xterm's forms ------------------------------------------------------------------------

int XtermModifier(uint16_t mods) { return 1 + (mods & (kModShift | kModAlt | kModCtrl)); }

std::string XtermCsiKey(const CsiKey& key, uint16_t mods, const KeyModes& modes) {
    const int modifier = XtermModifier(mods);
    if (modifier == 1 && key.ss3 != 0 && (!key.cursor || modes.cursor_keys_application)) {
        return std::string(kSs3) + key.ss3;
    }
    return CsiForm(key.number, key.final_byte, modifier, kEventPress);
}

std::string WithAlt(std::string bytes, uint16_t mods) {
    if ((mods & kModAlt) != 0 && !bytes.empty()) {
        bytes.insert(bytes.begin(), kEsc);
    }
    return bytes;
}

std::string XtermText(const KeyPress& key, const TextKey& us) {
    std::string out;
    if ((key.mods & kModCtrl) != 0) {
        if (const std::optional<char> control = ControlCharacter(us.base)) {
            out += *control;
            return WithAlt(out, key.mods);
        }
    }
    // Alt+letter is the letter's key whatever Caps Lock says (xterm would send Alt+Shift).
    const bool alt_key = (key.mods & kModAlt) != 0 && key.text == 0;
    const char32_t typed =
        alt_key ? ((key.mods & kModShift) != 0 ? us.shifted : us.base) : TypedCharacter(key, us);
    machine::AppendUtf8(out, typed);
    return WithAlt(out, key.mods);
}

std::string XtermKeypad(const KeyPress& key, const KeypadKey& pad, const KeyModes& modes) {
    if (KeypadNavigates(pad, key.mods)) {
        // Shift spent turning Num Lock over is not sent with the key.
        const auto mods =
            static_cast<uint16_t>((key.mods & kModNumLock) != 0 ? key.mods & ~kModShift : key.mods);
        if (pad.navigation == 0) { // the keypad's 5: xterm's "begin"
            return XtermCsiKey(CsiKey{1, 'E', 'E', true}, mods, modes);
        }
        return XtermCsiKey(*NavigationKey(pad.navigation), mods, modes);
    }
    if (modes.keypad_application) {
        return WithAlt(std::string(kSs3) + pad.application, key.mods);
    }
    std::string out;
    machine::AppendUtf8(out, pad.typed);
    return WithAlt(out, key.mods);
}

std::string EncodeXterm(const KeyPress& key, const KeyModes& modes) {
    if (key.release) {
        return "";
    }
    const uint16_t mods = key.mods;
    const bool shift = (mods & kModShift) != 0;
    const bool ctrl = (mods & kModCtrl) != 0;
    switch (key.scancode) {
    case hid::kReturn:
        return WithAlt("\r", mods);
    case hid::kTab:
        return shift ? std::string(kCsi) + "Z" : WithAlt("\t", mods);
    case hid::kBackspace:
        return WithAlt(ctrl ? "\x08" : "\x7f", mods);
    case hid::kEscape:
        return WithAlt("\x1b", mods);
    default:
        break;
    }
    if (const std::optional<CsiKey> nav = NavigationKey(key.scancode)) {
        return XtermCsiKey(*nav, mods, modes);
    }
    if (key.scancode >= hid::kF1 && key.scancode <= hid::kF12) {
        return XtermCsiKey(FunctionKey(key.scancode - hid::kF1 + 1, false), mods, modes);
    }
    if (key.scancode >= hid::kF13 && key.scancode <= hid::kF24) {
        // xterm's F13..F24 are its Shift+F1..F12.
        return XtermCsiKey(FunctionKey(key.scancode - hid::kF13 + 1, false),
                           static_cast<uint16_t>(mods | kModShift), modes);
    }
    if (const std::optional<KeypadKey> pad = KeypadKeyFor(key.scancode)) {
        return XtermKeypad(key, *pad, modes);
    }
    if (const std::optional<TextKey> us = UsTextKey(key.scancode)) {
        return XtermText(key, *us);
    }
    if (key.text != 0) { // a key of another layout that types
        std::string out;
        machine::AppendUtf8(out, key.text);
        return WithAlt(out, mods);
    }
    return "";
}

// ---- kitty's form -------------------------------------------------------------------------

struct KittyContext {
    int flags = 0;
    int event = kEventPress;
    bool AllKeys() const { return (flags & kFlagAllKeys) != 0; }
};

std::string KittyCsi(int number, char final_byte, uint16_t mods, const KittyContext& kitty) {
    return CsiForm(number, final_byte, 1 + mods, kitty.event);
}

// Enter, Tab and Backspace keep their bytes unmodified, so that a shell left in this mode by a
// program that ended badly still takes a command; their releases come only with all keys.
std::string KittyLegacyKey(const KeyPress& key, int number, const char* bytes,
                           const KittyContext& kitty) {
    if (!kitty.AllKeys()) {
        if (key.release) {
            return "";
        }
        if ((key.mods & kPlainMods) == 0) {
            return bytes;
        }
    }
    return KittyCsi(number, 'u', key.mods, kitty);
}

std::string KittyCsiKey(const KeyPress& key, const CsiKey& csi, const KeyModes& modes,
                        const KittyContext& kitty) {
    const bool plain = (key.mods & kPlainMods) == 0 && kitty.event == kEventPress;
    if (plain && !kitty.AllKeys() && csi.ss3 != 0 &&
        (!csi.cursor || modes.cursor_keys_application) && csi.final_byte != '~') {
        return std::string(kSs3) + csi.ss3;
    }
    const uint16_t mods = plain && !kitty.AllKeys() ? 0 : key.mods;
    return KittyCsi(csi.number, csi.final_byte, mods, kitty);
}

std::string KittyText(const KeyPress& key, const TextKey& us, const KittyContext& kitty) {
    const char32_t typed = TypedCharacter(key, us);
    const bool shortcut = (key.mods & (kModAlt | kModCtrl | kModSuper)) != 0;
    if (!kitty.AllKeys() && !shortcut && !key.release) {
        std::string out;
        machine::AppendUtf8(out, typed);
        return out;
    }
    // The key's number is its unshifted character: the user's layout's when it typed one of its
    // own, else the US layout's, which is also the base-layout key.
    char32_t code = us.base;
    if (key.text != 0 && key.text != us.base && key.text != us.shifted &&
        AsciiLower(key.text) != us.base) {
        code = AsciiLower(key.text);
    }
    std::string out = kCsi;
    out += std::to_string(code);
    if ((kitty.flags & kFlagAlternates) != 0) {
        const bool shifted = (key.mods & kModShift) != 0 && typed != code;
        const bool base = code != us.base;
        if (shifted || base) {
            out += ':';
            if (shifted) {
                out += std::to_string(typed);
            }
        }
        if (base) {
            out += ':';
            out += std::to_string(us.base);
        }
    }
    // Lock modifiers are left out for keys that type, so that Caps Lock never turns a letter
    // into a shortcut; all keys as escape codes reports them.
    const auto mods = static_cast<uint16_t>(kitty.AllKeys() ? key.mods : key.mods & kPlainMods);
    const bool text = (kitty.flags & kFlagText) != 0 && kitty.AllKeys() && !shortcut &&
                      !key.release && typed >= 0x20;
    if (mods != 0 || kitty.event != kEventPress || text) {
        out += ';';
        if (mods != 0 || kitty.event != kEventPress) {
            out += std::to_string(1 + mods);
        }
        if (kitty.event != kEventPress) {
            out += ':';
            out += std::to_string(kitty.event);
        }
    }
    if (text) {
        out += ';';
        out += std::to_string(typed);
    }
    out += 'u';
    return out;
}

std::optional<int> KittyModifierKey(uint16_t scancode) {
    switch (scancode) {
    case hid::kLeftShift:
        return kKittyLeftShift;
    case hid::kLeftCtrl:
        return kKittyLeftShift + 1;
    case hid::kLeftAlt:
        return kKittyLeftShift + 2;
    case hid::kLeftGui:
        return kKittyLeftShift + 3;
    case hid::kRightShift:
        return kKittyRightShift;
    case hid::kRightCtrl:
        return kKittyRightShift + 1;
    case hid::kRightAlt:
        return kKittyRightShift + 2;
    case hid::kRightGui:
        return kKittyRightShift + 3;
    case hid::kCapsLock:
        return kKittyCapsLock;
    case hid::kScrollLock:
        return kKittyScrollLock;
    case hid::kNumLock:
        return kKittyNumLock;
    default:
        return std::nullopt;
    }
}

std::string EncodeKitty(const KeyPress& key, const KeyModes& modes) {
    KittyContext kitty;
    kitty.flags = modes.kitty_flags;
    const bool events = (kitty.flags & kFlagEventTypes) != 0;
    if (key.release && !events) {
        return "";
    }
    if (events) {
        kitty.event = key.release ? kEventRelease : key.repeat ? kEventRepeat : kEventPress;
    }
    switch (key.scancode) {
    case hid::kReturn:
        return KittyLegacyKey(key, kKittyEnter, "\r", kitty);
    case hid::kTab:
        return KittyLegacyKey(key, kKittyTab, "\t", kitty);
    case hid::kBackspace:
        return KittyLegacyKey(key, kKittyBackspace, "\x7f", kitty);
    case hid::kEscape:
        return KittyCsi(kKittyEscape, 'u', key.mods, kitty);
    case hid::kPrintScreen:
        return KittyCsi(kKittyPrintScreen, 'u', key.mods, kitty);
    case hid::kPause:
        return KittyCsi(kKittyPause, 'u', key.mods, kitty);
    case hid::kApplication:
    case hid::kMenu:
        return KittyCsi(kKittyMenu, 'u', key.mods, kitty);
    default:
        break;
    }
    if (const std::optional<int> modifier = KittyModifierKey(key.scancode)) {
        // Modifier and lock keys on their own: only when every key is reported.
        return kitty.AllKeys() ? KittyCsi(*modifier, 'u', key.mods, kitty) : "";
    }
    if (const std::optional<CsiKey> nav = NavigationKey(key.scancode)) {
        return KittyCsiKey(key, *nav, modes, kitty);
    }
    if (key.scancode >= hid::kF1 && key.scancode <= hid::kF12) {
        return KittyCsiKey(key, FunctionKey(key.scancode - hid::kF1 + 1, true), modes, kitty);
    }
    if (key.scancode >= hid::kF13 && key.scancode <= hid::kF24) {
        return KittyCsi(kKittyF13 + (key.scancode - hid::kF13), 'u', key.mods, kitty);
    }
    if (const std::optional<KeypadKey> pad = KeypadKeyFor(key.scancode)) {
        // Every keypad key has a number of its own, with the lock modifiers.
        const bool navigates = KeypadNavigates(*pad, key.mods);
        const auto mods = static_cast<uint16_t>(
            navigates && (key.mods & kModNumLock) != 0 ? key.mods & ~kModShift : key.mods);
        return KittyCsi(navigates ? pad->kitty_navigation : pad->kitty, 'u', mods, kitty);
    }
    if (const std::optional<TextKey> us = UsTextKey(key.scancode)) {
        return KittyText(key, *us, kitty);
    }
    if (key.text != 0) { // a key of another layout that types: its character is its number
        return KittyText(key, TextKey{AsciiLower(key.text), key.text}, kitty);
    }
    return "";
}

} // namespace

std::string EncodeKey(const KeyPress& key, const KeyModes& modes) {
    if (modes.kitty_flags != 0) {
        return EncodeKitty(key, modes);
    }
    return EncodeXterm(key, modes);
}

} // namespace host::window
