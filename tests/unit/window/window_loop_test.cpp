/*
 * Runs the window loop around real shell scripts on a pseudo-terminal and checks the exit status,
 * the picture, the clipboard and the loop's counters. SetUp opens a 25 by 80 window on SDL's
 * offscreen driver; a test queues its SDL events, then Run starts the child and blocks until the
 * loop ends. Events therefore go in before Run and wait in SDL's queue. The loop object outlives
 * Run, so that its picture, layout and counts can be read afterwards. The parameterised cases at
 * the end reuse the fixture for grids the script asks for.
 */
#include "host/window/window_loop.h"

#include <SDL.h>
#include <signal.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/window/glyph_set.h"

namespace host::window {
namespace {

// The whole window around a real child, drawn by the offscreen driver.
class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its drivers when video and audio start, so both variables are set before
        // anything is opened; the final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        std::string error;
        glyphs_ = GlyphSet::Load(FontFiles{}, error);
        ASSERT_TRUE(glyphs_.has_value()) << error;
        // Built before the window, which takes its size: at scale 1 and 4:3, 80 columns of 8
        // pixels and 25 rows of 19.2 give 640x480.
        painter_ = std::make_unique<ScreenPainter>(*glyphs_, layout_, 25, 80);
        screen_ = SdlScreen::Open({painter_->Width(), painter_->Height()}, false, error);
        ASSERT_NE(screen_, nullptr) << error;
        audio_ = SdlAudio::Open();
    }
    void TearDown() override {
        // The loop was built on the screen and the audio, so it goes first, and both are gone
        // before SDL shuts down. This also runs after a failed SetUp, where resetting an empty
        // pointer does nothing.
        loop_.reset();
        screen_.reset();
        audio_.reset();
        SDL_Quit();
    }

    // Starts `script` under /bin/sh and runs the window until it ends; its status.
    int Run(const std::string& script) {
        std::string error;
        // The size has to match the grid of emulator_ and painter_, or the child would lay out its
        // output for another one.
        if (!child_.Start({"/bin/sh", "-c", script}, 25, 80, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        // The loop gets what painter_ and screen_ hold at this moment, so a test that replaces
        // either must do so before Run.
        loop_ = std::make_unique<WindowLoop>(
            WindowParts{emulator_, child_, *painter_, *screen_, *audio_, keys_}, layout_);
        return loop_->Run();
    }

    // The painter at `layout` and a window for it drawn by the software renderer, which follows
    // a resized offscreen window (its OpenGL surface does not).
    void Reopen(PixelLayout layout) {
        // Assigning the new screen directly would open it while the old window still exists.
        screen_.reset();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Run hands layout_ to the loop as well, so it has to change together with the painter.
        layout_ = layout;
        painter_ = std::make_unique<ScreenPainter>(*glyphs_, layout_, 25, 80);
        std::string error;
        screen_ = SdlScreen::Open({painter_->Width(), painter_->Height()}, false, error);
        ASSERT_NE(screen_, nullptr) << error;
    }

    // SDL copies the event into its queue, so the local one may go. A failed assertion leaves just
    // this helper, and the test goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Aims at the middle of the cell: at scale 1, column 10 starts at x 80 and is 8 wide, so x is
    // 84. Canvas positions serve as window positions because the window was opened at the
    // painter's size.
    void PushMouseButton(uint32_t type, CellPosition cell) {
        const CellRect area = painter_->CellArea(cell.row, cell.col);
        SDL_Event event{};
        event.type = type;
        event.button.windowID = screen_->WindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = area.x + area.w / 2;
        event.button.y = area.y + area.h / 2;
        Push(event);
    }

    void PushMouseMotion(CellPosition cell) {
        const CellRect area = painter_->CellArea(cell.row, cell.col);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = screen_->WindowId();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = area.x + area.w / 2;
        event.motion.y = area.y + area.h / 2;
        Push(event);
    }

    static constexpr uint32_t kGrey = 0xFFAAAAAA;
    static constexpr uint32_t kBlack = 0xFF000000;

    // The pixels of a cell in a picture of `width` pixels a row.
    std::vector<uint32_t> CellPixels(const std::vector<uint32_t>& pixels, int width, int row,
                                     int col) const {
        const CellRect area = painter_->CellArea(row, col);
        std::vector<uint32_t> cell;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                // Pixel (x, y) lies at y * width + x. The alpha byte is forced to 0xFF so that
                // canvas pixels and those read back from the window compare by colour alone.
                cell.push_back(pixels[static_cast<size_t>(y * width + x)] | 0xFF000000u);
            }
        }
        return cell;
    }
    static bool HasRed(const std::vector<uint32_t>& pixels) {
        for (const uint32_t pixel : pixels) {
            const uint32_t r = (pixel >> 16) & 0xFF;
            const uint32_t g = (pixel >> 8) & 0xFF;
            const uint32_t b = pixel & 0xFF;
            // Low green and blue are required too: 0xFF5555 (255, 85, 85) counts as red, while
            // kGrey (170, 170, 170) does not.
            if (r >= 170 && g < 100 && b < 100) {
                return true;
            }
        }
        return false;
    }

