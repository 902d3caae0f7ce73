// The terminal host on a 16-colour terminal: a terminal that says it has direct colour at start
// gets 24-bit colour from the first frame on; one that says nothing gets the VGA palette with
// OSC 4, put back with OSC 104 while a command runs and set again after it, and at the end.
#include <gtest/gtest.h>

#include <string>

#include "host/terminal/terminal_host.h"
#include "pty_host.h"

namespace host::terminal {
namespace {

using test::HostSide;
using test::PtyHost;

constexpr std::string_view kPaletteSet = "\x1b]4;7;rgb:aa/aa/aa\x1b\\";
constexpr std::string_view kPaletteReset = "\x1b]104\x1b\\";
constexpr std::string_view kQueryRgb = "\x1bP+q524742\x1b\\";

// A white-on-grey cell in a screen of blanks, on a terminal that says only TERM=xterm, then a
// command run (when `child`), then the end.
std::string RunHost(HostSide& side, bool child) {
    TerminalOptions options;
    options.term = "xterm";
    TerminalHost host(options);
    machine::Frame frame;
    frame.cells.fill(0x0720);
    frame.cells[0] = 0x7F41;
    host.Present(frame);
    std::string report = host.Facts().colours + "\n";
    side.Reached();
    if (child) {
        host.RunChild({"/bin/sh", {"-c", "echo the command >/dev/tty"}, "/"});
        host.Present(frame);
    }
    side.Reached();
    return report;
}

// The offsets of each `what` in `text`.
std::vector<size_t> Where(const std::string& text, std::string_view what) {
    std::vector<size_t> found;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        found.push_back(at);
    }
    return found;
}

TEST(ColourProbeHostTest, ATerminalThatSaysRgbGetsTrueColourFromTheFirstFrame) {
    PtyHost run(80, 25, [](HostSide& side) { return RunHost(side, false); });
    ASSERT_TRUE(run.Started());
    run.AnswerAlso(std::string(kQueryRgb), "\x1bP1+r524742=38\x1b\\");
    ASSERT_TRUE(run.AwaitHost());
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    EXPECT_EQ(run.Finish(), "24-bit colour\n");
    const std::string& out = run.Output();
    EXPECT_NE(out.find("38;2;255;255;255;48;2;170;170;170mA"), std::string::npos);
    EXPECT_EQ(out.find("97;47"), std::string::npos) << "a frame went out in 16 colours first";
}

TEST(ColourProbeHostTest, ASilentTerminalGetsTheVgaPaletteBackAroundACommandAndAtTheEnd) {
    PtyHost run(80, 25, [](HostSide& side) { return RunHost(side, true); });
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.AwaitHost());
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    EXPECT_EQ(run.Finish(), "16 colours\n");
    const std::string& out = run.Output();
    EXPECT_NE(out.find(kQueryRgb), std::string::npos);
    const std::vector<size_t> sets = Where(out, kPaletteSet);
    const std::vector<size_t> resets = Where(out, kPaletteReset);
    const size_t command = out.find("the command");
    ASSERT_EQ(sets.size(), 2u) << "set at the start and again after the command";
    ASSERT_EQ(resets.size(), 2u) << "put back for the command and at the end";
    ASSERT_NE(command, std::string::npos);
    EXPECT_LT(sets[0], resets[0]);
    EXPECT_LT(resets[0], command);
    EXPECT_LT(command, sets[1]);
    EXPECT_LT(sets[1], resets[1]);
    EXPECT_NE(out.find("97;47mA"), std::string::npos);
}

} // namespace
} // namespace host::terminal
