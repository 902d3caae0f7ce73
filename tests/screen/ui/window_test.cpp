// Windows: the cells saved under a box and its shadow come back exactly (also at the screen's
// edges and when nested), the dialog look, the pointer's depth, clicks outside, and the far
// heap running out.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/boxes.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace {

using ui_test::ToolkitTest;

// Every byte of the text segment, the page below the screen included.
using Segment = std::array<uint8_t, machine::kTextSegmentBytes>;

// Reads the segment byte by byte through the toolkit's VideoSegment, so call it inside a body
// passed to Run or OnPattern, while the toolkit scope is alive. Two snapshots compare with ==,
// which covers characters, attributes and the memory past the visible screen alike.
Segment Snapshot() {
    Segment bytes{};
    for (uint32_t offset = 0; offset < machine::kTextSegmentBytes; ++offset) {
        bytes[offset] =
            machine::Pc().InspectByte(ui::Tk().VideoSegment, static_cast<uint16_t>(offset));
    }
    return bytes;
}

// A screen where no two neighbouring cells are alike, and the memory past it too, so that a
// cell restored to the wrong place shows.
void PaintPattern() {
    // Attributes run from 1 to 127 and step by 7: cell 0 gets 1, cell 1 gets 8, and cell 80, just
    // below cell 0, gets 53. Characters repeat after 94 cells and colours after 127, so the same
    // pair comes back only after 11938 cells. The count is halved because a cell takes two bytes.
    test_support::PaintPattern(
        [](int cell, int) { return static_cast<uint8_t>((cell * 7) % 127 + 1); },
        static_cast<int>(machine::kTextSegmentBytes / 2));
}

class WindowTest : public ToolkitTest {
protected:
    // Runs `body` on a patterned screen and ends the program.
    void OnPattern(std::function<void()> body) {
        // The pattern goes down before the body runs, so a snapshot taken first in the body
        // already holds it. Results have to be copied into the test's own variables, since the
        // program has ended by the time they are checked.
        Run([body = std::move(body)] {
            PaintPattern();
            body();
            machine::Pc().Exit(0);
        });
    }
};

TEST_F(WindowTest, SavesTheBoxAndItsShadowAndPutsThemBack) {
    size_t saved_cells = 0;
    size_t heap_while_open = 0;
    size_t heap_after = 0;
    bool restored = false;
    bool shadow_drawn = false;
    OnPattern([&] {
        const Segment before = Snapshot();
        ui::Window window;
        // The box is 10 rows by 43 columns; the shadow adds row 18 and columns 62 and 63. That
        // makes 11 * 45 = 495 cells of two bytes, the 990 bytes expected on the far heap.
        ui::WindowOpen(window, 8, 17, 19, 61, 0x1F, ui::BOX_DOUBLE | ui::BOX_SHADOW, " T ", 1);
        saved_cells = window.saved.size();
        heap_while_open = machine::Pc().Far().Used();
        // Column 63 of row 18 is the far corner of the shadow, the last cell that has to be saved.
        shadow_drawn = ui::VideoPeekByte(ui::AttrOffset(63, 18)) == ui::Tk().ShadowColour;
        ui::WindowClose(window);
        restored = Snapshot() == before;
        // The second argument is 0 because the record is a local variable: the saved cells are
        // released, but the record is not the heap's to free.
        ui::WindowFree(&window, 0);
        heap_after = machine::Pc().Far().Used();
    });
    EXPECT_EQ(saved_cells, 11U * 45U) << "rows 8..18, columns 19..63";
    EXPECT_EQ(heap_while_open, 990U);
    EXPECT_TRUE(shadow_drawn);
    EXPECT_TRUE(restored);
    EXPECT_EQ(heap_after, 0U);
}

TEST_F(WindowTest, BoxesAtTheScreensEdgesAndNestedOnesComeBackExactly) {
    struct Case {
        const char* name;
        int top, bottom, left, right;
    };
    // These boxes leave the shadow one column, no column or no row to fall on. A shadow that ran
    // on past column 80 or row 25 would touch the next row or the memory below the screen, which
    // the snapshot also covers.
    const std::vector<Case> cases = {
        {"right edge", 3, 9, 60, 80},   {"column 79", 3, 9, 60, 79},
        {"bottom row", 20, 25, 5, 40},  {"bottom right corner", 18, 25, 50, 80},
        {"whole screen", 1, 25, 1, 80},
    };
    std::vector<bool> restored;
    OnPattern([&] {
        for (const Case& c : cases) {
            const Segment before = Snapshot();
            ui::Window outer;
            ui::Window inner;
            ui::WindowOpen(outer, c.top, c.bottom, c.left, c.right, 0x1F,
                           ui::BOX_DOUBLE | ui::BOX_SHADOW, "", 0);
            // The nested one reaches past the first's shadow.
            ui::DialogWindowOpen(inner, c.top + 1, c.bottom, c.left + 3, c.right, 0x4F, 0x70,
                                 " Inner ");
            // The inner window goes first because its saved cells contain parts of the outer one.
            // In the opposite order, closing it would paint those parts back over the restored
            // pattern.
            ui::WindowClose(inner);
            ui::WindowClose(outer);
            restored.push_back(Snapshot() == before);
            ui::WindowFree(&inner, 0);
            ui::WindowFree(&outer, 0);
        }
    });
    // The loop below indexes restored by case, so a body that stopped early must fail here rather
    // than read past the end.
    ASSERT_EQ(restored.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(restored[i]) << cases[i].name;
    }
}

