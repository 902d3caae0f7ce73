// The settings that a load hands over: window colours and sound, the button look and the mouse
// to the toolkit and the help viewer, the saver settings to the shell; and the colour the dialog
// selection bar gives a value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "help/help_viewer.h"
#include "menu_model/menu_state.h"
#include "menu_model/saver_settings.h"
#include "menu_model/shell_context.h"
#include "settings_handover/settings_handover.h"
#include "ui/timer.h"
#include "ui/toolkit.h"
#include "unit/shell/state_fixture.h"

namespace {

// Checks that settings held in a MenuState arrive, correctly converted, where they are used. The
// selection colour is worked out from a bare state. The other two tests run inside the fixture's
// Run, because ui::Tk(), help::Hv() and shell::Sh() reach objects bound to the program's thread.
// They fill in settings, call a load or apply function and then read those objects directly, so a
// later step in the same body starts from what the earlier one left there.
TEST(EffectiveSelectionColour, AppliesTheWordsColourBits) {
    const struct {
        // The low byte is an attribute with the background in its high nibble and the foreground
        // in its low one. Bit 8 takes just the foreground from it, bit 9 just the background.
        // 0x0220 over 0x71 joins background 2 with foreground 1 and gives 0x21; 0x0125 over 0x71
        // joins 7 with 5 and gives 0x75.
        uint16_t selection_bar;
        uint8_t text2;
        uint8_t expected;
    } cases[] = {
        {0x0020, 0x71, 0x20}, // the whole attribute
        {0x0220, 0x71, 0x21}, // background only: the value keeps its foreground
        {0x0125, 0x71, 0x75}, // foreground only: the value keeps its background
        {0x0325, 0x71, 0x75}, // both: foreground only wins
        {0x0C4E, 0x17, 0x4E}, // bits above 9 mean nothing here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "selectionBar " << c.selection_bar
                                        << ", text2Colour " << int{c.text2});
        const auto state = std::make_unique<shell::MenuState>();
        state->menu.windowColours.selectionBar.Set(c.selection_bar);
        state->menu.windowColours.text2Colour = c.text2;
        EXPECT_EQ(shell::EffectiveSelectionColour(*state), c.expected);
    }
}

class HandoverTest : public shell_test::StateTest {};

// No menu file exists in the fresh program directory, so LoadMenu has to keep the values set here
// and still hand them over.
TEST_F(HandoverTest, LoadingAMenuHandsItsSettingsOver) {
    Run([](shell::MenuState& state) {
        shell::WindowColours& window = state.menu.windowColours;
        // The window colours all differ, so a colour handed to the wrong field shows up. One
        // setting may feed several fields: borderColour goes to the entry, picker and dialog
        // frames.
        window.borderColour = 0x1E;
        window.text2Colour = 0x2D;
        window.letterColour = 0x3C;
        window.pickerColour = 0x4B;
        window.helpBorderColour = 0x51;
        window.helpTextColour = 0x52;
        window.helpKeywordColour = 0x53;
        window.helpCurrentColour = 0x54;
        state.menu.soundEffect = 0;
        state.menu.buttonLook.textColour = 0x12;
        state.menu.buttonLook.letterColour = 0x34;
        // The high nibble is set on purpose: just the low one is handed over, so 0xF8 arrives as
        // 0x08.
        state.menu.buttonLook.shadowColour = 0xF8;
        state.menu.buttonLook.lookWord.Set(0xF985);
        state.menu.mouseSettings.swapButtons = 1;
        state.menu.mouseSettings.doubleClickDelay.Set(2000);
        shell::LoadMenu(state);

        // A reference, so the checks after the later Apply calls see the toolkit as it is then.
        const ui::Toolkit& tk = ui::Tk();
        EXPECT_EQ(tk.SoundFlag, 0);
        EXPECT_EQ(tk.EntryFrameColour, 0x1E);
        EXPECT_EQ(tk.EntryTextColour, 0x2D);
        EXPECT_EQ(tk.EntryMaskColour, 0x3C);
        EXPECT_EQ(tk.PickerFrameColour, 0x1E);
        EXPECT_EQ(tk.PickerTextColour, 0x4B);
        EXPECT_EQ(tk.DialogFrameColour, 0x1E);
        EXPECT_EQ(tk.DialogTextColour, 0x2D);
        const help::HelpViewer& viewer = help::Hv();
        EXPECT_EQ(viewer.borderAttr, 0x51);
        EXPECT_EQ(viewer.pageAttr, 0x52);
        EXPECT_EQ(viewer.keywordAttr, 0x53);
        EXPECT_EQ(viewer.currentKeywordAttr, 0x54);
        EXPECT_EQ(viewer.fileColours, 1) << "Color shows the topics' own colours";
        EXPECT_EQ(tk.ButtonTextColour, 0x12);
        EXPECT_EQ(tk.ButtonHotColour, 0x34);
        EXPECT_EQ(tk.ButtonShadowColour, 0x08);
        EXPECT_EQ(tk.ButtonLabelMode, 1);
        EXPECT_EQ(tk.ButtonStyleDefault, 0xF985) << "the look word goes over unchanged";
        EXPECT_EQ(tk.SwapButtons, 1);
        EXPECT_EQ(tk.DoubleClickDelay, 2000);

        // A delay outside 500..3000 keeps the interval; other video modes use no file colours.
        for (const uint16_t delay : {uint16_t{499}, uint16_t{3001}, uint16_t{40000}}) {
            // 499 and 3001 are the nearest values outside the range. The 2000 expected below is
            // the interval the load handed over.
            state.menu.mouseSettings.doubleClickDelay.Set(delay);
            shell::ApplyMouseSettings(state);
            EXPECT_EQ(tk.DoubleClickDelay, 2000) << "delay " << delay;
        }
        // fileColours is 1 from the load, so the 0 below shows that applying the settings also
        // switches it off.
        state.menu.videoMode = shell::kVideoMonochrome;
        shell::ApplyWindowSettings(state);
        EXPECT_EQ(viewer.fileColours, 0);
    });
}

