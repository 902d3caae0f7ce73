// The help in a real terminal: F1 at the main menu opens the main menu's page; keywords are
// followed by Tab and Enter and by the mouse, Alt+F1 goes back, Esc closes; and every page that a
// screen opens has real content.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "about_box.h"
#include "pty_terminal.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

constexpr auto kWait = milliseconds(8000);

// Rows of the text area (0-based) and its columns (0-based cells 9..70: columns 10 to 71).
constexpr int kTextTop = 3;
constexpr int kTextBottom = 20;
constexpr int kTextLeft = 9;
constexpr int kTextRight = 70;

// The text area's row as plain text: the cells inside the frame, trailing blanks dropped.
std::string TextRow(const PtyTerminal& terminal, int row) {
    std::string text;
    for (int column = kTextLeft; column <= kTextRight; ++column) {
        const char32_t c = terminal.Cell(row, column).character;
        text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : ' ';
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The first text row, where a topic shows its title.
std::string Title(const PtyTerminal& terminal) {
    const std::string row = TextRow(terminal, kTextTop);
    return row.substr(row.find_first_not_of(' ') == std::string::npos ? 0
                                                                      : row.find_first_not_of(' '));
}

bool HelpShown(PtyTerminal& terminal) {
    return terminal.WaitUntil(
        [&] { return terminal.RowText(2).find(" Help ") != std::string::npos; }, kWait);
}

class HelpTest : public ::testing::Test {
protected:
    test_support::TempDir temp_{"ombrelin-e2e-help"};
    std::string home_ = temp_.String();
};

TEST_F(HelpTest, F1OpensTheMainMenuPageAndKeywordsLeadOnAndBack) {
    PtyTerminal terminal(80, 25);
    terminal.Start({OMBRELIN_LAUNCHER_PATH},
                   {"OMBRELIN_HOME=" + home_, "OMBRELIN_COLORS=truecolor"});
    ASSERT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(22).find("U)") != std::string::npos; }, kWait));
    terminal.Send("\x1bOP"); // F1
    ASSERT_TRUE(HelpShown(terminal)) << terminal.ScreenText();
    ASSERT_TRUE(terminal.WaitUntil([&] { return Title(terminal) == "Main menu"; }, kWait))
        << terminal.ScreenText();

    terminal.Send("\t\r"); // the first keyword, followed
    ASSERT_TRUE(terminal.WaitUntil([&] { return Title(terminal) != "Main menu"; }, kWait));
    const std::string followed = Title(terminal);
    EXPECT_FALSE(followed.empty());
    terminal.Send("\x1b[1;3P"); // Alt+F1
    ASSERT_TRUE(terminal.WaitUntil([&] { return Title(terminal) == "Main menu"; }, kWait))
        << terminal.ScreenText();

    // A click on a keyword: the first cell in the keyword colour (bright white on cyan) or in
    // the lit keyword's (bright white on red).
    std::optional<std::pair<int, int>> keyword;
    for (int row = kTextTop; row <= kTextBottom && !keyword; ++row) {
        for (int column = kTextLeft + 1; column <= kTextRight && !keyword; ++column) {
            const ScreenCell cell = terminal.Cell(row, column);
            if (cell.fg_rgb == 0xFFFFFFu &&
                (cell.bg_rgb == 0x00AAAAu || cell.bg_rgb == 0xAA0000u) && cell.character > ' ') {
                keyword = {row, column};
            }
        }
    }
    ASSERT_TRUE(keyword) << terminal.ScreenText();
    terminal.Click(keyword->second + 1, keyword->first + 1);
    ASSERT_TRUE(terminal.WaitUntil([&] { return Title(terminal) != "Main menu"; }, kWait))
        << terminal.ScreenText();
    terminal.Send("\x1b[1;3P");
    ASSERT_TRUE(terminal.WaitUntil([&] { return Title(terminal) == "Main menu"; }, kWait))
        << terminal.ScreenText();

    terminal.Send("\x1b"); // Esc closes: the menu is back
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(2).find(" Help ") == std::string::npos; }, kWait))
        << terminal.ScreenText();
    EXPECT_NE(terminal.RowText(1).find("Welcome to Ombrelin"), std::string::npos);
    terminal.Send("\x1bx");
    EXPECT_TRUE(terminal.WaitExit(kWait));
}

TEST_F(HelpTest, EveryPageThatAScreenOpensHasRealContent) {
    std::filesystem::copy_file(OMBRELIN_HELP_FILE, home_ + "/OMBRELIN.HLP");
    const int topics[] = {0,  1,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23, 24, 25, 46,
                          47, 49, 50, 54, 55, 56, 57, 59, 60, 62, 63, 68, 72, 73, 75, 78, 255};
    for (const int topic : topics) {
        PtyTerminal terminal(80, 25);
        terminal.Start({OMBRELIN_HELP_PAGE_PATH, std::to_string(topic)},
                       {"OMBRELIN_HOME=" + home_});
        ASSERT_TRUE(HelpShown(terminal)) << topic << "\n" << terminal.ScreenText();
        // A title, and at least two more rows of text below it.
        ASSERT_TRUE(terminal.WaitUntil(
            [&] {
                int rows = 0;
                for (int row = kTextTop; row <= kTextBottom; ++row) {
                    rows += TextRow(terminal, row).empty() ? 0 : 1;
                }
                return !Title(terminal).empty() && rows >= 3;
            },
            kWait))
            << "topic " << topic << "\n"
            << terminal.ScreenText();
        terminal.Send("\x1b");
        const std::optional<int> status = terminal.WaitExit(kWait);
        ASSERT_TRUE(status) << topic;
        EXPECT_TRUE(ExitedWith(*status, 0)) << topic;
    }
}

} // namespace
} // namespace e2e
