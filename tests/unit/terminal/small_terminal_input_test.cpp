// While a terminal too small for the screen shows the notice instead, no key or click reaches
// the program: what is typed at a picture nobody can see is dropped, also when it is read only
// after the terminal has grown, and input counts again once the screen is back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/terminal_host.h"
#include "pty_host.h"

namespace host::terminal {
namespace {

using test::HostSide;
using test::PtyHost;

constexpr std::string_view kClick = "\x1b[<0;5;5M\x1b[<0;5;5m";

// "a mouse mouse": the keys' characters and the mouse events, in order.
std::string Described(const std::vector<machine::HostEvent>& events) {
    std::string text;
    for (const machine::HostEvent& event : events) {
        if (event.kind == machine::HostEvent::Kind::Key) {
            text += std::string(text.empty() ? "" : " ") + static_cast<char>(event.key.ascii);
        } else if (event.kind == machine::HostEvent::Kind::Mouse) {
            text += text.empty() ? "mouse" : " mouse";
        }
    }
    return text;
}

// Shows a blank screen, then takes the input once at each step the test sets up.
std::string RunHost(HostSide& side, const std::vector<std::string>& steps) {
    TerminalOptions options;
    options.term = "xterm-256color";
    options.colours = ColourDepth::TrueColour;
    TerminalHost host(options);
    machine::Frame frame;
    frame.cells.fill(0x0720);
    host.Present(frame);
    std::string transcript;
    for (const std::string& step : steps) {
        side.Reached();
        std::vector<machine::HostEvent> events;
        host.TakeInput(events);
        transcript += step + ": " + Described(events) + "\n";
    }
    return transcript;
}

TEST(SmallTerminalInputTest, NothingTypedAtTheNoticeReachesTheProgram) {
    const std::vector<std::string> steps = {
        "at the notice",
        "typed at the notice, read after the terminal grew",
        "with the screen back",
    };
    PtyHost run(60, 20, [&](HostSide& side) { return RunHost(side, steps); });
    ASSERT_TRUE(run.Started());

    ASSERT_TRUE(run.AwaitHost());
    ASSERT_TRUE(run.Type("a" + std::string(kClick)));
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    ASSERT_TRUE(run.Type("b"));
    run.Resize(80, 25);
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    ASSERT_TRUE(run.Type("c" + std::string(kClick)));
    EXPECT_EQ(run.Finish(), "at the notice: \n"
                            "typed at the notice, read after the terminal grew: \n"
                            "with the screen back: c mouse mouse\n");
    EXPECT_NE(run.Output().find("needs a terminal of at least 80x25"), std::string::npos);
}

} // namespace
} // namespace host::terminal
