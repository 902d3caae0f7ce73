// Names quoted for the host shell: one word each, whatever they hold.
#include <gtest/gtest.h>

#include "browser/shell_word.h"

namespace {

// Checks how a text becomes one shell word: plain characters stay bare, and a text with others, or
// an empty one, goes into single quotes.
TEST(ShellWord, QuotesWhatTheShellWouldReadOtherwise) {
    struct Case {
        std::string text;
        std::string word;
    };
    const Case cases[] = {
        {"notes.txt", "notes.txt"},
        {"/home/ann/My_File-2,v+1@x%y=z:w", "/home/ann/My_File-2,v+1@x%y=z:w"},
        {"", "''"},
        {"a b", "'a b'"},
        {"a; rm x", "'a; rm x'"},
        {"it's", "'it'\\''s'"},
        {"$(id)`x`", "'$(id)`x`'"},
        {"*?[~]#!&|<>\\\"\n", "'*?[~]#!&|<>\\\"\n'"},
        {"-n", "-n"},
        {"caf\x82.txt", "'caf\x82.txt'"}, // bytes beyond ASCII pass through, quoted
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browser::QuotedForShell(c.text), c.word) << c.text;
    }
}

TEST(ShellWord, TypedTextBecomesQuotedWords) {
    struct Case {
        std::string text;
        std::string arguments;
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"one  two\tthree", "one two three"},
        {"a;b", "'a;b'"},
        {"'a b' \"c d\"", "'a b' 'c d'"},
        {"x'a b'y", "'xa by'"},
        {"''", "''"},
        {"\"\" a", "'' a"},
        {"it's", "'it'\\''s'"}, // a quote with no partner is a character
        {"say \"hi", "say '\"hi'"},
        {"\\'a b\\'", "''\\''a' 'b'\\'''"}, // a backslash makes the quote after it literal
        {"C:\\A\\B", "'C:\\A\\B'"},         // and is a character everywhere else
        {"a\nb\rc", "a b c"},               // line ends separate words
        {"'a\nb'", "'a b'"},                // and never stay inside one
        {"\x82t\x82", "'\x82t\x82'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browser::ArgumentsForShell(c.text), c.arguments) << c.text;
    }
}

// A chosen file is put into the field already quoted: the answer gives back that same word.
TEST(ShellWord, AQuotedWordComesBackUnchanged) {
    for (const std::string name :
         {"notes.txt", "a b", "a; rm x", "it's", "''", "$(id)`x`", "C:\\X", "caf\x82.txt"}) {
        const std::string word = browser::QuotedForShell(name);
        EXPECT_EQ(browser::ArgumentsForShell(word), word) << name;
    }
}

// The prefix ./ goes on before the quoting, so it stands inside the quotes of './my game', and a
// leading dash, as in -rf, cannot be read as an option.
TEST(ShellWord, AChosenProgramIsNamedFromItsDirectory) {
    EXPECT_EQ(browser::CommandWordForFile("run.sh"), "./run.sh");
    EXPECT_EQ(browser::CommandWordForFile("my game"), "'./my game'");
    EXPECT_EQ(browser::CommandWordForFile("-rf"), "./-rf");
}

} // namespace
