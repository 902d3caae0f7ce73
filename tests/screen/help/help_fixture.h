// A headless machine with the toolkit and a help viewer whose help file is OMBRELIN.HLP of the
// program directory, and helpers to read what the viewer loaded.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "help/format/help_format.h"
#include "help/help_viewer.h"
#include "help/help_window.h"
#include "host/headless/harness.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "screen/ui/toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/screen_cells.h"

namespace help_test {

inline constexpr const char* kHelpFile = "OMBRELIN.HLP";
inline constexpr const char* kHelpPath = "M:\\OMBRELIN.HLP";

// The loaded text, textBuffer[0, textLength).
inline std::string LoadedText(const help::HelpViewer& hv) {
    return std::string(reinterpret_cast<const char*>(hv.textBuffer.data()), hv.textLength);
}

// The lines of the loaded topic as lineStarts cuts them.
inline std::vector<std::string> LoadedLines(const help::HelpViewer& hv) {
    std::vector<std::string> lines;
    for (int k = 0; k + 1 < hv.lineCount; ++k) {
        const auto begin = hv.lineStarts[static_cast<size_t>(k)];
        const auto end = hv.lineStarts[static_cast<size_t>(k) + 1];
        lines.emplace_back(reinterpret_cast<const char*>(hv.textBuffer.data()) + begin,
                           end - begin);
    }
    return lines;
}

// The window's colours in the tests, with their letters in attribute pictures.
inline constexpr uint8_t kBorder = 0x1F;
inline constexpr uint8_t kPage = 0x70;
inline constexpr uint8_t kKeyword = 0x71;
inline constexpr uint8_t kCurrent = 0x4E;
inline constexpr uint8_t kShadow = 0x08;
inline const std::map<uint8_t, char> kLegend = {
    {kBorder, 'B'}, {kPage, 'p'}, {kKeyword, 'k'}, {kCurrent, 'c'}, {kShadow, 's'}};

class HelpTest : public ui_test::ToolkitTest {
protected:
    explicit HelpTest(host::headless::HarnessOptions options = {})
        : ToolkitTest(std::move(options)) {}

    // Writes the help file (unless null) and runs `body` as the program with the viewer bound
    // and given the file's path; the viewer stays readable while the program waits.
    void RunWithFile(const std::string* file, std::function<void()> body) {
        if (file != nullptr) {
            harness.WriteProgramFile(kHelpFile, *file);
        }
        Run([this, body = std::move(body)] {
            help::HelpViewerScope scope;
            hv = &scope.Get();
            help::SetHelpFile(kHelpPath, help::kHelpHeaderSize, help::kHelpFileIdentifier);
            ui::Tk().ShowHelp = help::ShowHelp;
            body();
        });
    }

    // Opens help at `topic` over a patterned screen, with the cursor a block at column 6 of
    // row 24 and the colours of kLegend; after it closes, any key opens it again (at `topic`,
    // which the test may change). Without a file, none is written.
    void OpenHelp(const std::string* file, uint8_t first_topic) {
        topic = first_topic;
        RunWithFile(file, [this] {
            help::SetHelpColours(kBorder, kPage, kKeyword, kCurrent, 1);
            PaintBackground();
            machine::Pc().BiosSetCursorPosition(23, 5);
            ui::SetCursorShape(machine::kCursorShapeColourBlock);
            for (;;) {
                help::ShowHelp(topic);
                ++closes;
                while (ui::PollKey() == ui::KEY_NONE) {
                }
            }
        });
    }
    void OpenHelp(const std::string& file, uint8_t first_topic) { OpenHelp(&file, first_topic); }

    // Closes the window with Esc and opens it again at `next`.
    void Reopen(uint8_t next) {
        harness.TypeKey("Esc");
        topic = next;
        harness.TypeKey("F2");
    }

    // Letters in a repeating colour, so that any cell put back wrong shows.
    static void PaintBackground() {
        for (int row = 1; row <= machine::kScreenRows; ++row) {
            for (int column = 1; column <= machine::kScreenColumns; ++column) {
                const int cell = (row - 1) * machine::kScreenColumns + column - 1;
                const auto attr = static_cast<uint16_t>(0x10 + cell % 7);
                ui::VideoPokeCell(ui::CellOffset(column, row),
                                  static_cast<uint16_t>(attr << 8 | ('a' + cell % 26)));
            }
        }
    }

    // The text area, columns 11 to 71 of rows 4 to 21.
    std::string TextArea() const { return harness.Picture(4, 21, 11, 71); }

    help::HelpViewer* hv = nullptr;
    uint8_t topic = 0;
    int closes = 0;
};

} // namespace help_test
