// Applying the saver settings: the idle limit in ticks, the saver kind, and what a program
// saver runs (the graphic savers are the Velsor program in the program directory). The program's
// file is `velsor` in lower case: the host's file names are case-sensitive, and "Velsor" would
// not be found.
#include "menu_model/saver_settings.h"

#include <string>

#include "menu_model/shell_context.h"
#include "ui/timer.h"

namespace shell {
namespace {

// Velsor's option for a graphic saver kind (3..10), or 0 for the other kinds.
char VelsorOption(uint8_t kind) {
    if (kind == kSaverKaleidoscope) {
        return 'K';
    }
    if (kind >= kSaverGraphicDemo1 && kind <= kSaverGraphicDemo6) {
        return static_cast<char>('1' + (kind - kSaverGraphicDemo1));
    }
    if (kind == kSaverAlternate) {
        return 'A';
    }
    return 0;
}

} // namespace

void ApplySaverSettings(MenuState& state, const GeneralBlock& settings) {
    SaverState& saver = Sh().saver;
    saver.IdleLimit = uint32_t{settings.saverDelay} * kTicksPerMinute;
    ui::MarkActivity();
    saver.SaverKind = settings.saverType;
    if (const char option = VelsorOption(settings.saverType); option != 0) {
        saver.SaverDirectory = std::string(state.programDir.View());
        saver.SaverCommand = std::string("velsor /") + option;
    } else {
        // String saver: the two titles; Custom DOS: the location and the command line.
        saver.SaverDirectory = std::string(settings.saverText1.View());
        saver.SaverCommand = std::string(settings.saverText2.View());
    }
}

} // namespace shell
