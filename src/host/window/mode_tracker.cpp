/*
 * Follows a terminal's output one byte at a time and keeps the few modes set there. Feed holds its
 * state between calls, so a sequence may be split at any byte; it gathers a control sequence in
 * csi_ and, at the final byte, offers it to KittyChange first and to CsiEnd if that declines.
 * CsiEnd hands each private mode number to PrivateMode, whose alt_screen_ flag decides which of
 * the two kitty stacks is read and changed. Feed may stop before the end of its input, so the
 * caller has to call again with the rest.
 */
#include "host/window/mode_tracker.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace host::window {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';
constexpr char kCan = '\x18';
constexpr char kSub = '\x1a';
// Longer parameter strings are no sequence this tracker follows; they are read to their end
// but not kept.
constexpr size_t kLongestParameters = 64;
constexpr int kCursorKeysMode = 1;
constexpr int kKeypadMode = 66; // DECNKM, the same switch as ESC = and ESC >
constexpr int kSixelDisplayMode = 80;
constexpr int kBracketedPasteMode = 2004;
// The alternate screen's switches.
constexpr int kAltScreenModes[] = {47, 1047, 1049};
// A full stack drops its oldest entry, as kitty does.
constexpr size_t kKittyDepth = 16;

bool IsFinal(char c) { return c >= '\x40' && c <= '\x7e'; }

} // namespace

// With nothing on the current screen's stack the answer is 0, the same as before any push.
int ModeTracker::KittyFlags() const {
    const std::vector<int>& stack = alt_screen_ ? kitty_alt_ : kitty_main_;
    return stack.empty() ? 0 : stack.back();
}

// Returns true only when the sequence was one of the three changes and has been applied. A query
// such as CSI ? u has another leader, so it falls through and changes nothing.
bool ModeTracker::KittyChange(char leader, char final_byte) {
    if (final_byte != 'u' || (leader != '>' && leader != '<' && leader != '=')) {
        return false;
    }
    std::array<int, 2> args{};
    std::array<bool, 2> given{};
    size_t index = 0;
    // Starts at 1 because csi_[0] is the leader. Digits of a third or later parameter are read
    // past without being stored.
    for (size_t i = 1; i < csi_.size(); ++i) {
        const char c = csi_[i];
        if (c >= '0' && c <= '9') {
            if (index < args.size()) {
                // The cap keeps the next step inside an int: at most 1048576 * 10 + 9 before it is
                // cut back.
                args[index] = std::min(args[index] * 10 + (c - '0'), 1 << 20);
                given[index] = true;
            }
        } else if (c == ';') {
            ++index;
        } else {
            // Any other byte makes this a different sequence; no stack has been touched yet.
            return false;
        }
    }
    std::vector<int>& stack = Stack();
    const int current = stack.empty() ? 0 : stack.back();
    if (leader == '>') {
        if (stack.size() == kKittyDepth) {
            stack.erase(stack.begin());
        }
        // A push without a number stores 0.
        stack.push_back(args[0]);
    } else if (leader == '<') {
        // A missing count and a count of 0 both pop one entry. The inner min keeps the size from
        // wrapping: popping 5 from a stack of 2 leaves it empty.
        const auto count = static_cast<size_t>(given[0] ? std::max(args[0], 1) : 1);
        stack.resize(stack.size() - std::min(count, stack.size()));
    } else {
        const int mode = given[1] ? args[1] : 1;
        // Mode 2 adds bits, mode 3 removes them and any other mode replaces the value. With
        // current 5, "=2;2" gives 7, "=1;3" gives 4 and "=2" gives 2.
        const int next = mode == 2 ? current | args[0] : mode == 3 ? current & ~args[0] : args[0];
        if (stack.empty()) {
            // Setting flags on an empty stack creates an entry, which a later pop will remove.
            stack.push_back(next);
        } else {
            stack.back() = next;
        }
    }
    return true;
}

// Leaves alt_screen_ and the kitty stacks alone, as a soft reset calls this too; the full reset in
// Feed clears those itself.
void ModeTracker::Reset() {
    cursor_keys_ = false;
    keypad_ = false;
    bracketed_paste_ = false;
    sixel_display_ = false;
}

void ModeTracker::PrivateMode(int mode, bool set) {
    switch (mode) {
    case kCursorKeysMode:
        cursor_keys_ = set;
        break;
    case kKeypadMode:
        keypad_ = set;
        break;
    case kSixelDisplayMode:
        sixel_display_ = set;
        break;
    case kBracketedPasteMode:
        bracketed_paste_ = set;
        break;
    default:
        // The three numbers share one flag, since here it matters only which kitty stack is
        // current.
        if (std::find(std::begin(kAltScreenModes), std::end(kAltScreenModes), mode) !=
            std::end(kAltScreenModes)) {
            alt_screen_ = set;
        }
        break;
    }
}

