// Reading a topic: unscrambling with the record's key, the markup copied as it stands, includes
// that go on or end the topic, and the damaged records that show "Data Corruption." or end
// early; reading the index record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_file.h"
#include "help/help_viewer.h"
#include "help/index_entries.h"
#include "screen/help/help_fixture.h"
#include "support/help_session.h"
#include "support/help_test_file.h"
#include "ui/toolkit.h"

namespace {

using help_test::Byte;
using help_test::HelpFileBuilder;

// Builds help files in memory, loads one topic from each on a headless machine and compares the
// viewer's text buffer with the expected bytes. Load does the work for nearly all the tests: it
// writes the file, lets LoadTopic run, copies the results out of the viewer, and answers a message
// box if one holds the program up. Damage shows in two ways that the tests keep apart: a corrupt
// record raises the box, while a file that is cut short just gives less text.
struct Loaded {
    std::string text;
    // Read off the screen by Load, not reported by the loader.
    bool corruption_shown = false;
    int line_count = 0;
    std::string title; // the index's, after the counted text
};

// Loads `topic` of `file` on a fresh machine, answering any box with Esc.
Loaded Load(const std::string& file, uint8_t topic) {
    // Declared before the harness, because the program running there fills it through a reference.
    Loaded loaded;
    host::headless::Harness harness;
    harness.WriteProgramFile(help_test::kHelpFile, file);
    harness.Start([&] {
        help_test::WithHelpFile(false, [&](help::HelpViewer& hv) {
            // A failed ASSERT leaves only this lambda, so Load would still return, with empty
            // results.
            ASSERT_EQ(hv.fileValid, 1);
            help::LoadTopic(topic);
            loaded.text = help_test::LoadedText(hv);
            loaded.line_count = hv.lineCount;
            // The title shares textBuffer with the entries, so it is cut out by its start and
            // length; LoadedText covers only the counted part.
            if (topic == help::kIndexTopic) {
                const help::IndexTitle title = help::TitleOf(hv);
                loaded.title.assign(reinterpret_cast<const char*>(hv.textBuffer.data()) +
                                        title.start,
                                    title.length);
            }
        });
    });
    // As long as the program has not ended it is waiting at a box, and Esc lets it go on. A box
    // other than the corruption error fails the test here, so cases that expect no box need only
    // look at the flag.
    while (!harness.Ended()) {
        loaded.corruption_shown = harness.Row(11).find("Data Corruption.") != std::string::npos;
        EXPECT_TRUE(loaded.corruption_shown) << harness.Picture(1, 25);
        EXPECT_NE(harness.Row(8).find("Error"), std::string::npos);
        harness.TypeKey("Esc");
    }
    return loaded;
}

// Each case loads topic 1; other topics matter only when it includes them. In the nested case
// topic 1 writes 1, topic 2 gives 232 with topic 3 inside it, then follow 1, 3 and 1, which makes
// 1232131. The corrupt cases also fix how much text survives: an include that is refused adds
// nothing, and the topic around it reads on to its own end, as in "AB".
TEST(HelpTopicTest, ReadsTopics) {
    const struct {
        const char* what;
        HelpFileBuilder file;
        std::string text;
        bool corrupt;
    } cases[] = {
        {"plain text", HelpFileBuilder().Topic(1, "Hello, help.$"), "Hello, help.", false},
        {"key 0", HelpFileBuilder().Topic(1, "Key zero$", 0x00), "Key zero", false},
        {"key FFh", HelpFileBuilder().Topic(1, "Key FF$", 0xFF), "Key FF", false},
        {"nothing after the end", HelpFileBuilder().Topic(1, "Text$More"), "Text", false},
        {"no record", HelpFileBuilder().Topic(2, "Two$"), "", false},
        {"markup copied whole, its operands never ending the topic",
         HelpFileBuilder().Topic(1, "#$|\x03$@" + Byte(0) + Byte(0) + "^$" +
                                        help_test::Keyword(5, 2, "a") + "~" + Byte(2) + "$" +
                                        "$$x%$"),
         "#$|\x03$@" + Byte(0) + Byte(0) + "^$~" + Byte(5) + Byte(2) + "a" + Byte(0) + "~" +
             Byte(2) + "$$$x%",
         false},
        {"include and go on",
         HelpFileBuilder().Topic(1, "A" + help_test::Include(2) + "B$").Topic(2, "xy$", 0x33),
         "AxyB", false},
        {"include and end",
         HelpFileBuilder().Topic(1, "A" + help_test::IncludeAndEnd(2) + "B$").Topic(2, "xy$"),
         "Axy", false},
        {"nested includes",
         HelpFileBuilder()
             .Topic(1, "1" + help_test::Include(2) + "1" + help_test::Include(3) + "1$")
             .Topic(2, "2" + help_test::Include(3) + "2$")
             .Topic(3, "3$"),
         "1232131", false},
        {"the same topic included twice",
         HelpFileBuilder()
             .Topic(1, help_test::Include(2) + help_test::Include(2) + "$")
             .Topic(2, "2$"),
         "22", false},
        {"an include of a topic without a record",
         HelpFileBuilder().Topic(1, "A" + help_test::Include(9) + "B$"), "AB", false},
        {"another topic's record",
         [] {
             HelpFileBuilder b;
             // The record stands in the place of topic 1 but carries number 2, so it is refused
             // before any of its text is copied.
             b.records[1] = help_test::TopicRecord(0x10, 2, "Two$");
             return b;
         }(),
         "", true},
        {"a byte 0 in the text", HelpFileBuilder().Topic(1, std::string("ab\0cd$", 6)), "ab", true},
        {"a topic including itself", HelpFileBuilder().Topic(1, "A" + help_test::Include(1) + "B$"),
         "AB", true},
        {"a cycle through another topic",
         HelpFileBuilder()
             .Topic(1, "A" + help_test::Include(2) + "B$")
             .Topic(2, "x" + help_test::Include(1) + "y$"),
         "AxyB", true},
        {"an include of the index",
         HelpFileBuilder().Topic(1, "A" + help_test::Include(255) + "B$").Index("Index", {}), "AB",
         true},
        {"an included record of another topic",
         [] {
             HelpFileBuilder b;
             b.Topic(1, "A" + help_test::Include(2) + "B$");
             // The same mismatch one level down: topic 2's place holds a record numbered 3.
             b.records[2] = help_test::TopicRecord(0x10, 3, "Three$");
             return b;
         }(),
         "AB", true},
    };
    for (const auto& c : cases) {
        const Loaded loaded = Load(c.file.Build(), 1);
        EXPECT_EQ(loaded.text, c.text) << c.what;
        EXPECT_EQ(loaded.corruption_shown, c.corrupt) << c.what;
    }
}

TEST(HelpTopicTest, TopicsIncludingEachOtherOverAndOverStop) {
    // Each topic includes the next twice: some 2^40 includes, unless reading stops.
    HelpFileBuilder file;
    for (int t = 1; t <= 40; ++t) {
        file.Topic(t, help_test::Include(t + 1) + help_test::Include(t + 1) + "$");
    }
    // Only topic 41 has text, so each x in the buffer stands for one chain of includes followed to
    // its end.
    file.Topic(41, "x$");
    const Loaded loaded = Load(file.Build(), 1);
    EXPECT_TRUE(loaded.corruption_shown);
    // Some text proves that reading got 41 topics deep, so nesting of that depth is not refused by
    // itself.
    EXPECT_FALSE(loaded.text.empty());
    // The number of x's is left open; only stray bytes would fail this.
    EXPECT_EQ(loaded.text, std::string(loaded.text.size(), 'x'));
}

TEST(HelpTopicTest, AFileCutShortEndsTheTopicBeforeTheCodeItCut) {
    // Offsets used by the cuts below: "#" at 2 and its count at 3, "~" at 6 with width 4 at 7 and
    // topic at 8, the name at 9 to 12, "|" at 13 with operands at 14 and 15, "^x" at 16 and 17,
    // and the include at 20 to 22. A code counts only when its last operand is there.
    const std::string text = "ab#" + Byte(3) + "cd~" + Byte(4) + Byte(2) + "name|" + Byte(2) +
                             "-^xef" + help_test::Include(2) + "gh$";
    const std::string whole =
        HelpFileBuilder().Topic(1, text).Topic(2, "2$").Build(); // topic 2's record comes after
    // Topic 1 is the first record in the file, so its key is the byte at this offset.
    const size_t record = help::kRecordsOffset;
    const struct {
        size_t cut; // bytes of topic 1's text kept
        const char* text;
    } cases[] = {
        {2, "ab"},
        {3, "ab"}, // "#" without its count
        {4, "ab#\x03"},
        {8, "ab#\x03"
            "cd"}, // the keyword's width only
        {11, "ab#\x03"
             "cd"}, // two of the name's four bytes
        {13, "ab#\x03"
             "cd~\x04\x02name"},
        {15, "ab#\x03"
             "cd~\x04\x02name"}, // "|" with one operand
        {17, "ab#\x03"
             "cd~\x04\x02name|\x02-"}, // "^" alone
        {22, "ab#\x03"
             "cd~\x04\x02name|\x02-^xef"}, // "^g" without its topic
    };
    for (const auto& c : cases) {
        // The key and the topic number come before the text.
        const std::string file = whole.substr(0, record + 2 + c.cut);
        // A cut of 11 keeps offsets 0 to 10, the name's first two bytes; the whole keyword is
        // dropped and the text ends with "cd".
        EXPECT_EQ(Load(file, 1).text, c.text) << "cut after " << c.cut;
    }
    EXPECT_EQ(Load(whole.substr(0, record + 1), 1).text, "") << "no topic number";
    HelpFileBuilder past_end;
    // Sends topic 1's table entry far beyond this small file, which holds no records.
    past_end.tableOverrides[1] = 0xFFF0;
    EXPECT_EQ(Load(past_end.Build(), 1).text, "") << "a record past the end of the file";
}

TEST(HelpTopicTest, ReadsTheIndex) {
    const std::vector<help_test::IndexEntrySource> entries = {
        {"Apple", 1}, {"Banana", 2}, {"Cherry", 3}};
    // 7 + 8 + 8 = 23 bytes, given because of the zeros inside. The literals are split so that the
    // B of Banana is not read as another digit of \x01.
    const std::string body = std::string("Apple\0\x01"
                                         "Banana\0\x02"
                                         "Cherry\0\x03",
                                         23);
    const Loaded index = Load(HelpFileBuilder().Index("The index", entries).Build(), 255);
    EXPECT_EQ(index.text, body);
    EXPECT_EQ(index.title, "The index");
    // Three entries count as four lines, one more than the entries stored.
    EXPECT_EQ(index.line_count, 4);

    // The entry count as stored, not as the body holds: 255 entries stay within 8 bits.
    HelpFileBuilder many;
    // One more than 255 would wrap to 0 in 8 bits, so the line count has to stop at 255.
    many.records[255] = help_test::IndexRecord(0x42, "T", entries, 255);
    EXPECT_EQ(Load(many.Build(), 255).line_count, 255);

    // A body cut by the end of the file keeps what it has.
    const std::string whole = HelpFileBuilder().Index("T", entries).Build();
    // Five bytes less leave 18 of the body's 23: Apple with 7, Banana with 8 and "Che". The title
    // is still whole, so it comes before the body in the record.
    const Loaded cut = Load(whole.substr(0, whole.size() - 5), 255);
    EXPECT_EQ(cut.text, body.substr(0, 18));
    EXPECT_EQ(cut.title, "T");

    EXPECT_EQ(Load(HelpFileBuilder().Build(), 255).text, "") << "no index record";
}

// Does not go through Load, which would take the fatal stop for an unexpected box and press Esc.
TEST(HelpTopicTest, ATopicPastTheBufferLimitIsFatal) {
    host::headless::Harness harness;
    harness.WriteProgramFile(help_test::kHelpFile,
                             HelpFileBuilder().Topic(1, std::string(64500, 'a') + "$").Build());
    harness.Start([] {
        ui::ToolkitScope toolkit(machine::Pc());
        ui::ToolkitSetUp();
        help::HelpViewerScope scope;
        help::SetHelpFile(help_test::kHelpPath, help::kHelpHeaderSize, help::kHelpFileIdentifier);
        help::OpenHelpFile();
        help::LoadTopic(1);
    });
    // The program may still be sounding the tone; the machine's time has to move on before it ends
    // and the exit status can be read.
    if (!harness.Ended()) {
        harness.Advance(1000); // the fatal tone
    }
    EXPECT_EQ(harness.ExitStatus(), 255);
    EXPECT_EQ(harness.Row(1).substr(0, 10), "Error 211.");
}

} // namespace
