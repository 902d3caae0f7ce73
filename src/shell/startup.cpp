#include "shell/startup.h"

#include <memory>
#include <optional>

#include "help/help_viewer.h"
#include "help/help_window.h"
#include "machine/machine.h"
#include "menu_model/menu_token.h"
#include "menu_model/shell_context.h"
#include "screen_saver/screen_saver.h"
#include "shell/main_loop.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace shell {
namespace {

constexpr char kUsageText[] = "\n\rTo run Ombrelin, type \"Menu\".\n\n\r";
constexpr char kHelpFileName[] = "OMBRELIN.HLP";
constexpr uint8_t kColourPickerHelpTopic = 28;
constexpr uint8_t kCharPickerHelpTopic = 68;
constexpr uint8_t kEntryBoxHelpTopic = 49;
// The blinking bright white "H" of a failing character device.
constexpr uint16_t kDeviceErrorCell = 0x8F00 | 'H';

// Seconds since 1 January 1980 in local time, from the DOS date and time.
uint32_t SecondsNow(machine::Dos& dos) {
    const machine::DosDate date = dos.GetDate();
    const machine::DosTime time = dos.GetTime();
    // Days from 1 March of year 0, for a day count that needs no month table lookups.
    const auto days_from_civil = [](int year, int month, int day) {
        year -= month <= 2 ? 1 : 0;
        const int era = year / 400;
        const int year_of_era = year - era * 400;
        const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const int day_of_era =
            year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
        return era * 146097 + day_of_era;
    };
    const int days = days_from_civil(date.year, date.month, date.day) - days_from_civil(1980, 1, 1);
    return static_cast<uint32_t>(days) * 86400u + time.hour * 3600u + time.minute * 60u +
           time.second;
}

bool IsUsageArgument(const std::string& argument) {
    return argument.find('?') != std::string::npos;
}

// The directory part of the program's path, up to and including its last backslash.
std::string DirectoryOf(const std::string& program_path) {
    const size_t last = program_path.rfind('\\');
    return last == std::string::npos ? std::string() : program_path.substr(0, last + 1);
}

} // namespace

machine::CriticalAnswer OnCriticalError(uint16_t device_error, uint16_t /*code*/) {
    if ((device_error & machine::kDeviceErrorNotDisk) != 0) {
        ui::VideoPokeCell(0, kDeviceErrorCell);
        return {machine::CriticalAction::Fail, machine::kDosAccessDenied};
    }
    return {machine::CriticalAction::Ignore, machine::kDosOk};
}

void StaticSetUp(MenuState& state) {
    ui::ToolkitSetUp();
    InitMenuState(state);
}

void OmbrelinMain(const std::vector<std::string>& args) {
    machine::Machine& pc = machine::Pc();
    ui::ToolkitScope toolkit(pc);
    help::HelpViewerScope help_viewer;
    ShellScope shell_context;
    const auto state = std::make_unique<MenuState>();
    StaticSetUp(*state);

    if (args.size() > 1 && IsUsageArgument(args[1])) {
        pc.Con().SetTextAttr(0x0F);
        pc.Con().Printf("%s", kUsageText);
        pc.Exit(0);
    }
    machine::Dos& dos = pc.DosServices();
    dos.SetCriticalErrorHandler(OnCriticalError);
    Sh().random.Seed(SecondsNow(dos));
    state->programDir.Set(DirectoryOf(dos.ProgramPath()));
    const std::string help_path = std::string(state->programDir.View()) + kHelpFileName;
    help::SetHelpFile(help_path.c_str(), help::kHelpHeaderSize, help::kHelpFileIdentifier);
    ui::Tk().ShowHelp = help::ShowHelp;
    ui::Tk().ColourPickerHelpTopic = kColourPickerHelpTopic;
    ui::Tk().CharPickerHelpTopic = kCharPickerHelpTopic;
    ui::Tk().EntryBoxHelpTopic = kEntryBoxHelpTopic;
    InstallIdleCheck(*state);

    bool first_start = true;
    if (args.size() > 1) {
        if (const std::optional<std::string> id = DecodeMenuToken(args[1])) {
            SetMenuId(*state, id->c_str());
            first_start = false;
        }
    }
    MainLoop(*state, first_start);
}

} // namespace shell
