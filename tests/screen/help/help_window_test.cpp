// The help window: its frame and page over the screen and the screen put back after it, a file
// that is missing or refused, a request from inside help, the page's colours and clipping, and
// the faults when memory runs out.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "help/help_viewer.h"
#include "help/help_window.h"
#include "help_fixture.h"
#include "sample_help.h"
#include "support/help_test_file.h"

namespace {

using help_test::Byte;
using help_test::HelpFileBuilder;
using help_test::kLegend;

// Each test starts a program through the fixture, drives it with typed keys, and reads the result
// back as characters, attributes, cursor and viewer state. The patterned background is what makes
// the restore checks work: help has to cover it and later put it back cell for cell.
class HelpWindowTest : public help_test::HelpTest {
protected:
    // The background as PaintBackground leaves it, cell by cell.
    bool BackgroundShows() const {
        for (int row = 1; row <= machine::kScreenRows; ++row) {
            for (int column = 1; column <= machine::kScreenColumns; ++column) {
                // Cells count from 0 along the rows, while columns and rows count from 1. On an
                // 80-column screen column 1 of row 2 is cell 80, so it must hold 'c' (80 % 26 = 2)
                // with attribute 0x13 (80 % 7 = 3). Since 26 and 7 share no factor, the pair
                // repeats only after 182 cells, and a restore shifted by a column or a row shows
                // up.
                const int cell = (row - 1) * machine::kScreenColumns + column - 1;
                if (harness.Char(column, row) != 'a' + cell % 26 ||
                    harness.Attr(column, row) != 0x10 + cell % 7) {
                    ADD_FAILURE() << "cell " << column << "," << row;
                    // Stops at the first wrong cell, so a screen that was not restored gives one
                    // failure instead of thousands.
                    return false;
                }
            }
        }
        return true;
    }
};

// The glyph is a string, not a char, because a box-drawing character takes several bytes in UTF-8;
// n counts glyphs, not bytes.
std::string Repeat(const std::string& glyph, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += glyph;
    }
    return out;
}

// 1 + 29 + 6 + 29 + 1 = 66 glyphs, the width of columns 8 to 73. A different title length needs
// other counts on both sides.
const std::string kTopBorder = "╔" + Repeat("═", 29) + " Help " + Repeat("═", 29) + "╗";
const std::string kBottomBorder = "╚" + Repeat("═", 64) + "╝";

// A row of the window, columns 8 to 73: the text area holds `text`.
std::string FrameRow(const std::string& text) {
    std::string area = text;
    // Pads short text and cuts long text to 61 columns. resize counts bytes, so the text passed in
    // must be plain ASCII.
    area.resize(61, ' ');
    // Border, two blanks, 61 columns of text, a blank and the border make 66, which puts the text
    // in columns 11 to 71.
    return "║  " + area + " ║";
}

TEST_F(HelpWindowTest, OpensAFramedPageOverTheScreenAndPutsTheScreenBack) {
    OpenHelp(help_test::SampleFile(), 1);
    // "Third" has five letters in a keyword seven wide, which is why two blanks stand before the
    // full stop.
    EXPECT_EQ(harness.Picture(3, 6, 8, 73), kTopBorder + "\n" + FrameRow("First line.") + "\n" +
                                                FrameRow("See Second and Third  .") + "\n" +
                                                FrameRow("Line 3"));
    EXPECT_EQ(harness.Picture(22, 22, 8, 73), kBottomBorder);
    // The picture runs two columns past the frame to take in the shadow. Row 3 has none ('?' is a
    // colour outside the legend), so the shadow starts one row down. In row 5 the keywords take
    // columns 15 to 20 and 26 to 32, padding included.
    EXPECT_EQ(harness.AttrPicture(3, 5, 8, 75, kLegend),
              std::string(66, 'B') + "??\n" + "BB" + std::string(62, 'p') + "BBss\n" + "BBppppp" +
                  std::string(6, 'k') + "ppppp" + std::string(7, 'k') + std::string(39, 'p') +
                  "BBss");
    // Below the window the shadow starts two columns in, at column 10, and runs to column 75.
    EXPECT_EQ(harness.AttrPicture(23, 23, 8, 75, kLegend), "??" + std::string(66, 's'));
    const host::headless::CursorView cursor = harness.Cursor();
    // One column to the left of the text, which starts at column 11.
    EXPECT_EQ(cursor.column, 10);
    EXPECT_EQ(cursor.row, 4);
    EXPECT_EQ(cursor.style, machine::CursorStyle::Underline);
    EXPECT_TRUE(harness.Pointer().visible);
    EXPECT_EQ(hv->active, 1);

    harness.TypeKey("Esc");
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(BackgroundShows());
    // Position and shape all differ from the ones help used (10, 4, underline), so a cursor that
    // was not put back cannot pass.
    EXPECT_EQ(harness.Cursor().column, 6);
    EXPECT_EQ(harness.Cursor().row, 24);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Block);
    EXPECT_TRUE(harness.Pointer().visible);
    EXPECT_EQ(hv->active, 0);
    EXPECT_TRUE(hv->textBuffer.empty() && hv->lineStarts.empty() && hv->keywordTable.empty())
        << "the buffers are given back";
    // Screen copy, keyword table, text and line table must all be returned; one forgotten block
    // leaves this above zero.
    EXPECT_EQ(harness.Pc().Far().Used(), 0u);
}

