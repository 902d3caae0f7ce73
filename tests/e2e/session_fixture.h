// A menu session in a temporary place: the program directory (M:, OMBRELIN_HOME) and a work
// directory (E:, with a "Sub Dir" in it), removed after the test; the launcher started on a
// pseudo-terminal and taken past the About box of its first start.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "about_box.h"
#include "menu_model/menu_file_format.h"
#include "menu_model/menu_records.h"
#include "pty_terminal.h"
#include "support/temp_dir.h"

namespace e2e {

class SessionTest : public ::testing::Test {
protected:
    static constexpr auto kWait = milliseconds(8000);

    SessionTest() {
        home_ = root_ + "/home";
        work_ = root_ + "/work";
        std::filesystem::create_directories(home_);
        std::filesystem::create_directories(work_ + "/Sub Dir");
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::optional<std::string> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Waits until the screen, or row `row` (1-based), shows `text`.
    static bool Shows(PtyTerminal& terminal, const std::string& text) {
        return terminal.WaitUntil(
            [&] { return terminal.ScreenText().find(text) != std::string::npos; }, kWait);
    }
    static bool RowShows(PtyTerminal& terminal, int row, const std::string& text) {
        return terminal.WaitUntil(
            [&] { return terminal.RowText(row - 1).find(text) != std::string::npos; }, kWait);
    }

    // Alt+X, the save question answered Yes, and the session's normal end.
    static ::testing::AssertionResult QuitSaving(PtyTerminal& terminal) {
        terminal.Send("\x1bx");
        if (!Shows(terminal, "Data has been modified. Save before quit?")) {
            return ::testing::AssertionFailure() << "no save question:\n" << terminal.ScreenText();
        }
        terminal.Send("y");
        const std::optional<int> status = terminal.WaitExit(kWait);
        if (!status) {
            return ::testing::AssertionFailure() << "still running:\n" << terminal.ScreenText();
        }
        if (!ExitedWith(*status, 0)) {
            return ::testing::AssertionFailure() << DescribeWaitStatus(*status);
        }
        return ::testing::AssertionSuccess();
    }
    // The main menu's file as the session left it; nothing when it is missing or damaged.
    std::optional<shell::MenuBlock> SavedMainMenu() const {
        const std::optional<std::string> file = ReadFile(home_ + "/MENU0000.DAT");
        shell::MenuBlock menu;
        if (!file ||
            !shell::DecodeMenuFile(
                std::span(reinterpret_cast<const uint8_t*>(file->data()), file->size()), menu)) {
            return std::nullopt;
        }
        return menu;
    }

    void StartLauncher(PtyTerminal& terminal) {
        terminal.Start(
            {OMBRELIN_LAUNCHER_PATH},
            {"OMBRELIN_HOME=" + home_, "OMBRELIN_DRIVES=E=" + work_, "OMBRELIN_COLORS=truecolor"});
        EXPECT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
    }

    test_support::TempDir temp_{"ombrelin-e2e-session"};
    std::string root_ = temp_.String();
    std::string home_;
    std::string work_;
};

} // namespace e2e
