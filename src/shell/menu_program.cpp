/*
 * Brings up what a menu runs with in one constructor: the toolkit is set up, the state gets its
 * defaults and then its program directory, and the help file's path is built on that.
 */
#include "shell/menu_program.h"

#include "help/format/help_format.h"
#include "help/help_window.h"
#include "machine/dos/dos.h"
#include "screen_saver/screen_saver.h"

namespace shell {
namespace {

constexpr char kHelpFileName[] = "OMBRELIN.HLP";
constexpr uint8_t kColourPickerHelpTopic = 28;
constexpr uint8_t kCharPickerHelpTopic = 68;
constexpr uint8_t kEntryBoxHelpTopic = 49;

// The directory part of the program's path, up to and including its last backslash.
std::string DirectoryOf(const std::string& program_path) {
    const size_t last = program_path.rfind('\\');
    // The backslash stays, since the help path is made by plain joining: C:\MENU\M.EXE has its
    // last one at index 7 and gives C:\MENU\, while a path with none gives an empty directory.
    return last == std::string::npos ? std::string() : program_path.substr(0, last + 1);
}

} // namespace

MenuProgram::MenuProgram(machine::Machine& pc, const MenuProgramOptions& options)
    : toolkit_(pc), state_(std::make_unique<MenuState>()) {
    ui::ToolkitSetUp();
    InitMenuState(*state_);
    // A given directory is taken as it is, even an empty one; only an absent option falls back to
    // the program's path.
    state_->programDir.Set(options.program_dir ? *options.program_dir
                                               : DirectoryOf(pc.DosServices().ProgramPath()));
    if (options.help_file) {
        const std::string help_path = std::string(state_->programDir.View()) + kHelpFileName;
        help::SetHelpFile(help_path.c_str(), help::kHelpHeaderSize, help::kHelpFileIdentifier);
        ui::Toolkit& tk = toolkit_.Get();
        tk.ShowHelp = help::ShowHelp;
        tk.ColourPickerHelpTopic = kColourPickerHelpTopic;
        tk.CharPickerHelpTopic = kCharPickerHelpTopic;
        tk.EntryBoxHelpTopic = kEntryBoxHelpTopic;
    }
    if (options.idle_check) {
        InstallIdleCheck(*state_);
    }
}

} // namespace shell
