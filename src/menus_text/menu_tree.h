// The menus of a program directory as records: GENERAL.DAT's block when there is one, and each
// menu file's block with its MenuId, in the order of their identifiers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu_model/menu_records.h"

namespace menus_text {

struct MenuRecord {
    std::string id; // four characters, each '0' or 'A'..'U'
    shell::MenuBlock block;
};

struct MenuTree {
    std::optional<shell::GeneralBlock> general;
    std::vector<MenuRecord> menus;
};

// A MenuId a menu file can be named by: four characters, each '0' or 'A'..'U'. (The menus
// reached through sub-menus have none but '0' after the first '0'; a restart token can name the
// others, so their files are menus too.)
bool IsMenuId(std::string_view id);

// "MENU0000.DAT" for "0000".
std::string MenuFileName(std::string_view id);

} // namespace menus_text
