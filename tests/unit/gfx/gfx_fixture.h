// A headless machine in graphics mode for the graphics library's tests, and a text picture of a
// part of the framebuffer: one character per pixel, '.' for index 0, '#' for 15, otherwise the
// index as a hex digit.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gfx/graphics.h"
#include "host/headless/harness.h"
#include "machine/machine.h"

namespace gfx_test {

inline host::headless::HarnessOptions ColourMachine() { return {}; }

class GraphicsTest : public ::testing::Test {
protected:
    explicit GraphicsTest(const host::headless::HarnessOptions& options = ColourMachine())
        : harness(options), machine_scope(harness.Pc()) {}

    // Registers the built-in driver and starts graphics as the saver does.
    void StartGraphics() {
        ASSERT_GE(gfx::registerbgidriver(gfx::kEgaVgaDriver), 0);
        int driver = gfx::kDetect;
        int mode = 0;
        gfx::initgraph(&driver, &mode, "");
        ASSERT_EQ(gfx::graphresult(), gfx::kGrOk);
    }

    uint8_t Pixel(int x, int y) const { return adapter.Pixels()[y * machine::kVgaWidth + x]; }

    // Columns left..right of rows top..bottom, one line each, every line ending in '\n'.
    std::string Picture(int left, int top, int right, int bottom) const {
        static constexpr char kLegend[] = ".123456789ABCDE#";
        std::string text;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                text += kLegend[Pixel(x, y) & 15];
            }
            text += '\n';
        }
        return text;
    }

    int CountLit() const {
        int lit = 0;
        for (int y = 0; y < machine::kVgaHeight; ++y) {
            for (int x = 0; x < machine::kVgaWidth; ++x) {
                lit += Pixel(x, y) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    uint64_t Serial() const { return adapter.Serial(); }

    host::headless::Harness harness;
    machine::MachineScope machine_scope;
    machine::GraphicsAdapter& adapter = harness.Pc().Graphics();
    gfx::GraphicsScope graphics;
};

// A fixture that starts graphics before each test.
class DrawingTest : public GraphicsTest {
protected:
    void SetUp() override { StartGraphics(); }
};

} // namespace gfx_test