    PixelLayout layout_{.scale = 1, .four_by_three = true};
    // Declared before painter_, which is built from it, and so destroyed after it.
    std::optional<GlyphSet> glyphs_;
    std::unique_ptr<ScreenPainter> painter_;
    std::unique_ptr<SdlScreen> screen_;
    std::unique_ptr<SdlAudio> audio_;
    Emulator emulator_{25, 80};
    PtyChild child_;
    KeyboardTranslator keys_;
    std::unique_ptr<WindowLoop> loop_;
};

TEST_F(WindowLoopTest, TheChildsOutputIsPaintedAndShown) {
    // The cursor hidden, so that the next cell holds nothing at all.
    EXPECT_EQ(Run("printf '\\033[?25l\\033[1;31mA'; sleep 0.2"), 0);
    const Canvas& canvas = loop_->Picture();
    ASSERT_EQ(canvas.width, painter_->Width());
    EXPECT_TRUE(HasRed(CellPixels(canvas.pixels, canvas.width, 0, 0)));
    EXPECT_FALSE(HasRed(CellPixels(canvas.pixels, canvas.width, 0, 1)));
    // What the window shows is that picture.
    const std::vector<uint32_t> shown = screen_->ReadPixels();
    // The pixels read back are indexed with the canvas's width, so a different size has to stop
    // the test here.
    ASSERT_EQ(screen_->Output(), (PixelSize{canvas.width, canvas.height}));
    EXPECT_EQ(CellPixels(shown, canvas.width, 0, 0), CellPixels(canvas.pixels, canvas.width, 0, 0));
}

TEST_F(WindowLoopTest, EndsWithTheChildsStatus) { EXPECT_EQ(Run("exit 3"), 3); }

// The shell's `$$` is its own process id, so the direct child dies by the signal: SIGTERM is 15,
// which gives 143.
TEST_F(WindowLoopTest, AChildKilledBySignalEndsWith128PlusIt) {
    EXPECT_EQ(Run("kill -TERM $$"), 128 + SIGTERM);
}

// The `exec` puts sleep in the shell's place, so the process hung up is the direct child, and its
// status is 128 + 1 = 129.
TEST_F(WindowLoopTest, ClosingTheWindowHangsUpTheChild) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_EQ(Run("exec sleep 30"), 128 + SIGHUP);
}

// An ignored signal stays ignored across `exec`, so sleep does not react to the hangup either; 128
// + 9 = 137 shows that SIGKILL ended it.
TEST_F(WindowLoopTest, AChildDeafToTheHangupIsKilledAfterAMoment) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = screen_->WindowId();
    Push(close);
    EXPECT_EQ(Run("trap '' HUP; exec sleep 30"), 128 + SIGKILL);
}

TEST_F(WindowLoopTest, NothingWakesAnIdleWindowWithoutBlinking) {
    // The cursor hidden and no blinking text: only the output and the end wake the loop.
    EXPECT_EQ(Run("printf '\\033[?25lA'; sleep 0.6"), 0);
    EXPECT_EQ(loop_->Counts().timeouts, 0);
    // A loop polling every 30 ms would reach 20 wake-ups in the 0.6 s; the slack below that allows
    // for output arriving in pieces.
    EXPECT_LT(loop_->Counts().wake_ups, 20);
}

TEST_F(WindowLoopTest, BlinkingTextWakesTheLoopForItsPhases) {
    EXPECT_EQ(Run("printf '\\033[?25l\\033[5mA'; sleep 0.8"), 0);
    EXPECT_GE(loop_->Counts().timeouts, 1);
    // One frame for the text and at least one more for a changed phase.
    EXPECT_GE(loop_->Counts().frames, 2);
}

