// A click whose press and release reach the terminal host in one read (a touchpad tap,
// `xdotool click`, a remote link that batches packets) opens what it clicks, as a slow click
// does: the SGR press and release written together on the "Configure" panel button open the
// Configure dialog, time after time.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "pty_terminal.h"
#include "session_fixture.h"

namespace e2e {
namespace {

constexpr char kEsc[] = "\x1b";

class BatchedClickTest : public SessionTest {
protected:
    // The 1-based cell where the word "Configure" of the panel button begins, or {0, 0}.
    static std::pair<int, int> PanelButton(PtyTerminal& terminal) {
        for (int row = 0; row < 25; ++row) {
            const std::string text = terminal.RowText(row);
            const size_t at = text.find("Configure");
            if (at == std::string::npos) {
                continue;
            }
            int column = 1;
            for (size_t i = 0; i < at; ++i) {
                const auto byte = static_cast<unsigned char>(text[i]);
                column += (byte & 0xC0) != 0x80 ? 1 : 0; // count characters, not UTF-8 bytes
            }
            return {column, row + 1};
        }
        return {0, 0};
    }
};

TEST_F(BatchedClickTest, APressAndReleaseInOneWriteOnThePanelButtonOpenConfigure) {
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(RowShows(terminal, 2, "Welcome to Ombrelin")) << terminal.ScreenText();
    const auto [column, row] = PanelButton(terminal);
    ASSERT_NE(row, 0) << terminal.ScreenText();
    const std::string cell = std::to_string(column) + ";" + std::to_string(row);
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        terminal.Send("\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m");
        ASSERT_TRUE(RowShows(terminal, 2, " Configure ")) << terminal.ScreenText();
        terminal.Send(kEsc);
        terminal.Pump(milliseconds(300)); // a lone Esc, not the start of an Alt key
        ASSERT_TRUE(RowShows(terminal, 2, "Welcome to Ombrelin")) << terminal.ScreenText();
    }
}

} // namespace
} // namespace e2e
