// Breaking topic text into lines: 61 columns on the first line and 60 after any break, the
// places a line may break, codes counted by their width, and text that has no sound break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_viewer.h"
#include "help/line_breaker.h"
#include "screen/help/help_fixture.h"
#include "support/help_test_file.h"
#include "ui/toolkit.h"

namespace {

using help_test::Words;

using help_test::Byte;
using Lines = std::vector<std::string>;

// The lines of `text` with the topic's end appended, as the window loads it.
Lines Break(const std::string& text) {
    Lines lines;
    host::headless::Harness harness;
    // The viewer keeps its text in the machine's memory, so the breaker runs inside a started
    // harness with the toolkit and viewer scopes alive.
    harness.Start([&] {
        ui::ToolkitScope toolkit(machine::Pc());
        help::HelpViewerScope scope;
        help::HelpViewer& hv = scope.Get();
        const std::string topic = text + "$";
        ASSERT_TRUE(hv.textBuffer.Resize(machine::Pc().Far(), topic.size() + 100));
        std::copy(topic.begin(), topic.end(), hv.textBuffer.data());
        // Text and length must both be in place before BreakLines. The length has 16 bits, so a
        // test text with its $ must stay below 65536 bytes; the longest here has 18001.
        hv.textLength = static_cast<uint16_t>(topic.size());
        help::BreakLines();
        // Copied out here because the viewer ends with its scope when the lambda returns.
        lines = help_test::LoadedLines(hv);
        EXPECT_EQ(hv.lineStarts[hv.lineCount], 0) << "a 0 after the last entry";
    });
    EXPECT_TRUE(harness.Ended());
    return lines;
}

TEST(LineBreakerTest, TheFirstLineHolds61ColumnsAndLinesAfterABreak60) {
    const std::string w61 = Words(61); // "aaaa bbbb ... llll m": ends in a one-letter word
    const std::string w60 = Words(60);
    // The first 60 columns of w61 are twelve four-letter words, each with its blank, so a line
    // that overflows breaks after the twelfth blank and the last word moves down. After an
    // automatic break the second line holds "mm " and eleven words, 3 + 55 = 58 columns; the next
    // word would end in column 62, past the 60 allowed. In the last case the $ is the 62nd column,
    // which pushes the m to the next line.
    const struct {
        const char* what;
        std::string text;
        Lines lines;
    } cases[] = {
        {"61 columns on the first line", w61 + "%", {w61 + "%", "$"}},
        {"62 on the first line", w61 + "m%", {w61.substr(0, 60), "mm%", "$"}},
        {"60 columns after a line end", "x%" + w60 + "%", {"x%", w60 + "%", "$"}},
        {"61 columns after a line end", "x%" + w61 + "%", {"x%", w61.substr(0, 60), "m%", "$"}},
        {"61 columns after an automatic break",
         w61 + "m " + w61 + "%",
         {w61.substr(0, 60), "mm " + w61.substr(0, 55), w61.substr(55) + "%", "$"}},
        {"the end of the topic counts a column", w61, {w61.substr(0, 60), "m$"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Break(c.text), c.lines) << c.what;
    }
}

TEST(LineBreakerTest, WhereALineBreaksAndHowCodesCount) {
    const std::string x55 = std::string(55, 'x');
    // Seven letters in a keyword ten wide, so a 0 ends the name early and the keyword counts 10 +
    // 1 columns.
    const std::string keyword = help_test::Keyword(10, 5, "keyword");
    // The widths are chosen around the 61 columns of a first line. The short keyword makes 55 + 6
    // + 1 = 62 and the five blanks 55 + 2 + 5 = 62, so both move down whole. Fifty-eight blanks
    // with "a" and "bc" fill exactly 61, and the space after them stays on that line. The run
    // gives 2 + 58 + 2 = 62, yet the break falls after "a ", not at the run. Colours add nothing,
    // 55 + 6 = 61, and three literals with "abc" also reach 61.
    const struct {
        const char* what;
        std::string text;
        Lines lines;
    } cases[] = {
        {"a keyword breaks before its ~, never inside",
         x55 + " " + keyword + "%",
         {x55 + " ", keyword + "%", "$"}},
        {"a short keyword counts its width and one for its 0",
         x55 + help_test::Keyword(6, 5, "ab") + "y%",
         {x55, help_test::Keyword(6, 5, "ab") + "y%", "$"}},
        {"blanks break before the #",
         x55 + "ab" + help_test::Blanks(5) + "yz%",
         {x55 + "ab", help_test::Blanks(5) + "yz%", "$"}},
        {"blanks count their number",
         "a" + help_test::Blanks(58) + "bc d%",
         {"a" + help_test::Blanks(58) + "bc ", "d%", "$"}},
        {"a run counts its number but never breaks",
         "a " + help_test::Run(58, '-') + "bc%",
         {"a ", help_test::Run(58, '-') + "bc%", "$"}},
        {"colour codes take no column",
         x55 + help_test::Colour(0x0F, 0x01) + "abcdef%",
         {x55 + help_test::Colour(0x0F, 0x01) + "abcdef%", "$"}},
        {"a literal counts one", x55 + "^#^~^%abc%", {x55 + "^#^~^%abc%", "$"}},
        {"line ends", "one%two%%", {"one%", "two%", "%", "$"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Break(c.text), c.lines) << c.what;
    }
}

// When no break lies within the columns, the line runs on to the first possible place after them.
// Blanks at the start of a line are no place to break, since that would leave an empty line and
// make no progress.
TEST(LineBreakerTest, TextWithoutASoundBreakGivesSoundLines) {
    const std::string x70(70, 'x');
    const struct {
        const char* what;
        std::string text;
        Lines lines;
    } cases[] = {
        {"a word wider than the area stays whole", x70 + " tail", {x70 + " ", "tail$"}},
        {"the same after a line end", "ab cd%" + x70 + " tail", {"ab cd%", x70 + " ", "tail$"}},
        {"blanks at the start of a line",
         help_test::Blanks(80) + "ab",
         {help_test::Blanks(80) + "ab$"}},
        {"a keyword wider than the area",
         help_test::Keyword(90, 1, "k") + " b",
         {help_test::Keyword(90, 1, "k") + " ", "b$"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Break(c.text), c.lines) << c.what;
    }
}

TEST(LineBreakerTest, ATopicStopsAt254Lines) {
    std::string text;
    // More line ends than the limit: L0 to L253 are kept and the other 46 lines are dropped.
    for (int i = 0; i < 300; ++i) {
        text += "L" + std::to_string(i) + "%";
    }
    const Lines lines = Break(text);
    ASSERT_EQ(lines.size(), 254u);
    EXPECT_EQ(lines.front(), "L0%");
    EXPECT_EQ(lines.back(), "L253%");

    // The same with automatic breaks: 254 full lines, the rest dropped.
    std::string words;
    // Ten words of six columns fill a line, so 254 lines take 2540 of the 3000 words and the limit
    // is surely reached.
    for (int i = 0; i < 3000; ++i) {
        words += "word" + Byte('a' + i % 26) + " ";
    }
    const Lines many = Break(words);
    ASSERT_EQ(many.size(), 254u);
    EXPECT_EQ(many[1].size(), 60u) << "whole words of six columns";
    // Joined again, the lines must equal the start of the text, so a byte lost or doubled at a
    // break would show.
    std::string shown;
    for (const std::string& line : many) {
        shown += line;
    }
    EXPECT_EQ(shown, words.substr(0, shown.size())) << "the lines are the text's beginning";
}

} // namespace
