// The colour picker: its window, grid and button, the animated cell of the current colour, the
// 8-bit moves that wrap round the grid, Enter, Alt+O, Esc, clicks on the grid, double clicks,
// "~Ok" and clicks outside, F1 through the help hook, and the screen and cursor shape put back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/harness.h"
#include "machine/bios.h"
#include "machine/host.h"
#include "toolkit_fixture.h"
#include "ui/colour_picker.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace {

// The picker's top-left corner: window rows 5..18 and columns 20..43, the grid on rows 7..14
// and columns 24..39, "~Ok" on row 16 from column 26.
constexpr int kLeft = 20;
constexpr int kTop = 5;
constexpr int kGridLeft = kLeft + 4;
constexpr int kGridTop = kTop + 2;
constexpr uint8_t kDiamond = 4;
constexpr uint16_t kCallerShape = 0x0507;
constexpr uint8_t kHelpTopic = 28;
constexpr std::array<uint8_t, 8> kAnimation = {0xF9, 0x07, 0x04, 0xFE, 0x2A, 0xDB, 0xFA, 0xFA};

int ColumnOf(uint8_t value) { return kGridLeft + (value & 0x0F); }
int RowOf(uint8_t value) { return kGridTop + ((value >> 4) & 0x07); }

// One program that opens the picker once, on a painted screen, when a key is typed.
struct Session {
    explicit Session(uint8_t start) {
        value = start;
        harness.Start([this] {
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            ui::Tk().ColourPickerHelpTopic = kHelpTopic;
            ui::Tk().ShowHelp = [this](uint8_t topic) { help_topics.push_back(topic); };
            ui_test::PaintPattern();
            ui::SetCursorShape(kCallerShape);
            while (ui::PollKey() == ui::KEY_NONE) {
            }
            result = ui::ColourPicker(&value, kLeft, kTop);
            for (;;) {
                ui::PollKey(); // idles so that the screen can be read
            }
        });
        before = harness.Cells();
        harness.TypeKey(ui::kKeySpace);
    }

    // The values whose cell does not show the plain diamond.
    std::vector<int> AnimatedCells() const {
        std::vector<int> found;
        for (int v = 0; v < 128; ++v) {
            const auto cell = static_cast<uint8_t>(v);
            if (harness.Char(ColumnOf(cell), RowOf(cell)) != kDiamond) {
                found.push_back(v);
            }
        }
        return found;
    }

    // A mouse event handed to the machine with as little virtual time after it as the clock
    // gives (a few frames), so that two presses can come close enough for a double click.
    void QuickMouse(int column, int row, uint16_t buttons) {
        machine::HostEvent event;
        event.kind = machine::HostEvent::Kind::Mouse;
        event.mouse = {column - 1, row - 1, buttons};
        harness.Host().Queue(event);
        harness.Advance(1);
    }

    void ExpectClosedAsBefore() const {
        EXPECT_TRUE(harness.Cells() == before) << "the screen is not put back";
        EXPECT_EQ(harness.CursorShape(), kCallerShape);
    }

    host::headless::Harness harness;
    int result = -1;
    uint8_t value = 0;
    std::vector<uint16_t> before;
    std::vector<uint8_t> help_topics;
};

TEST(ColourPickerTest, TheWindowShowsEveryColourAsADiamondInItself) {
    Session s(0x1E);
    const host::headless::Harness& h = s.harness;
    EXPECT_EQ(h.Picture(kTop, kTop + 1, kLeft, kLeft + 23), "╔═══════ Colors ═══════╗\n"
                                                            "║                      ║");
    EXPECT_EQ(h.Attr(kLeft, kTop), 0x4F);
    EXPECT_EQ(h.Attr(kLeft + 2, kTop + 1), 0x30);
    EXPECT_EQ(h.Picture(kTop + 11, kTop + 11, kLeft + 6, kLeft + 17), "     Ok");
    for (int v = 0; v < 128; ++v) {
        const auto cell = static_cast<uint8_t>(v);
        EXPECT_EQ(h.Attr(ColumnOf(cell), RowOf(cell)), cell) << "cell of " << v;
    }
    EXPECT_EQ(s.AnimatedCells(), std::vector<int>{0x1E}) << "grid row 1, column 14";
    EXPECT_EQ(h.Cursor().style, machine::CursorStyle::Hidden);
    EXPECT_TRUE(h.Pointer().visible);
    EXPECT_EQ(s.result, -1);
}

TEST(ColourPickerTest, TheCurrentCellRunsThroughTheAnimationEvery50Ms) {
    Session s(0x1E);
    std::vector<uint8_t> seen;
    std::vector<uint64_t> times;
    for (size_t i = 0; i < 2 * kAnimation.size(); ++i) {
        s.harness.Advance(50);
        seen.push_back(s.harness.Char(ColumnOf(0x1E), RowOf(0x1E)));
        times.push_back(s.harness.NowMs());
        EXPECT_EQ(s.harness.Attr(ColumnOf(0x1E), RowOf(0x1E)), 0x1E) << "the colour stays";
    }
    // The virtual clock may let several frames pass in one step; whatever the step, the frames
    // follow the animation in order, one every 50 ms.
    bool in_order = false;
    for (size_t step = 1; step < kAnimation.size() && !in_order; ++step) {
        for (size_t shift = 0; shift < kAnimation.size() && !in_order; ++shift) {
            in_order = true;
            for (size_t i = 0; i < seen.size(); ++i) {
                in_order =
                    in_order && seen[i] == kAnimation[(shift + step * i) % kAnimation.size()];
            }
            if (in_order) {
                EXPECT_EQ(times.back() - times.front(), 50 * step * (seen.size() - 1));
            }
        }
    }
    EXPECT_TRUE(in_order) << testing::PrintToString(seen);
}