TEST_F(HelpWindowTest, AMissingFileIsReportedAndTriedAgainAtTheNextRequest) {
    OpenHelp(nullptr, 1);
    EXPECT_NE(harness.Row(11).find("Help File Not Found."), std::string::npos);
    EXPECT_NE(harness.Row(8).find(" Error "), std::string::npos);
    harness.TypeKey("Esc");
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(BackgroundShows());

    // The file appears only after the first failure, so the window can open at F2 only if the
    // viewer looks for the file again.
    harness.WriteProgramFile(help_test::kHelpFile, help_test::SampleFile());
    harness.TypeKey("F2");
    EXPECT_EQ(harness.Picture(3, 3, 8, 73), kTopBorder);
}

TEST_F(HelpWindowTest, ARefusedFileIsReportedAtEveryRequest) {
    HelpFileBuilder spoilt = help_test::SampleBuilder();
    // Makes the stored checksum wrong while the file is there to be found, which tells a refused
    // file from a missing one.
    spoilt.checksumDelta = 1;
    OpenHelp(spoilt.Build(), 1);
    EXPECT_NE(harness.Row(11).find("Help File Not Found."), std::string::npos);
    harness.TypeKey("Esc");
    // A good file is now in place, so the same message at F2 shows that the refusal is remembered
    // and not found anew.
    harness.WriteProgramFile(help_test::kHelpFile, help_test::SampleFile());
    harness.TypeKey("F2");
    EXPECT_NE(harness.Row(11).find("Help File Not Found."), std::string::npos)
        << "not tried again in this run";
    harness.TypeKey("Esc");
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(BackgroundShows());
}

TEST_F(HelpWindowTest, AHelpRequestWhileHelpIsOpenDoesNothing) {
    OpenHelp(help_test::SampleFile(), 1);
    const std::string page = TextArea();
    bool ask = true;
    int answered = 0;
    // Anything that polls while help is open may ask for help: here, the idle check.
    tk->IdleCheck = [&] {
        // Cleared before the call, so polling inside ShowHelp could not ask a second time and
        // recurse.
        if (ask) {
            ask = false;
            help::ShowHelp(3);
            // Reached only when the inner ShowHelp returns, so a count of 1 proves that the
            // request came back without waiting for keys in a window of its own.
            ++answered;
        }
        return false;
    };
    harness.TypeKey("F2");
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(TextArea(), page);
    EXPECT_EQ(hv->currentTopic, 1);
    // Topic 3 must not even be recorded as a visited page.
    EXPECT_EQ(hv->historyCount, 0);
    harness.TypeKey("Esc");
    EXPECT_EQ(closes, 1);
}

