// The graphic saver in the window, pixel for pixel: velsor drawing N steps from a seed and then
// holding the picture shows in the window exactly the PNG its offscreen snapshot of the same
// seed and steps writes (640x480 landing on the window's 640x480 at scale 1, the 4:3 look).
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace window_e2e {
namespace {

// Runs a program to its end; its wait status, or nothing when it could not start.
std::optional<int> RunToEnd(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return std::nullopt;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

int DifferentPixels(const RgbImage& a, const RgbImage& b) {
    if (a.width != b.width || a.height != b.height) {
        return -1;
    }
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        count += (a.pixels[i] & 0xFFFFFFu) != (b.pixels[i] & 0xFFFFFFu) ? 1 : 0;
    }
    return count;
}

TEST_F(WindowTest, TheSaversHeldPictureIsItsSnapshotPixelForPixel) {
    struct SaverCase {
        const char* option;
        const char* steps;
    };
    // The kaleidoscope (the default) and a demonstration that fills the screen with shapes; at
    // delay 0 the steps go at a picture's budget each frame.
    for (const SaverCase c : {SaverCase{"/K", "400"}, SaverCase{"/3", "1500"}}) {
        SCOPED_TRACE(c.option);
        const std::vector<std::string> options = {std::string("--steps=") + c.steps, "--seed=7",
                                                  c.option, "/NOMOUSE", "/DELAY=0"};
        const std::string png = home_ + "/snapshot.png";
        std::vector<std::string> snapshot = {OMBRELIN_VELSOR_PATH, "--snapshot=" + png};
        snapshot.insert(snapshot.end(), options.begin(), options.end());
        const std::optional<int> made = RunToEnd(snapshot);
        ASSERT_TRUE(made && WIFEXITED(*made) && WEXITSTATUS(*made) == 0);
        const std::optional<RgbImage> expected = host::png::ReadPng(png);
        ASSERT_TRUE(expected);

        std::vector<std::string> command = {OMBRELIN_VELSOR_PATH};
        command.insert(command.end(), options.begin(), options.end());
        status_.reset();
        Start(command);
        std::optional<RgbImage> last;
        EXPECT_TRUE(WaitFor([&](const RgbImage& shot) {
            last = shot;
            return shot == *expected;
        })) << (last ? DifferentPixels(*last, *expected) : -2)
            << " pixels differ from the snapshot";

        Key("x"); // the held picture ends as the saver does: the window closes with it
        const std::optional<int> status = WaitExit();
        ASSERT_TRUE(status) << ScreenText();
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    }
}

} // namespace
} // namespace window_e2e
