// The terminal is asked once a session: a second start in the same terminal sends its first
// frame with what the first one learned, before anything else and without a probe; and no start
// asks the terminal anything on the way out.
#include <gtest/gtest.h>

#include <string>

#include "host/terminal/terminal_host.h"
#include "pty_host.h"
#include "support/runtime_dir.h"
#include "support/temp_dir.h"

namespace host::terminal {
namespace {

using test::HostSide;
using test::PtyHost;

constexpr std::string_view kProbes[] = {"\x1b[c", "\x1b[?u", "\x1b[?2026$p", "\x1bP+q", "\x1b[6n"};
constexpr std::string_view kCursorQuery = "\x1b[6n";
constexpr std::string_view kTrueColourCell = "38;2;255;255;255;48;2;170;170;170mA";

// Two starts, one after the other, in the terminal of one session.
std::string TwoStarts(HostSide& side) {
    TerminalOptions options;
    options.term = "xterm";
    machine::Frame frame;
    frame.cells.fill(0x0720);
    frame.cells[0] = 0x7F41;
    for (int start = 0; start < 2; ++start) {
        {
            TerminalHost host(options);
            host.Present(frame);
        }
        side.Reached();
    }
    return "";
}

class ProbeOnceTest : public ::testing::Test {
protected:
    // A runtime folder of the test's own, where the terminal's answers are kept.
    test_support::TempDir folder_{"ombrelin-probe-once"};
    test_support::RuntimeDirScope runtime_{folder_.String()};
};

TEST_F(ProbeOnceTest, ASecondStartSendsItsFirstFrameAtOnceWithWhatTheFirstLearned) {
    PtyHost run(80, 25, TwoStarts);
    ASSERT_TRUE(run.Started());
    run.AnswerAlso("\x1bP+q524742\x1b\\", "\x1bP1+r524742=38\x1b\\");
    ASSERT_TRUE(run.AwaitHost());
    const std::string first = run.Output();
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    EXPECT_EQ(run.Finish(), "");
    const std::string second = run.Output().substr(first.size());

    for (const std::string_view probe : kProbes) {
        EXPECT_NE(first.find(probe), std::string::npos) << "the first start asks";
        EXPECT_EQ(second.find(probe), std::string::npos) << "the second start asks again";
    }
    EXPECT_NE(first.find(kTrueColourCell), std::string::npos);
    EXPECT_NE(second.find(kTrueColourCell), std::string::npos)
        << "the second start has the first one's 24-bit colour";
    EXPECT_EQ(second.find("97;47"), std::string::npos) << "a frame went out in 16 colours";
    // The one cursor query is the REP trial among the first start's probes, before its device
    // attributes query; none goes out on the way out.
    EXPECT_LT(first.find(kCursorQuery), first.find("\x1b[c"));
    EXPECT_EQ(first.find(kCursorQuery, first.find(kCursorQuery) + 1), std::string::npos)
        << "a query on the way out";
    EXPECT_EQ(second.find(kCursorQuery), std::string::npos) << "a query on the way out";
}

} // namespace
} // namespace host::terminal
