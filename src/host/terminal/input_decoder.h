// The terminal's input, bytes and time in, events out: keys as BIOS pairs with the modifiers
// they were typed with, the mouse as cells and buttons, and the replies to the queries the
// terminal host sends. A pure decoder: no I/O, the time is passed in, and a sequence split
// across reads is kept until it completes or its time runs out.
//
// It understands UTF-8 text (to code page 437), the C0 controls, ESC as the Alt prefix of the
// keys (an ESC before what the terminal sends by itself is the Esc key), the cursor and
// function keys of xterm, VT220, PuTTY and the Linux console with xterm modifier parameters,
// xterm's modifyOtherKeys, the kitty keyboard protocol, SGR and X10 mouse reports, bracketed
// paste (ended also by what a terminal never pastes), and the probe replies (the string
// replies of XTGETTCAP and DECRQSS among them). A sequence none of these rules know is looked
// up among the terminal's own key strings (terminfo's, given as data); anything still unknown
// is consumed whole and dropped, so junk never shows up as text and never stops the keys after
// it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/terminal/input_key_strings.h"
#include "machine/bios_keys.h"
#include "machine/host.h"

namespace host::terminal {

// Answers to the terminal queries the terminal host sends.
struct ProbeReply {
    enum class Kind {
        KittyFlags,       // CSI ? flags u: value = the flags
        DeviceAttributes, // CSI ? ... c (DA1): value = the first parameter
        CursorPosition,   // CSI row ; column R, 1-based, only while one is expected
        ModeReport,       // CSI ? mode ; value $ y (DECRPM)
        // DCS digit + r text ST (XTGETTCAP) or DCS digit $ r text ST (DECRQSS): value = the
        // digit, mode = the '+' or '$', text = what stands between the r and the ST; and
        // DCS > | text ST (XTVERSION, the terminal's name): mode = '>', text its name.
        StringReply,
        // Graphics: CSI ? item ; status ; values S (XTSMGRAPHICS): mode = the item, value = the
        // status, row and column = the first two values; CSI 6 ; height ; width t (the cell
        // size): mode = 6, row = the height, column = the width; APC G keys ; message ST (the
        // kitty graphics protocol): text = what stands between the G and the ST.
        GraphicsAttribute,
        CellSize,
        KittyGraphics,
    };
    Kind kind = Kind::DeviceAttributes;
    int mode = 0;
    int value = 0;
    int row = 0;
    int column = 0;
    std::string text;
    std::vector<int> parameters; // DA1: every parameter, in order
};

struct TerminalEvent {
    enum class Kind { Host, Reply };
    Kind kind = Kind::Host;
    machine::HostEvent host{};
    ProbeReply reply{};
};

// How long a lone ESC waits for the rest of a sequence (or the key of an Alt combination)
// before it is the Esc key; a sequence that stays unfinished as long is dropped.
inline constexpr uint64_t kEscapeTimeoutNs = 25'000'000;
// A paste whose end marker has not come after this long of silence is over.
inline constexpr uint64_t kPasteTimeoutNs = 1'000'000'000;
// The longest unfinished sequence kept; a longer one is junk, skipped to its end.
inline constexpr size_t kMaxPendingBytes = 256;

namespace input_detail {
struct CsiSequence;
}

class InputDecoder {
public:
    // Appends the events that `bytes` complete. `console_shift` is the Linux console's
    // modifier state read with the bytes, as BIOS shift-flag bits (0 elsewhere): it gives the
    // keys that carry no modifiers of their own theirs (CR+Shift is Shift+Enter, CR+Ctrl
    // Ctrl+Enter, ESC TAB+Shift Shift+Tab, CSI 5~ +Ctrl Ctrl+PgUp, the F11/F12 strings +Shift
    // Shift+F1/F2). Settles first what timed out before `now_ns`.
    void Feed(std::string_view bytes, uint64_t now_ns, std::vector<TerminalEvent>& out,
              uint8_t console_shift = 0);
    // Resolves what the timeout settles: a lone ESC becomes Esc, ESC [ and ESC O become Alt+[
    // and Alt+O, an unfinished sequence is dropped.
    void Expire(uint64_t now_ns, std::vector<TerminalEvent>& out);
    // When Expire must be called next, if anything is pending.
    std::optional<uint64_t> Deadline() const;
    // A cursor-position report has the same form as modified F3 (CSI 1;2R): accept one only
    // while one is expected. Each true expects one more report (one per query sent), false
    // expects none.
    void ExpectCursorReport(bool expected);
    // The terminal's key strings, for the sequences the rules above do not know. Without them
    // (the default) such sequences are dropped.
    void SetKeyStrings(KeyStrings key_strings) {
        key_strings_ = std::move(key_strings);
        load_key_strings_ = nullptr;
    }
    // The same, read by `load` only when a sequence first needs them: reading the terminal's
    // entry is a good part of a start's work, and most sessions never need it.
    void SetKeyStrings(std::function<KeyStrings()> load) {
        key_strings_.clear();
        load_key_strings_ = std::move(load);
    }

