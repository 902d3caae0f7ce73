// The child on its pseudo-terminal: its output, its environment, its status and the hangup.
#include <gtest/gtest.h>

#include <poll.h>

#include <string>
#include <vector>

#include "host/window/pty_child.h"

namespace {

using host::window::PtyChild;

// Everything the child writes until its side closes.
std::string ReadAll(PtyChild& child) {
    std::string out;
    char buffer[4096];
    for (;;) {
        pollfd fd{child.Fd(), POLLIN, 0};
        poll(&fd, 1, 5000);
        const long got = child.Read(buffer, sizeof buffer);
        // Only a negative count ends the loop; zero appends nothing and polls again.
        if (got < 0) {
            return out;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
}

TEST(PtyChildTest, RunsOnATerminalAndPassesItsStatusOn) {
    PtyChild child;
    std::string error;
    ASSERT_TRUE(child.Start(
        {"/bin/sh", "-c", "printf '%s %s ' \"$TERM\" \"$COLORTERM\"; stty size; exit 3"}, 25, 80,
        error))
        << error;
    // stty prints rows before columns, and the terminal turns the newline into \r\n.
    EXPECT_EQ(ReadAll(child), "xterm-256color truecolor 25 80\r\n");
    EXPECT_EQ(child.Wait(), 3);
    // The status stays available after Wait has collected it.
    EXPECT_EQ(child.Poll(), 3);
}

TEST(PtyChildTest, HangupEndsTheChildAsASignal) {
    PtyChild child;
    std::string error;
    ASSERT_TRUE(child.Start({"sleep", "30"}, 25, 80, error)) << error;
    // An empty result means the child is still running.
    EXPECT_EQ(child.Poll(), std::nullopt);
    child.Hangup();
    // A child ended by a signal reports 128 plus its number; SIGHUP is 1, giving 129.
    EXPECT_EQ(child.Wait(), 128 + 1);
}

TEST(PtyChildTest, MissingProgramIsAClearError) {
    PtyChild child;
    std::string error;
    // The failure comes back from Start itself, with the reason in error, not as a child's exit
    // status.
    EXPECT_FALSE(child.Start({"/nonexistent/ombrelin-no-such-program"}, 25, 80, error));
    EXPECT_NE(error.find("Cannot run"), std::string::npos) << error;
    EXPECT_FALSE(child.Start({}, 25, 80, error));
}

TEST(PtyChildTest, WritingToAChildThatDoesNotReadGivesUp) {
    PtyChild child;
    std::string error;
    // Raw mode: the terminal keeps what the child does not read, and is full at last.
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "stty raw -echo; exec sleep 30"}, 25, 80, error))
        << error;
    // One mebibyte is far more than the terminal buffers, so Write has to return false instead of
    // waiting for a reader.
    EXPECT_FALSE(child.Write(std::string(1 << 20, 'x')));
    child.Hangup();
    EXPECT_EQ(child.Wait(), 128 + 1);
}

TEST(PtyChildTest, InputReachesTheChild) {
    PtyChild child;
    std::string error;
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "stty -echo; read line; printf '<%s>' \"$line\""}, 25,
                            80, error))
        << error;
    // The terminal's default input mode turns \r into a newline, which completes the line for
    // read.
    EXPECT_TRUE(child.Write("hello\r"));
    // Searches rather than compares, since the input may be echoed before stty -echo takes effect.
    EXPECT_NE(ReadAll(child).find("<hello>"), std::string::npos);
    EXPECT_EQ(child.Wait(), 0);
}

} // namespace
