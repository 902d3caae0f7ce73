// The bytes that put a program's teletype text on a terminal in its normal mode.
#include "host/terminal/teletype_text.h"

#include <gtest/gtest.h>

#include <string>

namespace host::terminal {
namespace {

TEST(TeletypeTextTest, ColoursEachRunBetweenControlsAndNeverPassesAnEscape) {
    struct Case {
        std::string cp437;
        uint8_t attr;
        std::string expected;
    };
    const Case cases[] = {
        // Light grey on black is the terminal's own colours: no SGR at all.
        {"plain\r\n", 0x07, "plain\r\n"},
        // The usage text: bright white, the controls outside the colour, the pen reset after.
        {"\n\rTo run\n\n\r", 0x0F, "\n\r\x1b[97mTo run\x1b[0m\n\n\r"},
        {"a\bb\a", 0x04, "\x1b[31ma\x1b[0m\b\x1b[31mb\x1b[0m\a"},
        // Yellow on blue; blinking bright red on black; grey on cyan keeps the foreground.
        {"x", 0x1E, "\x1b[93;44mx\x1b[0m"},
        {"x", 0x8C, "\x1b[91;5mx\x1b[0m"},
        {"x", 0x37, "\x1b[46mx\x1b[0m"},
        // ESC and the other control bytes are glyphs; 00h shows as a blank.
        {"\x1b[2J", 0x07, "\xE2\x86\x90[2J"},
        {std::string("\x01\t\xB3\x00", 4), 0x07, "\xE2\x98\xBA\xE2\x97\x8B\xE2\x94\x82 "},
        {"", 0x0F, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.cp437 << "\" attr " << int{c.attr});
        EXPECT_EQ(TeletypeBytes(c.cp437, c.attr), c.expected);
    }
}

} // namespace
} // namespace host::terminal
