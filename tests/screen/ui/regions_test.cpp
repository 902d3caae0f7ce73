// Screen regions: the mouse's press-and-release tracking, highlighting with the three colour
// modes, the text cursor test, and region lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"

namespace {

using ui_test::ToolkitTest;

// Fills rows top..bottom, columns left..right with one character in one attribute.
void Paint(int top, int bottom, int left, int right, uint8_t ch, uint8_t attr) {
    // Both ends are included, so equal bounds paint a single row or column.
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            ui::VideoPokeCell(ui::CellOffset(column, row), static_cast<uint16_t>(attr << 8 | ch));
        }
    }
}

// The region of most tests: rows 5-6, columns 10-20.
ui::ScreenRegion MakeRegion(uint16_t flags, uint16_t colour = 0x4F) {
    ui::ScreenRegion region;
    ui::RegionInit(region, 5, 6, 10, 20, flags, colour);
    return region;
}

// A program that keeps asking whether the region was hit, as a dialog's loop does. `returns`
// counts the calls that came back: it stands still while RegionClick is tracking a press.
class ClickLoop {
public:
    explicit ClickLoop(host::headless::Harness& harness, ui::ScreenRegion region)
        : harness_(harness) {
        // The program works on its own copy of the region, `mutable` because RegionClick may
        // change it. It counts through `this`, so the loop object has to stay where it is while
        // the harness runs.
        harness_.Start([this, region]() mutable {
            // Started on the harness directly and not through the fixture, so the program sets the
            // toolkit up itself before it uses the screen or the mouse.
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            Paint(5, 6, 10, 20, 'a', 0x1E);
            ui::MouseShowTimes(5);
            for (;;) {
                hits += ui::RegionClick(region);
                ++returns;
                ui::PollKey();
            }
        });
    }

    // Whether the program stays inside one RegionClick call while time passes.
    bool Tracking() {
        // Had the call come back, the loop would have gone round and raised `returns` during the
        // wait. An unchanged count means RegionClick still holds on to the press.
        const int before = returns;
        harness_.Advance(300);
        return returns == before;
    }

    int hits = 0;
    int returns = 0;

private:
    host::headless::Harness& harness_;
};

struct Step {
    // The position matters to 'm' alone and `buttons` to 'p' alone; a press happens wherever the
    // last move left the pointer.
    char action; // 'm' move to (column, row), 'p' press `buttons`, 'r' release
    int column = 0;
    int row = 0;
    uint16_t buttons = 0;
};

Step Move(int column, int row) { return {'m', column, row, 0}; }
Step Press(uint16_t buttons = machine::kMouseLeft) { return {'p', 0, 0, buttons}; }
Step Release() { return {'r', 0, 0, 0}; }

struct ClickCase {
    const char* name;
    uint16_t flags;
    std::vector<Step> steps;
    std::string hits; // per step: 'H' when it brought a hit, '.' when not
};

