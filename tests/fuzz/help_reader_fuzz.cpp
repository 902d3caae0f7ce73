// Fuzzes the help file reader and the page: any bytes as OMBRELIN.HLP are opened, their
// topics and index loaded, broken into lines and drawn on the first and the last page, and
// searched. Never a crash, a hang or a cell written outside the text area; the line table
// and the keywords stay within the text; a damaged file only ends the program through a fault
// code of its own (a topic too long, too many keywords).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "help/format/help_format.h"
#include "help/help_file.h"
#include "help/help_navigation.h"
#include "help/help_page.h"
#include "help/help_viewer.h"
#include "help/index_search.h"
#include "host/headless/temp_drives.h"
#include "host/offscreen/offscreen_host.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "support/help_session.h"
#include "ui/keyboard.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace {

// Blanks in a colour that no help page uses, laid over the whole screen in one BIOS call.
constexpr uint8_t kSentinelAttr = 0x5A;
constexpr uint16_t kSentinel = kSentinelAttr << 8 | ' ';
constexpr size_t kMaxTopicsTried = 3;

bool InTextArea(const help::HelpViewer& hv, int column, int row) {
    return row >= hv.textTop && row <= hv.textBottom && column >= hv.textLeft &&
           column <= hv.textRight;
}

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// Nothing was ever written outside the text area: the blanks laid there when the machine was
// made are all still there (a box that a damage opened has put back what it covered).
void CheckOutsideTextArea(const help::HelpViewer& hv) {
    // The screen as one frame: reading it cell by cell through the machine costs more than the
    // pages themselves.
    const machine::Frame frame = machine::Pc().ComposeFrame();
    for (int row = 1; row <= machine::kScreenRows; ++row) {
        for (int column = 1; column <= machine::kScreenColumns; ++column) {
            if (!InTextArea(hv, column, row)) {
                Check(frame.cells[static_cast<size_t>((row - 1) * machine::kScreenColumns + column -
                                                      1)] == kSentinel);
            }
        }
    }
}

// The keywords of the page shown stand inside the text area.
void CheckKeywords(const help::HelpViewer& hv) {
    Check(hv.keywordCount < help::kKeywordTableSize);
    for (size_t k = 0; k < hv.keywordCount; ++k) {
        const help::HelpKeyword& keyword = hv.keywordTable[k];
        Check(keyword.width >= 1 && InTextArea(hv, keyword.column, keyword.row) &&
              InTextArea(hv, keyword.column + keyword.width - 1, keyword.row));
    }
}

void CheckLines(const help::HelpViewer& hv) {
    Check(hv.textLength <= hv.textBuffer.size());
    Check(hv.lineCount >= 2 && hv.lineCount < hv.lineStarts.size());
    for (size_t k = 0; k + 1 < hv.lineCount; ++k) {
        Check(hv.lineStarts[k] <= hv.lineStarts[k + 1]);
    }
    Check(hv.lineStarts[0] == 0 && hv.lineStarts[hv.lineCount - 1u] <= hv.textLength);
}

// The topics the table names (the first few), and the index.
std::vector<uint8_t> TopicsOf(const uint8_t* data, size_t size) {
    std::vector<uint8_t> topics;
    for (size_t t = 0; t < help::kTopicCount && topics.size() < kMaxTopicsTried; ++t) {
        const size_t at = help::kTopicTableOffset + 2 * t;
        if (at + 1 < size && (data[at] | data[at + 1]) != 0) {
            topics.push_back(static_cast<uint8_t>(t));
        }
    }
    topics.push_back(help::kIndexTopic);
    return topics;
}

// Whatever box the damage opens is answered with an Esc.
void Exercise(help::HelpViewer& hv, const std::vector<uint8_t>& topics) {
    if (hv.fileValid == 0) {
        return;
    }
    Check(hv.keywordTable.Resize(machine::Pc().Far(), help::kKeywordTableSize));
    hv.active = 1;
    for (const uint8_t topic : topics) {
        help::GoToTopic(topic, false);
        if (topic != help::kIndexTopic) {
            CheckLines(hv);
        }
        help::RenderPage(0, true);
        CheckKeywords(hv);
        help::RenderPage(hv.lineCount);
        CheckKeywords(hv);
        if (topic == help::kIndexTopic) {
            help::SearchText search;
            for (const ui::KeyCode key : {ui::KeyCode{'B'}, ui::KeyCode{'E'}, ui::kKeyBackspace,
                                          ui::KeyCode{'Z'}, ui::kKeyBackspace}) {
                help::TypeAhead(key, search);
                CheckKeywords(hv);
            }
        }
    }
}

// Most inputs get a header that passes, so that the fuzzer spends its time past the check: the
// checksum and the identifier are written in unless the unused byte at 82 is odd.
std::vector<uint8_t> WithValidHeader(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    uint32_t sum = 0;
    if (size < help::kTopicTableOffset || (file[82] & 1) != 0 ||
        !help::HeaderChecksum(file.data(), help::kHelpHeaderSize - 4, sum)) {
        return file;
    }
    const uint32_t fields[2] = {sum + help::kHelpChecksumAddend, help::kHelpFileIdentifier};
    for (size_t i = 0; i < 8; ++i) {
        file[help::kHelpHeaderSize - 4 + i] = static_cast<uint8_t>(fields[i / 4] >> (8 * (i % 4)));
    }
    return file;
}

// One machine for the whole run, so that a run costs only the reading and drawing it checks.
// A run that ends the program (a fault code) unwinds out of it and leaves it half torn down, so
// the next run gets a new one.
class Session {
public:
    Session() { Fresh(); }
    void Fresh() {
        scope_.reset();
        machine::MachineOptions options;
        options.mouse_present = false;
        pc_ = std::make_unique<machine::Machine>(host_, options, drives_.Config());
        scope_.emplace(*pc_);
        // The blanks outside the text area stay from run to run, as every run checks.
        pc_->BiosScrollUp(0, kSentinelAttr, 0, 0, machine::kScreenRows - 1,
                          machine::kScreenColumns - 1);
    }
    void WriteHelpFile(const std::vector<uint8_t>& bytes) const {
        fuzz::WriteInPlace(
            drives_.Root('M') + "/OMBRELIN.HLP",
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    host::headless::TempDrives drives_; // one set of directories for the whole run
    host::offscreen::OffscreenHost host_;
    std::unique_ptr<machine::Machine> pc_;
    std::optional<machine::MachineScope> scope_;
};

// The text of the top row of the screen, read from the machine itself: the toolkit is gone
// once a fault code has ended the program.
std::string TopRow() {
    const machine::Frame frame = machine::Pc().ComposeFrame();
    std::string row;
    for (int column = 0; column < machine::kScreenColumns; ++column) {
        row.push_back(static_cast<char>(frame.cells[static_cast<size_t>(column)] & 0xFF));
    }
    return row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    const std::vector<uint8_t> bytes = WithValidHeader(data, size);
    session.WriteHelpFile(bytes);
    const std::vector<uint8_t> topics = TopicsOf(bytes.data(), bytes.size());
    try {
        help_test::WithHelpFile(true, [&](help::HelpViewer& hv) {
            Exercise(hv, topics);
            CheckOutsideTextArea(hv);
        });
    } catch (const host::offscreen::OffscreenExit& end) {
        // Only the faults a damaged topic may raise: 211h (too long), F16h (30 keywords).
        const std::string row = TopRow();
        Check(end.status == 255 &&
              (row.rfind("Error 211.", 0) == 0 || row.rfind("Error f16.", 0) == 0));
        session.Fresh();
    }
    return 0;
}
