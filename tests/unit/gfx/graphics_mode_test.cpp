// Starting and leaving graphics mode, the error codes and their messages, the background
// colour.
#include <gtest/gtest.h>

#include "gfx/graphics.h"
#include "gfx_fixture.h"

namespace {

using gfx_test::DrawingTest;
using gfx_test::GraphicsTest;

// Reads the mode number the BIOS data area reports: 3 is colour text and 7 monochrome text. The
// tests compare it before and after a start to see that the text mode came back.
uint8_t VideoMode(host::headless::Harness& harness) {
    return harness.BiosByte(machine::kBdaVideoMode);
}

TEST_F(GraphicsTest, StartEntersModeTwelveWithTheDefaultsAndCloseGoesBackToTextMode) {
    ASSERT_EQ(VideoMode(harness), 3);
    EXPECT_EQ(gfx::registerbgidriver(gfx::kEgaVgaDriver), gfx::kVgaDriver);
    // Both start at -1, which is neither expected result, so the checks below pass only if
    // detectgraph wrote them. The detected pair then goes straight into initgraph.
    int driver = -1;
    int mode = -1;
    gfx::detectgraph(&driver, &mode);
    EXPECT_EQ(driver, gfx::kVgaDriver);
    EXPECT_EQ(mode, gfx::kVgaHiMode);
    gfx::initgraph(&driver, &mode, "");
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    EXPECT_TRUE(harness.Pc().GraphicsMode());
    EXPECT_EQ(gfx::getmaxx(), 639);
    EXPECT_EQ(gfx::getmaxy(), 479);
    EXPECT_EQ(gfx::getmaxcolor(), 15);
    EXPECT_EQ(gfx::getcolor(), 15);
    EXPECT_EQ(gfx::getbkcolor(), 0);
    // The default fill is solid in the largest colour.
    gfx::bar(0, 0, 1, 0);
    EXPECT_EQ(Picture(0, 0, 2, 0), "##.\n");

    // A second start keeps the text mode of the first to go back to.
    gfx::initgraph(&driver, &mode, "");
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    // The bar above lit two pixels, so a count of zero shows that starting again also clears the
    // screen.
    EXPECT_EQ(CountLit(), 0);

    gfx::closegraph();
    EXPECT_EQ(VideoMode(harness), 3);
    EXPECT_FALSE(harness.Pc().GraphicsMode());
    gfx::closegraph(); // harmless when not in graphics
    EXPECT_EQ(VideoMode(harness), 3);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
}

// Each row makes initgraph fail for a different reason. The same code must come back twice, in the
// driver variable and from graphresult, while the machine stays in text mode.
TEST_F(GraphicsTest, StartFailuresLeaveTextModeAndReportTheirCode) {
    struct Case {
        const char* what;
        // False only in the first row, where detection is requested but no driver has been
        // registered to serve it.
        bool register_driver;
        int driver;
        int mode;
        int code;
    };
    const Case cases[] = {
        {"no driver registered", false, gfx::kDetect, 0, gfx::kGrFileNotFound},
        {"a driver that is not built in", true, 3, 1, gfx::kGrFileNotFound},
        {"no such driver", true, 42, 0, gfx::kGrInvalidDriver},
        {"a failed detection handed on", true, gfx::kGrNotDetected, 0, gfx::kGrNotDetected},
        {"a mode the driver lacks", true, gfx::kVgaDriver, 7, gfx::kGrInvalidMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gfx::GraphicsScope program; // a fresh program each time
        if (c.register_driver) {
            gfx::registerbgidriver(gfx::kEgaVgaDriver);
        }
        // initgraph writes through both pointers, so it gets copies; the row stays const and the
        // driver copy ends up holding the error code.
        int driver = c.driver;
        int mode = c.mode;
        gfx::initgraph(&driver, &mode, "");
        EXPECT_EQ(driver, c.code);
        EXPECT_EQ(gfx::graphresult(), c.code);
        // This second read also clears the way for the bar below: the kGrNoInitGraph found after
        // it can only come from that call, not from the failed start.
        EXPECT_EQ(gfx::graphresult(), gfx::kGrOk); // reading resets it
        EXPECT_EQ(VideoMode(harness), 3);
        // Nothing draws without graphics mode, and the attempt is reported.
        gfx::bar(0, 0, 10, 10);
        EXPECT_EQ(gfx::graphresult(), gfx::kGrNoInitGraph);
        EXPECT_EQ(CountLit(), 0);
    }
}

// A driver object made here with a name of its own is refused with a negative result, which
// graphresult reports too. The refusal does not stop the built-in driver from registering
// afterwards.
TEST_F(GraphicsTest, OnlyTheBuiltInDriverRegisters) {
    const gfx::GraphicsDriver other{"EGAVGA"};
    EXPECT_LT(gfx::registerbgidriver(other), 0);
    EXPECT_LT(gfx::graphresult(), 0);
    EXPECT_EQ(gfx::registerbgidriver(gfx::kEgaVgaDriver), gfx::kVgaDriver);
}

// Runs the graphics tests on a machine with a monochrome adapter. The options must reach the base
// constructor, because the harness is built there; Mono is static so that it can be called before
// any part of the object exists.
class MonochromeTest : public GraphicsTest {
protected:
    static host::headless::HarnessOptions Mono() {
        host::headless::HarnessOptions options;
        options.machine.monochrome = true;
        return options;
    }
    MonochromeTest() : GraphicsTest(Mono()) {}
};

TEST_F(MonochromeTest, NoGraphicsOnAMonochromeAdapter) {
    ASSERT_EQ(gfx::registerbgidriver(gfx::kEgaVgaDriver), gfx::kVgaDriver);
    int driver = -1;
    int mode = -1;
    gfx::detectgraph(&driver, &mode);
    // Detection leaves its error code in the driver variable. Passing that variable on unchanged
    // makes initgraph report the same code, so a program need not check between the two calls.
    EXPECT_EQ(driver, gfx::kGrNotDetected);
    gfx::initgraph(&driver, &mode, "");
    // Kept in a variable because reading graphresult resets it, and the code is needed again for
    // the message.
    const int code = gfx::graphresult();
    EXPECT_EQ(code, gfx::kGrNotDetected);
    EXPECT_STREQ(gfx::grapherrormsg(code), "Graphics hardware not detected");
    EXPECT_EQ(VideoMode(harness), 7);

    // Asking for the VGA driver by name fails the same way.
    driver = gfx::kVgaDriver;
    mode = gfx::kVgaHiMode;
    gfx::initgraph(&driver, &mode, "");
    EXPECT_EQ(gfx::graphresult(), gfx::kGrNotDetected);
    EXPECT_EQ(VideoMode(harness), 7);
    gfx::closegraph();
    EXPECT_EQ(VideoMode(harness), 7);
}

TEST(GraphicsMessages, EveryCodeHasAShortText) {
    EXPECT_STREQ(gfx::grapherrormsg(gfx::kGrOk), "No error");
    EXPECT_STREQ(gfx::grapherrormsg(gfx::kGrNotDetected), "Graphics hardware not detected");
    EXPECT_STREQ(gfx::grapherrormsg(gfx::kGrFileNotFound), "Device driver file not found");
    // The bare numbers must yield a usable text as well, so callers can print the message for any
    // of these without testing for null.
    for (int code : {gfx::kGrNoInitGraph, gfx::kGrInvalidDriver, gfx::kGrInvalidMode, gfx::kGrError,
                     -5, -99, 7}) {
        SCOPED_TRACE(code);
        ASSERT_NE(gfx::grapherrormsg(code), nullptr);
        EXPECT_GT(std::string(gfx::grapherrormsg(code)).size(), 5u);
    }
    // kGrError has wording of its own and does not share the text given for -99.
    EXPECT_STRNE(gfx::grapherrormsg(gfx::kGrError), gfx::grapherrormsg(-99));
}

// Pixels hold palette indices, so setbkcolor recolours every index 0 pixel through the palette
// without touching the framebuffer. The pixel drawn with index 4 keeps its colour.
TEST_F(DrawingTest, BackgroundColourIsPaletteRegisterZeroAndIgnoresNonColours) {
    gfx::putpixel(5, 5, 4);
    gfx::setbkcolor(1);
    EXPECT_EQ(gfx::getbkcolor(), 1);
    EXPECT_EQ(adapter.Palette(0), 1);
    EXPECT_EQ(adapter.Rgb(Pixel(0, 0)), machine::kVgaRgb[1]);
    EXPECT_EQ(adapter.Rgb(Pixel(5, 5)), machine::kVgaRgb[4]);
    // Colours run from 0 to 15, so 16 is the first value past the end; a refused value leaves the
    // earlier background of 1 in place.
    for (int not_a_colour : {16, 99, -1}) {
        gfx::setbkcolor(not_a_colour);
        EXPECT_EQ(gfx::getbkcolor(), 1);
        EXPECT_EQ(adapter.Palette(0), 1);
    }
    // Clearing writes index 0 everywhere, which shows the background.
    gfx::cleardevice();
    EXPECT_EQ(CountLit(), 0);
    // This pixel held index 4 before the clear and now shows colour 1, so clearing leaves the
    // palette as it was.
    EXPECT_EQ(adapter.Rgb(Pixel(5, 5)), machine::kVgaRgb[1]);
    // A new start brings the default palette back.
    gfx::closegraph();
    StartGraphics();
    EXPECT_EQ(adapter.Palette(0), 0);
    EXPECT_EQ(gfx::getbkcolor(), 0);
}

} // namespace
