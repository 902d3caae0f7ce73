// The help file's header check: the Ctrl-Z that ends its text, the weighted checksum of the
// words before it and the identifier; and when opening tries the file again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "help/format/help_format.h"
#include "help/help_file.h"
#include "screen/help/help_fixture.h"
#include "support/help_test_file.h"

namespace {

using help_test::HelpFileBuilder;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Converts the whole string, zero bytes and bytes after the Ctrl-Z included, and asks for the same
// size and identifier in each case, so the header bytes alone decide the result.
bool Accepted(const std::string& header) {
    return help::HeaderAccepted(Bytes(header), help::kHelpHeaderSize, help::kHelpFileIdentifier);
}

// Each case makes its header in a lambda that the loop at the end runs. A field set on the builder
// goes in before Header() computes the checksum, so the header stays consistent except for what
// the case is about. A byte changed in the returned string comes after the checksum and leaves it
// as it was.
TEST(HelpHeaderTest, TheHeaderCheck) {
    const struct {
        const char* what;
        std::function<std::string()> header;
        bool accepted;
    } cases[] = {
        {"a header as written", [] { return HelpFileBuilder().Header(); }, true},
        {"another identifier",
         [] {
             HelpFileBuilder b;
             b.identifier = help::kHelpFileIdentifier + 1;
             return b.Header();
         },
         false},
        {"checksum one above",
         [] {
             HelpFileBuilder b;
             b.checksumDelta = 1;
             return b.Header();
         },
         false},
        {"checksum one below",
         [] {
             HelpFileBuilder b;
             b.checksumDelta = -1;
             return b.Header();
         },
         false},
        {"a counted byte changed after the checksum was made",
         [] {
             std::string h = HelpFileBuilder().Header();
             // Byte 2 opens the second word, the first one with a weight above zero. A change in
             // bytes 0 or 1 would pass unnoticed, as the next case shows.
             h[2] = static_cast<char>(h[2] + 1);
             return h;
         },
         false},
        {"the first word weighs nothing",
         [] {
             std::string h = HelpFileBuilder().Header();
             // Both bytes of word 0 change. Neither new value is a Ctrl-Z, so the text still ends
             // at the same place.
             h[0] = 'X';
             h[1] = 'Y';
             return h;
         },
         true},
        {"bytes after the Ctrl-Z do not count",
         [] {
             std::string h = HelpFileBuilder().Header();
             // The loop relies on the builder's default text having its Ctrl-Z before offset 20.
             // At i = 26 it writes a second Ctrl-Z (0x1A), which must not matter because the first
             // one ends the text. It stops at 73, the last offset where a Ctrl-Z is accepted.
             for (size_t i = 20; i < 74; ++i) {
                 h[i] = static_cast<char>(i);
             }
             return h;
         },
         true},
        {"an odd byte just before the Ctrl-Z does not count",
         [] {
             HelpFileBuilder b;
             b.headerText = "ABCDE"; // Ctrl-Z at 5: words 0 and 1 count, E does not
             std::string h = b.Header();
             h[4] = 'Q';
             return h;
         },
         true},
        {"the Ctrl-Z at offset 73",
         [] {
             HelpFileBuilder b;
             // The Ctrl-Z follows the text directly, so 73 characters put it at offset 73. The
             // checksum then covers 73 / 2 = 36 whole words, and byte 72 is left over.
             b.headerText = std::string(73, 'h');
             return b.Header();
         },
         true},
        {"no Ctrl-Z before offset 74",
         [] {
             HelpFileBuilder b;
             // One character more than the case above moves the Ctrl-Z to offset 74, one past the
             // last place where it counts.
             b.headerText = std::string(74, 'h');
             return b.Header();
         },
         false},
        {"a byte 0 before the Ctrl-Z",
         [] {
             HelpFileBuilder b;
             // The length is needed: without it the string would stop at the zero. 8 letters, the
             // zero and 4 letters make 13.
             b.headerText = std::string("Ombrelin\0help", 13);
             return b.Header();
         },
         false},
        {"an empty header text",
         [] {
             HelpFileBuilder b;
             // The Ctrl-Z stands at offset 0 with no word before it. An empty text is valid,
             // unlike a text with no Ctrl-Z.
             b.headerText = "";
             return b.Header();
         },
         true},
        {"cut short before the identifier", [] { return HelpFileBuilder().Header().substr(0, 80); },
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Accepted(c.header()), c.accepted) << c.what;
    }
}

class HelpOpenTest : public help_test::HelpTest {};

TEST_F(HelpOpenTest, AMissingFileIsTriedAgainAtTheNextRequest) {
    const std::string file = HelpFileBuilder().Topic(1, "One$").Build();
    // The null file starts the program without a help file on its disk.
    RunWithFile(nullptr, [&] {
        help::OpenHelpFile();
        EXPECT_EQ(hv->fileValid, 0);
        EXPECT_EQ(hv->fileName, help_test::kHelpPath) << "kept for the next request";
        // The file appears between two requests.
        ASSERT_TRUE(harness.WriteProgramFile(help_test::kHelpFile, file));
        // The kept name is what makes this second attempt possible. Once the file is open the name
        // is emptied.
        help::OpenHelpFile();
        EXPECT_EQ(hv->fileValid, 1);
        EXPECT_TRUE(hv->fileName.empty());
        EXPECT_TRUE(hv->file.IsOpen());
    });
    // A failed ASSERT_TRUE in the lambda leaves only the lambda, so this check still runs.
    EXPECT_TRUE(harness.Ended());
}

// A refused file differs from a missing one in its name: it is emptied at the first attempt, so
// the next request has nothing to open.
TEST_F(HelpOpenTest, ARefusedFileIsNotTriedAgain) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a wrong identifier",
         [] {
             HelpFileBuilder b;
             b.identifier = 1;
             return b.Build();
         }()},
        {"shorter than the header", HelpFileBuilder().Header().substr(0, 87)},
    };
    // Accepted by the header check, so when it replaces the refused file only the rule against a
    // second attempt can keep fileValid at 0.
    const std::string good = HelpFileBuilder().Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a machine of its own instead of the fixture's, so neither files nor viewer
        // state carry over from the case before.
        host::headless::Harness one;
        one.WriteProgramFile(help_test::kHelpFile, c.file);
        one.Start([&] {
            ui::ToolkitScope toolkit(machine::Pc());
            help::HelpViewerScope scope;
            help::HelpViewer& viewer = scope.Get();
            // OpenHelpFile works on the name set here, so this call must come first.
            help::SetHelpFile(help_test::kHelpPath, help::kHelpHeaderSize,
                              help::kHelpFileIdentifier);
            help::OpenHelpFile();
            EXPECT_EQ(viewer.fileValid, 0);
            EXPECT_TRUE(viewer.fileName.empty());
            EXPECT_FALSE(viewer.file.IsOpen());
            one.WriteProgramFile(help_test::kHelpFile, good);
            help::OpenHelpFile();
            EXPECT_EQ(viewer.fileValid, 0) << "no second attempt in this run";
        });
        EXPECT_TRUE(one.Ended());
    }
}

} // namespace
