// The host options in front of velsor's own command line: taken off the arguments when read,
// refused with a message when unknown, unreadable or (for the steps) too many.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "saver/snapshot.h"

namespace {

// Feeds argument lists to saver::TakeHostOptions() and checks either the refusal message or what
// was taken and what was left. Each Case is one run: the test puts the program's name in front,
// makes the call and compares the message, which is nullopt on success. Only accepted cases go on
// to compare the remaining arguments and the parsed values, so refused ones leave those fields at
// their defaults.
struct Case {
    std::vector<std::string> args;      // after the program's name
    std::optional<std::string> error;   // the message, when refused
    std::vector<std::string> left = {}; // what velsor reads itself
    std::optional<uint32_t> steps = {};
    std::optional<uint32_t> seed = {};
};

// googletest finds this by argument lookup and uses it to show the case in a failure; the quotes
// keep argument borders visible.
void PrintTo(const Case& c, std::ostream* out) {
    for (const std::string& arg : c.args) {
        *out << '"' << arg << "\" ";
    }
}

class HostOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(HostOptionsTest, AreTakenOffTheFrontOrRefused) {
    const Case& c = GetParam();
    std::vector<std::string> args = {"velsor"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    saver::HostOptions options;
    EXPECT_EQ(saver::TakeHostOptions(args, options), c.error);
    if (!c.error) {
        std::vector<std::string> left = {"velsor"};
        left.insert(left.end(), c.left.begin(), c.left.end());
        // The program's name must still be first after the options behind it are removed.
        EXPECT_EQ(args, left);
        EXPECT_EQ(options.steps, c.steps);
        EXPECT_EQ(options.seed, c.seed);
    }
}

// Taking stops at the first argument that is not a host option: after "/2", "--steps=9" stays for
// velsor and steps remains 0. The limit of 100000 is tried on both sides. 2147483647 still reads
// as a number and is refused as too many, while 99999999999 does not fit 32 bits and is refused as
// a bad option. A seed may use the full unsigned range, up to 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Arguments, HostOptionsTest,
    ::testing::Values(Case{{"/3"}, std::nullopt, {"/3"}},
                      Case{{"--snapshot=a.png", "--steps=0", "--seed=7", "/2", "--steps=9"},
                           std::nullopt,
                           {"/2", "--steps=9"},
                           0,
                           7},
                      Case{{"--steps=100000"}, std::nullopt, {}, 100000},
                      Case{{"--steps=100001"}, "too many steps: --steps=100001 (at most 100000)"},
                      Case{{"--steps=2147483647"},
                           "too many steps: --steps=2147483647 (at most 100000)"},
                      Case{{"--steps=99999999999"}, "unknown or bad option: --steps=99999999999"},
                      Case{{"--steps=-1"}, "unknown or bad option: --steps=-1"},
                      Case{{"--steps="}, "unknown or bad option: --steps="},
                      Case{{"--seed=4294967295"}, std::nullopt, {}, std::nullopt, 4294967295u},
                      Case{{"--snapshot="}, "unknown or bad option: --snapshot="},
                      Case{{"--colour=red", "/3"}, "unknown or bad option: --colour=red"}));

} // namespace