TEST_F(WindowTest, ADialogWindowHasTwoTonesAndLeavesThePointerTwoLevelsDeeper) {
    int depth = 0;
    // Both flags start at the opposite of what is expected, so a body that does not get this far
    // fails the test.
    bool visible_after_one_show = true;
    bool visible_after_two_shows = false;
    Run([&] {
        ui::MouseShowTimes(5);
        const int before = machine::Pc().Mouse().HideLevel();
        ui::Window window;
        ui::DialogWindowOpen(window, 3, 8, 10, 30, 0x4F, 0x70, " Title ");
        // The hide level falls as the pointer is hidden more deeply, so before minus after gives
        // the number of levels added. Two MouseShow calls then undo them, and the pointer must
        // still be hidden after the first.
        depth = before - machine::Pc().Mouse().HideLevel();
        ui::MouseShow();
        visible_after_one_show = machine::Pc().Mouse().Visible();
        ui::MouseShow();
        visible_after_two_shows = machine::Pc().Mouse().Visible();
        ui::PollKey();
    });
    EXPECT_EQ(depth, 2);
    EXPECT_FALSE(visible_after_one_show);
    EXPECT_TRUE(visible_after_two_shows);
    EXPECT_EQ(harness.Picture(3, 9, 10, 32), "╔══════ Title ══════╗\n"
                                             "║                   ║\n"
                                             "║                   ║\n"
                                             "║                   ║\n"
                                             "║                   ║\n"
                                             "╚═══════════════════╝\n");
    // The box fills columns 10..30, with two columns of frame colour on each side and 17 of the
    // inner colour between. The shadow starts one row down and two columns in, so the cells at the
    // top right and bottom left keep another colour, shown as '?'.
    EXPECT_EQ(harness.AttrPicture(3, 9, 10, 32, {{0x4F, 'F'}, {0x70, 'i'}, {0x08, 's'}}),
              "FFFFFFFFFFFFFFFFFFFFF??\n"
              "FFiiiiiiiiiiiiiiiiiFFss\n"
              "FFiiiiiiiiiiiiiiiiiFFss\n"
              "FFiiiiiiiiiiiiiiiiiFFss\n"
              "FFiiiiiiiiiiiiiiiiiFFss\n"
              "FFFFFFFFFFFFFFFFFFFFFss\n"
              "??sssssssssssssssssssss");
}

TEST_F(WindowTest, OnlyALeftClickPressedAndReleasedOutsideCancels) {
    struct Case {
        const char* name;
        int press_column, press_row, release_column, release_row;
        uint16_t buttons;
        int expected;
    };
    // The box covers columns 20..40, rows 5..10; its shadow is columns 41..42 and row 11.
    const std::vector<Case> cases = {
        {"on the shadow", 41, 7, 42, 8, machine::kMouseLeft, 1},
        {"far outside", 60, 20, 60, 20, machine::kMouseLeft, 1},
        {"right button outside", 60, 20, 60, 20, machine::kMouseRight, 0},
        {"pressed outside, released inside", 60, 20, 25, 7, machine::kMouseLeft, 0},
        {"pressed inside, dragged out", 25, 7, 60, 20, machine::kMouseLeft, 0},
        {"inside", 25, 7, 25, 7, machine::kMouseLeft, 0},
    };
    std::vector<int> answers;
    Run([&] {
        ui::Window window;
        ui::WindowOpen(window, 5, 10, 20, 40, 0x1F, ui::BOX_SINGLE | ui::BOX_SHADOW, "", 0);
        while (ui::PollKey() != ui::kKeyEsc) {
            if (ui::MouseButtons() != 0) {
                answers.push_back(ui::WindowClickedOutside(window));
                // Waiting for the release keeps it to one answer per press. Otherwise a button
                // still held would be asked about again, and the drag from inside to outside could
                // be taken for a new press outside.
                while (ui::MouseButtons() != 0) {
                }
            }
        }
        machine::Pc().Exit(0);
    });
    // Each case is one press, move and release, in table order, so answers[i] belongs to cases[i].
    // Esc then ends the program's loop.
    for (const Case& c : cases) {
        harness.MoveMouse(c.press_column, c.press_row);
        harness.PressMouse(c.buttons);
        harness.MoveMouse(c.release_column, c.release_row);
        harness.ReleaseMouse();
    }
    harness.TypeKey("Esc");
    ASSERT_EQ(answers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answers[i], cases[i].expected) << cases[i].name;
    }
}

