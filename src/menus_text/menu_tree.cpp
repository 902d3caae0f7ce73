#include "menus_text/menu_tree.h"

namespace menus_text {

bool IsMenuId(std::string_view id) {
    if (id.size() != 4) {
        return false;
    }
    bool ended = false;
    for (const char c : id) {
        if (c == '0') {
            ended = true;
        } else if (ended || c < 'A' || c > 'U') {
            return false;
        }
    }
    return true;
}

std::string MenuFileName(std::string_view id) { return "MENU" + std::string(id) + ".DAT"; }

} // namespace menus_text
