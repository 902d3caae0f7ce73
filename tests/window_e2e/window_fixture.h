// The window's end-to-end fixture: ombrelin-window on an Xvfb display of its own, at scale 1
// and the 4:3 look (640x480), driven by xdotool and seen through screenshots. The screen's text
// is read back from the pixels by matching each cell against the font, so a test waits for
// what a user would see.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/window/glyph_set.h"
#include "host/window/screen_painter.h"
#include "support/temp_dir.h"
#include "x_display.h"

namespace window_e2e {

using host::png::RgbImage;
using host::window::Canvas;
using host::window::CellRect;
using host::window::GlyphSet;
using host::window::PixelLayout;
using host::window::ScreenPainter;
using std::chrono::milliseconds;

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr auto kWait = milliseconds(10000);

// One cell of a single character in white on black, for the reader's masks.
class OneCell : public host::window::CellSource {
public:
    explicit OneCell(char32_t c) { cell_.ch = c, cell_.fg = {255, 255, 255}, cell_.bg = {}; }
    int Rows() const override { return kRows; }
    int Cols() const override { return kCols; }
    host::window::WindowCell Cell(int, int) const override { return cell_; }
    host::window::WindowCursor Cursor() const override { return {.visible = false}; }
    const std::vector<host::window::PlacedPicture>& Pictures() const override { return none_; }

private:
    host::window::WindowCell cell_;
    std::vector<host::window::PlacedPicture> none_;
};

// Reads a screenshot's text: each cell's pixels in two colours, the shape of the fewer matched
// against the font's printable ASCII characters; '?' for a cell that is no such character (a
// picture, a frame line), ' ' for a cell of one colour.
class ScreenReader {
public:
    explicit ScreenReader(const GlyphSet& glyphs) : painter_(glyphs, PixelLayout{}, kRows, kCols) {
        for (char32_t c = U'!'; c <= U'~'; ++c) {
            Canvas canvas;
            painter_.PaintAll(canvas, OneCell(c), {});
            masks_[c] = canvas;
        }
    }

    std::vector<std::string> Rows(const RgbImage& shot) const {
        std::vector<std::string> rows;
        for (int row = 0; row < kRows; ++row) {
            std::string text;
            for (int col = 0; col < kCols; ++col) {
                text += Read(shot, row, col);
            }
            rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
        }
        return rows;
    }
    std::string Text(const RgbImage& shot) const {
        std::string text;
        for (const std::string& row : Rows(shot)) {
            text += row + "\n";
        }
        return text;
    }
    // Cells showing more than two colours: pixels of a picture, not text.
    int PictureCells(const RgbImage& shot) const {
        int count = 0;
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kCols; ++col) {
                const CellRect rect = painter_.CellArea(row, col);
                std::set<uint32_t> colours;
                for (int y = rect.y; y < rect.y + rect.h && colours.size() <= 2; ++y) {
                    for (int x = rect.x; x < rect.x + rect.w; ++x) {
                        colours.insert(At(shot, x, y));
                    }
                }
                count += colours.size() > 2 ? 1 : 0;
            }
        }
        return count;
    }

