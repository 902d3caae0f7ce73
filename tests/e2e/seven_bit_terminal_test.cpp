// A session in a locale that is not UTF-8 sends only 7-bit bytes from start to farewell, and
// still shows its frames as lines (the VT100 line-drawing set).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "about_box.h"
#include "pty_terminal.h"
#include "session_fixture.h"

namespace e2e {
namespace {

class SevenBitTerminalTest : public SessionTest {
protected:
    // The whole of what a first session started with `locale` and ended by Alt+X wrote, and
    // whether its main screen showed line pieces.
    std::string SessionOutput(const std::vector<std::string>& locale, bool& lines_shown) {
        PtyTerminal terminal(80, 25);
        terminal.RecordOutput();
        std::vector<std::string> env = {"OMBRELIN_HOME=" + home_, "OMBRELIN_DRIVES=E=" + work_,
                                        "OMBRELIN_COLORS=truecolor"};
        env.insert(env.end(), locale.begin(), locale.end());
        terminal.Start({OMBRELIN_LAUNCHER_PATH}, env);
        EXPECT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
        EXPECT_TRUE(Shows(terminal, "Welcome to Ombrelin")) << terminal.ScreenText();
        const std::string screen = terminal.ScreenText();
        // A piece of a box, U+2500-U+257F.
        lines_shown = screen.find("\xE2\x94") != std::string::npos ||
                      screen.find("\xE2\x95") != std::string::npos;
        terminal.Send("\x1bx"); // Alt+X
        EXPECT_TRUE(terminal.WaitExit(kWait).has_value()) << "still running";
        return terminal.Output();
    }
};

std::optional<size_t> FirstHighByte(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) > 0x7F) {
            return i;
        }
    }
    return std::nullopt;
}

TEST_F(SevenBitTerminalTest, TheCLocaleGetsNoByteAbove127AndStillSeesLines) {
    bool lines = false;
    const std::string utf8 = SessionOutput({}, lines);
    EXPECT_TRUE(FirstHighByte(utf8).has_value()) << "a UTF-8 locale gets UTF-8";
    EXPECT_TRUE(lines);

    const std::string seven_bit = SessionOutput({"LC_ALL=C"}, lines);
    const std::optional<size_t> high = FirstHighByte(seven_bit);
    EXPECT_FALSE(high.has_value()) << "at byte " << high.value_or(0) << " of " << seven_bit.size();
    EXPECT_TRUE(lines) << "the frames are drawn with the line-drawing set";
    EXPECT_NE(seven_bit.find("\x1b(0"), std::string::npos);
}

} // namespace
} // namespace e2e
