// The MenuState at start-up and the default sets of each video mode, the command layout and
// the emptying of commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "menu_model/menu_state.h"
#include "ui/regions.h"
#include "unit/shell/state_fixture.h"

namespace {

using Telling = std::map<std::string, int>;

// The bytes that tell the default sets apart.
Telling TellingBytes(const shell::MenuState& state) {
    const shell::MenuBlock& m = state.menu;
    // A map keyed by field name makes a failed comparison print which entry differs and what it
    // held. Fields that need Get() are widened to int like the single bytes, so one map type holds
    // them all.
    return {
        {"inputColour", m.inputColour},
        {"frameColour", m.screenColours.frameColour},
        {"panelLetterColour", m.screenColours.panelLetterColour},
        {"titleBarColour", m.screenColours.titleBarColour},
        {"screen reserved 12", m.screenColours.reserved12[0]},
        {"panelSelectionBar", m.screenColours.panelSelectionBar.Get()},
        {"commandColour", m.commandLook.commandColour},
        {"highlightColour", m.commandLook.highlightColour},
        {"brackets", m.commandLook.brackets},
        {"button textColour", m.buttonLook.textColour},
        {"button letterColour", m.buttonLook.letterColour},
        {"lookWord", m.buttonLook.lookWord.Get()},
        {"borderColour", m.windowColours.borderColour},
        {"text2Colour", m.windowColours.text2Colour},
        {"selectionBar", m.windowColours.selectionBar.Get()},
        {"helpTextColour", m.windowColours.helpTextColour},
    };
}

// EachVideoModeHasItsSet expects this set from the default functions alone, and StartUpTest
// expects the same one from a whole start-up on a colour adapter.
const Telling kColor{
    {"inputColour", 0x1F},       {"frameColour", 0x71},         {"panelLetterColour", 0x74},
    {"titleBarColour", 0x71},    {"screen reserved 12", 0x1F},  {"panelSelectionBar", 0x0220},
    {"commandColour", 0x1F},     {"highlightColour", 0x4F},     {"brackets", 0},
    {"button textColour", 0x20}, {"button letterColour", 0x2F}, {"lookWord", 0x0100},
    {"borderColour", 0x4F},      {"text2Colour", 0x71},         {"selectionBar", 0x0220},
    {"helpTextColour", 0x30},
};
// The window set runs after the screen set, so its inputColour (1Fh) wins on Monochrome.
const Telling kMonochrome{
    {"inputColour", 0x1F},       {"frameColour", 0x7F},         {"panelLetterColour", 0x7F},
    {"titleBarColour", 0x70},    {"screen reserved 12", 0x7F},  {"panelSelectionBar", 0x000F},
    {"commandColour", 0x2F},     {"highlightColour", 0x1F},     {"brackets", 1},
    {"button textColour", 0x20}, {"button letterColour", 0x2F}, {"lookWord", 0x0180},
    {"borderColour", 0x4F},      {"text2Colour", 0x70},         {"selectionBar", 0x0220},
    {"helpTextColour", 0x30},
};
// The screenColours entries equal those of kMonochrome. inputColour differs: it is 0Fh here, where
// Monochrome ends with 1Fh. This is also the set expected at start-up on a monochrome adapter.
const Telling kLcd{
    {"inputColour", 0x0F},       {"frameColour", 0x7F},         {"panelLetterColour", 0x7F},
    {"titleBarColour", 0x70},    {"screen reserved 12", 0x7F},  {"panelSelectionBar", 0x000F},
    {"commandColour", 0x70},     {"highlightColour", 0x0F},     {"brackets", 1},
    {"button textColour", 0x70}, {"button letterColour", 0x0F}, {"lookWord", 0x0180},
    {"borderColour", 0x0F},      {"text2Colour", 0x70},         {"selectionBar", 0x000F},
    {"helpTextColour", 0x70},
};

// The colour sets in the order of the start-up construction.
void ApplyColourDefaults(shell::MenuState& state) {
    // inputColour is written by both the screen and the window defaults although it lies in the
    // menu block outside the two parts passed in, so swapping these calls could change it. On
    // Monochrome the later window call has to leave 1Fh.
    shell::DefaultScreenColours(state, state.menu.screenColours);
    shell::DefaultButtonLook(state, state.menu.buttonLook);
    shell::DefaultWindowColours(state, state.menu.windowColours);
    shell::DefaultCommandLook(state, state.menu.commandLook);
}

TEST(MenuDefaults, EachVideoModeHasItsSet) {
    const struct {
        uint8_t video_mode;
        const Telling& expected;
    } cases[] = {
        {shell::kVideoColor, kColor},
        {shell::kVideoMonochrome, kMonochrome},
        {shell::kVideoLcd, kLcd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("videoMode " + std::to_string(c.video_mode));
        // A new state for each mode keeps a value left by the previous mode from passing as a
        // default of this one.
        const auto state = std::make_unique<shell::MenuState>();
        // The default functions choose their set by videoMode, so it has to be in place before
        // they run.
        state->menu.videoMode = c.video_mode;
        ApplyColourDefaults(*state);
        EXPECT_EQ(TellingBytes(*state), c.expected);
    }
}

TEST(MenuDefaults, WriteOnlyTheBytesTheyName) {
    const auto state = std::make_unique<shell::MenuState>();
    // EEh is in none of the expected sets, so a byte still holding it was not written. The fill
    // covers videoMode too, which is why the mode is set after it.
    std::ranges::fill(shell::RecordBytes(state->menu), uint8_t{0xEE});
    state->menu.videoMode = shell::kVideoColor;
    ApplyColourDefaults(*state);
    const shell::MenuBlock& m = state->menu;
    EXPECT_EQ(m.screenColours.reserved12[1], 0xEE);
    EXPECT_EQ(m.screenColours.reserved12[3], 0xEE);
    EXPECT_EQ(m.buttonLook.reserved3, 0xEE);
    EXPECT_EQ(m.windowColours.reserved1, 0xEE);
    // The fill leaves EEEEh in the word. Its top five bits are E800h, and the Color default 0100h
    // replaces the lower eleven, which gives E900h.
    EXPECT_EQ(m.buttonLook.lookWord.Get(), 0xE800 | 0x0100) << "bits 11..15 are kept";
    EXPECT_EQ(m.windowColours.reserved4, 0x30) << "reserved byte 4 has a default";
}

TEST(MenuLayout, ThreeColumnsOfSeven) {
    // The index runs down a column first: column is 3 + 26 * (index / 7) and row is 11 + 2 *
    // (index % 7). Command 13 gives 3 + 26 = 29 and 11 + 12 = 23. The cases are the first and last
    // command of each column.
    const struct {
        int index;
        int column;
        int row;
    } cases[] = {{0, 3, 11}, {6, 3, 23}, {7, 29, 11}, {13, 29, 23}, {14, 55, 11}, {20, 55, 23}};
    const auto state = std::make_unique<shell::MenuState>();
    // Both styles go through one state, so the second layout has to replace the style and width of
    // the first, while the positions come out the same.
    for (const uint8_t style : {shell::kStyleButton, shell::kStyleLine}) {
        shell::LayoutCommands(*state, style);
        EXPECT_EQ(state->menu.commandStyle, style);
        EXPECT_EQ(state->menu.commandWidth, style == shell::kStyleLine ? 24 : 23);
        for (const auto& c : cases) {
            SCOPED_TRACE("command " + std::string(1, static_cast<char>('A' + c.index)));
            const shell::CommandEntry& command = state->menu.commands[static_cast<size_t>(c.index)];
            EXPECT_EQ(command.column, c.column);
            EXPECT_EQ(command.row, c.row);
        }
    }
}

TEST(MenuLayout, ClearCommandsEmptiesSlotsInPlace) {
    const auto state = std::make_unique<shell::MenuState>();
    for (shell::CommandEntry& command : state->menu.commands) {
        // A non-zero fill makes the strings and the password kind start non-empty, so the empty
        // values below come from ClearCommands, and column and row show that positions survive it.
        std::ranges::fill(shell::RecordBytes(command), uint8_t{0x5A});
    }
    state->selected = 9;
    state->selectionShown = 1;
    shell::ClearCommands(*state);
    EXPECT_EQ(state->selected, 0);
    EXPECT_EQ(state->selectionShown, 0);
    for (const shell::CommandEntry& command : state->menu.commands) {
        EXPECT_EQ(command.column, 0x5A);
        EXPECT_EQ(command.row, 0x5A);
        EXPECT_TRUE(command.name.Empty());
        EXPECT_TRUE(command.location.Empty());
        EXPECT_TRUE(command.commandLine.Empty());
        EXPECT_EQ(command.password.kind, shell::kPasswordNone);
        const auto bytes = shell::RecordBytes(command);
        // Offsets 138 to 143 are the last six bytes of the 144-byte record; they are checked by
        // offset and have to be zero like the emptied fields.
        for (size_t offset = 138; offset < 144; ++offset) {
            EXPECT_EQ(bytes[offset], 0) << "offset " << offset;
        }
    }
}

using StartUpTest = shell_test::StateTest;

TEST_F(StartUpTest, ColourAdapterStartsAsAFirstRunInColor) {
    Run([](shell::MenuState& state) {
        EXPECT_EQ(state.menu.videoMode, shell::kVideoColor);
        EXPECT_EQ(TellingBytes(state), kColor);
        EXPECT_EQ(state.menuId.View(), "0000");
        EXPECT_EQ(state.menu.soundEffect, 1);
        EXPECT_EQ(state.menu.commandWidth, 23);
        // Filling in the defaults must not count as a change, or ConfirmSave would find something
        // to save on a start where the user changed nothing.
        EXPECT_EQ(state.menuModified, 0);
        EXPECT_EQ(state.generalModified, 0);
        for (const ui::ScreenRegion& region : state.panelButtons) {
            EXPECT_EQ(region.flags, ui::REGION_INERT);
        }
        const shell::GeneralBlock& general = state.general;
        EXPECT_EQ(general.protectionLevel, shell::kProtectionMedium);
        EXPECT_EQ(general.saverType, 2);
        EXPECT_EQ(general.saverDelay, 2);
        EXPECT_EQ(general.autoSave, 0);
        const shell::MouseSettings& mouse = state.menu.mouseSettings;
        EXPECT_EQ(mouse.cursorChar, 0xDB);
        EXPECT_EQ(mouse.cursorColour, 0x0E);
        EXPECT_EQ(mouse.speed, 8);
        EXPECT_EQ(mouse.doubleClickDelay.Get(), 1500);
    });
}

// A monochrome adapter (BIOS video mode 7, text at B000h).
class MonochromeAdapterTest : public shell_test::StateTest {
protected:
    // Static because the constructor calls it to build the argument for StateTest, before the base
    // part of the object exists.
    static host::headless::HarnessOptions Monochrome() {
        host::headless::HarnessOptions options;
        options.machine.monochrome = true;
        return options;
    }
    MonochromeAdapterTest() : StateTest(Monochrome()) {}
};

TEST_F(MonochromeAdapterTest, StartsInLcdWithTheLcdSet) {
    Run([](shell::MenuState& state) {
        EXPECT_EQ(state.menu.videoMode, shell::kVideoLcd);
        EXPECT_EQ(TellingBytes(state), kLcd);
    });
}

} // namespace
