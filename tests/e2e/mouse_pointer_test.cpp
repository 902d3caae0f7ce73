// The mouse pointer in a real terminal follows Mouse Setup: reached from Configure, Option steps
// the pointer from the default yellow block to the terminal's own reverse-video cell and then to
// a white diamond on red, drawn wherever the mouse moves; Ok keeps it, and quitting with a save
// stores it in the menu file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "menu_model/menu_records.h"
#include "pty_terminal.h"
#include "session_fixture.h"

namespace e2e {
namespace {

constexpr char kAltC[] = "\x1b"
                         "c";
constexpr char kAltO[] = "\x1bo";
constexpr char kEsc[] = "\x1b";

constexpr char32_t kDiamond = U'\u2666';
constexpr char32_t kFullBlock = U'\u2588';
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xAA0000;
constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kLightGrey = 0xAAAAAA;
// Not a colour: the terminal's own default pen, for both colours.
constexpr uint32_t kDefaultPen = 0xFFFFFFFF;

class MousePointerTest : public SessionTest {
protected:
    static bool MenuShown(PtyTerminal& terminal) {
        return terminal.WaitUntil(
            [&] {
                return terminal.RowText(1).find("Welcome to Ombrelin") != std::string::npos &&
                       terminal.RowText(22).find("U)") != std::string::npos;
            },
            kWait);
    }
    // Moves the mouse with no button down to a 1-based cell, as a terminal reports it (SGR
    // motion), and waits until the cell there shows `character` in `fg` on `bg`.
    static bool PointerShows(PtyTerminal& terminal, int column, int row, char32_t character,
                             uint32_t fg, uint32_t bg) {
        terminal.Send("\x1b[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M");
        return terminal.WaitUntil(
            [&] {
                const ScreenCell cell = terminal.Cell(row - 1, column - 1);
                return cell.character == character && !cell.blink &&
                       (fg == kDefaultPen ? cell.fg_default && cell.bg_default
                                          : cell.fg_rgb == fg && cell.bg_rgb == bg);
            },
            kWait);
    }
    static std::string Describe(PtyTerminal& terminal, int column, int row) {
        const ScreenCell cell = terminal.Cell(row - 1, column - 1);
        std::array<char, 64> text{};
        std::snprintf(text.data(), text.size(), "U+%04X fg %06X bg %06X%s\n",
                      static_cast<unsigned>(cell.character), cell.fg_rgb, cell.bg_rgb,
                      cell.blink ? " blink" : "");
        return text.data() + terminal.ScreenText();
    }
};

TEST_F(MousePointerTest, OptionChangesThePointerCellAndOkKeepsIt) {
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();

    terminal.Send(kAltC);
    ASSERT_TRUE(RowShows(terminal, 2, " Configure ")) << terminal.ScreenText();
    terminal.Send("u");
    ASSERT_TRUE(RowShows(terminal, 2, " Mouse Setup ")) << terminal.ScreenText();
    // The dialog's inner area is black on light grey; the default pointer keeps that background.
    ASSERT_TRUE(PointerShows(terminal, 20, 3, kFullBlock, kYellow, kLightGrey))
        << Describe(terminal, 20, 3);

    terminal.Send("p");
    ASSERT_TRUE(RowShows(terminal, 10, "Reverse Video")) << terminal.ScreenText();
    // Reversed, black on light grey is attribute 07: the terminal's own default pen.
    EXPECT_TRUE(PointerShows(terminal, 21, 3, U' ', kDefaultPen, kDefaultPen))
        << Describe(terminal, 21, 3);

    terminal.Send("p");
    ASSERT_TRUE(RowShows(terminal, 10, "Full Color")) << terminal.ScreenText();
    EXPECT_TRUE(RowShows(terminal, 9, "White on Red")) << terminal.ScreenText();
    EXPECT_TRUE(PointerShows(terminal, 22, 3, kDiamond, kWhite, kRed)) << Describe(terminal, 22, 3);

    terminal.Send(kAltO);
    ASSERT_TRUE(RowShows(terminal, 2, " Configure ")) << terminal.ScreenText();
    terminal.Send(kEsc);
    terminal.Pump(milliseconds(300)); // a lone Esc, not the start of an Alt key
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();
    EXPECT_TRUE(PointerShows(terminal, 40, 1, kDiamond, kWhite, kRed)) << Describe(terminal, 40, 1);

    ASSERT_TRUE(QuitSaving(terminal));
    const std::optional<shell::MenuBlock> saved = SavedMainMenu();
    ASSERT_TRUE(saved);
    const shell::MenuBlock& menu = *saved;
    EXPECT_EQ(menu.mouseSettings.cursorChar, 0x04);
    EXPECT_EQ(menu.mouseSettings.cursorColour, 0xCF);
}

} // namespace
} // namespace e2e
