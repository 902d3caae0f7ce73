// The help file the compiler writes, read back: header, topic table, record texts, index.
#include <gtest/gtest.h>

#include <string>

#include "help/format/help_format.h"
#include "helpc/help_compiler.h"
#include "unit/helpc/help_decoder.h"

namespace {

using namespace std::string_literals;
using helpc_test::MemoryFiles;
using helpc_test::RecordText;

// An EXPECT is used because gtest's ASSERT macros need a function that returns void. A failed
// compile is therefore reported, with its first error, and the caller still goes on with whatever
// file came back.
std::vector<uint8_t> Compile(const std::string& source) {
    const helpc::CompileResult result =
        helpc::CompileHelp("main.txt", MemoryFiles({{"main.txt", source}}));
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    return result.file;
}

TEST(HelpOutput, HeaderPassesTheViewersCheckAndTheTableNamesEveryRecord) {
    const std::vector<uint8_t> file =
        Compile("@index Contents\n@topic 0 Zero\nA.\n@topic 7 Seven\nB.\n");
    ASSERT_GT(file.size(), help::kRecordsOffset);

    uint32_t sum = 0;
    ASSERT_TRUE(help::HeaderChecksum(file.data(), help::kTopicTableOffset, sum));
    // The stored checksum fills the last four header bytes and is the computed sum plus a fixed
    // addend, so the bare sum would not match.
    EXPECT_EQ(helpc_test::Field(file, help::kHelpHeaderSize - 4, 4),
              sum + help::kHelpChecksumAddend);
    EXPECT_EQ(helpc_test::Field(file, help::kHelpHeaderSize, 4), help::kHelpFileIdentifier);
    EXPECT_EQ(helpc_test::Field(file, 82, 2), 0u);
    EXPECT_EQ(helpc_test::Field(file, 86, 2), 0u);

    std::vector<size_t> records;
    // Goes through each topic number a byte can hold. Topics 0 and 7 come from the source and 255
    // is the index, whose offset RecordOffset takes from the header instead of the table. The
    // offsets are therefore collected in the order 0, 7, 255.
    for (int t = 0; t <= 255; ++t) {
        const size_t offset = helpc_test::RecordOffset(file, t);
        const bool defined = t == 0 || t == 7 || t == 255;
        EXPECT_EQ(offset != 0, defined) << "topic " << t;
        if (defined) {
            EXPECT_GE(offset, help::kRecordsOffset);
            EXPECT_LT(offset, file.size());
            records.push_back(offset);
        }
    }
    // A value here also shows that the table leads to the right record, since RecordText answers
    // nothing when the record's own topic byte differs.
    EXPECT_TRUE(RecordText(file, 0).has_value());
    EXPECT_TRUE(RecordText(file, 7).has_value());
    // Each record has a key of its own.
    EXPECT_NE(file[records[0]], file[records[1]]);
    // The key is a record's first byte, so comparing the bytes at two offsets compares their keys.
    // Neighbours are compared: 0 with 7, then 7 with 255.
    EXPECT_NE(file[records[1]], file[records[2]]);
}

// The texts are std::string because some expected ones contain zero bytes, at which a plain C
// string would stop.
struct TextCase {
    const char* name;
    std::string body;     // the source lines under "@topic 1 T"
    std::string expected; // the record's text after the heading and its empty line
};

// Every topic opens with its title in yellow on the page's background, then an empty
// line.
const std::string kHeading = "@\xF0\x0ET@\0\0%%"s;

TEST(HelpOutput, SourceTextBecomesMarkup) {
    // A literal is split after a hex escape when the next character could be read as another hex
    // digit: "\x02F1" would be one escape, not a 2 and "F1". Those with zero bytes need the s
    // suffix to keep their full length. In the fixed line case, the two leading blanks become a
    // run of 2 and the three after F1 a run of 3, while the single blank in "Help me" stays as it
    // is.
    const TextCase cases[] = {
        {"lines join into a paragraph", "one\ntwo\n", "one two$"},
        {"blank lines make one empty row", "\n\na\n\n\nb\n\n", "a%%b$"},
        {"a single leading space is a paragraph line", " @home\n", "^@home$"},
        {"fixed line blanks become runs", "  F1   Help me\n",
         "#\x02"
         "F1#\x03"
         "Help me$"},
        {"fixed lines stand alone and end a paragraph",
         "Keys:\n  F1  Help\n  Esc  Quit\nMore\nhere\n",
         "Keys:%#\x02"
         "F1#\x02"
         "Help%#\x02"
         "Esc#\x02"
         "Quit%More here$"},
        {"markup characters are escaped", "50% #1 a|b @x ^ ~ $\n", "50^% ^#1 a^|b ^@x ^^ ^~ ^$$"},
        {"doubled braces are braces", "{{x}}\n", "{x}$"},
        {"keyword", "see {2:Two words}\n",
         "see ~\x09\x02"
         "Two words$"},
        {"keyword to the index", "{255:Index}\n",
         "~\x05\xFF"
         "Index$"},
        {"colours", "{colour 1F 0e}x{colour}y{bright}z{/bright}\n",
         "@\x1F\x0Ex@\0\0y@\xF0\x0Ez@\0\0$"s},
        {"blank runs and character runs", "{blanks 5}|{run 3 =}{run 2 0xC4}\n",
         "#\x05^||\x03=|\x02\xC4$"},
        {"a line end eats the blanks around it", "a {br} b\nc{br}\nd\n", "a%b c%d$"},
        {"code page 437", "\xC3\xA9 \xE2\x96\x91\n", "\x82 \xB0$"},
        {"include goes on", "x {include 2} y\n",
         "x ^g\x02"
         " y$"},
        {"include that ends the topic", "x\n{include-end 2}\n\n", "x ^G\x02"},
    };
    for (const TextCase& c : cases) {
        // Topic 2 is there so that the keyword and include cases have a target. Topic 1 comes
        // last, so its body runs to the end of the source.
        const std::vector<uint8_t> file =
            Compile("@index Index\n@topic 2 Two\nx\n@topic 1 T\n" + c.body);
        EXPECT_EQ(RecordText(file, 1), kHeading + c.expected) << c.name;
    }
}

TEST(HelpOutput, TitleOnlyTopicIsItsHeading) {
    const std::vector<uint8_t> file = Compile("@index Index\n@topic 1 50% off\n\n");
    // The title's "%" is escaped like one in the body. With nothing to show below it, the topic
    // also loses the empty line that kHeading ends in, so "$" follows the colour reset directly.
    EXPECT_EQ(RecordText(file, 1), "@\xF0\x0E"
                                   "50^% off@\0\0$"s);
}

// Four titles and four entries make eight names, and the repeated "beta" of topic 3 leaves seven.
// "alpha" stays beside "Alpha" in topic 1 because only an exact repeat is dropped. The accented
// entry is stored as code page 437 bytes, and its first byte, 0x90, sorts after "_" at 0x5F.
TEST(HelpOutput, IndexListsTitlesAndEntriesInSearchOrder) {
    const std::vector<uint8_t> file = Compile("@index Contents\n"
                                              "@topic 3 beta\n"
                                              "@entry beta\n"
                                              "@topic 1 Alpha\n"
                                              "@entry alpha\n"
                                              "@entry Zeta\n"
                                              "@topic 2 _under\n"
                                              "@entry \xC3\x89t\xC3\xA9\n"
                                              "@topic 4 Alpha\n");
    const helpc_test::DecodedIndex index = helpc_test::ReadIndex(file);
    EXPECT_EQ(index.title, "Contents");
    // Letters compare as capitals, so "_" sorts after "Z"; ties go by name, then by topic; the
    // entry that repeats its topic's title is kept once.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Alpha", 1}, {"Alpha", 4},  {"alpha", 1},     {"beta", 3},
        {"Zeta", 1},  {"_under", 2}, {"\x90t\x82", 2},
    };
    EXPECT_EQ(index.entries, expected);
    // The count is a field of its own in the record, while ReadIndex finds the entries by the body
    // length, so the two have to be checked separately.
    EXPECT_EQ(index.entry_count, 7);
}

} // namespace
