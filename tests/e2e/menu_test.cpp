// The menu itself in a real terminal: a first start in an empty program directory shows the
// welcome menu, the cursor keys move the marker, Alt+X leaves the banner and the farewell batch
// file behind and gives the terminal back; the usage argument prints below what was there.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

#include "about_box.h"
#include "painted_program.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

class MenuTest : public ::testing::Test {
protected:
    void StartMenu(PtyTerminal& terminal, const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> argv = {OMBRELIN_MENU_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // Marked as a session marks the menu it starts: the menu alone, not a session of its own.
        terminal.Start(
            argv, {"OMBRELIN_HOME=" + home_, "OMBRELIN_COLORS=truecolor", "OMBRELIN_SESSION=1"});
    }

    std::optional<std::string> ProgramFile(const std::string& name) const {
        std::ifstream in(home_ + "/" + name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    test_support::TempDir temp_{"ombrelin-e2e-menu"};
    std::string home_ = temp_.String();
};

TEST_F(MenuTest, AFirstStartShowsTheWelcomeMenuAndAltXLeavesWithTheFarewell) {
    PtyTerminal terminal(80, 25);
    StartMenu(terminal);
    ASSERT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(22).find("U)") != std::string::npos; }, milliseconds(5000)))
        << terminal.ScreenText();
    EXPECT_EQ(terminal.RowText(1).find("Welcome to Ombrelin"),
              33u); // column 32, after the three bytes of "║"
    EXPECT_TRUE(std::regex_match(
        terminal.RowText(6),
        std::regex(R"(║  ║ [A-Z][a-z]+day, [A-Z][a-z]+ \d{1,2}, \d{4}\. +║  ║ Quit +║  ║)")))
        << terminal.RowText(6);
    // The title bar in blue on light grey, exactly.
    const ScreenCell title = terminal.Cell(1, 31);
    EXPECT_EQ(title.fg_rgb, 0x0000AAu);
    EXPECT_EQ(title.bg_rgb, 0xAAAAAAu);
    EXPECT_EQ(HeldProblems(terminal), "");

    terminal.Send("\x1b[B\x1b[B"); // Down shows the marker on A, the second moves it to B
    EXPECT_TRUE(terminal.WaitUntil([&] { return terminal.RowText(12).rfind("║ ►B)", 0) == 0; },
                                   milliseconds(3000)))
        << terminal.RowText(12);

    terminal.Send("\x1bx"); // Alt+X
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_NE(terminal.RowText(0).find("Ombrelin"), std::string::npos);
    EXPECT_EQ(terminal.RowText(1), "");
    EXPECT_EQ(terminal.CursorRow(), 2);
    EXPECT_EQ(terminal.CursorColumn(), 0);
    EXPECT_EQ(GivenBackProblems(terminal), "");
    EXPECT_EQ(ProgramFile("KESTRUN.BAT"), "@Echo Thanks for using Ombrelin.");
    EXPECT_FALSE(ProgramFile("GENERAL.DAT"));
    EXPECT_FALSE(ProgramFile("MENU0000.DAT"));
}

TEST_F(MenuTest, TheUsageArgumentPrintsBelowWhatWasThereAndTouchesNothing) {
    PtyTerminal terminal(80, 25);
    terminal.FeedScreen("user@host:~$ ombrelin /?\r\n");
    StartMenu(terminal, {"/?"});
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(terminal.RowText(0), "user@host:~$ ombrelin /?");
    EXPECT_EQ(terminal.RowText(2), "To run Ombrelin, type \"Menu\".");
    EXPECT_EQ(GivenBackProblems(terminal), "");
    EXPECT_TRUE(std::filesystem::is_empty(home_));
}

} // namespace
} // namespace e2e
