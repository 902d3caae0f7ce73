// The graphic screen saver from the menu in a real terminal, through the session: F10 at the
// main menu with GraphicDemo3 chosen runs velsor through the session's command interpreter, its
// drawing fills the terminal in coloured half blocks, and a key brings the menu back exactly as
// it was.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "about_box.h"
#include "menu_model/saver_settings.h"
#include "pty_terminal.h"
#include "support/menu_files.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

constexpr auto kWait = milliseconds(8000);
constexpr char kF10[] = "\x1b[21~";

// Every cell of the terminal as it shows: its character and colours. An erased cell shows as a
// blank written there, and a blank's foreground shows nothing.
std::string Cells(const PtyTerminal& terminal) {
    std::string cells;
    for (int row = 0; row < terminal.Rows(); ++row) {
        for (int column = 0; column < terminal.Columns(); ++column) {
            const ScreenCell cell = terminal.Cell(row, column);
            const bool blank = cell.character == 0 || cell.character == U' ';
            cells += (blank ? std::string(" ")
                            : std::to_string(static_cast<uint32_t>(cell.character)) + "/" +
                                  std::to_string(cell.fg_rgb)) +
                     "/" + std::to_string(cell.bg_rgb) + " ";
        }
        cells += "\n";
    }
    return cells;
}

// Cells drawn as a half block in two different colours: a picture, not text.
int PictureCells(const PtyTerminal& terminal) {
    int count = 0;
    for (int row = 0; row < terminal.Rows(); ++row) {
        for (int column = 0; column < terminal.Columns(); ++column) {
            const ScreenCell cell = terminal.Cell(row, column);
            if ((cell.character == U'\u2580' || cell.character == U'\u2584') &&
                cell.fg_rgb != cell.bg_rgb) {
                ++count;
            }
        }
    }
    return count;
}

class SaverMenuTest : public ::testing::Test {
protected:
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    test_support::TempDir temp_{"ombrelin-e2e-saver"};
    std::string home_ = temp_.String();
};

TEST_F(SaverMenuTest, F10RunsVelsorAndAKeyBringsTheMenuBackAsItWas) {
#if !defined(OMBRELIN_LAUNCHER_PATH) || !defined(OMBRELIN_VELSOR_PATH)
    GTEST_SKIP() << "the session or velsor is not built";
#else
    WriteFile(home_ + "/GENERAL.DAT", test_support::MakeGeneralFile([](shell::MenuState& s) {
                  s.general.saverType = shell::kSaverGraphicDemo1 + 2; // GraphicDemo3
                  s.general.saverDelay = 0;
              }));
    WriteFile(home_ + "/MENU0000.DAT", test_support::MakeMenuFile([](shell::MenuState& s) {
                  s.menu.title.Set("Main menu");
                  test_support::SetCommand(s, 0, "List", "", "ls");
              }));
    PtyTerminal terminal(80, 25);
    terminal.Start({OMBRELIN_LAUNCHER_PATH},
                   {"OMBRELIN_HOME=" + home_, "OMBRELIN_COLORS=truecolor"});
    ASSERT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
    ASSERT_TRUE(terminal.WaitUntil(
        [&] {
            const std::string text = terminal.ScreenText();
            return text.find("Main menu") != std::string::npos &&
                   text.find("U)") != std::string::npos;
        },
        kWait))
        << terminal.ScreenText();
    terminal.Pump(milliseconds(300));
    const std::string menu = Cells(terminal);

    terminal.Send(kF10);
    // The menu's shadows are half blocks too: a picture covers most of the screen, frame and all.
    ASSERT_TRUE(terminal.WaitUntil(
        [&] {
            return PictureCells(terminal) >= 1000 &&
                   terminal.RowText(0).find("═") == std::string::npos;
        },
        kWait))
        << terminal.ScreenText();
    terminal.Send("x"); // Space would go on to the next saver; any other key ends it
    EXPECT_TRUE(terminal.WaitUntil([&] { return Cells(terminal) == menu; }, kWait))
        << terminal.ScreenText();
    terminal.Pump(milliseconds(300));
    EXPECT_EQ(Cells(terminal), menu) << terminal.ScreenText();
#endif
}

} // namespace
} // namespace e2e
