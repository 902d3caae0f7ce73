// The main screen in the window, pixel for pixel: the same session run a second time in this
// process, on the window's own pseudo-terminal and emulator with no SDL, painted by its painter
// at scale 1 and the 4:3 look, must give the screenshot's picture exactly. So whatever SDL, the
// texture upload, the damage tracking or the X server do between the cells and the screen, they
// change no pixel.
#include <gtest/gtest.h>

#include <poll.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/window/emulator.h"
#include "host/window/pty_child.h"
#include "window_fixture.h"

namespace window_e2e {
namespace {

using host::window::BlinkPhase;
using host::window::CellBox;
using host::window::Emulator;
using host::window::PtyChild;

// The menu on a pseudo-terminal of this process, with the window's answers: the emulator's
// replies go back to it, its tones are dropped.
class OffscreenSession {
public:
    // Starts the menu with `home` as its program directory, telling it the window's pixel size.
    bool Start(const std::string& home, std::string& error) {
        emulator_.SetPixelSize(640, 480);
        const char* had = getenv("OMBRELIN_HOME");
        const std::optional<std::string> saved =
            had ? std::optional<std::string>(had) : std::nullopt;
        setenv("OMBRELIN_HOME", home.c_str(), 1);
        const bool started = child_.Start({OMBRELIN_LAUNCHER_PATH}, kRows, kCols,
                                          kCols * emulator_.ReportedCellWidth(),
                                          kRows * emulator_.ReportedCellHeight(), error);
        if (saved) {
            setenv("OMBRELIN_HOME", saved->c_str(), 1);
        } else {
            unsetenv("OMBRELIN_HOME");
        }
        return started;
    }
    ~OffscreenSession() {
        if (child_.Pid() > 0 && !child_.Poll()) {
            child_.Hangup();
            child_.Wait();
        }
    }

    // Takes the child's output until `done` holds of the screen's text, up to the tests' wait.
    bool PumpUntil(const std::function<bool(const std::string&)>& done) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            Pump(50);
            if (done(emulator_.Text({0, 0, kRows, kCols}))) {
                return true;
            }
        }
        return false;
    }
    // Takes the child's output until it has been quiet for `quiet_ms`.
    void Settle(int quiet_ms) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end && Pump(quiet_ms)) {
        }
    }
    // The left button pressed and let go on a cell, as the window sends it.
    void Click(int row, int col) {
        emulator_.MouseMove(row, col, 0);
        emulator_.MouseButton(1, true, 0);
        emulator_.MouseButton(1, false, 0);
        Answer();
    }
    Emulator& Screen() { return emulator_; }

private:
    // Reads what comes within `wait_ms`; whether anything came.
    bool Pump(int wait_ms) {
        pollfd ready{child_.Fd(), POLLIN, 0};
        if (poll(&ready, 1, wait_ms) <= 0) {
            return false;
        }
        std::string buffer(65536, '\0');
        bool got_any = false;
        for (long got = 0; (got = child_.Read(buffer.data(), buffer.size())) > 0;) {
            emulator_.Feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
            Answer();
            got_any = true;
        }
        return got_any;
    }
    void Answer() {
        if (const std::string reply = emulator_.TakeReply(); !reply.empty()) {
            child_.Write(reply);
        }
        emulator_.TakeTones();
    }

    Emulator emulator_{kRows, kCols};
    PtyChild child_;
};

// The pixels that differ, and where the first few are, for a failure's message.
std::string Differences(const RgbImage& shot, const Canvas& canvas) {
    if (shot.width != canvas.width || shot.height != canvas.height) {
        return "sizes " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + " and " +
               std::to_string(canvas.width) + "x" + std::to_string(canvas.height);
    }
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const size_t i =
                static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x);
            if ((shot.pixels[i] & 0xFFFFFFu) != (canvas.pixels[i] & 0xFFFFFFu)) {
                if (++count <= 5) {
                    first << " (" << x << "," << y << ")";
                }
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ, first at" + first.str();
}

TEST_F(WindowTest, TheMainScreenIsThePaintersPicturePixelForPixel) {
    Start();
    ASSERT_TRUE(AtMainMenu());
    const std::optional<RgbImage> shot = Shot();
    ASSERT_TRUE(shot);

    // The same start offscreen: a program directory of its own, as fresh, the About box passed
    // with the same click, so that the program's pointer is on the same cell.
    test_support::TempDir again("ombrelin-window-e2e-again");
    OffscreenSession session;
    std::string error;
    ASSERT_TRUE(session.Start(again.String(), error)) << error;
    ASSERT_TRUE(session.PumpUntil(
        [](const std::string& text) { return text.find(" About ") != std::string::npos; }));
    session.Click(13, 40);
    ASSERT_TRUE(session.PumpUntil([](const std::string& text) {
        return text.find(" About ") == std::string::npos && text.find("U)") != std::string::npos;
    }));
    session.Settle(300);

    const Emulator& screen = session.Screen();
    ASSERT_FALSE(screen.Cursor().visible) << "a cursor would blink on one of the two";
    Canvas canvas;
    ScreenPainter(*glyphs_, PixelLayout{}, kRows, kCols).PaintAll(canvas, screen, BlinkPhase{});
    EXPECT_EQ(Differences(*shot, canvas), "") << "window:\n"
                                              << reader_->Text(*shot) << "offscreen:\n"
                                              << screen.Text({0, 0, kRows, kCols});
}

} // namespace
} // namespace window_e2e
