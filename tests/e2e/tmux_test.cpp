// Smoke tests in tmux, a real terminal that people run the program in: the painted screen
// with its colours, the keys that tmux sends, and the modes after the program has ended.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "machine/cp437.h"
#include "paint_sequence.h"
#include "pty_terminal.h"
#include "tmux_session.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr uint32_t kSeed = 11;
constexpr int kWrites = 1000;

// A cell of a captured pane: the character and the 16-colour indices and blink that the SGR
// sequences before it set.
struct CapturedCell {
    std::string character;
    int foreground = -1; // ANSI index 0-15, -1 default
    int background = -1;
    bool blink = false;
};

void ApplySgr(const std::string& parameters, CapturedCell& pen) {
    std::vector<int> numbers;
    std::stringstream stream(parameters);
    std::string number;
    while (std::getline(stream, number, ';')) {
        numbers.push_back(number.empty() ? 0 : std::stoi(number));
    }
    if (numbers.empty()) {
        numbers.push_back(0);
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n == 0) {
            pen = CapturedCell{};
        } else if (n == 5) {
            pen.blink = true;
        } else if (n == 25) {
            pen.blink = false;
        } else if (n >= 30 && n <= 37) {
            pen.foreground = n - 30;
        } else if (n >= 90 && n <= 97) {
            pen.foreground = n - 90 + 8;
        } else if (n == 39) {
            pen.foreground = -1;
        } else if (n >= 40 && n <= 47) {
            pen.background = n - 40;
        } else if (n >= 100 && n <= 107) {
            pen.background = n - 100 + 8;
        } else if (n == 49) {
            pen.background = -1;
        } else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
            (n == 38 ? pen.foreground : pen.background) = numbers[i + 2];
            i += 2;
        }
    }
}

// The cells of one line of `capture-pane -e -p`. tmux sends only what changed since the cell
// before, and that includes the last cell of the line above: `pen` carries over.
std::vector<CapturedCell> ParseCapturedLine(const std::string& line, CapturedCell& pen) {
    std::vector<CapturedCell> cells;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            const size_t end = line.find_first_of("ABCDEFGHJKmsu", i + 2);
            if (end == std::string::npos) {
                break;
            }
            if (line[end] == 'm') {
                ApplySgr(line.substr(i + 2, end - i - 2), pen);
            }
            i = end + 1;
            continue;
        }
        const auto lead = static_cast<unsigned char>(line[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        CapturedCell cell = pen;
        cell.character = line.substr(i, length);
        cells.push_back(cell);
        i += length;
    }
    return cells;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

uint8_t Ansi(uint8_t bios) {
    return static_cast<uint8_t>((bios & 0x0A) | (bios & 1) << 2 | (bios & 4) >> 2);
}

// What the 16-colour captured pane must hold; "" when it does.
std::string PaneDifferences(const std::string& captured, const std::array<uint16_t, 2000>& cells) {
    const std::vector<std::string> lines = Lines(captured);
    std::string report;
    int differences = 0;
    CapturedCell pen;
    for (int row = 0; row < 25; ++row) {
        const std::vector<CapturedCell> got =
            row < static_cast<int>(lines.size())
                ? ParseCapturedLine(lines[static_cast<size_t>(row)], pen)
                : std::vector<CapturedCell>{};
        for (int column = 0; column < 80; ++column) {
            const uint16_t want = cells[static_cast<size_t>(row * 80 + column)];
            std::string character;
            const char32_t code_point = machine::Cp437ToUnicode(static_cast<uint8_t>(want));
            machine::AppendUtf8(character, code_point == 0 ? U' ' : code_point);
            const auto attr = static_cast<uint8_t>(want >> 8);
            // capture-pane leaves out blanks at the end of a line that have no colour.
            const CapturedCell cell = column < static_cast<int>(got.size())
                                          ? got[static_cast<size_t>(column)]
                                          : CapturedCell{" ", -1, -1, false};
            // The DOS prompt's grey on black is the terminal's default pen (-1, -1).
            const bool plain = attr == 0x07;
            const int foreground = plain ? -1 : Ansi(attr & 0x0F);
            const int background = plain ? -1 : Ansi(attr >> 4 & 0x07);
            const bool same = cell.character == character && cell.foreground == foreground &&
                              cell.background == background && cell.blink == ((attr & 0x80) != 0);
            if (!same && ++differences <= 5) {
                report += "row " + std::to_string(row + 1) + " column " +
                          std::to_string(column + 1) + ": want " + character + " attr " +
                          std::to_string(attr) + ", got " + cell.character + " fg " +
                          std::to_string(cell.foreground) + " bg " +
                          std::to_string(cell.background) + (cell.blink ? " blink" : "") + "\n";
            }
        }
    }
    return differences > 0 ? report + std::to_string(differences) + " cells differ\n" : "";
}

class TmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::Available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
    }
};

