/*
 * Checks menu identifiers and builds file names: "00A1" fails the check, because '1' is neither
 * '0' nor 'A' to 'U'.
 */
#include "menus_text/menu_tree.h"

#include <algorithm>

namespace menus_text {

bool IsMenuId(std::string_view id) {
    if (id.size() != 4) {
        return false;
    }
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return c == '0' || (c >= 'A' && c <= 'U'); });
}

std::string MenuFileName(std::string_view id) { return "MENU" + std::string(id) + ".DAT"; }

} // namespace menus_text
