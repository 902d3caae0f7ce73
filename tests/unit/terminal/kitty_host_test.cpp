// The terminal host on a terminal that answers the kitty graphics query: the picture goes out as
// one kitty image at its cell, then only the changed rows replace rows of its frame, and text
// shown over it deletes the image first. The host runs in a child on a pty; the test plays the
// terminal.
#include <zlib.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/terminal_host.h"
#include "pty_host.h"

namespace host::terminal {
namespace {

using machine::kVgaHeight;
using machine::kVgaWidth;
using test::HostSide;
using test::PtyHost;

// 800x480 pixels of 8x16 cells: the picture one to one, ten columns in.
constexpr int kColumns = 100;
constexpr int kRows = 30;

std::vector<uint8_t> Picture(int changed_row) {
    std::vector<uint8_t> pixels(machine::kVgaPixels, 0);
    for (int y = 0; y < kVgaHeight; ++y) {
        pixels[static_cast<size_t>(y * kVgaWidth + y * 4 / 3)] = 14;
    }
    for (int x = 100; x < 300; x += 2) {
        pixels[static_cast<size_t>(changed_row * kVgaWidth + x)] = 9;
    }
    return pixels;
}

std::string RunHost(HostSide& side) {
    TerminalOptions options;
    options.term = "xterm-kitty";
    options.colours = ColourDepth::TrueColour;
    TerminalHost host(options);
    for (const int changed_row : {0, 100}) {
        const std::vector<uint8_t> pixels = Picture(changed_row);
        machine::GraphicsFrame frame;
        frame.pixels = pixels.data();
        frame.rgb = machine::kVgaRgb;
        host.PresentGraphics(frame);
        side.Reached();
    }
    machine::Frame text;
    text.cells.fill(0x0720);
    host.Present(text);
    side.Reached();
    return "";
}

// A picture shown, then the program ended by SIGTERM while it is on screen.
std::string RunHostEndedBySignal(HostSide& side) {
    TerminalOptions options;
    options.term = "xterm-kitty";
    options.colours = ColourDepth::TrueColour;
    TerminalHost host(options);
    const std::vector<uint8_t> pixels = Picture(0);
    machine::GraphicsFrame frame;
    frame.pixels = pixels.data();
    frame.rgb = machine::kVgaRgb;
    host.PresentGraphics(frame);
    side.Reached();
    raise(SIGTERM);
    return "";
}

// One kitty graphics command: its control keys and its payload, chunks joined.
struct Command {
    std::string control;
    std::string payload;
};

std::vector<Command> Commands(std::string_view out) {
    std::vector<Command> commands;
    bool more = false;
    for (size_t at = out.find("\x1b_G"); at != std::string_view::npos;
         at = out.find("\x1b_G", at + 1)) {
        const size_t end = out.find("\x1b\\", at);
        const std::string_view body = out.substr(at + 3, end - at - 3);
        const size_t semicolon = body.find(';');
        const std::string_view control = body.substr(0, semicolon);
        const std::string payload(semicolon == std::string_view::npos ? ""
                                                                      : body.substr(semicolon + 1));
        if (more) {
            commands.back().payload += payload;
        } else {
            commands.push_back({std::string(control), payload});
        }
        more = control.find("m=1") != std::string_view::npos;
    }
    return commands;
}

std::vector<uint8_t> Inflated(const std::string& base64, size_t size) {
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : base64) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* found = c == '=' ? nullptr : std::strchr(digits, c);
        if (found == nullptr) {
            continue;
        }
        bits = bits << 6 | static_cast<uint32_t>(found - digits);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    std::vector<uint8_t> out(size);
    uLongf out_size = size;
    if (uncompress(out.data(), &out_size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK ||
        out_size != size) {
        return {};
    }
    return out;
}

TEST(KittyHostTest, OneImageThenOnlyTheChangedRowsThenDeleted) {
    PtyHost run(kColumns, kRows, RunHost);
    ASSERT_TRUE(run.Started());
    run.AnswerAlso("\x1b_Gi=31,", "\x1b_Gi=31;OK\x1b\\");
    run.AnswerAlso("\x1b[16t", "\x1b[6;16;8t");
    ASSERT_TRUE(run.AwaitHost());
    const std::string first = run.Output();
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    const std::string second = run.Output().substr(first.size());
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    const std::string third = run.Output().substr(first.size() + second.size());
    EXPECT_EQ(run.Finish(), "");

    EXPECT_EQ(first.find("\xE2\x96\x80"), std::string::npos) << "half blocks sent";
    const std::vector<Command> shown = Commands(first.substr(first.find("\x1b[c")));
    ASSERT_EQ(shown.size(), 2u); // the old image deleted, the new one
    EXPECT_NE(shown[0].control.find("a=d"), std::string::npos);
    EXPECT_NE(shown[1].control.find("a=T"), std::string::npos);
    EXPECT_NE(shown[1].control.find("s=640,v=480"), std::string::npos);
    EXPECT_NE(first.find("\x1b[1;11H\x1b_G"), std::string::npos) << "placed ten columns in";
    const std::vector<uint8_t> whole =
        Inflated(shown[1].payload, static_cast<size_t>(kVgaWidth * kVgaHeight * 3));
    ASSERT_FALSE(whole.empty());
    const auto rgb_at = [](const std::vector<uint8_t>& rgb, int x, int y) {
        const size_t at = static_cast<size_t>((y * kVgaWidth + x) * 3);
        return uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2];
    };
    EXPECT_EQ(rgb_at(whole, 100, 0), machine::kVgaRgb[9]);
    EXPECT_EQ(rgb_at(whole, 4, 3), machine::kVgaRgb[14]);
    EXPECT_EQ(rgb_at(whole, 5, 3), 0u);

