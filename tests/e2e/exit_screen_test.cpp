// What the menu leaves on a 16-colour terminal: the DOS prompt's colour is the terminal's own
// default pen, so after Alt+X only the banner bar has colours of its own; the VGA palette set
// with OSC 4 while the menu ran is put back with OSC 104 on the way out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "about_box.h"
#include "painted_program.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

class ExitScreenTest : public ::testing::Test {
protected:
    // The menu alone, as a session starts it, in a terminal that says only TERM=xterm.
    void StartMenu(PtyTerminal& terminal) {
        terminal.RecordOutput();
        terminal.Start({OMBRELIN_MENU_PATH},
                       {"TERM=xterm", "OMBRELIN_HOME=" + home_, "OMBRELIN_SESSION=1"});
    }

    // The cells outside row `kept` that do not show the terminal's default colours.
    static std::string CellsNotInDefaultColours(const PtyTerminal& terminal, int kept) {
        std::string report;
        for (int row = 0; row < terminal.Rows(); ++row) {
            for (int column = 0; column < terminal.Columns() && row != kept; ++column) {
                const ScreenCell cell = terminal.Cell(row, column);
                if (!cell.fg_default || !cell.bg_default) {
                    report +=
                        "row " + std::to_string(row) + " column " + std::to_string(column) + "\n";
                }
            }
        }
        return report.substr(0, 200);
    }

    test_support::TempDir temp_{"ombrelin-e2e-exit-screen"};
    std::string home_ = temp_.String();
};

TEST_F(ExitScreenTest, AltXLeavesTheBannerBarOnTheTerminalsOwnColoursAndItsPaletteBack) {
    PtyTerminal terminal(80, 25);
    StartMenu(terminal);
    ASSERT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(22).find("U)") != std::string::npos; }, milliseconds(5000)))
        << terminal.ScreenText();
    // While the menu runs the 16 colours are the VGA ones: light grey is 170,170,170.
    const std::string running = terminal.Output();
    const size_t grey = running.find("\x1b]4;7;rgb:aa/aa/aa\x1b\\");
    EXPECT_NE(grey, std::string::npos);
    EXPECT_EQ(running.find("\x1b]104"), std::string::npos);

    terminal.Send("\x1bx"); // Alt+X
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_NE(terminal.RowText(0).find("Ombrelin"), std::string::npos);
    // The banner bar keeps its blue; everything else is the terminal's, not a black block.
    const ScreenCell bar = terminal.Cell(0, 0);
    EXPECT_TRUE(bar.bg_indexed && bar.bg_index == 4 && !bar.bg_default);
    EXPECT_EQ(CellsNotInDefaultColours(terminal, 0), "");
    EXPECT_EQ(GivenBackProblems(terminal), "");

    const std::string all = terminal.Output();
    const size_t reset = all.rfind("\x1b]104\x1b\\");
    ASSERT_NE(reset, std::string::npos) << "the palette is never put back";
    EXPECT_GT(reset, all.rfind("\x1b]4;"));
    // No explicit black background is ever drawn for the DOS prompt's colour.
    EXPECT_EQ(all.find("37;40"), std::string::npos);
}

// With no colour nothing of a palette is sent, neither the xterm one nor the Linux console's.
TEST_F(ExitScreenTest, NoColourSendsNoPalette) {
    for (const char* term : {"xterm", "linux"}) {
        SCOPED_TRACE(term);
        PtyTerminal terminal(80, 25);
        terminal.RecordOutput();
        terminal.Start({OMBRELIN_MENU_PATH}, {std::string("TERM=") + term, "NO_COLOR=1",
                                              "OMBRELIN_HOME=" + home_, "OMBRELIN_SESSION=1"});
        ASSERT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
        ASSERT_TRUE(
            terminal.WaitUntil([&] { return terminal.RowText(22).find("U)") != std::string::npos; },
                               milliseconds(5000)))
            << terminal.ScreenText();
        terminal.Send("\x1bx"); // Alt+X
        ASSERT_TRUE(terminal.WaitExit(milliseconds(3000)).has_value()) << "still running";
        const std::string& all = terminal.Output();
        for (const char* palette : {"\x1b]4;", "\x1b]104", "\x1b]P", "\x1b]R"}) {
            EXPECT_EQ(all.find(palette), std::string::npos) << testing::PrintToString(palette);
        }
    }
}

} // namespace
} // namespace e2e
