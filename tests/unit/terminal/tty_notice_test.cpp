// The notice a terminal smaller than 80x25 shows: whole words on lines that fit, centred, and
// never past the terminal's edges however small it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/terminal/terminal_notice.h"

namespace host::terminal {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "[" + line + "]";
    }
    return out;
}

TEST(TerminalNoticeTest, TextIsBrokenAtSpacesAndLongWordsAreCut) {
    struct Case {
        const char* text;
        int width;
        const char* lines;
    };
    const Case cases[] = {
        {"needs a terminal", 80, "[needs a terminal]"},
        {"needs a terminal", 16, "[needs a terminal]"},
        {"needs a terminal", 15, "[needs a][terminal]"},
        {"needs a terminal", 7, "[needs a][termina][l]"},
        {"  spaced   out  ", 20, "[spaced out]"},
        {"abcdefgh", 3, "[abc][def][gh]"},
        {"ab cdefgh", 3, "[ab][cde][fgh]"},
        {"word", 0, "[w][o][r][d]"},
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = WrapText(c.text, c.width);
        EXPECT_EQ(Joined(lines), c.lines) << '"' << c.text << "\" in " << c.width;
        for (const std::string& line : lines) {
            EXPECT_LE(static_cast<int>(line.size()), std::max(c.width, 1)) << c.text;
        }
    }
}

TEST(TerminalNoticeTest, OnlyTerminalsOfAtLeast80x25FitTheScreen) {
    struct Case {
        TerminalSize size;
        bool fits;
    };
    const Case cases[] = {{{80, 25}, true},  {{200, 60}, true}, {{79, 25}, false},
                          {{80, 24}, false}, {{1, 1}, false},   {{0, 0}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FitsScreen(c.size), c.fits) << c.size.columns << "x" << c.size.rows;
    }
}

TEST(TerminalNoticeTest, NoticeIsCentredAndStaysInsideTheTerminal) {
    EXPECT_EQ(SmallTerminalText({60, 20}),
              "Ombrelin needs a terminal of at least 80x25; this one is 60x20.");
    // 63 characters fit one line of 70 columns: row 10 of 20, column (70 - 63) / 2 + 1.
    const std::string wide = SmallTerminalNotice({70, 20});
    EXPECT_NE(wide.find("\x1b[10;4HOmbrelin needs a terminal of at least 80x25; this one is "
                        "70x20."),
              std::string::npos)
        << wide;
    // Two rows of 10 columns keep only the first two lines of the broken text, each centred.
    const std::string tiny = SmallTerminalNotice({10, 2});
    EXPECT_NE(tiny.find("\x1b[1;2HOmbrelin"), std::string::npos) << tiny;
    EXPECT_NE(tiny.find("\x1b[2;2Hneeds a"), std::string::npos) << tiny;
    EXPECT_EQ(tiny.find("\x1b[3;"), std::string::npos) << tiny;
}

} // namespace
} // namespace host::terminal