TEST_F(HelpWindowTest, ColourCodesOnThePage) {
    HelpFileBuilder file;
    // "cd" is expected in 0x01 and "runs on" in 0x74, while Colour(0, 0) brings "ef" back to the
    // page colour. The last code stands before the line end, so its effect is first seen in the
    // next row.
    std::string text = "ab" + help_test::Colour(0x0F, 0x01) + "cd" + help_test::Colour(0, 0) +
                       "ef" + help_test::Colour(0xF0, 0x04) + "%runs on%";
    // Makes the topic longer than the 18 text rows, 4 to 21, so that it can scroll.
    for (int i = 0; i < 30; ++i) {
        text += "x%";
    }
    file.Topic(7, text + "$");
    OpenHelp(file.Build(), 7);
    const std::map<uint8_t, char> legend = {{help_test::kPage, 'p'}, {0x01, '1'}, {0x74, '4'}};
    EXPECT_EQ(harness.Picture(4, 5, 11, 20), "abcdef\nruns on");
    EXPECT_EQ(harness.AttrPicture(4, 5, 11, 20, legend), "pp11pppppp\n4444444ppp")
        << "the colour runs on into the next row; the rest of a row is in the page colour";

    harness.TypeKey("Ctrl+PgDn");
    harness.TypeKey("Ctrl+PgUp");
    EXPECT_EQ(harness.AttrPicture(5, 5, 11, 20, legend), "4444444ppp") << "every redraw the same";
    for (int i = 0; i < 18; ++i) {
        harness.TypeKey("Down"); // the 18th scrolls a line
    }
    // The cursor starts in row 4, so 17 presses reach row 21 and the next one scrolls. The checks
    // below mean nothing unless exactly the first line has gone.
    ASSERT_EQ(hv->topLine, 1);
    EXPECT_EQ(harness.Picture(4, 4, 11, 20), "runs on");
    EXPECT_EQ(harness.AttrPicture(4, 4, 11, 20, legend), "pppppppppp")
        << "a colour code scrolled off the top has no effect";

    // Without file colours (monochrome and LCD), the codes are skipped.
    hv->fileColours = 0;
    Reopen(7);
    EXPECT_EQ(harness.Picture(4, 5, 11, 20), "abcdef\nruns on");
    EXPECT_EQ(harness.AttrPicture(4, 5, 11, 20, legend), "pppppppppp\npppppppppp");
}

TEST_F(HelpWindowTest, MarkupAndIncludesOnThePage) {
    HelpFileBuilder file;
    // Literal lets '$' be shown where a bare one would end the topic. The '$' of topic 8 ends only
    // the included text: topic 7 goes on after Include, but not after IncludeAndEnd, so "not read"
    // must not appear.
    file.Topic(7, help_test::Blanks(3) + "x" + help_test::Run(4, '=') + help_test::Literal('#') +
                      help_test::Literal('$') + help_test::Include(8) + "%" +
                      help_test::Keyword(6, 8, "key") + "." + help_test::IncludeAndEnd(8) +
                      "not read$")
        .Topic(8, "<8>$");
    OpenHelp(file.Build(), 7);
    EXPECT_EQ(harness.Picture(4, 6, 11, 71), "   x====#$<8>\nkey   .<8>\n");
    // "key" is coloured over its full width of six, columns 11 to 16.
    EXPECT_EQ(harness.AttrPicture(5, 5, 11, 18, kLegend), "kkkkkkpp");
}

TEST_F(HelpWindowTest, NothingIsWrittenPastTheTextArea) {
    HelpFileBuilder file;
    // Every piece tests the right edge in its own way. The 70 x's are cut at 61 and "tail" wraps
    // to a new row; the run of dashes wraps after "a" and is cut as well; the keyword 90 wide
    // stops at column 71; the 80 blanks leave their row empty.
    file.Topic(7, std::string(70, 'x') + " tail%a " + help_test::Run(70, '-') + "%" +
                      help_test::Keyword(90, 1, "wide") + "%" + help_test::Blanks(80) + "b$");
    OpenHelp(file.Build(), 7);
    EXPECT_EQ(harness.Picture(4, 9, 8, 73), FrameRow(std::string(61, 'x')) + "\n" +
                                                FrameRow("tail") + "\n" + FrameRow("a") + "\n" +
                                                FrameRow(std::string(61, '-')) + "\n" +
                                                FrameRow("wide") + "\n" + FrameRow(""));
    EXPECT_EQ(harness.AttrPicture(4, 9, 71, 73, kLegend), "pBB\npBB\npBB\npBB\nkBB\npBB");
    harness.TypeKey("Tab");
    EXPECT_EQ(harness.AttrPicture(8, 8, 70, 73, kLegend), "ccBB") << "lit up to textRight";
}

