// question_box_program: a small program for the end-to-end tests. It runs a machine on the
// terminal host with the toolkit set up as the menu has it, fills the screen with rows of
// letters, asks QuestionBox("Save the changes?", "Second line", no help, Warning), and then
// shows "Answer N" on the bottom row, where N is the box's answer, waits for a key and ends with
// the answer as its exit status.
#include <cstdint>

#include "host/terminal/terminal_host.h"
#include "machine/bios.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "ui/message_box.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace {

constexpr uint8_t kBackgroundAttr = 0x1E; // yellow on blue

// Row r is the letter 'A' + r - 1, so that any cell the box leaves wrong shows.
void PaintBackground() {
    for (int row = 1; row < machine::kScreenRows; ++row) {
        for (int column = 1; column <= machine::kScreenColumns; ++column) {
            ui::VideoPokeCell(ui::CellOffset(column, row),
                              static_cast<uint16_t>(kBackgroundAttr << 8 | ('A' + row - 1)));
        }
    }
}

} // namespace

int main() {
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, machine::MachineOptions{}, machine::DosConfig{});
    machine::MachineScope machine_scope(pc);
    ui::ToolkitScope toolkit(pc);
    ui::ToolkitSetUp();
    PaintBackground();
    const ui::KeyCode answer =
        ui::QuestionBox("Save the changes?", "Second line", ui::kNoHelp, ui::kBoxWarning);
    pc.Con().GotoXY(1, machine::kScreenRows);
    pc.Con().SetTextAttr(0x0F);
    pc.Con().Printf("Answer %d", answer);
    pc.ReadKey();
    pc.Exit(answer);
}
