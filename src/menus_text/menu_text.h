// The text form of the menus: a TOML document with a [general] table for GENERAL.DAT and one
// [[menu]] table per menu file, each with a [[menu.command]] table per command slot in use.
// Both directions are pure functions over the records. Every stored byte has its place in the
// text (reserved bytes and the bytes after a text's end only when they differ from what a new
// file holds), so a tree written out and read back gives the same bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "menus_text/menu_tree.h"

namespace menus_text {

// The text of a tree (its general block when it has one, then its menus in order).
std::string ExportText(const MenuTree& tree);

// Why a text was refused: the line (1-based; 0 for the text as a whole) and what is wrong.
struct TextError {
    size_t line = 0;
    std::string message;
};

struct ImportResult {
    std::optional<MenuTree> tree; // set when the whole text was read and checked
    TextError error;              // otherwise, the first fault found
};

// Reads and checks a whole text. A key missing from a table takes the value a new file holds
// (the default set of the menu's video mode); a password given as text is stored hashed.
ImportResult ImportText(std::string_view text);

} // namespace menus_text
