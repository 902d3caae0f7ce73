// The records of GENERAL.DAT and of a menu file, laid out byte for byte as they are stored:
// every field is made of bytes (a 16-bit number is a Le16, little-endian), so a record has no
// padding, its object bytes are its file bytes, and reserved bytes travel through loads and
// saves unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace shell {

using TextAttr = uint8_t;

// A little-endian 16-bit number stored as two bytes.
struct Le16 {
    std::array<uint8_t, 2> bytes{};

    constexpr uint16_t Get() const { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
    constexpr void Set(uint16_t value) {
        bytes[0] = static_cast<uint8_t>(value & 0xFF);
        bytes[1] = static_cast<uint8_t>(value >> 8);
    }
};

// A zero-terminated code page 437 string in a fixed field. The bytes after the zero are kept as
// they are; a field with no zero (a damaged file) reads as the whole field.
template <size_t N> struct TextField {
    std::array<char, N> bytes{};

    std::string_view View() const {
        size_t length = 0;
        while (length < N && bytes[length] != 0) {
            ++length;
        }
        return {bytes.data(), length};
    }
    bool Empty() const { return bytes[0] == 0; }
    // Copies at most N - 1 characters and the zero after them; the rest of the field stays.
    void Set(std::string_view text) {
        const size_t length = text.size() < N ? text.size() : N - 1;
        for (size_t i = 0; i < length; ++i) {
            bytes[i] = text[i];
        }
        bytes[length] = 0;
    }
    void Clear() { bytes[0] = 0; }
};

// Kinds of a password record.
inline constexpr uint8_t kPasswordNone = 0;
inline constexpr uint8_t kPasswordSpecific = 1;
inline constexpr uint8_t kPasswordGeneral = 2;

// A password: up to 10 characters in their stored form, and its kind.
struct PasswordRecord {
    std::array<uint8_t, 11> text{};
    uint8_t kind = kPasswordNone;
};

// The general settings, file bytes 4..145 of GENERAL.DAT.
struct GeneralBlock {
    PasswordRecord generalPassword;
    PasswordRecord startPassword;
    uint8_t saverType = 0;
    uint8_t saverDelay = 0; // idle minutes; 0 switches the idle timer off
    std::array<uint8_t, 4> reserved30{};
    TextField<46> saverText1;
    std::array<uint8_t, 4> reserved80{};
    TextField<46> saverText2;
    PasswordRecord saverPassword;
    uint8_t autoSave = 0;
    uint8_t protectionLevel = 0; // 0 Low, 1 Medium, 2 High
    std::array<uint8_t, 2> reserved144{};
};

// Bits of a command's optionFlags.
inline constexpr uint8_t kOptionAskPasswordToEdit = 0x01;
inline constexpr uint8_t kOptionQuickRun = 0x04;
inline constexpr uint8_t kOptionPause = 0x08;
inline constexpr uint8_t kOptionExitToDos = 0x10;

// One of the 21 command slots of a menu.
struct CommandEntry {
    uint8_t column = 0; // 1-based screen position of the first cell
    uint8_t row = 0;
    TextField<24> name; // a leading '^' makes a sub-menu; empty = an empty slot
    TextField<50> location;
    TextField<50> commandLine;
    PasswordRecord password;
    std::array<uint8_t, 4> reserved138{};
    uint8_t optionFlags = 0;
    uint8_t reserved143 = 0;
};

struct ScreenColours {
    TextAttr frameColour = 0;
    TextAttr backgroundColour = 0;
    TextAttr messageFrameColour = 0;
    TextAttr panelFrameColour = 0;
    TextAttr panelTextColour = 0;
    TextAttr panelLetterColour = 0;
    TextAttr titleBarColour = 0;
    TextAttr separatorColour = 0;
    std::array<TextAttr, 4> messageColours{};
    std::array<uint8_t, 4> reserved12{};
    Le16 panelSelectionBar; // a region colour word
};

// Selection marker pairs of commands and buttons.
inline constexpr uint8_t kMarksBlank = 0;
inline constexpr uint8_t kMarksTriangles = 1;
inline constexpr uint8_t kMarksGuillemets = 2;
inline constexpr uint8_t kMarksAngles = 3;

struct CommandLook {
    TextAttr commandColour = 0;
    TextAttr subMenuColour = 0;
    uint8_t shadowColour = 0; // low 4 bits: the foreground of the button shadow
    TextAttr highlightColour = 0;
    uint8_t brackets = 0;
    uint8_t selectionChars = 0;
};

struct ButtonLook {
    TextAttr textColour = 0;
    TextAttr letterColour = 0;
    uint8_t shadowColour = 0;
    uint8_t reserved3 = 0;
    // Bits 0-6 the focus colour, bit 7 brackets, bits 8-10 the marker pair.
    Le16 lookWord;
};

struct MouseSettings {
    uint8_t cursorChar = 0;
    uint8_t cursorColour = 0;
    uint8_t speed = 0;
    uint8_t swapButtons = 0;
    Le16 doubleClickDelay; // 1/256 tick; used only when 500..3000
};

struct WindowColours {
    TextAttr borderColour = 0;
    uint8_t reserved1 = 0;
    TextAttr text1Colour = 0;
    TextAttr text2Colour = 0;
    uint8_t reserved4 = 0;
    TextAttr letterColour = 0;
    TextAttr passwordLetterColour = 0;
    TextAttr pickerColour = 0;
    Le16 selectionBar; // a region colour word
    TextAttr helpBorderColour = 0;
    TextAttr helpTextColour = 0;
    TextAttr helpKeywordColour = 0;
    TextAttr helpCurrentColour = 0;
};

inline constexpr int kCommandCount = 21;
inline constexpr int kMessageLineCount = 4;

// The menu file's content, file bytes 4..3379.
struct MenuBlock {
    TextField<80> title;
    std::array<TextField<54>, kMessageLineCount> messageLines;
    uint8_t commandStyle = 0; // 0 Button, 1 Line
    uint8_t commandWidth = 0; // 23 Button, 24 Line
    uint8_t videoMode = 0;    // 1 Color, 2 Monochrome, 3 LCD
    uint8_t soundEffect = 0;
    TextAttr inputColour = 0;
    uint8_t reserved305 = 0;
    std::array<CommandEntry, kCommandCount> commands;
    ScreenColours screenColours;
    CommandLook commandLook;
    ButtonLook buttonLook;
    MouseSettings mouseSettings;
    WindowColours windowColours;
};

// The object bytes of a record, which are its stored bytes.
template <typename Record> std::span<uint8_t, sizeof(Record)> RecordBytes(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
    return std::span<uint8_t, sizeof(Record)>(reinterpret_cast<uint8_t*>(&record), sizeof(Record));
}
template <typename Record>
std::span<const uint8_t, sizeof(Record)> RecordBytes(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
    return std::span<const uint8_t, sizeof(Record)>(reinterpret_cast<const uint8_t*>(&record),
                                                    sizeof(Record));
}

static_assert(sizeof(PasswordRecord) == 12);
static_assert(sizeof(GeneralBlock) == 142);
static_assert(sizeof(CommandEntry) == 144);
static_assert(sizeof(ScreenColours) == 18);
static_assert(sizeof(CommandLook) == 6);
static_assert(sizeof(ButtonLook) == 6);
static_assert(sizeof(MouseSettings) == 6);
static_assert(sizeof(WindowColours) == 14);
static_assert(sizeof(MenuBlock) == 3376);

} // namespace shell