TEST(ColourPickerTest, KeysMoveWithEightBitWrapAndConfirmOrCancel) {
    const struct {
        uint8_t start;
        std::vector<ui::KeyCode> moves;
        uint8_t animated; // the cell shown after the moves
        ui::KeyCode last;
        int result;
        uint8_t stored;
    } cases[] = {
        {0x1E, {}, 0x1E, ui::kKeyEnter, 1, 0x1E},
        {0x9E, {}, 0x1E, ui::kKeyEnter, 1, 0x1E}, // the blink bit is dropped
        {0x0F, {ui::kKeyRight}, 0x10, ui::kKeyEnter, 1, 0x10},
        {0x10, {ui::kKeyLeft}, 0x0F, ui::kKeyEnter, 1, 0x0F},
        {0x05, {ui::kKeyUp}, 0x75, ui::kKeyEnter, 1, 0x75},
        {0x75, {ui::kKeyDown}, 0x05, ui::kKeyEnter, 1, 0x05},
        {0x00, {ui::kKeyLeft}, 0x7F, ui::kKeyAltO, 1, 0x7F},
        {0x7F, {ui::kKeyRight, ui::kKeyRight}, 0x01, ui::kKeyEnter, 1, 0x01},
        {0x5A, {ui::kKeyHome, ui::kKeyDown, 'x', ui::kKeyPgDn}, 0x10, ui::kKeyEnter, 1, 0x10},
        {0x22, {ui::kKeyRight, ui::kKeyDown}, 0x33, ui::kKeyEsc, 0, 0x22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << std::hex << int{c.start} << ", " << std::dec
                                        << c.moves.size() << " moves, then " << c.last);
        Session s(c.start);
        for (ui::KeyCode key : c.moves) {
            s.harness.TypeKey(key);
        }
        EXPECT_EQ(s.AnimatedCells(), std::vector<int>{c.animated}) << "the old cell put back";
        EXPECT_EQ(s.result, -1) << "still open";
        s.harness.TypeKey(c.last);
        EXPECT_EQ(s.result, c.result);
        EXPECT_EQ(s.value, c.stored);
        s.ExpectClosedAsBefore();
    }
}

TEST(ColourPickerTest, ASingleClickMovesTheCellAndADoubleClickConfirms) {
    Session s(0x1E);
    s.harness.Advance(2000); // well past any earlier press
    s.QuickMouse(ColumnOf(0x4E), RowOf(0x4E), machine::kMouseLeft);
    s.QuickMouse(ColumnOf(0x4E), RowOf(0x4E), 0);
    EXPECT_EQ(s.AnimatedCells(), std::vector<int>{0x4E});
    EXPECT_EQ(s.result, -1) << "a single click only moves";
    s.QuickMouse(ColumnOf(0x4E), RowOf(0x4E), machine::kMouseLeft);
    EXPECT_EQ(s.result, -1) << "the picker waits for the button to come up";
    s.QuickMouse(ColumnOf(0x4E), RowOf(0x4E), 0);
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.value, 0x4E);
    s.ExpectClosedAsBefore();
}

TEST(ColourPickerTest, OkConfirmsAndAClickOutsideCancels) {
    const struct {
        int column;
        int row;
        int result;
    } cases[] = {
        {kLeft + 10, kTop + 11, 1}, // on "~Ok"
        {kLeft + 30, kTop + 3, 0},  // right of the window
        {kLeft + 24, kTop + 5, 0},  // on the shadow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.column << "," << c.row);
        Session s(0x1E);
        s.harness.TypeKey(ui::kKeyRight);
        s.harness.Click(c.column, c.row);
        EXPECT_EQ(s.result, c.result);
        EXPECT_EQ(s.value, c.result == 1 ? 0x1F : 0x1E);
        s.ExpectClosedAsBefore();
    }
}

TEST(ColourPickerTest, AClickOutsideInProgressAtOpeningIsUsedUp) {
    host::headless::Harness h;
    int result = -1;
    uint8_t value = 0x1E;
    h.Start([&] {
        ui::ToolkitScope scope(machine::Pc());
        ui::ToolkitSetUp();
        while (ui::MouseButtons() == 0) {
        }
        result = ui::ColourPicker(&value, kLeft, kTop);
        for (;;) {
            ui::PollKey();
        }
    });
    h.MoveMouse(1, 1);
    h.PressMouse(); // opens the picker with the button still down
    h.ReleaseMouse();
    EXPECT_EQ(result, -1) << "still open";
    EXPECT_NE(h.Char(ColumnOf(0x1E), RowOf(0x1E)), kDiamond) << "and animating";
    h.Click(1, 1);
    EXPECT_EQ(result, 0) << "a new click outside cancels";
    EXPECT_EQ(value, 0x1E);
}

TEST(ColourPickerTest, F1OpensItsHelpPageAndKeepsThePickerOpen) {
    Session s(0x1E);
    s.harness.TypeKey("F1");
    EXPECT_EQ(s.help_topics, std::vector<uint8_t>{kHelpTopic});
    EXPECT_EQ(s.result, -1);
    s.harness.TypeKey(ui::kKeyEnter);
    EXPECT_EQ(s.result, 1);
}

} // namespace