    // Rows 0 and 100 changed, in columns 100 to 298: the two bands of a cell's height that
    // hold them, in the cells of those columns (96 to 303).
    const std::vector<Command> changes = Commands(second);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NE(changes[0].control.find("a=f,r=1,x=96,y=0,"), std::string::npos);
    EXPECT_NE(changes[1].control.find("a=f,r=1,x=96,y=96,"), std::string::npos);
    for (const Command& change : changes) {
        EXPECT_NE(change.control.find("s=208,v=16,"), std::string::npos) << change.control;
    }
    const std::vector<uint8_t> band = Inflated(changes[1].payload, 208 * 16 * 3);
    ASSERT_FALSE(band.empty());
    const auto band_at = [&band](int x, int y) {
        const size_t at = static_cast<size_t>((y * 208 + x) * 3);
        return uint32_t{band[at]} << 16 | uint32_t{band[at + 1]} << 8 | band[at + 2];
    };
    EXPECT_EQ(band_at(4, 4), machine::kVgaRgb[9]);
    EXPECT_EQ(band_at(5, 4), 0u);
    EXPECT_EQ(band_at(4, 3), 0u);

    const std::vector<Command> leaving = Commands(third);
    ASSERT_EQ(leaving.size(), 1u);
    EXPECT_NE(leaving[0].control.find("a=d,d=I"), std::string::npos);
}

// The kitty image lives beside the text: a signal that ends the program takes it away too.
TEST(KittyHostTest, ASignalThatEndsTheProgramDeletesThePicture) {
    PtyHost run(kColumns, kRows, RunHostEndedBySignal);
    ASSERT_TRUE(run.Started());
    run.AnswerAlso("\x1b_Gi=31,", "\x1b_Gi=31;OK\x1b\\");
    run.AnswerAlso("\x1b[16t", "\x1b[6;16;8t");
    ASSERT_TRUE(run.AwaitHost());
    const size_t shown = run.Output().size();
    run.Finish(); // the host side ends by the signal
    const std::string after = run.Output().substr(shown);
    const std::vector<Command> leaving = Commands(after);
    ASSERT_EQ(leaving.size(), 1u) << testing::PrintToString(after);
    EXPECT_NE(leaving[0].control.find("a=d,d=I"), std::string::npos);
    EXPECT_LT(after.find("\x1b_G"), after.find("\x1b[0m")) << "deleted before the restore";
}

} // namespace
} // namespace host::terminal