// A topic of `lines` short lines.
std::string Lines(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "l%";
    }
    return text + "$";
}

// A topic of `count` one-letter keywords on one line.
std::string Keywords(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += help_test::Keyword(1, 1, "k") + " ";
    }
    return text + "$";
}

TEST_F(HelpWindowTest, RunningOutOfMemoryAndTooManyKeywords) {
    HelpFileBuilder file = help_test::SampleBuilder();
    // Topic 4 has enough lines to outgrow the first line table, and topic 5 enough text to outgrow
    // the first text block.
    file.Topic(4, Lines(60)).Topic(5, std::string(1000, 'a') + "$");
    // One topic on each side of the limit: 29 keywords still open, 30 end the program.
    file.Topic(6, Keywords(29)).Topic(9, Keywords(30));
    std::vector<help_test::IndexEntrySource> big;
    big.reserve(100);
    for (int i = 0; i < 100; ++i) {
        // Counting from 100 keeps every number at three digits, so the entries stay in order as
        // text. The names alone take 100 * 16 = 1600 bytes, more than kText.
        big.push_back({"Entry number " + std::to_string(100 + i), 1});
    }
    HelpFileBuilder big_index = help_test::SampleBuilder();
    big_index.Index("Big", big);
    const std::string sample = file.Build();
    constexpr size_t kScreen = 4000;
    constexpr size_t kKeywords = 120;
    constexpr size_t kText = 1024;
    constexpr size_t kLines = 100;
    const struct {
        const char* what;
        // A reference, so `sample` has to outlive the table. The temporary from big_index.Build()
        // lives as long as the array because it is bound in the braced initializer.
        const std::string& file;
        uint8_t topic;
        // Pays for every block taken before the one named and leaves nothing for that one. For
        // "the first text block" it is 4000 + 120 = 4120 bytes: the screen copy and keyword table
        // fit, the text does not.
        size_t budget;
        // Empty when the program must still be running.
        std::optional<int> status;
        const char* message; // on row 1
    } cases[] = {
        {"no room for the screen copy", sample, 1, kScreen - 1, std::nullopt, ""},
        {"the keyword table", sample, 1, kScreen, 255, "Error 115."},
        {"the first text block", sample, 1, kScreen + kKeywords, 255, "Error 210."},
        {"growing the text", sample, 5, kScreen + kKeywords + kText, 255, "Error 212."},
        {"the line table", sample, 1, kScreen + kKeywords + kText, 255, "Error 213."},
        {"growing the line table", sample, 4, kScreen + kKeywords + kText + kLines, 255,
         "Error 214."},
        {"the index", big_index.Build(), 255, kScreen + kKeywords + kText, 0, ""},
        {"30 keywords on a page", sample, 9, 100000, 255, "Error f16."},
        {"29 keywords on a page", sample, 6, 100000, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::headless::HarnessOptions options;
        options.machine.far_heap_bytes = c.budget;
        host::headless::Harness one(options);
        one.WriteProgramFile(help_test::kHelpFile, c.file);
        int returned = 0;
        one.Start([&] {
            ui::ToolkitScope toolkit(machine::Pc());
            ui::ToolkitSetUp();
            help::HelpViewerScope scope;
            help::SetHelpFile(help_test::kHelpPath, help::kHelpHeaderSize,
                              help::kHelpFileIdentifier);
            help::ShowHelp(c.topic);
            ++returned;
            // Keeps the program alive after ShowHelp returns, so a quiet return is not mistaken
            // for an exit.
            for (;;) {
                ui::PollKey();
            }
        });
        if (!one.Ended()) {
            one.Advance(1000);
        }
        EXPECT_EQ(one.ExitStatus(), c.status);
        if (c.status == 255) {
            EXPECT_EQ(one.Row(1).substr(0, 10), c.message);
        }
        if (!c.status) {
            // Two cases have no status, and this tells them apart: with 3999 bytes ShowHelp gives
            // up and returns, with 29 keywords it is still showing the page.
            EXPECT_EQ(returned, c.budget < kScreen ? 1 : 0) << "returned without a word";
        }
    }
}

} // namespace