TEST_F(WindowLoopTest, ShiftInsertPastesTheClipboard) {
    // The carriage return acts as Enter: the terminal turns it into the newline that ends the
    // script's `read`.
    ASSERT_EQ(SDL_SetClipboardText("pasted\r"), 0);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = screen_->WindowId();
    key.key.keysym.scancode = SDL_SCANCODE_INSERT;
    key.key.keysym.sym = SDLK_INSERT;
    key.key.keysym.mod = KMOD_LSHIFT;
    Push(key);
    EXPECT_EQ(Run("read -r line; printf '[%s]' \"$line\""), 0);
    // The brackets tell the script's own output from the terminal's echo of the pasted characters.
    EXPECT_NE(emulator_.Text({0, 0, 25, 80}).find("[pasted]"), std::string::npos)
        << emulator_.Text({0, 0, 3, 80});
}

TEST_F(WindowLoopTest, AShiftDragShowsItsCellsReversedUntilItEnds) {
    // Grey on black text; while the drag lasts (the child ends during it) the cells it covers
    // show grey behind, in the canvas and on the window, and the cells keep their colours.
    emulator_.Feed("\x1b[?25lhello world\r\nsecond line");
    // SDL's mouse events carry no modifier keys, so shift is set in its global state, and cleared
    // after Run.
    SDL_SetModState(KMOD_LSHIFT);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, {1, 10});
    PushMouseMotion({0, 6});
    EXPECT_EQ(Run("sleep 0.1"), 0);
    SDL_SetModState(KMOD_NONE);
    const Canvas& canvas = loop_->Picture();
    const std::vector<uint32_t> shown = screen_->ReadPixels();
    for (int row = 0; row < 3; ++row) {
        for (int col = 4; col < 13; ++col) {
            // The drag went up and left, from (1, 10) to (0, 6), yet marks the block between them
            // with both ends included. The loops also cover cells around it, which must stay
            // black.
            const bool marked = row <= 1 && col >= 6 && col <= 10;
            const uint32_t corner = CellPixels(canvas.pixels, canvas.width, row, col)[0];
            EXPECT_EQ(corner, marked ? kGrey : kBlack) << row << "," << col;
            EXPECT_EQ(CellPixels(shown, canvas.width, row, col)[0], corner) << row << "," << col;
        }
    }
    // The mark exists in the painting alone; the emulator's cell keeps its black background.
    EXPECT_EQ(emulator_.Cell(0, 6).bg, (Rgb{0, 0, 0}));
}

TEST_F(WindowLoopTest, AShiftDragCopiesTheCellsToTheClipboardAndTheMarkGoes) {
    ASSERT_EQ(SDL_SetClipboardText("before"), 0);
    emulator_.Feed("\x1b[?25lhello world\r\nsecond line");
    SDL_SetModState(KMOD_LSHIFT);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, {0, 6});
    // The pointer first goes left of the press, so columns 3 to 5 are covered for a while; the
    // check at the end starts at column 3 for that reason.
    PushMouseMotion({1, 3});
    PushMouseMotion({1, 10});
    PushMouseButton(SDL_MOUSEBUTTONUP, {1, 10});
    EXPECT_EQ(Run("sleep 0.1"), 0);
    SDL_SetModState(KMOD_NONE);
    char* copied = SDL_GetClipboardText();
    ASSERT_NE(copied, nullptr);
    // The block is columns 6 to 10 of both rows. Column 6 of "second line" is its space, hence "
    // line", and no newline follows the last row.
    EXPECT_EQ(std::string(copied), "world\n line");
    SDL_free(copied);
    const Canvas& canvas = loop_->Picture();
    for (int row = 0; row < 2; ++row) {
        for (int col = 3; col <= 10; ++col) {
            EXPECT_EQ(CellPixels(canvas.pixels, canvas.width, row, col)[0], kBlack)
                << row << "," << col;
        }
    }
}

