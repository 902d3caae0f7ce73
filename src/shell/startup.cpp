/*
 * Starts the program: it builds the MenuProgram, lets the first argument decide how to begin, and
 * enters MainLoop, which never returns. An argument with a question mark prints the usage text and
 * ends the process; one that decodes as a menu token opens that menu as a return, not a first
 * start. The state belongs to the MenuProgram object, which must therefore outlive the loop.
 */
#include "shell/startup.h"

#include <optional>

#include "machine/machine.h"
#include "menu_model/menu_token.h"
#include "menu_model/shell_context.h"
#include "shell/main_loop.h"
#include "shell/menu_program.h"
#include "ui/screen_cells.h"

namespace shell {
namespace {

constexpr char kUsageText[] = "\n\rTo run Ombrelin, type \"Menu\".\n\n\r";
// The blinking bright white "H" of a failing character device.
constexpr uint16_t kDeviceErrorCell = 0x8F00 | 'H';

// Seconds since 1 January 1980 in local time, from the DOS date and time.
uint32_t SecondsNow(machine::Dos& dos) {
    const machine::DosDate date = dos.GetDate();
    const machine::DosTime time = dos.GetTime();
    // Days from 1 March of year 0, for a day count that needs no month table lookups.
    const auto days_from_civil = [](int year, int month, int day) {
        // January and February count as months 10 and 11 of the year before, which puts the leap
        // day at the year's end.
        year -= month <= 2 ? 1 : 0;
        const int era = year / 400;
        const int year_of_era = year - era * 400;
        // 1 March gives 0 and 1 January gives (1530 + 2) / 5 = 306.
        const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const int day_of_era =
            year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
        return era * 146097 + day_of_era;
    };
    const int days = days_from_civil(date.year, date.month, date.day) - days_from_civil(1980, 1, 1);
    // Unsigned, because the seconds pass the signed 32-bit range in 2048; DOS dates end in 2107,
    // which still fits.
    return static_cast<uint32_t>(days) * 86400u + time.hour * 3600u + time.minute * 60u +
           time.second;
}

bool IsUsageArgument(const std::string& argument) {
    return argument.find('?') != std::string::npos;
}

} // namespace

// A failing character device is marked in the first screen cell and its call fails with access
// denied; a disk error is ignored without a sign.
machine::CriticalAnswer OnCriticalError(uint16_t device_error, uint16_t /*code*/) {
    if ((device_error & machine::kDeviceErrorNotDisk) != 0) {
        ui::VideoPokeCell(0, kDeviceErrorCell);
        return {machine::CriticalAction::Fail, machine::kDosAccessDenied};
    }
    return {machine::CriticalAction::Ignore, machine::kDosOk};
}

void OmbrelinMain(const std::vector<std::string>& args) {
    machine::Machine& pc = machine::Pc();
    MenuProgram program(pc);
    MenuState& state = program.State();

    if (args.size() > 1 && IsUsageArgument(args[1])) {
        pc.Con().SetTextAttr(0x0F);
        pc.Con().Printf("%s", kUsageText);
        pc.Exit(0);
    }
    machine::Dos& dos = pc.DosServices();
    dos.SetCriticalErrorHandler(OnCriticalError);
    Sh().random.Seed(SecondsNow(dos));

    bool first_start = true;
    if (args.size() > 1) {
        // An argument that does not decode keeps the menu id from InitMenuState and still counts
        // as a first start.
        if (const std::optional<std::string> id = DecodeMenuToken(args[1])) {
            SetMenuId(state, id->c_str());
            first_start = false;
        }
    }
    MainLoop(state, first_start);
}

} // namespace shell
