// GENERAL.DAT and the menu files in programDir, read and written through the machine's DOS
// services. Only a missing file counts as never saved; one that exists and cannot be read is
// never taken for a first start, and so never replaced by defaults. A save that cannot be
// completed leaves the old file as it was (the DOS create only replaces the file once the new
// one is whole, its attributes already on), and says why.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "menu_model/data_file_io.h"
#include "menu_model/file_errors.h"
#include "menu_model/menu_file_format.h"
#include "menu_model/menu_state.h"
#include "menu_model/saver_settings.h"
#include "ui/toolkit.h"

namespace shell {
namespace {

constexpr char kGeneralFileName[] = "GENERAL.DAT";

// The welcome menu that a first run shows; 174 and 175 are the code page 437 guillemets.
constexpr char kWelcomeTitle[] = "Welcome to Ombrelin";
constexpr std::array<const char*, 3> kWelcomeLines{
    " If you are not familiar with Ombrelin,",
    " press \xAE"
    "F1\xAF key to get some help.",
    " Thanks for using Ombrelin.",
};

machine::Dos& Dos() { return ui::Tk().machine.DosServices(); }

// The status of a program that could not start because its settings could not be read.
constexpr int kUnreadableStatus = 1;

std::string GeneralPath(const MenuState& state) {
    return std::string(state.programDir.View()) + kGeneralFileName;
}

std::string MenuFileName(const MenuState& state) {
    return "MENU" + std::string(state.menuId.View()) + ".DAT";
}

std::string MenuPath(const MenuState& state) {
    return std::string(state.programDir.View()) + MenuFileName(state);
}

// A file that is not there, or whose directory is not: nothing was ever saved.
bool IsMissing(machine::DosError error) {
    return error == machine::kDosFileNotFound || error == machine::kDosPathNotFound;
}

// Ends the program before anything is shown, with why on standard error: a menu whose
// settings (and so its passwords) cannot be read must not run.
[[noreturn]] void EndUnreadableGeneral(const std::string& path, machine::DosError error) {
    machine::Dos& dos = Dos();
    std::string where;
    if (dos.HostPathOf(path, where) != machine::kDosOk) {
        where = path;
    }
    const std::string message = "Ombrelin cannot read its settings file " + where + ": " +
                                std::string(FileErrorReason(error)) +
                                ". The menu was not started.\n";
    size_t done = 0;
    dos.Write(machine::kStandardErrorHandle,
              std::span(reinterpret_cast<const uint8_t*>(message.data()), message.size()), done);
    ui::Tk().machine.Exit(kUnreadableStatus);
}

// A menu that was never saved: named after the command that opens it, without its '^', and
// empty; the main menu gets the welcome texts when `welcome`. The rest of the block (the
// parent's message lines and looks) stays.
void StartUnsavedMenu(MenuState& state, bool welcome) {
    MenuBlock& menu = state.menu;
    const bool selection_valid = state.selected >= 0 && state.selected < kCommandCount;
    const std::string_view name =
        selection_valid ? menu.commands[static_cast<size_t>(state.selected)].name.View()
                        : std::string_view();
    const std::string title(name.empty() ? name : name.substr(1));
    menu.title.Set(title);
    ClearCommands(state);
    if (welcome && state.menuId.View().starts_with('0')) {
        menu.title.Set(kWelcomeTitle);
        for (size_t i = 0; i < kWelcomeLines.size(); ++i) {
            menu.messageLines[i].Set(kWelcomeLines[i]);
        }
        menu.messageLines[kMessageLineCount - 1].Clear();
    }
}

} // namespace

void LoadGeneral(MenuState& state) {
    std::array<uint8_t, kGeneralFileSize> file{};
    size_t size = 0;
    const std::string path = GeneralPath(state);
    const machine::DosError error = ReadDataFile(Dos(), path, file, size);
    if (error == machine::kDosOk) {
        DecodeGeneralFile(std::span<const uint8_t>(file.data(), size), state.general);
    } else if (!IsMissing(error)) {
        EndUnreadableGeneral(path, error);
    }
    ApplySaverSettings(state, state.general);
    state.generalModified = 0;
}

machine::DosError SaveGeneral(MenuState& state) {
    const machine::DosError error =
        WriteDataFile(Dos(), GeneralPath(state), EncodeGeneralFile(state.general));
    if (error == machine::kDosOk) {
        state.generalModified = 0;
    }
    return error;
}

void ReadMenu(MenuState& state) {
    std::array<uint8_t, kMenuFileSize> file{};
    size_t size = 0;
    const machine::DosError error = ReadDataFile(Dos(), MenuPath(state), file, size);
    state.menuReadError = IsMissing(error) ? machine::kDosOk : error;
    if (error == machine::kDosOk) {
        DecodeMenuFile(std::span<const uint8_t>(file.data(), size), state.menu);
    } else {
        StartUnsavedMenu(state, state.menuReadError == machine::kDosOk);
    }
    state.menuModified = 0;
}

void ReportMenuReadError(const MenuState& state) {
    if (state.menuReadError != machine::kDosOk) {
        ReportFileFailure("read", MenuFileName(state), state.menuReadError);
    }
}

machine::DosError SaveMenu(MenuState& state) {
    if (state.menuReadError != machine::kDosOk) {
        return state.menuReadError; // the user's file stays, whatever this menu shows
    }
    const machine::DosError error =
        WriteDataFile(Dos(), MenuPath(state), EncodeMenuFile(state.menu));
    if (error == machine::kDosOk) {
        state.menuModified = 0;
    }
    return error;
}

} // namespace shell