TEST(RegionClick, AnswersOnlyTheWantedPressAndRelease) {
    constexpr uint16_t kBoth = machine::kMouseLeft | machine::kMouseRight;
    // The region covers columns 10 to 20 and rows 5 to 6, so (20, 6) is its last cell while (21,
    // 5), (9, 6) and (12, 7) are just outside. In these cases 0x02 asks for the right button, 0x40
    // answers at the press instead of the release, and 0x300 refuses a press that began outside:
    // moving from 25 to 12 with the button down hits with 0x80 but not with 0x300.
    const ClickCase cases[] = {
        {"inert", ui::REGION_INERT, {Move(12, 5), Press(), Release()}, "..."},
        {"left click", 0x80, {Move(12, 5), Press(), Release()}, "..H"},
        {"left click at the far corner", 0x00, {Move(20, 6), Press(), Release()}, "..H"},
        {"released off the region", 0x80, {Move(12, 5), Press(), Move(21, 5), Release()}, "...."},
        {"released below the region", 0x80, {Move(12, 6), Press(), Move(12, 7), Release()}, "...."},
        {"right button on a left region", 0x80, {Move(12, 5), Press(2), Release()}, "..."},
        {"both buttons", 0x80, {Move(12, 5), Press(kBoth), Release()}, "..."},
        {"middle button", 0x80, {Move(12, 5), Press(4), Release()}, "..."},
        {"right region", 0x82, {Move(12, 5), Press(2), Release()}, "..H"},
        {"left button on a right region", 0x82, {Move(12, 5), Press(), Release()}, "..."},
        {"hover", ui::REGION_HOVER, {Move(21, 5), Move(20, 6), Move(9, 6)}, ".H."},
        {"dragged in without the press rule",
         0x80,
         {Move(25, 5), Press(), Move(12, 5), Release()},
         "...H"},
        {"300h dragged in from outside",
         0x300,
         {Move(25, 5), Press(), Move(12, 5), Release()},
         "...."},
        {"300h out and back in",
         0x300,
         {Move(12, 5), Press(), Move(25, 5), Move(12, 6), Release()},
         "....H"},
        {"300h released outside", 0x300, {Move(12, 5), Press(), Move(25, 5), Release()}, "...."},
        {"340h at the press", 0x340, {Move(12, 5), Press()}, ".H"},
        {"340h dragged in", 0x340, {Move(25, 5), Press(), Move(12, 5), Release()}, "...."},
        {"40h at the press", 0x40, {Move(12, 6), Press()}, ".H"},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine per case, since some cases end with the button still held and that must
        // not reach the next one.
        host::headless::Harness harness;
        ui::ScreenRegion region = MakeRegion(c.flags);
        ClickLoop loop(harness, region);
        // The loop reads one expected letter per step, so a table row with unequal lengths must
        // stop here.
        ASSERT_EQ(c.steps.size(), c.hits.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const int before = loop.hits;
            switch (step.action) {
            case 'm':
                harness.MoveMouse(step.column, step.row);
                break;
            case 'p':
                harness.PressMouse(step.buttons);
                break;
            default:
                harness.ReleaseMouse();
                break;
            }
            // Compares for growth and not for one more hit, because a region such as the hover one
            // may answer again and again while the pointer rests on it.
            EXPECT_EQ(loop.hits > before, c.hits[i] == 'H') << "step " << i;
        }
    }
}

class RegionTest : public ToolkitTest {
protected:
    const std::map<uint8_t, char> legend_{{0x07, '.'}, {0x1E, 'o'}, {0x4F, 'H'}};
};

TEST_F(RegionTest, APressLightsTheRegionAndMovingOffEndsTheTrackingAtOnce) {
    ClickLoop loop(harness, MakeRegion(ui::REGION_HIGHLIGHT));
    // The pictures take in columns 9 and 21, one beyond the region on either side; their dots show
    // that the highlight keeps to its rectangle.
    const std::string plain = ".ooooooooooo.\n.ooooooooooo.";
    const std::string lit = ".HHHHHHHHHHH.\n.HHHHHHHHHHH.";
    harness.MoveMouse(12, 5);
    harness.PressMouse();
    EXPECT_EQ(harness.AttrPicture(5, 6, 9, 21, legend_), lit);
    EXPECT_EQ(harness.Picture(5, 6, 10, 20), "aaaaaaaaaaa\naaaaaaaaaaa") << "characters stay";
    EXPECT_TRUE(loop.Tracking());

    // One column past the right edge. Without REGION_RETRACK, leaving ends the call without a hit,
    // and later calls return at once while the pointer stays off.
    harness.MoveMouse(21, 6);
    EXPECT_EQ(harness.AttrPicture(5, 6, 9, 21, legend_), plain);
    EXPECT_FALSE(loop.Tracking()) << "the call returned with the button still down";
    EXPECT_EQ(loop.hits, 0);

    harness.MoveMouse(20, 6); // back on, still held: a new call tracks it
    EXPECT_EQ(harness.AttrPicture(5, 6, 9, 21, legend_), lit);
    harness.ReleaseMouse();
    // The hit comes from the second call, although the button went down during the first: these
    // flags do not ask for the press to begin in that call.
    EXPECT_EQ(loop.hits, 1);
    EXPECT_EQ(harness.AttrPicture(5, 6, 9, 21, legend_), plain);
}

