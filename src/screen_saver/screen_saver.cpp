// The saver runs inside whatever loop polled, so it leaves everything as it found it: the text
// screen (saved into a buffer of the far heap), the cursor's place and shape, the pointer, the
// current drive and directory, and no key or button of its own ending for that loop to see.
#include "screen_saver/screen_saver.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "access/password.h"
#include "machine/dos/dos.h"
#include "machine/far_heap.h"
#include "machine/machine.h"
#include "menu_model/saver_settings.h"
#include "menu_model/shell_context.h"
#include "screen_saver/builtin_savers.h"
#include "settings_handover/settings_handover.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/timer.h"
#include "ui/toolkit.h"

namespace shell {
namespace {

constexpr size_t kScreenBytes = 4000; // page 0: 80 x 25 cells of two bytes
constexpr uint8_t kProgramTextColour = 0x07;
constexpr uint8_t kBlackColour = 0x00;
constexpr int kColourTextMode = 3;

// Where the text cursor stood and how it looked.
struct CursorPlace {
    uint8_t row = 0;
    uint8_t column = 0;
    uint16_t shape = 0;
};

CursorPlace KeepCursor() {
    machine::Machine& pc = machine::Pc();
    return {pc.BiosCursorRow(), pc.BiosCursorColumn(), ui::GetCursorShape()};
}

void PutCursorBack(const CursorPlace& place) {
    machine::Pc().BiosSetCursorPosition(place.row, place.column);
    ui::SetCursorShape(place.shape);
}

// The buttons and position the driver reports now (without the toolkit's poll step, which would
// record a press for the loop that called the saver).
machine::MouseRegisters ReadDriver() {
    machine::MouseRegisters registers{machine::kMouseGetState, 0, 0, 0};
    machine::Pc().MouseInterrupt(registers);
    return registers;
}

bool KeyWaiting() {
    machine::Machine& pc = machine::Pc();
    return pc.PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardHead) !=
           pc.PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardTail);
}

// The graphic savers and Custom DOS. A kind past Custom DOS names no saver (only a damaged
// GENERAL.DAT holds one): it runs no command, whatever the texts hold, and shows a blank screen.
bool IsProgramSaver(uint8_t kind) {
    return (kind >= kSaverKaleidoscope && kind <= kSaverAlternate) || kind == kSaverCustomDos;
}

// The drive a directory names ("D:\\GAMES" is 3, counting A as 0), or nothing. A location
// without "X:" is a directory of the current drive: its first letter names no drive.
std::optional<uint8_t> DriveOf(const std::string& directory) {
    if (directory.size() < 2 || directory[1] != ':' ||
        std::isalpha(static_cast<unsigned char>(directory[0])) == 0) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(directory[0])) - 'A');
}

// The current directory of `drive` (0 = A) as a path that ChangeDirectory takes back.
std::optional<std::string> CurrentPath(machine::Dos& dos, uint8_t drive) {
    std::string directory;
    if (dos.GetCurrentDirectory(static_cast<uint8_t>(drive + 1), directory) != machine::kDosOk) {
        return std::nullopt;
    }
    return std::string(1, static_cast<char>('A' + drive)) + ":\\" + directory;
}

// Makes `directory` (and its drive, when it names one) current; false when that cannot be done.
// A user's command is then not run at all rather than elsewhere than it was meant to run: think
// of a saver command line that tidies up its own directory.
bool EnterDirectory(machine::Dos& dos, const std::string& directory) {
    if (const std::optional<uint8_t> drive = DriveOf(directory)) {
        dos.SetCurrentDrive(*drive);
        if (dos.GetCurrentDrive() != *drive) {
            return false;
        }
    }
    return dos.ChangeDirectory(directory) == machine::kDosOk;
}

// Runs the program saver through the command interpreter in its directory and answers whether
// the interpreter reported success. The text mode and the mouse settings are set again
// afterwards: a graphic program changes the screen and may reset the mouse driver.
bool RunProgramSaver(MenuState& state, const SaverState& saver) {
    machine::Machine& pc = machine::Pc();
    machine::Dos& dos = pc.DosServices();
    // The menu goes on in the drive and directories it had.
    const uint8_t drive = dos.GetCurrentDrive();
    std::vector<std::string> places;
    for (const std::optional<uint8_t> d :
         {std::optional<uint8_t>(drive), DriveOf(saver.SaverDirectory)}) {
        if (const std::optional<std::string> path = d ? CurrentPath(dos, *d) : std::nullopt) {
            places.push_back(*path);
        }
    }
    const bool placed = saver.SaverDirectory.empty() || EnterDirectory(dos, saver.SaverDirectory);
    pc.Con().SetTextAttr(kProgramTextColour);
    pc.Con().ClrScr();
    bool done = false;
    const std::optional<std::string> comspec = dos.GetEnvironment("COMSPEC");
    int status = -1;
    if (placed && comspec &&
        dos.Exec(*comspec, {"/C", saver.SaverCommand}, status) == machine::kDosOk) {
        done = status == 0;
    }
    for (const std::string& path : places) {
        dos.ChangeDirectory(path);
    }
    dos.SetCurrentDrive(drive);
    pc.Con().TextMode(kColourTextMode);
    ApplyMouseSettings(state);
    return done;
}