private:
    static uint32_t At(const RgbImage& shot, int x, int y) {
        if (x >= shot.width || y >= shot.height) {
            return 0;
        }
        return shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) +
                           static_cast<size_t>(x)];
    }

    char Read(const RgbImage& shot, int row, int col) const {
        const CellRect rect = painter_.CellArea(row, col);
        std::map<uint32_t, int> counts;
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                ++counts[At(shot, x, y)];
            }
        }
        if (counts.size() == 1) {
            return ' ';
        }
        if (counts.size() != 2) {
            return '?';
        }
        // The foreground is the colour of fewer pixels (true of every printable character).
        const uint32_t fg = counts.begin()->second < counts.rbegin()->second
                                ? counts.begin()->first
                                : counts.rbegin()->first;
        // Rows are 19 or 20 pixels high: the masks of a row of the same height.
        const int mask_top = rect.h == painter_.CellArea(0, 0).h ? painter_.CellArea(0, 0).y
                                                                 : painter_.CellArea(4, 0).y;
        for (const auto& [c, mask] : masks_) {
            bool same = true;
            for (int y = rect.y; y < rect.y + rect.h && same; ++y) {
                for (int x = rect.x; x < rect.x + rect.w && same; ++x) {
                    const bool lit = mask.pixels[static_cast<size_t>(y - rect.y + mask_top) *
                                                     static_cast<size_t>(mask.width) +
                                                 static_cast<size_t>(x - rect.x)] == 0xFFFFFFFFu;
                    same = lit == (At(shot, x, y) == fg);
                }
            }
            if (same) {
                return static_cast<char>(c);
            }
        }
        return '?';
    }

    ScreenPainter painter_;
    std::map<char32_t, Canvas> masks_;
};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        glyphs_ = GlyphSet::Load(host::window::FontFiles{}, error);
    }

    // A display of its own for each test: keys pressed in a window that closed on them (Alt+X)
    // would stay down in the server for the next test.
    void SetUp() override {
        std::string error;
        if (!display_.Start(error)) {
            GTEST_SKIP() << error;
        }
        ASSERT_TRUE(glyphs_);
        reader_.emplace(*glyphs_);
    }
    void TearDown() override {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Starts the window on the session (or on `command`), with the program directory of this
    // test; `audio` is the environment of SDL's sound (silent unless a test listens).
    void Start(const std::vector<std::string>& command = {},
               const std::vector<std::string>& audio = {"SDL_AUDIODRIVER=dummy"}) {
        std::vector<std::string> env = {"OMBRELIN_HOME=" + home_};
        env.insert(env.end(), audio.begin(), audio.end());
        pid_ = StartWindow(display_.Name(), OMBRELIN_WINDOW_PATH, 1, command, env);
        ASSERT_GT(pid_, 0);
        const std::optional<std::string> window = display_.WaitWindowOf(pid_, kWait);
        ASSERT_TRUE(window) << "no window";
        window_ = *window;
    }

    std::optional<RgbImage> Shot() const { return display_.Screenshot(window_); }
    std::string ScreenText() const {
        const std::optional<RgbImage> shot = Shot();
        return shot ? reader_->Text(*shot) : "(no screenshot)";
    }
    bool WaitFor(const std::function<bool(const RgbImage&)>& done) const {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            if (const std::optional<RgbImage> shot = Shot(); shot && done(*shot)) {
                return true;
            }
            std::this_thread::sleep_for(milliseconds(100));
        }
        return false;
    }
    bool Shows(const std::string& text) const {
        return WaitFor([&](const RgbImage& shot) {
            return reader_->Text(shot).find(text) != std::string::npos;
        });
    }
    void Key(const std::string& keys) const {
        display_.Run({"xdotool", "key", "--window", window_, keys});
    }
    void Type(const std::string& text) const {
        display_.Run({"xdotool", "type", "--window", window_, text});
    }
    // A click at the middle of a 0-based cell.
    void Click(int row, int col) const {
        const CellRect rect =
            ScreenPainter(*glyphs_, PixelLayout{}, kRows, kCols).CellArea(row, col);
        display_.Run({"xdotool", "mousemove", "--window", window_,
                      std::to_string(rect.x + rect.w / 2), std::to_string(rect.y + rect.h / 2),
                      "click", "1"});
    }
    // The main menu on screen, past the About box of a first start.
    ::testing::AssertionResult AtMainMenu() {
        if (!Shows(" About ")) {
            return ::testing::AssertionFailure() << "no About box:\n" << ScreenText();
        }
        Click(13, 40);
        if (!WaitFor([&](const RgbImage& shot) {
                const std::string text = reader_->Text(shot);
                return text.find(" About ") == std::string::npos &&
                       text.find("U)") != std::string::npos;
            })) {
            return ::testing::AssertionFailure() << "no main menu:\n" << ScreenText();
        }
        std::this_thread::sleep_for(milliseconds(300));
        return ::testing::AssertionSuccess();
    }
    std::optional<int> WaitExit() {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                return status;
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
        return std::nullopt;
    }

    static inline std::optional<GlyphSet> glyphs_;
    XDisplay display_;
    std::optional<ScreenReader> reader_;
    test_support::TempDir temp_{"ombrelin-window-e2e"};
    std::string home_ = temp_.String();
    pid_t pid_ = -1;
    std::string window_;
    std::optional<int> status_;
};

} // namespace window_e2e
