// The saver's text screens: the usage screen, the graphics failure on a monochrome adapter, and
// the banner left on the way out, with their colours, the cursor and the exit status.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gfx/graphics.h"
#include "saver/text_screens.h"
#include "velsor_fixture.h"

namespace {

using saver_test::VelsorProgramTest;

// An array, not a pointer, because BannerTextTest takes the length of the text from sizeof.
constexpr char kBanner[] = "Velsor 1.0 - the graphic screen saver of the Ombrelin menu shell.";

// All 25 rows without their trailing blanks, so rows that look empty are still counted: 24 line
// breaks, the last row being the empty string.
constexpr char kUsageScreen[] =
    "Velsor 1.0 - the graphic screen saver of the Ombrelin menu shell.\n"
    "\n"
    "\n"
    "╔═══════════╦═════════════════════════╦═══════╗\n"
    "║ Parameter ║ Task                    ║ Delay ║\n"
    "╠═══════════╬═════════════════════════╬═══════╣\n"
    "║ /K        ║ Kaleidoscope (default)  ║   20  ║\n"
    "║ /1        ║ GraphicDemo1            ║    3  ║\n"
    "║ /2        ║ GraphicDemo2            ║   15  ║\n"
    "║ /3        ║ GraphicDemo3            ║    0  ║\n"
    "║ /4        ║ GraphicDemo4            ║   10  ║\n"
    "║ /5        ║ GraphicDemo5            ║   10  ║\n"
    "║ /6        ║ GraphicDemo6            ║   10  ║\n"
    "║ /A        ║ Alternate from /K to /6 ║       ║\n"
    "║ /NoMouse  ║ Turn off mouse checking ║       ║\n"
    "║ /Delay=nn ║ Set the speed (0 to 99) ║   nn  ║\n"
    "╚═══════════╩═════════════════════════╩═══════╝\n"
    "\n"
    " Space Bar      Go to next screen saver.\n"
    " +              Increase the speed.\n"
    " -              Decrease the speed.\n"
    "\n"
    "\n"
    "\n"
    "";

// 0x1F is the banner bar in colour, 0x70 the bar on a monochrome adapter, and 0x07 plain text.
const std::map<uint8_t, char> kLegend = {{0x1F, 'b'}, {0x70, 'm'}, {0x07, '.'}};

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Line breaks go between the rows and not after the last one, the form AttrPicture returns.
std::string Lines(char c, int width, int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        text += (row > 0 ? "\n" : "") + Repeat(c, width);
    }
    return text;
}

TEST_F(VelsorProgramTest, TheUsageScreenShowsTheOptionsAndEndsWithStatusZero) {
    // "/5" alone would choose a saver; the "?" in the option after it must win, and its lower-case
    // letter must not matter.
    StartVelsor({"/5", "/k?"});
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ExitStatus(), 0);
    EXPECT_EQ(harness.Picture(1, 25), kUsageScreen);
    EXPECT_EQ(harness.AttrPicture(1, 1, 1, 80, kLegend), Repeat('b', 80));
    EXPECT_EQ(harness.AttrPicture(2, 25, 1, 80, kLegend), Lines('.', 80, 24));
    // The final LF CR leaves the cursor below the last line.
    EXPECT_EQ(harness.Cursor().row, 22);
    EXPECT_EQ(harness.Cursor().column, 1);
    EXPECT_EQ(state.maxX, 0) << "graphics never started";
}

TEST(MonochromeVelsorTest, AMonochromeAdapterGetsTheGraphicsErrorAndStatusOne) {
    // The adapter has to be chosen in the options before the harness is built, so this test makes
    // its own harness instead of using the fixture's.
    host::headless::HarnessOptions options = saver_test::VelsorHarnessOptions();
    options.machine.monochrome = true;
    saver::SaverState state;
    host::headless::Harness harness(options);
    harness.Start([&state] { saver::RunVelsor(saver_test::VelsorArgs({"/3"}), {}, state); });
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ExitStatus(), 1);
    // The wording is taken from the graphics library, so the test checks that its message is
    // passed on, not how it is phrased.
    const std::string error =
        std::string("Graphics error: ") + gfx::grapherrormsg(gfx::kGrNotDetected);
    EXPECT_EQ(harness.Picture(1, 4), std::string(kBanner) + "\n\n" + error + "\n");
    // The bar colour of a monochrome adapter, kept for the error line.
    EXPECT_EQ(harness.AttrPicture(1, 1, 1, 80, kLegend), Repeat('m', 80));
    // Only as wide as the message, so this says nothing about the colour of the rest of the row.
    EXPECT_EQ(harness.AttrPicture(3, 3, 1, static_cast<int>(error.size()), kLegend),
              Repeat('m', static_cast<int>(error.size())));
    // The failed start must leave the adapter in its own text mode.
    EXPECT_EQ(harness.BiosByte(machine::kBdaVideoMode), machine::kVideoModeMonoText);
}

TEST(BannerTextTest, FillsColumnsOneToSeventyTwo) {
    const std::string banner = saver::BannerText();
    EXPECT_EQ(banner.size(), 72u);
    // sizeof counts the closing zero, hence the 1 taken off. What follows the text, up to column
    // 72, is checked only by the size above.
    EXPECT_EQ(banner.substr(0, sizeof kBanner - 1), kBanner);
}

} // namespace