// One start of the saver, from the saved screen to the restored one. False when there was no
// memory for the screen's copy, and no saver ran.
bool RunOneCycle(MenuState& state) {
    SaverState& saver = Sh().saver;
    machine::Machine& pc = machine::Pc();
    ui::Toolkit& tk = ui::Tk();
    bool done = false;
    const CursorPlace cursor = KeepCursor();
    uint8_t kind = saver.SaverKind;

    machine::FarBuffer<uint8_t> screen;
    if (!screen.Resize(pc.Far(), kScreenBytes)) {
        return false;
    }
    ui::MouseHide();
    for (size_t i = 0; i < kScreenBytes; ++i) {
        screen[i] = ui::VideoPeekByte(static_cast<uint16_t>(i));
    }

    if (IsProgramSaver(kind) && !saver.SaverCommand.empty()) {
        done = RunProgramSaver(state, saver);
        kind = kSaverAscii; // when the program could not run, the Ascii saver takes over
    }

    int16_t x0 = 0;
    int16_t y0 = 0;
    if (tk.MousePresent != 0) {
        const machine::MouseRegisters start = ReadDriver();
        x0 = static_cast<int16_t>(start.cx);
        y0 = static_cast<int16_t>(start.dx);
    }
    int width = 0;
    if (!done) {
        pc.Con().SetCursorMode(machine::CursorMode::Hidden);
        pc.Con().SetTextAttr(kBlackColour);
        pc.Con().ClrScr();
        if (kind == kSaverString) {
            width =
                static_cast<int>(std::max(saver.SaverDirectory.size(), saver.SaverCommand.size()));
        }
    }
    while (!done) {
        // The saver waits for a key or the mouse; what it draws is paced by delays.
        ui::IdleUntilInput();
        if (kind == kSaverAscii) {
            AsciiPass(Sh().random);
        } else if (kind == kSaverString) {
            StringPass(Sh().random, saver.SaverDirectory, saver.SaverCommand, width);
        }
        // The keyboard first: a pass that waits for input does so at the keyboard test, and
        // the mouse read right after it then sees what arrived.
        if (KeyWaiting()) {
            done = true; // the key is thrown away below, never read here
        }
        if (tk.MousePresent != 0) {
            const machine::MouseRegisters now = ReadDriver();
            if (now.bx != 0 || static_cast<int16_t>(now.cx) != x0 ||
                static_cast<int16_t>(now.dx) != y0) {
                done = true;
            }
        }
    }

    ui::MouseHide();
    for (size_t i = 0; i < kScreenBytes; ++i) {
        ui::VideoPokeByte(static_cast<uint16_t>(i), screen[i]);
    }
    screen.Free();
    PutCursorBack(cursor);
    ui::MouseShowTimes(5);
    if (tk.MousePresent != 0) {
        while (ReadDriver().bx != 0) {
        }
    }
    ui::FlushKeys();
    ui::MarkActivity();
    return true;
}

} // namespace

// The idle check runs in every pass of the menu's loops that wait for input. Besides the idle
// timer, nothing in them is timed but by delays (which draw, so their passes are never idle) or
// by a deadline that the loop announces itself (the About box's), so the check announces the
// pass's wait for the machine: until the saver's start, or for input only when no saver starts.
bool IdleCheck(MenuState& state) {
    const SaverState& saver = Sh().saver;
    if (saver.IdleLimit == 0) {
        ui::IdleUntilInput();
        return false;
    }
    ui::Toolkit& tk = ui::Tk();
    if (ui::ReadTicks() - tk.LastActivity > saver.IdleLimit) {
        RunSaver(state);
        tk.LastActivity = ui::ReadTicks();
        return true;
    }
    // The first tick at which the check above starts the saver.
    ui::IdleUntilTick(tk.LastActivity + saver.IdleLimit + 1);
    return false;
}

void RunSaver(MenuState& state) {
    ui::MarkActivity();
    SaverState& saver = Sh().saver;
    if (saver.SaverBusy != 0 || saver.SaverKind == kSaverNone) {
        return; // a refused start still counts as activity
    }
    saver.SaverBusy = 1;
    // The saver comes back until the start password of a first start is given; a restarted run
    // (no session password) and a password of kind None end it at once.
    while (RunOneCycle(state) &&
           !access_control::CheckPassword(state, state.sessionPassword, true)) {
    }
    saver.SaverBusy = 0;
}

void InstallIdleCheck(MenuState& state) {
    ui::Tk().IdleCheck = [&state] { return IdleCheck(state); };
}

} // namespace shell