TEST_F(TmuxTest, PaintedScreenShowsWithItsColoursAndModesAreClearAfterExit) {
    // The shell line goes on after the painter, so its modes can be read before tmux itself
    // marks the pane dead.
    const std::string command = "OMBRELIN_COLORS=16 " + PainterPath() +
                                " --seed=" + std::to_string(kSeed) +
                                " --writes=" + std::to_string(kWrites) +
                                " --cursor=20,10 --end=exit0; echo PAINTER-EXIT=$?; sleep 30";
    TmuxSession tmux(command, true);
    const auto expected = PaintedScreen(kSeed, kWrites);
    EXPECT_TRUE(tmux.WaitUntil(
        [&] { return PaneDifferences(tmux.Capture(true), expected).empty(); }, milliseconds(5000)))
        << PaneDifferences(tmux.Capture(true), expected);
    EXPECT_EQ(tmux.Display("#{mouse_any_flag} #{mouse_sgr_flag} #{wrap_flag} #{alternate_on}"),
              "1 1 0 0");

    tmux.SendKeys({"x"});
    ASSERT_TRUE(tmux.WaitUntil(
        [&] { return tmux.Capture(false).find("PAINTER-EXIT=0") != std::string::npos; },
        milliseconds(5000)))
        << tmux.Capture(false);
    // Mouse reporting off, autowrap on, cursor shown, no alternate screen; the echo after the
    // painter printed its line where the cursor was left (row 21, column 11) and went on to
    // the start of the next row.
    EXPECT_EQ(tmux.Display("#{mouse_any_flag} #{mouse_button_flag} #{mouse_standard_flag} "
                           "#{mouse_sgr_flag} #{wrap_flag} #{cursor_flag} #{alternate_on} "
                           "#{cursor_x},#{cursor_y}"),
              "0 0 0 0 1 1 0 0,21");
    const std::vector<std::string> rows = Lines(tmux.Capture(false));
    ASSERT_GT(rows.size(), 20u);
    CapturedCell plain;
    std::string at_cursor;
    const std::vector<CapturedCell> cells = ParseCapturedLine(rows[20], plain);
    for (size_t column = 10; column < 24 && column < cells.size(); ++column) {
        at_cursor += cells[column].character;
    }
    EXPECT_EQ(at_cursor, "PAINTER-EXIT=0") << rows[20];
}

TEST_F(TmuxTest, KeysThatTmuxSendsArriveAsKeyCodes) {
    if (KeysPath().empty()) {
        GTEST_SKIP() << "the key test screen (ombrelin-keys) is not built";
    }
    struct Case {
        const char* key; // send-keys name
        const char* code;
        const char* shift; // the shift byte, hex
    };
    // With extended-keys on, tmux passes Shift+Enter and Ctrl+Enter in the CSI u form.
    const Case cases[] = {
        {"F1", "315", "00"},     {"BTab", "271", "02"},    {"M-o", "280", "08"},
        {"S-Enter", "13", "02"}, {"C-Enter", "10", "04"},  {"M-Enter", "284", "08"},
        {"F12", "390", "00"},    {"C-NPage", "374", "04"}, {"C-PPage", "388", "04"},
        {"S-F1", "340", "02"},   {"M-F1", "360", "08"},    {"M-x", "301", "08"},
        {"Enter", "13", "00"},   {"Tab", "9", "00"},       {"BSpace", "8", "00"},
    };
    const std::string command =
        "OMBRELIN_HOME=" + testing::TempDir() + " OMBRELIN_COLORS=16 " + KeysPath();
    TmuxSession tmux(command, true);
    const auto row = [&](int index) {
        const std::vector<std::string> rows = Lines(tmux.Capture(false));
        return index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : "";
    };
    const auto key_code = [&] {
        std::smatch match;
        const std::string text = row(2);
        return std::regex_search(text, match, std::regex(R"(^KeyCode\s+(\S+))")) ? match[1].str()
                                                                                 : "";
    };
    ASSERT_TRUE(tmux.WaitUntil([&] { return key_code() == "none"; }, milliseconds(5000)))
        << tmux.Capture(false);
    for (const Case& c : cases) {
        tmux.SendKeys({"z"});
        ASSERT_TRUE(tmux.WaitUntil([&] { return key_code() == "122"; }, milliseconds(2000)))
            << c.key;
        tmux.SendKeys({c.key});
        EXPECT_TRUE(tmux.WaitUntil([&] { return key_code() == c.code; }, milliseconds(2000)))
            << c.key << ": " << row(2);
        EXPECT_EQ(row(5).substr(0, 13), std::string("Shift      ") + c.shift) << c.key;
    }
    // A mouse press at column 11, row 6, as raw bytes.
    tmux.SendKeys({"-H", "1b", "5b", "3c", "30", "3b", "31", "31", "3b", "36", "4d"});
    EXPECT_TRUE(
        tmux.WaitUntil([&] { return row(7).find("x=80 y=40 buttons=1") != std::string::npos; },
                       milliseconds(2000)))
        << row(7);
}

} // namespace
} // namespace e2e
