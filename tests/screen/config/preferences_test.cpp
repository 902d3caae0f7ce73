// The " Preferences " dialog: what it shows, the video mode stepping round, Reset by the
// adapter found, the Sound list with its keys and sounds, Ok and Cancel with both fields, the
// toolkit's sound flag and the help file colours on closing, and the screen put back.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/preferences.h"
#include "edit_command_fixture.h"
#include "help/help_viewer.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "menu_model/menu_state.h"
#include "ui/toolkit.h"

namespace {

using config_test::Prepare;
using config_test::Session;

constexpr int kValueColumn = 37;
constexpr int kSoundRow = 5;
constexpr int kVideoRow = 6;
constexpr uint8_t kHelpTopic = 19;
// The Sound list's window and the column of its rows' marks.
constexpr int kListLeft = 45;
constexpr int kListTop = 6;
constexpr int kMarkColumn = 50;
constexpr int kFirstItemRow = 8;

// A session that runs the Preferences dialog. The command it starts refers back to this object, so
// the object has to outlive the dialog.
struct PreferencesRun : Session {
    void OpenPreferences(const Prepare& prepare = {}) {
        Start(
            [this](shell::MenuState& s) {
                // The viewer is fetched inside the session and kept, because its colour flag is
                // checked after the dialog has closed.
                viewer = &help::Hv();
                // Records the topic instead of opening a help page, so F1 leaves the dialog in
                // front and the keys that follow reach it.
                tk->ShowHelp = [this](uint8_t topic) { help_topics.push_back(topic); };
                config::Preferences(s);
                // Set when Preferences returns, which is how a test knows that the dialog has
                // closed.
                finished = true;
            },
            prepare);
    }
    std::string Value(int row) const { return harness.Picture(row, row, kValueColumn, 47); }
    // 0xC9 is the double top left corner of a window frame. It stands at this cell while the list
    // covers the dialog.
    bool ListOpen() const { return harness.Char(kListLeft, kListTop) == 0xC9; }
    // The item whose row carries the list's mark, or -1.
    int MarkedItem() const {
        for (int i = 0; i < 8; ++i) {
            if (harness.Char(kMarkColumn, kFirstItemRow + i) == '*') {
                return i;
            }
        }
        return -1;
    }
    // The frequencies played since `from` tones had been recorded.
    std::vector<uint32_t> TonesSince(size_t from) const {
        std::vector<uint32_t> hz;
        const auto tones = harness.Tones();
        for (size_t i = from; i < tones.size(); ++i) {
            hz.push_back(tones[i].hz);
        }
        return hz;
    }

    const help::HelpViewer* viewer = nullptr;
};

class PreferencesTest : public ::testing::Test, public PreferencesRun {};

TEST_F(PreferencesTest, ShowsTheSoundAndTheVideoMode) {
    OpenPreferences([](shell::MenuState& s) { s.menu.soundEffect = 6; });
    EXPECT_EQ(harness.Picture(2, 13, 12, 70),
              "╔═════════════════════ Preferences ═════════════════════╗\n"
              "║                                                       ║══\n"
              "║                                         ►   Ok    ◄▄  ║re\n"
              "║   Sound. . . . . . . . Sound 6           ▀▀▀▀▀▀▀▀▀▀▀  ║ll\n"
              "║   Video mode . . . . . Color             Reset     ▄  ║\n"
              "║                                          ▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║                                          Cancel    ▄  ║══\n"
              "║                                          ▀▀▀▀▀▀▀▀▀▀▀  ║──\n"
              "║                                          Help      ▄  ║\n"
              "║                                          ▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║                                                       ║▀▀\n"
              "╚═══════════════════════════════════════════════════════╝");
    // Labels in text1Colour with letterColour hotkeys, values in text2Colour.
    const std::map<uint8_t, char> legend = {
        {0x70, 't'}, {config_test::kLetterColour, 'h'}, {0x71, 'v'}};
    // Both rows are checked at once, the Sound row first. The label takes 21 cells from column 16,
    // which puts the values at column 37.
    EXPECT_EQ(harness.AttrPicture(5, 6, 16, 48, legend), "httttttttttttttttttttvvvvvvvttttt\n"
                                                         "httttttttttttttttttttvvvvvvvvvvtt");
    Type("<F1>");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{kHelpTopic});
    Type("<Esc>");
    ASSERT_TRUE(finished);
    // The dialog may use its own hotkey colour while open, but the toolkit's must be as it was
    // once it has closed.
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
}

