#include "keytest/key_test_screen.h"

#include <array>
#include <cstdio>
#include <deque>
#include <string>

#include "machine/bios_keys.h"
#include "machine/machine.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/toolkit.h"

namespace keytest {
namespace {

using machine::kBiosDataSegment;

constexpr uint8_t kTitleAttr = 0x1F;
constexpr uint8_t kLabelAttr = 0x07;
constexpr uint8_t kValueAttr = 0x0F;
constexpr int kHistoryTop = 12;
// Rows 12 to 24, which leaves row 25 free for the cursor on exit.
constexpr int kHistoryRows = 13;
constexpr int kEscapesToLeave = 3;

struct KeySeen {
    ui::KeyCode code = ui::KEY_NONE;
    machine::KeyEvent bios{};
};

machine::Console& Con() { return ui::Tk().machine.Con(); }

// The label is padded to 11 columns, so values begin at column 12. ClrEol wipes what a longer
// earlier value left behind, and kLabelAttr stays set, which the history rows in DrawKey rely on.
void WriteLine(int row, const std::string& label, const std::string& value) {
    Con().GotoXY(1, row);
    Con().SetTextAttr(kLabelAttr);
    Con().Printf("%-11s", label.c_str());
    Con().SetTextAttr(kValueAttr);
    Con().Write(value);
    Con().SetTextAttr(kLabelAttr);
    Con().ClrEol();
}

std::string Hex(unsigned value) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02X", value);
    return text.data();
}

// Bit 0 is the first name, so flags 05h give "RShift Ctrl".
std::string ShiftNames(uint8_t flags) {
    static constexpr std::array<const char*, 8> kNames = {"RShift", "LShift", "Ctrl", "Alt",
                                                          "Scroll", "Num",    "Caps", "Ins"};
    std::string names;
    for (size_t bit = 0; bit < kNames.size(); ++bit) {
        if ((flags & (1u << bit)) != 0) {
            names += names.empty() ? "" : " ";
            names += kNames[bit];
        }
    }
    return names;
}

void DrawFrame() {
    Con().TextMode(3);
    Con().SetCursorMode(machine::CursorMode::Hidden);
    Con().SetTextAttr(kTitleAttr);
    Con().GotoXY(1, 1);
    // Clearing while the title attribute is set colours the whole bar before the text goes over
    // it.
    Con().ClrEol();
    Con().Write(" Ombrelin key and mouse test");
    Con().GotoXY(55, 1);
    Con().Write("Esc three times: leave");
    WriteLine(3, "KeyCode", "none");
    WriteLine(11, "Recent keys", "");
}

void DrawKey(const KeySeen& key, uint8_t shift, const std::deque<KeySeen>& history) {
    const std::string name = machine::KeyName(key.bios);
    WriteLine(3, "KeyCode", std::to_string(key.code) + "  " + name);
    WriteLine(4, "ASCII", std::to_string(key.bios.ascii) + " (" + Hex(key.bios.ascii) + "h)");
    WriteLine(5, "Scan code", std::to_string(key.bios.scan) + " (" + Hex(key.bios.scan) + "h)");
    WriteLine(6, "Shift", Hex(shift) + "h  " + ShiftNames(shift));
    for (int i = 0; i < kHistoryRows; ++i) {
        Con().GotoXY(1, kHistoryTop + i);
        // Rows past the end of a short history get no text and are just cleared.
        if (static_cast<size_t>(i) < history.size()) {
            const KeySeen& old = history[static_cast<size_t>(i)];
            Con().Printf("%6d  %s %s  %sh  %s", old.code, Hex(old.bios.ascii).c_str(),
                         Hex(old.bios.scan).c_str(), Hex(old.bios.shift_flags).c_str(),
                         machine::KeyName(old.bios).c_str());
        }
        Con().ClrEol();
    }
}

void DrawMouse(const ui::MouseStateRecord& mouse) {
    WriteLine(8, "Mouse",
              "x=" + std::to_string(mouse.x) + " y=" + std::to_string(mouse.y) +
                  " buttons=" + std::to_string(mouse.buttons));
    WriteLine(9, "Press",
              "x=" + std::to_string(mouse.pressX) + " y=" + std::to_string(mouse.pressY) +
                  " buttons=" + std::to_string(mouse.pressButtons) +
                  " double=" + std::to_string(mouse.doubleClick));
}

// Covers the same seven fields DrawMouse prints, so a field added there has to be compared here
// too, or a change in it alone won't be drawn.
bool SameMouse(const ui::MouseStateRecord& a, const ui::MouseStateRecord& b) {
    return a.buttons == b.buttons && a.x == b.x && a.y == b.y && a.pressButtons == b.pressButtons &&
           a.pressX == b.pressX && a.pressY == b.pressY && a.doubleClick == b.doubleClick;
}

} // namespace

void RunKeyTestScreen() {
    machine::Machine& pc = ui::Tk().machine;
    DrawFrame();
    ui::MouseShowTimes(5);
    std::deque<KeySeen> history;
    ui::MouseStateRecord shown_mouse;
    DrawMouse(shown_mouse);
    int escapes = 0;
    for (;;) {
        // The pair waiting at the buffer's head, read before PollKey takes it.
        const uint16_t head = pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
        const uint16_t tail = pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardTail);
        // Equal head and tail mean an empty ring. Otherwise head is the offset of a word with the
        // ASCII code in the low byte and the scan code in the high one: 1C0Dh splits into 0Dh and
        // 1Ch.
        const uint16_t pair = head != tail ? pc.PeekWord(kBiosDataSegment, head) : 0;
        const ui::KeyCode code = head != tail ? ui::PollKey() : ui::KEY_NONE;
        if (code != ui::KEY_NONE) {
            const uint8_t shift = ui::ShiftFlags();
            KeySeen key{
                code, {static_cast<uint8_t>(pair & 0xFF), static_cast<uint8_t>(pair >> 8), shift}};
            history.push_front(key);
            if (history.size() > kHistoryRows) {
                history.pop_back();
            }
            DrawKey(key, shift, history);
            // Another key resets the count: Esc, Esc, A, Esc counts 1, 2, 0, 1.
            escapes = code == ui::kKeyEsc ? escapes + 1 : 0;
            if (escapes == kEscapesToLeave) {
                Con().SetTextAttr(kLabelAttr);
                Con().GotoXY(1, 25);
                pc.Exit(0);
            }
        }
        ui::PollInput();
        const ui::MouseStateRecord& mouse = ui::Tk().MouseState;
        if (!SameMouse(mouse, shown_mouse)) {
            shown_mouse = mouse;
            DrawMouse(shown_mouse);
        }
    }
}

void KeyTestMain() {
    ui::ToolkitScope toolkit(machine::Pc());
    ui::ToolkitSetUp();
    RunKeyTestScreen();
}

} // namespace keytest