TEST_F(WindowTest, CreateAllocatesTheRecordAndFreeReleasesIt) {
    bool created = false;
    size_t heap_after = 1;
    Run([&] {
        ui::Window* window =
            ui::DialogWindowCreate(nullptr, 5, 10, 20, 40, 0x4F, 0x70, " Allocated ");
        created = window != nullptr && window->top == 5 && window->right == 40;
        ui::WindowClose(*window);
        // With 1 as the second argument the record goes back to the far heap along with the saved
        // cells, so the window pointer must not be used afterwards.
        ui::WindowFree(window, 1);
        heap_after = machine::Pc().Far().Used();
        machine::Pc().Exit(0);
    });
    EXPECT_TRUE(created);
    EXPECT_EQ(heap_after, 0U);
}

// A machine whose far heap holds `bytes`.
host::headless::HarnessOptions SmallHeap(size_t bytes) {
    host::headless::HarnessOptions options;
    options.machine.far_heap_bytes = bytes;
    return options;
}

class SmallHeapTest : public ToolkitTest {
protected:
    // 1000 bytes hold the cells of one medium window, but not the 4000 bytes of a full screen of
    // 25 * 80 cells.
    SmallHeapTest() : ToolkitTest(SmallHeap(1000)) {}
};

TEST_F(SmallHeapTest, AWindowThatCannotSaveItsCellsEndsTheProgramWithError101) {
    Run([] {
        ui::Window window;
        ui::WindowOpen(window, 1, 25, 1, 80, 0x1F, ui::BOX_DOUBLE, "", 0);
        machine::Pc().Exit(0);
    });
    EXPECT_TRUE(harness.Ended());
    // Status 255 also shows that the Exit(0) after WindowOpen was not reached.
    EXPECT_EQ(harness.ExitStatus(), 255);
    EXPECT_EQ(harness.Row(1), "Error 101.");
}

TEST_F(SmallHeapTest, ARecordThatCannotBeAllocatedIsNullAndNothingIsDrawn) {
    const std::string blank_rows = harness.Picture(1, 25);
    bool null_record = false;
    Run([&] {
        // Take all but a few bytes, so the record itself has no room.
        machine::FarBuffer<uint8_t> hog;
        // This leaves sizeof(ui::Window) - 1 bytes free, one too few for the record. The buffer
        // lives to the end of the body, so the space is still taken when WindowCreate asks. If the
        // assertion fails, it leaves just the lambda, and null_record stays false.
        ASSERT_TRUE(hog.Resize(machine::Pc().Far(), 1000 - sizeof(ui::Window) + 1));
        null_record =
            ui::WindowCreate(nullptr, 5, 10, 20, 40, 0x1F, ui::BOX_DOUBLE, "", 0) == nullptr;
        ui::PollKey();
    });
    EXPECT_TRUE(null_record);
    EXPECT_EQ(harness.Picture(1, 25), blank_rows);
}

TEST_F(SmallHeapTest, RegionHighlightWithoutRoomEndsWithError202) {
    Run([] {
        ui::ScreenRegion region;
        // The region is the full screen, 2000 cells, so even one byte for each would not fit in
        // this heap.
        ui::RegionInit(region, 1, 25, 1, 80, ui::REGION_HIGHLIGHT, 0x70);
        ui::RegionHighlight(region);
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(harness.ExitStatus(), 255);
    EXPECT_EQ(harness.Row(1), "Error 202.");
}

TEST_F(SmallHeapTest, WindowsOpenedAndFreedAgainAndAgainNeverRunOut) {
    int opened = 0;
    Run([&] {
        // The box alone needs 10 * 43 * 2 = 860 bytes, so a second pass fits in 1000 only if the
        // first gave its memory back. The counter lives outside the body and shows how many passes
        // were completed if the program ends early.
        for (; opened < 50; ++opened) {
            ui::Window window;
            ui::WindowOpen(window, 8, 17, 19, 61, 0x1F, ui::BOX_DOUBLE, "", 0);
            ui::WindowClose(window);
            ui::WindowFree(&window, 0);
        }
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(opened, 50);
    EXPECT_EQ(harness.ExitStatus(), 0);
}

} // namespace
