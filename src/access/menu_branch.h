// A branch of the menu tree on disk: the menu file of one sub-menu and the files of every
// sub-menu below it. Menu files are named MENU + the MenuId + .DAT; a MenuId is four characters,
// each '0' or a letter A..U, every character after the first '0' a '0', character k the letter
// chosen at depth k + 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "menu_model/menu_state.h"

namespace access_control {

inline constexpr int kDeepestMenu = 4;

// Whether `id` is a well-formed MenuId.
bool IsMenuId(std::string_view id);
// The depth of a well-formed MenuId: the position of its first '0', or 4.
int MenuIdDepth(std::string_view id);
// The MenuId of the sub-menu that command `index` (0..20) of menu `parent` opens; nothing when
// `parent` is malformed or already four levels deep.
std::optional<std::string> SubMenuId(std::string_view parent, int index);
// Whether the menu `id` lies in the branch whose top is the sub-menu `branch` (itself included).
bool InBranch(std::string_view id, std::string_view branch);
// The MenuId a menu file's DOS name stands for (either case), or nothing when the name is not
// MENU????.DAT with a well-formed MenuId.
std::optional<std::string> MenuIdOfFileName(std::string_view name);

// What deleting a branch did: the menu files deleted, and those found that could not be.
struct BranchDeletion {
    int deleted = 0;
    int kept = 0;
};

// Deletes the menu files of the branch `branch` (a sub-menu's MenuId, not the main menu) from
// programDir, lifting their read-only and hidden attributes first; nothing else is touched. A
// file that cannot be deleted keeps its attributes and is counted as kept.
BranchDeletion DeleteMenuBranch(const shell::MenuState& state, std::string_view branch);

} // namespace access_control