// The graphic types replace both texts with the program directory and a velsor command whose
// switch names the saver. The other types pass saverText1 and saverText2 on as they are.
TEST_F(HandoverTest, SaverSettingsChooseWhatRuns) {
    const struct {
        uint8_t saver_type;
        const char* directory;
        const char* command;
    } cases[] = {
        {shell::kSaverNone, "C:\\SAVERS", "run.exe"},
        {shell::kSaverAscii, "C:\\SAVERS", "run.exe"},
        {shell::kSaverKaleidoscope, "M:\\", "velsor /K"},
        {shell::kSaverGraphicDemo1, "M:\\", "velsor /1"},
        {shell::kSaverGraphicDemo6, "M:\\", "velsor /6"},
        {shell::kSaverAlternate, "M:\\", "velsor /A"},
        {shell::kSaverString, "C:\\SAVERS", "run.exe"},
        {shell::kSaverCustomDos, "C:\\SAVERS", "run.exe"},
    };
    Run([&](shell::MenuState& state) {
        // The texts go into a copy and not into state.general, so the results show that the second
        // argument is what gets applied.
        shell::GeneralBlock settings = state.general;
        settings.saverText1.Set("C:\\SAVERS");
        settings.saverText2.Set("run.exe");
        // The types share one settings object. String follows the graphic types, so it would also
        // fail if their directory and command had been written back into the settings.
        for (const auto& c : cases) {
            SCOPED_TRACE("saverType " + std::to_string(c.saver_type));
            settings.saverType = c.saver_type;
            shell::ApplySaverSettings(state, settings);
            const shell::SaverState& saver = shell::Sh().saver;
            EXPECT_EQ(saver.SaverKind, c.saver_type);
            EXPECT_EQ(saver.SaverDirectory, c.directory);
            EXPECT_EQ(saver.SaverCommand, c.command);
        }
        // The texts are copies: the working copy may go away.
        settings.saverType = shell::kSaverString;
        shell::ApplySaverSettings(state, settings);
        settings.saverText1.Set("changed");
        EXPECT_EQ(shell::Sh().saver.SaverDirectory, "C:\\SAVERS");

        // A minute counts as 1092 ticks: 2 * 1092 = 2184 and 255 * 1092 = 278460. The last no
        // longer fits 16 bits, so the limit needs the wider type.
        const struct {
            uint8_t minutes;
            uint32_t ticks;
        } delays[] = {{0, 0}, {2, 2184}, {255, 278460}};
        for (const auto& d : delays) {
            settings.saverDelay = d.minutes;
            // A stale value goes in first, so that the comparison with the present tick count
            // shows the call wrote a new one.
            ui::Tk().LastActivity = 12345;
            shell::ApplySaverSettings(state, settings);
            EXPECT_EQ(shell::Sh().saver.IdleLimit, d.ticks) << int{d.minutes} << " minutes";
            EXPECT_EQ(ui::Tk().LastActivity, ui::ReadTicks()) << "the idle time restarts";
        }
    });
}

} // namespace
