// Keys and the mouse through a real terminal, as the key test screen shows them: the bytes a
// terminal sends become the KeyCode values and shift flags of the DOS program, and SGR mouse
// reports become the driver's virtual pixels (8 per cell) and buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>

#include "painted_program.h"
#include "pty_terminal.h"

namespace e2e {
namespace {

constexpr int kKeyCodeRow = 2; // 0-based rows of the key test screen
constexpr int kShiftRow = 5;
constexpr int kMouseRow = 7;
constexpr int kPressRow = 8;

// The value after a label on a row of the key test screen, e.g. "315" of "KeyCode    315  F1".
std::string Field(const PtyTerminal& terminal, int row, const std::string& pattern) {
    std::smatch match;
    const std::string text = terminal.RowText(row);
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

std::string KeyCode(const PtyTerminal& terminal) {
    return Field(terminal, kKeyCodeRow, R"(^KeyCode\s+(\S+))");
}

int ShiftFlags(const PtyTerminal& terminal) {
    const std::string hex = Field(terminal, kShiftRow, R"(^Shift\s+([0-9A-Fa-f]{2})h)");
    return hex.empty() ? -1 : std::stoi(hex, nullptr, 16);
}

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (KeysPath().empty()) {
            GTEST_SKIP() << "the key test screen (ombrelin-keys) is not built";
        }
        terminal.Start({KeysPath()},
                       {"OMBRELIN_HOME=" + testing::TempDir(), "OMBRELIN_COLORS=truecolor"});
        ASSERT_TRUE(
            terminal.WaitUntil([&] { return KeyCode(terminal) == "none"; }, milliseconds(5000)))
            << terminal.ScreenText();
    }

    // Types `bytes` and waits until the screen shows `code`.
    bool Type(const std::string& bytes, const std::string& code) {
        terminal.Send(bytes);
        return terminal.WaitUntil([&] { return KeyCode(terminal) == code; }, milliseconds(2000));
    }

    PtyTerminal terminal{80, 25};
};

TEST_F(KeysTest, TerminalSequencesBecomeKeyCodesWithTheirModifiers) {
    constexpr int kShift = 0x03; // either Shift bit
    constexpr int kCtrl = 0x04;
    constexpr int kAlt = 0x08;
    struct Case {
        const char* name;
        const char* bytes;
        const char* code;
        int modifiers; // among Shift, Ctrl, Alt; -1: not looked at
    };
    const Case cases[] = {
        {"F1 (SS3)", "\x1bOP", "315", 0},
        {"Shift+Tab", "\x1b[Z", "271", kShift},
        {"Alt+O (ESC prefix)", "\x1bo", "280", kAlt},
        {"Shift+Enter (modifyOtherKeys)", "\x1b[27;2;13~", "13", kShift},
        {"Shift+Enter (CSI u)", "\x1b[13;2u", "13", kShift},
        {"Ctrl+Enter (CSI u)", "\x1b[13;5u", "10", kCtrl},
        {"Ctrl+Enter (modifyOtherKeys)", "\x1b[27;5;13~", "10", kCtrl},
        {"Alt+Enter (ESC prefix)", "\x1b\r", "284", kAlt},
        {"Alt+Enter (CSI u)", "\x1b[13;3u", "284", kAlt},
        {"Enter", "\r", "13", 0},
        {"F12", "\x1b[24~", "390", 0},
        {"Ctrl+PgDn", "\x1b[6;5~", "374", kCtrl},
        {"Ctrl+PgUp", "\x1b[5;5~", "388", kCtrl},
        {"Ctrl+PgDn (rxvt)", "\x1b[6^", "374", kCtrl},
        {"Ctrl+PgUp (rxvt)", "\x1b[5^", "388", kCtrl},
        {"Shift+F1", "\x1b[1;2P", "340", kShift},
        {"Alt+F1", "\x1b[1;3P", "360", kAlt},
        {"Alt+X", "\x1bx", "301", kAlt},
        {"Alt+C (kitty)", "\x1b[99;3u", "302", kAlt},
        {"Up", "\x1b[A", "328", 0},
        {"Del", "\x1b[3~", "339", 0},
        {"Backspace", "\x7f", "8", 0},
        {"Ctrl+Y", "\x19", "25", -1},
        {"e acute (UTF-8)", "\xc3\xa9", "130", -1},
    };
    for (const Case& c : cases) {
        // A plain key first, so that every case changes what the screen shows.
        ASSERT_TRUE(Type("z", "122")) << c.name << ":\n" << terminal.ScreenText();
        EXPECT_TRUE(Type(c.bytes, c.code)) << c.name << ": KeyCode " << KeyCode(terminal) << "\n"
                                           << terminal.ScreenText();
        if (c.modifiers < 0) {
            continue;
        }
        const int flags = ShiftFlags(terminal);
        EXPECT_EQ((flags & kShift) != 0, (c.modifiers & kShift) != 0)
            << c.name << ": flags " << flags;
        EXPECT_EQ((flags & kCtrl) != 0, (c.modifiers & kCtrl) != 0)
            << c.name << ": flags " << flags;
        EXPECT_EQ((flags & kAlt) != 0, (c.modifiers & kAlt) != 0) << c.name << ": flags " << flags;
    }
}

TEST_F(KeysTest, MouseReportsBecomeVirtualPixelsAndButtons) {
    struct Case {
        const char* name;
        const char* bytes;
        const char* mouse; // the Mouse row, from "x="
        const char* press; // the Press row, from "x=" ("" to skip)
    };
    const Case cases[] = {
        {"left press at column 11, row 6", "\x1b[<0;11;6M", "x=80 y=40 buttons=1",
         "x=80 y=40 buttons=1"},
        {"release", "\x1b[<0;11;6m", "x=80 y=40 buttons=0", ""},
        {"motion with no button", "\x1b[<35;20;10M", "x=152 y=72 buttons=0", ""},
        {"right press", "\x1b[<2;1;1M", "x=0 y=0 buttons=2", "x=0 y=0 buttons=2"},
        {"drag with right held", "\x1b[<34;80;25M", "x=632 y=192 buttons=2", ""},
        {"right release", "\x1b[<2;80;25m", "x=632 y=192 buttons=0", ""},
    };
    for (const Case& c : cases) {
        terminal.Send(c.bytes);
        EXPECT_TRUE(terminal.WaitUntil(
            [&] { return Field(terminal, kMouseRow, R"((x=.*))") == c.mouse; }, milliseconds(2000)))
            << c.name << ": " << terminal.RowText(kMouseRow);
        if (*c.press != '\0') {
            EXPECT_EQ(Field(terminal, kPressRow, R"((x=\S+ y=\S+ buttons=\S+))"), c.press)
                << c.name << ": " << terminal.RowText(kPressRow);
        }
    }
}

TEST_F(KeysTest, ThreeEscapesEndTheProgramAndGiveTheTerminalBack) {
    for (int i = 0; i < 3; ++i) {
        terminal.Send("\x1b"); // each alone: the decoder waits for more before it is Esc
        terminal.Pump(milliseconds(80));
    }
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(GivenBackProblems(terminal), "");
    EXPECT_EQ(terminal.PendingInput(), "");
}

} // namespace
} // namespace e2e
