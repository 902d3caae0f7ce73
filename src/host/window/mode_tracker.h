// The terminal modes that libvterm keeps to itself but the window needs: how keys are sent
// (cursor keys and keypad in application mode), whether pastes are bracketed, and whether sixel
// pictures scroll (DECSDM). A small scanner over the child's output that follows only these
// sequences; a sequence split across reads is followed all the same. It also keeps the kitty
// keyboard protocol's flag stacks (one for each screen), whose push, pop and set libvterm drops.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host::window {

class ModeTracker {
public:
    // Scans `bytes` up to the end of the next device control string (the byte after its string
    // terminator), the end of a change to the kitty flags, or the end of `bytes`; returns how
    // many bytes were taken, so that a caller acts on a picture or answers a query at the very
    // point of the stream where it belongs.
    size_t Feed(std::string_view bytes);
    // True while a string (DCS, OSC, APC, PM, SOS) has begun but not ended; StringStart() is
    // where it began in the bytes of the last Feed, or npos when it began before them.
    bool InString() const { return state_ == State::String || state_ == State::StringEscape; }
    size_t StringStart() const { return string_start_; }
    // Where the first string that ended in the bytes of the last Feed ended (one past), or npos.
    size_t StringEnd() const { return string_end_; }

    int KittyFlags() const;

    bool CursorKeysApplication() const { return cursor_keys_; }
    bool KeypadApplication() const { return keypad_; }
    bool BracketedPaste() const { return bracketed_paste_; }
    bool SixelDisplayMode() const { return sixel_display_; } // DECSDM set: pictures do not scroll

private:
    enum class State { Ground, Escape, EscapeIntermediate, Csi, String, StringEscape };
    void Reset();
    void CsiEnd(char final_byte);
    void PrivateMode(int mode, bool set);
    bool KittyChange(char leader, char final_byte);
    std::vector<int>& Stack() { return alt_screen_ ? kitty_alt_ : kitty_main_; }

    State state_ = State::Ground;
    bool string_is_dcs_ = false;
    bool string_ends_on_bel_ = false;
    std::string csi_; // parameter and intermediate bytes of the sequence being read
    bool cursor_keys_ = false;
    bool keypad_ = false;
    bool bracketed_paste_ = false;
    bool sixel_display_ = false;
    bool alt_screen_ = false;
    std::vector<int> kitty_main_;
    std::vector<int> kitty_alt_;
    size_t string_start_ = std::string_view::npos;
    size_t string_end_ = std::string_view::npos;
    void EndString(size_t at) {
        if (string_end_ == std::string_view::npos) {
            string_end_ = at;
        }
    }
};

} // namespace host::window