    // The bytes held for an unfinished sequence (never more than kMaxPendingBytes).
    size_t PendingBytes() const { return pending_.size(); }
    // Whether a bracketed paste is being received.
    bool InPaste() const { return in_paste_; }
    // The mouse buttons down, as the reports so far tell.
    uint16_t MouseButtons() const { return mouse_buttons_; }

private:
    size_t Run(std::string_view bytes, bool at_deadline);
    size_t Step(std::string_view bytes, bool at_deadline);
    size_t StepEscape(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers);
    size_t StepCsi(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers);
    size_t StepSs3(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers);
    size_t StepDcs(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers);
    size_t StepApc(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers);
    size_t StepUtf8(std::string_view bytes, bool at_deadline, uint8_t modifiers);
    size_t StepPaste(std::string_view bytes, bool at_deadline);
    size_t StepSkip(std::string_view bytes);

    // Sequences (input_sequences.cpp).
    void DecodeCsiOrKeyString(const input_detail::CsiSequence& csi, std::string_view sequence,
                              bool malformed, uint8_t extra_modifiers);
    void DecodeCsi(const input_detail::CsiSequence& csi, uint8_t extra_modifiers);
    void DecodeKeyString(std::string_view sequence, uint8_t extra_modifiers);
    void DecodeTildeKey(const input_detail::CsiSequence& csi, uint8_t extra_modifiers);
    void DecodeRxvtKey(const input_detail::CsiSequence& csi, uint8_t modifiers);
    void DecodeLetterKey(char final_byte, int modifier_parameter, int event_type,
                         uint8_t extra_modifiers);
    void DecodeSs3(char final_byte, int modifier_parameter, uint8_t extra_modifiers);
    void DecodeReply(const input_detail::CsiSequence& csi);
    // Keys given as a code point (kitty, modifyOtherKeys; input_kitty_keys.cpp).
    void DecodeCodePointKey(const input_detail::CsiSequence& csi, int key_index,
                            uint8_t extra_modifiers);
    void DecodeModifierKey(int code, uint8_t modifiers, int event_type);
    // The mouse (input_mouse.cpp).
    void DecodeSgrMouse(const input_detail::CsiSequence& csi);
    void DecodeX10Mouse(uint8_t cb, uint8_t cx, uint8_t cy);
    void EmitMouse(int x, int y);

    // Events (input_events.cpp).
    // `explicit_modifiers`: the sequence told its modifiers (an xterm or kitty parameter), so
    // the console's are not added.
    void EmitKey(machine::PcKey key, uint8_t modifiers, bool explicit_modifiers);
    void EmitChar(uint8_t cp437_char, uint8_t modifiers, bool explicit_modifiers);
    void EmitControl(uint8_t byte, uint8_t modifiers);
    void EmitBios(const std::optional<machine::KeyEvent>& key);
    void EmitShiftState(uint8_t flags);
    void EmitReply(const ProbeReply& reply);

    KeyStrings key_strings_;
    std::function<KeyStrings()> load_key_strings_;
    std::string pending_;
    std::vector<TerminalEvent>* out_ = nullptr;
    uint64_t last_input_ns_ = 0;
    uint8_t console_shift_ = 0;
    uint16_t mouse_buttons_ = 0;
    int cursor_reports_expected_ = 0;
    bool in_paste_ = false;
    bool paste_after_cr_ = false; // the last pasted byte was CR, so an LF after it is no key
    bool skipping_ = false;       // inside an overlong sequence, dropping bytes to its end
};

} // namespace host::terminal
