/*
 * Runs the file browser as one modal step and turns its state into an optional result, which stays
 * empty unless the closing key was Enter.
 */
#include "main_screen/browse_files.h"

#include "browser/file_browser.h"
#include "ui/keyboard.h"

namespace shell {

std::optional<ChosenFile> BrowseForFile(MenuState& state, const BrowserPlace& place) {
    const WindowColours& colours = state.menu.windowColours;
    browser::FileBrowser files;
    browser::OpenBrowser(files, place.top, place.bottom, place.left, place.right,
                         colours.borderColour, colours.text2Colour, EffectiveSelectionColour(state),
                         browser::kBrowserHelpTopic);
    std::optional<ChosenFile> chosen;
    if (browser::RunBrowser(files) == ui::kKeyEnter) {
        // The strings are taken before CloseBrowser, while the browser still holds the choice.
        chosen = ChosenFile{browser::BrowserPath(files), browser::BrowserSelection(files),
                            browser::BrowserHostPath(files)};
    }
    browser::CloseBrowser(files);
    return chosen;
}

} // namespace shell
