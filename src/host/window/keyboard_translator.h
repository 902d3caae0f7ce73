// SDL's keyboard events made into the bytes the program inside the window reads. SDL reports a
// key that types twice: SDL_KEYDOWN with its scan code first, then SDL_TEXTINPUT with the
// character the user's layout made. Such a key is held back until its text comes, so that it
// is sent once, with its typed character; a shortcut (Ctrl, Alt, Super) and a key that types
// nothing go at once from the scan code, and the text SDL may still send for a shortcut
// (Alt+a types "a" on X11) is dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/window/key_encoder.h"

namespace host::window {

// SDL's KMOD_* bits as kMod* bits (AltGr, KMOD_MODE, is no modifier of the program's).
uint16_t ModsFromSdl(int sdl_keymod);

class KeyboardTranslator {
public:
    std::string KeyDown(int sdl_scancode, int sdl_keymod, bool repeat, const KeyModes& modes);
    std::string KeyUp(int sdl_scancode, int sdl_keymod, const KeyModes& modes);
    std::string Text(std::string_view utf8, const KeyModes& modes);
    // Ends the wait of a key held back for its text: Right Alt with no text is sent as Alt and
    // the key; any other key that typed nothing (a dead key) is dropped.
    std::string Flush(const KeyModes& modes);

private:
    // What every key event does first: a held key that got no text ends (its bytes go to
    // `out`); then the key of an SDL scan code, nothing for one out of range.
    std::optional<KeyPress> StartKey(int sdl_scancode, int sdl_keymod, const KeyModes& modes,
                                     std::string& out);

    std::optional<KeyPress> held_;
    bool held_alt_gr_ = false;  // the held key has Right Alt alone: AltGr, or Alt
    bool swallow_text_ = false; // a shortcut went out: the text SDL sends after it is its own
};

} // namespace host::window