TEST_F(WindowLoopTest, AResizedWindowTakesTheLargestWholeMultiple) {
    // The software renderer follows a resized offscreen window (its OpenGL surface does not).
    screen_.reset();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    std::string error;
    screen_ = SdlScreen::Open({painter_->Width(), painter_->Height()}, false, error);
    ASSERT_NE(screen_, nullptr) << error;
    // 1400 / 640 is 2.18 and 1000 / 480 is 2.08, so 2 is the largest whole scale that fits both
    // ways.
    SDL_SetWindowSize(SDL_GetWindowFromID(screen_->WindowId()), 1400, 1000);
    EXPECT_EQ(Run("printf '\\033[1;31mA'; sleep 0.2"), 0);
    EXPECT_EQ(loop_->Layout().scale, 2);
    const Canvas& canvas = loop_->Picture();
    EXPECT_EQ(canvas.width, painter_->Width());
    EXPECT_EQ(canvas.height, painter_->Height());
    EXPECT_EQ(screen_->CanvasSize(), (PixelSize{canvas.width, canvas.height}));
    EXPECT_TRUE(HasRed(CellPixels(canvas.pixels, canvas.width, 0, 0)));
}

TEST_F(WindowLoopTest, TheChildGetsTheGridItAsksFor) {
    // The request resizes the pty: the child is signalled and reads the new size. Its `wait`
    // ends at the signal; a request not carried out ends the script with 9 after 5 s.
    EXPECT_EQ(Run("trap 'stty size; kill $!; exit 0' WINCH; printf '\\033[8;40;100t'; "
                  "sleep 5 </dev/null >/dev/null 2>&1 & wait; exit 9"),
              0);
    EXPECT_NE(emulator_.Text({0, 0, 40, 100}).find("40 100"), std::string::npos)
        << emulator_.Text({0, 0, 3, 100});
    const Canvas& canvas = loop_->Picture();
    EXPECT_EQ(canvas.width, 100 * 8);
    EXPECT_EQ(canvas.height, 40 * 96 / 5); // rows of 19.2 pixels, as 25 fill 480
    EXPECT_EQ(painter_->Width(), canvas.width);
    EXPECT_EQ(screen_->CanvasSize(), (PixelSize{canvas.width, canvas.height}));
}

// The window around a grid the program asks for, on the offscreen display (1024x768, room for
// 1024x720): at the user's scale when it fits, else at the largest that does, and at scale 1
// no larger than the room.
struct GridCase {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int start_scale;
    const char* script;
    int scale;
    // Part pixels are cut off: 12 rows at scale 2 are 460.8 pixels high, so 460. At scale 1, 40
    // rows need 768, and the window stops at 720.
    PixelSize window;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in GridCase's namespace.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class WindowGridTest : public WindowLoopTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(WindowGridTest, TheWindowFollowsTheGrid) {
    const GridCase& c = GetParam();
    Reopen({.scale = c.start_scale, .four_by_three = true});
    EXPECT_EQ(Run(c.script), 0);
    EXPECT_EQ(loop_->Layout().scale, c.scale);
    EXPECT_EQ(screen_->WindowSize(), c.window);
    const Canvas& canvas = loop_->Picture();
    EXPECT_EQ(screen_->CanvasSize(), (PixelSize{canvas.width, canvas.height}));
    EXPECT_EQ(screen_->CanvasSize(), (PixelSize{painter_->Width(), painter_->Height()}));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WindowGridTest,
    ::testing::Values(
        GridCase{"Larger", 1, "printf '\\033[8;30;100t'; sleep 0.1", 1, {800, 576}},
        GridCase{"TallerThanTheRoom", 1, "printf '\\033[8;40;100t'; sleep 0.1", 1, {800, 720}},
        GridCase{"BackTo80x25",
                 1,
                 "printf '\\033[8;30;100t'; sleep 0.2; printf '\\033[8;25;80t'; sleep 0.1",
                 1,
                 {640, 480}},
        GridCase{"SmallerKeepsTheScale", 2, "printf '\\033[8;12;40t'; sleep 0.1", 2, {640, 460}},
        GridCase{"TooLargeForTheScale", 2, "printf '\\033[8;40;100t'; sleep 0.1", 1, {800, 720}},
        GridCase{"TheUsersScaleComesBack",
                 2,
                 "printf '\\033[8;12;40t'; sleep 0.2; printf '\\033[8;30;100t'; sleep 0.2; "
                 "printf '\\033[8;12;40t'; sleep 0.1",
                 2,
                 {640, 460}}),
    [](const ::testing::TestParamInfo<GridCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace host::window
