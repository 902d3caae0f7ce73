// Closing the window while a command of the session runs: the window hangs the session up as
// a closing terminal does, ends, and leaves nothing behind: no batch file, no lock, and the
// next start shows the menu without running the command again.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/menu_files.h"
#include "window_fixture.h"

namespace window_e2e {
namespace {

class CloseTest : public WindowTest {
protected:
    std::string Ran() const {
        std::ifstream in(home_ + "/ran.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The cell of the first place `text` shows on screen.
    std::optional<std::pair<int, int>> Find(const std::string& text) const {
        const std::optional<RgbImage> shot = Shot();
        if (!shot) {
            return std::nullopt;
        }
        const std::vector<std::string> rows = reader_->Rows(*shot);
        for (size_t row = 0; row < rows.size(); ++row) {
            if (const size_t at = rows[row].find(text); at != std::string::npos) {
                return std::pair{static_cast<int>(row), static_cast<int>(at)};
            }
        }
        return std::nullopt;
    }
};

TEST_F(CloseTest, ClosingTheWindowDuringACommandLeavesNothingStale) {
    // A command without a location runs in the program directory.
    WriteFile(home_ + "/MENU0000.DAT", test_support::MakeMenuFile([](shell::MenuState& s) {
                  s.menu.title.Set("Main menu");
                  test_support::SetCommand(s, 0, "Linger", "", "echo ran >> ran.txt; sleep 30");
              }));
    Start();
    ASSERT_TRUE(AtMainMenu());
    ASSERT_TRUE(Shows("Linger")) << ScreenText();
    const auto at = Find("Linger");
    ASSERT_TRUE(at);
    Click(at->first, at->second + 1);
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (Ran().empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(milliseconds(50));
    }
    ASSERT_EQ(Ran(), "ran\n") << ScreenText();

    ASSERT_TRUE(display_.CloseWindow(window_));
    const std::optional<int> status = WaitExit();
    ASSERT_TRUE(status) << "the window stayed open:\n" << ScreenText();
    // The session was hung up, as by a closing terminal.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGHUP) << *status;
    EXPECT_FALSE(std::filesystem::exists(home_ + "/KESTRUN.BAT"));

    // The program directory is free again, and the command is not run a second time.
    status_.reset();
    Start();
    ASSERT_TRUE(Shows("Main menu")) << ScreenText();
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(Ran(), "ran\n");
    EXPECT_EQ(ScreenText().find("already"), std::string::npos) << ScreenText();
}

} // namespace
} // namespace window_e2e