TEST_F(RegionTest, ARetrackingRegionFollowsThePointerWhileTheButtonIsDown) {
    ClickLoop loop(harness, MakeRegion(ui::REGION_HIGHLIGHT | ui::REGION_RETRACK));
    harness.MoveMouse(12, 5);
    harness.PressMouse();
    harness.MoveMouse(30, 5);
    EXPECT_EQ(harness.Attr(12, 5), 0x1E) << "off the region the highlight goes";
    // Here the same call goes on through the excursion to column 30, where the region of the test
    // above gave up.
    EXPECT_TRUE(loop.Tracking()) << "but the press is still followed";
    harness.MoveMouse(15, 6);
    EXPECT_EQ(harness.Attr(12, 5), 0x4F);
    harness.ReleaseMouse();
    EXPECT_EQ(loop.hits, 1);
    EXPECT_EQ(harness.Attr(12, 5), 0x1E);
}

TEST_F(RegionTest, TheColourWordChoosesWhatTheHighlightReplaces) {
    struct Case {
        uint16_t colour;
        uint8_t lit;
    };
    // The cells start as 0x1E, background 1 and foreground E. With 02 in the high byte the 7 of
    // 0x70 replaces the background and E stays, giving 0x7E; with 01 the 0 replaces the foreground
    // and 1 stays, giving 0x10. With 00 or 03 both halves are replaced, giving 0x70.
    const Case cases[] = {
        {0x0270, 0x7E},                 // background only
        {0x0170, 0x10},                 // foreground only
        {0x017C, 0x1C}, {0x0070, 0x70}, // the whole attribute
        {0x0370, 0x70},
    };
    std::vector<uint8_t> lit;
    std::vector<uint8_t> restored;
    Run([&] {
        for (const Case& c : cases) {
            Paint(5, 5, 10, 12, 'x', 0x1E);
            ui::ScreenRegion region = MakeRegion(ui::REGION_HIGHLIGHT, c.colour);
            // Cut to the one row painted above.
            region.bottom = 5;
            ui::RegionHighlight(region);
            // The attribute is the second byte of a cell, right after the character, hence the +
            // 1.
            lit.push_back(ui::VideoPeekByte(ui::CellOffset(11, 5) + 1));
            ui::RegionRestore(region);
            restored.push_back(ui::VideoPeekByte(ui::CellOffset(11, 5) + 1));
        }
        machine::Pc().Exit(0);
    });
    // Must hold before the loop, which uses the same index for the results and the cases.
    ASSERT_EQ(lit.size(), std::size(cases));
    for (size_t i = 0; i < lit.size(); ++i) {
        EXPECT_EQ(lit[i], cases[i].lit) << std::hex << "colour " << cases[i].colour;
        EXPECT_EQ(restored[i], 0x1E) << std::hex << "colour " << cases[i].colour;
    }
}

TEST_F(RegionTest, RestoreGivesEveryCellItsOwnAttributeBack) {
    Run([] {
        for (int row = 5; row <= 6; ++row) {
            for (int column = 10; column <= 20; ++column) {
                // Row 5 gets the values 90 to 100 and row 6 gets 106 to 116, so no two cells share
                // an attribute and one put back in the wrong place would show.
                Paint(row, row, column, column, 'x', static_cast<uint8_t>(row * 16 + column));
            }
        }
        ui::ScreenRegion region = MakeRegion(ui::REGION_HIGHLIGHT, 0x07);
        ui::RegionHighlight(region);
        ui::RegionRestore(region);
        machine::Pc().Exit(0);
    });
    for (int row = 5; row <= 6; ++row) {
        for (int column = 10; column <= 20; ++column) {
            EXPECT_EQ(harness.Attr(column, row), row * 16 + column) << column << "," << row;
        }
    }
}