void ModeTracker::CsiEnd(char final_byte) {
    if (csi_ == "!" && final_byte == 'p') { // DECSTR, the soft reset
        Reset();
        return;
    }
    // Only CSI ? ... h and CSI ? ... l set or clear private modes; without the question mark the
    // same numbers mean other modes.
    if ((final_byte != 'h' && final_byte != 'l') || csi_.empty() || csi_[0] != '?') {
        return;
    }
    const bool set = final_byte == 'h';
    int value = 0;
    bool digits = false;
    // Runs one step past the end and reads a made-up ';' there, so the last number is applied like
    // the others: "?1;2004" applies 1 at the real separator and 2004 at the made-up one.
    for (size_t i = 1; i <= csi_.size(); ++i) {
        const char c = i < csi_.size() ? csi_[i] : ';';
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
        } else if (c == ';') {
            // An empty parameter is skipped instead of being taken as mode 0.
            if (digits) {
                PrivateMode(value, set);
            }
            value = 0;
            digits = false;
        } else {
            return; // intermediates: another sequence
        }
    }
}

size_t ModeTracker::Feed(std::string_view bytes) {
    // Both offsets count from the start of this call's bytes, so those of an earlier call mean
    // nothing now.
    string_start_ = std::string_view::npos;
    string_end_ = std::string_view::npos;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        switch (state_) {
        case State::Ground:
            if (c == kEsc) {
                state_ = State::Escape;
            }
            break;
        case State::Escape:
            // Ground is the default for a byte that no branch below claims; branches that go on
            // set another state.
            state_ = State::Ground;
            if (c == '[') {
                csi_.clear();
                state_ = State::Csi;
            } else if (c == 'P' || c == ']' || c == 'X' || c == '^' || c == '_') {
                string_is_dcs_ = c == 'P';
                // The string starts at its ESC, one byte back. If that ESC was the last byte of
                // the previous call, there is no offset for it here.
                string_start_ = i > 0 ? i - 1 : std::string_view::npos;
                string_ends_on_bel_ = c == ']';
                state_ = State::String;
            } else if (c == '=') {
                keypad_ = true;
            } else if (c == '>') {
                keypad_ = false;
            } else if (c == 'c') { // RIS: the whole terminal reset
                Reset();
                alt_screen_ = false;
                kitty_main_.clear();
                kitty_alt_.clear();
            } else if (c == kEsc) {
                state_ = State::Escape;
            } else if (c >= '\x20' && c <= '\x2f') {
                state_ = State::EscapeIntermediate; // ESC ( B: the final byte follows
            }
            break;
        case State::EscapeIntermediate:
            if (c == kEsc) {
                state_ = State::Escape;
            } else if (c < '\x20' || c > '\x2f') {
                state_ = State::Ground;
            }
            break;
        case State::Csi:
            if (c == kEsc) {
                state_ = State::Escape;
            } else if (c == kCan || c == kSub) {
                state_ = State::Ground;
            } else if (IsFinal(c)) {
                state_ = State::Ground;
                // Stopping right after the change lets the caller act on the new flags before
                // later bytes are scanned.
                if (!csi_.empty() && KittyChange(csi_[0], c)) {
                    return i + 1;
                }
                CsiEnd(c);
            } else if (c >= '\x20' && c < '\x40') {
                // Once the limit is hit, later bytes are appended after the 0x7f. It stays first,
                // and the handlers tell sequences apart by their first byte.
                if (csi_.size() < kLongestParameters) {
                    csi_ += c;
                } else {
                    csi_ = "\x7f"; // too long for any mode: matches nothing
                }
            }
            break; // other controls inside a sequence are carried out, not part of it
        case State::String:
            if (c == kEsc) {
                state_ = State::StringEscape;
            } else if (c == kCan || c == kSub || (c == kBel && string_ends_on_bel_)) {
                state_ = State::Ground;
                // Unlike ESC \, these endings do not stop the scan, even for a device control
                // string.
                EndString(i + 1);
            }
            break;
        case State::StringEscape:
            if (c == '\\') {
                state_ = State::Ground;
                EndString(i + 1);
                // Only a device control string hands control back to the caller; after other
                // strings the scan goes on.
                if (string_is_dcs_) {
                    return i + 1;
                }
            } else if (c != kEsc) {
                // Anything else cuts the string short and starts a new sequence.
                state_ = State::Escape;
                // The string ends where the ESC stood, and stepping back makes the loop read c
                // again as the byte after that ESC. At i = 0 the unsigned step wraps, the loop's
                // ++i undoes it, and the recorded end stays npos.
                EndString(i - 1);
                --i;
            }
            break;
        }
    }
    return bytes.size();
}

} // namespace host::window
