// Faulty help sources: each is refused with the file and line of its fault, and no file.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "helpc/help_compiler.h"
#include "unit/helpc/help_decoder.h"

namespace {

// Lines 1 to 3; a case's own lines begin at line 4.
const std::string kHead = "@index Index\n@topic 1 One\nText.\n";

// Lets a case pass a limit by count without spelling its text out. Zero times gives an empty
// string.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Numbers the topics from 0, so a count of 255 ends at topic 254, the highest number a topic may
// have. The topics have no text and no @entry lines; each adds one index entry through its title,
// which makes the number of entries equal to the count.
std::string ManyTopics(int count) {
    std::string out = "@index Index\n";
    for (int t = 0; t < count; ++t) {
        out += "@topic " + std::to_string(t) + " T" + std::to_string(t) + "\n";
    }
    return out;
}

// One faulty set of sources. The expected text is only a beginning, so a case can leave out the
// end of a message, such as the number of lines a topic breaks into.
struct ErrorCase {
    const char* name;
    std::map<std::string, std::string> files; // main.txt is the entry
    std::string expected;                     // how the first error begins
};

// Only the first error is compared, so a fault may cause further errors without failing its case.
// What is fixed is the place it is blamed on: a fault in the text names its own line, while a
// limit on a whole topic names the topic's heading, and a limit on the index names the @index
// line.
TEST(HelpErrors, EachFaultIsReportedWhereItIs) {
    // Colour codes are three bytes wide and take no columns: a way to make big records.
    const std::string big = Repeat("{colour}", 21000) + "\n";
    const ErrorCase cases[] = {
        {"unknown directive",
         {{"main.txt", kHead + "@topics 2 X\n"}},
         "main.txt:4: unknown directive @topics"},
        {"unknown code",
         {{"main.txt", kHead + "a {blink} b\n"}},
         "main.txt:4: unknown code {blink}"},
        {"topic number too big",
         {{"main.txt", kHead + "@topic 255 X\n"}},
         "main.txt:4: bad topic number '255'"},
        {"topic number not a number",
         {{"main.txt", kHead + "@topic x X\n"}},
         "main.txt:4: bad topic number 'x'"},
        {"topic without title",
         {{"main.txt", kHead + "@topic 2\n"}},
         "main.txt:4: topic 2 has no title"},
        {"topic twice",
         {{"main.txt", kHead + "@topic 1 Again\n"}},
         "main.txt:4: topic 1 given twice (first at main.txt:2)"},
        {"keyword to a missing topic",
         {{"main.txt", kHead + "{7:Seven}\n"}},
         "main.txt:4: keyword leads to topic 7"},
        {"bad keyword number",
         {{"main.txt", kHead + "{256:x}\n"}},
         "main.txt:4: bad keyword topic '256'"},
        {"no index", {{"main.txt", "@topic 1 One\nText.\n"}}, "main.txt:1: no @index"},
        {"index twice",
         {{"main.txt", kHead + "@index Again\n"}},
         "main.txt:4: @index given twice (first at main.txt:1)"},
        {"text outside a topic",
         {{"main.txt", "@index Index\nText.\n@topic 1 One\n"}},
         "main.txt:2: text outside a topic"},
        {"entry outside a topic",
         {{"main.txt", "@index Index\n@entry X\n"}},
         "main.txt:2: @entry outside a topic"},
        {"word wider than a line",
         {{"main.txt", kHead + std::string(61, 'x') + "\n"}},
         "main.txt:4: a word wider than 60 columns"},
        {"wide run carried to a new line",
         {{"main.txt", kHead + "word{blanks 62}\n"}},
         "main.txt:4: a line 62 columns wide"},
        {"too many lines",
         {{"main.txt", kHead + Repeat("x{br}", 260) + "\n"}},
         "main.txt:2: topic 1 breaks into"},
        {"too many lines through an include",
         {{"main.txt", kHead + Repeat("x{br}", 200) + "{include 2}\n@topic 2 Two\n" +
                           Repeat("y{br}", 100) + "\n"}},
         "main.txt:2: topic 1 breaks into"},
        {"30 keywords on a page",
         {{"main.txt", kHead + Repeat("{1:k} ", 30) + "\n"}},
         "main.txt:4: 30 keywords within 18 lines"},
        {"topic too long",
         {{"main.txt", kHead + "@topic 2 Two\n" + Repeat("{colour}", 22000)}},
         "main.txt:4: topic 2 holds more than 64000 bytes"},
        {"records past 65535",
         {{"main.txt",
           kHead + "@topic 2 Two\n" + big + "@topic 3 Three\n" + big + "@topic 4 Four\n" + big}},
         "main.txt:1: the index would begin at offset"},
        {"too many index entries",
         {{"main.txt", ManyTopics(255)}},
         "main.txt:1: the index has 255 entries"},
        {"include cycle",
         {{"main.txt", kHead + "{include 2}\n@topic 2 Two\n{include 1}\n"}},
         "main.txt:6: include of topic 1 makes a cycle"},
        {"topic including itself",
         {{"main.txt", kHead + "{include 1}\n"}},
         "main.txt:4: include of topic 1 makes a cycle"},
        {"include of a missing topic",
         {{"main.txt", kHead + "{include 9}\n"}},
         "main.txt:4: include of topic 9, which does not exist"},
        {"include of the index",
         {{"main.txt", kHead + "{include 255}\n"}},
         "main.txt:4: {include N} takes a topic number"},
        {"text after include-end",
         {{"main.txt", kHead + "{include-end 2} more\n"}},
         "main.txt:4: text after {include-end N}"},
        {"text lines after include-end",
         {{"main.txt", kHead + "{include-end 2}\n\nmore\n@topic 2 Two\n"}},
         "main.txt:6: text after {include-end N}"},
        {"lone closing brace", {{"main.txt", kHead + "a } b\n"}}, "main.txt:4: unmatched }"},
        {"code not closed", {{"main.txt", kHead + "a {br\n"}}, "main.txt:4: missing }"},
        {"bad colour",
         {{"main.txt", kHead + "{colour 1G 00}\n"}},
         "main.txt:4: {colour} takes two hex bytes"},
        {"bad count",
         {{"main.txt", kHead + "{blanks 0}\n"}},
         "main.txt:4: bad count '0' in {blanks}"},
        {"bad run character",
         {{"main.txt", kHead + "{run 3 ab}\n"}},
         "main.txt:4: bad character 'ab' in {run N C}"},
        {"character without a code page 437 form",
         {{"main.txt", kHead + "\xE2\x80\x9Cquoted\xE2\x80\x9D\n"}},
         "main.txt:4: character U+201C has no code page 437 form"},
        {"tab", {{"main.txt", kHead + "a\tb\n"}}, "main.txt:4: control character U+0009"},
        {"fault in an included file",
         {{"main.txt", kHead + "@file sub/more.txt\n"},
          {"sub/more.txt", "@topic 2 Two\n{bogus}\n"}},
         "sub/more.txt:2: unknown code {bogus}"},
        {"file included twice, however it is spelt",
         {{"main.txt", kHead + "@file sub/more.txt\n@file other.txt\n"},
          {"sub/more.txt", "@file ../other.txt\n"},
          {"other.txt", ""}},
         "main.txt:5: file other.txt is included twice"},
        {"file including itself",
         {{"main.txt", kHead + "@file a.txt\n"}, {"a.txt", "@file main.txt\n"}},
         "a.txt:1: file main.txt includes itself"},
        {"missing file",
         {{"main.txt", kHead + "@file none.txt\n"}},
         "main.txt:4: cannot read none.txt"},
    };
    for (const ErrorCase& c : cases) {
        // The files come from the case's map and main.txt is the entry, so paths in the messages
        // are the map's own names, with no directory before them.
        const helpc::CompileResult result =
            helpc::CompileHelp("main.txt", helpc_test::MemoryFiles(c.files));
        // An ASSERT, because front() below needs at least one error. It ends the whole test, so
        // the cases after it are not run.
        ASSERT_FALSE(result.errors.empty()) << c.name;
        // A message shorter than the expected beginning is compared whole and simply differs,
        // since substr stops at the end of the string.
        EXPECT_EQ(result.errors.front().substr(0, c.expected.size()), c.expected)
            << c.name << ": " << result.errors.front();
        // An error must leave no bytes at all, so that a caller cannot write out a half-built help
        // file.
        EXPECT_TRUE(result.file.empty()) << c.name;
    }
}

// The other side of three limits from the test above, each at its largest accepted value: a word
// of 60 columns where 61 fail, 29 keywords close together where 30 fail, and 254 index entries
// where 255 fail. Together the two tests fix each limit to the exact number, so one that moves by
// a single step fails one of them.
TEST(HelpErrors, LimitsThemselvesPass) {
    const std::map<std::string, std::string> cases[] = {
        {{"main.txt", kHead + std::string(60, 'x') + " end\n"}},
        {{"main.txt", kHead + Repeat("{1:k} ", 29) + "\n"}},
        {{"main.txt", ManyTopics(254)}},
    };
    for (const auto& files : cases) {
        const helpc::CompileResult result =
            helpc::CompileHelp("main.txt", helpc_test::MemoryFiles(files));
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    }
}

} // namespace
