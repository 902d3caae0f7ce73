// ombrelin-window for real: the main screen, its keys, a click and the graphic saver.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "menu_model/saver_settings.h"
#include "support/menu_files.h"
#include "window_fixture.h"

namespace window_e2e {
namespace {

TEST_F(WindowTest, TheMenuShowsAndAltXClosesTheWindowWithStatusZero) {
    Start();
    ASSERT_TRUE(AtMainMenu());
    const std::optional<RgbImage> shot = Shot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 480);
    EXPECT_NE(reader_->Text(*shot).find("Welcome to Ombrelin"), std::string::npos)
        << reader_->Text(*shot);
    Key("alt+x");
    const std::optional<int> status = WaitExit();
    ASSERT_TRUE(status) << ScreenText();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// Keys most terminals eat or merge arrive with their own effects.
TEST_F(WindowTest, ShiftCtrlAndAltEnterReachTheMenu) {
    Start();
    ASSERT_TRUE(AtMainMenu());
    Key("shift+Return"); // a prompt while the menu waits in memory
    ASSERT_TRUE(Shows("Type \"EXIT\"")) << ScreenText();
    Type("exit");
    Key("Return");
    ASSERT_TRUE(Shows("Welcome to Ombrelin")) << ScreenText();
    std::this_thread::sleep_for(milliseconds(300));

    Key("ctrl+Return"); // the DOS shell: the menu ends and comes back after EXIT
    ASSERT_TRUE(Shows("Type \"EXIT\"")) << ScreenText();
    Type("exit");
    Key("Return");
    ASSERT_TRUE(Shows("Welcome to Ombrelin")) << ScreenText();
    std::this_thread::sleep_for(milliseconds(300));

    Key("Down"); // the marker on A)
    std::this_thread::sleep_for(milliseconds(300));
    Key("alt+Return");
    ASSERT_TRUE(Shows("Edit a Command")) << ScreenText();
}

TEST_F(WindowTest, AClickOnACommandRunsIt) {
    WriteFile(home_ + "/MENU0000.DAT", test_support::MakeMenuFile([](shell::MenuState& s) {
                  s.menu.title.Set("Main menu");
                  test_support::SetCommand(s, 0, "Greet", "", "echo window-click-ran",
                                           shell::kOptionPause);
              }));
    Start();
    ASSERT_TRUE(AtMainMenu());
    ASSERT_TRUE(Shows("Greet")) << ScreenText();
    const std::vector<std::string> rows = reader_->Rows(*Shot());
    int row = -1;
    int col = -1;
    for (size_t r = 0; r < rows.size() && row < 0; ++r) {
        if (const size_t at = rows[r].find("Greet"); at != std::string::npos) {
            row = static_cast<int>(r);
            col = static_cast<int>(at);
        }
    }
    ASSERT_GE(row, 0);
    Click(row, col + 1);
    EXPECT_TRUE(Shows("window-click-ran")) << ScreenText();
}

// F10 with a graphic saver chosen: velsor's picture fills the window in real pixels (cells of
// more than two colours), and a key brings the menu back pixel for pixel.
TEST_F(WindowTest, F10ShowsTheGraphicSaversPixels) {
    WriteFile(home_ + "/GENERAL.DAT", test_support::MakeGeneralFile([](shell::MenuState& s) {
                  s.general.saverType = shell::kSaverGraphicDemo1 + 2;
                  s.general.saverDelay = 0;
              }));
    Start();
    ASSERT_TRUE(AtMainMenu());
    const std::optional<RgbImage> menu = Shot();
    ASSERT_TRUE(menu);
    Key("F10");
    EXPECT_TRUE(WaitFor([&](const RgbImage& shot) { return reader_->PictureCells(shot) >= 200; }))
        << ScreenText();
    Key("x");
    EXPECT_TRUE(WaitFor([&](const RgbImage& shot) { return shot == *menu; })) << ScreenText();
}

} // namespace
} // namespace window_e2e
