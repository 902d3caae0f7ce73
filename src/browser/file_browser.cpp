#include "browser/file_browser.h"

namespace browser {

void OpenBrowser(FileBrowser&, int, int, int, int, ui::TextAttr, ui::TextAttr, ui::TextAttr,
                 int16_t) {}
ui::KeyCode RunBrowser(FileBrowser&) { return 27; }
const std::string& BrowserPath(const FileBrowser& browser) { return browser.currentPath; }
std::string BrowserSelection(const FileBrowser&) { return {}; }
std::string BrowserHostPath(const FileBrowser&) { return {}; }
void CloseBrowser(FileBrowser&) {}

} // namespace browser
