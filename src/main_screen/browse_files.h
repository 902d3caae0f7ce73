// The file browser as the menu's dialogs open it: in the window colours of the menu, with the
// dialog selection bar and the browser's help page, closed again in every case.
#pragma once

#include <optional>
#include <string>

#include "menu_model/menu_state.h"

namespace shell {

// Where a dialog opens the browser (rows and columns of its window, frame included).
struct BrowserPlace {
    int top = 5;
    int bottom = 22;
    int left = 34;
    int right = 59;
};

struct ChosenFile {
    std::string directory; // the DOS path of its directory: "D:\APPS", or "D:\" for a root
    std::string name;      // code page 437, as the host spells it, full length
    std::string host_path; // UTF-8, exact; empty when the file can no longer be found
};

// Runs the browser from the current drive and directory, which it leaves where the user went;
// nothing when the user leaves it without choosing a file.
std::optional<ChosenFile> BrowseForFile(MenuState& state, const BrowserPlace& place = {});

} // namespace shell
