#include "shell/leaving.h"

#include <string>

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "machine/scrambled_text.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace shell {
namespace {

// The banner over the screen that commands, the DOS shell and the farewell write below.
constexpr auto kBanner = machine::Scramble(" Ombrelin 1.0  \xB3  the menu shell", 0xC9);

} // namespace

void LeaveScreen(MenuState& state) {
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    con.Window(1, 1, 80, 25);
    con.SetTextAttr(0x07);
    con.ClrScr();
    con.SetTextAttr(state.menu.videoMode == kVideoColor ? 0x1F : 0x70);
    con.ClrEol();
    const std::string banner = machine::UnscrambleText(kBanner.data());
    ui::PutHotText(banner.c_str(), -1);
    con.GotoXY(1, 3);
    con.SetCursorMode(machine::CursorMode::Normal);
}

void LeaveProgram(MenuState& state) {
    LeaveScreen(state);
    machine::Dos& dos = machine::Pc().DosServices();
    const std::string directory(state.programDir.View());
    if (!directory.empty()) {
        dos.SetCurrentDrive(static_cast<uint8_t>(directory[0] - 'A'));
        // A root keeps its backslash: "C:" alone would name the drive's current directory.
        dos.ChangeDirectory(directory.size() <= 3 ? directory
                                                  : directory.substr(0, directory.size() - 1));
    }
    machine::Pc().Exit(0);
}

} // namespace shell
