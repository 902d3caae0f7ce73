// The masked entry box: a prompt typed out letter by letter, then a row of ten mask cells that
// fill with a square per character. What is typed stays in one local buffer that is wiped on
// every way out; only the stored form leaves the box.
#include <sodium.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "access/password.h"
#include "machine/machine.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace access_control {
namespace {

constexpr std::array<std::string_view, 3> kPrompts = {
    "Enter new password > ",
    "Enter the password > ",
    "Enter general password > ",
};

constexpr int kEntryHelpTopic = 49;
constexpr int kBoxWidth = 40; // the box spans columns x..x+40
constexpr int kBoxHeight = 4; // and rows y..y+4
constexpr int kTextIndent = 4;
constexpr int kTextRow = 2;
constexpr uint8_t kMaskFilled = 254;
constexpr uint8_t kMaskEmpty = 0;
constexpr ui::KeyCode kFirstAccepted = 33;
constexpr ui::KeyCode kLastAccepted = 126;

// The prompt's typing sound, per character.
constexpr uint32_t kPromptToneHz = 7500;
constexpr uint32_t kPromptToneMs = 5;
constexpr uint32_t kPromptPauseMs = 40;
// The click of every key.
constexpr uint32_t kClickLowHz = 200;
constexpr uint32_t kClickHighHz = 600;
constexpr uint32_t kClickMs = 20;

// The typed characters; wiped when the box is left, however it is left.
struct TypedText {
    std::array<char, kPasswordLength> characters{};
    int count = 0;

    TypedText() = default;
    TypedText(const TypedText&) = delete;
    TypedText& operator=(const TypedText&) = delete;
    ~TypedText() { Wipe(); }

    void Wipe() {
        sodium_memzero(characters.data(), characters.size());
        count = 0;
    }
    std::string_view View() const { return {characters.data(), static_cast<size_t>(count)}; }
};

void Tone(uint32_t hz, uint32_t ms) {
    machine::Machine& pc = machine::Pc();
    pc.Sound(hz);
    pc.Delay(ms);
}

void WritePrompt(std::string_view prompt, int column, int row) {
    const bool sound = ui::Tk().SoundFlag != 0;
    for (const char ch : prompt) {
        ui::MouseHide();
        ui::VideoPokeByte(ui::CellOffset(column, row), static_cast<uint8_t>(ch));
        ui::MouseShow();
        ++column;
        if (sound) {
            Tone(kPromptToneHz, kPromptToneMs);
            machine::Pc().NoSound();
            machine::Pc().Delay(kPromptPauseMs);
        }
    }
}

void DrawMask(int column, int row, int count) {
    const auto attr = static_cast<uint16_t>(ui::Tk().EntryMaskColour << 8);
    ui::MouseHide();
    for (int i = 0; i < kPasswordLength; ++i) {
        const uint8_t ch = i < count ? kMaskFilled : kMaskEmpty;
        ui::VideoPokeCell(ui::CellOffset(column + i, row), static_cast<uint16_t>(attr | ch));
    }
    ui::MouseShow();
}

void Click() {
    if (ui::Tk().SoundFlag == 0) {
        return;
    }
    Tone(kClickLowHz, kClickMs);
    Tone(kClickHighHz, kClickMs);
    machine::Pc().NoSound();
}

ui::KeyCode WaitForKey(const ui::Window& window) {
    for (;;) {
        const ui::KeyCode key = ui::UpperKey(ui::PollKey());
        if (key != ui::KEY_NONE) {
            return key;
        }
        if (ui::WindowClickedOutside(window) == 1) {
            return ui::kKeyEsc;
        }
    }
}

// Runs the typing until Enter or Esc; true for Enter.
bool ReadTyping(TypedText& typed, const ui::Window& window, int mask_column, int row) {
    machine::Machine& pc = machine::Pc();
    pc.Con().SetCursorMode(machine::CursorMode::Normal);
    ui::MouseShowTimes(5);
    for (;;) {
        DrawMask(mask_column, row, typed.count);
        pc.BiosSetCursorPosition(static_cast<uint8_t>(row - 1),
                                 static_cast<uint8_t>(mask_column + typed.count - 1));
        const ui::KeyCode key = WaitForKey(window);
        Click();
        switch (key) {
        case ui::kKeyBackspace:
            if (typed.count > 0) {
                --typed.count;
                typed.characters[static_cast<size_t>(typed.count)] = 0;
            }
            break;
        case ui::kKeyEnter:
            return true;
        case ui::kKeyEsc:
            typed.Wipe();
            return false;
        case ui::kKeyF1:
            ui::OpenHelpPage(kEntryHelpTopic);
            break;
        default:
            if (key >= kFirstAccepted && key <= kLastAccepted && typed.count < kPasswordLength) {
                typed.characters[static_cast<size_t>(typed.count)] = static_cast<char>(key);
                ++typed.count;
            }
            break;
        }
    }
}

} // namespace

bool EnterPassword(PasswordRecord& record, uint8_t prompt, int x, int y) {
    const std::string_view prompt_text = kPrompts[prompt < kPrompts.size() ? prompt : 0];
    const ui::Toolkit& tk = ui::Tk();
    ui::Window window;
    ui::DialogWindowOpen(window, y, y + kBoxHeight, x, x + kBoxWidth, tk.EntryFrameColour,
                         tk.EntryTextColour, "");
    const int row = y + kTextRow;
    WritePrompt(prompt_text, x + kTextIndent, row);

    TypedText typed;
    const int mask_column = x + kTextIndent + static_cast<int>(prompt_text.size());
    const bool entered = ReadTyping(typed, window, mask_column, row);

    // An empty entry confirmed with Enter is a refusal like Esc; so is a hash that could not be
    // made, which must never pass for a match.
    bool accepted = false;
    if (entered && typed.count > 0) {
        std::array<uint8_t, 11> stored{};
        accepted = StorePassword(typed.View(), stored);
        if (accepted) {
            record.text = stored;
        }
    }
    typed.Wipe();

    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
    machine::Pc().Con().SetCursorMode(machine::CursorMode::Hidden);
    return accepted;
}

} // namespace access_control
