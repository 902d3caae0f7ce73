/*
 * Checks how the window's command line is parsed and which command is run by default. The parsing
 * tests are tables: accepted lines are compared field by field, and refused ones must give no
 * options and an error containing the expected words. The remaining tests use real files, since
 * the default depends on whether an executable menu lies in the given directory.
 */
#include "host/window/window_options.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace host::window {
namespace {

// The arguments are views of string literals, which live as long as the program, so nothing here
// has to own them.
struct OptionsCase {
    std::vector<std::string_view> args;
    std::optional<int> scale;
    bool fullscreen;
    bool square_pixels;
    std::vector<std::string> command;
};

// Both spellings of the scale are taken, a repeated one is settled by the last, and an absent one
// stays empty rather than becoming a number.
TEST(WindowOptions, ReadsTheOptionsAndTheCommand) {
    const std::vector<OptionsCase> cases = {
        {{}, std::nullopt, false, false, {}},
        {{"--scale", "3"}, 3, false, false, {}},
        {{"--scale=2", "--fullscreen"}, 2, true, false, {}},
        {{"--square-pixels", "--scale", "16"}, 16, false, true, {}},
        {{"--scale", "1", "--scale", "4"}, 4, false, false, {}},
        {{"--", "htop"}, std::nullopt, false, false, {"htop"}},
        // After "--" everything is the command's, options included.
        {{"--fullscreen", "--", "sh", "-c", "--scale 9"},
         std::nullopt,
         true,
         false,
         {"sh", "-c", "--scale 9"}},
        {{"--", "prog", "--", "x"}, std::nullopt, false, false, {"prog", "--", "x"}},
    };
    for (const OptionsCase& c : cases) {
        std::string error;
        const std::optional<WindowOptions> options = ParseWindowOptions(c.args, error);
        ASSERT_TRUE(options.has_value()) << c.args.size() << " args: " << error;
        EXPECT_EQ(options->scale, c.scale);
        EXPECT_EQ(options->fullscreen, c.fullscreen);
        EXPECT_EQ(options->square_pixels, c.square_pixels);
        EXPECT_EQ(options->command, c.command);
    }
}

// Together with the accepted 1 and 16, the refused 0 and 17 fix both ends of the scale's range.
// The twenty-digit number is too large for 64 bits and must be refused, not wrapped.
TEST(WindowOptions, RefusesBadCommandLinesWithASentence) {
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--scale"}, "needs a number"},
        {{"--scale", "0"}, "invalid scale '0'"},
        {{"--scale", "17"}, "invalid scale '17'"},
        {{"--scale", "-2"}, "invalid scale '-2'"},
        {{"--scale", "2x"}, "invalid scale '2x'"},
        {{"--scale", ""}, "invalid scale ''"},
        {{"--scale=99999999999999999999"}, "invalid scale"},
        {{"--scale="}, "invalid scale ''"},
        {{"--full"}, "unknown option '--full'"},
        {{"-f"}, "unknown option '-f'"},
        {{"menu"}, "unexpected argument 'menu'"},
        {{"--fullscreen", "--"}, "no command after '--'"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(ParseWindowOptions(args, error).has_value()) << message;
        // A search rather than a comparison, so the sentence around the expected words may change.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(WindowOptions, TheMenuBesideTheProgramComesFirst) {
    const test_support::TempDir dir("ombrelin-window-options");
    EXPECT_EQ(DefaultCommand(dir.String()), std::vector<std::string>{"menu"});
    EXPECT_EQ(DefaultCommand(""), std::vector<std::string>{"menu"});

    // A file that cannot be run is not taken for the menu.
    std::ofstream(dir / "menu") << "#!/bin/sh\n";
    // The mode is set outright, so the result does not depend on the umask. The temporary stream
    // above has already closed the file.
    ASSERT_EQ(chmod((dir / "menu").c_str(), 0644), 0);
    EXPECT_EQ(DefaultCommand(dir.String()), std::vector<std::string>{"menu"});

    ASSERT_EQ(chmod((dir / "menu").c_str(), 0755), 0);
    EXPECT_EQ(DefaultCommand(dir.String()), std::vector<std::string>{dir / "menu"});
}

TEST(WindowOptions, OwnDirectoryHoldsTheTestProgram) {
    const std::string dir = OwnDirectory();
    ASSERT_FALSE(dir.empty());
    struct stat info {};
    // The program's file name is fixed here, so renaming the test binary means changing this line.
    EXPECT_EQ(stat((dir + "/window_tests").c_str(), &info), 0) << dir;
}

} // namespace
} // namespace host::window
