// The saver's command line: options in any case, later ones overriding earlier ones, the
// /DELAY= number and its fall-back to the saver's default, and the usage argument.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "saver/command_line.h"

namespace {

using saver::CommandLine;

// The defaults are the result of an empty command line, so a row names only what differs. Rows
// fill the fields by position, so a new field belongs at the end.
struct Case {
    std::vector<std::string> arguments;
    CommandLine outcome = CommandLine::Run;
    int current = 0;
    int step_delay = 20;
    int alternate = 0;
    int mouse_check = 1; // the mouse test found a driver
};

// Googletest calls this to describe a failing case; the quotes keep blanks inside an argument
// visible.
void PrintTo(const Case& c, std::ostream* out) {
    for (const std::string& argument : c.arguments) {
        *out << '"' << argument << "\" ";
    }
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, SetsTheSaverItsDelayAndItsChecks) {
    const Case& c = GetParam();
    saver::SaverState state;
    state.mouseCheck = 1;
    const CommandLine outcome = saver::ReadCommandLine(c.arguments, state);
    EXPECT_EQ(outcome, c.outcome);
    // After a usage request only the outcome is checked, as the saver is not going to run.
    if (outcome == CommandLine::Run) {
        // The delay is settled after all arguments are read, because its default depends on the
        // saver finally chosen: 20 for saver 0, 10 for 4, 0 for 3.
        saver::FixDelay(state);
        EXPECT_EQ(state.current, c.current);
        EXPECT_EQ(state.stepDelay, c.step_delay);
        EXPECT_EQ(state.alternate, c.alternate);
        EXPECT_EQ(state.mouseCheck, c.mouse_check);
    }
}

// Delays from 0 to 100 are kept; 101 and -1 give the saver's default. A missing or unreadable
// number counts as 0, which is in range and so is kept. With 30 followed by 200 the result is 20,
// not 30: the later value replaces the earlier one before the range is checked. A question mark
// anywhere in an argument asks for the usage.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        Case{{}, CommandLine::Run, 0, 20},
        Case{{"/k", "/nomouse", "/delay=5"}, CommandLine::Run, 0, 5, 0, 0},
        Case{{"/1", "/K"}, CommandLine::Run, 0, 20}, Case{{"/K", "/6"}, CommandLine::Run, 6, 10},
        Case{{"/a", "/4"}, CommandLine::Run, 4, 10, 1}, Case{{"/3"}, CommandLine::Run, 3, 0},
        Case{{"/2", "/DELAY=50"}, CommandLine::Run, 2, 50},
        Case{{"/DELAY=100"}, CommandLine::Run, 0, 100},
        Case{{"/DELAY=101"}, CommandLine::Run, 0, 20},
        Case{{"/5", "/DELAY=-1"}, CommandLine::Run, 5, 10},
        Case{{"/DELAY="}, CommandLine::Run, 0, 0}, Case{{"/DELAY=x"}, CommandLine::Run, 0, 0},
        Case{{"/DELAY= 7"}, CommandLine::Run, 0, 7},
        Case{{"/DELAY=+42ms"}, CommandLine::Run, 0, 42},
        Case{{"/delay=30", "/delay=200"}, CommandLine::Run, 0, 20},
        // Not options: ignored without a message.
        Case{{"/7", "K", "/KK", "/A1", "-3", "/DELAY"}, CommandLine::Run, 0, 20},
        Case{{"/?"}, CommandLine::Usage}, Case{{"/3", "/K?"}, CommandLine::Usage},
        Case{{"/2", "x?y", "/NOMOUSE"}, CommandLine::Usage}));

TEST(CommandLineTest, TheUsageArgumentEndsTheReading) {
    saver::SaverState state;
    state.mouseCheck = 1;
    // The options after the question mark would each change a field checked below, so unchanged
    // fields prove that reading stopped there.
    const std::vector<std::string> arguments = {"/?", "/5", "/NOMOUSE", "/A"};
    EXPECT_EQ(saver::ReadCommandLine(arguments, state), CommandLine::Usage);
    EXPECT_EQ(state.current, 0);
    EXPECT_EQ(state.mouseCheck, 1);
    EXPECT_EQ(state.alternate, 0);
}

TEST(DelayNumberTest, ReadsAsTheRunTimesAtoiInSixteenBits) {
    EXPECT_EQ(saver::DelayNumber("\t\n 12x3"), 12);
    EXPECT_EQ(saver::DelayNumber("-"), 0);
    // A sign must be followed directly by a digit, or the number is 0.
    EXPECT_EQ(saver::DelayNumber("- 5"), 0);
    EXPECT_EQ(saver::DelayNumber("-32768"), -32768);
    // Only the low sixteen bits remain: 65546 - 65536 = 10.
    EXPECT_EQ(saver::DelayNumber("65546"), 10);
    // This is 10^23 - 1, and 10^23 is a multiple of 65536, so the low sixteen bits are all ones,
    // which is -1 when signed.
    EXPECT_EQ(saver::DelayNumber("99999999999999999999999"), -1);
}

} // namespace
