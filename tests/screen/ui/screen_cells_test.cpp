// Labels with hotkeys, dot leaders, fill strings, the cursor shape, the video segment and the
// fatal-error exit.
#include <gtest/gtest.h>

#include <string>

#include "toolkit_fixture.h"
#include "ui/fatal_error.h"
#include "ui/screen_cells.h"

namespace {

using ui_test::ToolkitTest;

// The fixture of ToolkitTest under a name of its own. Its Run binds and sets up the toolkit before
// the body, so the bodies can write cells at once.
class ScreenCellsTest : public ToolkitTest {};

// Columns and rows count from 1: after CursorTo(10, 3) a label has nine blank cells before it in
// row 3.
void CursorTo(int column, int row) { machine::Pc().Con().GotoXY(column, row); }

struct LabelCase {
    const char* label;
    int16_t attr;
    bool hot; // PutHotText, else PutPlainText
    const char* text;
    // One mark longer than the text, so that the cell after the label is checked too. With -1 only
    // the hotkey cell changes colour: "H.." for "~Ok".
    const char* attrs; // per cell: H hotkey colour 7Fh, A the attribute given, . untouched 07h
};

TEST_F(ScreenCellsTest, LabelsWriteOneCellPerVisibleCharacter) {
    const LabelCase cases[] = {
        {"~Ok", 0x1E, true, "Ok", "HA."},
        {"~Ok", -1, true, "Ok", "H.."},
        {"Pass~word", 0x1E, true, "Password", "AAAAHAAA."},
        {"Pass~word", 0x1E, false, "Password", "AAAAAAAA."},
        {"~Ok", -1, false, "Ok", "..."},
    };
    for (const LabelCase& c : cases) {
        // A new machine for each case: the body ends its program with Exit, and a row must not
        // show cells left by the case before.
        host::headless::Harness h;
        const std::string label = c.label;
        const int16_t attr = c.attr;
        const bool hot = c.hot;
        h.Start([&] {
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            CursorTo(10, 3);
            if (hot) {
                ui::PutHotText(label.c_str(), attr);
            } else {
                ui::PutPlainText(label.c_str(), attr);
            }
            machine::Pc().Exit(0);
        });
        SCOPED_TRACE(std::string(c.label) + (c.hot ? " hot " : " plain ") + std::to_string(attr));
        EXPECT_EQ(h.Row(3), std::string(9, ' ') + c.text);
        const std::string attrs = c.attrs;
        // The tilde takes no cell. In "Pass~word" the w is i = 4, so the hotkey colour is expected
        // in column 14.
        for (size_t i = 0; i < attrs.size(); ++i) {
            const uint8_t expected = attrs[i] == 'H' ? 0x7F : attrs[i] == 'A' ? 0x1E : 0x07;
            EXPECT_EQ(h.Attr(10 + static_cast<int>(i), 3), expected) << "cell " << i;
        }
        EXPECT_EQ(h.Cursor().column, 10) << "the text cursor stays";
    }
}

TEST_F(ScreenCellsTest, TwoLabelsAtOneCursorOverwriteEachOther) {
    Run([] {
        CursorTo(1, 1);
        ui::PutHotText("Hello", 0x07);
        // PutHotText left the cursor in column 1, so J and a replace H and e, and "llo" stays from
        // the first label.
        ui::PutHotText("J~a", 0x07);
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(harness.Row(1), "Jallo");
}

TEST_F(ScreenCellsTest, ALabelPastTheLastColumnGoesOnToTheNextRow) {
    Run([] {
        // Of 80 columns two are left: a and b take 79 and 80 of row 5, c and d take 1 and 2 of row
        // 6.
        CursorTo(79, 5);
        ui::PutHotText("abcd", 0x07);
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(harness.Picture(5, 6), std::string(78, ' ') + "ab\ncd");
}

TEST_F(ScreenCellsTest, LeaderDotsFillEverySecondCellUpToTheWidth) {
    Run([] {
        CursorTo(1, 2);
        // The x cells show which cells the leader skips.
        ui::PutHotText("xxxxxxxxxxxxxxx", 0x07);
        CursorTo(1, 2);
        // "Speed " takes 6 cells. Up to width 12 the dots go into columns 7, 9 and 11, while 8, 10
        // and 12 keep their x.
        ui::PutLeaderLabel("~Speed ", 12);
        CursorTo(1, 4);
        // The width equals the label's own 6 cells, so no dot follows.
        ui::PutLeaderLabel("~Speed ", 6);
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(harness.Row(2), "Speed .x.x.xxxx");
    EXPECT_EQ(harness.Row(4), "Speed");
    EXPECT_EQ(harness.Attr(1, 2), 0x7F);
}

TEST_F(ScreenCellsTest, FillStringRepeatsACharacterAndClampsItsCount) {
    Run([this] {
        EXPECT_EQ(std::string(ui::FillString(196, 35)), std::string(35, '\xC4'));
        // A count above 80 is cut to 80, and a negative one gives an empty string.
        EXPECT_EQ(std::string(ui::FillString(' ', 200)).size(), 80u);
        EXPECT_EQ(std::string(ui::FillString(' ', -3)), "");
        (void)tk;
        machine::Pc().Exit(0);
    });
}

TEST_F(ScreenCellsTest, CursorShapeRoundTripsThroughTheBios) {
    uint16_t shape = 0;
    Run([&] {
        ui::SetCursorShape(0x0407);
        shape = ui::GetCursorShape();
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(shape, 0x0407);
    EXPECT_EQ(harness.BiosByte(machine::kBdaCursorShape + 1), 0x04);
}

TEST_F(ScreenCellsTest, FatalErrorPrintsItsCodeBlinkingAndEndsWith255) {
    Run([] {
        machine::Console& con = machine::Pc().Con();
        con.Window(20, 10, 40, 12); // a text window does not move the message
        // No Exit follows, because FatalError itself ends the program, with status 255.
        ui::FatalError(ui::kFatalRegionMemory);
    });
    EXPECT_EQ(harness.ExitStatus(), 255);
    EXPECT_EQ(harness.Row(1), "Error 202.");
    // 8Fh is bright white 0Fh with the blink bit 80h. The first and the last of the ten cells of
    // "Error 202." are checked.
    EXPECT_EQ(harness.Attr(1, 1), 0x8F);
    EXPECT_EQ(harness.Attr(10, 1), 0x8F);
    const auto tones = harness.Tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hz, 1000u);
    EXPECT_EQ(tones[0].duration_ns, 500'000'000u);
}

TEST_F(ScreenCellsTest, FatalCodesShowInLowerCaseHex) {
    Run([] { ui::FatalError(ui::kFatalHelpTooManyKeywords); });
    EXPECT_EQ(harness.Row(1), "Error f16.");
}

class MonochromeTest : public ToolkitTest {
protected:
    // Static because it is called to build the argument of the base constructor, when no part of
    // the object exists yet.
    static host::headless::HarnessOptions Mono() {
        host::headless::HarnessOptions options;
        options.machine.monochrome = true;
        return options;
    }
    MonochromeTest() : ToolkitTest(Mono()) {}
};

TEST_F(MonochromeTest, VideoModeSevenWritesToTheMonochromeSegment) {
    Run([this] {
        EXPECT_EQ(tk->VideoSegment, machine::kMonoTextSegment);
        CursorTo(1, 1);
        ui::PutHotText("mono", 0x07);
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(harness.Row(1), "mono");
    // The other segment must stay blank, or the text could have gone to both.
    EXPECT_EQ(harness.Pc().InspectByte(machine::kColourTextSegment, 0), ' ');
}

TEST_F(ScreenCellsTest, ColourModesWriteToTheColourSegment) {
    for (const uint8_t mode : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
        host::headless::Harness h;
        uint16_t segment = 0;
        h.Start([&] {
            // The mode has to be in the BIOS data area before the set-up chooses the segment. Run
            // does the set-up ahead of its body, so this test starts a machine by itself.
            machine::Pc().PokeByte(machine::kBiosDataSegment, machine::kBdaVideoMode, mode);
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            segment = scope.Get().VideoSegment;
            machine::Pc().Exit(0);
        });
        EXPECT_EQ(segment, machine::kColourTextSegment) << "mode " << int{mode};
    }
}

} // namespace
