// Push buttons: the raised and pressed looks cell by cell, focus marks and brackets, the
// keyboard flash, and the mouse tracking of a press that leaves the face and comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/bios_keys.h"
#include "toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/screen_cells.h"

namespace {

using ui_test::ToolkitTest;

constexpr uint8_t kBackground = 0x70; // black on light grey, as inside a dialog

// AttrPicture turns each attribute into its letter here, so a picture of colours can be compared
// as text.
const std::map<uint8_t, char> kLegend = {
    {0x20, 't'},              // face: black on green
    {0x2F, 'h'},              // hotkey letter: white on green
    {0x78, 's'},              // shadow on the light grey background
    {0x70, '.'}, {0x1E, 'f'}, // a focus colour
};

void PaintBackground() {
    for (int row = 1; row <= machine::kScreenRows; ++row) {
        for (int column = 1; column <= machine::kScreenColumns; ++column) {
            // A cell holds the attribute in the high byte and the character in the low one: 0x70
            // and a space make 0x7020. Rows and columns count from 1.
            ui::VideoPokeCell(ui::CellOffset(column, row), kBackground << 8 | ' ');
        }
    }
}

class PushButtonTest : public ToolkitTest {
protected:
    // Runs `body` with an Ok button at column 33, row 14, width 14 set up in `mode`.
    void WithOkButton(int mode, std::function<void(ui::PushButton&)> body) {
        // The closure takes its own copy of `body`, while the button is a fixture member, so tests
        // can still look at its style after the program has ended.
        Run([this, mode, body = std::move(body)] {
            PaintBackground();
            // Width 14 from column 33 puts the raised face on columns 33 to 46. Pressed, it moves
            // to 34 to 47, covering the end cell at 47.
            ui::ButtonCreate(&button, 33, 14, 14, "~Ok", mode);
            body(button);
        });
    }

    // The program's loop for mouse tests: every press is handed to ButtonClick, whose answers
    // are kept; Esc ends it.
    void ClickLoop(ui::PushButton& b) {
        while (ui::PollKey() != ui::kKeyEsc) {
            if (ui::MouseButtons() != 0) {
                // Presses beside the face are handed over as well, so the answers include a 0 for
                // a press that did not count.
                clicks.push_back(ui::ButtonClick(b));
                raised_after.push_back((b.style & ui::BUTTON_RAISED) != 0);
                // Waiting for the release keeps it to one answer per press. Otherwise a press that
                // began beside the face could be handed over a second time with the pointer now on
                // it.
                while (ui::MouseButtons() != 0) {
                }
            }
        }
        machine::Pc().Exit(0);
    }

