// The help compiler and the reader agree: a source compiled and read back topic by topic gives
// the text the source meant, the header passes the check, and the check refuses a changed byte
// of the header text or of the identifier but not one after the Ctrl-Z.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "help/help_file.h"
#include "help/help_viewer.h"
#include "helpc/help_compiler.h"
#include "screen/help/help_fixture.h"
#include "support/help_session.h"

namespace {

using namespace std::string_literals;

const std::map<std::string, std::string> kSources = {
    {"main.txt", "@index Index\n"
                 "@file more.txt\n"
                 "@topic 1 Main menu\n"
                 "Runs {2:commands} and 100% more.\n"
                 "\n"
                 "  Esc    Quits\n"},
    {"more.txt", "@topic 2 Commands\n"
                 "@entry Running\n"
                 "{include 3}Then {blanks 3}{run 2 =}.\n"
                 "@topic 3 Shared\n"
                 "Shared text.\n"},
};

std::string Compile() {
    const helpc::CompileResult result =
        helpc::CompileHelp("main.txt", [](const std::string& path) -> std::optional<std::string> {
            const auto found = kSources.find(path.substr(path.rfind('/') + 1));
            return found == kSources.end() ? std::nullopt : std::optional(found->second);
        });
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    return std::string(result.file.begin(), result.file.end());
}

struct Read {
    bool valid = false;
    std::map<int, std::string> texts;
};

// Opens `file` on a fresh machine and reads `topics` from it.
Read ReadBack(const std::string& file, std::initializer_list<int> topics) {
    Read read;
    host::headless::Harness harness;
    harness.WriteProgramFile(help_test::kHelpFile, file);
    harness.Start([&] {
        help_test::WithHelpFile(false, [&](help::HelpViewer& hv) {
            read.valid = hv.fileValid == 1;
            for (const int topic : topics) {
                hv.textLength = 0;
                help::LoadTopic(static_cast<uint8_t>(topic));
                read.texts[topic] = help_test::LoadedText(hv);
            }
        });
    });
    EXPECT_TRUE(harness.Ended()) << harness.Picture(1, 25);
    return read;
}

// The heading of a topic: its title in the heading colour, the page colour again, an empty row.
std::string Heading(const std::string& title) { return "@\xF0\x0E"s + title + "@\0\0%%"s; }

TEST(HelpRoundTrip, TopicsReadBackAsTheSourceMeantThem) {
    const Read read = ReadBack(Compile(), {1, 2, 3, 255});
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.texts.at(1), Heading("Main menu") +
                                    "Runs ~\x08\x02"
                                    "commands and 100^% more.%%" +
                                    "#\x02"
                                    "Esc#\x04"
                                    "Quits");
    EXPECT_EQ(read.texts.at(2),
              Heading("Commands") + Heading("Shared") + "Shared text.Then #\x03|\x02=.");
    // The index: its entries in order, each name, a zero and its topic.
    EXPECT_EQ(read.texts.at(255).substr(0, 40),
              "Commands\0\x02Main menu\0\x01Running\0\x02Shared\0\x03"s);
}

TEST(HelpRoundTrip, TheHeaderCheckGuardsTheTextBeforeCtrlZAndTheIdentifier) {
    const std::string file = Compile();
    const size_t ctrl_z = file.find('\x1A');
    ASSERT_LT(ctrl_z, 74U);
    struct Case {
        const char* what;
        size_t offset;
        bool accepted;
    };
    const Case cases[] = {
        {"a byte of the header text", 2, false},
        {"a byte of the identifier", help::kHelpHeaderSize + 1, false},
        {"a byte after the Ctrl-Z", ctrl_z + 1, true},
    };
    for (const Case& c : cases) {
        std::string changed = file;
        changed[c.offset] = static_cast<char>(changed[c.offset] ^ 0x01);
        EXPECT_EQ(ReadBack(changed, {}).valid, c.accepted) << c.what;
    }
}

} // namespace
