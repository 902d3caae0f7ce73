// The compiler lays topics out with the viewer's line breaking and measures what each line shows.
#include <gtest/gtest.h>

#include <string>

#include "helpc/line_breaker.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Ten words of five letters and a last one of one letter: 61 columns.
std::string Words61() {
    std::string line;
    for (int i = 0; i < 10; ++i) {
        line += "abcde ";
    }
    return line + "x";
}

struct BreakCase {
    const char* name;
    std::string text;
    std::vector<size_t> starts;
    bool unsound = false;
};

TEST(LineBreaker, BreaksAsTheViewerDoes) {
    const std::string nine_words = Words61().substr(0, 54);
    const BreakCase cases[] = {
        // The first line has 61 columns; after a "%" the same words break before the last one.
        {"first line 61, later lines 60", Words61() + "%" + Words61() + "$", {0, 62, 122, 124}},
        {"a keyword breaks before its ~",
         nine_words + "~\x0A\x01"
                      "0123456789$",
         {0, 54, 68}},
        {"a blank run breaks before its #",
         nine_words + "#\x0A"
                      "ab$",
         {0, 54, 59}},
        {"colour codes take no columns", "@\x1F\x0E" + Words61().substr(0, 60) + "%$", {0, 64, 65}},
        {"a word with no place to break", std::string(62, 'x') + "$", {}, true},
    };
    for (const BreakCase& c : cases) {
        const helpc::LineTable table = helpc::BreakLines(Bytes(c.text));
        EXPECT_EQ(table.unsound_at.has_value(), c.unsound) << c.name;
        if (!c.unsound) {
            EXPECT_EQ(table.starts, c.starts) << c.name;
        }
    }
}

TEST(LineBreaker, MeasuresWhatALineShows) {
    const std::vector<uint8_t> text = Bytes("ab#\x05|\x03=@\x01\x02^%~\x04\x07"
                                            "Name%next");
    const helpc::LineShape shape = helpc::MeasureLine(text, 0, text.size());
    EXPECT_EQ(shape.width, 2 + 5 + 3 + 1 + 4);
    EXPECT_EQ(shape.keywords, std::vector<size_t>{12});
}

} // namespace