    ui::PushButton button;
    std::vector<int> clicks;
    std::vector<bool> raised_after;
};

TEST_F(PushButtonTest, TheOkButtonsFaceLabelShadowsAndEnd) {
    // Mode 3 both centres and draws; the tests below use 2 to draw without centring and 1 to
    // centre without drawing. Two letters in 14 cells leave (14 - 2) / 2 = 6 in front, so the O
    // stands at 33 + 6 = 39.
    WithOkButton(3, [](ui::PushButton&) { ui::PollKey(); });
    EXPECT_EQ(harness.Picture(14, 15, 32, 48), " " + std::string(6, ' ') +
                                                   "Ok      ▄\n"
                                                   "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
    // Column 32 is background, 33 to 46 the face with the hotkey at 39, and 47 the end cell. The
    // shadow row begins one column later, at 34.
    EXPECT_EQ(harness.AttrPicture(14, 15, 32, 48, kLegend), ".tttttthttttttts.\n"
                                                            "..ssssssssssssss.");
    EXPECT_EQ(harness.Char(39, 14), 'O');
    EXPECT_EQ(harness.Char(40, 14), 'k');
    // Char gives the raw code page 437 byte, where 220 is the lower half block that Picture shows
    // as ▄.
    EXPECT_EQ(harness.Char(47, 14), 220);
}

TEST_F(PushButtonTest, ALabelThatIsNotCentredStartsAtTheSecondCell) {
    bool raised = false;
    WithOkButton(2, [&](ui::PushButton& b) {
        raised = (b.style & ui::BUTTON_RAISED) != 0;
        ui::PollKey();
    });
    EXPECT_TRUE(raised);
    EXPECT_EQ(harness.Char(34, 14), 'O');
    EXPECT_EQ(harness.Char(35, 14), 'k');
    EXPECT_EQ(harness.Attr(34, 14), 0x2F);
}

TEST_F(PushButtonTest, SetupWithoutDrawingModesLeavesTheScreenAlone) {
    WithOkButton(1, [](ui::PushButton& b) {
        EXPECT_NE(b.style & ui::BUTTON_CENTRED, 0);
        ui::PollKey();
    });
    // Two blank rows give a lone line break, as trailing spaces are left out of a picture.
    EXPECT_EQ(harness.Picture(14, 15), "\n");
}

TEST_F(PushButtonTest, ThePressedFaceMovesRightAndItsShadowGoesOnlyOnce) {
    std::string once;
    std::string twice;
    WithOkButton(3, [&](ui::PushButton& b) {
        ui::ButtonDrawPressed(b);
        once = std::to_string(b.style & ui::BUTTON_RAISED);
        // A second call on a pressed button must change nothing: the O stays at column 40, one
        // right of its raised place, and does not go on to 41.
        ui::ButtonDrawPressed(b);
        ui::PollKey();
    });
    EXPECT_EQ(once, "0");
    EXPECT_EQ(harness.Picture(14, 15, 32, 48), std::string(8, ' ') + "Ok\n");
    // Column 33 takes the colour of the end cell that the face covered; the shadow's characters
    // are gone but their colour shows.
    EXPECT_EQ(harness.AttrPicture(14, 15, 32, 48, kLegend), ".stttttthttttttt.\n"
                                                            "..ssssssssssssss.");
    EXPECT_EQ(harness.Char(40, 14), 'O');
}

TEST_F(PushButtonTest, FocusMarksCoverTheBracketsUntilTheButtonIsDrawnAgain) {
    std::string focused;
    std::string plain;
    std::string coloured;
    Run([&] {
        PaintBackground();
        // Set before ButtonCreate so that the new button takes it; the brackets and focus marks
        // checked here come from this default, and the Ok button of the other tests has none.
        ui::Tk().ButtonStyleDefault = 0x0980;
        ui::ButtonCreate(&button, 10, 5, 8, "~Go", 3);
        ui::ButtonDrawFocus(button);
        // The first and last cells are 10 and 10 + 8 - 1 = 17. They are read inside the program
        // because the next drawing overwrites them.
        focused = std::string(1, static_cast<char>(ui::VideoPeekByte(ui::CellOffset(10, 5)))) +
                  static_cast<char>(ui::VideoPeekByte(ui::CellOffset(17, 5)));
        ui::ButtonDraw(button);
        plain = std::string(1, static_cast<char>(ui::VideoPeekByte(ui::CellOffset(10, 5)))) +
                static_cast<char>(ui::VideoPeekByte(ui::CellOffset(17, 5)));
        // A focus colour and the » « marks.
        ui::ButtonRestyle(button, 0x20, 0x2F, 8, 0x021E);
        ui::ButtonDraw(button);
        ui::ButtonDrawFocus(button);
        ui::PollKey();
    });
    // In code page 437 these two bytes are the triangles pointing right and left, towards the
    // label.
    EXPECT_EQ(focused, "\x10\x11");
    EXPECT_EQ(plain, "[]");
    EXPECT_EQ(harness.Picture(5, 5, 10, 17), "»  Go  «");
    EXPECT_EQ(harness.AttrPicture(5, 5, 10, 17, kLegend), "ffffffff")
        << "the focus colour covers the hotkey letter too";
    EXPECT_NE(button.style & ui::BUTTON_CENTRED, 0) << "restyling keeps the button's centring";
}

TEST_F(PushButtonTest, AFlashLasts120MsAndDropsTheKeysTypedAhead) {
    ui::KeyCode after_flash = 0;
    uint64_t flash_ms = 0;
    bool raised = false;
    WithOkButton(3, [&](ui::PushButton& b) {
        // Takes the keys up to Enter and no further, so x and y are still waiting when the flash
        // begins.
        while (ui::PollKey() != ui::kKeyEnter) {
        }
        const uint64_t start = machine::Pc().HostInterface().NowNs();
        ui::ButtonFlash(b);
        // The division rounds down, so a flash of 119.9 ms would count as 119 and fail the lower
        // bound.
        flash_ms = (machine::Pc().HostInterface().NowNs() - start) / 1'000'000;
        raised = (b.style & ui::BUTTON_RAISED) != 0;
        after_flash = ui::PollKey();
        machine::Pc().Exit(0);
    });
    // Enter and two more keys arrive together, as when the user types ahead.
    for (const int code : {13, int{'x'}, int{'y'}}) {
        machine::HostEvent event;
        event.kind = machine::HostEvent::Kind::Key;
        event.key = machine::KeyFromCode(code);
        // Queued straight on the host, so all three are there before the program runs again.
        harness.Host().Queue(event);
    }
    harness.RunUntilIdle();
    EXPECT_GE(flash_ms, 120U);
    EXPECT_LT(flash_ms, 200U);
    EXPECT_TRUE(raised);
    EXPECT_EQ(harness.Char(39, 14), 'O');
    EXPECT_EQ(after_flash, ui::KEY_NONE);
}

TEST_F(PushButtonTest, AClickIsAPressAndReleaseOnTheFace) {
    WithOkButton(3, [this](ui::PushButton& b) { ClickLoop(b); });
    // An `act` has to make exactly one press, since the answers are matched to the steps by index.
    struct Step {
        const char* name;
        std::function<void()> act;
        int expected;
    };
    const std::vector<Step> steps = {
        {"press and release on the label", [&] { harness.Click(39, 14); }, 1},
        {"on the last raised cell", [&] { harness.Click(46, 14); }, 1},
        {"dragged off and released",
         [&] {
             harness.MoveMouse(36, 14);
             harness.PressMouse();
             harness.MoveMouse(36, 18);
             harness.ReleaseMouse();
         },
         0},
        {"dragged off and back on",
         [&] {
             harness.MoveMouse(36, 14);
             harness.PressMouse();
             harness.MoveMouse(60, 14);
             // Checked in the middle of the press: the O is at 39 on the raised face and at 40 on
             // the pressed one.
             EXPECT_EQ(harness.Char(39, 14), 'O') << "raised while the pointer is off";
             harness.MoveMouse(38, 14);
             EXPECT_EQ(harness.Char(40, 14), 'O') << "pressed again when it is back";
             harness.ReleaseMouse();
         },
         1},
        {"released on the pressed face's last cell",
         [&] {
             harness.MoveMouse(40, 14);
             harness.PressMouse();
             // Column 47 belongs to the pressed face but not to the raised one, and a release
             // there does not count.
             harness.MoveMouse(47, 14);
             harness.ReleaseMouse();
         },
         0},
        {"the press began beside the face",
         [&] {
             // Column 30 lies left of the face; sliding onto it with the button held must not turn
             // the press into a click.
             harness.MoveMouse(30, 14);
             harness.PressMouse();
             harness.MoveMouse(38, 14);
             harness.ReleaseMouse();
         },
         0},
        {"the right button", [&] { harness.Click(39, 14, machine::kMouseRight); }, 0},
        {"both buttons", [&] { harness.Click(39, 14, machine::kMouseLeft | machine::kMouseRight); },
         0},
        {"on the shadow row", [&] { harness.Click(39, 15); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
    }
    harness.TypeKey("Esc");
    // Fatal on a mismatch, as the loop below indexes both records by step.
    ASSERT_EQ(clicks.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(clicks[i], steps[i].expected) << steps[i].name;
        // Whatever the answer, ButtonClick must leave the button raised.
        EXPECT_TRUE(raised_after[i]) << steps[i].name;
    }
}

TEST_F(PushButtonTest, WhilePressedThePointerMovesAlongWithTheFace) {
    host::headless::PointerView pressed;
    WithOkButton(3, [this](ui::PushButton& b) {
        ui::MouseShowTimes(5);
        ClickLoop(b);
    });
    harness.MoveMouse(39, 14);
    harness.PressMouse();
    // Taken while the button is held, since the release moves the pointer back.
    pressed = harness.Pointer();
    harness.ReleaseMouse();
    // Pointer positions are in pixels, 8 to a column, and column c starts at (c - 1) * 8. So 39 *
    // 8 = 312 is column 40, and 38 * 8 = 304 is column 39, where the mouse was put.
    EXPECT_EQ(pressed.x, 39 * 8) << "one cell right, on the same letter";
    EXPECT_TRUE(pressed.visible);
    EXPECT_EQ(harness.Pointer().x, 38 * 8);
    harness.TypeKey("Esc");
    EXPECT_EQ(clicks, std::vector<int>{1});
}

} // namespace
