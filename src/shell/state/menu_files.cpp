// GENERAL.DAT and the menu files in programDir, read and written through the machine's DOS
// services. Failures are silent: a file that cannot be read leaves the block as it was, and a
// save that cannot be completed leaves the old file as it was (the DOS create only replaces the
// file once the new one is whole), its read-only and hidden attributes included.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "machine/dos/dos.h"
#include "shell/state/menu_file_format.h"
#include "shell/state/menu_state.h"
#include "shell/state/saver_settings.h"
#include "ui/toolkit.h"

namespace shell {
namespace {

constexpr uint8_t kStoredAttributes = machine::kAttrReadOnly | machine::kAttrHidden;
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

std::string GeneralPath(const MenuState& state) {
    return std::string(state.programDir.View()) + kGeneralFileName;
}

std::string MenuPath(const MenuState& state) {
    return std::string(state.programDir.View()) + "MENU" + std::string(state.menuId.View()) +
           ".DAT";
}

// Reads up to the buffer's size from the start of a file: the bytes read, or nothing when the
// file does not open.
std::optional<size_t> ReadDataFile(const std::string& path, std::span<uint8_t> buffer) {
    machine::Dos& dos = Dos();
    uint16_t handle = 0;
    if (dos.Open(path, machine::kOpenRead, handle) != machine::kDosOk) {
        return std::nullopt;
    }
    size_t total = 0;
    while (total < buffer.size()) {
        size_t done = 0;
        if (dos.Read(handle, buffer.subspan(total), done) != machine::kDosOk || done == 0) {
            break;
        }
        total += done;
    }
    dos.Close(handle);
    return total;
}

// Writes a whole data file and leaves it read-only and hidden. The attributes of an old copy
// are lifted only for the write; when the new file cannot be completed, the old one stays and
// gets its attributes back, so a failed save changes nothing.
void WriteDataFile(const std::string& path, std::span<const uint8_t> bytes) {
    machine::Dos& dos = Dos();
    uint8_t old_attributes = 0;
    const bool old_file =
        dos.GetAttributes(path, old_attributes) == machine::kDosOk &&
        (old_attributes & (machine::kAttrDirectory | machine::kAttrVolumeLabel)) == 0;
    const bool lifted =
        old_file && dos.SetAttributes(path, machine::kAttrArchive) == machine::kDosOk;

    bool written = false;
    uint16_t handle = 0;
    // The new file appears already read-only and hidden, so no moment shows it unprotected.
    if (dos.Create(path, kStoredAttributes, handle) == machine::kDosOk) {
        size_t done = 0;
        const bool all_written =
            dos.Write(handle, bytes, done) == machine::kDosOk && done == bytes.size();
        // A short write marks the new file failed: closing it then discards it.
        written = dos.Close(handle) == machine::kDosOk && all_written;
    }
    if (written) {
        dos.SetAttributes(path, kStoredAttributes);
    } else if (lifted) {
        dos.SetAttributes(path, static_cast<uint8_t>(old_attributes & machine::kAttrSettable));
    }
}

// A menu that was never saved: named after the command that opens it, without its '^', and
// empty; the main menu gets the welcome texts. The rest of the block (the parent's message lines
// and looks) stays.
void StartUnsavedMenu(MenuState& state) {
    MenuBlock& menu = state.menu;
    const bool selection_valid = state.selected >= 0 && state.selected < kCommandCount;
    const std::string_view name =
        selection_valid ? menu.commands[static_cast<size_t>(state.selected)].name.View()
                        : std::string_view();
    const std::string title(name.empty() ? name : name.substr(1));
    menu.title.Set(title);
    ClearCommands(state);
    if (state.menuId.View().starts_with('0')) {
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
    if (const std::optional<size_t> size = ReadDataFile(GeneralPath(state), file)) {
        DecodeGeneralFile(std::span<const uint8_t>(file.data(), *size), state.general);
    }
    ApplySaverSettings(state, state.general);
    state.generalModified = 0;
}

void SaveGeneral(MenuState& state) {
    WriteDataFile(GeneralPath(state), EncodeGeneralFile(state.general));
    state.generalModified = 0;
}

void LoadMenu(MenuState& state) {
    std::array<uint8_t, kMenuFileSize> file{};
    if (const std::optional<size_t> size = ReadDataFile(MenuPath(state), file)) {
        DecodeMenuFile(std::span<const uint8_t>(file.data(), *size), state.menu);
    } else {
        StartUnsavedMenu(state);
    }
    ApplyWindowSettings(state);
    ApplyButtonLook(state);
    ApplyMouseSettings(state);
    state.menuModified = 0;
}

void SaveMenu(MenuState& state) {
    WriteDataFile(MenuPath(state), EncodeMenuFile(state.menu));
    state.menuModified = 0;
}

} // namespace shell