TEST_F(RegionTest, OnlyAHighlightRegionWithSavedColoursIsRecoloured) {
    std::vector<uint8_t> seen;
    bool freed = false;
    Run([&] {
        Paint(5, 6, 10, 20, 'x', 0x1E);
        const auto attr = [] { return ui::VideoPeekByte(ui::CellOffset(10, 5) + 1); };
        ui::ScreenRegion plain = MakeRegion(0x300);
        ui::RegionHighlight(plain);
        seen.push_back(attr()); // no REGION_HIGHLIGHT: untouched

        ui::ScreenRegion region = MakeRegion(ui::REGION_HIGHLIGHT);
        // Changed after the region was set up but before its first highlight. The restore has to
        // leave 0x2A alone, which shows that colours are saved by the highlight and not by the
        // setup.
        Paint(5, 5, 10, 10, 'x', 0x2A);
        ui::RegionRestore(region); // nothing saved yet: nothing written
        seen.push_back(attr());
        ui::RegionHighlight(region);
        seen.push_back(attr());
        // Freeing drops the saved colours without touching the screen, so the highlight stays at
        // 0x4F for good. A caller who wants the old colours back has to restore before freeing.
        ui::RegionFree(region);
        freed = region.saved.empty();
        ui::RegionRestore(region); // freed: nothing to put back
        seen.push_back(attr());
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x1E, 0x2A, 0x4F, 0x4F}));
    EXPECT_TRUE(freed);
}

TEST_F(RegionTest, AHighlightPastTheScreenEdgeRecoloursOnlyCellsOnTheScreen) {
    std::vector<uint8_t> off_screen;
    Run([&] {
        Paint(1, 25, 1, 80, 'x', 0x1E);
        machine::Machine& pc = machine::Pc();
        ui::ScreenRegion region;
        // Rows 24 to 30 and columns 79 to 90 overlap the 25 by 80 screen in just four cells: rows
        // 24 and 25, columns 79 and 80.
        ui::RegionInit(region, 24, 30, 79, 90, ui::REGION_HIGHLIGHT, 0x4F);
        ui::RegionHighlight(region);
        // The visible page takes 80 * 25 * 2 = 4000 bytes, so this reads what lies behind it,
        // where rows 26 to 30 would have landed.
        for (uint32_t offset = 4000; offset < machine::kTextSegmentBytes; ++offset) {
            off_screen.push_back(
                pc.InspectByte(ui::Tk().VideoSegment, static_cast<uint16_t>(offset)));
        }
        pc.Exit(0);
    });
    EXPECT_EQ(harness.AttrPicture(23, 25, 77, 80, legend_), "oooo\nooHH\nooHH");
    // Cells lie row after row in memory, so an unclipped column 81 of row 24 would be column 1 of
    // row 25.
    EXPECT_EQ(harness.AttrPicture(24, 25, 1, 2, legend_), "oo\noo") << "no wrap to the next row";
    EXPECT_EQ(std::count(off_screen.begin(), off_screen.end(), 0x4F), 0);
}