// The round is Color, Monochrome, LCD and back to Color. It is stepped by a small letter, a click
// and a capital letter, so the three ways are shown to do the same.
TEST_F(PreferencesTest, VideoModeStepsRoundAndOkMarksBothBlocks) {
    OpenPreferences();
    Type("v");
    EXPECT_EQ(Value(kVideoRow), "Monochrome");
    harness.Click(40, kVideoRow);
    EXPECT_EQ(Value(kVideoRow), "LCD");
    Type("V");
    EXPECT_EQ(Value(kVideoRow), "Color");
    // One more step leaves a mode other than the starting one, so Ok has a change to store.
    Type("v<Alt+O>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(state->menu.videoMode, shell::kVideoMonochrome);
    EXPECT_EQ(state->generalModified, 1);
    // Ok sets the flags of both the general and the menu block, although the video mode alone was
    // changed.
    EXPECT_EQ(state->menuModified, 1);
    EXPECT_EQ(viewer->fileColours, 0); // only a colour screen shows the topics' colours
}

// Reset chooses Sound 1 and takes the video mode from the adapter. A monochrome adapter gives LCD,
// not Monochrome.
TEST_F(PreferencesTest, ResetTakesSoundOneAndTheModeOfTheAdapter) {
    struct Case {
        const char* name;
        uint8_t bios_mode;
        const char* video;
        uint8_t video_mode;
    };
    const Case cases[] = {
        {"colour adapter", machine::kVideoModeColourText, "Color", shell::kVideoColor},
        {"monochrome adapter", machine::kVideoModeMonoText, "LCD", shell::kVideoLcd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesRun run;
        run.OpenPreferences([&c](shell::MenuState& s) {
            // The adapter as the toolkit's start-up would have found it.
            machine::Pc().PokeByte(machine::kBiosDataSegment, machine::kBdaVideoMode, c.bios_mode);
            // The BIOS mode byte and the toolkit's screen segment are set as a pair, so both
            // describe the same adapter.
            ui::Tk().VideoSegment = c.bios_mode == machine::kVideoModeMonoText
                                        ? machine::kMonoTextSegment
                                        : machine::kColourTextSegment;
            // None and Monochrome are results that Reset gives in neither case, so both rows have
            // to change for the test to pass.
            s.menu.soundEffect = 0;
            s.menu.videoMode = shell::kVideoMonochrome;
        });
        EXPECT_EQ(run.Value(kSoundRow), "None");
        run.Type("<Alt+R>");
        EXPECT_EQ(run.Value(kSoundRow), "Sound 1");
        EXPECT_EQ(run.Value(kVideoRow), c.video);
        run.Type("<Enter>"); // on Ok
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.soundEffect, 1);
        EXPECT_EQ(run.state->menu.videoMode, c.video_mode);
    }
}

// The bar starts on Sound 2. Digits, N and Space choose and leave the list open, Enter chooses and
// closes it, and Esc closes it without taking the row under the bar.
TEST_F(PreferencesTest, TheSoundListChoosesAndPlaysAndOnlySomeKeysCloseIt) {
    // Effects 3 and 4 end on their own high tone.
    const std::vector<uint32_t> none;
    // Five pairs of 500 and 100, then the closing 1000.
    const std::vector<uint32_t> trill = {500, 100, 500, 100, 500, 100, 500, 100, 500, 100, 1000};
    // Three rounds of 1000, 500, 2000 and 100, then the closing 3000.
    const std::vector<uint32_t> warble = {1000, 500,  2000, 100,  1000, 500, 2000,
                                          100,  1000, 500,  2000, 100,  3000};
    struct Case {
        const char* keys; // in the list, the bar starting on Sound 2
        uint8_t sound;
        bool open; // the list stays open
        // This is a reference to one of the vectors above, so they must be declared before the
        // cases and live as long.
        const std::vector<uint32_t>& played;
    };
    // Down moves from Sound 2 to 3, and moving alone plays nothing, as the Esc case shows: it
    // stays at 2 without a tone. None is silent, and an unknown letter such as x changes nothing.
    const Case cases[] = {
        {"4", 4, true, warble},
        {"<Down><Space>", 3, true, trill},
        {"<Down><Enter>", 3, false, trill},
        {"n", 0, true, none},
        {"<Down><Esc>", 2, false, none},
        {"x", 2, true, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        PreferencesRun run;
        run.OpenPreferences([](shell::MenuState& s) { s.menu.soundEffect = 2; });
        run.Type("s");
        ASSERT_TRUE(run.ListOpen());
        EXPECT_EQ(run.harness.Picture(8, 10, 49, 62), "( ) None\n( ) Sound 1\n(*) Sound 2");
        // Counted after the list has opened, so the comparison covers the tones of this case's
        // keys alone.
        const size_t before = run.harness.Tones().size();
        run.Type(c.keys);
        EXPECT_EQ(run.TonesSince(before), c.played);
        EXPECT_EQ(run.ListOpen(), c.open);
        if (c.open) {
            EXPECT_EQ(run.MarkedItem(), c.sound);
            // Closes the list; the sound already chosen must survive this.
            run.Type("<Esc>");
        }
        EXPECT_EQ(run.Value(kSoundRow), c.sound == 0 ? "None" : "Sound " + std::to_string(c.sound));
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.soundEffect, c.sound);
        // The toolkit holds just on or off: 1 for a numbered sound, 0 for None.
        EXPECT_EQ(run.tk->SoundFlag, c.sound != 0 ? 1 : 0);
    }
}

// Changes both fields, cancels, and expects the old values with neither block marked as modified.
TEST_F(PreferencesTest, CancelRestoresBothFieldsAndTheScreen) {
    const Prepare prepare = [](shell::MenuState& s) { s.menu.soundEffect = 0; };
    // A second session runs an empty command on the same preparation. Its cells are the main
    // screen without a dialog, the picture Cancel has to bring back.
    Session reference;
    reference.Start([](shell::MenuState&) {}, prepare);
    OpenPreferences(prepare);
    // The Esc here closes the sound list and keeps Sound 4. The Esc typed further down is the one
    // that cancels the dialog.
    Type("s4<Esc>v");
    EXPECT_EQ(Value(kSoundRow), "Sound 4");
    EXPECT_EQ(Value(kVideoRow), "Monochrome");
    Type("<Esc>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(state->menu.soundEffect, 0);
    EXPECT_EQ(state->menu.videoMode, shell::kVideoColor);
    EXPECT_EQ(state->generalModified, 0);
    EXPECT_EQ(state->menuModified, 0);
    EXPECT_EQ(tk->SoundFlag, 0);
    // The mode is back to Color, so the help viewer shows the colours of the topics again.
    EXPECT_EQ(viewer->fileColours, 1);
    EXPECT_EQ(harness.Cells(), reference.harness.Cells());
}

} // namespace