TEST_F(RegionTest, TheTextCursorTestUsesScreenPositions) {
    struct Case {
        int column;
        int row;
        int inside;
    };
    const Case cases[] = {{10, 5, 1}, {20, 6, 1}, {15, 6, 1}, {9, 5, 0},
                          {21, 6, 0}, {10, 4, 0}, {20, 7, 0}};
    std::vector<int> answers;
    int in_window = 0;
    Run([&] {
        const ui::ScreenRegion region = MakeRegion(0x80);
        machine::Console& con = machine::Pc().Con();
        for (const Case& c : cases) {
            con.GotoXY(c.column, c.row);
            answers.push_back(ui::RegionHasCursor(region));
        }
        con.Window(10, 5, 40, 10); // the window's (1, 1) is the screen's (10, 5)
        // GotoXY counts from the window's corner, so the raw position (1, 1) would be outside the
        // region. The answer 1 shows that the test adds the window's origin.
        con.GotoXY(1, 1);
        in_window = ui::RegionHasCursor(region);
        machine::Pc().Exit(0);
    });
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i], cases[i].inside) << cases[i].column << "," << cases[i].row;
    }
    EXPECT_EQ(in_window, 1);
}

TEST(RegionRecord, CopyTakesTheSixFieldsAndInertKeepsTheRectangle) {
    // Declared before the regions, so it outlives the saved colours they hold in it.
    machine::FarHeap heap;
    ui::ScreenRegion from = MakeRegion(0x340, 0x0270);
    ASSERT_TRUE(from.saved.Resize(heap, 3));
    ui::ScreenRegion region;
    // One byte against the three in `from`, so a copy that took over the saved colours would show
    // in the size as well as in the value 9.
    ASSERT_TRUE(region.saved.Resize(heap, 1));
    region.saved[0] = 9;
    ui::RegionCopy(region, from);
    EXPECT_EQ((std::vector<int>{region.top, region.bottom, region.left, region.right}),
              (std::vector<int>{5, 6, 10, 20}));
    EXPECT_EQ(region.flags, 0x340);
    EXPECT_EQ(region.colour, 0x0270);
    ASSERT_EQ(region.saved.size(), 1U) << "its own saved colours stay";
    EXPECT_EQ(region.saved[0], 9);

    // Making a region inert also frees its saved colours, while the four edges stay as the copy
    // set them.
    ui::RegionInitInert(region);
    EXPECT_EQ(region.flags, ui::REGION_INERT);
    EXPECT_TRUE(region.saved.empty());
    EXPECT_EQ(region.right, 20);
    // The two regions held 3 + 1 bytes; the one is freed and the 3 of `from` remain.
    EXPECT_EQ(heap.Used(), 3U) << "the freed colours went back to the heap";
}

TEST(RegionListRecord, AddCopiesUpToTwentyRegions) {
    ui::RegionList list;
    ui::RegionListInit(list);
    EXPECT_EQ(list.count, 0);
    for (int i = 0; i < ui::kRegionListSize; ++i) {
        ui::ScreenRegion region;
        const auto row = static_cast<uint8_t>(i + 1);
        // Gives slot i the row i + 1, so the slots can be told apart when they are compared below.
        ui::RegionInit(region, row, row, 1, 10, 0x80, 0x4F);
        ui::RegionListAdd(list, region);
    }
    const ui::RegionList full = list;
    // The list is full, so this region must be dropped: the count stays at 20 and no slot takes
    // its row 5 or its flags 0x40.
    ui::RegionListAdd(list, MakeRegion(0x40));
    EXPECT_EQ(list.count, 20);
    for (size_t i = 0; i < list.slots.size(); ++i) {
        EXPECT_EQ(list.slots[i].top, full.slots[i].top) << "slot " << i;
        EXPECT_EQ(list.slots[i].flags, full.slots[i].flags) << "slot " << i;
    }

    list.count = -3; // a damaged count is taken as an empty list, never as an index
    ui::RegionListAdd(list, MakeRegion(0x40));
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.slots[0].flags, 0x40);
}

TEST(RegionListRecord, SetColourChangesOnlySlotsInUse) {
    ui::RegionList list;
    ui::RegionListInit(list);
    ui::RegionListAdd(list, MakeRegion(0x80, 0x4F));
    ui::RegionListAdd(list, MakeRegion(0x80, 0x4F));
    // Written straight into the array without raising the count, so the slot is filled but not in
    // use, and its colour must stay 0x4F.
    list.slots[2] = MakeRegion(0x80, 0x4F);
    ui::RegionListSetColour(list, 0x0270);
    EXPECT_EQ(list.slots[0].colour, 0x0270);
    EXPECT_EQ(list.slots[1].colour, 0x0270);
    EXPECT_EQ(list.slots[2].colour, 0x4F);
}

// Slot 0 row 3, slots 1 and 2 overlap on row 5, slot 2 also row 6; slot 3 lies beyond the count.
ui::RegionList MakeList() {
    ui::RegionList list;
    ui::RegionListInit(list);
    // One record is refilled for each slot, which works because RegionListAdd copies it.
    ui::ScreenRegion region;
    ui::RegionInit(region, 3, 3, 10, 20, ui::REGION_HIGHLIGHT, 0x4F);
    ui::RegionListAdd(list, region);
    ui::RegionInit(region, 5, 5, 10, 20, ui::REGION_HIGHLIGHT, 0x4F);
    ui::RegionListAdd(list, region);
    ui::RegionInit(region, 5, 6, 10, 20, ui::REGION_HIGHLIGHT, 0x4F);
    ui::RegionListAdd(list, region);
    // Bypasses RegionListAdd, so the count stays 3 and the tests can see whether a function looks
    // past it.
    ui::RegionInit(list.slots[3], 8, 8, 10, 20, ui::REGION_HIGHLIGHT, 0x4F);
    return list;
}

TEST_F(RegionTest, AListAnswersWithItsFirstSlotInOrder) {
    std::vector<int> clicked;
    Run([&] {
        ui::RegionList list = MakeList();
        ui::MouseShowTimes(5);
        for (;;) {
            const int slot = ui::RegionListClick(list);
            // No hit is -1 and not 0, because 0 is the number of the first slot.
            if (slot != -1) {
                clicked.push_back(slot);
            }
            ui::PollKey();
        }
    });
    harness.Click(12, 5); // slots 1 and 2 both: the first wins
    harness.Click(12, 6);
    harness.Click(12, 3);
    // Row 8 is inside slot 3, which is not in use, and the next click is right of column 20.
    // Neither is recorded, so five clicks leave three answers.
    harness.Click(12, 8); // beyond the count
    harness.Click(30, 3);
    EXPECT_EQ(clicked, (std::vector<int>{1, 2, 0}));
}

TEST_F(RegionTest, AListHighlightsAndFindsTheCursorOnlyInSlotsInUse) {
    std::vector<int> cursor_hits;
    Run([&] {
        Paint(1, 25, 1, 80, 'x', 0x1E);
        ui::RegionList list = MakeList();
        ui::RegionListHighlight(list, 255); // "no slot"
        ui::RegionListHighlight(list, -1);
        ui::RegionListHighlight(list, 3); // beyond the count
        ui::RegionListHighlight(list, 0);
        // Slot 2 is lit and put back while slot 0 stays lit, so row 3 alone should show the
        // highlight at the end.
        ui::RegionListHighlight(list, 2);
        ui::RegionListRestore(list, 2);
        machine::Console& con = machine::Pc().Con();
        // Row 5 is in slots 1 and 2 and answers 1, row 6 is in slot 2 alone, row 8 is in the
        // unused slot 3, and row 9 is in none.
        for (const int row : {3, 5, 6, 8, 9}) {
            con.GotoXY(15, row);
            cursor_hits.push_back(ui::RegionListCursorHit(list));
        }
        // Slot 0 is still lit here; freeing the list leaves its colours on the screen, so the
        // picture below still finds H on row 3.
        ui::RegionListFree(list);
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(harness.AttrPicture(3, 8, 15, 15, legend_), "H\no\no\no\no\no");
    EXPECT_EQ(cursor_hits, (std::vector<int>{0, 1, 2, -1, -1}));
}

} // namespace
